// SPDX-License-Identifier: GPL-3.0-or-later
// Another program writing the archive: import, advance and forecast wait for its lock and
// succeed; past the busy time-out they fail cleanly, one JSON object with an Italian reason
// and nothing written.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "archivio_sintetico.h"
#include "db/database.h"
#include "engine_lotto/schema/schema.h"
#include "esegui_comando.h"
#include "giocate_di_prova.h"
#include "storico_pianificazione.h"
#include "zip_prova.h"

using Json = nlohmann::ordered_json;
using quirenza::prova::EsitoComando;
using namespace std::chrono_literals;

namespace {

// Holds an exclusive lock on the archive for `durata` from a thread of its own.
class Blocco {
public:
    Blocco(const std::string& db, std::chrono::milliseconds durata) {
        std::promise<void> preso;
        auto pronto = preso.get_future();
        thread_ = std::thread([db, durata, preso = std::move(preso)]() mutable {
            quirenza::db::Connessione connessione(db);
            connessione.esegui("BEGIN EXCLUSIVE");
            preso.set_value();
            std::this_thread::sleep_for(durata);
            connessione.esegui("COMMIT");
        });
        pronto.wait();
    }
    ~Blocco() { thread_.join(); }
    Blocco(const Blocco&) = delete;
    Blocco& operator=(const Blocco&) = delete;

private:
    std::thread thread_;
};

class ArchivioOccupato : public ::testing::TestWithParam<std::vector<std::string>> {
protected:
    void SetUp() override {
        ASSERT_TRUE(quirenza::inizializza_schema(db));
        quirenza::prova::scrivi_ruote_cinque_ticket(db, {"Bari"});
        // An open bet that the advancement will close on the newer draw below.
        quirenza::prova::scrivi_giocata(db, quirenza::prova::riga());
        quirenza::prova::scrivi_file(archivio, "2026-12-14 BA 1 2 3 4 5\n");
    }

    EsitoComando cli() const {
        std::vector<std::string> argomenti = GetParam();
        for (std::string& valore : argomenti) {
            if (valore == "ARCHIVIO") valore = archivio;
        }
        argomenti.insert(argomenti.begin(), {"--db", db});
        return quirenza::prova::esegui_comando(QUIRENZA_CLI, argomenti);
    }

    quirenza::prova::CartellaTemporanea cartella;
    std::string db = cartella.file("archivio.db");
    std::string archivio = cartella.file("storico.txt");
};

}  // namespace

TEST_P(ArchivioOccupato, AttendeIlBloccoBreveERiesce) {
    EsitoComando esito;
    {
        const Blocco blocco(db, 3s);
        esito = cli();
    }
    EXPECT_EQ(esito.stato, 0) << esito.uscita << esito.errori;
    EXPECT_FALSE(Json::parse(esito.uscita).contains("errore")) << esito.uscita;
}

TEST_P(ArchivioOccupato, OltreLAttesaFallisceSenzaScrivere) {
    const std::string prima = quirenza::prova::leggi_file(db);
    setenv("QUIRENZA_ATTESA_DB_MS", "200", 1);
    EsitoComando esito;
    {
        const Blocco blocco(db, 2s);
        esito = cli();
    }
    unsetenv("QUIRENZA_ATTESA_DB_MS");
    EXPECT_EQ(esito.stato, 1) << esito.uscita << esito.errori;
    // The player reads Italian; SQLite's own words may follow only in brackets.
    const std::string motivo = Json::parse(esito.uscita).value("errore", "");
    EXPECT_NE(motivo.find("archivio occupato da un'altra operazione da 200 millisecondi"),
              std::string::npos)
        << motivo;
    EXPECT_EQ(motivo.substr(0, motivo.find('(')).find("locked"), std::string::npos) << motivo;
    EXPECT_EQ(esito.errori, "quirenza-cli: " + motivo + "\n");
    EXPECT_EQ(quirenza::prova::leggi_file(db), prima);
}

INSTANTIATE_TEST_SUITE_P(Comandi, ArchivioOccupato,
                         ::testing::Values(std::vector<std::string>{"import-file", "ARCHIVIO"},
                                           std::vector<std::string>{"register-advance"},
                                           std::vector<std::string>{"forecast", "Bari"}));
