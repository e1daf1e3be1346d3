// SPDX-License-Identifier: GPL-3.0-or-later
// Traffic light, performance lookup and best-configuration search.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "archivio_sintetico.h"
#include "db/database.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/schema/schema.h"
#include "engine_lotto/strategia/figure_metodo.h"
#include "strategia/backtest_interno.h"
#include "strategia/backtest_storico_completo.h"

using namespace quirenza;

namespace {

// Wraps the outcomes in a successful result whose backtest carries nothing but the per-cycle
// history, so the light is computed from that history alone.
Esito<RisultatoBacktest> con_esiti(std::vector<int> esiti) {
    RisultatoBacktest r;
    r._storico_esiti_metodo = std::move(esiti);
    return r;
}

// Puts `zeri_davanti` lost cycles before `testa`; since the light reads the end of the vector as
// newest, ripeti({ten 1s}, 10) gives twenty cycles with the ten wins last.
std::vector<int> ripeti(std::vector<int> testa, int zeri_davanti) {
    std::vector<int> esiti(static_cast<std::size_t>(zeri_davanti), 0);
    esiti.insert(esiti.end(), testa.begin(), testa.end());
    return esiti;
}

}  // namespace

// Each vector runs oldest to newest: {1,1,1,1,1,1,1,1,0,0} is red because its last two entries are
// losses. In the last case the final ten are 1,0,0,1,1,1,0,1,0,1, which is 6 wins and so yellow,
// while the whole run has 11 + 5 = 16.
TEST(Semaforo, StatiDallaFinestraDegliUltimiDieci) {
    const struct {
        std::vector<int> esiti;
        const char* stato;
        const char* messaggio;
    } casi[] = {
        // Each message counts the window the colour comes from and states the rule it met.
        {{1, 1, 1, 1, 1, 1, 1, 0, 1, 1},
         "VERDE",
         "9 cicli vinti sugli ultimi 10; 9 su 10 in tutto (verde: almeno 7 vinti e non gli "
         "ultimi 2 persi)."},
        {{0, 0, 1, 1, 1, 1, 1, 0, 1, 1},
         "VERDE",
         "7 cicli vinti sugli ultimi 10; 7 su 10 in tutto (verde: almeno 7 vinti e non gli "
         "ultimi 2 persi)."},
        {{0, 0, 0, 1, 1, 1, 1, 0, 1, 1},
         "GIALLO",
         "6 cicli vinti sugli ultimi 10; 6 su 10 in tutto (giallo: da 5 a 6 vinti)."},
        {{0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
         "GIALLO",
         "5 cicli vinti sugli ultimi 10; 5 su 10 in tutto (giallo: da 5 a 6 vinti)."},
        {{0, 0, 1, 0, 1, 0, 1, 0, 0, 1},
         "ROSSO",
         "4 cicli vinti sugli ultimi 10; 4 su 10 in tutto (rosso: meno di 5 vinti)."},
        {{1, 1, 1, 1, 1, 1, 1, 1, 0, 0},
         "ROSSO",
         "8 cicli vinti sugli ultimi 10; 8 su 10 in tutto (rosso: gli ultimi 2 cicli sono "
         "persi)."},
        {{1, 1, 1, 1},
         "GIALLO",
         "4 cicli vinti sugli ultimi 4; 4 su 4 in tutto (giallo: meno di 5 "
         "cicli simulati)."},
        // Twenty cycles: only the last ten count for the colour, the message says both.
        {ripeti({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 10), "VERDE",
         "10 cicli vinti sugli ultimi 10; 10 su 20 in tutto (verde: almeno 7 vinti e non gli "
         "ultimi 2 persi)."},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 1, 0, 1},
         "GIALLO",
         "6 cicli vinti sugli ultimi 10; 16 su 20 in tutto (giallo: da 5 a 6 vinti)."},
    };
    // Besides state and message, the hex colour must follow the state; anything neither green nor
    // yellow must carry the red code.
    for (const auto& caso : casi) {
        const Semaforo luce = interno::semaforo_da_backtest(con_esiti(caso.esiti));
        EXPECT_EQ(luce.stato, caso.stato);
        EXPECT_EQ(luce.messaggio, caso.messaggio);
        EXPECT_EQ(luce.colore_hex, luce.stato == "VERDE"    ? "#10B981"
                                   : luce.stato == "GIALLO" ? "#F59E0B"
                                                            : "#EF4444");
    }
    // A failed backtest gives red with a fixed message, whatever its error text says.
    const Semaforo errore = interno::semaforo_da_backtest(
        Esito<RisultatoBacktest>(Errore{"Archivio storico insufficiente."}));
    EXPECT_EQ(errore.stato, "ROSSO");
    EXPECT_EQ(errore.messaggio, "Dati insufficienti.");
}

