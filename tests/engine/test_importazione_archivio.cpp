// SPDX-License-Identifier: GPL-3.0-or-later
// Import from a file on disk: cutoff, replacement, one transaction, cache reload, leaderboard
// stamps, the ZIP path and hostile archives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "acquisizione/zip_memoria.h"
#include "archivio/tabella_sql_estrazioni.h"
#include "archivio_sintetico.h"
#include "db/database.h"
#include "engine_lotto/acquisizione/LottoScraperOfficial.h"
#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/schema/schema.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "zip_prova.h"

namespace fs = std::filesystem;
using namespace quirenza;
using prova::CartellaTemporanea;

namespace {

// Prefix of the single line printed on standard output when an import fails; the tests compare the
// whole output against it plus the error and a newline.
constexpr std::string_view RIGA_ERRORE = "❌ [Quirenza Sync] Errore sync archivio: ";

// One stored row as read back; the defaulted == and the operator<< below let EXPECT_EQ compare
// whole vectors and print them on failure.
struct RigaSalvata {
    std::string data;
    std::string ruota;
    std::array<int, 5> numeri;
    bool operator==(const RigaSalvata&) const = default;
};

std::ostream& operator<<(std::ostream& os, const RigaSalvata& riga) {
    os << riga.data << ' ' << riga.ruota;
    for (const int n : riga.numeri)
        os << ' ' << n;
    return os;
}

class Importazione : public ::testing::Test {
protected:
    // Rows are ordered by id, so the vector shows insertion order, and a replaced row shows up in
    // its new position.
    std::vector<RigaSalvata> righe() const {
        db::Connessione connessione(db_);
        db::Istruzione lettura(connessione,
                               "SELECT data_estrazione, ruota, n1, n2, n3, n4, n5 "
                               "FROM estrazioni_lotto ORDER BY id");
        std::vector<RigaSalvata> trovate;
        while (lettura.passo()) {
            RigaSalvata riga{lettura.testo(0), lettura.testo(1), {}};
            for (int k = 0; k < 5; ++k)
                riga.numeri[k] = static_cast<int>(lettura.intero(2 + k));
            trovate.push_back(riga);
        }
        return trovate;
    }

    // Writes the file inside the temporary folder and returns its path, so each test can name a
    // fresh file.
    std::string file(std::string_view nome, const std::string& contenuto) const {
        const std::string percorso = cartella_.file(nome);
        prova::scrivi_file(percorso, contenuto);
        return percorso;
    }

    // The import with what it printed on standard output.
    std::pair<Esito<RisultatoImportazione>, std::string> importa(const std::string& percorso,
                                                                 bool incrementale = true) const {
        ::testing::internal::CaptureStdout();
        // The import runs in its own statement, so the capture covers all of its output before
        // GetCapturedStdout ends it.
        auto esito = LottoScraperOfficial::importa_da_file(percorso, db_, incrementale);
        return {std::move(esito), ::testing::internal::GetCapturedStdout()};
    }

    // Stamps every leaderboard row so a later test can tell whether a recomputation rewrote them.
    void imposta_timbri(std::string_view timbro) const {
        db::Connessione connessione(db_);
        db::Istruzione(connessione, "UPDATE statistiche_leaderboard_v2 SET data_calc = ?")
            .lega(1, timbro)
            .esegui();
    }

    std::vector<std::pair<std::string, std::string>> timbri() const {
        db::Connessione connessione(db_);
        db::Istruzione lettura(connessione,
                               "SELECT metodo || ' ' || colpi, data_calc "
                               "FROM statistiche_leaderboard_v2 ORDER BY metodo, colpi");
        std::vector<std::pair<std::string, std::string>> trovati;
        while (lettura.passo())
            trovati.emplace_back(lettura.testo(0), lettura.testo(1));
        return trovati;
    }

    CartellaTemporanea cartella_;
    // Declared after cartella_, so it is initialised once the temporary folder exists.
    const std::string db_ = cartella_.file("archivio.db");
};

// Tab-separated lines in YYYY/MM/DD form, two for Bari and one for Roma, which the tests read back
// as those wheel names.
const std::string TRE_GIORNI =
    "2024/01/04\tBA\t1\t2\t3\t4\t5\n"
    "2024/01/05\tBA\t6\t7\t8\t9\t10\n"
    "2024/01/06\tRM\t11\t12\t13\t14\t15\n";

}  // namespace

