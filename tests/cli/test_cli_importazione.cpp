// SPDX-License-Identifier: GPL-3.0-or-later
// import-file and import from the shell: the printed record, incremental reruns, failures with
// status 1 and a reason, the official archive kept in the repository end to end, and the
// archive shipped with the programs as the build made it from that copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "archivio_sintetico.h"
#include "archivio_spedito.h"
#include "db/database.h"
#include "engine_lotto/acquisizione/testi_aggiornamento_web.h"
#include "engine_lotto/orologio.h"
#include "esegui_comando.h"
#include "zip_prova.h"

using quirenza::prova::EsitoComando;

namespace {

// The prefix of the import's own failure line. FallimentiDannoStatoUnoEIlMotivo checks that
// standard error starts with it exactly in the cases that set riga_sync, and never in the others.
constexpr std::string_view RIGA_ERRORE = "❌ [Quirenza Sync] Errore sync archivio: ";

// Each test gets a fresh temporary folder and an archive path inside it, so no test sees another
// test's database.
class ImportazioneDaRigaDiComando : public ::testing::Test {
protected:
    // The argument list is taken by value so that "--db <archive>" can be put in front of the
    // caller's copy. Every command then runs against this test's database and never against a
    // default one.
    EsitoComando cli(std::vector<std::string> argomenti) const {
        argomenti.insert(argomenti.begin(), {"--db", db});
        return quirenza::prova::esegui_comando(QUIRENZA_CLI, argomenti);
    }

    // Writes the given contents under the temporary folder and returns the full path, so each case
    // can build its input file inline.
    std::string file(std::string_view nome, const std::string& contenuto) const {
        const std::string percorso = cartella.file(nome);
        quirenza::prova::scrivi_file(percorso, contenuto);
        return percorso;
    }

    // The folder must stay declared before db, because members are initialised in declaration
    // order and db's initialiser calls cartella.file.
    quirenza::prova::CartellaTemporanea cartella;
    std::string db = cartella.file("archivio.db");
};

}  // namespace

// One zip is imported three times. The first run prints the newest date's wheels and the record,
// the second without --full finds everything already stored, and the third with --full prints the
// newest wheels again.
TEST_F(ImportazioneDaRigaDiComando, StampaLeUltimeEstrazioniPoiNienteSenzaFull) {
    // Three lines make three draws. Only 2024/01/05 carries two wheels (RM, BA), so the
    // newest-date object expected below holds Roma and Bari, in the order the lines come.
    const std::string zip =
        file("storico.zip", quirenza::prova::crea_zip({{"storico.txt",
                                                        "2024/01/04 NA 1 2 3 4 5\n"
                                                        "2024/01/05 RM 6 7 8 9 10\n"
                                                        "2024/01/05 BA 11 12 13 14 15\n"}}));
    // The import needs an initialised archive, so the test stops here if init fails.
    ASSERT_EQ(cli({"init"}).stato, 0);
    const nlohmann::ordered_json ultime = {{"Roma", {6, 7, 8, 9, 10}},
                                           {"Bari", {11, 12, 13, 14, 15}}};
    // The wheels of the newest date first, as scripts read them, then what was stored.
    const auto in_testa = [](const std::string& uscita) {
        nlohmann::ordered_json letto = nlohmann::ordered_json::parse(uscita);
        nlohmann::ordered_json ruote = nlohmann::ordered_json::object();
        // The printed object mixes the wheel arrays with record fields such as importate and
        // gia_presenti. Keeping array values and dropping resoconto, itself an array of strings,
        // leaves only the wheels.
        for (const auto& [chiave, valore] : letto.items()) {
            if (valore.is_array() && chiave != "resoconto") ruote[chiave] = valore;
        }
        return std::pair(ruote, letto);
    };

    const auto prima = cli({"import-file", zip});
    EXPECT_EQ(prima.stato, 0) << prima.errori;
    const auto [ruote_prima, record_prima] = in_testa(prima.uscita);
    EXPECT_EQ(ruote_prima, ultime);
    // Each line is one draw, so 3 were imported. Napoli has a single line on 2024/01/04, which
    // makes both its dal and al that date.
    EXPECT_EQ(record_prima["importate"]["estrazioni"], 3);
    EXPECT_EQ(
        record_prima["importate"]["per_ruota"]["Napoli"],
        (nlohmann::ordered_json{{"estrazioni", 1}, {"dal", "2024-01-04"}, {"al", "2024-01-04"}}));
    // The summary line uses day/month/year dates: 2024/01/04 becomes 04/01/2024.
    EXPECT_EQ(record_prima["resoconto"][0], "Importate 3 estrazioni dal 04/01/2024 al 05/01/2024");

    // Nothing is new on the second run. No wheels are printed, importate is 0, and all three draws
    // are counted as already present.
    const auto seconda = cli({"import-file", zip});
    EXPECT_EQ(seconda.stato, 0) << seconda.errori;
    const auto [ruote_seconda, record_seconda] = in_testa(seconda.uscita);
    EXPECT_TRUE(ruote_seconda.empty());
    EXPECT_EQ(record_seconda["importate"]["estrazioni"], 0);
    EXPECT_EQ(record_seconda["gia_presenti"], 3);

    // --full prints the newest wheels again even though nothing new is stored. last-date still
    // reports the newest date, in year-month-day form.
    const auto completa = cli({"import-file", zip, "--full"});
    EXPECT_EQ(completa.stato, 0) << completa.errori;
    EXPECT_EQ(in_testa(completa.uscita).first, ultime);
    EXPECT_EQ(nlohmann::json::parse(cli({"last-date"}).uscita)["data"], "2024-01-05");
}

