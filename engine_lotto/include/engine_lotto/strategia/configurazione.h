// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The best method, wheel and shot count found by the search.

#include <optional>
#include <string>

namespace quirenza {

struct Configurazione {
    std::string metodo;
    std::string ruota;
    int colpi = 3;
    double score = 0.0;
    std::string messaggio;
    // Share (a probability, 0 to 1) of seeded searches over random numbers whose best score is at
    // least this one; filled only on request, the search is cheap without it.
    std::optional<double> probabilita_caso_migliore;
};

}  // namespace quirenza
