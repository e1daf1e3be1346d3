// SPDX-License-Identifier: GPL-3.0-or-later
// The command line at its edges: bad bytes, numbers and dates are refused with status 2 and
// nothing written; stored text that is not UTF-8 is printed, not fatal; a missing archive says
// so; every outcome is one JSON object on standard output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "archivio_sintetico.h"
#include "db/database.h"
#include "engine_lotto/schema/schema.h"
#include "esegui_comando.h"
#include "giocate_di_prova.h"
#include "storico_pianificazione.h"
#include "zip_prova.h"

using Json = nlohmann::ordered_json;
using Argomenti = std::vector<std::string>;
using quirenza::prova::EsitoComando;

namespace {

// The command's single JSON object: one line that parses.
Json oggetto_unico(const EsitoComando& esito) {
    // Checks that the output is exactly one line: it ends in a newline and that newline is the
    // first one found. Json::parse then throws on anything that is not valid JSON, which fails the
    // calling test.
    EXPECT_TRUE(esito.uscita.ends_with('\n')) << esito.uscita;
    EXPECT_EQ(esito.uscita.find('\n'), esito.uscita.size() - 1) << esito.uscita;
    return Json::parse(esito.uscita);
}

// Each test gets a fresh temporary folder holding an archive with the schema, rows written by the
// helper for Bari and Milano, and two ticket files. One is valid UTF-8 with multibyte characters.
// The other holds a byte that is not valid UTF-8.
class RigaDiComandoAiMargini : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT here stops the test before any command runs against an archive without its
        // schema.
        ASSERT_TRUE(quirenza::inizializza_schema(db));
        quirenza::prova::scrivi_ruote_cinque_ticket(db, {"Bari", "Milano"});
        quirenza::prova::scrivi_file(distinta_utf8, "🎯 DISTINTA\n   • Ticket 1: 1,00 €\n");
        // 0xE0 starts a three-byte UTF-8 sequence, but here it is followed by a newline, so the
        // file is not valid UTF-8.
        quirenza::prova::scrivi_file(distinta_latin1, "DISTINTA citt\xE0\n");
    }

    // The vector is taken by value, so prepending "--db <archive>" never changes the caller's
    // list. Every command therefore runs against an explicit archive.
    EsitoComando cli(Argomenti argomenti, const std::string& archivio) const {
        argomenti.insert(argomenti.begin(), {"--db", archivio});
        return quirenza::prova::esegui_comando(QUIRENZA_CLI, argomenti);
    }
    // Same as above, against the fixture's own archive.
    EsitoComando cli(Argomenti argomenti) const { return cli(std::move(argomenti), db); }

    // Builds a register-add call with a fixed profile and 3 shots. The extra arguments go at the
    // end, for example {"--data", "2026-13-45"} to test a bad date.
    Argomenti registra(const std::string& ruota, const std::string& costo,
                       const std::string& distinta, Argomenti altro = {}) const {
        Argomenti argomenti = {
            "register-add", "--ruota", ruota,     "--profilo", "Thermodynamic Risk Guard",
            "--colpi",      "3",       "--costo", costo,       "--distinta-file",
            distinta};
        argomenti.insert(argomenti.end(), altro.begin(), altro.end());
        return argomenti;
    }

    // Must stay declared before the three paths. Members are initialized in declaration order, and
    // the paths are built by calling cartella.file.
    quirenza::prova::CartellaTemporanea cartella;
    std::string db = cartella.file("archivio.db");
    std::string distinta_utf8 = cartella.file("distinta.txt");
    std::string distinta_latin1 = cartella.file("distinta_latin1.txt");
};

}  // namespace

