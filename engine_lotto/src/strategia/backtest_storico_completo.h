// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "engine_lotto/strategia/motore_strategia.h"

namespace quirenza::interno {

// The statistics replay every cycle the history allows, `lunghezza_ciclo(stop_loss)` draws
// apart, with the equity filter on.
inline ParametriBacktest parametri_storico_completo(Ruota ruota, std::string_view profilo,
                                                    int stop_loss) {
    ParametriBacktest parametri{.ruota = ruota};
    parametri.n_cicli = 0;
    parametri.max_colpi = lunghezza_ciclo(stop_loss);
    parametri.stop_loss_colpo = stop_loss;
    parametri.usa_equity_filter = true;
    parametri.profilo_massa = std::string(profilo);
    return parametri;
}

}  // namespace quirenza::interno
