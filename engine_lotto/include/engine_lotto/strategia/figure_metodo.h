// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A method's figures as screens and commands show them: always from backtests of the archive
// at hand, never the built-in stand-ins that only feed the backtest's stasis floor.

#include <optional>
#include <string>
#include <string_view>

#include "engine_lotto/esito.h"
#include "engine_lotto/ruota.h"
#include "engine_lotto/strategia/performance.h"

namespace quirenza {

// The profile of the leaderboard a typed name stands for: the same name in any case, else the
// first profile holding the name's first word. Plain text: "%" and "_" match only themselves.
std::optional<std::string_view> profilo_conosciuto(std::string_view nome);

// The first other profile of the leaderboard that scores numbers by the same rule as
// `profilo`: the two pick the same numbers, so every figure of theirs is the same.
std::optional<std::string_view> stessa_selezione_di(std::string_view profilo);

// True when at least one wheel and its twin hold the history a backtest needs: otherwise
// every figure's place says NESSUNA_STATISTICA.
bool statistiche_calcolabili(const std::string& db_path);

// The figures of `metodo` at `colpi` shots over every wheel and the whole history: the
// leaderboard's row when a recomputation wrote it, otherwise computed now the way the
// recomputation computes its rows and kept until the archive is reloaded. Errors: an unknown
// method, and NESSUNA_STATISTICA for an archive too short for any backtest.
Esito<PerformanceMetodo> figure_misurate(const std::string& db_path, std::string_view metodo,
                                         int colpi);

// The longest losing streak, in shots, of `metodo` at `colpi` shots on `ruota` alone over its
// whole history: the streak its backtest simulates, as the audit of that wheel charts it.
// Errors: an unknown method, a wheel or twin too short for a backtest.
Esito<int> stasi_della_ruota(const std::string& db_path, Ruota ruota, std::string_view metodo,
                             int colpi);

}  // namespace quirenza