// Bari 05/01 is already stored, so an incremental import writes only 04/01 Bari and 06/01 Roma: 2
// written, 1 already present.
TEST_F(Importazione, IncrementaleRiempieIVuotiSenzaSostituire) {
    prova::scrivi_righe(db_, {{"2024-01-05", "Bari", {80, 81, 82, 83, 84}}});
    const auto [esito, uscita] = importa(file("storico.txt", TRE_GIORNI));
    ASSERT_TRUE(esito) << uscita;
    EXPECT_EQ(esito->righe_scritte, 2u);
    EXPECT_EQ(esito->righe_gia_presenti, 1u);
    // Only the Roma draw of 06/01, the latest date written, is reported as newest.
    EXPECT_EQ(esito->ultime, (UltimeEstrazioni{{"Roma", {11, 12, 13, 14, 15}}}));
    EXPECT_EQ(righe(), (std::vector<RigaSalvata>{{"2024-01-05", "Bari", {80, 81, 82, 83, 84}},
                                                 {"2024-01-04", "Bari", {1, 2, 3, 4, 5}},
                                                 {"2024-01-06", "Roma", {11, 12, 13, 14, 15}}}));
    EXPECT_EQ(uscita, "");

    // The full import writes every line, the archive's line replacing the stored row.
    const auto [completa, _] = importa(cartella_.file("storico.txt"), false);
    ASSERT_TRUE(completa);
    EXPECT_EQ(completa->righe_scritte, 3u);
    // All three rows are rewritten in file order; the stored Bari 05/01 takes a new id and the
    // archive's numbers.
    EXPECT_EQ(righe(), (std::vector<RigaSalvata>{{"2024-01-04", "Bari", {1, 2, 3, 4, 5}},
                                                 {"2024-01-05", "Bari", {6, 7, 8, 9, 10}},
                                                 {"2024-01-06", "Roma", {11, 12, 13, 14, 15}}}));
}

namespace {

// One line for each of the eleven wheels on `data` (YYYY/MM/DD), numbers from `primo` on.
std::string undici_ruote(std::string_view data, int primo) {
    // Eleven wheel codes in a fixed order; per_ruota in the test below is checked by index against
    // the wheels these lines produce.
    constexpr std::array<const char*, 11> CODICI = {"BA", "CA", "FI", "GE", "MI", "NA",
                                                    "PA", "RM", "TO", "VE", "RN"};
    std::string testo;
    for (const char* codice : CODICI) {
        // Appended piece by piece: GCC 12 misreports "\t" + string.
        testo.append(data).append("\t").append(codice);
        for (int k = 0; k < 5; ++k)
            testo.append("\t").append(std::to_string(primo + k));
        testo += '\n';
    }
    return testo;
}

}  // namespace

// A draw typed by hand for one wheel, and one typed for a later day, keep no real draw out:
// the file stores the other ten wheels of that day and the older days still missing, and
// never the typed draw's place.
TEST_F(Importazione, UnaEstrazioneDigitataNonTieneFuoriQuelleVere) {
    // Bari 05/03 typed by hand, plus Roma 09/03, a date later than anything in the file.
    prova::scrivi_righe(
        db_, {{"2024-03-05", "Bari", {10, 78, 17, 3, 2}}, {"2024-03-09", "Roma", {1, 2, 3, 4, 5}}});
    const auto [esito, uscita] = importa(
        file("storico.txt", undici_ruote("2024/03/02", 40) + undici_ruote("2024/03/05", 20)));
    ASSERT_TRUE(esito) << uscita;
    // 22 lines across two days, with Bari 05/03 already present, give 21 rows written.
    EXPECT_EQ(esito->righe_scritte, 21u);
    EXPECT_EQ(esito->righe_gia_presenti, 1u);
    EXPECT_EQ(esito->dal, "2024-03-02");
    EXPECT_EQ(esito->al, "2024-03-05");
    ASSERT_EQ(esito->per_ruota.size(), 11u);
    EXPECT_EQ(esito->per_ruota[0].ruota, "Bari");
    // Bari gains only 02/03, because its 05/03 is kept; the second wheel gains both days.
    EXPECT_EQ(esito->per_ruota[0].estrazioni, 1u);
    EXPECT_EQ(esito->per_ruota[0].al, "2024-03-02");
    EXPECT_EQ(esito->per_ruota[1].estrazioni, 2u);
    const auto tutte = righe();
    // 2 stored rows plus 21 written; the typed Bari row stays first, with its own numbers.
    EXPECT_EQ(tutte.size(), 23u);
    EXPECT_EQ(tutte[0], (RigaSalvata{"2024-03-05", "Bari", {10, 78, 17, 3, 2}}));
    // Counts rows by date through the projection on RigaSalvata::data.
    EXPECT_EQ(std::ranges::count(tutte, "2024-03-05", &RigaSalvata::data), 11);
    EXPECT_EQ(std::ranges::count(tutte, "2024-03-02", &RigaSalvata::data), 11);
}

