// SPDX-License-Identifier: GPL-3.0-or-later
// Recomputes the leaderboard from backtests and reads it back for the screen.
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <mutex>
#include <utility>

#include "db/database.h"
#include "engine_lotto/orologio.h"
#include "parallelo.h"
#include "strategia/backtest_interno.h"
#include "strategia/backtest_storico_completo.h"
#include "strategia/tabella_leaderboard.h"
#include "testi.h"

namespace quirenza {

namespace {

std::string numero_due_decimali(const char* formato, double valore) {
    return testi::numero(formato, valore);
}

}  // namespace

// Progress line for one backtest: method, shot count and wheel.
std::string testo_avanzamento_ricalcolo(const AvanzamentoRicalcolo& avanzamento) {
    return "⏳ Calcolo " + std::string(avanzamento.metodo) + " @ " +
           std::to_string(avanzamento.colpi) + " Colpi su " + std::string(avanzamento.ruota) +
           "...";
}

namespace {

// One stop-loss value per shot count from MIN to MAX inclusive; for instance, MIN 3 and MAX 6 give
// 4.
constexpr int STOP_LOSS_LEADERBOARD = COLPI_LEADERBOARD_MAX - COLPI_LEADERBOARD_MIN + 1;

// Flat index with the profile outermost, then the stop loss, then the wheel. Example: profile 1,
// stop loss 2, wheel 3 gives (1·S+2)·R+3.
std::size_t posto_backtest(std::size_t profilo, std::size_t stop_loss, std::size_t ruota) {
    return (profilo * STOP_LOSS_LEADERBOARD + stop_loss) * RUOTE.size() + ruota;
}

// Reports the backtests of each wheel as its work ends, numbered in the order they end.
class Avanzamento {
public:
    // Keeps only a reference, so the callback must outlive this object.
    explicit Avanzamento(const std::function<void(const AvanzamentoRicalcolo&)>& progresso)
        : progresso_(progresso) {}

