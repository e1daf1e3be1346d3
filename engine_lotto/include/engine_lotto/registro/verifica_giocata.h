// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a bet must be to enter the register.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quirenza {

// A slip is a page of text; anything larger is not one.
inline constexpr std::size_t DIMENSIONE_MASSIMA_DISTINTA = 64 * 1024;

// Why a bet cannot be recorded, in Italian, or nothing when it can: the slip must be a
// non-empty text of at most 64 KiB with its fixed-numbers line, and the first shot's cost above
// zero and within the planner's own budget cap.
std::optional<std::string> motivo_rifiuto_giocata(double costo, std::string_view distinta);

}  // namespace quirenza
