// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chance baseline of a method: the same full-history backtest with each cycle's ten
// numbers drawn at random (same fixed-pair rule, same ticket filters, same stakes), repeated
// many times. Where the method's figures fall among those of chance says whether its numbers
// did anything that luck alone would not.

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine_lotto/costanti.h"
#include "engine_lotto/esito.h"
#include "engine_lotto/percentili.h"
#include "engine_lotto/ruota.h"

namespace quirenza {

struct AggregatoAudit;

inline constexpr int PROVE_CASO_PREDEFINITE = 200;
inline constexpr std::uint64_t SEME_CASO_PREDEFINITO = 1;

struct ParametriBaseline {
    std::vector<Ruota> ruote;  // one wheel, or several summed as the audit sums them
    std::string profilo_massa = std::string(PROFILO_PREDEFINITO);
    int stop_loss_colpo = 3;
    int prove = PROVE_CASO_PREDEFINITE;
    std::uint64_t seme = SEME_CASO_PREDEFINITO;
    // (runs done, runs in all); called from the pool's threads, one call at a time.
    std::function<void(int, int)> progress_cb;
};

// Mean and the 5th and 95th percentiles of the random runs.
struct FasciaCaso {
    double media = 0.0;
    double p5 = 0.0;
    double p95 = 0.0;
};

struct BaselineCaso {
    int prove = 0;
    std::uint64_t seme = 0;
    double roi_metodo = 0.0;
    double win_rate_metodo = 0.0;
    FasciaCaso roi_caso;
    FasciaCaso win_rate_caso;
    // Share of random runs below the method, ties counting half, 0 to 100.
    double percentile_roi = 0.0;
    double percentile_win_rate = 0.0;
    // At each day of the method's equity curve (`date_caso`), over the random runs' equity
    // on that day: the value of each run's last point up to it.
    std::vector<double> equity_caso_p5;
    std::vector<double> equity_caso_p95;
    std::vector<std::chrono::year_month_day> date_caso;
};

// Same seed, same result, whatever the number of threads. Error when no wheel has the history
// a backtest needs, or when fewer than one run is asked.
Esito<BaselineCaso> confronta_con_il_caso(const std::string& db_path,
                                          const ParametriBaseline& parametri);

// Chance's equity band on the method's days: at each point of `metodo`'s equity curve, the
// 5th and 95th percentiles of the runs' equity on that day, each run read at its last point up
// to it (0 before its first). The equity filter leaves untraded cycles out of a curve, so the
// runs reach a day at different positions.
void fascia_equity(std::span<const AggregatoAudit> prove, const AggregatoAudit& metodo,
                   BaselineCaso& baseline);

// "in linea con il caso", "sopra la fascia del caso" or "sotto la fascia del caso", by the
// method's ROI against the 5th-95th band.
std::string_view posizione_rispetto_al_caso(const BaselineCaso& baseline);

// Lines for the audit report: chance's mean and band, the method's percentile and verdict.
std::string testo_confronto_caso(const BaselineCaso& baseline);

}  // namespace quirenza
