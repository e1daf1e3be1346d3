// SPDX-License-Identifier: GPL-3.0-or-later
// What a nightly script sees when a command is wrong or fails: the status that says which, one
// JSON object with the Italian reason, the same reason on one line of standard error, and an
// archive left exactly as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "archivio_sintetico.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/schema/schema.h"
#include "esegui_comando.h"
#include "zip_prova.h"

using Json = nlohmann::ordered_json;
using quirenza::prova::EsitoComando;
using Argomenti = std::vector<std::string>;

namespace {

// A minimal slip on Bari, enough for `register-add` and `verifica` to read.
constexpr const char* DISTINTA =
    "Ruota: BARI\n"
    "👑 PERNI FISSI: F1=07 | F2=38\n"
    "   • Ticket 3: 1,00 € su BARI -> Ambo (0,50€), Terno (0,50€): [ 12 - 23 - 34 ]\n";

class ArgomentiRifiutati : public ::testing::Test {
protected:
    // The 65 KiB file lies 1 KiB past the 64 KiB limit. The directory and the FIFO are inputs that
    // are not regular files. "MANCA" below names a file that is never created.
    void SetUp() override {
        ASSERT_TRUE(quirenza::inizializza_schema(db));
        quirenza::prova::scrivi_file(distinta, DISTINTA);
        quirenza::prova::scrivi_file(enorme, std::string(65 * 1024, 'x'));
        std::filesystem::create_directory(cartella_distinta);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    }

    // The placeholders of a case's arguments replaced by this fixture's files.
    Argomenti con_i_file(Argomenti argomenti) const {
        for (std::string& valore : argomenti) {
            if (valore == "DISTINTA") valore = distinta;
            if (valore == "ENORME") valore = enorme;
            if (valore == "CARTELLA") valore = cartella_distinta;
            if (valore == "FIFO") valore = fifo;
            if (valore == "MANCA") valore = cartella.file("manca.txt");
        }
        argomenti.insert(argomenti.begin(), {"--db", db});
        return argomenti;
    }

    EsitoComando cli(const Argomenti& argomenti) const {
        return quirenza::prova::esegui_comando(QUIRENZA_CLI, con_i_file(argomenti));
    }

    quirenza::prova::CartellaTemporanea cartella;
    std::string db = cartella.file("archivio.db");
    std::string distinta = cartella.file("distinta.txt");
    std::string enorme = cartella.file("enorme.txt");
    std::string cartella_distinta = cartella.file("cartella");
    std::string fifo = cartella.file("fifo");
};

// The list ends with `--distinta-file`, so the first element of `altro` becomes its value.
Argomenti registra(std::initializer_list<std::string> altro) {
    Argomenti argomenti = {"register-add", "--ruota", "Bari",    "--profilo", "QMC Phase Rotation",
                           "--colpi",      "3",       "--costo", "1",         "--distinta-file"};
    argomenti.insert(argomenti.end(), altro);
    return argomenti;
}

Argomenti verifica(const std::string& distinta) {
    return {"verifica", "--data", "2026-12-12", "--distinta-file", distinta};
}

}  // namespace

