// SPDX-License-Identifier: GPL-3.0-or-later
// The bet register from the command line, as a script would drive it: init, a recorded bet
// that waits for the next draw, the advancement after that draw, the listing.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "archivio_sintetico.h"
#include "db/database.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/registro/tabella_giocate.h"
#include "esegui_comando.h"
#include "giocate_di_prova.h"

using nlohmann::ordered_json;
using quirenza::prova::esegui_comando;
using quirenza::prova::EsitoComando;

namespace {

// The shared test slip, written to a file in SetUp and compared verbatim with what the register
// stores.
constexpr const char* DISTINTA = quirenza::prova::DISTINTA_DI_PROVA;

class RegistroDaRigaDiComando : public ::testing::Test {
protected:
    // Every test starts with the slip file on disk and an initialised archive. ASSERT in SetUp
    // ends the test if init fails.
    void SetUp() override {
        std::ofstream(file_distinta) << DISTINTA;
        ASSERT_EQ(cli({"init"}).stato, 0);
    }

    EsitoComando cli(std::vector<std::string> argomenti) const {
        argomenti.insert(argomenti.begin(), {"--db", db});
        return esegui_comando(QUIRENZA_CLI, argomenti);
    }

    ordered_json json_di(const std::vector<std::string>& argomenti) const {
        const auto esito = cli(argomenti);
        EXPECT_EQ(esito.stato, 0) << esito.errori;
        return ordered_json::parse(esito.uscita);
    }

    // A default Bari bet of 3 shots at cost 3 with the test slip. Extra arguments such as --data
    // are appended after the defaults.
    EsitoComando registra(std::vector<std::string> altro = {}) const {
        std::vector<std::string> argomenti = {
            "register-add", "--ruota", "Bari",    "--profilo", "QMC Phase Rotation",
            "--colpi",      "3",       "--costo", "3",         "--distinta-file",
            file_distinta};
        argomenti.insert(argomenti.end(), altro.begin(), altro.end());
        return cli(argomenti);
    }

    // Each draw writes Bari and Venezia on the same date. Venezia always gets 85 to 89, and
    // register-next later names it as the twin wheel.
    void scrivi_estrazione(const char* data, std::array<int, 5> bari) const {
        quirenza::prova::scrivi_righe(
            db, {{data, "Bari", bari}, {data, "Venezia", {85, 86, 87, 88, 89}}});
    }

