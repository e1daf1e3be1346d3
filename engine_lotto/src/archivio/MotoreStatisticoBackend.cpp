// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/archivio/MotoreStatisticoBackend.h"

#include <algorithm>

namespace quirenza {

MotoreStatisticoBackend::MotoreStatisticoBackend(std::string db_path)
    : db_path_(std::move(db_path)) {}

// The path is fixed at construction; the cache state behind cache_mgr is one shared instance for
// every backend.
StoricoCondiviso MotoreStatisticoBackend::_fetch_estrazioni_ruota(Ruota ruota) const {
    return cache_mgr.get_estrazioni_ruota(ruota, db_path_);
}

std::vector<Terzina> MotoreStatisticoBackend::sviluppa_sistema_ortogonale_covering(
    std::span<const int> numeri, std::string_view garanzia) {
    // The pool is sorted and deduplicated, and only the "ambo_2" guarantee yields triples.
    // Stepping by two makes consecutive triples share a number: 1..7 gives
    // {1,2,3},{3,4,5},{5,6,7}, while 1..6 leaves 6 out.
    std::vector<int> pool(numeri.begin(), numeri.end());
    std::ranges::sort(pool);
    pool.erase(std::unique(pool.begin(), pool.end()), pool.end());

    std::vector<Terzina> terzine;
    if (garanzia != "ambo_2") return terzine;
    for (std::size_t i = 0; i + 2 < pool.size(); i += 2) {
        terzine.push_back({pool[i], pool[i + 1], pool[i + 2]});
    }
    return terzine;
}

}  // namespace quirenza
