// Each leaderboard row against chance: the verdict's bounds, the same runs as the chance
// baseline of that row, reproducible by seed, kept until the archive is reloaded.
#include <gtest/gtest.h>

#include "archivio_sintetico.h"
#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/archivio/schema.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/statistiche/confronto_caso_leaderboard.h"

using namespace quirenza;

namespace {

// Number of random runs in each chance baseline. The same value goes to the leaderboard comparison
// and to the single baseline below, so both draw the same runs.
constexpr int PROVE = 40;
// Fixed seed, so the random runs, and with them every percentile, are the same on each call.
constexpr std::uint64_t SEME = 7;

// 5 and 95 themselves stay in the band: only a percentile strictly below 5 or strictly above 95
// leaves it.
TEST(EsitoDelPercentile, SoloFuoriDallaFasciaCinqueNovantacinque) {
    const struct {
        double percentile;
        std::string_view esito;
    } casi[] = {{0, "sotto il caso"},         {4.9, "sotto il caso"},
                {5, "in linea con il caso"},  {42, "in linea con il caso"},
                {95, "in linea con il caso"}, {95.1, "sopra il caso"},
                {100, "sopra il caso"}};
    for (const auto& caso : casi)
        EXPECT_EQ(esito_del_percentile(caso.percentile), caso.esito) << caso.percentile;
    // The percentile is printed as a whole number, 42.4 as 42, followed by the verdict.
    EXPECT_EQ(testo_rispetto_al_caso({42.4, "in linea con il caso"}),
              "42° percentile · in linea con il caso");
}

class ConfrontoCasoLeaderboard : public ::testing::Test {
protected:
    prova::CartellaTemporanea cartella;
    // Declared after cartella, so the temporary folder exists before its file path is taken.
    std::string db = cartella.file("archivio.db");

    void SetUp() override { ASSERT_TRUE(inizializza_schema(db)); }

    // Fills the archive with 800 synthetic draws per wheel group, then reloads the cache so the
    // comparisons read these draws. The reload also makes runs kept from before stale.
    void archivio_casuale() {
        prova::OpzioniArchivio opzioni;
        opzioni.estrazioni_per_ruota = 800;
        opzioni.estrazioni_cagliari_genova = 800;
        opzioni.estrazioni_nazionale = 800;
        prova::scrivi_archivio_sintetico(db, opzioni);
        LottoCacheManager().ricarica_cache(db);
    }

