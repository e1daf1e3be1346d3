// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stakes of each shot of a recorded bet: the slip prints the first shot's stakes, and every
// later shot plays them times its multiplier of the spending plan, in playable 0,50 € steps.

#include <string>
#include <string_view>

#include "engine_lotto/pianificazione/piano_spesa.h"
#include "engine_lotto/registro/distinta_letta.h"

namespace quirenza {

struct PosteColpo {
    double ambata = 1.0;  // each of the two ambata tickets (the wheel's and the twin's)
    double ticket = 1.0;  // each three-number ticket
};

// The two stakes of shot `colpo`, each scaled on its own from the slip's first-shot stake
// (1,00 € where the slip prints none).
PosteColpo poste_del_colpo(const DistintaLetta& distinta, int colpo);

// Two ambata stakes and one stake per ticket.
double costo_del_colpo(const DistintaLetta& distinta, int colpo);

// The slip as it is played at shot `colpo`: the same text, each ambata and ticket line at the
// shot's stake (a ticket's ambo and terno halves too) and the first shot's cost line giving
// this shot's cost, all as the books price the shot.
std::string distinta_al_colpo(std::string_view distinta, int colpo);

}  // namespace quirenza
