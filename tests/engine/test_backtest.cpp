// SPDX-License-Identifier: GPL-3.0-or-later
// The backtest on hand-laid histories whose number selection is known in advance.
//
// Positions count from the oldest draw. With the plain-frequency profile "Prova" the pattern
// below makes every cycle pick the mass 10 20 30 40 50 1 2 3 4 5 (fixed pair 10 and 80, one
// ambo ticket [20 30 40], terno tickets [10 80 20] [10 80 30] [10 80 40]), and its shots (the
// positions 2, 3, 4 modulo 6) never hit: every cycle loses unless a test plants a hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "archivio_sintetico.h"
#include "db/database.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/progressione_poste.h"
#include "engine_lotto/schema/schema.h"
#include "strategia/backtest_interno.h"
#include "strategia/backtest_storico_completo.h"

using namespace quirenza;

namespace {

using Cinque = std::array<int, 5>;
constexpr Cinque X = {10, 20, 30, 40, 50};
constexpr Cinque Y = {1, 2, 3, 4, 5};
constexpr Cinque GEMELLA_MUTA = {81, 82, 83, 84, 85};
constexpr double COSTO_CICLO_PERSO = 6 * 1.0 + 6 * 1.5 + 6 * 2.0;  // 4 tickets + 2 singles

Cinque schema(int posizione) {
    switch (posizione % 6) {
        case 5:
        case 0:
            return X;
        case 1:
            return Y;
        case 2:
            return {61, 62, 63, 64, 65};
        case 3:
            return {66, 67, 68, 69, 71};
        default:
            return {72, 73, 74, 75, 76};
    }
}

std::vector<Cinque> storico_perdente(int lunghezza) {
    std::vector<Cinque> storico;
    for (int k = 0; k < lunghezza; ++k)
        storico.push_back(schema(k));
    return storico;
}

class Backtest : public ::testing::Test {
protected:
    prova::CartellaTemporanea cartella;
    std::string db = cartella.file("archivio.db");

    void SetUp() override { ASSERT_TRUE(inizializza_schema(db)); }

    // Histories given oldest first; Bari's twin is Venezia.
    void archivia(std::vector<Cinque> bari, std::vector<Cinque> venezia) {
        std::reverse(bari.begin(), bari.end());
        std::reverse(venezia.begin(), venezia.end());
        prova::scrivi_storici(db, {{"Bari", bari}, {"Venezia", venezia}});
        LottoCacheManager().ricarica_cache(db);
    }

    Esito<RisultatoBacktest> esegui(int n_cicli = 0, bool filtro = true, int stop_loss = 3) const {
        ParametriBacktest parametri{.ruota = Ruota::di("Bari")};
        parametri.n_cicli = n_cicli;
        parametri.stop_loss_colpo = stop_loss;
        parametri.usa_equity_filter = filtro;
        parametri.profilo_massa = "Prova";
        return Strategy72Engine(db).run_backtest_72(parametri);
    }
};

}  // namespace

TEST_F(Backtest, CentoEstrazioniDannoOttoCicliNovantanoveNessuno) {
    archivia(storico_perdente(99), std::vector<Cinque>(120, GEMELLA_MUTA));
    const auto corto = esegui();
    ASSERT_FALSE(corto);
    EXPECT_EQ(corto.errore().errore, "Archivio storico insufficiente.");

    archivia(storico_perdente(100), std::vector<Cinque>(100, GEMELLA_MUTA));
    const auto r = esegui();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cicli_eseguiti, 8);
    EXPECT_EQ(r->_storico_esiti_metodo, std::vector<int>(8, 0));
    EXPECT_DOUBLE_EQ(r->spesa_totale, 8 * COSTO_CICLO_PERSO);
    EXPECT_DOUBLE_EQ(r->incasso_totale, 0.0);
    EXPECT_DOUBLE_EQ(r->roi, -100.0);
    EXPECT_DOUBLE_EQ(r->max_drawdown, 8 * COSTO_CICLO_PERSO);
    EXPECT_EQ(r->equity_curve.size(), 9u);
    EXPECT_EQ(r->stasi_curve, (std::vector<int>{0, 3, 6, 9, 12, 15, 18, 21, 24}));
    EXPECT_EQ(r->cicli_stoppati, 8);
    EXPECT_EQ(r->stake_base_simulato, "Multipli di 0,50 € / ticket");
    EXPECT_EQ(r->ruota_stasi, "Bari");
}

