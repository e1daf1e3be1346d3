// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's first commands, run as a user would: init, last-date, forecast, mass,
// and the strategy commands on an archive filled by the test.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "archivio_sintetico.h"
#include "db/database.h"
#include "engine_lotto/strategia/figure_metodo.h"
#include "esegui_comando.h"

using nlohmann::json;
using quirenza::prova::esegui_comando;

namespace {

// Each test gets a fresh temporary folder and archive path, and `cli` prepends `--db` to every
// command.
class RigaDiComando : public ::testing::Test {
protected:
    quirenza::prova::CartellaTemporanea cartella;
    // Initialised from `cartella`, which therefore has to be declared above it.
    std::string db = cartella.file("archivio.db");

    quirenza::prova::EsitoComando cli(std::vector<std::string> argomenti) const {
        argomenti.insert(argomenti.begin(), {"--db", db});
        return esegui_comando(QUIRENZA_CLI, argomenti);
    }
    // A non-zero status is reported as a failure, yet the output is still parsed, which throws if
    // it is not JSON.
    json json_di(const std::vector<std::string>& argomenti) const {
        const auto esito = cli(argomenti);
        EXPECT_EQ(esito.stato, 0) << esito.errori;
        return json::parse(esito.uscita);
    }
};

// Every `probabilita_*` value anywhere in `record`, which must each be a probability.
std::vector<double> probabilita_di(const json& record) {
    // Recurses into objects and arrays. Array elements have index keys that never start with
    // "probabilita", so they are reached only through recursion. A non-numeric value is recorded
    // as -1 so the later range check fails as well.
    std::vector<double> trovate;
    for (const auto& [chiave, valore] : record.items()) {
        if (valore.is_structured()) {
            const auto interne = probabilita_di(valore);
            trovate.insert(trovate.end(), interne.begin(), interne.end());
        } else if (chiave.starts_with("probabilita")) {
            EXPECT_TRUE(valore.is_number()) << chiave;
            trovate.push_back(valore.is_number() ? valore.get<double>() : -1.0);
        }
    }
    return trovate;
}

}  // namespace

TEST_F(RigaDiComando, InitPoiPronosticoSuUnArchivioRiempito) {
    // The exact text, newline included, is what scripts compare against.
    EXPECT_EQ(cli({"init"}).uscita, "{\"ok\":true}\n");
    EXPECT_EQ(json_di({"last-date"})["data"], "Nessuna estrazione salvata");

    quirenza::prova::OpzioniArchivio piccolo;
    piccolo.estrazioni_per_ruota = 200;
    piccolo.estrazioni_cagliari_genova = 150;
    piccolo.estrazioni_nazionale = 120;
    quirenza::prova::scrivi_archivio_sintetico(db, piccolo);
    // The date of the last evening the synthetic writer produces for these sizes.
    EXPECT_EQ(json_di({"last-date"})["data"], "2026-12-12");

    const auto pronostico = cli({"forecast", "Bari"});
    ASSERT_EQ(pronostico.stato, 0) << pronostico.errori;
    // `ordered_json` keeps the printed key order, so the comparison below checks the order as well
    // as the names.
    const auto record = nlohmann::ordered_json::parse(pronostico.uscita);
    std::vector<std::string> chiavi;
    for (const auto& [chiave, valore] : record.items())
        chiavi.push_back(chiave);
    EXPECT_EQ(chiavi, (std::vector<std::string>{"ruota", "massa_numerica", "capigioco_fissi",
                                                "terzine_ambo", "terzine_terno"}));
    EXPECT_EQ(record["massa_numerica"].size(), 10u);
    EXPECT_EQ(record["capigioco_fissi"][0], record["massa_numerica"][0]);

    const json massa = json_di({"mass", "Bari", "--size", "12"});
    EXPECT_EQ(massa["massa"].size(), 12u);

    // A wheel typed in any case reads as the archive names it; a name that is no wheel is a
    // mistake in the command.
    EXPECT_EQ(json_di({"forecast", " bari "})["ruota"], "Bari");
    const auto atlantide = cli({"forecast", "Atlantide"});
    EXPECT_EQ(atlantide.stato, 2);
    EXPECT_EQ(json::parse(atlantide.uscita)["errore"], "ruota sconosciuta: \"Atlantide\"");
}

