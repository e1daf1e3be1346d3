// SPDX-License-Identifier: GPL-3.0-or-later
// The chance baseline: random numbers through the same backtest, on a pool of threads.
#include "engine_lotto/statistiche/baseline_caso.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <mutex>
#include <numeric>
#include <random>
#include <thread>

#include "engine_lotto/numeri_lotto.h"
#include "engine_lotto/statistiche/AuditMetodo.h"
#include "engine_lotto/strategia/motore_strategia.h"
#include "strategia/backtest_interno.h"
#include "strategia/backtest_storico_completo.h"
#include "strategia/scelta_casuale.h"
#include "testi.h"

namespace quirenza {

namespace {

// One random run: for each wheel in `parametri.ruote`, a `SceltaCasuale` replaces the method's
// choice inside the same full-history backtest. Its seed comes only from `parametri.seme`, the run
// index and the wheel position, so a run gives the same aggregate whichever thread computes it.
AggregatoAudit prova_casuale(const MotoreStatisticoBackend& motore,
                             const ParametriBaseline& parametri, int prova) {
    AggregatoAudit aggregato;
    for (std::size_t r = 0; r < parametri.ruote.size(); ++r) {
        const Ruota ruota = parametri.ruote[r];
        interno::SceltaCasuale scelta(interno::seme_della_prova(parametri.seme, prova, r));
        // `std::ref` hands the backtest a reference to `scelta`, so the one selector serves every
        // cycle of this wheel's backtest.
        const auto esito = interno::backtest_con_scelta(
            motore,
            interno::parametri_storico_completo(ruota, parametri.profilo_massa,
                                                parametri.stop_loss_colpo),
            std::ref(scelta));
        // A wheel whose backtest fails adds nothing to the aggregate, and no error is reported.
        if (esito) aggregato.aggiungi(ruota, esito.valore());
    }
    return aggregato;
}

// The method's own result, built with the same parameters per wheel as the random runs, so the two
// aggregates are comparable.
AggregatoAudit prova_del_metodo(const MotoreStatisticoBackend& motore,
                                const ParametriBaseline& parametri) {
    AggregatoAudit aggregato;
    for (const Ruota ruota : parametri.ruote) {
        const auto esito = interno::backtest_senza_soglia(
            motore, interno::parametri_storico_completo(ruota, parametri.profilo_massa,
                                                        parametri.stop_loss_colpo));
        if (esito) aggregato.aggiungi(ruota, esito.valore());
    }
    return aggregato;
}

// Runs every random run on up to one thread per core; each result lands in its own slot, so
// the outcome does not depend on which thread ran what.
std::vector<AggregatoAudit> prove_casuali(const MotoreStatisticoBackend& motore,
                                          const ParametriBaseline& parametri) {
    // One slot per run is allocated up front, so each thread writes only its own element and needs
    // no lock. The caller has already made sure `prove` is at least 1.
    std::vector<AggregatoAudit> prove(static_cast<std::size_t>(parametri.prove));
    // Shared ticket counter: each post-increment claims a distinct run index, so no run is
    // computed twice.
    std::atomic<int> prossima{0};
    // Counts finished runs for the progress report. The mutex keeps callbacks from overlapping,
    // but they may arrive out of numeric order.
    std::atomic<int> fatte{0};
    std::mutex avanzamento;
    // Only the first exception is kept; any later ones are dropped.
    std::exception_ptr guasto;
    const auto lavora = [&] {
        try {
            for (int k = prossima++; k < parametri.prove; k = prossima++) {
                prove[static_cast<std::size_t>(k)] = prova_casuale(motore, parametri, k);
                const int finite = ++fatte;
                if (parametri.progress_cb) {
                    const std::lock_guard blocco(avanzamento);
                    parametri.progress_cb(finite, parametri.prove);
                }
            }
        } catch (...) {
            const std::lock_guard blocco(avanzamento);
            if (!guasto) guasto = std::current_exception();
            // Pushing the counter to the end makes every other thread's next claim fail the loop
            // test, so the workers stop after their current run.
            prossima = parametri.prove;
        }
    };
    // `hardware_concurrency` may return 0, hence the floor of 1. For example, with 8 cores and 3
    // runs, `quanti` is 3.
    const unsigned nuclei = std::max(1U, std::thread::hardware_concurrency());
    const unsigned quanti = std::min(nuclei, static_cast<unsigned>(parametri.prove));
    {
        // The calling thread is one of the `quanti` workers, so only `quanti - 1` threads are
        // spawned. The `jthread`s join when this block ends, so `prove` and `guasto` are read only
        // after every worker has stopped.
        std::vector<std::jthread> pool;
        for (unsigned i = 1; i < quanti; ++i)
            pool.emplace_back(lavora);
        lavora();
    }
    // The worker's exception is rethrown on the calling thread, where `confronta_con_il_caso`
    // turns it into an `Errore`.
    if (guasto) std::rethrow_exception(guasto);
    return prove;
}

// Mean, 5th and 95th percentile of the values. `valori` holds one entry per run, so it is never
// empty here and the division is safe.
FasciaCaso fascia(const std::vector<double>& valori) {
    const double somma = std::accumulate(valori.begin(), valori.end(), 0.0);
    return {somma / static_cast<double>(valori.size()), percentile(valori, 5),
            percentile(valori, 95)};
}

std::string percento(double valore, bool con_segno) {
    return testi::numero(con_segno ? "%+.2f%%" : "%.2f%%", valore);
}

}  // namespace

// For each day on the method's curve, takes every run's equity as of the last point at or before
// that day; a run with no point yet counts as 0. Example: run days {10,20,30} with equity
// {5,-3,8}. Day 25: `upper_bound` stops at 30, so the value is -3. Day 5: the value is 0. The
// p5/p95 of each column form the band.
void fascia_equity(std::span<const AggregatoAudit> prove, const AggregatoAudit& metodo,
                   BaselineCaso& baseline) {
    const AsseCurva giorni_metodo = ascisse_curva(metodo.date_equity);
    std::vector<AsseCurva> giorni_prove;
    giorni_prove.reserve(prove.size());
    for (const auto& prova : prove)
        giorni_prove.push_back(ascisse_curva(prova.date_equity));
    std::vector<double> colonna;
    for (const double giorno : giorni_metodo.x) {
        colonna.clear();
        for (std::size_t k = 0; k < prove.size(); ++k) {
            const std::vector<double>& equity = prove[k].equity_curve;
            const std::vector<double>& x = giorni_prove[k].x;
            // The search is limited to the shorter of the two vectors, so the equity index never
            // goes out of range.
            const auto fine =
                x.begin() + static_cast<std::ptrdiff_t>(std::min(x.size(), equity.size()));
            const auto dopo = std::upper_bound(x.begin(), fine, giorno);
            colonna.push_back(
                dopo == x.begin() ? 0.0 : equity[static_cast<std::size_t>(dopo - x.begin() - 1)]);
        }
        baseline.equity_caso_p5.push_back(percentile(colonna, 5));
        baseline.equity_caso_p95.push_back(percentile(colonna, 95));
    }
    // The band shares the method's dates, so the two curves line up point by point.
    baseline.date_caso = metodo.date_equity;
}

Esito<BaselineCaso> confronta_con_il_caso(const std::string& db_path,
                                          const ParametriBaseline& parametri) {
    if (parametri.prove < 1) return Errore{"Numero di prove non valido (almeno 1)."};
    try {
        const MotoreStrategia motore(db_path);
        const AggregatoAudit metodo = prova_del_metodo(motore.motore, parametri);
        // If the method itself has no data, the call stops before spending time on the random
        // runs.
        if (metodo.vuoto()) return Errore{"Archivio storico insufficiente."};
        const std::vector<AggregatoAudit> prove = prove_casuali(motore.motore, parametri);

        BaselineCaso baseline;
        baseline.prove = parametri.prove;
        baseline.seme = parametri.seme;
        baseline.roi_metodo = metodo.somme.roi();
        baseline.win_rate_metodo = metodo.somme.win_rate();
        std::vector<double> roi;
        std::vector<double> win_rate;
        for (const auto& prova : prove) {
            roi.push_back(prova.somme.roi());
            win_rate.push_back(prova.somme.win_rate());
        }
        baseline.roi_caso = fascia(roi);
        baseline.win_rate_caso = fascia(win_rate);
        // The method's standing among the random ROIs and win rates, computed by `quota_sotto`.
        baseline.percentile_roi = quota_sotto(roi, baseline.roi_metodo);
        baseline.percentile_win_rate = quota_sotto(win_rate, baseline.win_rate_metodo);
        fascia_equity(prove, metodo, baseline);
        return baseline;
    } catch (const std::exception& e) {
        return Errore{e.what()};
    }
}

// Only the ROI is judged, with strict bounds, so a method exactly on p5 or p95 counts as in line.
std::string_view posizione_rispetto_al_caso(const BaselineCaso& baseline) {
    if (baseline.roi_metodo > baseline.roi_caso.p95) return "sopra la fascia del caso";
    if (baseline.roi_metodo < baseline.roi_caso.p5) return "sotto la fascia del caso";
    return "in linea con il caso";
}

std::string testo_confronto_caso(const BaselineCaso& baseline) {
    const std::string percentile_testo = testi::numero("%.1f", baseline.percentile_roi);
    return "🎲 CONFRONTO COL CASO (" + std::to_string(baseline.prove) + " prove, seme " +
           std::to_string(baseline.seme) + ")\n" + "• ROI del caso:  media " +
           percento(baseline.roi_caso.media, true) + "\n" +
           "• Fascia 5-95%:  " + percento(baseline.roi_caso.p5, true) + " / " +
           percento(baseline.roi_caso.p95, true) + "\n" +
           "• ROI metodo:    " + percento(baseline.roi_metodo, true) + " (percentile " +
           percentile_testo + ")\n" +
           "• Win Rate caso: " + percento(baseline.win_rate_caso.media, false) + " (metodo " +
           percento(baseline.win_rate_metodo, false) + ")\n" +
           "• Esito:         " + std::string(posizione_rispetto_al_caso(baseline)) + "\n";
}

}  // namespace quirenza
