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

// The search's pick set against chance: how often the best score of a search over random
// numbers reaches it, and the runner-up it leads. The lead is not weighed against chance: the
// random searches draw only the lights at random, while the figures inside the score stay the
// real ones, so the spread of their best scores would say nothing about how far chance moves
// the lead.
struct SceltaControCaso {
    double probabilita_caso_migliore = 0.0;  // 0 to 1
    std::optional<Configurazione> secondo;   // the next combination by score, if any
    double distacco = 0.0;                   // the pick's score minus the runner-up's
};

}  // namespace quirenza
