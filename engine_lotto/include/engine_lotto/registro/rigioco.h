// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bet's books as a function of its slip, the cost booked when it was recorded and the draws
// that count for it: one shot per draw, up to the win or the stop-loss.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine_lotto/biglietto.h"
#include "engine_lotto/registro/biglietto_giocata.h"

namespace quirenza {

// One draw date that counts for a bet: the draws of that evening on every wheel its ticket
// plays.
struct EstrazioneDelColpo {
    std::string chiave_data;  // YYYY-MM-DD
    EstrazioniSerata serata;
};

// The booked figures of a bet after its draws.
struct ContiGiocata {
    int colpo_attuale = 1;
    double spesa = 0.0;  // includes the stake of the shot now being played
    double incasso = 0.0;
    std::string stato;  // "IN CORSO", "VINTA (Colpo N)" or "PERSA (STOP-LOSS)"
    int estrazioni_contate = 0;
    std::optional<std::string> ultima_contata;  // the date key of the last draw played
};

struct DatiGiocata {
    const BigliettoGiocata& biglietto;
    int max_colpi = 1;
    double costo_iniziale = 0.0;
};

// Plays the draws in order from shot 1: a win closes the bet with what the ticket pays at the
// shot's stakes; a shot without a win moves to the next one, paying its cost in advance, or
// closes the bet at its stop-loss. Draws after the close are not played.
ContiGiocata rigioca_giocata(const DatiGiocata& giocata,
                             std::span<const EstrazioneDelColpo> estrazioni);

}  // namespace quirenza
