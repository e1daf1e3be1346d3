// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Lotto's calendar: draws on Tuesday, Thursday, Friday and Saturday evening at 20:00 local
// time. From it, how many draws an archive misses, and a clock that is plainly behind.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quirenza {

// The draw evenings scheduled after the day `ultima` (a stored draw date) up to `adesso`
// ("YYYY-MM-DD HH:MM", the local clock), today's only from 20:00. 0 when either does not read
// or `ultima` is not earlier. Holidays are not known: the count is what the calendar plans.
std::size_t estrazioni_in_calendario_dopo(std::string_view ultima, std::string_view adesso);

// The one line a screen shows of an archive whose newest draw is `ultima`, at `adesso`: how
// many draws it misses ("L'archivio si ferma al 27/02/2026: da allora circa 125 estrazioni in
// calendario"), or that the clock is probably wrong when `ultima` is later than today; nothing
// when it misses no draw or holds none.
std::optional<std::string> avviso_archivio_fermo(std::string_view ultima, std::string_view adesso);

// "L'orologio del computer è probabilmente sbagliato: ..." when `ultima` (a draw stored) is a
// calendar day later than `oggi` (YYYY-MM-DD); nothing otherwise.
std::optional<std::string> avviso_orologio(std::string_view ultima, std::string_view oggi);

}  // namespace quirenza