    // Called with the caller's lock held, so the reports come one at a time.
    void ruota_finita(std::size_t ruota) {
        // `numero_` keeps growing across wheels, so the reports are numbered by when each wheel
        // finishes, not by wheel index.
        for (const std::string_view metodo : PROFILI_LEADERBOARD) {
            for (int colpi = COLPI_LEADERBOARD_MIN; colpi <= COLPI_LEADERBOARD_MAX; ++colpi) {
                ++numero_;
                if (progresso_)
                    progresso_({numero_, TOTALE_BACKTEST_LEADERBOARD, metodo, colpi, RUOTE[ruota]});
            }
        }
    }

private:
    const std::function<void(const AvanzamentoRicalcolo&)>& progresso_;
    int numero_ = 0;
};

// Every backtest of one wheel, sharing each cycle's selection among the shot counts and the
// profiles of one scoring rule, with the stasis floor that a run over a table without their
// rows sees: the profile's built-in figures.
void backtest_della_ruota(std::size_t ruota, const Esito<interno::StoriciAppaiati>& storici,
                          std::vector<std::optional<Esito<RisultatoBacktest>>>& risultati) {
    // Visits this wheel's slot for every profile and stop loss.
    const auto posti = [&](auto&& usa) {
        for (std::size_t p = 0; p < PROFILI_LEADERBOARD.size(); ++p) {
            for (std::size_t s = 0; s < STOP_LOSS_LEADERBOARD; ++s)
                usa(p, s, risultati[posto_backtest(p, s, ruota)]);
        }
    };
    // A history error is copied into every slot of the wheel, so no slot is left empty.
    if (!storici) {
        posti([&](std::size_t, std::size_t, auto& posto) { posto = storici.errore(); });
        return;
    }
    const std::vector<std::string> profili(PROFILI_LEADERBOARD.begin(), PROFILI_LEADERBOARD.end());
    std::array<int, STOP_LOSS_LEADERBOARD> stop_loss{};
    // `stop_loss[s]` is MIN+s, the same mapping `righe_da_backtest` uses to set the row's shot
    // count.
    for (std::size_t s = 0; s < stop_loss.size(); ++s)
        stop_loss[s] = COLPI_LEADERBOARD_MIN + static_cast<int>(s);
    // A single call computes every profile and stop-loss pair. The base parameters use the first
    // of each, and the lists supply the rest.
    auto esiti =
        interno::backtest_condivisi(*storici,
                                    interno::parametri_storico_completo(
                                        Ruota::tutte()[ruota], profili.front(), stop_loss.front()),
                                    profili, stop_loss);
    posti([&](std::size_t p, std::size_t s, auto& posto) {
        if (!esiti) {
            posto = esiti.errore();
            return;
        }
        // The shared results are ordered profile first, so pair (p, s) sits at p·S+s.
        RisultatoBacktest& r = esiti.valore()[p * STOP_LOSS_LEADERBOARD + s];
        const int soglia = interno::figure_incorporate(PROFILI_LEADERBOARD[p]).stasi_min;
        // Raises the longest stasis to the profile's built-in floor, never lowering it.
        r.max_stasi_colpi = std::max(r.max_stasi_colpi, soglia);
        posto = std::move(r);
    });
}

// For each profile and stop loss, combines the wheels that succeeded into one row, skipping failed
// ones. Every row gets the same timestamp. A row that `accumulo.riga` does not produce is left
// out.
std::vector<RigaLeaderboard> righe_da_backtest(
    const std::vector<Esito<RisultatoBacktest>>& backtest) {
    const std::string data_calc = ora_locale_minuti();
    std::vector<RigaLeaderboard> righe;
    for (std::size_t p = 0; p < PROFILI_LEADERBOARD.size(); ++p) {
        const std::string_view metodo = PROFILI_LEADERBOARD[p];
        for (std::size_t s = 0; s < STOP_LOSS_LEADERBOARD; ++s) {
            AccumuloLeaderboard accumulo;
            for (std::size_t r = 0; r < RUOTE.size(); ++r) {
                const auto& esito = backtest[posto_backtest(p, s, r)];
                if (esito) accumulo.aggiungi(Ruota::tutte()[r], esito.valore());
            }
            const int colpi = COLPI_LEADERBOARD_MIN + static_cast<int>(s);
            auto riga =
                accumulo.riga(metodo, colpi, interno::figure_incorporate(metodo), data_calc);
            if (riga) righe.push_back(std::move(*riga));
        }
    }
    return righe;
}

}  // namespace

Esito<std::vector<Esito<RisultatoBacktest>>> backtest_leaderboard(
    const std::string& db_path, const std::function<void(const AvanzamentoRicalcolo&)>& progresso,
    const std::function<bool()>& annulla) {
    // Every history is taken before the work starts, so all pieces replay the same archive.
    const MotoreStatisticoBackend motore(db_path);
    const auto storici = interno::storici_di_ogni_ruota(motore);

    // Empty optionals: a slot is filled only when its wheel actually runs.
    std::vector<std::optional<Esito<RisultatoBacktest>>> risultati(TOTALE_BACKTEST_LEADERBOARD);
    Avanzamento avanzamento(progresso);
    std::mutex mutex;
    std::atomic<bool> interrotto = false;
    in_parallelo(RUOTE.size(), [&](std::size_t ruota) {
        {
            const std::scoped_lock blocco(mutex);
            // Cancellation is checked under the lock before each wheel starts. Once it is set,
            // every later wheel skips, while a wheel already running finishes.
            if (interrotto || (annulla && annulla())) {
                interrotto = true;
                return;
            }
        }
        // Runs outside the lock because each wheel writes only its own slots.
        backtest_della_ruota(ruota, storici[ruota], risultati);
        const std::scoped_lock blocco(mutex);
        avanzamento.ruota_finita(ruota);
    });
    // Returns before unwrapping the slots, since skipped wheels left theirs empty.
    if (interrotto) return Errore{"Interrotto", true};

    std::vector<Esito<RisultatoBacktest>> backtest;
    backtest.reserve(risultati.size());
    for (auto& risultato : risultati)
        backtest.push_back(std::move(*risultato));
    return backtest;
}

Esito<std::vector<RigaLeaderboard>> calcola_righe_leaderboard(
    const std::string& db_path, const std::function<void(const AvanzamentoRicalcolo&)>& progresso,
    const std::function<bool()>& annulla) {
    try {
        // Exceptions, for example from opening the engine on `db_path`, become an `Errore`.
        auto backtest = backtest_leaderboard(db_path, progresso, annulla);
        if (!backtest) return backtest.errore();
        return righe_da_backtest(backtest.valore());
    } catch (const std::exception& e) {
        return Errore{e.what()};
    }
}

// Empties the table and writes the new rows inside one transaction, committed only at the end.
// Only database errors are caught.
EsitoVuoto sostituisci_leaderboard(const std::string& db_path,
                                   std::span<const RigaLeaderboard> righe) {
    try {
        db::Connessione connessione(db_path, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        db::Transazione transazione(connessione);
        svuota_tabella_leaderboard(connessione);
        for (const RigaLeaderboard& riga : righe)
            scrivi_riga_leaderboard(connessione, riga);
        // With no computed rows, seed rows are written instead of leaving the table empty.
        if (righe.empty()) scrivi_righe_seme(connessione);
        transazione.commit();
        return Nulla{};
    } catch (const db::ErroreDatabase& e) {
        return Errore{std::string("Scrittura della classifica non riuscita: ") + e.what()};
    }
}

EsitoVuoto ricalcola_leaderboard(const std::string& db_path,
                                 const std::function<void(const AvanzamentoRicalcolo&)>& progresso,
                                 const std::function<bool()>& annulla) {
    const auto righe = calcola_righe_leaderboard(db_path, progresso, annulla);
    if (!righe) return righe.errore();
    auto scritte = sostituisci_leaderboard(db_path, righe.valore());
    // With no rows, the seed rows are stored but the caller still receives `NESSUNA_STATISTICA` as
    // an error.
    if (scritte && righe->empty()) return Errore{std::string(NESSUNA_STATISTICA)};
    return scritte;
}

Esito<std::vector<RigaLeaderboard>> leggi_leaderboard(const std::string& db_path) {
    try {
        db::Connessione connessione(db_path, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        return leggi_righe_per_roi(connessione);
    } catch (const db::ErroreDatabase& e) {
        return Errore{std::string("Lettura della classifica non riuscita: ") + e.what()};
    }
}

// Expects rows in ROI order, best first, so the first computed row for each shot count is its
// best. The array is indexed directly by shot count. If no row falls within the leaderboard range,
// every computed row is shown instead.
VistaLeaderboard scegli_righe_leaderboard(std::span<const RigaLeaderboard> per_roi) {
    std::array<const RigaLeaderboard*, COLPI_LEADERBOARD_MAX + 1> migliori{};
    std::vector<RigaLeaderboard> calcolate;
    for (const RigaLeaderboard& riga : per_roi) {
        if (!riga_calcolata(riga)) continue;
        calcolate.push_back(riga);
        const bool in_classifica =
            riga.colpi >= COLPI_LEADERBOARD_MIN && riga.colpi <= COLPI_LEADERBOARD_MAX;
        // Points into `per_roi`; the pointers are copied out before the function returns.
        if (in_classifica && migliori[riga.colpi] == nullptr) migliori[riga.colpi] = &riga;
    }
    VistaLeaderboard vista;
    for (const RigaLeaderboard* riga : migliori) {
        if (riga != nullptr) vista.righe.push_back(*riga);
    }
    if (vista.righe.empty()) vista.righe = std::move(calcolate);
    const bool con_data = !vista.righe.empty() && !vista.righe.front().data_calc.empty();
    // The date of the first shown row, or "N/A" when there is none or it is blank.
    vista.ultimo_ricalcolo = con_data ? vista.righe.front().data_calc : "N/A";
    return vista;
}

std::string testo_percentuale(double valore) {
    return numero_due_decimali("%.2f%%", valore);
}

std::string testo_percentuale_con_segno(double valore) {
    // A negative zero is shown as zero, with the plus sign.
    return numero_due_decimali("%+.2f%%", valore == 0.0 ? 0.0 : valore);
}

}  // namespace quirenza