// Each case must exit with status 2, print one JSON object with a non-empty "errore", and write
// something to standard error. The archive bytes must be identical after all cases.
TEST_F(RigaDiComandoAiMargini, UsoErratoStatoDueNienteScritto) {
    const std::string latin1 = "Citt\xE0";
    const std::vector<Argomenti> casi = {
        // amounts
        {"suggest", "Bari", "--budget", "abc", "--colpi", "3"},
        {"suggest", "Bari", "--budget", "inf", "--colpi", "3"},
        {"basket", "--budget", "NaN", "--colpi", "3", "Bari"},
        {"basket", "--budget", "12O", "--colpi", "3", "Bari"},
        {"target", "--annuo", "nan"},
        {"target", "--annuo", "-5"},
        registra("Bari", "abc", "distinta"),
        // numbers
        {"suggest", "Bari", "--budget", "100", "--colpi", "tre"},
        {"suggest", "Bari", "--budget", "100", "--colpi", "11"},
        {"backtest", "Bari", "--n-cicli", "x"},
        {"mass", "Bari", "--size", "91"},
        {"mass", "Bari", "--size", "99999999999999999999"},
        {"baseline", "Bari", "--seme", "-1"},
        {"baseline", "Bari", "--seme", "18446744073709551616"},
        {"register-next", "abc"},
        {"draw-add", "--data", "2020-01-07", "--ruota", "Bari", "1", "2", "3", "4", "91"},
        {"draw-add", "--data", "2020-01-07", "--ruota", "Bari", "1", "2", "3", "4", "4"},
        {"draw-add", "--data", "2020-01-07", "--ruota", "Bari", "1", "2", "3", "4"},
        {"draw-add", "--data", "2020-01-07", "--ruota", "Bari", "1", "2", "3", "4", "x"},
        // dates and wheels
        registra("Bari", "3.5", "distinta", {"--data", "2026-13-45"}),
        {"draw-add", "--data", "2026-13-45", "--ruota", "Bari", "1", "2", "3", "4", "5"},
        {"draw-add", "--data", "2062-03-03", "--ruota", "Bari", "1", "2", "3", "4", "5"},
        {"draw-add", "--data", "1870-12-31", "--ruota", "Bari", "1", "2", "3", "4", "5"},
        {"draw-add", "--data", "2020-01-07", "--ruota", "Atlantide", "1", "2", "3", "4", "5"},
        {"draw-delete", "--data", "07/01/2020"},
        {"draw-delete", "--data", "2020-01-07", "--ruota", "Atlantide"},
        {"forecast", "Atlantide"},
        {"mass", "Atlantide"},
        {"backtest", "Atlantide"},
        {"semaforo", "Atlantide"},
        {"piano", "Atlantide", "--profilo", "MIF", "--colpi", "3"},
        {"suggest", "Atlantide", "--profilo", "MIF", "--budget", "100", "--colpi", "3"},
        {"basket", "--profilo", "MIF", "--budget", "100", "--colpi", "3", "Bari", "Atlantide"},
        {"baseline", "Atlantide"},
        {"ritardi", "Atlantide"},
        {"ritardi-ambi", "Atlantide"},
        {"verifica", "--data", "2020-01-07", "--distinta-file", "distinta", "--ruota", "Atlantide"},
        // bytes that are not UTF-8
        {"forecast", latin1},
        {"suggest", "Bari", "--profilo", "Kin\xE9tic", "--budget", "100", "--colpi", "3"},
        {"basket", "--budget", "100", "--colpi", "3", "Bari", latin1},
        {"backtest", latin1},
        registra(latin1, "3.5", "distinta"),
        registra("Bari", "3.5", "latin1"),
        // the command itself
        {"frobnicate"},
        {},
        {"forecast"},
    };
    // Byte snapshot of the archive taken before any case runs. It is compared once at the end, so
    // a write by any single case is caught.
    const std::string prima = quirenza::prova::leggi_file(db);
    // Each case is copied, so replacing placeholders does not touch the table.
    for (Argomenti argomenti : casi) {
        for (std::string& valore : argomenti) {
            // The words "distinta" and "latin1" stand for the fixture's two ticket files and are
            // swapped for their real paths here.
            if (valore == "distinta") valore = distinta_utf8;
            if (valore == "latin1") valore = distinta_latin1;
        }
        const EsitoComando esito = cli(argomenti);
        // The empty case has no front element, so it gets a label of its own.
        const std::string nome = argomenti.empty() ? "(nessun comando)" : argomenti.front();
        EXPECT_EQ(esito.stato, 2) << nome << ": " << esito.uscita << esito.errori;
        const Json errore = oggetto_unico(esito);
        // ASSERT rather than EXPECT, so the lookup below never runs on an object without the key.
        ASSERT_TRUE(errore.contains("errore")) << nome;
        EXPECT_FALSE(errore["errore"].get<std::string>().empty()) << nome;
        EXPECT_FALSE(esito.errori.empty()) << nome;
    }
    EXPECT_EQ(quirenza::prova::leggi_file(db), prima) << "a refused command wrote to the archive";
}

