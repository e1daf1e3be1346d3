#pragma once
// What the advancement reads back from a stored bet slip.

#include <vector>

#include "engine_lotto/archivio/MotoreStatisticoBackend.h"

namespace quirenza {

// What the advancement reads back from a stored bet slip.
struct DistintaLetta {
    std::vector<int> fissi;  // F1, F2, or empty
    std::vector<Terzina> ticket;
};

}  // namespace quirenza
