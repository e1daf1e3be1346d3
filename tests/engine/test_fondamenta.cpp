// SPDX-License-Identifier: GPL-3.0-or-later
// Data folder, first-run copy, euro format, schema step and latest stored date.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unordered_set>

#include "archivio_sintetico.h"
#include "db/database.h"
#include "engine_lotto/acquisizione/LottoScraperOfficial.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/percorsi.h"
#include "engine_lotto/ruota.h"
#include "engine_lotto/schema/schema.h"
#include "zip_prova.h"

namespace fs = std::filesystem;
using namespace quirenza;
using prova::CartellaTemporanea;

// format_eur prints Italian style, with dots between thousands and a comma before two decimals.
// The expected roundings are those of the stored binary value: 0.125 and 0.375 are exact ties and
// go to the even cent. 999.995 becomes 1.000,00, so the group separator is placed after rounding.
// -0.004 keeps its minus sign.
TEST(FormatoEuro, TabellaDeiValori) {
    const std::pair<double, const char*> casi[] = {
        {1234.5, "1.234,50"},
        {-1234.5, "-1.234,50"},
        {0, "0,00"},
        {7, "7,00"},
        {1234567.891, "1.234.567,89"},
        {1000000, "1.000.000,00"},
        {0.125, "0,12"},
        {0.375, "0,38"},
        {2.675, "2,67"},
        {999.995, "1.000,00"},
        {-0.004, "-0,00"},
        {123, "123,00"},
        {-999999.999, "-1.000.000,00"},
    };
    for (const auto& [valore, atteso] : casi)
        EXPECT_EQ(format_eur(valore), atteso) << valore;
}

TEST(Costanti, PremioDellAmboDiUnaTerzina) {
    EXPECT_DOUBLE_EQ(PREMIO_NETTO_AMBO_TERZINA, 76.66666666666667);
}

// However a wheel is typed, it is the same wheel, with the same twin and weight.
TEST(Ruota, DaTestoInOgniScrittura) {
    // Surrounding blanks, tabs and newlines are dropped and letter case is ignored. Each case also
    // checks that the canonical name parses to the very same wheel.
    const struct {
        const char* testo;
        const char* nome;
        const char* gemella;
        double peso;
    } casi[] = {
        {"Bari", "Bari", "Venezia", 1.18},
        {"bari", "Bari", "Venezia", 1.18},
        {" BARI ", "Bari", "Venezia", 1.18},
        {"\tbArI\n", "Bari", "Venezia", 1.18},
        {"roma", "Roma", "Firenze", 1.15},
        {"NAZIONALE", "Nazionale", "Roma", 0.85},  // the twins are not symmetric
        {"venezia", "Venezia", "Bari", 1.05},
    };
    for (const auto& caso : casi) {
        const auto ruota = Ruota::da_testo(caso.testo);
        ASSERT_TRUE(ruota) << caso.testo;
        EXPECT_EQ(ruota->nome(), caso.nome) << caso.testo;
        EXPECT_EQ(ruota->gemella().nome(), caso.gemella) << caso.testo;
        EXPECT_DOUBLE_EQ(ruota->peso(), caso.peso) << caso.testo;
        EXPECT_EQ(ruota, Ruota::da_testo(caso.nome)) << caso.testo;
    }
}

TEST(Ruota, NomeCheNonERuotaRifiutato) {
    // Only a whole wheel name matches. Empty or blank text, unknown names, an abbreviation, two
    // names, an extra letter, a foreign spelling and an accented variant all give nullopt.
    for (const char* testo :
         {"", "  ", "Atlantide", "BA", "Bari Roma", "Barii", "Rome", "B\xC3\xA0ri"})
        EXPECT_EQ(Ruota::da_testo(testo), std::nullopt) << testo;
}

TEST(Ruota, OrdineEChiaviComeRUOTE) {
    // Ruota::tutte follows RUOTE: each wheel's index is its position, the order is strict, no two
    // wheels hash as equal, and no wheel is its own twin.
    const auto tutte = Ruota::tutte();
    ASSERT_EQ(tutte.size(), RUOTE.size());
    std::unordered_set<Ruota> viste;
    for (std::size_t i = 0; i < tutte.size(); ++i) {
        EXPECT_EQ(tutte[i].nome(), RUOTE[i]);
        EXPECT_EQ(tutte[i].indice(), i);
        if (i > 0) {
            EXPECT_LT(tutte[i - 1], tutte[i]);
        }
        EXPECT_TRUE(viste.insert(tutte[i]).second);
        // Every wheel's twin is a wheel whose draw exists: the slip never says "N/D".
        EXPECT_NE(tutte[i].gemella(), tutte[i]);
    }
    // Ruota::di with the stored name and da_testo with any spelling give equal wheels.
    EXPECT_EQ(Ruota::di("Milano"), Ruota::da_testo("milano"));
}

