// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the reduced systems: the search up to the smallest known size of each covering
// design of the table (v = 6..20, k = 3..6, "ambo/terno se escono 2/3", one core, seed 1,
// at most 2 s each), and the exhaustive check of a guarantee over every M-subset of 30 numbers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <span>
#include <string>

#include "coperture_note.h"
#include "engine_lotto/sistemi/copertura.h"

namespace {

using namespace quirenza::sistemi;
using quirenza::prova::COPERTURE_NOTE;

// Arg: the case's row in the table. Reports the size reached and whether it is the table's.
void BM_CoperturaNota(benchmark::State& state) {
    const auto& c = COPERTURE_NOTE[state.range(0)];
    state.SetLabel("C(" + std::to_string(c.v) + "," + std::to_string(c.k) + "," +
                   std::to_string(c.t) + ") <= " + std::to_string(c.dimensione));
    std::size_t biglietti = 0;
    for (auto _ : state) {
        OpzioniRicerca opzioni;
        opzioni.obiettivo = c.dimensione;
        opzioni.tempo = std::chrono::seconds(2);
        biglietti = cerca_sistema(c.v, c.k, {c.t, c.t}, opzioni).size();
        benchmark::DoNotOptimize(biglietti);
    }
    state.counters["biglietti"] = static_cast<double>(biglietti);
    state.counters["raggiunta"] = biglietti <= static_cast<std::size_t>(c.dimensione) ? 1 : 0;
}
BENCHMARK(BM_CoperturaNota)
    ->DenseRange(0, static_cast<int>(std::size(COPERTURE_NOTE)) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Args: v, k, P, M. The system is the search's construction alone (the stop flag raised at
// once), the largest the search ever checks for these parameters.
void BM_VerificaGaranzia(benchmark::State& state) {
    const int v = static_cast<int>(state.range(0));
    const int k = static_cast<int>(state.range(1));
    const Garanzia g{static_cast<int>(state.range(2)), static_cast<int>(state.range(3))};
    const std::atomic<bool> subito{true};
    OpzioniRicerca opzioni;
    opzioni.ferma = &subito;
    const auto biglietti = cerca_sistema(v, k, g, opzioni);
    for (auto _ : state)
        benchmark::DoNotOptimize(verifica_garanzia(v, biglietti, g));
    state.counters["biglietti"] = static_cast<double>(biglietti.size());
    state.counters["casi"] = static_cast<double>(binomiale(v, g.se_escono));
}
BENCHMARK(BM_VerificaGaranzia)
    ->Args({30, 3, 2, 2})
    ->Args({30, 6, 3, 3})
    ->Args({30, 3, 2, 5})
    ->Args({30, 6, 3, 5})
    ->Args({30, 5, 4, 5})
    ->Args({30, 10, 4, 5})
    ->Unit(benchmark::kMillisecond);

}  // namespace