// Random searches read a light off the newest cycles of a full-history run: it must be the
// light of the light's own backtest, equity filter or not, at every cycle length.
TEST(Semaforo, LaCodaDelloStoricoCompletoDaLoStessoSemaforo) {
    // Each test gets its own temporary file, so archive and cache never leak between tests.
    prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("sintetico.db");
    ASSERT_TRUE(inizializza_schema(db));
    // Cagliari and Genova get 650 draws and Nazionale 400, so the wheels have histories of
    // different lengths.
    prova::scrivi_archivio_sintetico(db, {.estrazioni_per_ruota = 700,
                                          .estrazioni_cagliari_genova = 650,
                                          .estrazioni_nazionale = 400});
    // The cache is reloaded after the archive is written and before the backend is built on the
    // file.
    LottoCacheManager().ricarica_cache(db);
    const MotoreStatisticoBackend motore(db);
    // Roma has the long history and Nazionale the short one; each runs with two profiles and with
    // 3 and 8 shots, eight combinations in all.
    for (const Ruota ruota : {Ruota::di("Roma"), Ruota::di("Nazionale")}) {
        for (const std::string profilo : {"Conway Knot 4D Engine", "Thermodynamic Risk Guard"}) {
            for (const int colpi : {3, 8}) {
                // The full-history run is computed once; its newest cycles must then give the same
                // state and count as the light computed on its own for that one profile and shot
                // count.
                const auto completo = interno::backtest_senza_soglia(
                    motore, interno::parametri_storico_completo(ruota, profilo, colpi));
                ASSERT_TRUE(completo);
                const std::string profili[] = {profilo};
                const int stop_loss[] = {colpi};
                // One profile and one stop-loss give one light, hence front().
                const Semaforo luce =
                    interno::semafori_della_ruota(motore, ruota, profili, stop_loss).front();
                const Semaforo coda = interno::semaforo_degli_ultimi_cicli(completo.valore());
                EXPECT_EQ(coda.stato, luce.stato) << ruota.nome() << profilo << colpi;
                EXPECT_EQ(coda.conteggio, luce.conteggio) << ruota.nome() << profilo << colpi;
            }
        }
    }
}

// Bari alone has 500 identical draws, yet with a 99-draw Venezia in the same archive its light is
// still red for insufficient data.
TEST(Semaforo, GemellaCortaDaRossoAncheConRuotaLunga) {
    prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("a.db");
    ASSERT_TRUE(inizializza_schema(db));
    prova::scrivi_storici(db, {{"Bari", std::vector<std::array<int, 5>>(500, {1, 2, 3, 4, 5})},
                               {"Venezia", std::vector<std::array<int, 5>>(99, {1, 2, 3, 4, 5})}});
    LottoCacheManager().ricarica_cache(db);
    const Semaforo luce =
        Strategy72Engine(db).calcola_stato_semaforo(Ruota::di("Bari"), "Prova", 3);
    EXPECT_EQ(luce.stato, "ROSSO");
    EXPECT_EQ(luce.messaggio, "Dati insufficienti.");
}