// With APPDATA set but empty, the data folder is QuirenzaEnterprise under HOME, and the call
// creates it.
TEST(CartellaDati, AppdataVuotoUsaLaHome) {
    CartellaTemporanea cartella;
    const fs::path home = cartella.percorso() / "casa";
    fs::create_directories(home);
    // setenv alters the environment of the whole test process, so these values stay set for the
    // tests that run after this one.
    setenv("HOME", home.c_str(), 1);
    setenv("APPDATA", "", 1);
    const auto dati = get_app_data_dir();
    ASSERT_TRUE(dati);
    EXPECT_EQ(dati.valore(), home / "QuirenzaEnterprise");
    EXPECT_TRUE(fs::is_directory(dati.valore()));
}

// With APPDATA naming a file, the folder cannot be made, and the call returns an error naming that
// failure.
TEST(CartellaDati, CartellaNonCreabileDaUnErroreChiaro) {
    CartellaTemporanea cartella;
    const fs::path file = cartella.percorso() / "un-file";
    std::ofstream(file) << "x";
    setenv("APPDATA", file.c_str(), 1);  // a file where a folder is needed
    const auto dati = get_app_data_dir();
    ASSERT_FALSE(dati);
    EXPECT_NE(dati.errore().errore.find("Impossibile creare la cartella dati"), std::string::npos);
}

// The desktop's start: a folder or an archive that cannot be used gives the whole message the
// player reads (what, where, what to do) and leaves the file as it was.
TEST(AvvioDesktop, CartellaOArchivioInutilizzabiliDiconoCosaFare) {
    CartellaTemporanea cartella;
    const fs::path programma = cartella.percorso() / "bin";
    fs::create_directories(programma);
    // A bin folder with no shipped archive still yields a usable archive with no draws.
    const auto pronto = prepara_archivio_utente(programma);
    ASSERT_TRUE(pronto) << pronto.errore().errore;
    EXPECT_EQ(get_data_ultima_estrazione(pronto.valore().string()), "Nessuna estrazione salvata");

    // Overwriting the archive with plain text makes the next start fail. The message must say what
    // went wrong, where, and what to do, and the file must keep its bytes.
    std::ofstream(pronto.valore(), std::ios::trunc) << "non sono un archivio";
    const auto rotto = prepara_archivio_utente(programma);
    ASSERT_FALSE(rotto);
    for (const std::string& parte :
         {std::string("Quirenza Manager non può partire."), pronto.valore().string(),
          std::string("non si può usare"), std::string("Cosa fare:"),
          std::string("spostato altrove, non cancellato")}) {
        EXPECT_NE(rotto.errore().errore.find(parte), std::string::npos) << parte;
    }
    std::ifstream letto(pronto.valore());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(letto), {}), "non sono un archivio");

    const fs::path file = cartella.percorso() / "un-file";
    std::ofstream(file) << "x";
    // APPDATA now names a file, so the data folder cannot be created and the message names the
    // path it tried.
    setenv("APPDATA", file.c_str(), 1);
    const auto senza_cartella = prepara_archivio_utente(programma);
    ASSERT_FALSE(senza_cartella);
    for (const std::string& parte :
         {std::string("Quirenza Manager non può partire."), (file / "QuirenzaEnterprise").string(),
          std::string("una parte del percorso è un file, non una cartella"),
          std::string("Cosa fare: se la variabile APPDATA è impostata")}) {
        EXPECT_NE(senza_cartella.errore().errore.find(parte), std::string::npos) << parte;
    }
}