TEST_F(Backtest, GemellaCortaNeBloccaIlCalcolo) {
    archivia(storico_perdente(400), std::vector<Cinque>(99, GEMELLA_MUTA));
    EXPECT_FALSE(esegui());
}

TEST_F(Backtest, CicloVintoAlSecondoColpo) {
    auto bari = storico_perdente(100);
    bari[69] = {10, 66, 67, 68, 69};  // second shot of the cycle based at 68
    archivia(bari, std::vector<Cinque>(100, GEMELLA_MUTA));
    const auto r = esegui();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->_storico_esiti_metodo, (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(r->stasi_curve, (std::vector<int>{0, 3, 6, 9, 0, 3, 6, 9, 12}));
    EXPECT_DOUBLE_EQ(r->spesa_totale, 7 * COSTO_CICLO_PERSO + 6 * 1.0 + 6 * 1.5);
    EXPECT_DOUBLE_EQ(r->incasso_totale, 7.7505);  // 10 alone at stake 1,50: 10.334 x 1.5 / 2
    EXPECT_EQ(r->cicli_vinti, 1);
    EXPECT_DOUBLE_EQ(r->win_rate, 1.0 / 8 * 100);
}

// The newest draws are played: a limited run covers the last cycles of the archive, and the
// wheel's newest draw goes with the twin's newest draw even when the twin is shorter.
// A figure shown for N shots simulates N shots: the cycle is as long as the stop-loss when
// that is above six. The first cycle (base 50) keeps the fixture's numbers and wins at its
// eighth shot; the later ones pick the repeated 61..65 and win at once.
TEST_F(Backtest, DieciColpiSimulanoDieciColpi) {
    auto bari = storico_perdente(100);
    std::fill(bari.begin() + 50, bari.end(), Cinque{61, 62, 63, 64, 65});
    bari[57] = {10, 61, 62, 63, 64};
    archivia(bari, std::vector<Cinque>(100, GEMELLA_MUTA));

    for (const auto& [stop_loss, lunghezza] :
         {std::pair{1, 6}, std::pair{3, 6}, std::pair{6, 6}, std::pair{7, 7}, std::pair{10, 10}}) {
        EXPECT_EQ(
            interno::parametri_storico_completo(Ruota::di("Bari"), "Prova", stop_loss).max_colpi,
            lunghezza);
        EXPECT_EQ(interno::parametri_semaforo(Ruota::di("Bari"), "Prova", stop_loss).max_colpi,
                  lunghezza);
    }
    const Strategy72Engine motore(db);
    const auto r =
        motore.run_backtest_72(interno::parametri_storico_completo(Ruota::di("Bari"), "Prova", 10));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->max_colpi, 10);
    EXPECT_EQ(r->_storico_esiti_metodo, std::vector<int>(5, 1));
    double spesa = 0.0;
    for (int colpo = 1; colpo <= 8; ++colpo)
        spesa += 6 * posta_scalata(1.0, colpo);  // two singles and four tickets a shot
    const double incasso = PREMIO_NETTO_AMBATA_SINGOLA * posta_scalata(1.0, 8) / 2;
    ASSERT_GE(r->equity_curve.size(), 2u);
    EXPECT_DOUBLE_EQ(r->equity_curve[1], incasso - spesa);

    const Semaforo luce = motore.calcola_stato_semaforo(Ruota::di("Bari"), "Prova", 10);
    EXPECT_EQ(luce.cicli, 5);
    EXPECT_EQ(luce.vinti, 5);
}

