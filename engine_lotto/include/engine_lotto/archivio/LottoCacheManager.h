// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Process-wide in-memory copy of every wheel's valid draws, most recent first.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/percorsi.h"
#include "engine_lotto/ruota.h"

namespace quirenza {

struct Estrazione {
    std::array<std::uint8_t, 5> numeri;  // n1..n5 as stored, each 1..90
    std::chrono::year_month_day data{};  // not `ok()` when the stored date is not a calendar day
};
using Storico = std::vector<Estrazione>;
// A history handed out is never changed afterwards; a reload stores new lists.
using StoricoCondiviso = std::shared_ptr<const Storico>;

// Every instance is a handle to the one process-wide cache.
class LottoCacheManager {
public:
    // Empties the map and refills it wheel by wheel; does nothing if the file is missing.
    void ricarica_cache(const std::string& db_path = DB_PATH()) const;

    // The wheel's history. An absent or empty entry triggers a reload, unless the database is
    // unchanged since the last reload from it.
    StoricoCondiviso get_estrazioni_ruota(Ruota ruota,
                                          const std::string& db_path = DB_PATH()) const;

    // How many full reloads ran in this process (lets tests see that lookups do not
    // re-read an unchanged database).
    std::uint64_t ricariche_eseguite() const;
};

}  // namespace quirenza