    quirenza::prova::CartellaTemporanea cartella;
    std::string db = cartella.file("archivio.db");
    std::string file_distinta = cartella.file("distinta.txt");
};

TEST_F(RegistroDaRigaDiComando, CicloCompleto) {
    // This draw is dated the day before the bet starts on 2026-12-11.
    scrivi_estrazione("2026-12-10", {7, 38, 12, 23, 34});

    const auto registrata = registra({"--data", "2026-12-11"});
    ASSERT_EQ(registrata.stato, 0) << registrata.errori;
    EXPECT_EQ(ordered_json::parse(registrata.uscita),
              ordered_json::parse(R"({"success": true, "duplicato": false, "new_id": 1,
                  "msg": "✅ Giocata #1 registrata con successo nel CRM per BARI (3 Colpi)!"})"));

    // The draw already out when the bet was recorded is not its first shot.
    EXPECT_EQ(json_di({"register-advance"}),
              ordered_json::parse(
                  R"({"elaborate": 0, "in_attesa": 1, "corrette": [], "da_controllare": []})"));

    // 07 comes out on Bari in the first draw after the bet's start, so that shot is processed and
    // the bet leaves the waiting count.
    scrivi_estrazione("2026-12-12", {7, 1, 2, 3, 4});
    EXPECT_EQ(json_di({"register-advance"}),
              ordered_json::parse(
                  R"({"elaborate": 1, "in_attesa": 0, "corrette": [], "da_controllare": []})"));
    // A third advance with no new draw processes nothing. Repeating the command changes no counts.
    EXPECT_EQ(json_di({"register-advance"}),
              ordered_json::parse(
                  R"({"elaborate": 0, "in_attesa": 0, "corrette": [], "da_controllare": []})"));

    const ordered_json elenco = json_di({"register-list"});
    ASSERT_EQ(elenco["giocate"].size(), 1u);
    // One closed bet: shot 1 of 3 won, 3.00 spent and played, nothing left to play or committed.
    const ordered_json attesa = {{"id", 1},
                                 {"data_inizio", "2026-12-11"},
                                 {"ruota", "Bari"},
                                 {"profilo", "QMC Phase Rotation"},
                                 {"max_colpi", 3},
                                 {"colpo_attuale", 1},
                                 {"spesa_accumulata", 3.0},
                                 {"incasso", 5.167},  // 07 alone: half the ambata stake of 1,00
                                 {"stato", "VINTA (Colpo 1)"},
                                 {"dettagli_distinta", DISTINTA},
                                 {"data_ultima_verifica", "2026-12-12"},
                                 {"da_controllare", nullptr},
                                 {"giocato", 3.0},
                                 {"da_giocare", 0.0},
                                 {"impegnato", 0.0}};
    EXPECT_EQ(elenco["giocate"][0], attesa);
    EXPECT_EQ(elenco["giocate"][0].dump(), attesa.dump());  // same keys in the same order

    // The draw of the 12th was mistyped: once corrected the bet is replayed and listed.
    {
        // The block closes the connection before the CLI runs again.
        quirenza::db::Connessione connessione(db);
        connessione.esegui(
            "UPDATE estrazioni_lotto SET n1 = 17 WHERE data_estrazione = '2026-12-12' AND ruota = "
            "'Bari'");
    }
    // After the fix the 12th has 17 in place of 07. Bet 1 is listed as corrected and goes back to
    // waiting, so it reads IN CORSO again.
    EXPECT_EQ(json_di({"register-advance"}),
              ordered_json::parse(
                  R"({"elaborate": 0, "in_attesa": 1, "corrette": [1], "da_controllare": []})"));
    EXPECT_EQ(json_di({"register-list"})["giocate"][0]["stato"], "IN CORSO");

    // With shot 1 now lost, the next instruction is shot 2, with the ambata stake scaled from 1.00
    // to 1.50.
    const ordered_json istruzioni = json_di({"register-next", "1"});
    EXPECT_EQ(istruzioni["ruota_gemella"], "Venezia");
    EXPECT_EQ(istruzioni["colpo_da_giocare"], 2);
    EXPECT_EQ(istruzioni["costo_ambata"], 1.5);  // 1,00 printed, x 1,5 at shot 2
    EXPECT_EQ(istruzioni["dettagli_distinta"], DISTINTA);
}

TEST_F(RegistroDaRigaDiComando, RifiutiEErrori) {
    // Today's date is read before and after registering, so the check still passes if the run
    // crosses midnight.
    const std::string oggi_prima = quirenza::data_locale_oggi();
    ASSERT_EQ(registra().stato, 0);
    const auto data = json_di({"register-list"})["giocate"][0]["data_inizio"];
    EXPECT_TRUE(data == oggi_prima || data == quirenza::data_locale_oggi()) << data;
    // A bet with no draw checked yet has a null last-check date.
    EXPECT_TRUE(json_di({"register-list"})["giocate"][0]["data_ultima_verifica"].is_null());

    // The same bet again is refused with status 1: duplicato is true and no new_id is given.
    const auto doppia = registra();
    EXPECT_EQ(doppia.stato, 1);
    const auto rifiuto = ordered_json::parse(doppia.uscita);
    EXPECT_EQ(rifiuto["duplicato"], true);
    EXPECT_FALSE(rifiuto.contains("new_id"));

    const auto assente = cli({"register-next", "99"});
    EXPECT_EQ(assente.stato, 1);
    EXPECT_NE(assente.errori.find("Giocata non trovata"), std::string::npos);

    // 30 February is refused as an argument error (status 2), and the register still holds one
    // bet.
    EXPECT_EQ(registra({"--data", "2026-02-30"}).stato, 2);
    EXPECT_EQ(json_di({"register-list"})["giocate"].size(), 1u);

    // A database that was never initialised gives status 1 with a hint to run init, and no file is
    // created at that path.
    const auto senza_database =
        esegui_comando(QUIRENZA_CLI, {"--db", cartella.file("altro.db"), "register-list"});
    EXPECT_EQ(senza_database.stato, 1);
    EXPECT_NE(senza_database.errori.find("init"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(cartella.file("altro.db")));
}

TEST_F(RegistroDaRigaDiComando, AnnullamentoEStessoCsvDelProgramma) {
    // Bet 1 on Bari dated 27 February and bet 2 on Roma dated 28 February. Bet 2's cost is written
    // as "3.00".
    ASSERT_EQ(registra({"--data", "2026-02-27"}).stato, 0);
    ASSERT_EQ(
        cli({"register-add", "--ruota", "Roma", "--profilo", "Conway Knot 4D Engine", "--colpi",
             "6", "--costo", "3.00", "--distinta-file", file_distinta, "--data", "2026-02-28"})
            .stato,
        0);

    const ordered_json annullata = json_di({"register-annul", "1"});
    EXPECT_EQ(annullata["success"], true);
    EXPECT_EQ(annullata["id"], 1);
    // Annulling the same bet twice is refused with status 1, and so is an id that does not exist.
    const auto di_nuovo = cli({"register-annul", "1"});
    EXPECT_EQ(di_nuovo.stato, 1);
    EXPECT_NE(di_nuovo.errori.find("già annullata"), std::string::npos);
    EXPECT_EQ(cli({"register-annul", "7"}).stato, 1);
    {
        quirenza::db::Connessione connessione(db);
        // Bet 2 is closed by writing its state straight into the table, so annulment is refused
        // for a bet not in progress.
        connessione.esegui("UPDATE giocate_crm SET stato = 'PERSA (STOP-LOSS)' WHERE id = 2");
    }
    const auto chiusa = cli({"register-annul", "2"});
    EXPECT_EQ(chiusa.stato, 1);
    EXPECT_NE(chiusa.errori.find("si possono annullare solo le giocate in corso"),
              std::string::npos);
    EXPECT_EQ(json_di({"register-list"})["giocate"].size(), 2u);  // kept, never deleted

    const auto csv = cli({"register-list", "--csv"});
    ASSERT_EQ(csv.stato, 0) << csv.errori;
    // The CLI's CSV must equal giocate_in_csv applied to the engine's listing when true is passed.
    const auto giocate = quirenza::Strategy72Engine(db).elenca_giocate_crm(true);
    ASSERT_TRUE(giocate);
    EXPECT_EQ(csv.uscita, quirenza::giocate_in_csv(giocate.valore()));
    // Fields are separated by semicolons and rows end in CRLF, with comma decimals and
    // day/month/year dates. Bet 2 comes before bet 1, the annulled bet keeps empty amounts, and
    // the TOTALE row leaves it out.
    EXPECT_EQ(csv.uscita,
              "\xEF\xBB\xBF"
              "ID;Data;Ruota;Metodo;Colpi;Progressione;Giocato;Impegnato;Incasso;Netto;Stato\r\n"
              "2;28/02/2026;Roma;Conway Knot 4D Engine;6;Colpo 1 di 6;3,00;0,00;0,00;-3,00;"
              "PERSA (STOP-LOSS)\r\n"
              "1;27/02/2026;Bari;QMC Phase Rotation;3;Colpo 1 di 3;;;;;ANNULLATA\r\n"
              "TOTALE;;;;;;3,00;0,00;0,00;-3,00;annullate escluse\r\n");
}

// Reads a whole file in binary mode, so the archive's bytes can be compared before and after each
// refused bet.
std::string contenuto(const std::string& percorso) {
    std::ifstream file(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(RegistroDaRigaDiComando, GiocateRifiutateSenzaScrivereNulla) {
    const std::string vuota = cartella.file("vuota.txt");
    std::ofstream(vuota) << "  \n";
    const std::string senza_fissi = cartella.file("senza_fissi.txt");
    std::ofstream(senza_fissi) << "   • Ticket 3: 1,00 € su BARI -> Ambo (0,50€), Terno (0,50€): [ "
                                  "12 - 23 - 34 ]\n";
    const std::string enorme = cartella.file("enorme.txt");
    // The valid slip followed by 64 KiB of filler, which puts it over the size limit.
    std::ofstream(enorme) << DISTINTA << std::string(64 * 1024, 'x');
    const std::string cartella_distinta = cartella.file("una_cartella");
    std::filesystem::create_directory(cartella_distinta);
    // The stake written without the blank before €: booked at a guessed 1,00 € it would pay
    // 5,17 € where the shop pays 28,42 €.
    const std::string posta_illeggibile = cartella.file("posta_illeggibile.txt");
    std::ofstream(posta_illeggibile) << "👑 PERNI FISSI: F1=07 | F2=38\n"
                                        "   • 5,50€ su BARI -> [ 07, 38 ]\n";
    const std::string solo_fissi = cartella.file("solo_fissi.txt");
    std::ofstream(solo_fissi) << "👑 PERNI FISSI: F1=07 | F2=38\n";

    struct Caso {
        const char* nome;
        std::string ruota;
        std::string costo;
        std::string distinta;
        const char* motivo;
    };
    const Caso casi[] = {
        {"ruota che non esiste", "Atlantide", "3", file_distinta,
         "ruota sconosciuta: \"Atlantide\""},
        {"costo zero", "Bari", "0", file_distinta, "maggiore di zero"},
        {"costo oltre il tetto del programma", "Bari", "2000000000000", file_distinta,
         "il massimo che il programma pianifica"},
        {"distinta vuota", "Bari", "3", vuota, "la distinta è vuota"},
        {"distinta senza numeri fissi", "Bari", "3", senza_fissi, "riga dei numeri fissi"},
        {"distinta oltre 64 KiB", "Bari", "3", enorme, "supera 64 KiB"},
        {"distinta che è una cartella", "Bari", "3", cartella_distinta, "non è un file normale"},
        {"distinta che non esiste", "Bari", "3", cartella.file("manca.txt"), "non esiste"},
        {"posta senza lo spazio prima di €", "Bari", "11", posta_illeggibile,
         "la riga 2 (\"• 5,50€ su BARI -> [ 07, 38 ]\") non ha una posta leggibile"},
        {"solo la riga dei numeri fissi", "Bari", "2", solo_fissi,
         "la distinta non ha righe di giocata con la posta"},
        {"costo diverso da quello della distinta", "Bari", "3.5", file_distinta,
         "il costo indicato (3,50 €) non è quello della distinta (3,00 €)"},
    };
    // A snapshot of the archive's bytes, taken before any refused bet is tried.
    const std::string prima = contenuto(db);
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const auto esito = cli({"register-add", "--ruota", caso.ruota, "--profilo", "P", "--colpi",
                                "3", "--costo", caso.costo, "--distinta-file", caso.distinta});
        // Each case must exit 2 with its reason and leave the archive byte-identical to the
        // snapshot.
        EXPECT_EQ(esito.stato, 2);
        EXPECT_NE(esito.errori.find(caso.motivo), std::string::npos) << esito.errori;
        EXPECT_EQ(contenuto(db), prima);
    }
    // The check of a slip reads it as the register does: it refuses the same slip, for the
    // same reason, instead of paying it differently.
    quirenza::prova::scrivi_righe(db, {{"2026-12-12", "Bari", {7, 1, 2, 3, 4}},
                                       {"2026-12-12", "Venezia", {85, 86, 87, 88, 89}}});
    const auto verificata = cli({"verifica", "--data", "2026-12-12", "--ruota", "Bari",
                                 "--distinta-file", posta_illeggibile});
    // verifica refuses the unreadable stake with status 1, where register-add used 2, but the
    // message is the same.
    EXPECT_EQ(verificata.stato, 1);
    EXPECT_NE(verificata.errori.find("la riga 2 (\"• 5,50€ su BARI -> [ 07, 38 ]\") non ha una "
                                     "posta leggibile"),
              std::string::npos)
        << verificata.errori;
    // Any case names the wheel, which is stored under its own name.
    EXPECT_EQ(cli({"register-add", "--ruota", " bari", "--profilo", "P", "--colpi", "3", "--costo",
                   "3", "--distinta-file", file_distinta})
                  .stato,
              0);
    // The only bet in this test's register is this one, because every earlier case was refused.
    EXPECT_EQ(json_di({"register-list"})["giocate"][0]["ruota"], "Bari");
}

}  // namespace
