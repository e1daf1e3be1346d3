// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The update a nightly job runs after each draw evening: the archive downloaded when it
// changed, its new draws stored (the leaderboard recomputed with them), the register advanced,
// and what changed for the player's bets.

#include <cstdint>
#include <string>
#include <vector>

#include "engine_lotto/acquisizione/LottoScraperOfficial.h"
#include "engine_lotto/esito.h"
#include "engine_lotto/registro/avanzamento.h"

namespace quirenza {

// A bet this update closed, won or at its stop-loss: its net is what it paid back minus all
// it cost.
struct GiocataChiusa {
    std::int64_t id = 0;
    std::string ruota;
    std::string stato;  // as the register stores it: "VINTA (Colpo 2)", "PERSA (STOP-LOSS)"
    int colpo = 0;
    double netto = 0.0;
};

// A bet still open that played new draws, and the stakes of its next shot.
struct GiocataAvanzata {
    std::int64_t id = 0;
    std::string ruota;
    int colpo_da_giocare = 0;
    int max_colpi = 0;
    double costo_ambata = 0.0;
    double costo_ticket = 0.0;
};

struct EsitoAggiornamentoAutomatico {
    RisultatoImportazione importazione;
    EsitoAvanzamento avanzamento;
    std::vector<GiocataChiusa> chiuse;
    std::vector<GiocataAvanzata> avanzate;
};

// Conditional download and import, then the register's advancement. An archive that could not
// be downloaded is an error and the register is left alone.
Esito<EsitoAggiornamentoAutomatico> aggiorna_archivio_e_registro(
    const std::string& db_path, const ImpostazioniScaricamento& impostazioni);

// The desktop notification: a title and one line per fact ("Giocata #3 VINTA al colpo 2:
// +85,26 €", "Nessuna nuova estrazione").
struct TestoNotifica {
    std::string titolo;
    std::vector<std::string> righe;
};
TestoNotifica testo_notifica(const EsitoAggiornamentoAutomatico& esito);

}  // namespace quirenza
