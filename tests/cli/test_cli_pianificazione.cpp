// SPDX-License-Identifier: GPL-3.0-or-later
// piano, suggest, basket, target from the shell: ordered JSON records and error handling.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "archivio_sintetico.h"
#include "engine_lotto/Strategy72Engine.h"
#include "esegui_comando.h"
#include "storico_pianificazione.h"

using namespace quirenza;
using Json = nlohmann::ordered_json;
using Argomenti = std::vector<std::string>;
using prova::EsitoComando;

namespace {

// Runs the CLI with exactly the given arguments. Tests that need an archive add --db themselves,
// through the fixture's esegui.
EsitoComando cli(const Argomenti& argomenti) {
    return prova::esegui_comando(QUIRENZA_CLI, argomenti);
}

// Returns the keys in the order ordered_json keeps them. The tests therefore check the printed key
// order, not just which keys are present.
std::vector<std::string> chiavi(const Json& oggetto) {
    std::vector<std::string> risultato;
    for (const auto& [chiave, valore] : oggetto.items())
        risultato.push_back(chiave);
    return risultato;
}

// Key order of one wheel's suggestion. It is checked both for suggest and for each wheel inside
// basket's risultati_ruote.
const std::vector<std::string> CHIAVI_SUGGERIMENTO = {"ruota",
                                                      "pronostico",
                                                      "spiegazione_testuale",
                                                      "costo_effettivo",
                                                      "costo_totale_progressione",
                                                      "costo_amb",
                                                      "costo_tkt"};

}  // namespace

// For each annual target the test checks the stake per draw and the reserve. In all three cases
// the reserve is 15 stakes: 15 × 59 = 885, 15 × 10 = 150 and 15 × 29.5 = 442.5.
TEST(CliTarget, PuntataPerConcorso) {
    struct Caso {
        Argomenti argomenti;
        double annuo;
        double puntata;
        double cassa;
    };
    // With no --annuo the target is 10000. "5000,0" shows that a decimal comma is read.
    const Caso casi[] = {{{"target"}, 10000.0, 59.0, 885.0},
                         {{"target", "--annuo", "1000"}, 1000.0, 10.0, 150.0},
                         {{"target", "--annuo", "5000,0"}, 5000.0, 29.5, 442.5}};
    for (const auto& [argomenti, annuo, puntata, cassa] : casi) {
        const EsitoComando esito = cli(argomenti);
        ASSERT_EQ(esito.stato, 0) << esito.errori;
        const Json record = Json::parse(esito.uscita);
        EXPECT_EQ(chiavi(record),
                  (std::vector<std::string>{"target_annuo_eur", "target_per_concorso",
                                            "spesa_effettiva_colpo", "cassa_sicurezza_consigliata",
                                            "utile_atteso_positivo", "perdita_attesa_annua_minima",
                                            "avviso"}));
        // No case here expects a positive expected profit.
        EXPECT_EQ(record["utile_atteso_positivo"], false);
        // A year of draws at that stake, each euro returning the ambata's 57,41 cents at most.
        EXPECT_NEAR(record["perdita_attesa_annua_minima"].get<double>(), 208 * puntata * 0.4259,
                    0.01 * puntata);
        EXPECT_EQ(record["target_annuo_eur"], annuo);
        // The per-draw target is the annual one over 208 draws. For example, 10000 / 208 ≈ 48.08.
        EXPECT_DOUBLE_EQ(record["target_per_concorso"].get<double>(), annuo / 208);
        // The stake is compared exactly. 10000 gives 59.0 per draw, above the 48.08 target.
        EXPECT_EQ(record["spesa_effettiva_colpo"], puntata) << annuo;
        EXPECT_EQ(record["cassa_sicurezza_consigliata"], cassa) << annuo;
    }
}

