// SPDX-License-Identifier: GPL-3.0-or-later
// The chance baseline: reproducible by seed, a method that cannot know the future lands inside
// chance's band, a method that always misses lands below it; and each leaderboard row placed
// among the same runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "archivio_sintetico.h"
#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/schema/schema.h"
#include "engine_lotto/statistiche/AuditMetodo.h"
#include "engine_lotto/statistiche/baseline_caso.h"
#include "engine_lotto/statistiche/confronto_caso_leaderboard.h"

using namespace quirenza;

namespace {

class BaselineCasoProva : public ::testing::Test {
protected:
    prova::CartellaTemporanea cartella;
    std::string db = cartella.file("archivio.db");

    void SetUp() override { ASSERT_TRUE(inizializza_schema(db)); }

    void archivio_casuale() {
        prova::OpzioniArchivio opzioni;
        opzioni.estrazioni_per_ruota = 1500;
        opzioni.estrazioni_cagliari_genova = 1500;
        opzioni.estrazioni_nazionale = 1500;
        prova::scrivi_archivio_sintetico(db, opzioni);
        LottoCacheManager().ricarica_cache(db);
    }

    static ParametriBaseline parametri(int prove, std::uint64_t seme) {
        ParametriBaseline p;
        p.ruote = {Ruota::di("Bari")};
        p.profilo_massa = "Thermodynamic Risk Guard";
        p.stop_loss_colpo = 3;
        p.prove = prove;
        p.seme = seme;
        return p;
    }
};

TEST(Percentile, InterpolazioneFraIValoriOrdinati) {
    const std::vector<double> valori = {5, 1, 4, 2, 3};
    EXPECT_DOUBLE_EQ(percentile(valori, 0), 1.0);
    EXPECT_DOUBLE_EQ(percentile(valori, 25), 2.0);
    EXPECT_DOUBLE_EQ(percentile(valori, 50), 3.0);
    EXPECT_DOUBLE_EQ(percentile(valori, 95), 4.8);
    EXPECT_DOUBLE_EQ(percentile(valori, 100), 5.0);
    EXPECT_DOUBLE_EQ(percentile({7.0}, 5), 7.0);
    EXPECT_DOUBLE_EQ(percentile({}, 50), 0.0);
}

TEST_F(BaselineCasoProva, StessoSemeStessoRisultato) {
    archivio_casuale();
    int chiamate = 0;
    auto con_avanzamento = parametri(40, 7);
    con_avanzamento.progress_cb = [&chiamate](int fatte, int totale) {
        ++chiamate;
        EXPECT_EQ(totale, 40);
        EXPECT_LE(fatte, totale);
    };
    const auto prima = confronta_con_il_caso(db, con_avanzamento);
    const auto seconda = confronta_con_il_caso(db, parametri(40, 7));
    const auto altro_seme = confronta_con_il_caso(db, parametri(40, 8));
    ASSERT_TRUE(prima && seconda && altro_seme);
    EXPECT_EQ(chiamate, 40);
    EXPECT_EQ(prima->roi_caso.media, seconda->roi_caso.media);
    EXPECT_EQ(prima->roi_caso.p5, seconda->roi_caso.p5);
    EXPECT_EQ(prima->win_rate_caso.p95, seconda->win_rate_caso.p95);
    EXPECT_EQ(prima->percentile_roi, seconda->percentile_roi);
    EXPECT_EQ(prima->equity_caso_p95, seconda->equity_caso_p95);
    EXPECT_NE(prima->roi_caso.media, altro_seme->roi_caso.media);
    // The method's own figures do not depend on the seed.
    EXPECT_EQ(prima->roi_metodo, altro_seme->roi_metodo);
}

// On an archive of independent random draws no selection from past draws can know the next
// ones: the method is one more sample of chance and falls inside the 5th-95th band.
TEST_F(BaselineCasoProva, MetodoCasualePerCostruzioneStaNellaFascia) {
    archivio_casuale();
    const auto baseline = confronta_con_il_caso(db, parametri(PROVE_CASO_PREDEFINITE, 1));
    ASSERT_TRUE(baseline) << baseline.errore().errore;
    EXPECT_EQ(baseline->prove, 200);
    EXPECT_LT(baseline->roi_caso.p5, baseline->roi_caso.media);
    EXPECT_LT(baseline->roi_caso.media, baseline->roi_caso.p95);
    EXPECT_GE(baseline->roi_metodo, baseline->roi_caso.p5);
    EXPECT_LE(baseline->roi_metodo, baseline->roi_caso.p95);
    EXPECT_GT(baseline->percentile_roi, 5.0);
    EXPECT_LT(baseline->percentile_roi, 95.0);
    EXPECT_EQ(posizione_rispetto_al_caso(*baseline), "in linea con il caso");
    // Chance loses money: the slip returns well under one euro per euro played.
    EXPECT_LT(baseline->roi_caso.media, 0.0);
    ASSERT_FALSE(baseline->equity_caso_p5.empty());
    ASSERT_EQ(baseline->equity_caso_p5.size(), baseline->equity_caso_p95.size());
    ASSERT_EQ(baseline->date_caso.size(), baseline->equity_caso_p5.size());
    EXPECT_TRUE(baseline->date_caso.front().ok());
    for (std::size_t i = 0; i < baseline->equity_caso_p5.size(); ++i)
        EXPECT_LE(baseline->equity_caso_p5[i], baseline->equity_caso_p95[i]);
}

// A history laid so that the plain-frequency profile's numbers never come out: random numbers
// sometimes do, so the method sits below chance's band.
TEST_F(BaselineCasoProva, MetodoSempreSbagliatoStaSottoLaFascia) {
    // Oldest first; the profile always picks 10 20 30 40 50 1 2 3 4 5 (fixed pair 10 and 80)
    // and plays the draws at positions 2, 3 and 4 of every six.
    const std::array<std::array<int, 5>, 6> schema = {{{10, 20, 30, 40, 50},
                                                       {1, 2, 3, 4, 5},
                                                       {61, 62, 63, 64, 65},
                                                       {66, 67, 68, 69, 71},
                                                       {72, 73, 74, 75, 76},
                                                       {10, 20, 30, 40, 50}}};
    std::vector<std::array<int, 5>> bari;
    for (int k = 0; k < 400; ++k)
        bari.push_back(schema[static_cast<std::size_t>(k % 6)]);
    std::reverse(bari.begin(), bari.end());
    prova::scrivi_storici(
        db,
        {{"Bari", bari}, {"Venezia", std::vector<std::array<int, 5>>(400, {81, 82, 83, 84, 85})}});
    LottoCacheManager().ricarica_cache(db);

    auto p = parametri(60, 3);
    p.profilo_massa = "Prova";
    const auto baseline = confronta_con_il_caso(db, p);
    ASSERT_TRUE(baseline) << baseline.errore().errore;
    EXPECT_DOUBLE_EQ(baseline->roi_metodo, -100.0);
    EXPECT_GT(baseline->roi_caso.p5, -100.0);
    EXPECT_LT(baseline->percentile_roi, 5.0);
    EXPECT_EQ(posizione_rispetto_al_caso(*baseline), "sotto la fascia del caso");
    EXPECT_NE(testo_confronto_caso(*baseline).find("sotto la fascia del caso"), std::string::npos);
}

// Each run is read on the method's days at its last point up to the day: runs whose filter
// left out different cycles still compare at the same dates.
TEST(FasciaEquity, OgniProvaLettaNeiGiorniDelMetodo) {
    using namespace std::chrono;
    const auto giorno = [](int n) { return year_month_day(sys_days(2000y / 1 / 1) + days(n)); };
    const auto curva = [](std::vector<double> equity, std::vector<year_month_day> date) {
        AggregatoAudit aggregato;
        aggregato.equity_curve = std::move(equity);
        aggregato.date_equity = std::move(date);
        return aggregato;
    };
    const AggregatoAudit metodo = curva({0, 5, 7}, {giorno(0), giorno(2), giorno(4)});
    const std::vector<AggregatoAudit> prove = {
        curva({0, 1, 2, 3}, {giorno(0), giorno(1), giorno(2), giorno(3)}),
        curva({0, -4}, {giorno(1), giorno(4)}),  // starts after the method's first day
    };
    BaselineCaso baseline;
    fascia_equity(prove, metodo, baseline);
    EXPECT_EQ(baseline.date_caso, metodo.date_equity);
    // Day 0: 0 and 0; day 2: 2 and 0; day 4: 3 and -4.
    const std::vector<double> p5 = {0.0, 0.1, -3.65};
    const std::vector<double> p95 = {0.0, 1.9, 2.65};
    ASSERT_EQ(baseline.equity_caso_p5.size(), 3U);
    ASSERT_EQ(baseline.equity_caso_p95.size(), 3U);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(baseline.equity_caso_p5[i], p5[i], 1e-9) << i;
        EXPECT_NEAR(baseline.equity_caso_p95[i], p95[i], 1e-9) << i;
    }
}