// A line dated in the future or on no calendar day is skipped and counted, so the next import
// still stores what is new; a row of that kind stored earlier is named for deletion.
TEST_F(Importazione, DateFutureOImpossibiliScartateEContate) {
    // A row already stored in the future, which the import must name but not delete.
    prova::scrivi_righe(db_, {{"2063-01-01", "Napoli", {1, 2, 3, 4, 5}}});
    const std::string testo =
        "2024/01/04\tBA\t1\t2\t3\t4\t5\n"
        "2062/03/03\tBA\t6\t7\t8\t9\t10\n"
        "2026/13/45\tRM\t6\t7\t8\t9\t10\n"
        "99999999\tRM\t6\t7\t8\t9\t10\n"
        "2024/01/04\tXX\t6\t7\t8\t9\t10\n";
    const auto [esito, uscita] = importa(file("storico.txt", testo));
    ASSERT_TRUE(esito) << uscita;
    EXPECT_EQ(esito->righe_scritte, 1u);
    EXPECT_EQ(esito->scartate.data_futura, 1u);
    // 2026/13/45 and 99999999 are both rejected as invalid dates.
    EXPECT_EQ(esito->scartate.data_non_valida, 2u);
    EXPECT_EQ(esito->scartate.senza_ruota, 1u);
    EXPECT_EQ(esito->date_da_correggere, (std::vector<std::string>{"2063-01-01"}));
    EXPECT_EQ(esito->righe_da_correggere, 1u);
    // A real day after today: told apart, since a clock behind makes real draws look so.
    EXPECT_EQ(esito->righe_future, 1u);
    EXPECT_EQ(esito->ultima_data_futura, "2063-01-01");
    EXPECT_EQ(esito->oggi, data_locale_oggi());
    // The stored 2063 row plus the one valid 2024 line.
    EXPECT_EQ(righe().size(), 2u);

    // Proves that the skipped future line set no cutoff that would keep a new 06/01 line out.
    const auto [dopo, _] = importa(file("nuovo.txt", "2024/01/06\tRM\t1\t2\t3\t4\t5\n"));
    ASSERT_TRUE(dopo);
    EXPECT_EQ(dopo->righe_scritte, 1u);

    // A file whose every draw line has an impossible date is read, not refused.
    const auto [solo_future, uscita_future] =
        importa(file("futuro.txt", "2099/01/01\tBA\t1\t2\t3\t4\t5\n"));
    ASSERT_TRUE(solo_future) << uscita_future;
    EXPECT_EQ(solo_future->scartate.data_futura, 1u);
}

TEST_F(Importazione, StessaDataERuotaTieneLaRigaPiuTarda) {
    // The third line has a different date format and the full wheel name, yet it names the same
    // day and wheel as the first.
    const auto [esito, uscita] = importa(file("doppia.txt",
                                              "2024/01/05 BA 1 2 3 4 5\n"
                                              "2024/01/05 RM 6 7 8 9 10\n"
                                              "05/01/2024 BARI 11 12 13 14 15\n"));
    ASSERT_TRUE(esito) << uscita;
    // Roma comes first by id because Bari's row was replaced by the later line and inserted again
    // after it.
    EXPECT_EQ(righe(), (std::vector<RigaSalvata>{{"2024-01-05", "Roma", {6, 7, 8, 9, 10}},
                                                 {"2024-01-05", "Bari", {11, 12, 13, 14, 15}}}));
}