namespace {

// Every test starts from a new file with the schema created. The UPDATE statements below rely on
// rows that the schema already puts in statistiche_leaderboard_v2, because the tests read back the
// values they set.
class Leaderboard : public ::testing::Test {
protected:
    prova::CartellaTemporanea cartella;
    std::string db = cartella.file("a.db");
    void SetUp() override { ASSERT_TRUE(inizializza_schema(db)); }
    // Opens a new connection for each statement, so each change is written before the next lookup.
    void esegui(const char* sql) { db::Connessione(db).esegui(sql); }
    // Builds a new engine for each lookup, so the figures always reflect the table as the
    // preceding statements left it.
    PerformanceMetodo cerca(std::string_view metodo, int colpi) const {
        return Strategy72Engine(db).ottieni_stats_performance_metodo(metodo, colpi);
    }
};

}  // namespace

// The full name, the first word with leading spaces and another case, and the first word followed
// by other text all find the same 2-shot row.
TEST_F(Leaderboard, RigaTrovataPerNomeEPerPrimaParola) {
    esegui("UPDATE statistiche_leaderboard_v2 SET win_rate = 61.5, roi = 40.25 WHERE colpi = 2");
    for (const auto nome : {"Kinetic Momentum Rotation", "  kinetic", "KINETIC fantasia"}) {
        const auto figure = cerca(nome, 2);
        EXPECT_DOUBLE_EQ(figure.win_rate, 61.5) << nome;
        EXPECT_DOUBLE_EQ(figure.roi, 40.25) << nome;
        EXPECT_EQ(figure.ruota_min, "Milano");
    }
    // No row for 7 shots: the built-in kinetic figures ("rotation" is no keyword here).
    const auto incorporate = cerca("Kinetic Momentum Rotation", 7);
    EXPECT_DOUBLE_EQ(incorporate.win_rate, 58.4);
    EXPECT_EQ(incorporate.stasi_max, 38);
    EXPECT_EQ(incorporate.ruota_max, "Torino");
}

// An empty wheel and a NULL stasi come back filled in as Bari and 40 rather than empty or zero.
TEST_F(Leaderboard, ValoriMancantiOInutilizzabili) {
    esegui(
        "UPDATE statistiche_leaderboard_v2 SET ruota_min = '', stasi_max = NULL WHERE colpi = 4");
    const auto riempita = cerca("QMC Phase Rotation", 4);
    EXPECT_EQ(riempita.ruota_min, "Bari");
    EXPECT_EQ(riempita.stasi_max, 40);

    // The row with ROI 99 outranks the added 'TDA bis' row but has no win rate. The result is the
    // built-in 69.15 and stasi 34, not the bis row's win rate of 10.
    esegui("UPDATE statistiche_leaderboard_v2 SET win_rate = NULL, roi = 99 WHERE colpi = 5");
    esegui(
        "INSERT INTO statistiche_leaderboard_v2 (metodo, colpi, win_rate, roi) VALUES "
        "('TDA bis', 5, 10, 1)");
    const auto nulla = cerca("TDA Vietoris-Rips Persistence", 5);  // best row has no win rate
    EXPECT_DOUBLE_EQ(nulla.win_rate, 69.15);
    EXPECT_EQ(nulla.stasi_min, 34);

    // A ROI stored as text makes the row unusable, so the built-in 64.2 is returned.
    esegui("UPDATE statistiche_leaderboard_v2 SET roi = 'molto' WHERE colpi = 6");
    EXPECT_DOUBLE_EQ(cerca("Conway Knot 4D Engine", 6).roi, 64.2);  // built-in
}

// An empty name matches every method, so the row with the highest ROI among those for 3 shots is
// chosen, here the inserted 'Altro' at 99.
TEST_F(Leaderboard, NomeVuotoPrendeIlRoiMiglioreDelNumeroDiColpi) {
    esegui(
        "INSERT INTO statistiche_leaderboard_v2 (metodo, colpi, win_rate, roi) VALUES "
        "('Altro', 3, 1.0, 99.0)");
    EXPECT_DOUBLE_EQ(cerca("", 3).roi, 99.0);
}

