// SPDX-License-Identifier: GPL-3.0-or-later
// leaderboard-recompute run as a user would: the rows as one JSON object, the table replaced,
// and a failed write that reports itself and leaves the old table in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "archivio_sintetico.h"
#include "db/database.h"
#include "engine_lotto/schema/schema.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "esegui_comando.h"

using nlohmann::ordered_json;
using quirenza::prova::esegui_comando;

namespace {

// Each test gets a fresh schema filled with a small synthetic archive and runs the recompute
// through the program as a separate process.
class RicalcoloDaRigaDiComando : public ::testing::Test {
protected:
    // cartella must stay declared before db, because members initialize in declaration order and
    // db's initializer calls cartella.file.
    quirenza::prova::CartellaTemporanea cartella;
    std::string db = cartella.file("archivio.db");

    // The schema is created first. The archive is kept small with 200 draws per wheel and fewer
    // for Cagliari, Genova and the Nazionale, so the recompute runs quickly.
    void SetUp() override {
        ASSERT_TRUE(quirenza::inizializza_schema(db));
        quirenza::prova::OpzioniArchivio piccolo;
        piccolo.estrazioni_per_ruota = 200;
        piccolo.estrazioni_cagliari_genova = 150;
        piccolo.estrazioni_nazionale = 120;
        quirenza::prova::scrivi_archivio_sintetico(db, piccolo);
    }

    // Runs the recompute on this fixture's file and returns its status, output and standard error.
    quirenza::prova::EsitoComando ricalcola() const {
        return esegui_comando(QUIRENZA_CLI, {"--db", db, "leaderboard-recompute"});
    }
};

}  // namespace

TEST_F(RicalcoloDaRigaDiComando, RigheInJsonETabellaSostituita) {
    const auto esito = ricalcola();
    ASSERT_EQ(esito.stato, 0) << esito.errori;
    EXPECT_EQ(esito.errori, "");  // no progress line when standard error is not a terminal
    const auto uscita = ordered_json::parse(esito.uscita);
    const auto& righe = uscita.at("righe");
    // Fifty rows. The first and last are checked by method and shot count, which pins the printed
    // order at both ends.
    ASSERT_EQ(righe.size(), 50U);
    EXPECT_EQ(righe[0]["metodo"], "Kinetic Momentum Rotation");
    EXPECT_EQ(righe[0]["colpi"], 2);
    EXPECT_EQ(righe[49]["metodo"], "Multi-Wheel Cluster Coherence");
    EXPECT_EQ(righe[49]["colpi"], 6);
    // ordered_json keeps the printed key order, so this list checks the order of the columns as
    // well as their names.
    std::vector<std::string> chiavi;
    for (const auto& [chiave, valore] : righe[0].items())
        chiavi.push_back(chiave);
    EXPECT_EQ(chiavi, (std::vector<std::string>{"metodo", "colpi", "win_rate", "roi", "spesa",
                                                "incasso", "utile", "stasi_min", "ruota_min",
                                                "stasi_max", "ruota_max", "cicli", "data_calc"}));

    // Reads the table back straight from the database file, not through the program.
    const auto tabella = quirenza::leggi_leaderboard(db);
    ASSERT_TRUE(tabella);
    ASSERT_EQ(tabella->size(), 50U);  // the seed rows are gone
    // Each printed row must match a stored row with the same method and shot count, with identical
    // spend and cycle count.
    for (const auto& riga : righe) {
        const auto trovata = std::ranges::find_if(tabella.valore(), [&](const auto& scritta) {
            return scritta.metodo == riga["metodo"] && scritta.colpi == riga["colpi"];
        });
        ASSERT_NE(trovata, tabella->end());
        // Compared exactly: the printed figure and the stored one must be the same double.
        EXPECT_EQ(trovata->spesa, riga["spesa"].get<double>());
        EXPECT_EQ(trovata->cicli, riga["cicli"].get<int>());
    }
}