// Lines that no draw can carry are skipped and counted; a row of that kind already stored is
// named, with the command that removes it.
TEST_F(ImportazioneDaRigaDiComando, RigheScartateERigheDaCorreggere) {
    ASSERT_EQ(cli({"init"}).stato, 0);
    // The 2062 Bari row is written straight into the archive before the import, so it already sits
    // in storage when the file is read.
    quirenza::prova::scrivi_righe(db, {{"2062-03-03", "Bari", {1, 2, 3, 4, 5}}});
    // Four lines are traced. 2024/01/05 is imported; 2062/03/03 is counted as data_futura; and
    // 2026/13/45 (month 13) and 99999999 both count as data_non_valida, giving 2.
    const auto esito = cli({"import-file", file("storico.txt",
                                                "2024/01/05 BA 1 2 3 4 5\n"
                                                "2062/03/03 RM 1 2 3 4 5\n"
                                                "2026/13/45 RM 1 2 3 4 5\n"
                                                "99999999 RM 1 2 3 4 5\n")});
    ASSERT_EQ(esito.stato, 0) << esito.errori;
    const auto record = nlohmann::json::parse(esito.uscita);
    EXPECT_EQ(record["scartate"], (nlohmann::json{{"data_futura", 1},
                                                  {"data_non_valida", 2},
                                                  {"senza_ruota", 0},
                                                  {"numeri_mancanti", 0}}));
    // Only the row already in storage is listed for correction, with its date. The skipped file
    // line of the same date appears only in the scartate counts.
    EXPECT_EQ(record["da_correggere"], (nlohmann::json{{"righe", 1}, {"date", {"2062-03-03"}}}));
    EXPECT_EQ(record["importate"]["estrazioni"], 1);
    EXPECT_NE(esito.errori.find("draw-delete"), std::string::npos) << esito.errori;
}

// Each failing invocation must exit non-zero, name its reason on standard error and in the errore
// field of the JSON on standard output, and leave no database file behind.
TEST_F(ImportazioneDaRigaDiComando, FallimentiDannoStatoUnoEIlMotivo) {
    struct Caso {
        std::vector<std::string> argomenti;
        std::string motivo;
        bool riga_sync;  // the import's own failure line, on standard error here
    };
    // The empty zip and the missing file argument do not print the import's failure line. The
    // missing file, the non-zip bytes and the failed download do.
    const std::vector<Caso> casi = {
        {{"import-file", cartella.file("mancante.zip")}, "non esiste", true},
        {{"import-file", file("rotto.zip", "non è uno zip")}, "non è un archivio ZIP", true},
        {{"import-file", file("vuoto.zip", quirenza::prova::crea_zip({{"leggimi.md", "x"}}))},
         "non contiene estrazioni",
         false},
        {{"import"}, "download non riuscito", true},
        {{"import-file"}, "file", false},  // the file argument is required
    };
    // Nothing listens on port 1: the download fails at once.
    setenv("QUIRENZA_ARCHIVIO_URL", "https://127.0.0.1:1/storico.zip", 1);
    // The variable is set in this process's environment before the loop, so the "import" case sees
    // it.
    for (const Caso& caso : casi) {
        const auto esito = cli(caso.argomenti);
        // Only a non-zero status is required here; the exact value is not checked.
        EXPECT_NE(esito.stato, 0) << caso.argomenti[0];
        EXPECT_NE(esito.errori.find(caso.motivo), std::string::npos) << esito.errori;
        EXPECT_EQ(esito.errori.starts_with(RIGA_ERRORE), caso.riga_sync) << esito.errori;
        // Standard output carries the command's JSON object alone.
        const auto errore = nlohmann::json::parse(esito.uscita);
        EXPECT_NE(errore["errore"].get<std::string>().find(caso.motivo), std::string::npos)
            << esito.uscita;
    }
    // The variable is removed so that later tests in the same process do not see it.
    unsetenv("QUIRENZA_ARCHIVIO_URL");
    // init is never run in this test, so the file's absence shows that none of the failing
    // commands created the archive.
    EXPECT_FALSE(std::filesystem::exists(db));
}

