// SPDX-License-Identifier: GPL-3.0-or-later
// The draw cache: filter, wheel-name matching, draw-date order, reloads and threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "archivio_sintetico.h"
#include "db/database.h"
#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/schema/schema.h"

using namespace quirenza;

namespace {

// Keeps the cache's order of draws, so the comparisons below test order as well as content.
std::vector<std::array<int, 5>> come_liste(const StoricoCondiviso& storico) {
    std::vector<std::array<int, 5>> liste;
    for (const auto& estrazione : *storico) {
        liste.push_back({estrazione.numeri[0], estrazione.numeri[1], estrazione.numeri[2],
                         estrazione.numeri[3], estrazione.numeri[4]});
    }
    return liste;
}

class Cache : public ::testing::Test {
protected:
    prova::CartellaTemporanea cartella;
    std::string db = cartella.file("archivio.db");
    LottoCacheManager cache;

    // An ASSERT in SetUp ends the test before its body when the schema cannot be set up.
    void SetUp() override { ASSERT_TRUE(inizializza_schema(db)); }
    // Each statement opens its own connection.
    void esegui(const char* sql) { db::Connessione(db).esegui(sql); }
    // Bari's history once the archive holds just `righe`.
    StoricoCondiviso bari_con_le_sole(const std::vector<prova::RigaEstrazione>& righe) {
        // Emptying the table first lets each case of a table-driven test start from only its own
        // rows.
        esegui("DELETE FROM estrazioni_lotto");
        prova::scrivi_righe(db, righe);
        cache.ricarica_cache(db);
        return cache.get_estrazioni_ruota(Ruota::di("Bari"), db);
    }
};

}  // namespace

TEST_F(Cache, FiltraLeRigheNonValideMaLeLasciaNellaTabella) {
    // Eight Bari rows: out-of-range 91, 0 and -3, fractional 12.5, non-numeric 'x7' and empty ''
    // are filtered out, while the texts ' 07 ' and '90' read as 7 and 90.
    esegui(
        "INSERT INTO estrazioni_lotto (data_estrazione, ruota, n1, n2, n3, n4, n5) VALUES "
        "('2024-01-01', 'Bari', 1, 2, 3, 4, 5),"
        "('2024-01-02', 'Bari', 1, 2, 91, 4, 5),"
        "('2024-01-03', 'Bari', 1, 2, 0, 4, 5),"
        "('2024-01-04', 'Bari', 1, 2, 12.5, 4, 5),"
        "('2024-01-05', 'Bari', 1, 2, -3, 4, 5),"
        "('2024-01-06', 'Bari', 1, 2, 'x7', 4, 5),"
        "('2024-01-07', 'Bari', ' 07 ', '90', 3, 4, 5),"
        "('2024-01-08', 'Bari', '', 2, 3, 4, 5)");
    cache.ricarica_cache(db);
    // The two kept rows come newest date first: 2024-01-07 before 2024-01-01.
    const std::vector<std::array<int, 5>> attese = {{7, 90, 3, 4, 5}, {1, 2, 3, 4, 5}};
    EXPECT_EQ(come_liste(cache.get_estrazioni_ruota(Ruota::di("Bari"), db)), attese);

    db::Connessione connessione(db);
    db::Istruzione conta(connessione, "SELECT COUNT(*) FROM estrazioni_lotto");
    conta.passo();
    // The filtered rows stay in the table: all eight are still counted.
    EXPECT_EQ(conta.intero(0), 8);
}

TEST_F(Cache, NomiDiRuotaInOgniFormaEOrdineDelleDate) {
    // " BARI ", "Bari" and "bari" are the same wheel, and "05/01/2024" is read day first as the
    // same day as "2024-01-05".
    prova::scrivi_righe(db, {{"2024-01-05", " BARI ", {1, 2, 3, 4, 5}},
                             {"05/01/2024", "Bari", {6, 7, 8, 9, 10}},
                             {"2023-12-30", "bari", {11, 12, 13, 14, 15}},
                             {"04/01/2024", "Roma", {21, 22, 23, 24, 25}}});
    cache.ricarica_cache(db);
    // The same day in both forms gives two draws, the later-inserted first.
    const std::vector<std::array<int, 5>> bari = {
        {6, 7, 8, 9, 10}, {1, 2, 3, 4, 5}, {11, 12, 13, 14, 15}};
    EXPECT_EQ(come_liste(cache.get_estrazioni_ruota(Ruota::di("Bari"), db)), bari);
    EXPECT_EQ(cache.get_estrazioni_ruota(Ruota::di("Roma"), db)->size(), 1u);
}

