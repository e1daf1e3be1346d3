// Speed of the archive statistics on a synthetic archive of the real size (about 7,300 draws
// a wheel, 76,000 rows in all), with the draw cache loaded: the delays of the 90 numbers on all
// eleven wheels, and the pairs of one wheel (one pass over ~7,300 draws into the 90x90 table,
// then the 20 most delayed of the 4,005 pairs).
#include <benchmark/benchmark.h>

#include "archivio_sintetico.h"
#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/archivio/schema.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/statistiche/ritardi.h"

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

void BM_RitardiTutteLeRuote(benchmark::State& stato) {
    const std::string& db = archivio();
    for (auto _ : stato) {
        for (const auto ruota : RUOTE) {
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
        const auto ambi = ambi_ritardatari("Bari", db, 20);
        if (!ambi) stato.SkipWithError(ambi.errore().errore.c_str());
        benchmark::DoNotOptimize(ambi);
    }
    stato.SetLabel("4,005 pairs over ~7,300 draws of one wheel, 20 shown");
}
BENCHMARK(BM_AmbiRitardatariUnaRuota)->Unit(benchmark::kMillisecond);

// The cache reload every fresh quirenza-cli process pays before the figures: eleven queries.
void BM_RicaricaCache(benchmark::State& stato) {
    const std::string& db = archivio();
    for (auto _ : stato)
        LottoCacheManager().ricarica_cache(db);
    stato.SetLabel("11 wheels, ~76,000 rows");
}
BENCHMARK(BM_RicaricaCache)->Unit(benchmark::kMillisecond);

}  // namespace
