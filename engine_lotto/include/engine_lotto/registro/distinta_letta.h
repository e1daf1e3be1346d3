#pragma once
// What the advancement reads back from a stored bet slip.

#include <optional>
#include <vector>

#include "engine_lotto/archivio/MotoreStatisticoBackend.h"

namespace quirenza {

// What the advancement reads back from a stored bet slip.
struct DistintaLetta {
    std::vector<int> fissi;  // F1, F2, or empty
    std::vector<Terzina> ticket;
    // The first shot's stakes as printed on the first ambata line and the first ticket line;
    // nothing when the slip prints none.
    std::optional<double> posta_ambata;
    std::optional<double> posta_ticket;
};

}  // namespace quirenza
