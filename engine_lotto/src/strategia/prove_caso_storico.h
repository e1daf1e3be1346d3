// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Seeded runs of the full-history backtest with random numbers, one per run and wheel, kept
// until the archive is reloaded: what chance gives in place of any profile's numbers.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine_lotto/esito.h"
#include "engine_lotto/ruota.h"
#include "engine_lotto/strategia/riga_leaderboard.h"

namespace quirenza::interno {

// One random run on one wheel at one shot count: the sums a leaderboard row adds up, and the
// grade (`grado_semaforo`) of the light its newest cycles give. `eseguita` is false where the
// wheel or its twin lacks the history a backtest needs.
struct ProvaCasuale {
    SommeBacktest somme;
    int grado_semaforo = 0;
    bool eseguita = false;
};

using ProvaSuOgniRuota = std::array<ProvaCasuale, RUOTE.size()>;  // in `RUOTE` order
using ProveCasualiPerColpi = std::map<int, std::vector<ProvaSuOgniRuota>>;

// The `prove` runs (seed `seme`) at every shot count of `colpi`. Run k on wheel r draws its
// numbers from `seme_della_prova(seme, k, r)`, and the shot counts of one cycle length share
// each cycle's numbers, so a count's runs are the same whichever counts are asked with it.
// `progresso` is told (runs done, runs in all) one call at a time; `annulla` is asked before
// each run and ends the work with `interrotto`. NESSUNA_STATISTICA when no wheel has the
// history a backtest needs.
Esito<ProveCasualiPerColpi> prove_casuali_storico_completo(
    const std::string& db_path, std::span<const int> colpi, int prove, std::uint64_t seme,
    const std::function<void(int, int)>& progresso = {}, const std::function<bool()>& annulla = {});

// The sums of one run over the wheels, as a row sums its wheels.
SommeBacktest somme_delle_ruote(const ProvaSuOgniRuota& prova);

}  // namespace quirenza::interno
