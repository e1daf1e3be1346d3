// SPDX-License-Identifier: GPL-3.0-or-later
#include "lavori/avanzamento_registro.h"

#include <exception>
#include <functional>
#include <thread>
#include <utility>

#include "engine_lotto/Strategy72Engine.h"

using quirenza::Esito;
using quirenza::EsitoAvanzamento;

namespace {

using Progresso = std::function<void(int fatte, int totali)>;

// Whatever escapes the engine still ends the run with a message, so the guard is released.
Esito<EsitoAvanzamento> avanza(const std::string& db_path, const Progresso& progresso) {
    try {
        return quirenza::Strategy72Engine(db_path).avanza_giocate_aperte(progresso);
    } catch (const std::exception& guasto) {
        return quirenza::Errore{guasto.what()};
    } catch (...) {
        return quirenza::Errore{"errore imprevisto."};
    }
}

// The bar moves by whole per cents: ten thousand bets need not queue ten thousand repaints.
constexpr int PASSI_MOSTRATI = 100;

}  // namespace

AvanzamentoRegistro::AvanzamentoRegistro(std::string db_path, QObject* genitore)
    : QObject(genitore), db_path_(std::move(db_path)) {}

bool AvanzamentoRegistro::avvia() {
    if (in_corso_) return false;
    in_corso_ = true;
    ultimo_passo_.reset();
    emit avviato();
    // Each call is queued on this object and runs only while it exists, so `this` is safe
    // inside the calls; the worker itself never reads it.
    std::thread([this, db_path = db_path_, posta = canale_.posta_da_lavoratore()] {
        int ultimo_mostrato = -1;
        const auto progresso = [&](int fatte, int totali) {
            const int mostrato = totali > 0 ? fatte * PASSI_MOSTRATI / totali : PASSI_MOSTRATI;
            if (mostrato == ultimo_mostrato) return;
            ultimo_mostrato = mostrato;
            posta([this, fatte, totali] { segna_passo({fatte, totali}); });
        };
        auto esito = avanza(db_path, progresso);
        posta([this, esito = std::move(esito)] { concludi(esito); });
    }).detach();
    return true;
}

void AvanzamentoRegistro::segna_passo(Passo passo) {
    ultimo_passo_ = passo;
    emit avanzato(passo.fatte, passo.totali);
}

void AvanzamentoRegistro::concludi(const Esito<EsitoAvanzamento>& esito) {
    in_corso_ = false;
    ultimo_passo_.reset();
    emit concluso(esito);
}