// Each refusal's "errore" text must contain the given Italian fragment. Every case except the
// unknown wheel and the two non-UTF-8 inputs is also in the status-2 table above.
TEST_F(RigaDiComandoAiMargini, MessaggiInItaliano) {
    const std::pair<Argomenti, const char*> casi[] = {
        {{"frobnicate"}, "comando sconosciuto: frobnicate"},
        {{"forecast"}, "argomento obbligatorio mancante"},
        {{"basket", "--budget", "NaN", "--colpi", "3", "Bari"}, "Importo non valido: \"NaN\""},
        {{"suggest", "Bari", "--budget", "100", "--colpi", "tre"}, "non è un numero intero"},
        {{"baseline", "Bari", "--seme", "-1"}, "-1 è fuori dall'intervallo consentito"},
        {{"mass", "Bari", "--size", "99999999999999999999"}, "fuori dall'intervallo consentito"},
        {registra("Bari", "3.5", distinta_utf8, {"--data", "2026-13-45"}), "data non valida"},
        {{"draw-add", "--data", "2062-03-03", "--ruota", "Bari", "1", "2", "3", "4", "5"},
         "successiva a oggi"},
        {{"forecast", "Citt\xE0"}, "UTF-8"},
        {{"semaforo", "Atlantide"}, "ruota sconosciuta: \"Atlantide\""},
        {registra("Bari", "3.5", distinta_latin1), "UTF-8"},
    };
    for (const auto& [argomenti, frammento] : casi) {
        const EsitoComando esito = cli(argomenti);
        // Conversion to std::string throws if "errore" is missing or is not a string.
        const std::string errore = oggetto_unico(esito)["errore"];
        EXPECT_NE(errore.find(frammento), std::string::npos) << errore;
    }
}

// The profile and ticket are stored with bytes 0xE9, 0xE0 and 0xFF straight through the helper,
// bypassing the command's UTF-8 check. Both reading commands must still exit 0.
TEST_F(RigaDiComandoAiMargini, TestoArchiviatoNonUtf8StampatoConSostituzioni) {
    const auto id = quirenza::prova::scrivi_giocata(
        db, quirenza::prova::riga()
                .con_profilo("Thermo\xE9")
                .con_distinta("   • 1,00 € su BARI -> [ 07, 38 ]\nTicket citt\xE0 \xFF"));
    for (const Argomenti& argomenti :
         {Argomenti{"register-list"}, Argomenti{"register-next", std::to_string(id)}}) {
        const EsitoComando esito = cli(argomenti);
        EXPECT_EQ(esito.stato, 0) << argomenti.front() << ": " << esito.errori;
        const Json record = oggetto_unico(esito);
        // EF BF BD is the UTF-8 encoding of U+FFFD, the replacement character. So the stray 0xE0
        // after "citt" must come out replaced, not dropped or fatal.
        EXPECT_NE(record.dump().find("citt\xEF\xBF\xBD"), std::string::npos) << record.dump();
    }
}

// A missing archive exits with status 1, not 2, because the arguments themselves are valid. The
// file must not be created, even by the writing commands draw-add and draw-delete.
TEST_F(RigaDiComandoAiMargini, ArchivioMancanteDettoENonCreato) {
    // This path is never created by the test.
    const std::string assente = cartella.file("non_esiste.db");
    const std::vector<Argomenti> casi = {
        {"last-date"},
        {"forecast", "Bari"},
        {"suggest", "Bari", "--profilo", "Kinetic Momentum Rotation", "--budget", "100", "--colpi",
         "3"},
        {"stats", "Kinetic Momentum Rotation"},
        {"backtest", "Bari"},
        {"register-list"},
        {"draw-add", "--data", "2020-01-07", "--ruota", "Bari", "1", "2", "3", "4", "5"},
        {"draw-delete", "--data", "2020-01-07"},
    };
    for (const Argomenti& argomenti : casi) {
        const EsitoComando esito = cli(argomenti, assente);
        EXPECT_EQ(esito.stato, 1) << argomenti.front();
        const std::string errore = oggetto_unico(esito)["errore"];
        EXPECT_NE(errore.find("database non trovato"), std::string::npos) << errore;
        EXPECT_FALSE(std::filesystem::exists(assente)) << argomenti.front();
    }
}