TEST_F(RicalcoloDaRigaDiComando, ScritturaFallitaLasciaLaTabellaEDiceErrore) {
    {
        // The connection closes at the end of the block, before the program opens the file. From
        // then on the trigger aborts every insert into the leaderboard table.
        quirenza::db::Connessione connessione(db);
        connessione.esegui(
            "CREATE TRIGGER blocca BEFORE INSERT ON statistiche_leaderboard_v2 "
            "BEGIN SELECT RAISE(ABORT, 'classifica bloccata'); END");
    }
    // The five rows present before any recompute, kept for comparison afterwards.
    const auto prima = quirenza::leggi_leaderboard(db);
    ASSERT_TRUE(prima);
    ASSERT_EQ(prima->size(), 5U);

    const auto esito = ricalcola();
    // A failed write exits with status 1, not the status 2 used for bad requests.
    EXPECT_EQ(esito.stato, 1);
    const auto uscita = ordered_json::parse(esito.uscita);
    // The message raised by the trigger is passed through into the JSON error.
    EXPECT_NE(uscita.at("errore").get<std::string>().find("classifica bloccata"),
              std::string::npos);
    const auto dopo = quirenza::leggi_leaderboard(db);
    ASSERT_TRUE(dopo);
    EXPECT_EQ(dopo.valore(), prima.valore());  // the delete went back with the failed insert
}

// Figures come from a computation or not at all: stats is the leaderboard's row, an unknown
// method is refused with status 2 before any figure is looked up.
TEST_F(RicalcoloDaRigaDiComando, StatsDaCalcoloOErrore) {
    // The recompute must succeed first, so that stats has a computed row to read.
    ASSERT_EQ(ricalcola().stato, 0);
    const auto tabella = quirenza::leggi_leaderboard(db);
    ASSERT_TRUE(tabella);
    // The row for one method and shot count, looked up directly in the table.
    const auto riga = std::ranges::find_if(tabella.valore(), [](const auto& r) {
        return r.metodo == "Conway Knot 4D Engine" && r.colpi == 3;
    });
    ASSERT_NE(riga, tabella->end());
    const auto stats = esegui_comando(
        QUIRENZA_CLI, {"--db", db, "stats", "Conway Knot 4D Engine", "--colpi", "3"});
    ASSERT_EQ(stats.stato, 0) << stats.errori;
    // stats prints the stored ROI itself, compared as doubles.
    EXPECT_DOUBLE_EQ(ordered_json::parse(stats.uscita).at("roi").get<double>(), riga->roi);

    // A method name that does not exist, and a name made of a single percent sign. Each must be
    // refused with status 2 and a JSON error.
    const std::vector<std::vector<std::string>> errori = {
        {"stats", "Metodo Inventato"},
        {"stats", "%", "--colpi", "2"},
    };
    for (std::vector<std::string> argomenti : errori) {
        // --db and the file go before the subcommand.
        argomenti.insert(argomenti.begin(), {"--db", db});
        const auto esito = esegui_comando(QUIRENZA_CLI, argomenti);
        EXPECT_EQ(esito.stato, 2) << argomenti[2] << " " << esito.uscita;
        EXPECT_TRUE(ordered_json::parse(esito.uscita).contains("errore")) << esito.uscita;
    }
}

// On a schema with no draws, both commands exit with status 1 and print exactly NESSUNA_STATISTICA
// as the error.
TEST(StatsArchivioVuoto, NessunaStatisticaConStatoUno) {
    quirenza::prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("vuoto.db");
    ASSERT_TRUE(quirenza::inizializza_schema(db));
    for (const std::vector<std::string>& comando :
         {std::vector<std::string>{"stats", "Kinetic Momentum Rotation", "--colpi", "2"},
          std::vector<std::string>{"leaderboard-recompute"}}) {
        std::vector<std::string> argomenti = {"--db", db};
        argomenti.insert(argomenti.end(), comando.begin(), comando.end());
        const auto esito = esegui_comando(QUIRENZA_CLI, argomenti);
        EXPECT_EQ(esito.stato, 1) << comando[0];
        EXPECT_EQ(ordered_json::parse(esito.uscita).at("errore"),
                  std::string(quirenza::NESSUNA_STATISTICA));
    }
}
