// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The range of Lotto numbers, shared by the archive checks and the number selection, and the
// three-number ticket that every area passes around.

#include <array>

namespace quirenza {

inline constexpr int NUMERO_MINIMO = 1;
inline constexpr int NUMERO_MASSIMO = 90;
// Slots of a table indexed by the number itself; slot 0 stays unused.
inline constexpr int POSTI_PER_NUMERO = NUMERO_MASSIMO + 1;

using Terzina = std::array<int, 3>;

}  // namespace quirenza
