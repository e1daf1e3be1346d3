// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/numeri_lotto.h"

namespace quirenza {

// Thin facade between the strategy engine and the draw cache.
class MotoreStatisticoBackend {
public:
    explicit MotoreStatisticoBackend(std::string db_path = DB_PATH());

    StoricoCondiviso _fetch_estrazioni_ruota(Ruota ruota) const;

    // Tickets over the distinct numbers, ascending, stepping two at a time so that
    // consecutive tickets share one number. Any garanzia other than "ambo_2" gives none.
    static std::vector<Terzina> sviluppa_sistema_ortogonale_covering(
        std::span<const int> numeri, std::string_view garanzia = "ambo_2");

    const std::string& db_path() const { return db_path_; }
    LottoCacheManager cache_mgr;

private:
    std::string db_path_;
};

}  // namespace quirenza
