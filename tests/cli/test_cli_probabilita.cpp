// SPDX-License-Identifier: GPL-3.0-or-later
// odds and baseline from the shell: one JSON object each, same seed same output.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "archivio_sintetico.h"
#include "engine_lotto/schema/schema.h"
#include "esegui_comando.h"

using Json = nlohmann::ordered_json;
using Argomenti = std::vector<std::string>;

namespace {

// Runs the CLI with exactly the given arguments. The baseline test adds --db itself.
quirenza::prova::EsitoComando cli(const Argomenti& argomenti) {
    return quirenza::prova::esegui_comando(QUIRENZA_CLI, argomenti);
}

// Keys in the order ordered_json keeps them, so each test checks the printed key order.
std::vector<std::string> chiavi(const Json& oggetto) {
    std::vector<std::string> risultato;
    for (const auto& [chiave, valore] : oggetto.items())
        risultato.push_back(chiave);
    return risultato;
}

TEST(CliOdds, RendimentiPerEuroDelleGiocate) {
    const auto esito = cli({"odds", "--biglietti", "4"});
    ASSERT_EQ(esito.stato, 0) << esito.errori;
    const Json record = Json::parse(esito.uscita);
    EXPECT_EQ(chiavi(record),
              (std::vector<std::string>{"biglietti", "probabilita_ambo_terzina",
                                        "probabilita_terno_terzina", "rendimento_ambata",
                                        "rendimento_terzina", "rendimento_distinta"}));
    // Expected return per euro of the ambata, about 0.5741.
    const double ambata = 10.334 / 18;
    // The terzina's expected return is recomputed in closed form, and the CLI's value must match
    // it to 1e-12.
    const double terzina = (3 * 105995.0 / 43949268 * (230.0 / 3) + 3741.0 / 43949268 * 4370) / 2;
    EXPECT_EQ(record["biglietti"], 4);
    EXPECT_NEAR(record["rendimento_ambata"].get<double>(), ambata, 1e-12);
    EXPECT_NEAR(record["rendimento_terzina"].get<double>(), terzina, 1e-12);
    // The slip's return is the 2:4 weighted mean of the ambata and terzina returns.
    EXPECT_NEAR(record["rendimento_distinta"].get<double>(), (2 * ambata + 4 * terzina) / 6, 1e-12);

    // A missing --biglietti and a negative count are both refused with status 2.
    EXPECT_EQ(cli({"odds"}).stato, 2);
    EXPECT_EQ(cli({"odds", "--biglietti", "-1"}).stato, 2);
}

TEST(CliBaseline, StessoSemeStessaUscita) {
    quirenza::prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("archivio.db");
    ASSERT_TRUE(quirenza::inizializza_schema(db));
    // A 600-draw archive on every wheel keeps the 30 random trials quick.
    quirenza::prova::OpzioniArchivio piccolo;
    piccolo.estrazioni_per_ruota = 600;
    piccolo.estrazioni_cagliari_genova = 600;
    piccolo.estrazioni_nazionale = 600;
    quirenza::prova::scrivi_archivio_sintetico(db, piccolo);

    const Argomenti argomenti = {
        "--db",    db,  "baseline", "Bari", "--profilo", "QMC Phase Rotation",
        "--colpi", "3", "--prove",  "30",   "--seme",    "9"};
    const auto prima = cli(argomenti);
    ASSERT_EQ(prima.stato, 0) << prima.errori;
    // The same arguments with seed 9 must print byte-identical output.
    EXPECT_EQ(cli(argomenti).uscita, prima.uscita);

    const Json record = Json::parse(prima.uscita);
    EXPECT_EQ(chiavi(record),
              (std::vector<std::string>{"ruota", "profilo", "colpi", "prove", "seme", "roi_metodo",
                                        "win_rate_metodo", "roi_caso", "win_rate_caso",
                                        "percentile_roi", "percentile_win_rate", "esito"}));
    EXPECT_EQ(record["prove"], 30);
    EXPECT_EQ(record["seme"], 9);
    EXPECT_EQ(chiavi(record["roi_caso"]), (std::vector<std::string>{"media", "p5", "p95"}));
    // The fifth percentile of the random ROI must not exceed the ninety-fifth.
    EXPECT_LE(record["roi_caso"]["p5"].get<double>(), record["roi_caso"]["p95"].get<double>());

    Argomenti altro_seme = argomenti;
    // The last argument is the seed value, so it changes from 9 to 10 and the output must differ.
    altro_seme.back() = "10";
    EXPECT_NE(cli(altro_seme).uscita, prima.uscita);

    Argomenti nessuna_prova = argomenti;
    // Index 9 is the value after --prove ("30"). Zero trials are refused with status 2.
    nessuna_prova[9] = "0";
    EXPECT_EQ(cli(nessuna_prova).stato, 2);
    EXPECT_EQ(Json::parse(cli({"--db", db, "baseline", "Atlantide"}).uscita)["errore"],
              "ruota sconosciuta: \"Atlantide\"");
}

}  // namespace