// A leading blank in the date and a lowercase wheel are accepted. The reply shows the stored form:
// "2026-12-13" and "Bari", with the numbers in the order typed.
TEST_F(RigaDiComandoAiMargini, EstrazioneAggiuntaSostituitaEdEliminata) {
    // The date is echoed as it is stored, without the blanks typed around it.
    const auto aggiunta =
        cli({"draw-add", "--data", " 2026-12-13", "--ruota", "bari", "10", "78", "17", "3", "2"});
    ASSERT_EQ(aggiunta.stato, 0) << aggiunta.uscita << aggiunta.errori;
    EXPECT_EQ(oggetto_unico(aggiunta),
              (Json{{"data", "2026-12-13"}, {"ruota", "Bari"}, {"numeri", {10, 78, 17, 3, 2}}}));
    // A second row on the same date, for Roma, so the two deletion forms below each have a row to
    // remove.
    ASSERT_EQ(
        cli({"draw-add", "--data", "2026-12-13", "--ruota", "Roma", "1", "2", "3", "4", "5"}).stato,
        0);
    // last-date reports the newly added evening.
    EXPECT_EQ(Json::parse(cli({"last-date"}).uscita)["data"], "2026-12-13");

    // With --ruota only that wheel's row goes: one deleted, and Bari stays.
    const auto una = cli({"draw-delete", "--data", "2026-12-13", "--ruota", "Roma"});
    ASSERT_EQ(una.stato, 0) << una.uscita;
    EXPECT_EQ(oggetto_unico(una),
              (Json{{"data", "2026-12-13"}, {"ruota", "Roma"}, {"eliminate", 1}}));
    // Without --ruota, "ruota" is null and every remaining row of the date goes. Only Bari is
    // left, so the count is 1.
    const auto tutte = cli({"draw-delete", "--data", "2026-12-13"});
    EXPECT_EQ(oggetto_unico(tutte),
              (Json{{"data", "2026-12-13"}, {"ruota", nullptr}, {"eliminate", 1}}));
    // With both rows gone, the latest date must be a different one.
    EXPECT_NE(Json::parse(cli({"last-date"}).uscita)["data"], "2026-12-13");
}

// An empty --db, as from an unset variable, never means the desktop's own archive; a command
// that needs no archive leaves the data folder alone.
TEST_F(RigaDiComandoAiMargini, DbVuotoRifiutatoEOddsSenzaCartellaDati) {
    // Never created by the test. Its absence at the end shows odds created no data folder under
    // HOME.
    const std::string casa = cartella.file("casa");
    // Called directly rather than through cli, which would add a second --db.
    const EsitoComando vuoto =
        quirenza::prova::esegui_comando(QUIRENZA_CLI, {"--db", "", "last-date"});
    EXPECT_EQ(vuoto.stato, 2);
    EXPECT_NE(oggetto_unico(vuoto)["errore"].get<std::string>().find("--db"), std::string::npos);

    // HOME is saved so it can be put back after the run.
    const char* casa_prima = std::getenv("HOME");
    const std::string casa_originale = casa_prima != nullptr ? casa_prima : "";
    setenv("HOME", casa.c_str(), 1);
    // Removed so the command cannot find a data folder through APPDATA either.
    unsetenv("APPDATA");
    const EsitoComando quote =
        quirenza::prova::esegui_comando(QUIRENZA_CLI, {"odds", "--biglietti", "5"});
    // Restored right after the run, before any check.
    setenv("HOME", casa_originale.c_str(), 1);
    EXPECT_EQ(quote.stato, 0) << quote.errori;
    EXPECT_TRUE(oggetto_unico(quote).contains("rendimento_distinta"));
    EXPECT_FALSE(std::filesystem::exists(casa));
}