// MIF must give the same figures as Thermodynamic Risk Guard.
TEST_F(Leaderboard, SenzaDatabaseOTabellaValgonoLeFigureIncorporate) {
    const struct {
        const char* nome;
        double win_rate;
        const char* ruota_min;
    } casi[] = {
        {"Thermodynamic Risk Guard", 65.2, "Bari"},
        {"Harmonic Wavelet De-noising", 58.4, "Roma"},
        {"Markov Chain", 55.1, "Milano"},
        {"Orthogonal Volatility Breakout", 62.3, "Torino"},
        {"Fractal Dimension Rescale", 64.8, "Firenze"},
        {"Multi-Wheel Cluster Coherence", 66.2, "Cagliari"},
        {"MIF", 65.2, "Bari"},
    };
    // Built before the table is dropped, on a path with no file. Both this engine and one on the
    // tableless database must answer with the built-in figures.
    const Strategy72Engine senza_file(cartella.file("non-esiste.db"));
    esegui("DROP TABLE statistiche_leaderboard_v2");
    for (const auto& caso : casi) {
        for (const Strategy72Engine& motore : {senza_file, Strategy72Engine(db)}) {
            const auto figure = motore.ottieni_stats_performance_metodo(caso.nome, 3);
            EXPECT_DOUBLE_EQ(figure.win_rate, caso.win_rate) << caso.nome;
            EXPECT_EQ(figure.ruota_min, caso.ruota_min) << caso.nome;
        }
    }
    // Looking up figures on a missing path must not create the file.
    EXPECT_FALSE(std::filesystem::exists(cartella.file("non-esiste.db")));
}

// 21 draws give 0 because they are below the 22-draw threshold; 40 identical draws give 9.
TEST(ColpiRecenti, SogliaDiVentiduEstrazioniELimiteDiDieci) {
    // Turns plain int lists into Storico entries, narrowing each number to uint8_t.
    const auto storico = [](std::vector<std::array<int, 5>> liste) {
        Storico s;
        for (const auto& l : liste) {
            s.push_back({{std::uint8_t(l[0]), std::uint8_t(l[1]), std::uint8_t(l[2]),
                          std::uint8_t(l[3]), std::uint8_t(l[4])}});
        }
        return s;
    };
    EXPECT_EQ(interno::colpi_recenti(storico(std::vector<std::array<int, 5>>(21, {1, 2, 3, 4, 5}))),
              0);
    EXPECT_EQ(interno::colpi_recenti(storico(std::vector<std::array<int, 5>>(40, {1, 2, 3, 4, 5}))),
              9);

    // 22 draws: k runs over 0..3. Draw 1 repeats in draw 0, draw 2 in draw 0, draw 3 nowhere.
    std::vector<std::array<int, 5>> liste(22, {80, 81, 82, 83, 84});
    liste[0] = {11, 12, 13, 14, 15};
    liste[1] = {13, 40, 41, 42, 43};
    liste[2] = {50, 15, 51, 52, 53};
    liste[3] = {60, 61, 62, 63, 64};
    // Draws 1 and 2 share 13 and 15 with draw 0 and draw 3 shares nothing, so two of the four
    // values of k count.
    EXPECT_EQ(interno::colpi_recenti(storico(liste)), 2);
}

