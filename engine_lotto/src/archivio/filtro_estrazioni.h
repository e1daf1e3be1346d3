// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How stored draw rows are read wherever draws come from the database: which wheel a stored
// name belongs to and which stored values count as lottery numbers. The draw cache and the
// register's advancement must agree on both, or they would disagree on the latest draw.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/database.h"

namespace quirenza {

using Cinquina = std::array<std::uint8_t, 5>;

// A stored value counts only as a whole number in plain digits from 1 to 90.
std::optional<std::uint8_t> numero_valido(const db::Istruzione& riga, int colonna);

// The five values from `prima_colonna` on, when every one of them counts.
std::optional<Cinquina> cinquina_valida(const db::Istruzione& riga, int prima_colonna);

// The calendar day of a date key written YYYY-MM-DD; a day that is not `ok()` for any other
// text, or for a day that is not in the calendar.
std::chrono::year_month_day giorno_della_chiave(std::string_view chiave);

}  // namespace quirenza
