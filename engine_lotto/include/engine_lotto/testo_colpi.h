// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A count of shots as the player reads it, in agreement with its number.

#include <string>

namespace quirenza {

// "1 Colpo", "3 Colpi".
inline std::string testo_colpi(long long colpi) {
    return std::to_string(colpi) + (colpi == 1 ? " Colpo" : " Colpi");
}

}  // namespace quirenza