// Rows go to the database many at a time: a repeat of a date and wheel many lines later,
// in another batch, still replaces the earlier row, and every row keeps its file order.
TEST_F(Importazione, LineeOltreUnLottoDiScritturaInOrdineDiFile) {
    std::string testo;
    std::vector<RigaSalvata> attese;
    // 240 days with 28-day months, from 2024-01-01 to 2024-09-16; the first number runs giorno %
    // 90 + 1.
    for (int giorno = 1; giorno <= 240; ++giorno) {
        const auto due_cifre = [](int n) { return std::to_string(100 + n).substr(1); };
        const std::string data =
            "2024-" + due_cifre(1 + (giorno - 1) / 28) + "-" + due_cifre(1 + (giorno - 1) % 28);
        const std::array<int, 5> numeri = {giorno % 90 + 1, 1, 2, 3, 4};
        testo += data + " BA " + std::to_string(numeri[0]) + " 1 2 3 4\n";
        // Day 3's line is left out of the expected rows because the repeat at the end replaces it.
        if (giorno != 3) attese.push_back({data, "Bari", numeri});
    }
    testo += "2024-01-03 BA 77 78 79 80 81\n";  // a repeat of line 3, beyond the first batch
    attese.push_back({"2024-01-03", "Bari", {77, 78, 79, 80, 81}});
    // A full import, so the repeated date replaces the earlier row instead of being skipped as
    // already present.
    const auto [esito, uscita] = importa(file("lungo.txt", testo), false);
    ASSERT_TRUE(esito) << uscita;
    // 241 lines, of which the repeat collapses onto day 3's row.
    EXPECT_EQ(esito->righe_scritte, 240u);  // one per date and wheel
    EXPECT_EQ(righe(), attese);
}

TEST_F(Importazione, NienteDiNuovoRicaricaLaCacheENonToccaLaLeaderboard) {
    // A full schema, so the leaderboard table exists and its stamps can be checked.
    ASSERT_TRUE(inizializza_schema(db_));
    const std::string archivio = file("storico.txt", TRE_GIORNI);
    ASSERT_TRUE(importa(archivio).first);
    imposta_timbri("2000-01-01 00:00");
    const auto prima = righe();
    const auto ricariche = LottoCacheManager().ricariche_eseguite();

    const auto [esito, uscita] = importa(archivio);
    ASSERT_TRUE(esito) << uscita;
    EXPECT_EQ(esito->righe_scritte, 0u);
    EXPECT_TRUE(esito->ultime.empty());
    // Even with nothing written, the cache reloads exactly once.
    EXPECT_EQ(LottoCacheManager().ricariche_eseguite(), ricariche + 1);
    EXPECT_EQ(righe(), prima);
    // Untouched stamps show the leaderboard was not recomputed when nothing was written.
    for (const auto& [riga, timbro] : timbri())
        EXPECT_EQ(timbro, "2000-01-01 00:00") << riga;
    // The reloaded cache holds Roma's single draw from the archive.
    ASSERT_EQ(LottoCacheManager().get_estrazioni_ruota(Ruota::di("Roma"), db_)->size(), 1u);
}

TEST_F(Importazione, DopoUnaScritturaLaClassificaSiRicalcolaSenzaCifreInventate) {
    ASSERT_TRUE(inizializza_schema(db_));
    {
        db::Connessione connessione(db_);
        // An invented leaderboard row with an old stamp, which the recomputation after a write
        // must remove.
        connessione.esegui(
            "INSERT INTO statistiche_leaderboard_v2 VALUES ('Markov Chain State Transition', 3, "
            "65.0, 50.0, 10000.0, 15000.0, 5000.0, 20, 'Bari', 38, 'Firenze', 1850, "
            "'2000-01-01 00:00')");
    }
    ASSERT_TRUE(importa(file("storico.txt", TRE_GIORNI)).first);
    // Three draws are too short for any backtest: the recomputation leaves the table as a new
    // database has it, the invented row gone and nothing shown as a measure.
    const auto righe = leggi_leaderboard(db_);
    ASSERT_TRUE(righe);
    // Five rows remain after the recomputation, and none of them counts as calculated according to
    // riga_calcolata.
    EXPECT_EQ(righe->size(), 5U);
    EXPECT_TRUE(std::ranges::none_of(righe.valore(), riga_calcolata));
    EXPECT_TRUE(std::ranges::none_of(righe.valore(), [](const RigaLeaderboard& riga) {
        return riga.metodo == "Markov Chain State Transition";
    }));
}

