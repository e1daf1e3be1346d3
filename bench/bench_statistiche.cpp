// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the statistics on a synthetic archive of the real size (about 7,300 draws a wheel,
// 76,000 rows in all): the whole leaderboard recomputation (550 full-history backtests and 50
// committed rows), the audit of one profile on all eleven wheels, the chance baseline of one
// wheel (200 random runs on every core) and the chance column of all fifty rows, the delays of the
// 90 numbers on all eleven wheels and the pairs of one wheel, and a player's ticket of ten
// numbers on all ten regional wheels replayed over the whole archive, with the draw cache
// loaded.
#include <benchmark/benchmark.h>

#include "archivio_sintetico.h"
#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/schema/schema.h"
#include "engine_lotto/statistiche/AuditMetodo.h"
#include "engine_lotto/statistiche/baseline_caso.h"
#include "engine_lotto/statistiche/confronto_caso_leaderboard.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "engine_lotto/statistiche/ritardi.h"
#include "engine_lotto/statistiche/storico_biglietto.h"

namespace {

using namespace quirenza;

struct Archivio {
    Archivio() {
        (void)inizializza_schema(db_path);
        prova::scrivi_archivio_sintetico(db_path);
        LottoCacheManager().ricarica_cache(db_path);
    }
    prova::CartellaTemporanea cartella;
    std::string db_path = cartella.file("archivio.db");
};

const std::string& archivio() {
    static const Archivio unico;
    return unico.db_path;
}

void BM_RicalcoloLeaderboard(benchmark::State& stato) {
    const std::string& db = archivio();
    for (auto _ : stato) {
        const auto esito = ricalcola_leaderboard(db);
        if (!esito) stato.SkipWithError(esito.errore().errore.c_str());
    }
    stato.SetLabel("550 backtests over 11 wheels of ~7,300 draws, 50 rows");
}
BENCHMARK(BM_RicalcoloLeaderboard)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(5);

void BM_AuditTutteLeRuote(benchmark::State& stato) {
    const std::string& db = archivio();
    for (auto _ : stato) {
        benchmark::DoNotOptimize(
            esegui_audit_metodo(db, "Thermodynamic Risk Guard", std::nullopt, "3 Colpi"));
    }
    stato.SetLabel("11 full-history backtests of ~7,300 draws");
}
BENCHMARK(BM_AuditTutteLeRuote)->Unit(benchmark::kMillisecond);

void BM_BaselineCasoUnaRuota(benchmark::State& stato) {
    const std::string& db = archivio();
    ParametriBaseline parametri;
    parametri.ruote = {Ruota::di("Bari")};
    parametri.profilo_massa = "Thermodynamic Risk Guard";
    parametri.stop_loss_colpo = 3;
    for (auto _ : stato) {
        const auto esito = confronta_con_il_caso(db, parametri);
        if (!esito) stato.SkipWithError(esito.errore().errore.c_str());
        benchmark::DoNotOptimize(esito);
    }
    stato.SetLabel("200 random full-history backtests of ~7,300 draws, one wheel");
}
BENCHMARK(BM_BaselineCasoUnaRuota)->Unit(benchmark::kMillisecond)->UseRealTime();

// The leaderboard's chance column: each iteration reloads the archive (untimed), so the runs
// kept in memory are stale and every one is replayed.
void BM_ConfrontoCasoLeaderboard(benchmark::State& stato) {
    const std::string& db = archivio();
    const auto righe = calcola_righe_leaderboard(db);
    if (!righe) {
        stato.SkipWithError(righe.errore().errore.c_str());
        return;
    }
    for (auto _ : stato) {
        stato.PauseTiming();
        LottoCacheManager().ricarica_cache(db);
        stato.ResumeTiming();
        const auto posizioni = confronta_leaderboard_col_caso(db, righe.valore());
        if (!posizioni) stato.SkipWithError(posizioni.errore().errore.c_str());
        benchmark::DoNotOptimize(posizioni);
    }
    stato.SetLabel(std::to_string(righe->size()) +
                   " rows; 200 random runs x 11 wheels of ~7,300 draws, 5 shot counts each");
}
BENCHMARK(BM_ConfrontoCasoLeaderboard)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3);

void BM_RitardiTutteLeRuote(benchmark::State& stato) {
    const std::string& db = archivio();
    for (auto _ : stato) {
        for (const Ruota ruota : Ruota::tutte()) {
            const auto ritardi = ritardi_ruota(ruota, db);
            if (!ritardi) stato.SkipWithError(ritardi.errore().errore.c_str());
            benchmark::DoNotOptimize(ritardi);
        }
    }
    stato.SetLabel("90 numbers on 11 wheels, ~7,300 draws each");
}
BENCHMARK(BM_RitardiTutteLeRuote)->Unit(benchmark::kMillisecond);

void BM_AmbiRitardatariUnaRuota(benchmark::State& stato) {
    const std::string& db = archivio();
    for (auto _ : stato) {
        const auto ambi = ambi_ritardatari(Ruota::di("Bari"), db, 20);
        if (!ambi) stato.SkipWithError(ambi.errore().errore.c_str());
        benchmark::DoNotOptimize(ambi);
    }
    stato.SetLabel("4,005 pairs over ~7,300 draws of one wheel, 20 shown");
}
BENCHMARK(BM_AmbiRitardatariUnaRuota)->Unit(benchmark::kMillisecond);

// "Se l'avessi giocata" for the largest line the game allows, every bet type played, on
// "Tutte": the replay of every evening and the exact odds it is set beside.
void BM_StoricoBigliettoDieciNumeriTutte(benchmark::State& stato) {
    const std::string& db = archivio();
    RigaBiglietto riga{{3, 11, 19, 27, 35, 44, 52, 61, 73, 88}, ruote_tutte(), {}, std::nullopt};
    riga.poste = {10.0, 10.0, 10.0, 10.0, 10.0};
    const Biglietto biglietto{{riga}};
    for (auto _ : stato) {
        const auto esito = storico_biglietto(biglietto, std::nullopt, db);
        if (!esito) stato.SkipWithError(esito.errore().errore.c_str());
        benchmark::DoNotOptimize(esito);
    }
    stato.SetLabel("10 numbers, 5 bet types, 10 wheels of ~6,500-7,300 draws");
}
BENCHMARK(BM_StoricoBigliettoDieciNumeriTutte)->Unit(benchmark::kMillisecond);

}  // namespace