// Zero is refused with status 2 whether it is written plainly or with a decimal comma and cents.
TEST(CliTarget, TargetNonPositivoRifiutato) {
    for (const char* valore : {"0", "0,00"}) {
        const EsitoComando esito = cli({"target", "--annuo", valore});
        EXPECT_EQ(esito.stato, 2) << valore;
        EXPECT_NE(Json::parse(esito.uscita)["errore"].get<std::string>().find(
                      "deve essere maggiore di 0"),
                  std::string::npos)
            << esito.uscita;
    }
}

// A word, two decimal commas, inf and nan are each refused with status 2, and the message appears
// in both the JSON and standard error.
TEST(CliTarget, ImportoIllegibileONonFinitoRifiutato) {
    for (const char* valore : {"dieci", "10,000,00", "inf", "nan"}) {
        const EsitoComando esito = cli({"target", "--annuo", valore});
        EXPECT_EQ(esito.stato, 2) << valore;
        EXPECT_NE(Json::parse(esito.uscita)["errore"].get<std::string>().find("non valido"),
                  std::string::npos)
            << esito.uscita;
        EXPECT_NE(esito.errori.find("non valido"), std::string::npos) << esito.errori;
    }
    // Dots used as thousands separators, with a decimal comma, read as 10000.
    const Json italiano = Json::parse(cli({"target", "--annuo", "10.000,00"}).uscita);
    EXPECT_EQ(italiano["target_annuo_eur"], 10000.0);
}

// The command line's own name of the plain-frequency profile that the hand-made history is
// made for.
constexpr std::string_view PROFILO_SOLA_FREQUENZA = "MIF";

// Bari and Milano have the hand-made history (five tickets); Genova has none.
class CliPianificazione : public ::testing::Test {
protected:
    // Only Bari and Milano get draws. Genova stays empty, which drives the insufficient-draws
    // error and the basket case below.
    void SetUp() override { prova::scrivi_ruote_cinque_ticket(db, {"Bari", "Milano"}); }

    // The command with the archive and the profile options added.
    EsitoComando esegui(Argomenti argomenti) const {
        // --db goes before the command and the profile goes after its arguments, so each case
        // lists only the command's own words.
        argomenti.insert(argomenti.begin(), {"--db", db});
        argomenti.insert(argomenti.end(), {"--profilo", std::string(PROFILO_SOLA_FREQUENZA)});
        return cli(argomenti);
    }

    Json record(const Argomenti& argomenti) const {
        const EsitoComando esito = esegui(argomenti);
        // A non-fatal check: even on a bad status the output is still parsed and returned, so
        // later expectations can report what was printed.
        EXPECT_EQ(esito.stato, 0) << esito.errori;
        return Json::parse(esito.uscita);
    }

    // The folder must be declared before db, which is initialised from it.
    prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("archivio_lotto.db");
};

// The shot costs scale the base 7.00 by 1, 1.5 and 2: 7.00 + 10.50 + 14.00 = 31.50. The reserve is
// three times that total, 94.50.
TEST_F(CliPianificazione, PianoDiSpesaMinima) {
    const Json piano = record({"piano", "Bari", "--colpi", "3"});
    EXPECT_EQ(chiavi(piano),
              (std::vector<std::string>{"costo_base_assoluto", "costo_totale_assoluto", "piano",
                                        "num_tickets", "cassa_sicurezza_consigliata"}));
    EXPECT_EQ(piano["costo_base_assoluto"], 7.0);
    EXPECT_EQ(piano["costo_totale_assoluto"], 31.5);
    EXPECT_EQ(piano["num_tickets"], 5);
    EXPECT_EQ(piano["cassa_sicurezza_consigliata"], 94.5);
    ASSERT_EQ(piano["piano"].size(), 3u);
    const Json& terzo = piano["piano"][2];
    EXPECT_EQ(chiavi(terzo),
              (std::vector<std::string>{"colpo", "moltiplicatore", "costo_amb", "costo_tkt",
                                        "costo_colpo", "costo_cumulato"}));
    EXPECT_EQ(terzo["colpo"], 3);
    EXPECT_EQ(terzo["costo_colpo"], 14.0);
    EXPECT_EQ(terzo["costo_cumulato"], 31.5);
}

