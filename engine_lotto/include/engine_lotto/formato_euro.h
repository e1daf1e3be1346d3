// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace quirenza {

// Italian money text with two decimals: "." between thousands, "," before the decimals.
// Rounds the exact binary value half to even; no currency sign.
std::string format_eur(double val);

}  // namespace quirenza