TEST_F(Importazione, ZipLeggeLaPrimaVoceDiTestoNellOrdineDellArchivio) {
    // Entries in archive order: a .md, a .TXT in a subfolder with uppercase extension, then a
    // .csv.
    const std::string zip = prova::crea_zip({
        {"leggimi.md", "2024/01/01 BA 1 2 3 4 5\n"},
        {"dati/STORICO.TXT", "2024/01/02 MI 1 2 3 4 5\n"},
        {"altro.csv", "2024/01/03 NA 1 2 3 4 5\n"},
    });
    // Recognised by its content even without the .zip extension.
    const auto [esito, uscita] = importa(file("scaricato.bin", zip));
    ASSERT_TRUE(esito) << uscita;
    // Only the .TXT entry is read: the first text entry, with the .md before it skipped and the
    // .csv after it ignored.
    EXPECT_EQ(righe(), (std::vector<RigaSalvata>{{"2024-01-02", "Milano", {1, 2, 3, 4, 5}}}));
}

TEST_F(Importazione, ZipSenzaTestoNonToccaIlDatabase) {
    // No text entry; an empty first .txt ahead of a non-empty second one; an empty archive.
    const std::vector<std::string> archivi = {
        prova::crea_zip({{"leggimi.md", "2024/01/01 BA 1 2 3 4 5\n"}}),
        prova::crea_zip({{"storico.txt", ""}, {"secondo.txt", "2024/01/01 BA 1 2 3 4 5\n"}}),
        prova::crea_zip({}),
    };
    for (const std::string& zip : archivi) {
        const auto [esito, uscita] = importa(file("vuoto.zip", zip));
        ASSERT_TRUE(esito) << uscita;
        // Each case succeeds but reports no text, prints nothing and never creates the database
        // file.
        EXPECT_FALSE(esito->testo_trovato);
        EXPECT_EQ(uscita, "");
        EXPECT_FALSE(fs::exists(db_));
    }
}

TEST_F(Importazione, TestoLatin1ConByteNulliSiImporta) {
    using namespace std::literals;
    // The sv literal keeps the embedded NUL bytes, which a plain const char* constructor would cut
    // at the first NUL; the header line holds non-UTF-8 bytes.
    const std::string testo(
        "Estrazioni del Lotto \xe8 \xe0\n2024/01/05\tBA\t1\t2\t3\t4\t5\0\0\n"sv);
    const auto [esito, uscita] = importa(file("latin1.txt", testo));
    ASSERT_TRUE(esito) << uscita;
    EXPECT_EQ(righe(), (std::vector<RigaSalvata>{{"2024-01-05", "Bari", {1, 2, 3, 4, 5}}}));
}

TEST_F(Importazione, ArchiviOstiliFallisconoSenzaScrivereNulla) {
    // Doubling the lines makes the deflated data long enough to flip a byte inside it.
    const std::string zip = prova::crea_zip({{"storico.txt", TRE_GIORNI + TRE_GIORNI}});
    // One byte flipped inside the deflated data, past the local header, its name and extra.
    const auto campo = [&zip](std::size_t i) {
        // Reads a little-endian 16-bit field of the local header.
        return static_cast<unsigned char>(zip[i]) | static_cast<unsigned char>(zip[i + 1]) << 8;
    };
    std::string dati_alterati = zip;
    // The local header is 30 bytes, then the name (length at offset 26) and extra field (length at
    // offset 28); 4 bytes further lands inside the compressed data.
    dati_alterati[30 + campo(26) + campo(28) + 4] ^= 0x5A;
    // Not a zip, half an archive, and an archive missing its last 10 bytes all report ZIP; the
    // flipped data byte reports corruption.
    const std::vector<std::pair<std::string, std::string>> casi = {
        {"non è uno zip", "ZIP"},
        {zip.substr(0, zip.size() / 2), "ZIP"},
        {zip.substr(0, zip.size() - 10), "ZIP"},
        {dati_alterati, "danneggiato"},
    };
    // A row stored beforehand, so the check below shows that no failure changed the table.
    prova::scrivi_righe(db_, {{"2024-01-01", "Bari", {1, 2, 3, 4, 5}}});
    const auto prima = righe();
    for (const auto& [contenuto, motivo] : casi) {
        const auto [esito, uscita] = importa(file("archivio.zip", contenuto));
        ASSERT_FALSE(esito);
        EXPECT_NE(esito.errore().errore.find(motivo), std::string::npos) << esito.errore().errore;
        // Exactly one line of output per failure: the prefix and the error.
        EXPECT_EQ(uscita, std::string(RIGA_ERRORE) + esito.errore().errore + "\n");
        EXPECT_EQ(righe(), prima);
    }
}

