// SPDX-License-Identifier: GPL-3.0-or-later
#include "lavori/RicalcoloStatistiche.h"

#include <functional>
#include <thread>
#include <utility>

#include <sys/resource.h>
#include <unistd.h>

#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"

namespace {

// The recomputation keeps every core busy for seconds: its threads (which inherit this one's
// priority) give way to the window's, so the window keeps answering meanwhile.
void lascia_il_passo_alla_finestra() {
    constexpr int PRIORITA_BASSA = 10;
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), PRIORITA_BASSA);
}

}  // namespace

RicalcoloStatistiche::RicalcoloStatistiche(std::string db_path, QObject* genitore)
    : QObject(genitore), db_path_(std::move(db_path)) {}

bool RicalcoloStatistiche::avvia_ricalcolo_statistiche_background() {
    if (in_corso_) return false;
    in_corso_ = true;
    dopo_una_modifica_ = false;
    ultimo_avanzamento_.reset();

    // Each call is queued on this object and runs only while it exists, so `this` is safe
    // inside the calls; the worker itself never reads it.
    std::thread([this, db_path = db_path_, posta = canale_.posta_da_lavoratore()] {
        lascia_il_passo_alla_finestra();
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

void RicalcoloStatistiche::richiedi_ricalcolo() {
    if (!avvia_ricalcolo_statistiche_background()) {
        da_ripetere_ = true;
        return;
    }
    dopo_una_modifica_ = true;
}

std::function<void()> RicalcoloStatistiche::richiesta_da_lavoratore() {
    return
        [this, posta = canale_.posta_da_lavoratore()] { posta([this] { richiedi_ricalcolo(); }); };
}

void RicalcoloStatistiche::_update_ui(const Avanzamento& avanzamento) {
    ultimo_avanzamento_ = avanzamento;
    emit avanzato(avanzamento.numero, avanzamento.totale, avanzamento.testo);
}

void RicalcoloStatistiche::concludi(const quirenza::EsitoVuoto& esito) {
    in_corso_ = false;
    ultimo_avanzamento_.reset();
    // The figures just written predate a change: the run that follows replaces them.
    if (std::exchange(da_ripetere_, false)) {
        richiedi_ricalcolo();
        return;
    }
    if (!esito) {
        const std::string& motivo = esito.errore().errore;
        const bool archivio_corto = motivo == quirenza::NESSUNA_STATISTICA;
        // An archive too short is no failure of the run: it says what to do instead, which the
        // player needs to hear only when they asked for the run.
        emit interrotto(archivio_corto ? QStringLiteral("⚠️ ") + QString::fromStdString(motivo)
                                       : QStringLiteral("❌ Ricalcolo interrotto: ") +
                                             QString::fromStdString(motivo),
                        !archivio_corto || !dopo_una_modifica_);
        return;
    }
    emit completato();
}
