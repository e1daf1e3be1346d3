// SPDX-License-Identifier: GPL-3.0-or-later
// ritardi, ritardi-ambi and verifica run as a script would: the JSON shapes, the figures of a
// tiny archive counted by hand, and the exit status of every refusal.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "archivio_sintetico.h"
#include "engine_lotto/schema/schema.h"
#include "esegui_comando.h"

using nlohmann::ordered_json;
using quirenza::prova::esegui_comando;
using quirenza::prova::EsitoComando;

namespace {

// Bari: 1 2 3 4 5 on the 10th, 1 6 7 8 9 on the 12th; Venezia only on the 12th.
constexpr const char* DISTINTA =
    "🎯 DISTINTA DI GIOCATA UFFICIALE - QMC Phase Rotation\n"
    "Ruota: BARI (Paracadute: VENEZIA)\n"
    "👑 PERNI FISSI: F1=06 | F2=40\n"
    "   • 2,00 € su BARI -> [ 06, 40 ]\n"
    "   • 2,00 € su VENEZIA -> [ 06, 40 ]\n"
    "   • Ticket 3: 1,00 € su BARI -> Ambo (0,50€), Terno (0,50€): [ 07 - 08 - 50 ]\n";

// Every test starts from two Bari draws, one Venezia draw on the 12th and a slip file. Members are
// built before SetUp runs, cartella first, because db and file_distinta take their paths from it.
class StatisticheArchivioDaRigaDiComando : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(quirenza::inizializza_schema(db));
        // Two Bari draws, so every delay counted below is 0, 1 or 2.
        quirenza::prova::scrivi_righe(db, {{"2026-12-10", "Bari", {1, 2, 3, 4, 5}},
                                           {"2026-12-12", "Bari", {1, 6, 7, 8, 9}},
                                           {"2026-12-12", "Venezia", {40, 41, 42, 43, 44}}});
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any command reads it.
        std::ofstream(file_distinta) << DISTINTA;
    }

    // Prepends --db and this fixture's archive to every command.
    EsitoComando cli(std::vector<std::string> argomenti) const {
        argomenti.insert(argomenti.begin(), {"--db", db});
        return esegui_comando(QUIRENZA_CLI, argomenti);
    }

    // Returns the parsed output of a command that must succeed. A wrong status is recorded as a
    // failure, but parsing still runs.
    ordered_json json_di(const std::vector<std::string>& argomenti) const {
        const auto esito = cli(argomenti);
        EXPECT_EQ(esito.stato, 0) << esito.errori;
        return ordered_json::parse(esito.uscita);
    }

    // Keys in their printed order, which ordered_json keeps.
    static std::vector<std::string> chiavi(const ordered_json& oggetto) {
        std::vector<std::string> elenco;
        for (const auto& [chiave, valore] : oggetto.items())
            elenco.push_back(chiave);
        return elenco;
    }

    quirenza::prova::CartellaTemporanea cartella;
    std::string db = cartella.file("archivio.db");
    std::string file_distinta = cartella.file("distinta.txt");
};