    // A row with only method, shot count and ROI set, for results no real run could give.
    static RigaLeaderboard riga(std::string_view metodo, int colpi, double roi) {
        RigaLeaderboard r;
        r.metodo = std::string(metodo);
        r.colpi = colpi;
        r.roi = roi;
        return r;
    }
};

TEST_F(ConfrontoCasoLeaderboard, OgniRigaComeLaBaselineDelSuoMetodo) {
    archivio_casuale();
    // A real row for profile 1 with stop loss at shot 4, so its ROI comes from the same archive
    // its baseline uses.
    const auto calcolata = calcola_riga_leaderboard(db, PROFILI_LEADERBOARD[1], 4);
    ASSERT_TRUE(calcolata);
    // Far above and far below anything a run of random numbers pays back.
    const std::vector<RigaLeaderboard> righe = {calcolata.valore(),
                                                riga(PROFILI_LEADERBOARD[0], 2, 100000.0),
                                                riga(PROFILI_LEADERBOARD[2], 4, -100.0)};
    int chiamate = 0;
    const auto posizioni = confronta_leaderboard_col_caso(
        db, righe,
        [&](int fatte, int totale) {
            ++chiamate;
            EXPECT_EQ(totale, PROVE);
            EXPECT_EQ(fatte, chiamate);
        },
        {}, PROVE, SEME);
    ASSERT_TRUE(posizioni) << posizioni.errore().errore;
    ASSERT_EQ(posizioni->size(), righe.size());
    EXPECT_EQ(chiamate, PROVE);  // both shot counts in one pass

    // The single baseline matching row 0: every wheel, the same profile and stop shot, and the
    // same runs and seed. Its ROI percentile must equal row 0's exactly.
    ParametriBaseline parametri;
    parametri.ruote.assign(RUOTE.begin(), RUOTE.end());
    parametri.profilo_massa = std::string(PROFILI_LEADERBOARD[1]);
    parametri.stop_loss_colpo = 4;
    parametri.prove = PROVE;
    parametri.seme = SEME;
    const auto baseline = confronta_con_il_caso(db, parametri);
    ASSERT_TRUE(baseline);
    EXPECT_EQ((*posizioni)[0].percentile, baseline->percentile_roi);
    EXPECT_GE((*posizioni)[0].percentile, 0.0);
    EXPECT_LE((*posizioni)[0].percentile, 100.0);
    EXPECT_EQ((*posizioni)[0].esito, esito_del_percentile(baseline->percentile_roi));

    // An ROI of 100000 beats every run and -100 loses to every run, so the percentiles sit at the
    // two ends and the verdicts follow from them.
    EXPECT_EQ((*posizioni)[1].percentile, 100.0);
    EXPECT_EQ((*posizioni)[1].esito, "sopra il caso");
    EXPECT_EQ((*posizioni)[2].percentile, 0.0);
    EXPECT_EQ((*posizioni)[2].esito, "sotto il caso");
}

TEST_F(ConfrontoCasoLeaderboard, StessoSemeStessoRisultatoAncheDopoUnaRicarica) {
    archivio_casuale();
    const auto calcolata = calcola_riga_leaderboard(db, PROFILI_LEADERBOARD[0], 3);
    ASSERT_TRUE(calcolata);
    const std::vector<RigaLeaderboard> righe = {calcolata.valore()};
    const auto prima = confronta_leaderboard_col_caso(db, righe, {}, {}, PROVE, SEME);
    ASSERT_TRUE(prima);

    // Kept in memory: no run is replayed while the archive stays the same.
    int chiamate = 0;
    // The stop check asks to stop at once, yet the call succeeds with the first result: with the
    // runs kept, nothing is replayed and there is nothing to interrupt.
    const auto conservata = confronta_leaderboard_col_caso(
        db, righe, [&](int, int) { ++chiamate; }, [] { return true; }, PROVE, SEME);
    ASSERT_TRUE(conservata);
    EXPECT_EQ((*conservata)[0].percentile, (*prima)[0].percentile);

    // A reload makes the kept runs stale: they are replayed, with the same outcome.
    LottoCacheManager().ricarica_cache(db);
    // After the reload the runs must be replayed, so the same stop request now ends the call with
    // an error flagged as interrupted.
    const auto interrotta = confronta_leaderboard_col_caso(
        db, righe, {}, [] { return true; }, PROVE, SEME);
    ASSERT_FALSE(interrotta);
    EXPECT_TRUE(interrotta.errore().interrotto);
    const auto rifatta = confronta_leaderboard_col_caso(db, righe, {}, {}, PROVE, SEME);
    ASSERT_TRUE(rifatta);
    EXPECT_EQ((*rifatta)[0].percentile, (*prima)[0].percentile);
}

// Only the empty schema is loaded: there are no draws, so no run can be scored.
TEST_F(ConfrontoCasoLeaderboard, ArchivioVuotoNessunaStatistica) {
    LottoCacheManager().ricarica_cache(db);
    const std::vector<RigaLeaderboard> righe = {riga(PROFILI_LEADERBOARD[0], 3, -50.0)};
    const auto posizioni = confronta_leaderboard_col_caso(db, righe, {}, {}, PROVE, SEME);
    ASSERT_FALSE(posizioni);
    EXPECT_EQ(posizioni.errore().errore, NESSUNA_STATISTICA);
    // Zero runs on the same empty archive fails as well; only the failure is checked here.
    EXPECT_FALSE(confronta_leaderboard_col_caso(db, righe, {}, {}, 0, SEME));
}

}  // namespace