namespace {

// The archive with both headers of its only entry claiming `dimensione` inflated bytes.
std::string con_dimensione_dichiarata(std::string zip, std::uint32_t dimensione) {
    // Overwrites a 4-byte little-endian field at the given offset.
    const auto scrivi = [&zip, dimensione](std::size_t posizione) {
        for (int k = 0; k < 4; ++k)
            zip[posizione + k] = static_cast<char>(dimensione >> (8 * k));
    };
    // Offset 22 of the local header and offset 24 of the central directory entry both hold the
    // uncompressed size in the ZIP format.
    scrivi(22);                                                // local header
    scrivi(zip.find(std::string_view("PK\x01\x02", 4)) + 24);  // central directory
    return zip;
}

}  // namespace

TEST_F(Importazione, VoceOltreIlLimiteERifiutata) {
    // Declared past 256 MiB: refused before inflating anything.
    const std::string dichiarata =
        con_dimensione_dichiarata(prova::crea_zip({{"storico.txt", TRE_GIORNI}}), (256u << 20) + 1);
    const auto [esito, uscita] = importa(file("bomba.zip", dichiarata));
    ASSERT_FALSE(esito);
    EXPECT_NE(esito.errore().errore.find("256 MiB"), std::string::npos) << esito.errore().errore;
    EXPECT_FALSE(fs::exists(db_));

    // Declared small but inflating past the limit: the count while inflating stops it.
    const std::string nascosta = con_dimensione_dichiarata(
        prova::crea_zip({{"storico.txt", std::string(std::size_t{3} << 20, '0')}}), 100);
    // With a 1 MiB limit the running count while inflating throws; with 4 MiB the full 3 MiB comes
    // out.
    EXPECT_THROW(acquisizione::testo_da_zip(nascosta, std::size_t{1} << 20), std::runtime_error);
    EXPECT_EQ(acquisizione::testo_da_zip(nascosta, std::size_t{4} << 20)->size(), 3u << 20);
}

TEST_F(Importazione, ErroreDelDatabaseAnnullaTuttoIlLotto) {
    {
        db::Connessione connessione(db_);
        archivio::prepara_tabella_estrazioni(connessione);
        // The trigger aborts any Roma insert; TRE_GIORNI has two Bari lines before its Roma line.
        connessione.esegui(
            "CREATE TRIGGER rifiuta_roma BEFORE INSERT ON estrazioni_lotto "
            "WHEN NEW.ruota = 'Roma' BEGIN SELECT RAISE(ABORT, 'ruota rifiutata'); END");
    }
    const auto ricariche = LottoCacheManager().ricariche_eseguite();
    const auto [esito, uscita] = importa(file("storico.txt", TRE_GIORNI));
    ASSERT_FALSE(esito);
    EXPECT_NE(esito.errore().errore.find("ruota rifiutata"), std::string::npos);
    EXPECT_EQ(uscita, std::string(RIGA_ERRORE) + esito.errore().errore + "\n");
    EXPECT_TRUE(righe().empty());  // the two Bari rows before the failure are rolled back
    // A failed import does not reload the cache.
    EXPECT_EQ(LottoCacheManager().ricariche_eseguite(), ricariche);
}