TEST_F(StatisticheArchivioDaRigaDiComando, RitardiDiTutteLeRuoteODiUna) {
    const auto tutte = json_di({"ritardi"});
    // Without a wheel argument, the output has a single "ruote" key listing all eleven wheels,
    // Nazionale last.
    EXPECT_EQ(chiavi(tutte), std::vector<std::string>{"ruote"});
    EXPECT_EQ(chiavi(tutte["ruote"]),
              (std::vector<std::string>{"Bari", "Cagliari", "Firenze", "Genova", "Milano", "Napoli",
                                        "Palermo", "Roma", "Torino", "Venezia", "Nazionale"}));
    const auto& bari = tutte["ruote"]["Bari"];
    EXPECT_EQ(chiavi(bari), (std::vector<std::string>{"estrazioni", "ultima", "numeri"}));
    EXPECT_EQ(bari["estrazioni"], 2);
    EXPECT_EQ(bari["ultima"], "2026-12-12");
    ASSERT_EQ(bari["numeri"].size(), 90U);
    EXPECT_EQ(chiavi(bari["numeri"][0]),
              (std::vector<std::string>{"numero", "ritardo", "ritardo_max", "frequenza",
                                        "probabilita_caso"}));
    const struct {
        int numero, ritardo, ritardo_max, frequenza;
    } attesi[] = {{1, 0, 0, 2}, {2, 1, 1, 1}, {6, 0, 1, 1}, {90, 2, 2, 0}};
    for (const auto& atteso : attesi) {
        const auto& riga = bari["numeri"][atteso.numero - 1];
        EXPECT_EQ(riga["numero"], atteso.numero);
        EXPECT_EQ(riga["ritardo"], atteso.ritardo) << atteso.numero;
        EXPECT_EQ(riga["ritardo_max"], atteso.ritardo_max) << atteso.numero;
        EXPECT_EQ(riga["frequenza"], atteso.frequenza) << atteso.numero;
    }
    // 85/90 is the chance that one number is missing from five drawn. Number 90 has missed two
    // draws, so its figure is (85/90)².
    EXPECT_DOUBLE_EQ(bari["numeri"][89]["probabilita_caso"].get<double>(),
                     (85.0 / 90.0) * (85.0 / 90.0));
    // Roma has no draws. When all wheels are listed this gives a zero count and a null date, not
    // an error.
    EXPECT_EQ(tutte["ruote"]["Roma"]["estrazioni"], 0);
    EXPECT_TRUE(tutte["ruote"]["Roma"]["ultima"].is_null());

    // The lower-case name is accepted and printed as Bari, and --ultime 1 keeps only the newest
    // draw.
    const auto una = json_di({"ritardi", "bari", "--ultime", "1"});
    EXPECT_EQ(chiavi(una["ruote"]), std::vector<std::string>{"Bari"});
    EXPECT_EQ(una["ruote"]["Bari"]["estrazioni"], 1);
    EXPECT_EQ(una["ruote"]["Bari"]["numeri"][1]["ritardo"], 1);  // 2 is not in the newest draw
}

TEST_F(StatisticheArchivioDaRigaDiComando, AmbiPiuInRitardoPrima) {
    const auto ambi = json_di({"ritardi-ambi", "Bari", "--primi", "2"});
    // The object's key order.
    EXPECT_EQ(chiavi(ambi), (std::vector<std::string>{"ruota", "estrazioni", "ambi"}));
    EXPECT_EQ(ambi["ruota"], "Bari");
    EXPECT_EQ(ambi["estrazioni"], 2);
    ASSERT_EQ(ambi["ambi"].size(), 2U);
    EXPECT_EQ(chiavi(ambi["ambi"][0]), (std::vector<std::string>{"ambo", "ritardo", "ritardo_max",
                                                                 "frequenza", "probabilita_caso"}));
    // A given pair is among five drawn numbers with chance 2/801, so it misses with 799/801,
    // squared for two draws.
    EXPECT_DOUBLE_EQ(ambi["ambi"][0]["probabilita_caso"].get<double>(),
                     (799.0 / 801.0) * (799.0 / 801.0));
    // Never drawn together: delay 2; 1-2 .. 1-9 came out, so 1-10 and 1-11 lead.
    EXPECT_EQ(ambi["ambi"][0]["ambo"], ordered_json::array({1, 10}));
    EXPECT_EQ(ambi["ambi"][1]["ambo"], ordered_json::array({1, 11}));
    EXPECT_EQ(ambi["ambi"][0]["ritardo"], 2);
    // Without --primi, twenty pairs are listed.
    EXPECT_EQ(json_di({"ritardi-ambi", "Bari"})["ambi"].size(), 20U);
}

TEST_F(StatisticheArchivioDaRigaDiComando, VerificaAllePosteStampate) {
    // The slip plays Bari with Venezia as its twin, with two 2,00 € ambate and one 1,00 € ticket.
    const auto esito =
        json_di({"verifica", "--data", "2026-12-12", "--distinta-file", file_distinta});
    EXPECT_EQ(chiavi(esito),
              (std::vector<std::string>{"data", "ruota", "ruota_gemella", "vincita", "dettaglio"}));
    EXPECT_EQ(esito["data"], "2026-12-12");
    EXPECT_EQ(esito["ruota"], "Bari");
    EXPECT_EQ(esito["ruota_gemella"], "Venezia");
    // 06 on Bari and 40 on Venezia, each half of a 2,00 € ambata; ambo 07-08 at 1,00 €.
    EXPECT_NEAR(esito["vincita"].get<double>(), 10.334 * 2 + 230.0 / 3 / 2, 1e-9);
    // One row each for 06 on Bari, 40 on Venezia and the ambo 07-08.
    EXPECT_EQ(esito["dettaglio"].size(), 3U);
}