namespace {

// Every test writes the same number of draws to every wheel in RUOTE, then reloads the cache.
class Ricerca : public ::testing::Test {
protected:
    prova::CartellaTemporanea cartella;
    std::string db = cartella.file("a.db");
    void SetUp() override { ASSERT_TRUE(inizializza_schema(db)); }
    // With no random draws, every draw of every wheel is `numeri`.
    void tutte_le_ruote(int estrazioni, std::array<int, 5> numeri) {
        tutte_le_ruote(estrazioni, numeri, 0);
    }
    // The newest `casuali` draws of every wheel random (seeded), the older ones all `numeri`.
    void tutte_le_ruote(int estrazioni, std::array<int, 5> numeri, int casuali) {
        // The seed is fixed and one generator serves all the wheels in turn. Each wheel therefore
        // gets its own random draws, and every run of the test gets the same ones.
        std::mt19937_64 generatore(7);
        std::vector<std::pair<std::string, std::vector<std::array<int, 5>>>> storici;
        for (const auto ruota : RUOTE) {
            std::vector<std::array<int, 5>> estratte(static_cast<std::size_t>(estrazioni), numeri);
            for (int k = 0; k < casuali; ++k) {
                // Shuffling 1..90 and keeping the first five gives five distinct numbers in range.
                std::array<int, 90> tutti{};
                std::iota(tutti.begin(), tutti.end(), 1);
                std::shuffle(tutti.begin(), tutti.end(), generatore);
                std::copy_n(tutti.begin(), 5, estratte[static_cast<std::size_t>(k)].begin());
            }
            storici.emplace_back(std::string(ruota), std::move(estratte));
        }
        prova::scrivi_storici(db, storici);
        LottoCacheManager().ricarica_cache(db);
    }
};

}  // namespace

// 99 identical draws are too few for any light, so every light is red and the search must return
// the fixed configuration. The filter sets the shots (5 gives 5); no filter gives 3, and so does a
// filter of 0.
TEST_F(Ricerca, TuttoRossoDaLaConfigurazioneDiRiserva) {
    tutte_le_ruote(99, {10, 20, 30, 40, 50});
    const Strategy72Engine motore(db);
    const struct {
        std::optional<int> filtro;
        int colpi;
    } casi[] = {{std::nullopt, 3}, {5, 5}, {0, 3}};
    for (const auto& caso : casi) {
        const Configurazione c = motore.trova_configurazione_globale_ottimale(caso.filtro);
        EXPECT_EQ(c.metodo, "Thermodynamic Risk Guard");
        EXPECT_EQ(c.ruota, "Napoli");
        EXPECT_EQ(c.colpi, caso.colpi);
        EXPECT_EQ(c.score, 0.0);
        EXPECT_EQ(c.messaggio, "Configurazione di fallback [Score: 0.0]");
    }
    // The best-wheel advice falls back to the same wheel whatever the method.
    EXPECT_EQ(motore.trova_ruota_migliore_consigliata("Qualsiasi", 4), "Napoli");
}

// Every draw equal: every cycle wins at once, every light is green and every wheel scores
// alike but for its weight. The score uses the figures computed from this archive; of the
// wheels weighing 1.18 Bari comes first: ties go to the first met.
TEST_F(Ricerca, PunteggioMessaggioEPareggiAlPrimoIncontrato) {
    tutte_le_ruote(130, {10, 20, 30, 40, 50});
    const Strategy72Engine motore(db);
    const Configurazione c = motore.trova_configurazione_globale_ottimale();
    // Recomputes the score the search should give a green light on a wheel weighing 1.18, using
    // the figures measured on this archive.
    const auto punteggio = [&](std::string_view metodo, int colpi) {
        const auto figure = figure_misurate(db, metodo, colpi);
        EXPECT_TRUE(figure);
        return (figure->win_rate * 0.5 + figure->roi * 0.3 * 1.18 + 1.6 * 10.0) * 1.35;
    };
    EXPECT_EQ(c.ruota, "Bari");
    EXPECT_DOUBLE_EQ(c.score, punteggio(c.metodo, c.colpi));
    // The pick must score at least as high as every profile at every shot count from 2 to 6.
    for (const auto profilo : PROFILI_BENCHMARK) {
        for (int colpi = 2; colpi <= 6; ++colpi)
            EXPECT_LE(punteggio(profilo, colpi), c.score) << profilo << colpi;
    }
    // rfind at position 0 returning 0 checks that the message starts with this text.
    EXPECT_EQ(c.messaggio.rfind("Ottimizzato su Bari con " + c.metodo + " (", 0), 0U)
        << c.messaggio;
    // A filter of 5 forces the pick's shot count to 5.
    EXPECT_EQ(motore.trova_configurazione_globale_ottimale(5).colpi, 5);
    EXPECT_EQ(motore.trova_ruota_migliore_consigliata("Thermodynamic Risk Guard", 4), "Bari");
}

