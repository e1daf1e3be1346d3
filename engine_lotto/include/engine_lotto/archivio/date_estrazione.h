// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dates of draws: how a typed date reads, which dates the archive stores and which a
// deletion may name.

#include <optional>
#include <string>
#include <string_view>

namespace quirenza {

// True for a real calendar date written YYYY-MM-DD (blanks around it allowed): the form every
// other writer of the archive uses, so stored dates keep sorting as text.
bool data_estrazione_valida(std::string_view data);

// The form the screens name and show draw dates in; a typed YYYY-MM-DD is accepted as well.
inline constexpr std::string_view FORMATO_DATA_ESTRAZIONE = "GG/MM/AAAA";

// A typed draw date as the archive stores it (YYYY-MM-DD): a real calendar day written
// GG/MM/AAAA (day and month of one or two digits) or YYYY-MM-DD, blanks around it allowed;
// nothing for any other text.
std::optional<std::string> leggi_data_estrazione(std::string_view data);

// True for a date a deletion may name: YYYY-MM-DD in shape (digits and dashes, blanks around
// allowed), the day existing or not, so that a row an older import stored under 2026-13-45 or
// 9999-99-99 can go.
bool data_eliminabile(std::string_view data);

// The date a deletion names, as the archive stores it: a day as leggi_data_estrazione reads it,
// or any YYYY-MM-DD shape (data_eliminabile); nothing for any other text.
std::optional<std::string> leggi_data_da_eliminare(std::string_view data);

// The first day the archive format holds draws for.
inline constexpr std::string_view PRIMA_DATA_ARCHIVIO = "1871-01-01";

// Why `data` cannot be stored as the date of a draw, or nothing when it can: it must read with
// leggi_data_estrazione, not after `oggi` (YYYY-MM-DD) and not before PRIMA_DATA_ARCHIVIO. A date
// in the future would hold back every later import, which skips dates up to the newest stored.
std::optional<std::string> problema_data_estrazione(std::string_view data, std::string_view oggi);

}  // namespace quirenza