TEST_F(StatisticheArchivioDaRigaDiComando, RifiutiConLoStatoGiusto) {
    // A slip whose only line comes without a "Ruota:" header.
    const std::string senza_ruota = cartella.file("senza_ruota.txt");
    std::ofstream(senza_ruota) << "   • Ticket 3: 1,00 € su BARI -> [ 07 - 08 - 50 ]\n";
    const std::string non_utf8 = cartella.file("non_utf8.txt");
    // The byte 0xff cannot occur in UTF-8, so this file has to be refused as text.
    std::ofstream(non_utf8) << "Ruota: BARI\xff\n";
    // Status 2 marks a bad request: unknown wheel, bad count, bad date, or an unreadable or absent
    // slip. Status 1 marks a well-formed request the archive cannot answer. 4006 is one more than
    // C(90,2) = 4005 possible pairs. The 10th has a Bari draw but no Venezia draw for the twin.
    const struct {
        const char* nome;
        std::vector<std::string> argomenti;
        int stato;
    } casi[] = {
        {"ruota sconosciuta", {"ritardi", "Rome"}, 2},
        {"ultime non numerica", {"ritardi", "--ultime", "tante"}, 2},
        {"ultime zero", {"ritardi", "--ultime", "0"}, 2},
        {"ambi senza ruota", {"ritardi-ambi"}, 2},
        {"ruota senza estrazioni", {"ritardi", "Roma"}, 1},
        {"ambi di una ruota senza estrazioni", {"ritardi-ambi", "Roma"}, 1},
        {"primi oltre gli ambi possibili", {"ritardi-ambi", "Bari", "--primi", "4006"}, 2},
        {"data impossibile",
         {"verifica", "--data", "2026-13-45", "--distinta-file", file_distinta},
         2},
        {"distinta senza ruota",
         {"verifica", "--data", "2026-12-12", "--distinta-file", senza_ruota},
         2},
        {"distinta non UTF-8",
         {"verifica", "--data", "2026-12-12", "--distinta-file", non_utf8},
         2},
        {"distinta assente",
         {"verifica", "--data", "2026-12-12", "--distinta-file", cartella.file("no.txt")},
         2},
        {"nessuna estrazione quel giorno",
         {"verifica", "--data", "2026-12-11", "--distinta-file", file_distinta},
         1},
        {"gemella senza estrazione",
         {"verifica", "--data", "2026-12-10", "--distinta-file", file_distinta},
         1},
    };
    // Every refusal must still print JSON, and its only key must be "errore".
    for (const auto& caso : casi) {
        const auto esito = cli(caso.argomenti);
        EXPECT_EQ(esito.stato, caso.stato) << caso.nome << ": " << esito.uscita;
        // Parsing without exceptions returns a discarded value on bad JSON, so plain-text output
        // fails the assertion instead of throwing out of the loop.
        const auto uscita = ordered_json::parse(esito.uscita, nullptr, false);
        ASSERT_FALSE(uscita.is_discarded()) << caso.nome;
        EXPECT_EQ(chiavi(uscita), std::vector<std::string>{"errore"}) << caso.nome;
    }
    // A database path that does not exist gives status 1.
    const auto senza_archivio =
        esegui_comando(QUIRENZA_CLI, {"--db", cartella.file("manca.db"), "ritardi"});
    EXPECT_EQ(senza_archivio.stato, 1);
    // A schema with no draws gives status 1 with a message about the missing draws.
    const std::string vuoto = cartella.file("vuoto.db");
    ASSERT_TRUE(quirenza::inizializza_schema(vuoto));
    const auto archivio_vuoto = esegui_comando(QUIRENZA_CLI, {"--db", vuoto, "ritardi"});
    EXPECT_EQ(archivio_vuoto.stato, 1) << archivio_vuoto.uscita;
    EXPECT_NE(archivio_vuoto.uscita.find("nessuna estrazione"), std::string::npos);
}

}  // namespace
