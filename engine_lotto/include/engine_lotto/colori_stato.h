// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three status colours the engine hands out with a verdict (traffic light, manual-entry
// badges), as "#RRGGBB"; the desktop draws its own status texts in the same three.

namespace quirenza::colori_stato {

inline constexpr const char* VERDE = "#10B981";  // good: valid, play
inline constexpr const char* AMBRA = "#F59E0B";  // incomplete or caution
inline constexpr const char* ROSSO = "#EF4444";  // error or stop

}  // namespace quirenza::colori_stato
