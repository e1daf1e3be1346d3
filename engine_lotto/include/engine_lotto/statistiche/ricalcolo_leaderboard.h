// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The leaderboard: its recomputation from a backtest of every profile, stop-loss and wheel,
// and the reading the leaderboard screen shows.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/costanti.h"
#include "engine_lotto/esito.h"
#include "engine_lotto/strategia/riga_leaderboard.h"

namespace quirenza {

inline constexpr int COLPI_LEADERBOARD_MIN = 2;
inline constexpr int COLPI_LEADERBOARD_MAX = 6;
inline constexpr int TOTALE_BACKTEST_LEADERBOARD =
    static_cast<int>(PROFILI_LEADERBOARD.size()) *
    (COLPI_LEADERBOARD_MAX - COLPI_LEADERBOARD_MIN + 1) * static_cast<int>(RUOTE.size());

// Where a recomputation is: backtest `numero` of `totale`, for that profile, stop-loss, wheel.
struct AvanzamentoRicalcolo {
    int numero = 0;
    int totale = TOTALE_BACKTEST_LEADERBOARD;
    std::string_view metodo;
    int colpi = 0;
    std::string_view ruota;
};

// "⏳ Calcolo {metodo} @ {colpi} Colpi su {ruota}...", the status of one step.
std::string testo_avanzamento_ricalcolo(const AvanzamentoRicalcolo& avanzamento);

// The 550 full-history backtests of a recomputation, in the order profile, stop-loss, wheel:
// each equals `run_backtest_72` of that profile, stop-loss and wheel (n_cicli 0, max_colpi 6,
// equity filter on) over a leaderboard that holds no row of that profile and stop-loss, the
// state a recomputation writes into. The wheels are spread over every core; the backtests of
// a wheel share each cycle's selection among the shot counts and the profiles of one scoring
// rule. `progresso` is told of the fifty backtests of each wheel as the wheel is done (numbers
// 1 to 550 in that order), one call at a time, from the thread that did it; `annulla` is
// asked, under the same lock, before each wheel and ends the run with `interrotto`.
Esito<std::vector<Esito<RisultatoBacktest>>> backtest_leaderboard(
    const std::string& db_path,
    const std::function<void(const AvanzamentoRicalcolo&)>& progresso = {},
    const std::function<bool()>& annulla = {});

// Every row of a recomputation, in the order profile then stop-loss, stamped with the time
// the backtests ended; nothing is written.
Esito<std::vector<RigaLeaderboard>> calcola_righe_leaderboard(
    const std::string& db_path,
    const std::function<void(const AvanzamentoRicalcolo&)>& progresso = {},
    const std::function<bool()>& annulla = {});

// Replaces every row of the leaderboard with `righe` in one transaction.
EsitoVuoto sostituisci_leaderboard(const std::string& db_path,
                                   std::span<const RigaLeaderboard> righe);

// Computes every row, then replaces the table in one transaction: readers see the old table
// until the new one is complete, and an interrupted or failed run leaves it as it was. An
// archive too short for any backtest gives NESSUNA_STATISTICA and leaves the table as a new
// database has it (the benchmark rows, which no screen shows as measured figures).
EsitoVuoto ricalcola_leaderboard(
    const std::string& db_path,
    const std::function<void(const AvanzamentoRicalcolo&)>& progresso = {},
    const std::function<bool()>& annulla = {});

// Every row, highest `roi` first.
Esito<std::vector<RigaLeaderboard>> leggi_leaderboard(const std::string& db_path);

// What the leaderboard screen shows: of the computed rows, the best of each stop-loss from 2
// to 6 in ascending order, or every computed row as read when none qualifies; and the stamp
// of the first row shown.
struct VistaLeaderboard {
    std::vector<RigaLeaderboard> righe;
    std::string ultimo_ricalcolo;  // "N/A" when there is none
};
VistaLeaderboard scegli_righe_leaderboard(std::span<const RigaLeaderboard> per_roi);

// "65.20%" and "+53.82%": two decimals with a decimal point, the second with its sign.
std::string testo_percentuale(double valore);
std::string testo_percentuale_con_segno(double valore);

}  // namespace quirenza
