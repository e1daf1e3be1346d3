// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Replay of a method over a wheel's history, cycle by cycle.

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine_lotto/costanti.h"
#include "engine_lotto/ruota.h"

namespace quirenza {

// The length in draws of a cycle played for `stop_loss` shots when no length is given: six, or
// the stop-loss when it is longer, so that a figure shown for N shots simulates N shots.
constexpr int lunghezza_ciclo(int stop_loss) {
    return std::max(6, stop_loss);
}

struct ParametriBacktest {
    Ruota ruota;
    int n_cicli = 50;  // 0: as many as the history allows
    int max_colpi = 6;
    int stop_loss_colpo = 3;
    bool usa_equity_filter = true;
    std::string profilo_massa = std::string(PROFILO_PREDEFINITO);
    // Initialised, so that a designated initializer may leave them out.
    std::function<void(int, int)> progress_cb{};  // (cycles done, cycles in all)
    std::function<bool()> check_cancel_cb{};      // asked before each cycle
};

struct RisultatoBacktest {
    std::string ruota;
    std::string profilo_massa;
    int cicli_eseguiti = 0;
    int max_colpi = 0;
    int cicli_vinti = 0;
    int cicli_stoppati = 0;
    double win_rate = 0.0;
    double spesa_totale = 0.0;
    double incasso_totale = 0.0;
    double utile_netto = 0.0;
    double roi = 0.0;
    int ambi_totali = 0;
    int terni_totali = 0;
    double max_drawdown = 0.0;
    int max_stasi_colpi = 0;
    std::string ruota_stasi;
    std::vector<double> equity_curve;
    std::vector<int> stasi_curve;
    // The day of each point of the curves above: the last draw of the cycle the point closes
    // (for the first point, the last draw before the first cycle).
    std::vector<std::chrono::year_month_day> date_equity;
    std::vector<std::chrono::year_month_day> date_stasi;
    std::string stake_base_simulato;
    std::vector<int> _storico_esiti_metodo;  // 1 won, 0 lost; oldest cycle first

    bool operator==(const RisultatoBacktest&) const = default;  // every figure, exactly
};

}  // namespace quirenza