TEST_F(Backtest, CicliLimitatiSonoIPiuRecenti) {
    auto bari = storico_perdente(400);
    bari[392] = {10, 62, 63, 64, 65};  // first shot of the last of 58 cycles
    archivia(bari, std::vector<Cinque>(400, GEMELLA_MUTA));
    const auto r = esegui(20, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cicli_eseguiti, 20);
    std::vector<int> attesi(19, 0);
    attesi.push_back(1);
    EXPECT_EQ(r->_storico_esiti_metodo, attesi);
}

TEST_F(Backtest, GemellaPiuCortaSiAppaiaDallEstremoRecente) {
    // Bari has 300 draws, Venezia 120: only Bari's newest 120 take part. Cut position 110 is
    // the first shot of the last cycle.
    auto bari = storico_perdente(300);
    bari[180 + 110] = {10, 62, 63, 64, 65};
    auto venezia = std::vector<Cinque>(120, GEMELLA_MUTA);
    archivia(bari, venezia);
    const auto r = esegui(0, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cicli_eseguiti, 11);
    EXPECT_EQ(r->_storico_esiti_metodo.back(), 1);
    EXPECT_EQ(std::count(r->_storico_esiti_metodo.begin(), r->_storico_esiti_metodo.end(), 1), 1);

    // The twin's draws are paired the same way: a hit on Venezia's newest-but-nine draw falls
    // on the same shot.
    venezia[110] = {10, 81, 82, 83, 84};
    archivia(storico_perdente(300), venezia);
    const auto gemella = esegui(0, false);
    ASSERT_TRUE(gemella);
    EXPECT_EQ(gemella->_storico_esiti_metodo.back(), 1);
}

TEST_F(Backtest, FiltroEquityEscludeIlCicloDopoDieciConUnaVittoria) {
    auto bari = storico_perdente(122);  // 12 cycles
    bari[50] = {10, 62, 63, 64, 65};    // cycle 0 wins at its first shot
    archivia(bari, std::vector<Cinque>(122, GEMELLA_MUTA));

    const auto filtrato = esegui();
    ASSERT_TRUE(filtrato);
    EXPECT_EQ(filtrato->_storico_esiti_metodo.size(), 12u);
    EXPECT_EQ(filtrato->equity_curve.size(), 11u);  // cycles 10 and 11 are not traded
    EXPECT_EQ(filtrato->stasi_curve.size(), 13u);
    EXPECT_DOUBLE_EQ(filtrato->spesa_totale, 6 * 1.0 + 9 * COSTO_CICLO_PERSO);
    EXPECT_EQ(filtrato->cicli_vinti + filtrato->cicli_stoppati, 10);
    EXPECT_DOUBLE_EQ(filtrato->win_rate, 1.0 / 12 * 100);  // every cycle counts here

    const auto libero = esegui(0, false);
    ASSERT_TRUE(libero);
    EXPECT_EQ(libero->equity_curve.size(), 13u);

    bari[80] = {10, 62, 63, 64, 65};  // a second win, at cycle 5: cycle 10 is traded again
    archivia(bari, std::vector<Cinque>(122, GEMELLA_MUTA));
    const auto due_vittorie = esegui();
    ASSERT_TRUE(due_vittorie);
    EXPECT_EQ(due_vittorie->equity_curve.size(), 12u);
}