TEST_F(ArgomentiRifiutati, StatoMotivoInItalianoENienteScritto) {
    constexpr const char* FUORI_DAI_COLPI = "fuori dall'intervallo consentito (1-10)";
    constexpr const char* METODO_IGNOTO = "non è un metodo conosciuto";
    const struct {
        const char* nome;
        Argomenti argomenti;
        int stato;
        const char* motivo;
    } casi[] = {
        {"stop-loss zero", {"backtest", "Roma", "--stop-loss", "0"}, 2, FUORI_DAI_COLPI},
        {"stop-loss oltre dieci", {"backtest", "Roma", "--stop-loss", "99"}, 2, FUORI_DAI_COLPI},
        {"cicli negativi", {"backtest", "Roma", "--n-cicli", "-1"}, 2, "fuori dall'intervallo"},
        {"semaforo a colpi negativi",
         {"semaforo", "Roma", "--stop-loss", "-3"},
         2,
         FUORI_DAI_COLPI},
        {"best a zero colpi", {"best", "--colpi", "0"}, 2, FUORI_DAI_COLPI},
        {"stats a zero colpi",
         {"stats", "Kinetic Momentum Rotation", "--colpi", "0"},
         2,
         FUORI_DAI_COLPI},
        {"stats di un metodo ignoto", {"stats", "Boh"}, 2, METODO_IGNOTO},
        {"stats della sola frequenza", {"stats", "MIF"}, 2, METODO_IGNOTO},
        {"pronostico di un metodo ignoto",
         {"forecast", "Bari", "--profilo", "Nessuno"},
         2,
         METODO_IGNOTO},
        {"semaforo di un metodo ignoto",
         {"semaforo", "Roma", "--profilo", "Nessuno"},
         2,
         METODO_IGNOTO},
        {"distinta di un metodo ignoto",
         {"suggest", "Bari", "--profilo", "Nessuno", "--budget", "100", "--colpi", "3"},
         2,
         METODO_IGNOTO},
        {"giocata registrata dopo oggi", registra({"DISTINTA", "--data", "2099-12-31"}), 2,
         "dopo oggi"},
        {"giocata a undici colpi",
         {"register-add", "--ruota", "Bari", "--profilo", "QMC Phase Rotation", "--colpi", "11",
          "--costo", "3.5", "--distinta-file", "DISTINTA"},
         2,
         FUORI_DAI_COLPI},
        {"giocata da una FIFO", registra({"FIFO"}), 2, "non è un file normale"},
        {"giocata da /dev/zero", registra({"/dev/zero"}), 2, "non è un file normale"},
        {"verifica di una cartella", verifica("CARTELLA"), 2, "non è un file normale"},
        {"verifica di una FIFO", verifica("FIFO"), 2, "non è un file normale"},
        {"verifica di /dev/zero", verifica("/dev/zero"), 2, "non è un file normale"},
        {"verifica oltre 64 KiB", verifica("ENORME"), 2, "supera 64 KiB"},
        {"verifica di una distinta assente", verifica("MANCA"), 2, "non esiste"},
        {"argomento in più dopo il comando",
         {"last-date", "oltre"},
         2,
         "comando o argomento sconosciuto: oltre"},
        // A failure of the engine, not of the command: status 1, its reason on stderr as well.
        {"stats su un archivio vuoto", {"stats", "Conway Knot 4D Engine"}, 1, "Nessuna statistica"},
    };
    // The archive's bytes before every case. They are compared once all cases have run, so any
    // rejected command that wrote would show.
    const std::string prima = quirenza::prova::leggi_file(db);
    for (const auto& caso : casi) {
        const EsitoComando esito = cli(caso.argomenti);
        EXPECT_EQ(esito.stato, caso.stato) << caso.nome << ": " << esito.uscita;
        // Parsing without exceptions yields a discarded value on bad output. `is_object` rejects
        // it, and `ASSERT_TRUE` then stops the test.
        const Json uscita = Json::parse(esito.uscita, nullptr, false);
        ASSERT_TRUE(uscita.is_object()) << caso.nome << ": " << esito.uscita;
        // Empty when `errore` is missing, which then fails the search for the expected reason.
        const std::string motivo = uscita.value("errore", "");
        EXPECT_NE(motivo.find(caso.motivo), std::string::npos) << caso.nome << ": " << motivo;
        // Standard error must repeat the same reason exactly, with the program's prefix, on a
        // single line.
        EXPECT_EQ(esito.errori, "quirenza-cli: " + motivo + "\n") << caso.nome;
    }
    EXPECT_EQ(quirenza::prova::leggi_file(db), prima);
}

TEST_F(ArgomentiRifiutati, AlLimiteDegliIntervalliIlComandoParte) {
    // The edges that must pass: a bet dated today is not "after today", and `mass` accepts the
    // frequency profile in lower case, the one that `stats` refuses as a method.
    for (const Argomenti& argomenti :
         {registra({"DISTINTA", "--data", quirenza::data_locale_oggi()}),
          Argomenti{"mass", "Bari", "--profilo", "mif"}}) {
        const EsitoComando esito = cli(argomenti);
        EXPECT_EQ(esito.stato, 0) << argomenti.front() << ": " << esito.uscita << esito.errori;
    }
}

// Both import commands' help must describe the full import as replacing the saved draws and must
// not mention only newer ones.
TEST_F(ArgomentiRifiutati, LAiutoDiImportDiceCheFullSostituisce) {
    for (const char* comando : {"import", "import-file"}) {
        const EsitoComando aiuto = cli({comando, "--help"});
        EXPECT_EQ(aiuto.stato, 0) << comando;
        EXPECT_NE(aiuto.uscita.find("Sostituisce le estrazioni già salvate"), std::string::npos)
            << aiuto.uscita;
        EXPECT_EQ(aiuto.uscita.find("più recenti di quelle salvate"), std::string::npos)
            << aiuto.uscita;
    }
}