TEST_F(CliPianificazione, DistintaComeIlMotore) {
    // A decimal comma is accepted in the budget.
    const Json suggerimento = record({"suggest", "Bari", "--budget", "100,00", "--colpi", "3"});
    // The effective cost of 21.00 is three times the plan's 7.00 base. Scaled by 1, 1.5 and 2 over
    // three shots it gives 21 + 31.5 + 42 = 94.5.
    EXPECT_EQ(chiavi(suggerimento), CHIAVI_SUGGERIMENTO);
    EXPECT_EQ(suggerimento["costo_effettivo"], 21.0);
    EXPECT_EQ(suggerimento["costo_totale_progressione"], 94.5);
    EXPECT_EQ(suggerimento["costo_amb"], 3.0);
    EXPECT_EQ(suggerimento["pronostico"]["capigioco_fissi"], (std::vector<int>{3, 87}));

    // The explanation must match what the engine itself produces for the same archive, wheel,
    // profile, budget and shots. This keeps the CLI and the library in step.
    const auto atteso = Strategy72Engine(db).genera_suggerimento_completo_ponderato(
        Ruota::di("Bari"), PROFILO_SOLA_FREQUENZA, 100.0, 3);
    ASSERT_TRUE(atteso);
    EXPECT_EQ(suggerimento["spiegazione_testuale"], atteso->spiegazione_testuale);
}

TEST_F(CliPianificazione, RecordDiErroreStampatiComeSonoConStatoUno) {
    // Genova has no draws in this archive. The suggestion fails with status 1, and standard output
    // must be exactly the errore object with the engine's message.
    const std::pair<Argomenti, const char*> casi[] = {
        {{"suggest", "Genova", "--budget", "100", "--colpi", "3"},
         "Estrazioni insufficienti per Genova."},
    };
    for (const auto& [argomenti, messaggio] : casi) {
        const EsitoComando esito = esegui(argomenti);
        EXPECT_EQ(esito.stato, 1) << argomenti[1];
        EXPECT_EQ(Json::parse(esito.uscita), (Json{{"errore", messaggio}})) << argomenti[1];
    }
}

TEST_F(CliPianificazione, ArgomentiSbagliati) {
    const std::pair<Argomenti, int> casi[] = {
        {{"suggest", "Bari", "--budget", "cento", "--colpi", "3"}, 2},  // unreadable amount
        {{"basket", "--budget", "12O", "--colpi", "3", "Bari"}, 2},
        {{"basket", "--budget", "nan", "--colpi", "3", "Bari"}, 2},
        {{"suggest", "Bari", "--colpi", "3"}, 2},                           // budget missing
        {{"suggest", "Bari", "--budget", "100", "--colpi", "11"}, 2},       // shots out of 1..10
        {{"basket", "--budget", "100", "--colpi", "3"}, 2},                 // no wheel
        {{"suggest", "Bari", "--budget", "100000,01", "--colpi", "3"}, 2},  // above the cap
        {{"basket", "--budget", "99.999.999.999", "--colpi", "3", "Bari"}, 2},
    };
    for (const auto& [argomenti, stato] : casi) {
        const EsitoComando esito = esegui(argomenti);
        EXPECT_EQ(esito.stato, stato) << esito.errori;
        EXPECT_TRUE(Json::parse(esito.uscita).contains("errore")) << esito.uscita;
        EXPECT_FALSE(esito.errori.empty());
    }
}