// What the first shot of the last cycle collects at stakes 1,00: the ambata ticket's euro is
// shared by 10 and 80 (5.167 a drawn number a wheel), a ticket's euro is half on the ambo
// (38.333 for two numbers) and half on the terno (2185 for all three), on the wheel only.
TEST_F(Backtest, PremiDelColpo) {
    struct Caso {
        const char* nome;
        Cinque ruota;
        Cinque gemella;
        double incasso;
        int ambi;
        int terni;
        int vinto;
    };
    const Caso casi[] = {
        // 10 and 80 on the wheel and 10 on the twin; each terno ticket [10 80 g] has an ambo.
        {"ambate", {10, 80, 61, 62, 63}, {10, 81, 82, 83, 84}, 3 * 5.167 + 3 * 115.0 / 3, 3, 0, 1},
        {"un fisso su entrambe le ruote",
         {10, 61, 62, 63, 64},
         {10, 81, 82, 83, 84},
         10.334,
         0,
         0,
         1},
        // The ambo ticket pays on the wheel; the same two numbers on the twin add nothing.
        {"ambo su due ruote", {20, 30, 61, 62, 63}, {20, 30, 81, 82, 83}, 115.0 / 3, 1, 0, 1},
        // [10 80 20] is a terno, [10 80 30] and [10 80 40] ambi, both fixed numbers out.
        {"terno sulla ruota",
         {10, 80, 20, 61, 62},
         GEMELLA_MUTA,
         10.334 + 2185.0 + 2 * 115.0 / 3,
         2,
         1,
         1},
        // The twin pays the fixed numbers only: its terno is worth nothing.
        {"terno sulla gemella", {61, 62, 63, 64, 65}, {10, 80, 20, 81, 82}, 10.334, 0, 0, 1},
        {"ticket solo sulla gemella", {61, 62, 63, 64, 65}, {20, 30, 40, 81, 82}, 0.0, 0, 0, 0},
    };
    for (const Caso& caso : casi) {
        auto bari = storico_perdente(100);
        auto venezia = std::vector<Cinque>(100, GEMELLA_MUTA);
        bari[92] = caso.ruota;  // first shot of the last cycle
        venezia[92] = caso.gemella;
        archivia(bari, venezia);
        const auto r = esegui();
        ASSERT_TRUE(r) << caso.nome;
        EXPECT_NEAR(r->incasso_totale, caso.incasso, 1e-9) << caso.nome;
        EXPECT_EQ(r->ambi_totali, caso.ambi) << caso.nome;
        EXPECT_EQ(r->terni_totali, caso.terni) << caso.nome;
        EXPECT_EQ(r->_storico_esiti_metodo.back(), caso.vinto) << caso.nome;
    }
}

TEST_F(Backtest, CurveDiradateAPassoSedici) {
    constexpr int LUNGHEZZA = 50 + 1658 * 6;
    archivia(storico_perdente(LUNGHEZZA), std::vector<Cinque>(LUNGHEZZA, GEMELLA_MUTA));
    const auto r = esegui(0, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cicli_eseguiti, 1658);
    ASSERT_EQ(r->equity_curve.size(), 104u);
    EXPECT_DOUBLE_EQ(r->equity_curve[0], 0.0);
    EXPECT_DOUBLE_EQ(r->equity_curve[1], -16 * COSTO_CICLO_PERSO);
    ASSERT_EQ(r->stasi_curve.size(), 104u);
    EXPECT_EQ(r->stasi_curve[1], 16 * 3);
    // Kept point j closes cycle 16j, whose last draw lies at position 49 + 6 x 16j.
    ASSERT_EQ(r->date_equity.size(), 104u);
    for (std::size_t j = 0; j < r->date_equity.size(); ++j) {
        const int posizione = 49 + 6 * 16 * static_cast<int>(j);
        EXPECT_EQ(r->date_equity[j], prova::giorno_storico(LUNGHEZZA - 1 - posizione)) << j;
    }
    EXPECT_EQ(r->date_stasi, r->date_equity);
}

