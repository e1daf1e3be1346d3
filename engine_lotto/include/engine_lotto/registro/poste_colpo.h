// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stakes of each shot of a recorded bet: the slip prints the first shot's stakes, and every
// later shot plays them times its multiplier of the spending plan, in playable 0,50 € steps.

#include <string>
#include <string_view>

#include "engine_lotto/registro/biglietto_giocata.h"

namespace quirenza {

struct PosteColpo {
    double ambata = 0.0;  // each of the two ambata tickets (the wheel's and the twin's)
    double ticket = 0.0;  // each three-number ticket
};

// The two stakes of shot `colpo` of the program's slip: the first estratto line's stake and the
// first ambo-and-terno line's cost (0 when the ticket has no such line).
PosteColpo poste_del_colpo(const BigliettoGiocata& biglietto, int colpo);

// The slip as it is played at shot `colpo`: the same text, each ambata and ticket line at the
// shot's stake of the bet's ticket (a ticket's ambo and terno halves too) and the first shot's
// cost line giving this shot's cost, all as the books price the shot.
std::string distinta_al_colpo(std::string_view distinta, const BigliettoGiocata& biglietto,
                              int colpo);

}  // namespace quirenza
