#pragma once

#include <functional>
#include <span>

#include "engine_lotto/Strategy72Engine.h"
#include "strategia/selezione_numeri.h"

namespace quirenza::interno {

// Picks a cycle's numbers from the draws before it, newest first.
using SceltaCiclo = std::function<void(std::span<const Estrazione>, selezione::Selezione&)>;

// The backtest with the numbers of each cycle chosen by `scegli` instead of the profile (the
// profile still names the run); everything else, money included, is the same.
Esito<RisultatoBacktest> backtest_con_scelta(const MotoreStatisticoBackend& motore,
                                             const ParametriBacktest& parametri,
                                             const SceltaCiclo& scegli);

// The backtest without the stasis floor from the leaderboard: the traffic light needs only
// the outcomes, and skipping the lookup keeps the configuration search cheap.
Esito<RisultatoBacktest> backtest_senza_soglia(const MotoreStatisticoBackend& motore,
                                               const ParametriBacktest& parametri);

Semaforo semaforo_da_backtest(const Esito<RisultatoBacktest>& backtest);

// Hits of the last ten draws (most recent first): draw k counts when one of its first two
// numbers comes out again in one of the up to three draws that followed it. 0 below 22 draws.
int colpi_recenti(const Storico& storico);

}  // namespace quirenza::interno
