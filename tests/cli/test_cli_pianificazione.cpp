// piano, suggest, basket, target from the shell: ordered JSON records and error handling.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "archivio_sintetico.h"
#include "engine_lotto/Strategy72Engine.h"
#include "storico_pianificazione.h"

using namespace quirenza;
using Json = nlohmann::ordered_json;

namespace {

struct Uscita {
    int stato = -1;
    std::string testo;  // standard output and standard error together
};

Uscita esegui(const std::string& argomenti) {
    const std::string comando = std::string(QUIRENZA_CLI) + " " + argomenti + " 2>&1";
    Uscita uscita;
    FILE* processo = popen(comando.c_str(), "r");
    if (processo == nullptr) return uscita;
    char buffer[4096];
    for (std::size_t letti; (letti = std::fread(buffer, 1, sizeof buffer, processo)) > 0;) {
        uscita.testo.append(buffer, letti);
    }
    const int stato = pclose(processo);
    uscita.stato = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    return uscita;
}

std::vector<std::string> chiavi(const Json& oggetto) {
    std::vector<std::string> risultato;
    for (const auto& [chiave, valore] : oggetto.items())
        risultato.push_back(chiave);
    return risultato;
}

const std::vector<std::string> CHIAVI_SUGGERIMENTO = {"ruota",
                                                      "pronostico",
                                                      "spiegazione_testuale",
                                                      "costo_effettivo",
                                                      "costo_totale_progressione",
                                                      "costo_amb",
                                                      "costo_tkt"};

}  // namespace

TEST(CliTarget, PuntataPerConcorso) {
    struct Caso {
        const char* argomenti;
        double annuo;
        double puntata;
        double cassa;
    };
    const Caso casi[] = {{"target", 10000.0, 59.0, 885.0},
                         {"target --annuo 1000", 1000.0, 10.0, 150.0},
                         {"target --annuo 5000,0", 5000.0, 29.5, 442.5}};
    for (const auto& [argomenti, annuo, puntata, cassa] : casi) {
        const Uscita uscita = esegui(argomenti);
        ASSERT_EQ(uscita.stato, 0) << uscita.testo;
        const Json record = Json::parse(uscita.testo);
        EXPECT_EQ(chiavi(record), (std::vector<std::string>{
                                      "target_annuo_eur", "target_per_concorso",
                                      "spesa_effettiva_colpo", "cassa_sicurezza_consigliata"}));
        EXPECT_EQ(record["target_annuo_eur"], annuo);
        EXPECT_DOUBLE_EQ(record["target_per_concorso"].get<double>(), annuo / 208);
        EXPECT_EQ(record["spesa_effettiva_colpo"], puntata) << argomenti;
        EXPECT_EQ(record["cassa_sicurezza_consigliata"], cassa) << argomenti;
    }
}

TEST(CliTarget, ImportoIllegibileONonFinitoRifiutato) {
    for (const char* valore : {"dieci", "10.000,00", "inf", "nan"}) {
        const Uscita uscita = esegui(std::string("target --annuo '") + valore + "'");
        EXPECT_EQ(uscita.stato, 1) << valore;
        EXPECT_NE(uscita.testo.find("non valido"), std::string::npos) << uscita.testo;
    }
}

// Bari and Milano have the hand-made history (five tickets); Genova has none.
class CliPianificazione : public ::testing::Test {
  protected:
    void SetUp() override { prova::scrivi_ruote_cinque_ticket(db, {"Bari", "Milano"}); }

    Uscita cli(const std::string& argomenti) const {
        return esegui("--db '" + db + "' " + argomenti);
    }

    prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("archivio_lotto.db");
    const std::string profilo = " --profilo '" + std::string(prova::PROFILO_FREQUENZA) + "'";
};

TEST_F(CliPianificazione, PianoDiSpesaMinima) {
    const Uscita uscita = cli("piano Bari --colpi 3" + profilo);
    ASSERT_EQ(uscita.stato, 0) << uscita.testo;
    const Json record = Json::parse(uscita.testo);
    EXPECT_EQ(chiavi(record),
              (std::vector<std::string>{"costo_base_assoluto", "costo_totale_assoluto", "piano",
                                        "num_tickets", "cassa_sicurezza_consigliata"}));
    EXPECT_EQ(record["costo_base_assoluto"], 7.0);
    EXPECT_EQ(record["costo_totale_assoluto"], 31.5);
    EXPECT_EQ(record["num_tickets"], 5);
    EXPECT_EQ(record["cassa_sicurezza_consigliata"], 94.5);
    ASSERT_EQ(record["piano"].size(), 3u);
    const Json& terzo = record["piano"][2];
    EXPECT_EQ(chiavi(terzo),
              (std::vector<std::string>{"colpo", "moltiplicatore", "costo_amb", "costo_tkt",
                                        "costo_colpo", "costo_cumulato"}));
    EXPECT_EQ(terzo["colpo"], 3);
    EXPECT_EQ(terzo["costo_colpo"], 14.0);
    EXPECT_EQ(terzo["costo_cumulato"], 31.5);
}

