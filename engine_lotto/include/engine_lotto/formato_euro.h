// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quirenza {

// Italian money text with two decimals: "." between thousands, "," before the decimals.
// Rounds the exact binary value half to even; no currency sign.
std::string format_eur(double val);

// A run of decimal digits with "." between thousands: "75845" is "75.845".
std::string cifre_con_migliaia(std::string_view cifre);
std::string intero_con_migliaia(std::uint64_t valore);

}  // namespace quirenza
