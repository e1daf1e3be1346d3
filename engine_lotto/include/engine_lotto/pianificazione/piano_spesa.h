// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stakes shot by shot and the minimum spending plan.

#include <vector>

#include "engine_lotto/progressione_poste.h"

namespace quirenza {

struct RigaPiano {
    int colpo = 0;
    double moltiplicatore = 0.0;
    double costo_amb = 0.0;
    double costo_tkt = 0.0;
    double costo_colpo = 0.0;
    double costo_cumulato = 0.0;
};

struct PianoSpesa {
    double costo_base_assoluto = 0.0;
    double costo_totale_assoluto = 0.0;
    std::vector<RigaPiano> piano;
    int num_tickets = 0;
    double cassa_sicurezza_consigliata = 0.0;
};

}  // namespace quirenza