TEST_F(BaselineCasoProva, ErroriDiIngresso) {
    LottoCacheManager().ricarica_cache(db);  // an archive with no draws at all
    const auto senza_archivio = confronta_con_il_caso(db, parametri(10, 1));
    ASSERT_FALSE(senza_archivio);
    EXPECT_EQ(senza_archivio.errore().errore, "Archivio storico insufficiente.");
    archivio_casuale();
    EXPECT_FALSE(confronta_con_il_caso(db, parametri(0, 1)));
}

// Each leaderboard row against chance: the verdict's bounds, the same runs as the chance
// baseline of that row, reproducible by seed, kept until the archive is reloaded.
constexpr int PROVE = 40;
constexpr std::uint64_t SEME = 7;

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
    EXPECT_EQ(testo_rispetto_al_caso({42.4, "in linea con il caso"}), "42° percentile");
}

RigaLeaderboard riga_con_roi(std::string_view metodo, int colpi, double roi) {
    RigaLeaderboard r;
    r.metodo = std::string(metodo);
    r.colpi = colpi;
    r.roi = roi;
    return r;
}

// Rows read together: chance alone puts one in twenty above the 95th percentile and one in
// twenty below the 5th.
TEST(ConfrontoLeaderboard, RigheOltreLaFasciaControQuelleDelCaso) {
    std::vector<PosizioneRispettoAlCaso> posizioni(50, {50.0, esito_del_percentile(50.0), 9.0});
    posizioni[3] = {98.0, esito_del_percentile(98.0), 9.0};
    EXPECT_EQ(testo_righe_oltre_la_fascia(posizioni),
              "1 riga su 50 sopra il 95° percentile e 0 sotto il 5°: col caso se ne aspettano 2,5 "
              "per parte");
    posizioni.resize(20);
    posizioni[0] = posizioni[1] = {1.0, esito_del_percentile(1.0), 9.0};
    EXPECT_EQ(testo_righe_oltre_la_fascia(posizioni),
              "1 riga su 20 sopra il 95° percentile e 2 sotto il 5°: col caso se ne aspettano 1 "
              "per parte");
}

