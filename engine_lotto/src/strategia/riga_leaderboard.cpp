// SPDX-License-Identifier: GPL-3.0-or-later
// A method's row: backtests over every wheel added up, and the stored row looked up.
#include "engine_lotto/strategia/riga_leaderboard.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "db/database.h"
#include "engine_lotto/archivio/MotoreStatisticoBackend.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/orologio.h"
#include "strategia/backtest_interno.h"
#include "strategia/backtest_storico_completo.h"
#include "strategia/tabella_leaderboard.h"

namespace quirenza {

// The result's four totals are repacked so that both overloads share one addition.
void SommeBacktest::aggiungi(const RisultatoBacktest& risultato) {
    aggiungi(SommeBacktest{risultato.cicli_eseguiti, risultato.cicli_vinti, risultato.spesa_totale,
                           risultato.incasso_totale});
}

void SommeBacktest::aggiungi(const SommeBacktest& altre) {
    cicli_eseguiti += altre.cicli_eseguiti;
    cicli_vinti += altre.cicli_vinti;
    spesa_totale += altre.spesa_totale;
    incasso_totale += altre.incasso_totale;
}

// Profit as a percentage of spend, utile() over spesa_totale: a profit of 30 on 120 spent gives
// 25.0. No spend gives 0 instead of a division by zero.
double SommeBacktest::roi() const {
    return spesa_totale > 0.0 ? utile() / spesa_totale * 100.0 : 0.0;
}

// The share of cycles won: 13 of 20 gives 65.0, and no cycles gives 0.
double SommeBacktest::win_rate() const {
    return cicli_eseguiti > 0 ? static_cast<double>(cicli_vinti) / cicli_eseguiti * 100.0 : 0.0;
}

// The strict comparisons keep the first wheel on a tie. A stasis of 0 never becomes the minimum,
// so a wheel with no recorded stasis cannot pull it down.
void AccumuloLeaderboard::aggiungi(Ruota ruota, const RisultatoBacktest& risultato) {
    somme_.aggiungi(risultato);
    const int stasi = risultato.max_stasi_colpi;
    if (stasi > 0 && stasi < stasi_min_) {
        stasi_min_ = stasi;
        ruota_min_ = std::string(ruota.nome());
    }
    if (stasi > stasi_max_) {
        stasi_max_ = stasi;
        ruota_max_ = std::string(ruota.nome());
    }
}

// With no cycles at all there is no row. Where no wheel moved the minimum off STASI_MIN_INIZIALE,
// or the maximum off 0, the given performance figures fill in the stasis, while the wheel names
// stay as they were accumulated.
std::optional<RigaLeaderboard> AccumuloLeaderboard::riga(std::string_view metodo, int colpi,
                                                         const PerformanceMetodo& performance,
                                                         std::string data_calc) const {
    if (somme_.cicli_eseguiti <= 0) return std::nullopt;
    RigaLeaderboard riga;
    riga.metodo = std::string(metodo);
    riga.colpi = colpi;
    riga.win_rate = somme_.win_rate();
    riga.roi = somme_.roi();
    riga.spesa = somme_.spesa_totale;
    riga.incasso = somme_.incasso_totale;
    riga.utile = somme_.utile();
    riga.stasi_min = stasi_min_ == STASI_MIN_INIZIALE ? performance.stasi_min : stasi_min_;
    riga.ruota_min = ruota_min_;
    riga.stasi_max = stasi_max_ == 0 ? performance.stasi_max : stasi_max_;
    riga.ruota_max = ruota_max_;
    riga.cicli = somme_.cicli_eseguiti;
    riga.data_calc = std::move(data_calc);
    return riga;
}

// Each wheel is backtested over its full history, and wheels whose backtest fails are skipped. If
// no wheel succeeds the result is NESSUNA_STATISTICA, and any exception becomes an Errore carrying
// its message.
Esito<RigaLeaderboard> calcola_riga_leaderboard(const std::string& db_path, std::string_view metodo,
                                                int colpi) {
    try {
        const MotoreStatisticoBackend motore(db_path);
        const int soglia = interno::figure_incorporate(metodo).stasi_min;
        AccumuloLeaderboard accumulo;
        for (const Ruota ruota : Ruota::tutte()) {
            auto esito = interno::backtest_senza_soglia(
                motore, interno::parametri_storico_completo(ruota, metodo, colpi));
            if (!esito) continue;
            // Raising each wheel's longest stasis to the built-in stasi_min keeps the row's
            // minimum at or above that figure: with a threshold of 24, a wheel reporting 10 counts
            // as 24.
            esito.valore().max_stasi_colpi = std::max(esito->max_stasi_colpi, soglia);
            accumulo.aggiungi(ruota, esito.valore());
        }
        auto riga =
            accumulo.riga(metodo, colpi, interno::figure_incorporate(metodo), ora_locale_minuti());
        if (!riga) return Errore{std::string(NESSUNA_STATISTICA)};
        return std::move(*riga);
    } catch (const std::exception& e) {
        return Errore{e.what()};
    }
}

// The database file must already exist. Only database errors become an Errore, with their message
// after a fixed prefix.
Esito<std::optional<RigaLeaderboard>> leggi_riga_leaderboard(const std::string& db_path,
                                                             std::string_view metodo, int colpi) {
    try {
        db::Connessione connessione(db_path, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        return leggi_riga_di(connessione, metodo, colpi);
    } catch (const db::ErroreDatabase& e) {
        return Errore{std::string("Lettura della classifica non riuscita: ") + e.what()};
    }
}

}  // namespace quirenza
