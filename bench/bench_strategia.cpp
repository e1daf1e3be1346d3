// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the draw cache and of the strategy engine on a synthetic archive of the real size
// (scale 1: about 7,300 draws a wheel, 76,000 rows in all), and at 2x and 4x for growth.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "archivio_sintetico.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/schema/schema.h"

namespace {

using namespace quirenza;

struct Archivio {
    prova::CartellaTemporanea cartella;
    std::string db_path = cartella.file("archivio.db");
    int righe = 0;
};

// One database per scale, built once; the cache is reloaded whenever the scale changes.
const std::string& archivio(int scala) {
    static std::map<int, std::unique_ptr<Archivio>> archivi;
    static int caricata = 0;
    auto& voce = archivi[scala];
    if (!voce) {
        voce = std::make_unique<Archivio>();
        (void)inizializza_schema(voce->db_path);
        voce->righe = prova::scrivi_archivio_sintetico(voce->db_path, {.scala = double(scala)});
    }
    if (caricata != scala) {
        LottoCacheManager().ricarica_cache(voce->db_path);
        caricata = scala;
    }
    return voce->db_path;
}

void BM_RicaricaCache(benchmark::State& stato) {
    const std::string& db = archivio(1);
    for (auto _ : stato)
        LottoCacheManager().ricarica_cache(db);
    stato.SetLabel("76,000 rows, 11 wheels");
}
BENCHMARK(BM_RicaricaCache)->Unit(benchmark::kMillisecond);

void BM_Pronostico(benchmark::State& stato) {
    const Strategy72Engine motore(archivio(1));
    for (auto _ : stato)
        benchmark::DoNotOptimize(motore.genera_pronostico_attuale(Ruota::di("Bari")));
    stato.SetLabel("one wheel, 7,300 cached draws");
}
BENCHMARK(BM_Pronostico)->Unit(benchmark::kMicrosecond);

void BM_Backtest20Cicli(benchmark::State& stato) {
    const Strategy72Engine motore(archivio(1));
    for (auto _ : stato) {
        benchmark::DoNotOptimize(motore.run_backtest_72({.ruota = Ruota::di("Bari"),
                                                         .n_cicli = 20,
                                                         .usa_equity_filter = false,
                                                         .progress_cb = {},
                                                         .check_cancel_cb = {}}));
    }
    stato.SetLabel("20 cycles, performance lookup included");
}
BENCHMARK(BM_Backtest20Cicli)->Unit(benchmark::kMicrosecond);

// Full history of one wheel at 1x, 2x and 4x the archive: the cost must grow linearly.
void BM_BacktestStoricoCompleto(benchmark::State& stato) {
    const int scala = static_cast<int>(stato.range(0));
    const Strategy72Engine motore(archivio(scala));
    for (auto _ : stato) {
        benchmark::DoNotOptimize(motore.run_backtest_72(
            {.ruota = Ruota::di("Bari"), .n_cicli = 0, .progress_cb = {}, .check_cancel_cb = {}}));
    }
    stato.SetComplexityN(7300 * scala);
    stato.SetLabel(std::to_string(7300 * scala) + " draws on the wheel");
}
BENCHMARK(BM_BacktestStoricoCompleto)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

void BM_RicercaCompleta(benchmark::State& stato) {
    const Strategy72Engine motore(archivio(1));
    for (auto _ : stato)
        benchmark::DoNotOptimize(motore.trova_configurazione_globale_ottimale());
    stato.SetLabel("275 traffic lights and their lookups");
}
BENCHMARK(BM_RicercaCompleta)->Unit(benchmark::kMillisecond);

void BM_RicercaUnNumeroDiColpi(benchmark::State& stato) {
    const Strategy72Engine motore(archivio(1));
    for (auto _ : stato)
        benchmark::DoNotOptimize(motore.trova_configurazione_globale_ottimale(3));
    stato.SetLabel("55 traffic lights, shot count 3");
}
BENCHMARK(BM_RicercaUnNumeroDiColpi)->Unit(benchmark::kMillisecond);

// The traffic light as screens and commands show it: its own 20 cycles and the chance line
// from 200 runs of the same 20 cycles with random numbers.
void BM_SemaforoConCaso(benchmark::State& stato) {
    const Strategy72Engine motore(archivio(1));
    for (auto _ : stato)
        benchmark::DoNotOptimize(
            motore.calcola_stato_semaforo(Ruota::di("Bari"), PROFILO_PREDEFINITO, 3));
    stato.SetLabel("one wheel of ~7,300 draws: 20 cycles + 200 random runs of 20 cycles");
}
BENCHMARK(BM_SemaforoConCaso)->Unit(benchmark::kMillisecond)->UseRealTime();

// `best` as the command runs it: the search, then its chance share, band and runner-up. The
// random runs are kept in memory until the archive is reloaded, so each iteration reloads it
// untimed and pays for them, as a fresh process or a new draw does.
void BM_MiglioreConCaso(benchmark::State& stato) {
    const std::string& db = archivio(1);
    const Strategy72Engine motore(db);
    for (auto _ : stato) {
        stato.PauseTiming();
        LottoCacheManager().ricarica_cache(db);
        stato.ResumeTiming();
        const Configurazione scelta = motore.trova_configurazione_globale_ottimale();
        benchmark::DoNotOptimize(motore.confronta_scelta_col_caso(scelta));
    }
    stato.SetLabel(
        "275 traffic lights + 200 random full-history runs x 11 wheels of ~7,300 draws, "
        "5 shot counts each, scored as 200 random searches");
}
BENCHMARK(BM_MiglioreConCaso)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3);

// A wheel with no valid draws looked up again and again on an unchanged database: every
// screen does this on a first start, and each lookup must not reload the archive.
void BM_RicercaRuotaVuota(benchmark::State& stato) {
    const std::string& db = archivio(1);
    const Archivio vuoto;
    (void)inizializza_schema(vuoto.db_path);
    const LottoCacheManager cache;
    cache.ricarica_cache(vuoto.db_path);
    const auto ricariche = cache.ricariche_eseguite();
    for (auto _ : stato)
        benchmark::DoNotOptimize(cache.get_estrazioni_ruota(Ruota::di("Bari"), vuoto.db_path));
    if (cache.ricariche_eseguite() != ricariche) stato.SkipWithError("a lookup reloaded");
    stato.SetLabel("Bari on an empty archive");
    // The benchmarks after this one expect the scale-1 archive in the cache.
    cache.ricarica_cache(db);
}
BENCHMARK(BM_RicercaRuotaVuota)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

void BM_LookupPerformance(benchmark::State& stato) {
    const Strategy72Engine motore(archivio(1));
    for (auto _ : stato) {
        benchmark::DoNotOptimize(motore.ottieni_stats_performance_metodo("QMC Phase Rotation", 4));
    }
    stato.SetLabel("one leaderboard query, per-thread connection");
}
BENCHMARK(BM_LookupPerformance)->Unit(benchmark::kMicrosecond);

}  // namespace
