// SPDX-License-Identifier: GPL-3.0-or-later
// schedina from the shell: the ticket's odds without an archive, its check on an evening, its
// history equal to a count made apart from the program, and the tickets it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "archivio_sintetico.h"
#include "engine_lotto/schema/schema.h"
#include "esegui_comando.h"
#include "rifiuto_atteso.h"

using Json = nlohmann::ordered_json;
using Argomenti = std::vector<std::string>;

namespace {

quirenza::prova::EsitoComando cli(const Argomenti& argomenti) {
    return quirenza::prova::esegui_comando(QUIRENZA_CLI, argomenti);
}

TEST(CliSchedina, CostoEQuoteSenzaArchivio) {
    const auto esito =
        cli({"--db", "/nessuna/cartella/archivio.db", "schedina", "--numeri", "12 34 56",
             "--puntate", "ambo=1 terno=0,50", "--ruote", "napoli Roma"});
    ASSERT_EQ(esito.stato, 0) << esito.uscita << esito.errori;
    const Json record = Json::parse(esito.uscita);
    EXPECT_EQ(record["numeri"], Json::parse("[12, 34, 56]"));
    EXPECT_EQ(record["ruote"], Json::parse(R"(["Napoli", "Roma"])"));
    EXPECT_DOUBLE_EQ(record["costo"].get<double>(), 1.5);
    const Json& quote = record["quote"];
    ASSERT_EQ(quote["per_sorte"].size(), 2U);
    EXPECT_EQ(quote["per_sorte"][1]["sorte"], "terno");
    // Ambo 57,43 € and terno 35,24 € per 100 €, weighted by the stakes: 1 € and 0,50 €.
    const double ambo = 230.0 * 10 / 4005;
    const double terno = 4140.0 * 10 / 117480;
    EXPECT_NEAR(quote["rendimento_netto_per_100"].get<double>(), (ambo + terno / 2) / 1.5 * 100,
                1e-9);
    EXPECT_FALSE(record.contains("vincita_lorda"));
}

TEST(CliSchedina, VerificaEStoricoSullArchivio) {
    quirenza::prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("archivio.db");
    ASSERT_TRUE(quirenza::inizializza_schema(db));
    quirenza::prova::scrivi_righe(db, {{"2026-03-05", "Napoli", {12, 34, 1, 2, 3}},
                                       {"2026-03-05", "Roma", {56, 7, 8, 9, 10}},
                                       {"2026-03-07", "Napoli", {4, 5, 6, 7, 8}},
                                       {"2026-03-07", "Roma", {12, 56, 34, 9, 10}}});
    const Argomenti biglietto = {"--db",        db,          "schedina",
                                 "--numeri",    "12 34 56",  "--ruote",
                                 "Napoli Roma", "--puntate", "ambo=1 terno=0,50"};
    Argomenti con_data = biglietto;
    con_data.insert(con_data.end(), {"--data", "2026-03-05"});
    const auto esito = cli(con_data);
    ASSERT_EQ(esito.stato, 0) << esito.uscita << esito.errori;
    const Json record = Json::parse(esito.uscita);
    // 12-34 on Napoli: 1 € over three ambi and two wheels.
    const double ambo = 1.0 / 6 * 250;
    EXPECT_NEAR(record["vincita_lorda"].get<double>(), ambo, 1e-9);
    EXPECT_NEAR(record["vincita_netta"].get<double>(), ambo * 0.92, 1e-9);
    ASSERT_EQ(record["dettaglio"].size(), 1U);
    const Json& vincita = record["dettaglio"][0];
    EXPECT_EQ(vincita["ruota"], "Napoli");
    EXPECT_EQ(vincita["sorte"], "ambo");
    EXPECT_EQ(vincita["numeri"], Json::parse("[12, 34]"));
    EXPECT_NEAR(vincita["lordo"].get<double>(), ambo, 1e-9);
    EXPECT_NEAR(vincita["netto"].get<double>(), ambo * 0.92, 1e-9);
    EXPECT_EQ(record["estrazioni"]["Roma"], Json::parse("[56, 7, 8, 9, 10]"));

    Argomenti storico = biglietto;
    storico.push_back("--storico");
    const Json tutto = Json::parse(cli(storico).uscita)["storico"];
    // 07/03 on Roma: three ambi and the terno (0,25 € on the wheel).
    EXPECT_EQ(tutto["estrazioni"], 2);
    EXPECT_EQ(tutto["vincite"]["ambo"]["combinazioni"], 4);
    EXPECT_EQ(tutto["vincite"]["terno"]["serate"], 1);
    EXPECT_NEAR(tutto["vinto_lordo"].get<double>(), 4 * ambo + 0.25 * 4500, 1e-9);
    EXPECT_DOUBLE_EQ(tutto["giocato"].get<double>(), 3.0);
    storico.insert(storico.end(), {"--dal", "2026-03-06"});
    EXPECT_EQ(Json::parse(cli(storico).uscita)["storico"]["estrazioni"], 1);

    con_data.back() = "2026-03-06";
    const auto senza = cli(con_data);
    EXPECT_EQ(senza.stato, 1);
    EXPECT_NE(senza.uscita.find("nessuna estrazione di Napoli, Roma il 2026-03-06"),
              std::string::npos)
        << senza.uscita;
}

TEST(CliSchedina, RifiutaIBigliettiCheIlGiocoNonAmmette) {
    quirenza::prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("mai_creato.db");
    const struct {
        const char* numeri;
        const char* puntate;
        Argomenti ruote;
        const char* motivo;
    } casi[] = {
        {"12 91", "ambo=1", {"--ruote", "Bari"}, "il numero 91 è fuori da 1-90"},
        {"12 12", "ambo=1", {"--ruote", "Bari"}, "il numero 12 è ripetuto"},
        {"1 2 3 4 5 6 7 8 9 10 11", "ambo=1", {"--tutte"}, "al più 10 numeri, non 11"},
        {"1 2", "terno=1", {"--ruote", "Bari"}, "il terno vuole almeno 3 numeri"},
        {"1 2", "ambo=1,20", {"--ruote", "Bari"}, "non è un multiplo di 0,50"},
        {"1 2", "ambo=0,50", {"--ruote", "Bari"}, "costa almeno 1,00 €"},
        {"1 2", "ambo=250", {"--ruote", "Bari"}, "oltre il massimo di 200,00 €"},
        {"1 2", "ambo=1", {"--ruote", "Bari Pisa"}, "ruota sconosciuta: \"Pisa\""},
        {"1 2", "ambo=1", {"--ruote", "Bari bari"}, "la ruota Bari è ripetuta"},
        {"1 2", "ambo=1", {}, "indicare le ruote"},
        {"1 x", "ambo=1", {"--tutte"}, "numero non leggibile: \"x\""},
        {"1 2", "ambata=1", {"--tutte"}, "Puntata non valida: \"ambata=1\""},
        {"1 2", "ambo", {"--tutte"}, "Puntata non valida: \"ambo\""},
        {"1 2", "ambo=1 ambo=x", {"--tutte"}, "\"x\""},
        {"1 2", "ambo=1", {"--ruote", "Bari", "--tutte"}, "non si usano insieme"},
        {"1 2", "ambo=1", {"--tutte", "--posizione", "6"}, "fuori dall'intervallo"},
        {"1 2", "ambo=1", {"--tutte", "--posizione", "2"}, "vuole una posta sull'estratto"},
        {"1 2", "ambo=1", {"--tutte", "--data", "2026-13-45"}, "data non valida"},
        {"1 2", "ambo=1", {"--tutte", "--dal", "2026-01-01"}, "vale solo insieme a --storico"},
    };
    // With --storico the command would open the archive: a refusal must come before.
    for (const auto& caso : casi) {
        Argomenti argomenti = {"--db",      db,          "schedina",   "--numeri",
                               caso.numeri, "--puntate", caso.puntate, "--storico"};
        argomenti.insert(argomenti.end(), caso.ruote.begin(), caso.ruote.end());
        if (std::string(caso.motivo).find("--storico") != std::string::npos)
            std::erase(argomenti, "--storico");
        EXPECT_TRUE(quirenza::prova::rifiutato_per(cli(argomenti), caso.motivo));
    }
    EXPECT_FALSE(std::filesystem::exists(db));
}

// A ticket booked for three draws: the advancement settles it on the first that pays, and the
// register's check of that draw and the ticket's own check give the same amount.
TEST(CliSchedina, RegistrataSaldataEVerificataAllaStessaCifra) {
    quirenza::prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("archivio.db");
    ASSERT_TRUE(quirenza::inizializza_schema(db));
    quirenza::prova::scrivi_righe(
        db, {{"2026-03-03", "Napoli", {1, 2, 3, 4, 5}}, {"2026-03-03", "Roma", {1, 2, 3, 4, 5}}});
    const Argomenti biglietto = {"--numeri",          "12 34 56", "--puntate",
                                 "ambo=1 terno=0,50", "--ruote",  "Napoli Roma"};
    Argomenti registra = {"--db",   db,          "register-add-schedina", "--colpi", "3",
                          "--data", "2026-03-04"};
    registra.insert(registra.end(), biglietto.begin(), biglietto.end());
    const auto registrata = cli(registra);
    ASSERT_EQ(registrata.stato, 0) << registrata.uscita << registrata.errori;
    const Json record = Json::parse(registrata.uscita);
    EXPECT_EQ(record["ruota"], "Napoli");
    EXPECT_EQ(record["profilo"], "La Mia Schedina 12-34-56");
    EXPECT_DOUBLE_EQ(record["costo_impegnato"].get<double>(), 4.5);
    // The same ticket again while open is refused; another is a bet of its own.
    EXPECT_EQ(cli(registra).stato, 1);

    // 07/03 pays nothing; on 10/03 12, 34 and 56 come out on Napoli, and Milano, the twin the
    // ticket does not play, has no draw.
    quirenza::prova::scrivi_righe(db, {{"2026-03-07", "Napoli", {7, 8, 9, 10, 11}},
                                       {"2026-03-07", "Roma", {7, 8, 9, 10, 11}},
                                       {"2026-03-10", "Napoli", {12, 34, 56, 1, 2}},
                                       {"2026-03-10", "Roma", {12, 40, 41, 42, 43}}});
    ASSERT_EQ(cli({"--db", db, "register-advance"}).stato, 0);
    const Json giocata = Json::parse(cli({"--db", db, "register-list"}).uscita)["giocate"][0];
    EXPECT_EQ(giocata["stato"], "VINTA (Colpo 2)");
    EXPECT_DOUBLE_EQ(giocata["spesa_accumulata"].get<double>(), 3.0);
    // Three ambi at 1 € / (3 × 2) and the terno at 0,25 €, net.
    const double netto = (3 * 250.0 / 6 + 0.25 * 4500) * 0.92;
    EXPECT_NEAR(giocata["incasso"].get<double>(), netto, 1e-9);

    const auto verifica = cli({"--db", db, "verifica", "--data", "2026-03-10", "--giocata", "1"});
    ASSERT_EQ(verifica.stato, 0) << verifica.uscita;
    EXPECT_NEAR(Json::parse(verifica.uscita)["vincita"].get<double>(), netto, 1e-9);
    Argomenti controllo = {"--db", db, "schedina", "--data", "2026-03-10"};
    controllo.insert(controllo.end(), biglietto.begin(), biglietto.end());
    EXPECT_NEAR(Json::parse(cli(controllo).uscita)["vincita_netta"].get<double>(), netto, 1e-9);

    // Refused before anything is written: a run too long, a ticket the game does not allow.
    for (const Argomenti& sbagliato :
         {Argomenti{"--db", db, "register-add-schedina", "--colpi", "11", "--numeri", "1 2",
                    "--puntate", "ambo=1", "--tutte"},
          Argomenti{"--db", db, "register-add-schedina", "--numeri", "1 91", "--puntate", "ambo=1",
                    "--tutte"}})
        EXPECT_EQ(cli(sbagliato).stato, 2);
    EXPECT_EQ(Json::parse(cli({"--db", db, "register-list"}).uscita)["giocate"].size(), 1U);
}

// A ticket whose stakes rise with the spending plan is shown at the next shot as it is to be
// played, each bet type's stake grown on its own and kept on the game's 0,50 € grid (1,5 times
// 0,50 is 0,75, which rounds up to 1,00), never a share of the line's total.
TEST(CliSchedina, ProssimoColpoAllePosteDiQuelColpo) {
    quirenza::prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("archivio.db");
    ASSERT_TRUE(quirenza::inizializza_schema(db));
    const auto registrata = cli({"--db", db, "register-add-schedina", "--colpi", "3",
                                 "--progressione", "--data", "2026-03-04", "--numeri", "12 34",
                                 "--puntate", "estratto=0,50 ambo=1", "--ruote", "Napoli"});
    ASSERT_EQ(registrata.stato, 0) << registrata.uscita << registrata.errori;
    // Shots: 1,50 €, then 1,00 + 1,50, then 1,00 + 2,00.
    EXPECT_DOUBLE_EQ(Json::parse(registrata.uscita)["costo_impegnato"].get<double>(), 7.0);
    quirenza::prova::scrivi_righe(db, {{"2026-03-05", "Napoli", {7, 8, 9, 10, 11}}});
    ASSERT_EQ(cli({"--db", db, "register-advance"}).stato, 0);

    const auto prossimo = cli({"--db", db, "register-next", "1"});
    ASSERT_EQ(prossimo.stato, 0) << prossimo.uscita << prossimo.errori;
    const Json istruzioni = Json::parse(prossimo.uscita);
    EXPECT_EQ(istruzioni["colpo_da_giocare"], 2);
    const std::string distinta = istruzioni["distinta_da_giocare"];
    EXPECT_NE(distinta.find("Estratto 1,00 € · Ambo 1,50 €"), std::string::npos) << distinta;
}

// The check of a booked ticket names the bet type that won: one number of an estratto and
// ambo line is an estratto, not an ambo.
TEST(CliSchedina, LaVerificaNominaLaSorteVinta) {
    quirenza::prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("archivio.db");
    ASSERT_TRUE(quirenza::inizializza_schema(db));
    ASSERT_EQ(cli({"--db", db, "register-add-schedina", "--data", "2026-03-04", "--numeri", "39 59",
                   "--puntate", "estratto=1,50 ambo=2", "--ruote", "Napoli"})
                  .stato,
              0);
    quirenza::prova::scrivi_righe(db, {{"2026-03-05", "Napoli", {39, 8, 9, 10, 11}}});
    ASSERT_EQ(cli({"--db", db, "register-advance"}).stato, 0);
    const auto verifica = cli({"--db", db, "verifica", "--data", "2026-03-05", "--giocata", "1"});
    ASSERT_EQ(verifica.stato, 0) << verifica.uscita << verifica.errori;
    const Json dettaglio = Json::parse(verifica.uscita)["dettaglio"];
    ASSERT_EQ(dettaglio.size(), 1U);
    EXPECT_NE(dettaglio[0].get<std::string>().find(": estratto 39 → "), std::string::npos)
        << dettaglio[0];
}

// Every ticket of the script's table (each type, 1 to 10 numbers, one wheel, several, all
// ten, the estratto on a position) paid by the program as the independent count pays it.
TEST(CliSchedina, StoricoUgualeAlConteggioIndipendente) {
    quirenza::prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("archivio.db");
    ASSERT_TRUE(quirenza::inizializza_schema(db));
    quirenza::prova::OpzioniArchivio opzioni;
    opzioni.estrazioni_per_ruota = 1500;
    opzioni.estrazioni_cagliari_genova = 1300;
    opzioni.estrazioni_nazionale = 700;
    quirenza::prova::scrivi_archivio_sintetico(db, opzioni);
    const auto esito = quirenza::prova::esegui_comando(QUIRENZA_CONTA_BIGLIETTI,
                                                       {"--db", db, "--cli", QUIRENZA_CLI});
    EXPECT_EQ(esito.stato, 0) << esito.uscita << esito.errori;
    EXPECT_NE(esito.uscita.find("12 biglietti su 12 uguali al conteggio"), std::string::npos)
        << esito.uscita;
}

}  // namespace