TEST_F(RigaDiComando, ComandiDiStrategia) {
    ASSERT_EQ(cli({"init"}).stato, 0);
    quirenza::prova::OpzioniArchivio piccolo;
    piccolo.estrazioni_per_ruota = 300;
    piccolo.estrazioni_cagliari_genova = 300;
    piccolo.estrazioni_nazionale = 300;
    quirenza::prova::scrivi_archivio_sintetico(db, piccolo);

    const json stats = json_di({"stats", "Conway Knot 4D Engine", "--colpi", "6"});
    // Computed from this archive, never the built-in +64.20 %.
    const auto figure = quirenza::figure_misurate(db, "Conway Knot 4D Engine", 6);
    ASSERT_TRUE(figure);
    EXPECT_EQ(stats["roi"], figure->roi);
    EXPECT_EQ(stats["ruota_max"], figure->ruota_max);

    const json backtest = json_di({"backtest", "Roma", "--n-cicli", "0", "--stop-loss", "4",
                                   "--no-equity-filter", "--profilo", "QMC Phase Rotation"});
    // With 300 draws, `(300 - 50) / 6` = 250 / 6 = 41 cycles by integer division. A stop-loss of 4
    // still gives six-draw cycles when `--max-colpi` is absent. The equity curve holds one more
    // point than there are cycles.
    EXPECT_EQ(backtest["cicli_eseguiti"], (300 - 50) / 6);
    EXPECT_EQ(backtest["_storico_esiti_metodo"].size(), 41u);
    EXPECT_EQ(backtest["equity_curve"].size(), 42u);  // no filter: every cycle traded
    // Without --max-colpi a cycle is as long as a stop-loss above six; given, it is kept.
    for (const auto& [opzioni, lunghezza] :
         {std::pair{std::vector<std::string>{"--stop-loss", "10"}, 10},
          std::pair{std::vector<std::string>{"--stop-loss", "10", "--max-colpi", "6"}, 6}}) {
        std::vector<std::string> comando = {"backtest", "Roma", "--n-cicli", "0"};
        comando.insert(comando.end(), opzioni.begin(), opzioni.end());
        const json lungo = json_di(comando);
        EXPECT_EQ(lungo["max_colpi"], lunghezza);
        EXPECT_EQ(lungo["cicli_eseguiti"], (300 - 50) / lunghezza);
    }

    const json luce = json_di({"semaforo", "Roma"});
    EXPECT_TRUE(luce["stato"] == "ROSSO" || luce["stato"] == "GIALLO" || luce["stato"] == "VERDE");

    const json migliore = json_di({"best", "--colpi", "4"});
    EXPECT_EQ(migliore["colpi"], 4);
    EXPECT_TRUE(migliore.contains("messaggio"));
    // The lead over the runner-up and chance's band around the best score, both in points.
    ASSERT_TRUE(migliore.contains("secondo")) << migliore.dump();
    EXPECT_EQ(migliore["secondo"]["colpi"], 4);
    // The lead is exactly the best score minus the runner-up's, with both profiles ranked at the
    // same number of colpi.
    EXPECT_DOUBLE_EQ(migliore["distacco"].get<double>(),
                     migliore["score"].get<double>() - migliore["secondo"]["score"].get<double>());
    ASSERT_TRUE(migliore.contains("fascia_caso")) << migliore.dump();
    EXPECT_GT(migliore["fascia_caso"].get<double>(), 0.0);

    // One unit for every probabilita_* key, whichever command prints it: a probability; the
    // light's message says the same share out of 100.
    for (const json& record :
         {luce, migliore, json_di({"ritardi", "Roma"}), json_di({"ritardi-ambi", "Roma"})}) {
        const std::vector<double> probabilita = probabilita_di(record);
        EXPECT_FALSE(probabilita.empty()) << record.dump().substr(0, 200);
        for (const double p : probabilita) {
            EXPECT_GE(p, 0.0);
            EXPECT_LE(p, 1.0);
        }
    }
    // For example, a `probabilita_caso` of 0.237 gives 23.7, which rounds to 24, so the message
    // must contain "esce 24 volt", whether it ends in "volte" or "volta".
    const auto volte = std::lround(100.0 * luce["probabilita_caso"].get<double>());
    EXPECT_NE(luce["messaggio"].get<std::string>().find("esce " + std::to_string(volte) + " volt"),
              std::string::npos)
        << luce["messaggio"];

    // A cycle of 1000 draws cannot fit in 250 usable draws, so no cycle runs and the win rate is
    // reported as 0.0.
    const json senza_cicli = json_di({"backtest", "Roma", "--n-cicli", "0", "--max-colpi", "1000"});
    EXPECT_EQ(senza_cicli["cicli_eseguiti"], 0);
    EXPECT_EQ(senza_cicli["win_rate"], 0.0);
}

TEST_F(RigaDiComando, ErroriDUsoEDatabaseIllegibile) {
    // An empty command, a missing wheel, an unknown command, a mass of 91 and zero colpi are each
    // a usage mistake: status 2, a message on stderr and a JSON `errore`.
    for (const std::vector<std::string>& sbagliati : {std::vector<std::string>{},
                                                      {"forecast"},
                                                      {"comando-inesistente"},
                                                      {"mass", "Bari", "--size", "91"},
                                                      {"backtest", "Bari", "--max-colpi", "0"}}) {
        const auto esito = cli(sbagliati);
        EXPECT_EQ(esito.stato, 2) << (sbagliati.empty() ? "" : sbagliati.front());
        EXPECT_FALSE(esito.errori.empty());
        EXPECT_TRUE(json::parse(esito.uscita).contains("errore")) << esito.uscita;
    }

    // 2048 bytes that are not a SQLite database. Each command must fail with status 1, name the
    // file, and leave its bytes untouched, `init` included.
    const std::string contenuto(2048, 'Q');
    std::ofstream(db, std::ios::binary) << contenuto;
    for (const auto& comando : {"init", "last-date", "forecast"}) {
        std::vector<std::string> argomenti = {comando};
        if (std::string(comando) == "forecast") argomenti.push_back("Bari");
        const auto esito = cli(argomenti);
        EXPECT_EQ(esito.stato, 1) << comando;
        EXPECT_NE(esito.errori.find("archivio.db"), std::string::npos) << esito.errori;
    }
    std::ifstream letto(db, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(letto)), {}), contenuto);
}
