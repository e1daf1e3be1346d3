// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The local clock in the forms the archive stores, and a stored date as the screens show it.

#include <string>
#include <string_view>

namespace quirenza {

// Local time as "%Y-%m-%d %H:%M", the leaderboard's stamp form.
std::string ora_locale_minuti();
// Local date as "%Y-%m-%d", the form of bet dates.
std::string data_locale_oggi();

// "2026-02-27" becomes "27/02/2026" and a stamp "2026-02-27 20:07" becomes "27/02/2026 20:07";
// anything else is returned as it stands.
std::string data_leggibile(std::string_view data_iso);

}  // namespace quirenza
