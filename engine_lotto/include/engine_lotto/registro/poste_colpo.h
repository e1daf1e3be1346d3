// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stakes of each shot of a recorded bet: the slip prints the first shot's stakes, and every
// later shot plays them times its multiplier of the spending plan, in playable 0,50 € steps.

#include "engine_lotto/registro/biglietto_giocata.h"

namespace quirenza {

struct PosteColpo {
    double ambata = 0.0;  // each of the two ambata tickets (the wheel's and the twin's)
    double ticket = 0.0;  // each three-number ticket
};

// The two stakes of shot `colpo` of the program's slip: the first estratto line's stake and the
// first ambo-and-terno line's cost (0 when the ticket has no such line).
PosteColpo poste_del_colpo(const BigliettoGiocata& biglietto, int colpo);

}  // namespace quirenza
