#pragma once
// The local clock in the forms the archive stores.

#include <string>

namespace quirenza {

// Local time as "%Y-%m-%d %H:%M", the leaderboard's stamp form.
std::string ora_locale_minuti();
// Local date as "%Y-%m-%d", the form of bet dates.
std::string data_locale_oggi();

}  // namespace quirenza