// Each point carries the day of the last draw of the cycle it closes, the first point the day
// before the first cycle; an untraded cycle has a stasis point but no equity point.
TEST_F(Backtest, DateDeiPuntiAllaFineDeiCicli) {
    constexpr int LUNGHEZZA = 122;  // 12 cycles, ending at positions 55, 61, ..., 121
    auto bari = storico_perdente(LUNGHEZZA);
    bari[50] = {10, 62, 63, 64, 65};  // cycle 0 wins: the filter leaves out cycles 10 and 11
    archivia(bari, std::vector<Cinque>(LUNGHEZZA, GEMELLA_MUTA));
    const auto giorno_della_posizione = [](int posizione) {
        return prova::giorno_storico(LUNGHEZZA - 1 - posizione);
    };
    std::vector<std::chrono::year_month_day> attese;
    for (int ciclo = 0; ciclo <= 12; ++ciclo)
        attese.push_back(giorno_della_posizione(49 + 6 * ciclo));
    const auto filtrato = esegui();
    ASSERT_TRUE(filtrato);
    EXPECT_EQ(filtrato->date_stasi, attese);
    EXPECT_EQ(filtrato->date_equity, std::vector(attese.begin(), attese.begin() + 11));
    EXPECT_EQ(std::ranges::adjacent_find(attese, std::greater_equal<>{}), attese.end());

    // A run of the last four cycles starts the day before the ninth.
    const auto recenti = esegui(4);
    ASSERT_TRUE(recenti);
    EXPECT_EQ(recenti->date_stasi, std::vector(attese.begin() + 8, attese.end()));
}

TEST_F(Backtest, StasiMinimaDellaLeaderboardFaDaSoglia) {
    archivia(storico_perdente(100), std::vector<Cinque>(100, GEMELLA_MUTA));
    const auto stasi_con_soglia = [&](int soglia) {
        db::Connessione connessione(db);
        db::Istruzione scrivi(connessione,
                              "INSERT OR REPLACE INTO statistiche_leaderboard_v2 (metodo, colpi, "
                              "win_rate, roi, stasi_min) VALUES ('Prova', 3, 50, 10, ?)");
        scrivi.lega(1, soglia).esegui();
        return esegui()->max_stasi_colpi;
    };
    EXPECT_EQ(stasi_con_soglia(30), 30);  // own longest streak is 24
    EXPECT_EQ(stasi_con_soglia(5), 24);
}

TEST_F(Backtest, InterruzioneEAvanzamento) {
    archivia(storico_perdente(100), std::vector<Cinque>(100, GEMELLA_MUTA));
    std::vector<std::pair<int, int>> avanzamenti;
    int domande = 0;
    ParametriBacktest parametri{.ruota = Ruota::di("Bari")};
    parametri.n_cicli = 0;
    parametri.profilo_massa = "Prova";
    parametri.progress_cb = [&](int fatti, int totale) { avanzamenti.emplace_back(fatti, totale); };
    parametri.check_cancel_cb = [&] { return ++domande == 3; };
    const auto r = Strategy72Engine(db).run_backtest_72(parametri);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.errore().errore, "Interrotto");
    EXPECT_TRUE(r.errore().interrotto);
    EXPECT_EQ(avanzamenti, (std::vector<std::pair<int, int>>{{1, 8}, {2, 8}}));

    parametri.check_cancel_cb = nullptr;
    parametri.max_colpi = 0;
    EXPECT_FALSE(Strategy72Engine(db).run_backtest_72(parametri));
}

TEST(CurvaStasi, DiradataTieneIlPiccoDiOgniTratto) {
    // 250 values, step 2: the peak 24 sits at an odd position, the tail peak 30 after the
    // last kept position (248).
    std::vector<int> curva(250, 1);
    curva[0] = 0;
    curva[101] = 24;
    curva[249] = 30;
    const std::vector<int> diradata = interno::stasi_diradata(curva, 2);
    ASSERT_EQ(diradata.size(), 125u);  // the positions of the equity curve: 0, 2, ..., 248
    EXPECT_EQ(diradata.front(), 0);
    EXPECT_EQ(diradata[51], 24);  // position 102 carries 101..102
    EXPECT_EQ(diradata[50], 1);
    EXPECT_EQ(diradata.back(), 30);
    EXPECT_EQ(*std::max_element(diradata.begin(), diradata.end()), 30);

    const std::vector<int> corta(100, 7);
    EXPECT_EQ(interno::stasi_diradata(corta, 1), corta);
}