// A non-SQLite file sits at the archive path. The import must exit 1, name the file on standard
// error and leave its bytes unchanged.
TEST_F(ImportazioneDaRigaDiComando, UnFileCheNonESQLiteNonVieneToccato) {
    const std::string contenuto = "appunti personali, non un database";
    // Written at cartella.file("archivio.db"), the same path as db, so the CLI's --db points at
    // this text file.
    file("archivio.db", contenuto);
    const std::string zip = file(
        "storico.zip", quirenza::prova::crea_zip({{"storico.txt", "2024/01/05 BA 1 2 3 4 5\n"}}));
    const auto esito = cli({"import-file", zip});
    EXPECT_EQ(esito.stato, 1);
    EXPECT_NE(esito.errori.find("archivio.db"), std::string::npos) << esito.errori;
    // The file is read back in binary mode and compared byte for byte with what was written.
    std::ifstream rilettura(db, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(rilettura), {}), contenuto);
}

// The real archive's path comes from the build as QUIRENZA_ARCHIVIO_REALE. The test imports it
// into a fresh database and then asks for a forecast on Roma.
TEST(ArchivioReale, ImportFilePoiPronosticoDiRoma) {
    const std::filesystem::path reale = QUIRENZA_ARCHIVIO_REALE;
    quirenza::prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("x.db");
    // The same "--db first" wrapping as the fixture's cli, repeated here because this test has no
    // fixture.
    const auto esegui = [&db](std::vector<std::string> argomenti) {
        argomenti.insert(argomenti.begin(), {"--db", db});
        return quirenza::prova::esegui_comando(QUIRENZA_CLI, argomenti);
    };
    ASSERT_EQ(esegui({"init"}).stato, 0);
    const auto importazione = esegui({"import-file", reale.string()});
    ASSERT_EQ(importazione.stato, 0) << importazione.errori;
    const auto ultime = nlohmann::json::parse(importazione.uscita);
    // The import's output must be a non-empty object, and Roma must be among the wheels it prints.
    ASSERT_FALSE(ultime.empty());
    EXPECT_TRUE(ultime.contains("Roma"));

    const auto pronostico = esegui({"forecast", "Roma"});
    ASSERT_EQ(pronostico.stato, 0) << pronostico.errori;
    const auto record = nlohmann::json::parse(pronostico.uscita);
    EXPECT_EQ(record["ruota"], "Roma");
    // The forecast's massa_numerica must have exactly 10 entries.
    EXPECT_EQ(record["massa_numerica"].size(), 10u);
}

// The shipped file holds the repository's official draws with their leaderboard, and what the
// programs and the README say of it is what it holds.
TEST(ArchivioSpedito, ContieneQuelloCheDice) {
    // Opens the database that sits next to the built programs, with Apertura::SoloSeEsiste.
    const quirenza::db::Connessione connessione(
        std::string(QUIRENZA_CARTELLA_BIN) + "/archivio_lotto.db", quirenza::db::ATTESA_PREDEFINITA,
        quirenza::db::Apertura::SoloSeEsiste);
    quirenza::db::Istruzione estrazioni(
        connessione,
        "SELECT COUNT(*), MIN(data_estrazione), MAX(data_estrazione) FROM estrazioni_lotto");
    // passo moves to the single aggregate row. Count, earliest date and latest date must match the
    // constants in archivio_spedito.
    ASSERT_TRUE(estrazioni.passo());
    EXPECT_EQ(static_cast<std::size_t>(estrazioni.intero(0)), archivio_spedito::ESTRAZIONI);
    EXPECT_EQ(estrazioni.testo(1), archivio_spedito::DAL);
    EXPECT_EQ(estrazioni.testo(2), archivio_spedito::AL);

    // Recomputed from the draws: on the real archive every method loses.
    quirenza::db::Istruzione classifica(
        connessione, "SELECT COUNT(*), MAX(roi), MIN(cicli) FROM statistiche_leaderboard_v2");
    // The leaderboard must have 50 rows, a highest roi below zero and a lowest cicli above 1000.
    ASSERT_TRUE(classifica.passo());
    EXPECT_EQ(classifica.intero(0), 50);
    EXPECT_LT(classifica.reale(1), 0.0);
    EXPECT_GT(classifica.intero(2), 1000);

    // Builds the same phrase the import summary prints: the count with thousands separators and
    // both dates in readable form. The README must contain it word for word.
    const std::string descrizione = quirenza::intero_con_migliaia(archivio_spedito::ESTRAZIONI) +
                                    " estrazioni dal " +
                                    quirenza::data_leggibile(archivio_spedito::DAL) + " al " +
                                    quirenza::data_leggibile(archivio_spedito::AL);
    std::ifstream readme(QUIRENZA_README);
    const std::string testo(std::istreambuf_iterator<char>(readme), {});
    EXPECT_NE(testo.find(descrizione), std::string::npos) << "README senza: " << descrizione;
}
