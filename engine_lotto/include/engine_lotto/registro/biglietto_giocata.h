// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ticket a bet plays, as the register stores it with the bet: the first shot's ticket and
// how its stakes grow on the later shots. Every booked payment and cost comes from it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine_lotto/biglietto.h"
#include "engine_lotto/esito.h"

namespace quirenza {

enum class Progressione : std::uint8_t {
    // The program's slip: each line's stake times the spending plan's multiplier, shared among
    // its bet types as the first shot shares it.
    piano,
    fissa,  // every shot plays the first shot's stakes
    // A player's own ticket: each bet type's stake times the multiplier, on the game's grid, so
    // every shot is a ticket the shop takes.
    per_sorte,
};

struct BigliettoGiocata {
    Biglietto biglietto;  // the first shot as played
    Progressione progressione = Progressione::piano;

    friend bool operator==(const BigliettoGiocata&, const BigliettoGiocata&) = default;
};

// The format version written in the stored text; a reader refuses any other.
inline constexpr int VERSIONE_BIGLIETTO = 1;

std::string biglietto_in_json(const BigliettoGiocata& giocata);
// Refuses, in Italian, a text that is not a ticket of a known version.
Esito<BigliettoGiocata> biglietto_da_json(std::string_view testo);

// The ticket of shot `colpo` (1-based; 0 counts as 1). With the plan's progression each line's
// cost is scaled as the spending plan scales a stake, in playable 0,50 € steps, and its bet
// types keep their share of it.
Biglietto biglietto_del_colpo(const BigliettoGiocata& giocata, int colpo);
double costo_del_colpo(const BigliettoGiocata& giocata, int colpo);
// The cost of shots `dal_colpo` to `al_colpo`, both included (0 when the range is empty).
double costo_dei_colpi(const BigliettoGiocata& giocata, int dal_colpo, int al_colpo);

}  // namespace quirenza