// Year-first dates inserted in date order, or not (an older draw entered after newer ones):
// the history is always newest date first, the later-inserted first on equal dates. A name
// with a tab around it is no wheel, as SQLite trims only blanks.
TEST_F(Cache, OrdineDelleDateQualunqueSiaLOrdineDiInserimento) {
    struct Caso {
        const char* nome;
        std::vector<prova::RigaEstrazione> righe;
        std::vector<int> primi_numeri;
    };
    // In "in_ordine" the two 2024-01-04 rows give 3 then 2, the later-inserted first; in
    // "fuori_ordine" the dates 04, 03, 02 give 1, 3, 2 and the "\tBari" row is dropped.
    const std::vector<Caso> casi = {
        {"in_ordine",
         {{"2024-01-03", "Bari", {1, 2, 3, 4, 5}},
          {"2024-01-04", "Bari", {2, 3, 4, 5, 6}},
          {"2024-01-04", "bari ", {3, 4, 5, 6, 7}}},
         {3, 2, 1}},
        {"fuori_ordine",
         {{"2024-01-04", "Bari", {1, 2, 3, 4, 5}},
          {"2024-01-02", "Bari", {2, 3, 4, 5, 6}},
          {"2024-01-03", " BARI", {3, 4, 5, 6, 7}},
          {"2024-01-09", "\tBari", {4, 5, 6, 7, 8}}},
         {1, 3, 2}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        std::vector<int> primi;
        for (const auto& estrazione : *bari_con_le_sole(caso.righe))
            primi.push_back(estrazione.numeri[0]);
        EXPECT_EQ(primi, caso.primi_numeri);
    }
}

// Each draw keeps its day, whichever way the archive is read: in insertion order (year-first
// dates only) or sorted by date (any day-first date); a text that is no calendar day gives a
// day that is not `ok()`.
TEST_F(Cache, GiornoDiOgniEstrazione) {
    using namespace std::chrono;
    struct Caso {
        const char* nome;
        std::vector<prova::RigaEstrazione> righe;
        std::vector<year_month_day> giorni;  // newest first
    };
    // "27/02/2026" is read as 27 February 2026 and sorted before 2024-01-05; "2024-02-30" and
    // "20240105" give days that fail ok().
    const std::vector<Caso> casi = {
        {"anno_prima",
         {{"2023-12-30", "Bari", {1, 2, 3, 4, 5}}, {"2024-01-05", "Bari", {2, 3, 4, 5, 6}}},
         {2024y / 1 / 5, 2023y / 12 / 30}},
        {"giorno_prima",
         {{"2024-01-05", "Bari", {1, 2, 3, 4, 5}}, {"27/02/2026", "Bari", {2, 3, 4, 5, 6}}},
         {2026y / 2 / 27, 2024y / 1 / 5}},
        {"non_di_calendario",
         {{"2024-02-30", "Bari", {1, 2, 3, 4, 5}}, {"20240105", "Bari", {2, 3, 4, 5, 6}}},
         {year_month_day{}, year_month_day{}}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        std::vector<year_month_day> giorni;
        for (const auto& estrazione : *bari_con_le_sole(caso.righe))
            giorni.push_back(estrazione.data.ok() ? estrazione.data : year_month_day{});
        EXPECT_EQ(giorni, caso.giorni);
    }
}

TEST_F(Cache, DataNumericaVaDopoOgniDataTestuale) {
    prova::scrivi_righe(
        db, {{"20240105", "Bari", {1, 2, 3, 4, 5}}, {"1990-01-01", "Bari", {6, 7, 8, 9, 10}}});
    // The numeric-looking date 20240105 sorts after the text date 1990-01-01, even though its year
    // is later.
    cache.ricarica_cache(db);
    const std::vector<std::array<int, 5>> attese = {{6, 7, 8, 9, 10}, {1, 2, 3, 4, 5}};
    EXPECT_EQ(come_liste(cache.get_estrazioni_ruota(Ruota::di("Bari"), db)), attese);
}

TEST_F(Cache, FileMancanteLasciaLaCacheComEra) {
    prova::scrivi_righe(db, {{"2024-01-05", "Bari", {1, 2, 3, 4, 5}}});
    cache.ricarica_cache(db);
    // Reloading from a missing file keeps the previous lists and does not create the file.
    cache.ricarica_cache(cartella.file("non-esiste.db"));
    EXPECT_EQ(cache.get_estrazioni_ruota(Ruota::di("Bari"), db)->size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(cartella.file("non-esiste.db")));
}

TEST_F(Cache, ArchivioVuotoDaListeVuote) {
    cache.ricarica_cache(db);
    // Every wheel gets a list that is empty but not null, since each result is dereferenced.
    for (const Ruota ruota : Ruota::tutte())
        EXPECT_TRUE(cache.get_estrazioni_ruota(ruota, db)->empty());
}

// 200 lookups of Cagliari, which has no rows, cause no reload while the database is unchanged;
// after a write, the next lookup reloads exactly once and finds the new row.
TEST_F(Cache, RuotaVuotaNonRileggeUnDatabaseInvariato) {
    prova::scrivi_righe(db, {{"2024-01-05", "Bari", {1, 2, 3, 4, 5}}});
    cache.ricarica_cache(db);
    const auto prima = cache.ricariche_eseguite();
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(cache.get_estrazioni_ruota(Ruota::di("Cagliari"), db)->empty());
    }
    EXPECT_EQ(cache.ricariche_eseguite(), prima);

    // A write since the last reload is seen by the next lookup of the missing wheel.
    prova::scrivi_righe(db, {{"2024-01-05", "Cagliari", {9, 8, 7, 6, 5}}});
    EXPECT_EQ(cache.get_estrazioni_ruota(Ruota::di("Cagliari"), db)->size(), 1u);
    EXPECT_EQ(cache.ricariche_eseguite(), prima + 1);
}

TEST_F(Cache, ListaConsegnataNonCambiaDopoUnaRicarica) {
    prova::scrivi_righe(db, {{"2024-01-05", "Bari", {1, 2, 3, 4, 5}}});
    cache.ricarica_cache(db);
    // A list already handed out keeps its one draw after the reload; the next lookup gets a new
    // two-draw list.
    const StoricoCondiviso tenuta = cache.get_estrazioni_ruota(Ruota::di("Bari"), db);
    prova::scrivi_righe(db, {{"2024-01-06", "Bari", {6, 7, 8, 9, 10}}});
    cache.ricarica_cache(db);
    EXPECT_EQ(tenuta->size(), 1u);
    EXPECT_EQ(cache.get_estrazioni_ruota(Ruota::di("Bari"), db)->size(), 2u);
}

TEST_F(Cache, RicaricheELetturePiuThreadInsieme) {
    // Small sizes keep the 30 reloads short and fix each wheel's length: 300, 200 for Cagliari and
    // Genova, and 100 for Nazionale.
    prova::OpzioniArchivio piccolo;
    piccolo.estrazioni_per_ruota = 300;
    piccolo.estrazioni_cagliari_genova = 200;
    piccolo.estrazioni_nazionale = 100;
    prova::scrivi_archivio_sintetico(db, piccolo);
    cache.ricarica_cache(db);

    std::atomic<bool> fermati{false};
    std::atomic<int> liste_incoerenti{0};
    // One thread reloads 30 times while three readers look up every wheel until fermati is set;
    // mismatches go into an atomic counter shared by all threads.
    std::thread ricaricatore([&] {
        for (int i = 0; i < 30; ++i)
            cache.ricarica_cache(db);
        fermati = true;
    });
    std::vector<std::thread> lettori;
    for (int t = 0; t < 3; ++t) {
        lettori.emplace_back([&] {
            while (!fermati) {
                for (const Ruota ruota : Ruota::tutte()) {
                    const auto storico = cache.get_estrazioni_ruota(ruota, db);
                    const std::string_view nome = ruota.nome();
                    const std::size_t atteso = nome == "Nazionale"                        ? 100
                                               : (nome == "Cagliari" || nome == "Genova") ? 200
                                                                                          : 300;
                    // A lookup during a reload reloads itself: it never sees a partial list.
                    if (storico->size() != atteso) ++liste_incoerenti;
                }
            }
        });
    }
    ricaricatore.join();
    for (auto& lettore : lettori)
        lettore.join();
    // No reader may ever have seen a list of the wrong length.
    EXPECT_EQ(liste_incoerenti, 0);
}
