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
// numbers reaches it, the runner-up it leads (the next combination that plays other numbers),
// and how far chance moves the best score: half the 5th-95th spread of the random searches'
// best scores, in points, absent when some random search found nothing to score.
struct SceltaControCaso {
    double probabilita_caso_migliore = 0.0;  // 0 to 1
    std::optional<Configurazione> secondo;   // the next combination by score, if any
    double distacco = 0.0;                   // the pick's score minus the runner-up's
    std::optional<double> fascia_caso;
};

}  // namespace quirenza
