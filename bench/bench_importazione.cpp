// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the official archive import on an archive of the real one's size: 6,900 draw dates
// with all 11 wheels, 75,900 lines in the official format, zipped on disk. Goals: a full
// import (parse, write, cache reload) under 1 s; an incremental run with nothing new under
// 300 ms. And the memory of an import of a 250 MiB plain text (the archive written over and
// over, 10.9 million lines): its peak resident size under 300 MB.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <array>
#include <chrono>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "acquisizione/zip_memoria.h"
#include "archivio/righe_archivio.h"
#include "archivio_sintetico.h"
#include "engine_lotto/acquisizione/LottoScraperOfficial.h"
#include "engine_lotto/schema/schema.h"
#include "zip_prova.h"

namespace {

using namespace quirenza;
using namespace std::chrono;

constexpr int DATE = 6900;
constexpr std::array<const char*, 11> CODICI = {"BA", "CA", "FI", "GE", "MI", "NA",
                                                "PA", "RM", "TO", "VE", "RN"};

// "YYYY/MM/DD\tBA\tn1\tn2\tn3\tn4\tn5" lines, draws every three or four days from 1939 on.
std::string testo_archivio() {
    std::mt19937 caso(1939);
    std::uniform_int_distribution<int> numero(1, 90);
    std::string testo;
    sys_days giorno = 1939y / January / 7;
    char riga[64];
    for (int d = 0; d < DATE; ++d) {
        const year_month_day data(giorno);
        for (const char* codice : CODICI) {
            const int scritti =
                std::snprintf(riga, sizeof riga, "%04d/%02u/%02u\t%s\t%d\t%d\t%d\t%d\t%d\r\n",
                              static_cast<int>(data.year()), static_cast<unsigned>(data.month()),
                              static_cast<unsigned>(data.day()), codice, numero(caso), numero(caso),
                              numero(caso), numero(caso), numero(caso));
            testo.append(riga, static_cast<std::size_t>(scritti));
        }
        giorno += days(d % 2 == 0 ? 3 : 4);
    }
    return testo;
}

struct Archivio {
    prova::CartellaTemporanea cartella;
    std::string testo = testo_archivio();
    std::string zip = cartella.file("storico.zip");
    std::string db_pieno = cartella.file("pieno.db");
    std::string db_vuoto = cartella.file("vuoto.db");
};

// Built once: the ZIP on disk and a database already holding the whole archive.
const Archivio& archivio() {
    static const std::unique_ptr<Archivio> istanza = [] {
        auto nuovo = std::make_unique<Archivio>();
        prova::scrivi_file(nuovo->zip, prova::crea_zip({{"storico.txt", nuovo->testo}}));
        (void)inizializza_schema(nuovo->db_pieno);
        (void)LottoScraperOfficial::importa_da_file(nuovo->zip, nuovo->db_pieno, false);
        return nuovo;
    }();
    return *istanza;
}

void segna(benchmark::State& stato, const Esito<RisultatoImportazione>& esito,
           std::size_t righe_attese) {
    if (!esito || esito->righe_scritte != righe_attese) {
        stato.SkipWithError("importazione non riuscita o righe inattese");
    }
}

void etichetta(benchmark::State& stato) {
    stato.SetLabel("75.900 righe, 11 ruote, ZIP su disco");
    stato.counters["righe_archivio"] = static_cast<double>(DATE * CODICI.size());
}

// `import-file --full` into a database that has the tables but no draws (first import).
void BM_ImportazioneCompletaDatabaseVuoto(benchmark::State& stato) {
    const Archivio& a = archivio();
    for (auto _ : stato) {
        stato.PauseTiming();
        std::filesystem::remove(a.db_vuoto);
        (void)inizializza_schema(a.db_vuoto);
        stato.ResumeTiming();
        segna(stato, LottoScraperOfficial::importa_da_file(a.zip, a.db_vuoto, false),
              DATE * CODICI.size());
    }
    etichetta(stato);
}

// `import-file --full` over an archive that already holds every draw: each row is replaced.
void BM_ImportazioneCompletaSuArchivioPieno(benchmark::State& stato) {
    const Archivio& a = archivio();
    for (auto _ : stato) {
        segna(stato, LottoScraperOfficial::importa_da_file(a.zip, a.db_pieno, false),
              DATE * CODICI.size());
    }
    etichetta(stato);
}

// `import-file` (incremental) when the archive has nothing newer than the stored draws.
void BM_ImportazioneIncrementaleNienteDiNuovo(benchmark::State& stato) {
    const Archivio& a = archivio();
    for (auto _ : stato) {
        segna(stato, LottoScraperOfficial::importa_da_file(a.zip, a.db_pieno, true), 0);
    }
    etichetta(stato);
}

// The parts of an import without the database: unzip and decode, then the line rules.
void BM_EstrazioneZipEDecodifica(benchmark::State& stato) {
    const std::string zip = prova::crea_zip({{"storico.txt", archivio().testo}});
    for (auto _ : stato) {
        auto testo = acquisizione::testo_da_zip(zip);
        benchmark::DoNotOptimize(acquisizione::decodifica_testo(std::move(*testo)));
    }
    etichetta(stato);
}

void BM_LetturaRighe(benchmark::State& stato) {
    const std::string& testo = archivio().testo;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(archivio::leggi_archivio(testo, "2026-12-15"));
    }
    etichetta(stato);
}

// The peak resident size of this process, in MiB (Linux reports KiB).
double picco_mib() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0;
}

// `import-file` of a 250 MiB plain text into a database that has the tables but no draws: the
// first copy of the archive is stored, every later copy is already there. The file is written
// piece by piece, so only the import can raise the process's peak.
void BM_ImportazioneTestoDa250MiB(benchmark::State& stato) {
    const Archivio& a = archivio();
    const std::string grande = a.cartella.file("grande.txt");
    constexpr std::size_t BYTE = std::size_t{250} << 20;
    std::size_t righe = 0;
    {
        std::ofstream uscita(grande, std::ios::binary);
        for (std::size_t scritti = 0; scritti + a.testo.size() <= BYTE; scritti += a.testo.size()) {
            uscita << a.testo;
            righe += DATE * CODICI.size();
        }
    }
    const std::string db = a.cartella.file("grande.db");
    const double picco_prima = picco_mib();
    for (auto _ : stato) {
        stato.PauseTiming();
        std::filesystem::remove(db);
        (void)inizializza_schema(db);
        stato.ResumeTiming();
        segna(stato, LottoScraperOfficial::importa_da_file(grande, db, true), DATE * CODICI.size());
    }
    stato.SetLabel("250 MiB di testo, " + std::to_string(righe) + " righe");
    stato.counters["picco_prima_MiB"] = picco_prima;
    stato.counters["picco_MiB"] = picco_mib();
    std::filesystem::remove(grande);
}

}  // namespace

BENCHMARK(BM_ImportazioneCompletaDatabaseVuoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportazioneCompletaSuArchivioPieno)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportazioneIncrementaleNienteDiNuovo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstrazioneZipEDecodifica)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LetturaRighe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportazioneTestoDa250MiB)->Unit(benchmark::kMillisecond)->Iterations(1);