// The best row of each shot count against the next one that picks other numbers: QMC Phase
// Rotation scores numbers as Kinetic Momentum Rotation does, so their equal ROI is no lead.
TEST(ConfrontoLeaderboard, DistaccoDalSecondoControLaFasciaDelCaso) {
    const std::vector<RigaLeaderboard> righe = {
        riga_con_roi("Conway Knot 4D Engine", 3, -40.0),
        riga_con_roi("Kinetic Momentum Rotation", 2, -43.15),
        riga_con_roi("QMC Phase Rotation", 2, -43.15),
        riga_con_roi("Thermodynamic Risk Guard", 3, -52.0),
        riga_con_roi("TDA Vietoris-Rips Persistence", 2, -43.95),
        riga_con_roi("Harmonic Wavelet De-noising", 4, -50.0),
    };
    std::vector<PosizioneRispettoAlCaso> posizioni(righe.size(),
                                                   {50.0, esito_del_percentile(50.0), 9.0});
    posizioni[0].fascia_caso = 11.5;
    EXPECT_EQ(testi_distacco_dal_secondo(righe, posizioni),
              (std::vector<std::string>{
                  "2 Colpi: Kinetic Momentum Rotation precede TDA Vietoris-Rips Persistence di "
                  "0,80 punti di ROI, dentro la fascia del caso (±9,00 punti)",
                  "3 Colpi: Conway Knot 4D Engine precede Thermodynamic Risk Guard di 12,00 punti "
                  "di ROI, oltre la fascia del caso (±11,50 punti)"}));
}

