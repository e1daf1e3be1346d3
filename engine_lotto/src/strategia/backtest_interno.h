// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/strategia/motore_strategia.h"
#include "strategia/selezione_numeri.h"

namespace quirenza::interno {

// Picks a cycle's numbers from the draws before it, newest first.
using SceltaCiclo = std::function<void(std::span<const Estrazione>, selezione::Selezione&)>;

// The backtest with the numbers of each cycle chosen by `scegli` instead of the profile (the
// profile still names the run); everything else, money included, is the same.
Esito<RisultatoBacktest> backtest_con_scelta(const MotoreStatisticoBackend& motore,
                                             const ParametriBacktest& parametri,
                                             const SceltaCiclo& scegli);

// A wheel's history and its twin's, both cut to their `lunghezza` newest draws and read oldest
// first, so the k-th position of each lies equally far from the newest end: the newest draw of
// the wheel is played with the newest draw of the twin.
struct StoriciAppaiati {
    StoricoCondiviso ruota;
    StoricoCondiviso gemella;
    int lunghezza = 0;

    // Position k (oldest kept draw first) is index lunghezza-1-k of the newest-first lists.
    std::size_t indice(int posizione) const {
        return static_cast<std::size_t>(lunghezza - 1 - posizione);
    }
};

// The histories a backtest of `ruota` replays, or "Archivio storico insufficiente." when the
// wheel or its twin holds fewer than a hundred draws.
Esito<StoriciAppaiati> storici_appaiati(const MotoreStatisticoBackend& motore, Ruota ruota);

// `storici_appaiati` of every wheel, in `RUOTE` order, taken at once so that work spread over
// threads replays one archive.
std::vector<Esito<StoriciAppaiati>> storici_di_ogni_ruota(const MotoreStatisticoBackend& motore);

// Backtests of one wheel for every pair of `profili` and `stop_loss`, from the other fields of
// `comuni` (its profile and stop-loss are not read). Each cycle's selection is made once per
// scoring rule and its shots are played once, then booked for every profile with that rule
// and every stop-loss; each result equals that of the single backtest, without the stasis
// floor. Results in the order profile, then stop-loss.
Esito<std::vector<RisultatoBacktest>> backtest_condivisi(const StoriciAppaiati& storici,
                                                         const ParametriBacktest& comuni,
                                                         std::span<const std::string> profili,
                                                         std::span<const int> stop_loss);

// The backtests of one wheel's `storici` for every stop-loss of `stop_loss`, the numbers of each
// cycle chosen once by `scegli` and played for all of them; in the order of `stop_loss`.
Esito<std::vector<RisultatoBacktest>> backtest_con_scelta(const StoriciAppaiati& storici,
                                                          const ParametriBacktest& comuni,
                                                          std::span<const int> stop_loss,
                                                          const SceltaCiclo& scegli);

// The backtest without the stasis floor from the leaderboard: the traffic light needs only
// the outcomes, and skipping the lookup keeps the configuration search cheap.
Esito<RisultatoBacktest> backtest_senza_soglia(const MotoreStatisticoBackend& motore,
                                               const ParametriBacktest& parametri);

// The performance figures a profile falls back on when the leaderboard has no row for it.
PerformanceMetodo figure_incorporate(std::string_view profilo);

Semaforo semaforo_da_backtest(const Esito<RisultatoBacktest>& backtest);

// The light of the newest cycles of a longer backtest with the same cycle length: a cycle's
// outcome does not depend on the equity filter, so it equals the light of the light's own
// backtest over the same numbers.
Semaforo semaforo_degli_ultimi_cicli(const RisultatoBacktest& storico_completo);

// The traffic light's backtest: the twenty most recent cycles, without the equity filter.
ParametriBacktest parametri_semaforo(Ruota ruota, std::string_view profilo, int stop_loss);

// ROSSO 0, GIALLO 1, VERDE 2: a higher grade is a better light.
int grado_semaforo(std::string_view stato);

// The traffic lights of one wheel for every pair of `profili` and `stop_loss` (in the order
// profile, then stop-loss), from backtests that share each cycle's selection; each equals
// `calcola_stato_semaforo` of that profile and stop-loss.
std::vector<Semaforo> semafori_della_ruota(const MotoreStatisticoBackend& motore, Ruota ruota,
                                           std::span<const std::string> profili,
                                           std::span<const int> stop_loss);

// Hits of the last ten draws (most recent first): draw k counts when one of its first two
// numbers comes out again in one of the up to three draws that followed it. 0 below 22 draws.
int colpi_recenti(const Storico& storico);

// The streak curve thinned at `passo` like the equity curve (same positions, first value kept),
// but each kept point carries the highest value since the previous kept point, and the last
// one the highest up to the end: a peak between two kept points is never lost.
std::vector<int> stasi_diradata(const std::vector<int>& curva, std::size_t passo);

}  // namespace quirenza::interno
