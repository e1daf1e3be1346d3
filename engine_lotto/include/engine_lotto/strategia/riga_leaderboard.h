// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One method's measured figures as the leaderboard keeps them: the row, how backtests over
// the wheels add up to it, and its computation and lookup for a single profile and stop-loss.
// The recomputation of the whole table builds on this.

#include <optional>
#include <string>
#include <string_view>

#include "engine_lotto/esito.h"
#include "engine_lotto/ruota.h"
#include "engine_lotto/strategia/backtest.h"
#include "engine_lotto/strategia/performance.h"

namespace quirenza {

// One row of `statistiche_leaderboard_v2`.
struct RigaLeaderboard {
    std::string metodo;
    int colpi = 0;
    double win_rate = 0.0;
    double roi = 0.0;
    double spesa = 0.0;
    double incasso = 0.0;
    double utile = 0.0;
    int stasi_min = 0;
    std::string ruota_min;
    int stasi_max = 0;
    std::string ruota_max;
    int cicli = 0;
    std::string data_calc;

    bool operator==(const RigaLeaderboard&) const = default;  // every figure, exactly
};

// Money and cycles of backtests added together, and the figures made from them.
struct SommeBacktest {
    int cicli_eseguiti = 0;
    int cicli_vinti = 0;
    double spesa_totale = 0.0;
    double incasso_totale = 0.0;

    void aggiungi(const RisultatoBacktest& risultato);
    void aggiungi(const SommeBacktest& altre);
    double utile() const { return incasso_totale - spesa_totale; }
    double roi() const;       // 0.0 when nothing was spent
    double win_rate() const;  // 0.0 when no cycle was run
};

// Sums of one profile and stop-loss over the wheels whose backtest gave a result. Wheels are
// added in `RUOTE` order; on equal stasis the wheel added first keeps its place.
class AccumuloLeaderboard {
public:
    void aggiungi(Ruota ruota, const RisultatoBacktest& risultato);

    int cicli() const { return somme_.cicli_eseguiti; }
    // The row, or nothing when no cycle was run. `performance` fills a stasis extreme that no
    // wheel set.
    std::optional<RigaLeaderboard> riga(std::string_view metodo, int colpi,
                                        const PerformanceMetodo& performance,
                                        std::string data_calc) const;

private:
    static constexpr int STASI_MIN_INIZIALE = 999;
    SommeBacktest somme_;
    int stasi_min_ = STASI_MIN_INIZIALE;
    std::string ruota_min_ = "Bari";
    int stasi_max_ = 0;
    std::string ruota_max_ = "Firenze";
};

// What every figure's place says when the archive is too short for a single backtest, with
// how to fill it.
inline constexpr std::string_view NESSUNA_STATISTICA =
    "Nessuna statistica: l'archivio non contiene abbastanza estrazioni. Per riempirlo: "
    "\"⚙️ Strumenti Sistema\" → \"🌐 Scarica Estrazioni Web\" (download o \"📂 Importa "
    "da "
    "File...\"), oppure quirenza-cli import / import-file FILE.";

// The row of one profile and shot count (any count from 1), computed as a recomputation
// computes its rows; NESSUNA_STATISTICA when no wheel has the history a backtest needs.
Esito<RigaLeaderboard> calcola_riga_leaderboard(const std::string& db_path, std::string_view metodo,
                                                int colpi);

// The stored row of exactly that profile and shot count, if any.
Esito<std::optional<RigaLeaderboard>> leggi_riga_leaderboard(const std::string& db_path,
                                                             std::string_view metodo, int colpi);

// False for the benchmark rows a new database is seeded with and for the stand-in rows older
// versions wrote after an import: figures no backtest of this archive produced.
bool riga_calcolata(const RigaLeaderboard& riga);

}  // namespace quirenza
