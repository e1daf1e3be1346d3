// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Se l'avessi giocata": the same ticket played on every evening of the archive, or of a
// period, set beside what the game's exact odds give over as many draws.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine_lotto/biglietto.h"
#include "engine_lotto/esito.h"

namespace quirenza {

struct StoricoBiglietto {
    std::string dal;  // first and last evening played, YYYY-MM-DD; empty when none
    std::string al;
    int estrazioni = 0;  // evenings played: every wheel of the ticket drawn
    // Evenings in the period on which some wheel of the ticket has no draw stored: not played.
    int serate_incomplete = 0;
    int serate_vincenti = 0;
    std::array<int, 5> combinazioni_vincenti{};  // by bet type, over every evening
    std::array<int, 5> serate_vincenti_sorte{};  // evenings on which the type won
    double giocato = 0.0;
    double vinto_lordo = 0.0;
    double vinto_netto = 0.0;
    // What chance gives over the same evenings: the expected net win and its standard
    // deviation (each evening independent of the others).
    double atteso_netto = 0.0;
    double deviazione_netta = 0.0;
    bool attese_esatte = true;  // see QuoteBiglietto::esatte

    // (won - played) / played, as a percentage; 0 when nothing was played.
    double roi() const;
    double roi_atteso() const;
};

// `dal` (YYYY-MM-DD) leaves out the evenings before it. Fails with an Italian reason for a
// ticket the game does not allow.
Esito<StoricoBiglietto> storico_biglietto(const Biglietto& biglietto,
                                          std::optional<std::string_view> dal,
                                          const std::string& db_path);

}  // namespace quirenza