TEST_F(CliPianificazione, DistintaComeIlMotore) {
    // A decimal comma is accepted in the budget.
    const Uscita uscita = cli("suggest Bari --budget 100,00 --colpi 3" + profilo);
    ASSERT_EQ(uscita.stato, 0) << uscita.testo;
    const Json record = Json::parse(uscita.testo);
    EXPECT_EQ(chiavi(record), CHIAVI_SUGGERIMENTO);
    EXPECT_EQ(record["costo_effettivo"], 21.0);
    EXPECT_EQ(record["costo_totale_progressione"], 94.5);
    EXPECT_EQ(record["costo_amb"], 3.0);
    EXPECT_EQ(record["pronostico"]["capigioco_fissi"], (std::vector<int>{3, 87}));

    const auto atteso = Strategy72Engine(db).genera_suggerimento_completo_ponderato(
        "Bari", prova::PROFILO_FREQUENZA, 100.0, 3);
    ASSERT_TRUE(atteso);
    EXPECT_EQ(record["spiegazione_testuale"], atteso->spiegazione_testuale);
}

TEST_F(CliPianificazione, RecordDiErroreStampatiComeSono) {
    const std::pair<std::string, const char*> casi[] = {
        {"suggest Genova --budget 100 --colpi 3", "Estrazioni insufficienti per Genova."},
        {"suggest Bari --budget nan --colpi 3",
         "Budget non valido: inserire un importo numerico finito."},
        {"suggest Bari --budget inf --colpi 3",
         "Budget non valido: inserire un importo numerico finito."},
    };
    for (const auto& [argomenti, messaggio] : casi) {
        const Uscita uscita = cli(argomenti + profilo);
        ASSERT_EQ(uscita.stato, 0) << uscita.testo;
        EXPECT_EQ(Json::parse(uscita.testo), (Json{{"errore", messaggio}})) << argomenti;
    }
}

TEST_F(CliPianificazione, ArgomentiSbagliati) {
    const std::pair<std::string, int> casi[] = {
        {"suggest Bari --budget cento --colpi 3" + profilo, 1},  // unreadable amount
        {"basket --budget 12O --colpi 3 Bari" + profilo, 1},
        {"suggest Bari --colpi 3" + profilo, 2},                // budget missing
        {"suggest Bari --budget 100 --colpi 11" + profilo, 2},  // shots out of 1..10
        {"basket --budget 100 --colpi 3" + profilo, 2},         // no wheel
    };
    for (const auto& [argomenti, stato] : casi) {
        const Uscita uscita = cli(argomenti);
        EXPECT_EQ(uscita.stato, stato) << argomenti << "\n" << uscita.testo;
        EXPECT_FALSE(uscita.testo.empty()) << argomenti;
    }
}

TEST_F(CliPianificazione, BasketConUnaRuotaInErrore) {
    const Uscita uscita = cli("basket --budget 120 --colpi 3 Bari Genova Milano" + profilo);
    ASSERT_EQ(uscita.stato, 0) << uscita.testo;
    const Json record = Json::parse(uscita.testo);
    EXPECT_EQ(chiavi(record),
              (std::vector<std::string>{"risultati_ruote", "costo_effettivo_totale",
                                        "costo_totale_progressione", "spiegazione_testuale"}));
    EXPECT_EQ(chiavi(record["risultati_ruote"]), (std::vector<std::string>{"Bari", "Milano"}));
    EXPECT_EQ(chiavi(record["risultati_ruote"]["Milano"]), CHIAVI_SUGGERIMENTO);
    EXPECT_EQ(record["costo_effettivo_totale"], 14.0);
    EXPECT_EQ(record["costo_totale_progressione"], 63.0);

    const std::vector<std::string> ruote = {"Bari", "Genova", "Milano"};
    const Basket atteso =
        Strategy72Engine(db).genera_basket_portfolio(ruote, prova::PROFILO_FREQUENZA, 120.0, 3);
    EXPECT_EQ(record["spiegazione_testuale"], atteso.spiegazione_testuale);
    EXPECT_NE(atteso.spiegazione_testuale.find("⚠️ Errore per Genova: "), std::string::npos);
}
