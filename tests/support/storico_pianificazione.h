// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A wheel history whose forecast is known by hand, for the planning tests.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archivio_sintetico.h"
#include "engine_lotto/archivio/LottoCacheManager.h"

namespace quirenza::prova {

// A profile name without keywords: numbers are ranked by plain frequency.
inline constexpr std::string_view PROFILO_FREQUENZA = "Frequenza Semplice";

// Eighteen draws in which ten numbers occur nine times each, so that the equal scores leave
// them in ascending order. The forecast is then: mass 3 11 19 27 30 43 51 52 67 75, fixed
// pair 3 and 87, ambo tickets [19 27 30] [30 43 51] ([3 11 19] fails the sum, [51 52 67] the
// neighbours), terno tickets [3 87 11] [3 87 19] [3 87 27]: five tickets, so the minimum plan
// for three shots costs 7 x 4.5 = 31.50.
inline std::vector<std::array<int, 5>> storico_cinque_ticket() {
    std::vector<std::array<int, 5>> estrazioni;
    for (int k = 0; k < 9; ++k) {
        estrazioni.push_back({3, 11, 19, 27, 30});
        estrazioni.push_back({43, 51, 52, 67, 75});
    }
    return estrazioni;
}

// Gives each named wheel that history and reloads the draw cache from `db_path`.
inline void scrivi_ruote_cinque_ticket(const std::string& db_path,
                                       const std::vector<std::string>& ruote) {
    std::vector<std::pair<std::string, std::vector<std::array<int, 5>>>> storici;
    for (const std::string& ruota : ruote)
        storici.emplace_back(ruota, storico_cinque_ticket());
    scrivi_storici(db_path, storici);
    LottoCacheManager().ricarica_cache(db_path);
}

}  // namespace quirenza::prova