TEST_F(Importazione, AttendeUnaScritturaBreveDiUnAltraConnessione) {
    ASSERT_TRUE(inizializza_schema(db_));
    // A second connection holds a write transaction for 1.5 s, and a thread commits it.
    db::Connessione altra(db_);
    auto blocco = std::make_unique<db::Transazione>(altra);
    std::thread rilascio([&blocco] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        blocco->commit();
    });
    // The import must wait for the lock instead of failing, then write all three rows.
    const auto [esito, uscita] = importa(file("storico.txt", TRE_GIORNI));
    // Joined before the asserts so the thread never outlives blocco.
    rilascio.join();
    ASSERT_TRUE(esito) << uscita;
    EXPECT_EQ(righe().size(), 3u);
}

TEST_F(Importazione, FileMancanteEUnErroreChiaro) {
    // The error names the missing path, and no database file is created for it.
    const auto [esito, uscita] = importa(cartella_.file("non-esiste.zip"));
    ASSERT_FALSE(esito);
    EXPECT_NE(esito.errore().errore.find("non-esiste.zip"), std::string::npos);
    EXPECT_EQ(uscita.rfind(RIGA_ERRORE, 0), 0u);
    EXPECT_FALSE(fs::exists(db_));
}

TEST(ZipCasuali, ByteAlteratiNonRomponoNullaEIlLottoEIntero) {
    CartellaTemporanea cartella;
    std::string testo;
    for (int giorno = 1; giorno <= 28; ++giorno) {
        testo += "2024/02/" + std::string(giorno < 10 ? "0" : "") + std::to_string(giorno) +
                 " BA 1 2 3 4 5\n";
    }
    const std::string zip = prova::crea_zip({{"storico.txt", testo}});
    // A fixed seed, so the 600 altered archives are the same on every run.
    std::mt19937_64 caso(404);
    std::uniform_int_distribution<std::size_t> posizione(0, zip.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 600; ++i) {
        std::string alterato = zip;
        // 1 to 4 random bytes overwritten, chosen by i % 4.
        for (int k = i % 4; k >= 0; --k)
            alterato[posizione(caso)] = static_cast<char>(byte(caso));
        // Every seventh archive is also truncated at a random length.
        if (i % 7 == 0) alterato.resize(posizione(caso));
        // Either the text comes out whole (the CRC guards it) or the archive is refused.
        try {
            const auto letto = acquisizione::testo_da_zip(alterato);
            if (letto) {
                EXPECT_EQ(*letto, testo);
            }
        } catch (const std::runtime_error&) {
        }
        // Every twentieth case is also imported into its own new database.
        if (i % 20 != 0) continue;
        const std::string db = cartella.file("casuale" + std::to_string(i) + ".db");
        const std::string percorso = cartella.file("casuale.zip");
        prova::scrivi_file(percorso, alterato);
        ::testing::internal::CaptureStdout();
        LottoScraperOfficial::importa_da_file(percorso, db, false);
        ::testing::internal::GetCapturedStdout();
        // A refused archive may leave no database at all.
        if (!fs::exists(db)) continue;
        db::Connessione connessione(db);
        db::Istruzione conta(connessione, "SELECT COUNT(*) FROM estrazioni_lotto");
        ASSERT_TRUE(conta.passo());
        // 0 or all 28 rows: the batch is written whole or not at all.
        EXPECT_TRUE(conta.intero(0) == 0 || conta.intero(0) == 28) << conta.intero(0);
    }
}

TEST_F(Importazione, TestoSenzaRigheLeggibiliEUnErroreNonUnArchivioAllineato) {
    prova::scrivi_righe(db_, {{"2024-01-05", "Bari", {1, 2, 3, 4, 5}}});
    // Text with no draw line is an error even though the database already has rows.
    const auto [nessuna, uscita] = importa(file("appunti.txt", "lista della spesa\nlatte 2\n"));
    ASSERT_FALSE(nessuna);
    EXPECT_NE(nessuna.errore().errore.find("nessuna riga di estrazione leggibile"),
              std::string::npos);
    EXPECT_EQ(uscita.rfind(RIGA_ERRORE, 0), 0u);

    // Lines that are all already stored are an archive with nothing newer, not an error.
    const auto [gia_presenti, _] = importa(file("vecchio.txt", "2024/01/05\tBA\t1\t2\t3\t4\t5\n"));
    ASSERT_TRUE(gia_presenti);
    EXPECT_EQ(gia_presenti->righe_scritte, 0u);
    EXPECT_EQ(gia_presenti->righe_gia_presenti, 1u);
    EXPECT_EQ(righe().size(), 1u);
}