// Every command brings an older archive up to date as the desktop does at start: an older
// register and a draw table without its key work at once; a table that cannot be brought up
// to date is named, and the file stays as it was.
TEST_F(RigaDiComandoAiMargini, ArchivioVecchioAggiornatoDaOgniComando) {
    // An archive built by hand with older tables, then opened only by the command line.
    const std::string vecchio = cartella.file("vecchio.db");
    {
        // The inner scope closes this connection before the command opens the file.
        quirenza::db::Connessione connessione(vecchio);
        // A register table without the winnings column that register-list later reports as
        // "incasso".
        connessione.esegui(
            "CREATE TABLE giocate_crm (id INTEGER PRIMARY KEY AUTOINCREMENT, data_inizio TEXT, "
            "ruota TEXT, profilo TEXT, max_colpi INTEGER, colpo_attuale INTEGER, "
            "spesa_accumulata REAL, stato TEXT, dettagli_distinta TEXT)");
        connessione.esegui(
            "INSERT INTO giocate_crm (data_inizio, ruota, profilo, max_colpi, colpo_attuale, "
            "spesa_accumulata, stato, dettagli_distinta) VALUES "
            "('2024-01-02', 'Bari', 'MIF', 3, 2, 18.0, 'IN CORSO', '')");
        // A draw table with no uniqueness key. The insert below puts two rows on the same date and
        // wheel.
        connessione.esegui(
            "CREATE TABLE estrazioni_lotto (id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "data_estrazione DATE, ruota TEXT, n1 INTEGER, n2 INTEGER, n3 INTEGER, n4 INTEGER, "
            "n5 INTEGER)");
        connessione.esegui(
            "INSERT INTO estrazioni_lotto (data_estrazione, ruota, n1, n2, n3, n4, n5) VALUES "
            "('2024-01-05', 'Bari', 1, 2, 3, 4, 5), ('2024-01-05', 'Bari', 6, 7, 8, 9, 10)");
    }
    // The first registers had no winnings column: the row is kept, with nothing won.
    const EsitoComando elenco = cli({"register-list"}, vecchio);
    ASSERT_EQ(elenco.stato, 0) << elenco.uscita << elenco.errori;
    const auto giocate = oggetto_unico(elenco)["giocate"];
    ASSERT_EQ(giocate.size(), 1U) << elenco.uscita;
    // The row added to the upgraded table reads as nothing won.
    EXPECT_EQ(giocate[0]["incasso"], 0.0) << elenco.uscita;
    const std::string storico = cartella.file("storico.txt");
    // One imported draw for that same evening, with n1 = 11.
    quirenza::prova::scrivi_file(storico, "2024/01/05 BA 11 12 13 14 15\n");
    // After the full import exactly one row remains and MAX(n1) is 11. So the two hand-made rows
    // were replaced, not kept alongside the import.
    const EsitoComando completa = cli({"import-file", "--full", storico}, vecchio);
    ASSERT_EQ(completa.stato, 0) << completa.errori;
    // Opened only after the command has exited, to count the rows it left.
    quirenza::db::Connessione connessione(vecchio);
    quirenza::db::Istruzione righe(connessione, "SELECT COUNT(*), MAX(n1) FROM estrazioni_lotto");
    ASSERT_TRUE(righe.passo());
    EXPECT_EQ(righe.intero(0), 1);
    EXPECT_EQ(righe.intero(1), 11);

    // A draw table missing the ruota column, which cannot be brought up to date.
    const std::string estraneo = cartella.file("estraneo.db");
    {
        quirenza::db::Connessione altra(estraneo);
        altra.esegui(
            "CREATE TABLE estrazioni_lotto (id INTEGER PRIMARY KEY, data_estrazione TEXT)");
    }
    // Byte snapshot: a refused upgrade must leave the file exactly as it was.
    const std::string prima = quirenza::prova::leggi_file(estraneo);
    const EsitoComando rifiuto = cli({"last-date"}, estraneo);
    // Status 1, and the error names the missing column.
    EXPECT_EQ(rifiuto.stato, 1);
    EXPECT_NE(oggetto_unico(rifiuto)["errore"].get<std::string>().find("non ha la colonna ruota"),
              std::string::npos)
        << rifiuto.uscita;
    EXPECT_EQ(quirenza::prova::leggi_file(estraneo), prima);
}