TEST_F(CliPianificazione, BasketConUnaRuotaInErrore) {
    const Json basket =
        record({"basket", "--budget", "120", "--colpi", "3", "Bari", "Genova", "Milano"});
    // The basket record's keys are checked in their printed order.
    EXPECT_EQ(chiavi(basket), (std::vector<std::string>{"risultati_ruote", "costo_effettivo_totale",
                                                        "costo_totale_progressione", "conforme",
                                                        "spiegazione_testuale"}));
    // Genova, whose suggestion failed, is missing from risultati_ruote. It is reported only in the
    // explanation.
    EXPECT_EQ(chiavi(basket["risultati_ruote"]), (std::vector<std::string>{"Bari", "Milano"}));
    EXPECT_EQ(chiavi(basket["risultati_ruote"]["Milano"]), CHIAVI_SUGGERIMENTO);
    // Genova gets no share: Bari and Milano each get their 31.50 minimum and half of the 57.00
    // left, 60.00, which plays stakes 1.50 (seven tickets of 1.50, 2.50 and 3.00: 49.00).
    EXPECT_EQ(basket["costo_effettivo_totale"], 21.0);
    EXPECT_EQ(basket["costo_totale_progressione"], 98.0);

    const std::vector<Ruota> ruote = {Ruota::di("Bari"), Ruota::di("Genova"), Ruota::di("Milano")};
    // The engine builds the same basket so that the CLI's explanation can be compared with it.
    // That explanation carries the warning for Genova.
    const Basket atteso =
        Strategy72Engine(db).genera_basket_portfolio(ruote, PROFILO_SOLA_FREQUENZA, 120.0, 3);
    EXPECT_EQ(basket["spiegazione_testuale"], atteso.spiegazione_testuale);
    EXPECT_NE(atteso.spiegazione_testuale.find("⚠️ Errore per Genova: "), std::string::npos);
}

// --registra books each wheel's slip as its own bet; a wheel with an open bet of the method is
// refused and named (status 1), the others stay booked.
TEST_F(CliPianificazione, BasketRegistratoUnaGiocataPerRuota) {
    // --registra comes last, after the wheels. The same list is run twice in this test.
    const Argomenti comando = {"basket", "--budget", "120",    "--colpi",
                               "3",      "Bari",     "Milano", "--registra"};
    const EsitoComando prima = esegui(comando);
    ASSERT_EQ(prima.stato, 0) << prima.errori;
    const Json registrazione = Json::parse(prima.uscita)["registrazione"];
    ASSERT_EQ(registrazione["registrate"].size(), 2u);
    EXPECT_EQ(registrazione["registrate"][0]["ruota"], "Bari");
    EXPECT_EQ(registrazione["registrate"][1]["ruota"], "Milano");
    EXPECT_TRUE(registrazione["rifiutate"].empty());
    // After the first run the archive holds exactly two bets, one per wheel, and the profile given
    // on the command line is stored with them.
    const auto giocate = Strategy72Engine(db).elenca_giocate_crm(false);
    ASSERT_TRUE(giocate);
    ASSERT_EQ(giocate->size(), 2u);
    EXPECT_EQ(giocate->front().profilo, std::optional<std::string>(PROFILO_SOLA_FREQUENZA));

    // The same basket again: both wheels already have their open bet.
    const EsitoComando di_nuovo = esegui(comando);
    // On the rerun both wheels are refused, the command exits 1 and the register still holds
    // exactly two bets.
    EXPECT_EQ(di_nuovo.stato, 1);
    const Json rifiutata = Json::parse(di_nuovo.uscita)["registrazione"];
    EXPECT_TRUE(rifiutata["registrate"].empty());
    ASSERT_EQ(rifiutata["rifiutate"].size(), 2u);
    EXPECT_NE(rifiutata["rifiutate"][0]["motivo"].get<std::string>().find("POSIZIONE GIÀ ATTIVA"),
              std::string::npos);
    // Standard error names each refused wheel in capitals.
    EXPECT_NE(di_nuovo.errori.find("BARI non registrata"), std::string::npos) << di_nuovo.errori;
    EXPECT_EQ(Strategy72Engine(db).elenca_giocate_crm(false)->size(), 2u);
}
