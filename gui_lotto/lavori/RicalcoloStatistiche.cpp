// SPDX-License-Identifier: GPL-3.0-or-later
#include "lavori/RicalcoloStatistiche.h"

#include <functional>
#include <thread>
#include <utility>

#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"

RicalcoloStatistiche::RicalcoloStatistiche(std::string db_path, QObject* genitore)
    : QObject(genitore), db_path_(std::move(db_path)) {}

bool RicalcoloStatistiche::avvia_ricalcolo_statistiche_background() {
    if (in_corso_) return false;
    in_corso_ = true;
    ultimo_avanzamento_.reset();

    // Each call is queued on this object and runs only while it exists, so `this` is safe
    // inside the calls; the worker itself never reads it.
    std::thread([this, db_path = db_path_, posta = canale_.posta_da_lavoratore()] {
        const auto avanzamento = [&](const quirenza::AvanzamentoRicalcolo& passo) {
            Avanzamento copia{passo.numero, passo.totale,
                              QString::fromStdString(quirenza::testo_avanzamento_ricalcolo(passo))};
            posta([this, copia = std::move(copia)] { _update_ui(copia); });
        };
        auto esito = quirenza::ricalcola_leaderboard(db_path, avanzamento);
        posta([this, esito = std::move(esito)] { concludi(esito); });
    }).detach();
    return true;
}

void RicalcoloStatistiche::_update_ui(const Avanzamento& avanzamento) {
    ultimo_avanzamento_ = avanzamento;
    emit avanzato(avanzamento.numero, avanzamento.totale, avanzamento.testo);
}

void RicalcoloStatistiche::concludi(const quirenza::EsitoVuoto& esito) {
    in_corso_ = false;
    ultimo_avanzamento_.reset();
    if (!esito) {
        const std::string& motivo = esito.errore().errore;
        // An archive too short is no failure of the run: it says what to do instead.
        emit interrotto(motivo == quirenza::NESSUNA_STATISTICA
                            ? QStringLiteral("⚠️ ") + QString::fromStdString(motivo)
                            : QStringLiteral("❌ Ricalcolo interrotto: ") +
                                  QString::fromStdString(motivo));
        return;
    }
    emit completato();
}