TEST_F(BaselineCasoProva, RigheLeaderboardOgniRigaComeLaBaselineDelSuoMetodo) {
    archivio_casuale();
    const auto calcolata = calcola_riga_leaderboard(db, PROFILI_LEADERBOARD[1], 4);
    ASSERT_TRUE(calcolata);
    // Far above and far below anything a run of random numbers pays back.
    const std::vector<RigaLeaderboard> righe = {calcolata.valore(),
                                                riga_con_roi(PROFILI_LEADERBOARD[0], 2, 100000.0),
                                                riga_con_roi(PROFILI_LEADERBOARD[2], 4, -100.0)};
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

    ParametriBaseline parametri;
    parametri.ruote.assign(Ruota::tutte().begin(), Ruota::tutte().end());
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
    EXPECT_DOUBLE_EQ((*posizioni)[0].fascia_caso,
                     (baseline->roi_caso.p95 - baseline->roi_caso.p5) / 2);

    EXPECT_EQ((*posizioni)[1].percentile, 100.0);
    EXPECT_EQ((*posizioni)[1].esito, "sopra il caso");
    EXPECT_EQ((*posizioni)[2].percentile, 0.0);
    EXPECT_EQ((*posizioni)[2].esito, "sotto il caso");
}

TEST_F(BaselineCasoProva, RigheLeaderboardStessoSemeStessoRisultatoAncheDopoUnaRicarica) {
    archivio_casuale();
    const auto calcolata = calcola_riga_leaderboard(db, PROFILI_LEADERBOARD[0], 3);
    ASSERT_TRUE(calcolata);
    const std::vector<RigaLeaderboard> righe = {calcolata.valore()};
    const auto prima = confronta_leaderboard_col_caso(db, righe, {}, {}, PROVE, SEME);
    ASSERT_TRUE(prima);

    // Kept in memory: no run is replayed while the archive stays the same.
    int chiamate = 0;
    const auto conservata = confronta_leaderboard_col_caso(
        db, righe, [&](int, int) { ++chiamate; }, [] { return true; }, PROVE, SEME);
    ASSERT_TRUE(conservata);
    EXPECT_EQ((*conservata)[0].percentile, (*prima)[0].percentile);

    // A reload makes the kept runs stale: they are replayed, with the same outcome.
    LottoCacheManager().ricarica_cache(db);
    const auto interrotta = confronta_leaderboard_col_caso(
        db, righe, {}, [] { return true; }, PROVE, SEME);
    ASSERT_FALSE(interrotta);
    EXPECT_TRUE(interrotta.errore().interrotto);
    const auto rifatta = confronta_leaderboard_col_caso(db, righe, {}, {}, PROVE, SEME);
    ASSERT_TRUE(rifatta);
    EXPECT_EQ((*rifatta)[0].percentile, (*prima)[0].percentile);
}

TEST_F(BaselineCasoProva, RigheLeaderboardArchivioVuotoNessunaStatistica) {
    LottoCacheManager().ricarica_cache(db);
    const std::vector<RigaLeaderboard> righe = {riga_con_roi(PROFILI_LEADERBOARD[0], 3, -50.0)};
    const auto posizioni = confronta_leaderboard_col_caso(db, righe, {}, {}, PROVE, SEME);
    ASSERT_FALSE(posizioni);
    EXPECT_EQ(posizioni.errore().errore, NESSUNA_STATISTICA);
    EXPECT_FALSE(confronta_leaderboard_col_caso(db, righe, {}, {}, 0, SEME));
}

}  // namespace
