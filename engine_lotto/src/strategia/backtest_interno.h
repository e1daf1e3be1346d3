#pragma once

#include "engine_lotto/Strategy72Engine.h"

namespace quirenza::interno {

// The backtest without the stasis floor from the leaderboard: the traffic light needs only
// the outcomes, and skipping the lookup keeps the configuration search cheap.
Esito<RisultatoBacktest> backtest_senza_soglia(const MotoreStatisticoBackend& motore,
                                               const ParametriBacktest& parametri);

Semaforo semaforo_da_backtest(const Esito<RisultatoBacktest>& backtest);

// Hits of the last ten draws (most recent first): draw k counts when one of its first two
// numbers comes out again in one of the up to three draws that followed it. 0 below 22 draws.
int colpi_recenti(const Storico& storico);

}  // namespace quirenza::interno
