// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the register's advancement on an archive of the real size (7,300 draw dates with all
// 11 wheels, 80,300 rows) and large registers of the program's slip on Bari (twin Venezia):
//   (a) 10,000 open bets and one new draw: goal <= 1 s;
//   (b) 100,000 closed bets and 10 open ones, nothing new: goal <= 100 ms;
//   (c) 10,000 closed bets over two years and one draw corrected: only the bets that played it
//       are replayed (counter "rigiocate", checked against the bets whose dates hold it).
// The archive's numbers are drawn from 41-90 and the slip plays 07, 38 and 12-23-34, so no bet
// ever wins: every bet stays open, or closes at its stop-loss, as its shot count says.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "archivio_sintetico.h"
#include "db/database.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/schema/schema.h"
#include "giocate_di_prova.h"

namespace {

using namespace quirenza;
using namespace std::chrono;

constexpr int DATE = 7300;
constexpr sys_days ULTIMA_DATA = 2026y / November / 28;
constexpr const char* PROFILO = "QMC Phase Rotation";

std::string testo_data(sys_days giorno) {
    const year_month_day data(giorno);
    char testo[16];
    std::snprintf(testo, sizeof testo, "%04d-%02u-%02u", static_cast<int>(data.year()),
                  static_cast<unsigned>(data.month()), static_cast<unsigned>(data.day()));
    return testo;
}

// The draw dates, oldest first: every three or four days up to ULTIMA_DATA.
std::vector<sys_days> date_delle_estrazioni() {
    std::vector<sys_days> date(DATE);
    sys_days giorno = ULTIMA_DATA;
    for (int d = DATE - 1; d >= 0; --d) {
        date[static_cast<std::size_t>(d)] = giorno;
        giorno -= days(d % 2 == 0 ? 3 : 4);
    }
    return date;
}

// Five distinct numbers of 41-90.
std::array<int, 5> cinquina(std::mt19937& caso) {
    std::array<int, 5> numeri{};
    std::uniform_int_distribution<int> numero(41, 90);
    for (std::size_t i = 0; i < numeri.size(); ++i) {
        do {
            numeri[i] = numero(caso);
        } while (std::find(numeri.begin(), numeri.begin() + static_cast<long>(i), numeri[i]) !=
                 numeri.begin() + static_cast<long>(i));
    }
    return numeri;
}

void scrivi_estrazione(db::Istruzione& inserisci, const std::string& data, std::mt19937& caso) {
    for (const Ruota ruota : Ruota::tutte()) {
        const auto numeri = cinquina(caso);
        inserisci.lega(1, std::string_view(data)).lega(2, ruota.nome());
        for (int i = 0; i < 5; ++i)
            inserisci.lega(3 + i, numeri[static_cast<std::size_t>(i)]);
        inserisci.esegui();
        inserisci.reimposta();
    }
}

constexpr const char* INSERISCI_ESTRAZIONE =
    "INSERT INTO estrazioni_lotto (data_estrazione, ruota, n1, n2, n3, n4, n5) "
    "VALUES (?, ?, ?, ?, ?, ?, ?)";

void scrivi_archivio(const std::string& db) {
    db::Connessione connessione(db);
    db::Transazione transazione(connessione);
    db::Istruzione inserisci(connessione, INSERISCI_ESTRAZIONE);
    std::mt19937 caso(20261128);
    for (const sys_days giorno : date_delle_estrazioni())
        scrivi_estrazione(inserisci, testo_data(giorno), caso);
    transazione.commit();
}

// One bet recorded through the engine (its ticket and recording rows as the program stores
// them), then copied as `quante` bets, the k-th recorded on `data_di(k)` with `colpi_di(k)`
// shots at most.
template <class Data, class Colpi>
void scrivi_giocate(const std::string& db, int quante, Data data_di, Colpi colpi_di) {
    const auto prima = Strategy72Engine(db).inserisci_giocata_crm_sicura(
        data_di(0), Ruota::di("Bari"), PROFILO, colpi_di(0), 3.0, prova::DISTINTA_DI_PROVA);
    if (!prima || !prima->new_id) throw std::runtime_error("giocata di partenza non registrata");
    db::Connessione connessione(db);
    db::Transazione transazione(connessione);
    db::Istruzione copia(connessione,
                         "INSERT INTO giocate_crm (data_inizio, ruota, profilo, max_colpi, "
                         "colpo_attuale, spesa_accumulata, incasso, stato, dettagli_distinta, "
                         "costo_iniziale, biglietto, estrazioni_alla_registrazione) "
                         "SELECT ?, ruota, profilo, ?, 1, spesa_accumulata, 0.0, stato, "
                         "dettagli_distinta, costo_iniziale, biglietto, '' FROM giocate_crm "
                         "WHERE id = ?");
    for (int k = 1; k < quante; ++k) {
        copia.lega(1, std::string_view(data_di(k))).lega(2, colpi_di(k)).lega(3, *prima->new_id);
        copia.esegui();
        copia.reimposta();
    }
    transazione.commit();
}

void avanza_o_fallisci(benchmark::State& stato, const std::string& db,
                       EsitoAvanzamento* esito = nullptr) {
    const auto avanzamento = Strategy72Engine(db).avanza_giocate_aperte();
    if (!avanzamento) {
        stato.SkipWithError(avanzamento.errore().errore.c_str());
        return;
    }
    if (esito) *esito = avanzamento.valore();
}

struct Registro {
    prova::CartellaTemporanea cartella;
    std::string db = cartella.file("registro.db");
    std::string copia = cartella.file("copia.db");
    std::vector<sys_days> date = date_delle_estrazioni();
};

// A register holding the archive and no bet yet.
template <class T = Registro>
std::unique_ptr<T> con_archivio() {
    auto nuovo = std::make_unique<T>();
    (void)inizializza_schema(nuovo->db);
    scrivi_archivio(nuovo->db);
    return nuovo;
}

// (a) 10,000 open bets recorded over the last six draws, already advanced; one new draw.
const Registro& diecimila_aperte() {
    static const std::unique_ptr<Registro> registro = [] {
        auto nuovo = con_archivio();
        const auto& date = nuovo->date;
        scrivi_giocate(
            nuovo->db, 10'000, [&](int k) { return testo_data(date[date.size() - 6 + k % 6]); },
            [](int) { return 10; });
        (void)Strategy72Engine(nuovo->db).avanza_giocate_aperte();
        return nuovo;
    }();
    return *registro;
}

void BM_DiecimilaAperteUnaNuovaEstrazione(benchmark::State& stato) {
    const Registro& registro = diecimila_aperte();
    std::mt19937 caso(1);
    EsitoAvanzamento esito;
    for (auto _ : stato) {
        stato.PauseTiming();
        std::filesystem::copy_file(registro.db, registro.copia,
                                   std::filesystem::copy_options::overwrite_existing);
        {
            db::Connessione connessione(registro.copia);
            db::Istruzione inserisci(connessione, INSERISCI_ESTRAZIONE);
            scrivi_estrazione(inserisci, testo_data(ULTIMA_DATA + days(3)), caso);
        }
        stato.ResumeTiming();
        avanza_o_fallisci(stato, registro.copia, &esito);
    }
    if (esito.elaborate != 10'000) stato.SkipWithError("non tutte le giocate hanno avanzato");
    stato.counters["elaborate"] = esito.elaborate;
}
BENCHMARK(BM_DiecimilaAperteUnaNuovaEstrazione)->Unit(benchmark::kMillisecond)->UseRealTime();

// (b) 100,000 bets of 1-3 shots recorded over the last ten years (every one closed at its
// stop-loss) and 10 open ones, already advanced; nothing new.
const Registro& centomila_chiuse() {
    static const std::unique_ptr<Registro> registro = [] {
        auto nuovo = con_archivio();
        const auto& date = nuovo->date;
        constexpr std::size_t DIECI_ANNI = 1040;  // draw dates
        scrivi_giocate(
            nuovo->db, 100'000,
            [&](int k) {
                return testo_data(date[date.size() - DIECI_ANNI +
                                       static_cast<std::size_t>(k) % (DIECI_ANNI - 4)]);
            },
            [](int k) { return 1 + k % 3; });
        (void)Strategy72Engine(nuovo->db).avanza_giocate_aperte();
        scrivi_giocate(
            nuovo->db, 10, [&](int) { return testo_data(date[date.size() - 2]); },
            [](int) { return 10; });
        (void)Strategy72Engine(nuovo->db).avanza_giocate_aperte();
        return nuovo;
    }();
    return *registro;
}

void BM_CentomilaChiuseDieciAperteNienteDiNuovo(benchmark::State& stato) {
    const Registro& registro = centomila_chiuse();
    EsitoAvanzamento esito;
    for (auto _ : stato)
        avanza_o_fallisci(stato, registro.db, &esito);
    if (esito.giocate_aperte != 10) stato.SkipWithError("attese 10 giocate aperte");
    stato.counters["aperte"] = esito.giocate_aperte;
}
BENCHMARK(BM_CentomilaChiuseDieciAperteNienteDiNuovo)->Unit(benchmark::kMillisecond)->UseRealTime();

// (c) 10,000 bets of 1-5 shots recorded over the last two years, already advanced; the Bari
// draw of one date a year ago is corrected (to another five of 41-90, and back at the next
// iteration).
struct RegistroCorretto : Registro {
    std::string data_corretta;
    int giocate_che_la_giocarono = 0;
};

const RegistroCorretto& diecimila_con_una_correzione() {
    static const std::unique_ptr<RegistroCorretto> registro = [] {
        auto nuovo = con_archivio<RegistroCorretto>();
        const auto& date = nuovo->date;
        constexpr std::size_t DUE_ANNI = 208;
        scrivi_giocate(
            nuovo->db, 10'000,
            [&](int k) {
                return testo_data(
                    date[date.size() - DUE_ANNI + static_cast<std::size_t>(k) % (DUE_ANNI - 6)]);
            },
            [](int k) { return 1 + k % 5; });
        (void)Strategy72Engine(nuovo->db).avanza_giocate_aperte();
        nuovo->data_corretta = testo_data(date[date.size() - DUE_ANNI / 2]);
        db::Connessione connessione(nuovo->db);
        db::Istruzione conta(connessione,
                             "SELECT COUNT(*) FROM giocate_crm WHERE storico_colpi LIKE ? || '%' "
                             "OR storico_colpi LIKE '%' || char(10) || ? || '%'");
        conta.lega(1, std::string_view(nuovo->data_corretta))
            .lega(2, std::string_view(nuovo->data_corretta));
        conta.passo();
        nuovo->giocate_che_la_giocarono = static_cast<int>(conta.intero(0));
        return nuovo;
    }();
    return *registro;
}

void BM_UnaEstrazioneCorrettaRigiocaSoloChiLaGioco(benchmark::State& stato) {
    const RegistroCorretto& registro = diecimila_con_una_correzione();
    std::mt19937 caso(2);
    EsitoAvanzamento esito;
    for (auto _ : stato) {
        stato.PauseTiming();
        {
            const auto numeri = cinquina(caso);
            db::Connessione connessione(registro.db);
            db::Istruzione correggi(connessione,
                                    "UPDATE estrazioni_lotto SET n1 = ?, n2 = ?, n3 = ?, n4 = ?, "
                                    "n5 = ? WHERE data_estrazione = ? AND ruota = 'Bari'");
            for (int i = 0; i < 5; ++i)
                correggi.lega(1 + i, numeri[static_cast<std::size_t>(i)]);
            correggi.lega(6, std::string_view(registro.data_corretta)).esegui();
        }
        stato.ResumeTiming();
        avanza_o_fallisci(stato, registro.db, &esito);
    }
    const auto rigiocate = static_cast<int>(esito.corrette.size());
    if (rigiocate != registro.giocate_che_la_giocarono)
        stato.SkipWithError("rigiocate altre giocate oltre a quelle che giocarono l'estrazione");
    stato.counters["rigiocate"] = rigiocate;
    stato.counters["giocate"] = 10'000;
}
BENCHMARK(BM_UnaEstrazioneCorrettaRigiocaSoloChiLaGioco)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