// The runner-up plays other numbers than the pick: a profile with the same rule on the same
// wheel and shot count has the very same score and is skipped.
TEST_F(Ricerca, IlSecondoNonGiocaGliStessiNumeriDelPrimo) {
    // 400 draws with the newest 130 random, so lights and scores differ between wheels.
    tutte_le_ruote(400, {10, 20, 30, 40, 50}, 130);
    const Strategy72Engine motore(db);
    const Configurazione primo = motore.trova_configurazione_globale_ottimale(3);
    ASSERT_TRUE(stessa_selezione_di(primo.metodo)) << "the fixture's pick must have a twin";
    const SceltaControCaso confronto = motore.confronta_scelta_col_caso(primo, 3);
    ASSERT_TRUE(confronto.secondo);
    // Maps a method to its twin if it has one, otherwise to itself.
    const auto regola = [](std::string_view metodo) {
        return stessa_selezione_di(metodo).value_or(metodo);
    };
    // The runner-up must not be on the pick's wheel with the pick's own method or its twin.
    EXPECT_FALSE(confronto.secondo->ruota == primo.ruota &&
                 (confronto.secondo->metodo == primo.metodo ||
                  regola(confronto.secondo->metodo) == primo.metodo))
        << confronto.secondo->metodo << " su " << confronto.secondo->ruota;
    // The gap is the plain score difference between pick and runner-up.
    EXPECT_DOUBLE_EQ(confronto.distacco, primo.score - confronto.secondo->score);
}

// The old history repeats one draw, so every profile's full-history figures are far above
// what random numbers make of it, while the newest draws, where the lights are read, are
// random for profiles and chance alike. Random searches that kept the profiles' own figures
// would reach the pick whenever chance lit the same combinations; replaying the figures with
// random numbers too, none comes near it, and the band is chance's, far below the pick.
TEST_F(Ricerca, LeRicercheACasoRifannoAncheLeFigureConNumeriACaso) {
    tutte_le_ruote(400, {10, 20, 30, 40, 50}, 130);
    const Strategy72Engine motore(db);
    // Run once with a 3-shot filter and once with none.
    for (const std::optional<int> filtro : {std::optional<int>(3), std::optional<int>()}) {
        const Configurazione scelta = motore.trova_configurazione_globale_ottimale(filtro);
        const auto figure = figure_misurate(db, scelta.metodo, scelta.colpi);
        ASSERT_TRUE(figure);
        ASSERT_GT(figure->roi, 0.0) << "the fixture must give the profiles a real edge";
        const SceltaControCaso confronto = motore.confronta_scelta_col_caso(scelta, filtro);
        // No random search may beat the pick, and chance's band must stay positive but below a
        // quarter of the pick's score.
        EXPECT_EQ(confronto.probabilita_caso_migliore, 0.0) << scelta.messaggio;
        ASSERT_TRUE(confronto.fascia_caso);
        EXPECT_GT(*confronto.fascia_caso, 0.0);
        EXPECT_LT(*confronto.fascia_caso, scelta.score / 4) << scelta.score;
    }
}

// The twin relation goes both ways for the QMC and Kinetic pair; a profile with no twin and a name
// outside the table both give nullopt.
TEST(StessaSelezione, ProfiliCheSceglonoGliStessiNumeri) {
    EXPECT_EQ(stessa_selezione_di("QMC Phase Rotation"), "Kinetic Momentum Rotation");
    EXPECT_EQ(stessa_selezione_di("Kinetic Momentum Rotation"), "QMC Phase Rotation");
    EXPECT_EQ(stessa_selezione_di("Conway Knot 4D Engine"), std::nullopt);
    EXPECT_EQ(stessa_selezione_di("Markov Chain"), std::nullopt);  // no profile of the table
}