// The first call copies the shipped archive into QuirenzaEnterprise, beside bin here, keeping its
// modification time and owner-only permissions. The second call finds the copy and leaves the
// user's changes alone.
TEST(PrimoAvvio, CopiaUnaVoltaEPoiConservaIDatiUtente) {
    CartellaTemporanea cartella;
    const fs::path programma = cartella.percorso() / "bin";
    fs::create_directories(programma);
    std::ofstream(programma / "archivio_lotto.db") << "spedito";
    fs::permissions(programma / "archivio_lotto.db",
                    fs::perms::owner_read | fs::perms::owner_write);

    const auto primo = resolve_db_path("archivio_lotto.db", programma);
    ASSERT_TRUE(primo);
    EXPECT_EQ(primo.valore(), cartella.percorso() / "QuirenzaEnterprise" / "archivio_lotto.db");
    EXPECT_EQ(fs::last_write_time(primo.valore()),
              fs::last_write_time(programma / "archivio_lotto.db"));
    EXPECT_EQ(fs::status(primo.valore()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    // The copy now holds user data. If resolve_db_path copied again, the line read back would be
    // "spedito".
    std::ofstream(primo.valore()) << "dati dell'utente";
    const auto secondo = resolve_db_path("archivio_lotto.db", programma);
    ASSERT_TRUE(secondo);
    std::ifstream letto(secondo.valore());
    std::string contenuto;
    std::getline(letto, contenuto);
    EXPECT_EQ(contenuto, "dati dell'utente");
}

// The build tree keeps the shipped archive beside the program, an installation in
// share/quirenza beside bin/; the first start copies whichever is there, the build tree's first.
TEST(PrimoAvvio, TrovaIlFileSpeditoAccantoAlProgrammaOInstallato) {
    struct Caso {
        const char* nome;
        bool accanto;
        bool installato;
        const char* atteso;
    };
    const Caso casi[] = {
        {"albero di build", true, false, "accanto"},
        {"installazione", false, true, "installato"},
        {"entrambi", true, true, "accanto"},
    };
    // Each case gets a fresh temporary folder, so no copy from an earlier case can be found.
    for (const Caso& caso : casi) {
        CartellaTemporanea cartella;
        const fs::path programma = cartella.percorso() / "prefisso" / "bin";
        const fs::path dati = cartella.percorso() / "prefisso" / "share" / "quirenza";
        fs::create_directories(programma);
        fs::create_directories(dati);
        if (caso.accanto) std::ofstream(programma / "archivio_lotto.db") << "accanto";
        if (caso.installato) std::ofstream(dati / "archivio_lotto.db") << "installato";

        const auto percorso = resolve_db_path("archivio_lotto.db", programma);
        ASSERT_TRUE(percorso) << caso.nome;
        std::ifstream letto(percorso.valore());
        std::string contenuto;
        std::getline(letto, contenuto);
        EXPECT_EQ(contenuto, caso.atteso) << caso.nome;
    }
}

// With no shipped archive anywhere the call still succeeds, returning where the archive would live
// without creating it.
TEST(PrimoAvvio, SenzaFileSpeditoRestituisceUnPercorsoInesistente) {
    CartellaTemporanea cartella;
    const auto percorso = resolve_db_path("archivio_lotto.db", cartella.percorso() / "vuota");
    ASSERT_TRUE(percorso);
    EXPECT_FALSE(fs::exists(percorso.valore()));
}

namespace {

// Counts the leaderboard rows through a connection of its own, closed on return.
int righe_leaderboard(const std::string& db_path) {
    db::Connessione connessione(db_path);
    db::Istruzione conta(connessione, "SELECT COUNT(*) FROM statistiche_leaderboard_v2");
    conta.passo();
    return static_cast<int>(conta.intero(0));
}

}  // namespace

// The schema step seeds five default rows, and seeds again whenever fewer than five are found.
TEST(Schema, SeminaSoloConMenoDiCinqueRighe) {
    CartellaTemporanea cartella;
    const std::string db_path = cartella.file("a.db");
    ASSERT_TRUE(inizializza_schema(db_path));
    EXPECT_EQ(righe_leaderboard(db_path), 5);
    {
        db::Connessione connessione(db_path);
        connessione.esegui("DELETE FROM statistiche_leaderboard_v2 WHERE colpi = 6");
        connessione.esegui(
            "INSERT INTO statistiche_leaderboard_v2 (metodo, colpi, roi) VALUES ('Altro', 9, 1)");
        connessione.esegui("DELETE FROM statistiche_leaderboard_v2 WHERE colpi = 2");
    }
    ASSERT_EQ(righe_leaderboard(db_path), 4);
    // Four rows are below five, so seeding runs again. The result is exactly the five defaults,
    // ordered by shots 2 to 6: the extra 'Altro' row is gone and the deleted ones are back.
    ASSERT_TRUE(inizializza_schema(db_path));
    db::Connessione connessione(db_path);
    db::Istruzione righe(connessione,
                         "SELECT metodo, colpi, roi, stasi_min, ruota_max, cicli, data_calc FROM "
                         "statistiche_leaderboard_v2 ORDER BY colpi");
    std::vector<std::pair<std::string, int>> trovate;
    while (righe.passo()) {
        trovate.emplace_back(righe.testo(0), static_cast<int>(righe.intero(1)));
        EXPECT_EQ(righe.testo(6).size(), 16u);  // "%Y-%m-%d %H:%M"
    }
    const std::vector<std::pair<std::string, int>> attese = {{"Kinetic Momentum Rotation", 2},
                                                             {"Thermodynamic Risk Guard", 3},
                                                             {"QMC Phase Rotation", 4},
                                                             {"TDA Vietoris-Rips Persistence", 5},
                                                             {"Conway Knot 4D Engine", 6}};
    EXPECT_EQ(trovate, attese);

    // Five or more rows of any kind are left alone.
    connessione.esegui("UPDATE statistiche_leaderboard_v2 SET roi = -1");
    ASSERT_TRUE(inizializza_schema(db_path));
    db::Istruzione roi(connessione, "SELECT MAX(roi) FROM statistiche_leaderboard_v2");
    roi.passo();
    // The maximum is still -1, so no row was reseeded or changed.
    EXPECT_EQ(roi.reale(0), -1.0);
}

// 4096 bytes of 'Z' are no SQLite file. The schema step must report an error and leave every byte
// in place.
TEST(Schema, FileNonSqliteVieneSegnalatoENonSovrascritto) {
    CartellaTemporanea cartella;
    const std::string db_path = cartella.file("rotto.db");
    const std::string contenuto(4096, 'Z');
    std::ofstream(db_path, std::ios::binary) << contenuto;
    const auto esito = inizializza_schema(db_path);
    ASSERT_FALSE(esito);
    EXPECT_FALSE(esito.errore().errore.empty());
    std::ifstream letto(db_path, std::ios::binary);
    const std::string dopo((std::istreambuf_iterator<char>(letto)), {});
    EXPECT_EQ(dopo, contenuto);
}

// An old register table lacking data_ultima_verifica gains it, NULL on existing rows. A second run
// must see the column and not add it again.
TEST(Schema, RegistroVecchioRiceveLaColonnaDiVerifica) {
    CartellaTemporanea cartella;
    const std::string db_path = cartella.file("vecchio.db");
    {
        db::Connessione connessione(db_path);
        connessione.esegui(
            "CREATE TABLE giocate_crm (id INTEGER PRIMARY KEY AUTOINCREMENT, data_inizio TEXT, "
            "ruota TEXT, profilo TEXT, max_colpi INTEGER, colpo_attuale INTEGER, "
            "spesa_accumulata REAL, incasso REAL, stato TEXT, dettagli_distinta TEXT)");
        connessione.esegui("INSERT INTO giocate_crm (ruota, stato) VALUES ('Bari', 'IN CORSO')");
    }
    ASSERT_TRUE(aggiorna_schema(db_path));
    ASSERT_TRUE(aggiorna_schema(db_path));  // a second run finds the column in place
    db::Connessione connessione(db_path);
    db::Istruzione riga(connessione, "SELECT ruota, data_ultima_verifica FROM giocate_crm");
    ASSERT_TRUE(riga.passo());
    EXPECT_EQ(riga.testo(0), "Bari");
    EXPECT_TRUE(riga.nullo(1));
}

// An older draw table without its unique key: the duplicates go, the last stored kept, and a
// full import then replaces rows instead of appending them.
TEST(Schema, TabellaEstrazioniSenzaChiaveRiceveLaChiaveUnica) {
    CartellaTemporanea cartella;
    const std::string db_path = cartella.file("senza_chiave.db");
    {
        db::Connessione connessione(db_path);
        connessione.esegui(
            "CREATE TABLE estrazioni_lotto (id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "data_estrazione DATE NOT NULL, ruota VARCHAR(20) NOT NULL, n1 INTEGER NOT NULL, "
            "n2 INTEGER NOT NULL, n3 INTEGER NOT NULL, n4 INTEGER NOT NULL, n5 INTEGER NOT NULL)");
        // Bari appears twice on 05/01/2024, and the update must keep the second of these rows.
        connessione.esegui(
            "INSERT INTO estrazioni_lotto (data_estrazione, ruota, n1, n2, n3, n4, n5) VALUES "
            "('2024-01-05', 'Bari', 1, 2, 3, 4, 5), ('2024-01-05', 'Roma', 1, 2, 3, 4, 5), "
            "('2024-01-05', 'Bari', 6, 7, 8, 9, 10)");
    }
    ASSERT_TRUE(aggiorna_schema(db_path));
    // A second run finds the key and the day-first index in place, and writes nothing.
    const std::string aggiornato = prova::leggi_file(db_path);
    ASSERT_TRUE(aggiorna_schema(db_path));
    EXPECT_EQ(prova::leggi_file(db_path), aggiornato);
    // A text line for the same day on Bari. With the unique key in place, the import replaces
    // Bari's kept row, so the end state is Bari 11 and Roma 1: two rows, not three.
    prova::scrivi_file(cartella.file("storico.txt"), "2024/01/05 BA 11 12 13 14 15\n");
    ASSERT_TRUE(
        LottoScraperOfficial::importa_da_file(cartella.file("storico.txt"), db_path, false));
    db::Connessione connessione(db_path);
    db::Istruzione righe(connessione, "SELECT ruota, n1 FROM estrazioni_lotto ORDER BY ruota, id");
    std::vector<std::pair<std::string, std::int64_t>> trovate;
    while (righe.passo())
        trovate.emplace_back(righe.testo(0), righe.intero(1));
    EXPECT_EQ(trovate,
              (std::vector<std::pair<std::string, std::int64_t>>{{"Bari", 11}, {"Roma", 1}}));
}

// A table that cannot be brought up to date: one Italian reason, and the file as it was.
TEST(Schema, TabellaNonAggiornabileLasciaIlFileComEra) {
    CartellaTemporanea cartella;
    const std::string db_path = cartella.file("estraneo.db");
    {
        db::Connessione connessione(db_path);
        // The draw table lacks n3, a column the update cannot supply.
        connessione.esegui(
            "CREATE TABLE estrazioni_lotto (id INTEGER PRIMARY KEY, data_estrazione TEXT, "
            "ruota TEXT, n1 INTEGER, n2 INTEGER)");
        connessione.esegui(
            "CREATE TABLE giocate_crm (id INTEGER PRIMARY KEY AUTOINCREMENT, ruota TEXT)");
    }
    const auto leggi = [&db_path] {
        std::ifstream file(db_path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), {});
    };
    const std::string prima = leggi();
    // Both entry points must refuse, naming the missing column and stating that the file was not
    // modified.
    for (const auto& esito : {aggiorna_schema(db_path), inizializza_schema(db_path)}) {
        ASSERT_FALSE(esito);
        EXPECT_NE(esito.errore().errore.find("non ha la colonna n3"), std::string::npos)
            << esito.errore().errore;
        EXPECT_NE(esito.errore().errore.find("non è stato modificato"), std::string::npos);
    }
    EXPECT_EQ(leggi(), prima);
    db::Connessione connessione(db_path);
    // giocate_crm still has only its two columns, so no part of the update on that table was kept
    // either.
    EXPECT_EQ(db::colonne_della_tabella(connessione, "giocate_crm").size(), 2u);
}

// get_data_ultima_estrazione returns a fixed message for a missing file and another for an empty
// archive, otherwise the newest stored date.
TEST(UltimaData, FileMancanteArchivioVuotoEDueFormeDiData) {
    CartellaTemporanea cartella;
    const std::string db_path = cartella.file("a.db");
    EXPECT_EQ(get_data_ultima_estrazione(db_path), "Nessun Database trovato");
    ASSERT_TRUE(inizializza_schema(db_path));
    EXPECT_EQ(get_data_ultima_estrazione(db_path), "Nessuna estrazione salvata");

    prova::scrivi_righe(db_path, {{"2024-01-05", "Bari", {1, 2, 3, 4, 5}},
                                  {"06/01/2024", "Roma", {1, 2, 3, 4, 5}},
                                  {"31/12/2023", "Napoli", {1, 2, 3, 4, 5}},
                                  {"2023-12-30", "Milano", {1, 2, 3, 4, 5}}});
    // Dates in both stored forms are compared as calendar dates: 06/01/2024 is newer than
    // 2024-01-05 and 31/12/2023.
    EXPECT_EQ(get_data_ultima_estrazione(db_path), "06/01/2024");  // shown as stored
    prova::scrivi_righe(db_path, {{"2024-01-07 ", "Bari", {1, 2, 3, 4, 5}}});
    // The trailing blank in the stored date is dropped from the answer.
    EXPECT_EQ(get_data_ultima_estrazione(db_path), "2024-01-07");
}
