// SPDX-License-Identifier: GPL-3.0-or-later
// Leaderboard recomputation and method audit: the sums over the wheels, their tie-breaks, the
// rows written, the screen's choice of rows, the report text and the chart's areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <tuple>
#include <vector>

#include "archivio_sintetico.h"
#include "db/database.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/acquisizione/InserimentoManuale.h"
#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/schema/schema.h"
#include "engine_lotto/statistiche/AuditMetodo.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "engine_lotto/strategia/figure_metodo.h"

using namespace quirenza;

namespace {

// Builds one wheel's backtest result from plain figures. The two curves are moved in, so callers
// that pass nothing get empty curves, which is all the leaderboard cases need.
RisultatoBacktest esito_ruota(int cicli, int vinti, double spesa, double incasso, int stasi,
                              std::vector<double> equity = {}, std::vector<int> curva = {}) {
    RisultatoBacktest risultato;
    risultato.cicli_eseguiti = cicli;
    risultato.cicli_vinti = vinti;
    risultato.spesa_totale = spesa;
    risultato.incasso_totale = incasso;
    risultato.max_stasi_colpi = stasi;
    risultato.equity_curve = std::move(equity);
    risultato.stasi_curve = std::move(curva);
    return risultato;
}

// Fallback performance handed to the accumulator. Its stasis figures 24 and 36 reach the row when
// every wheel reports zero stasis, as the third parameterised case checks.
PerformanceMetodo performance_di_ripiego() {
    return {60.0, 50.0, 24, "Roma", 36, "Torino"};
}

// One parameterised case: the stasis each wheel reports, in the order the wheels are added, and
// the minimum and maximum the row must show, each with the wheel it must name.
struct CasoStasi {
    const char* nome;
    std::vector<std::pair<const char*, int>> stasi_per_ruota;
    int stasi_min;
    const char* ruota_min;
    int stasi_max;
    const char* ruota_max;
};

class StasiLeaderboard : public ::testing::TestWithParam<CasoStasi> {};

}  // namespace

// Every wheel gets 10 cycles, 4 wins, 30 spent and 45 taken, so sums scale with the wheel count
// while ratios stay fixed: with five wheels that is 50 cycles, 150 spent, 75 profit, a win rate of
// 4/10 = 40% and a ROI of 75/150 = 50%.
TEST_P(StasiLeaderboard, EstremiESommeDelleRuote) {
    const CasoStasi& caso = GetParam();
    AccumuloLeaderboard accumulo;
    // The order of aggregation matters, because on equal stasis the wheel added first is the one
    // kept.
    for (const auto& [ruota, stasi] : caso.stasi_per_ruota)
        accumulo.aggiungi(Ruota::da_testo(ruota).value(), esito_ruota(10, 4, 30.0, 45.0, stasi));
    const auto riga = accumulo.riga("Metodo", 3, performance_di_ripiego(), "2026-12-15 10:30");
    ASSERT_TRUE(riga);
    const int ruote = static_cast<int>(caso.stasi_per_ruota.size());
    EXPECT_EQ(riga->cicli, 10 * ruote);
    EXPECT_DOUBLE_EQ(riga->win_rate, 40.0);
    EXPECT_DOUBLE_EQ(riga->spesa, 30.0 * ruote);
    EXPECT_DOUBLE_EQ(riga->utile, 15.0 * ruote);
    EXPECT_DOUBLE_EQ(riga->roi, 50.0);
    EXPECT_EQ(riga->stasi_min, caso.stasi_min);
    EXPECT_EQ(riga->ruota_min, caso.ruota_min);
    EXPECT_EQ(riga->stasi_max, caso.stasi_max);
    EXPECT_EQ(riga->ruota_max, caso.ruota_max);
    EXPECT_EQ(riga->data_calc, "2026-12-15 10:30");
}

// In the first case Cagliari and Genova tie at 12, and Firenze and Milano tie at 40, so the
// earlier wheel wins both ties. In the second, zero stasis is skipped, leaving Cagliari's 18 as
// both extremes. In the third there are only zeros, so the fallback figures apply. The lambda
// names each instance after the case's nome.
INSTANTIATE_TEST_SUITE_P(
    Casi, StasiLeaderboard,
    ::testing::Values(
        CasoStasi{"pari_resta_la_prima",
                  {{"Bari", 30}, {"Cagliari", 12}, {"Firenze", 40}, {"Genova", 12}, {"Milano", 40}},
                  12,
                  "Cagliari",
                  40,
                  "Firenze"},
        CasoStasi{"stasi_zero_mai_migliore",
                  {{"Bari", 0}, {"Cagliari", 18}, {"Firenze", 0}},
                  18,
                  "Cagliari",
                  18,
                  "Cagliari"},
        CasoStasi{"nessuna_stasi_prende_il_ripiego",
                  {{"Milano", 0}, {"Napoli", 0}},
                  24,
                  "Bari",
                  36,
                  "Firenze"}),
    [](const auto& info) { return std::string(info.param.nome); });

// With zero cycles no row is produced at all, even though the wheel reports a stasis of 12.
TEST(AccumuloLeaderboard, SenzaCicliNessunaRiga) {
    AccumuloLeaderboard accumulo;
    accumulo.aggiungi(Ruota::di("Bari"), esito_ruota(0, 0, 0.0, 0.0, 12));
    EXPECT_FALSE(accumulo.riga("Metodo", 2, performance_di_ripiego(), "x"));
}

// The rows arrive ordered by ROI, best first, and the view keeps, for each shot count, the first
// row met. So C beats E on the tie at 50 for 2 shots, and A beats D for 4. B, with 7 shots, is
// left out because rows with counts in range exist. The expected date is C's, the first row shown,
// not the latest of the dates.
TEST(VistaLeaderboard, MiglioreRigaPerColpiInOrdineCrescente) {
    const std::vector<RigaLeaderboard> per_roi = {
        {"A", 4, 0, 90.0, 0, 0, 0, 0, "", 0, "", 0, "2026-12-14 09:00"},
        {"B", 7, 0, 80.0, 0, 0, 0, 0, "", 0, "", 0, "2026-12-14 09:01"},
        {"C", 2, 0, 50.0, 0, 0, 0, 0, "", 0, "", 0, "2026-12-14 09:02"},
        {"D", 4, 0, 50.0, 0, 0, 0, 0, "", 0, "", 0, "2026-12-14 09:03"},
        {"E", 2, 0, 50.0, 0, 0, 0, 0, "", 0, "", 0, "2026-12-14 09:04"},
        {"F", 6, 0, -3.0, 0, 0, 0, 0, "", 0, "", 0, "2026-12-14 09:05"},
    };
    const VistaLeaderboard vista = scegli_righe_leaderboard(per_roi);
    std::vector<std::pair<std::string, int>> mostrate;
    for (const auto& riga : vista.righe)
        mostrate.emplace_back(riga.metodo, riga.colpi);
    EXPECT_EQ(mostrate, (std::vector<std::pair<std::string, int>>{{"C", 2}, {"A", 4}, {"F", 6}}));
    EXPECT_EQ(vista.ultimo_ricalcolo, "2026-12-14 09:02");
}

// When no row has a shot count in the shown range, every row is listed in input order. The date
// comes out "N/A" here, where the first row's date is empty, and also for an empty input.
TEST(VistaLeaderboard, ColpiFuoriClassificaElencatiTuttiEDataAssente) {
    const std::vector<RigaLeaderboard> fuori = {
        {"A", 8, 0, 9.0, 0, 0, 0, 0, "", 0, "", 0, ""},
        {"B", 1, 0, 3.0, 0, 0, 0, 0, "", 0, "", 0, "2026-12-14 09:00"},
    };
    const VistaLeaderboard vista = scegli_righe_leaderboard(fuori);
    ASSERT_EQ(vista.righe.size(), 2U);
    EXPECT_EQ(vista.righe[0].metodo, "A");
    EXPECT_EQ(vista.ultimo_ricalcolo, "N/A");
    EXPECT_EQ(scegli_righe_leaderboard({}).ultimo_ricalcolo, "N/A");
    EXPECT_TRUE(scegli_righe_leaderboard({}).righe.empty());
}

// Percentages get two decimals with a point. The signed form prints + for zero even for negative
// zero, which the plain form shows as -0.00%, and 53.825 must come out as 53.83.
TEST(TestiStatistiche, PercentualiConPuntoDecimaleESegno) {
    const std::vector<std::tuple<double, std::string, std::string>> casi = {
        {65.2, "65.20%", "+65.20%"},   {0.0, "0.00%", "+0.00%"},      {-0.0, "-0.00%", "+0.00%"},
        {-12.5, "-12.50%", "-12.50%"}, {53.825, "53.83%", "+53.83%"},
    };
    for (const auto& [valore, semplice, con_segno] : casi) {
        EXPECT_EQ(testo_percentuale(valore), semplice) << valore;
        EXPECT_EQ(testo_percentuale_con_segno(valore), con_segno) << valore;
    }
    // The progress value carries the step number, the total, the method, the shots and the wheel;
    // the text folds the last three into one line.
    EXPECT_EQ(testo_avanzamento_ricalcolo({1, 550, "QMC Phase Rotation", 4, "Roma"}),
              "⏳ Calcolo QMC Phase Rotation @ 4 Colpi su Roma...");
}

namespace {

// Eleven short histories keep a whole recomputation quick; Nazionale is too short to replay.
class StatisticheSuArchivio : public ::testing::Test {
protected:
    // The temporary folder owns the database file. It must be declared before db, because db is
    // initialised from it and members initialise in declaration order.
    prova::CartellaTemporanea cartella;
    std::string db = cartella.file("archivio.db");

    // Steps run in a fixed order: the schema first, then the synthetic draws, then a cache reload,
    // so that engines built afterwards see the new draws. There are 200 draws per wheel, 180 for
    // Cagliari and Genova, and 90 for Nazionale.
    void SetUp() override {
        ASSERT_TRUE(inizializza_schema(db));
        prova::OpzioniArchivio opzioni;
        opzioni.estrazioni_per_ruota = 200;
        opzioni.estrazioni_cagliari_genova = 180;
        opzioni.estrazioni_nazionale = 90;
        prova::scrivi_archivio_sintetico(db, opzioni);
        LottoCacheManager().ricarica_cache(db);
    }

    // A failed read is flagged with a non-fatal expectation and yields an empty vector, so the
    // calling test goes on and fails on its own checks.
    std::vector<RigaLeaderboard> righe() const {
        auto lette = leggi_leaderboard(db);
        EXPECT_TRUE(lette);
        return lette ? lette.valore() : std::vector<RigaLeaderboard>{};
    }

    // Runs one wheel's backtest for a method profile and stop-loss, which the tests compare
    // against the recomputation's sums. A failed run, as on Nazionale, gives a default-constructed
    // result.
    RisultatoBacktest backtest(Ruota ruota, std::string_view profilo, int stop_loss) const {
        ParametriBacktest parametri{.ruota = ruota};
        parametri.n_cicli = 0;
        parametri.stop_loss_colpo = stop_loss;
        parametri.profilo_massa = std::string(profilo);
        const auto esito = Strategy72Engine(db).run_backtest_72(parametri);
        return esito ? esito.valore() : RisultatoBacktest{};
    }
};

}  // namespace

// 550 steps are 50 rows, at shot counts from 2 to 6, times 11 wheels. Every step reports its
// running number from 1 to 550 and the fixed total, whatever order the wheels finish in.
TEST_F(StatisticheSuArchivio, RicalcoloScriveCinquantaRigheDalleSommeDelleRuote) {
    std::vector<AvanzamentoRicalcolo> passi;
    std::vector<std::string> testi;
    const auto esito = ricalcola_leaderboard(db, [&](const AvanzamentoRicalcolo& passo) {
        passi.push_back(passo);
        testi.push_back(testo_avanzamento_ricalcolo(passo));
    });
    ASSERT_TRUE(esito) << esito.errore().errore;

    ASSERT_EQ(passi.size(), 550U);
    for (std::size_t i = 0; i < passi.size(); ++i) {
        ASSERT_EQ(passi[i].numero, static_cast<int>(i) + 1);
        ASSERT_EQ(passi[i].totale, 550);
    }
    // Wheels end in any order; each backtest is reported once.
    std::ranges::sort(testi);
    // After sorting, equal neighbours would mean a backtest was reported twice.
    EXPECT_EQ(std::ranges::adjacent_find(testi), testi.end());
    EXPECT_TRUE(std::ranges::binary_search(
        testi, "⏳ Calcolo Kinetic Momentum Rotation @ 2 Colpi su Bari..."));
    EXPECT_TRUE(std::ranges::binary_search(
        testi, "⏳ Calcolo Multi-Wheel Cluster Coherence @ 6 Colpi su Nazionale..."));

    const auto scritte = righe();
    ASSERT_EQ(scritte.size(), 50U);  // the five seed rows are gone
    for (const auto& riga : scritte) {
        EXPECT_GE(riga.colpi, 2);
        EXPECT_LE(riga.colpi, 6);
        // The stored profit must equal income minus spending, up to rounding.
        EXPECT_NEAR(riga.utile, riga.incasso - riga.spesa, 1e-9);
        // Sixteen characters is a date with hours and minutes, as in the "YYYY-MM-DD HH:MM" form.
        EXPECT_EQ(riga.data_calc.size(), 16U) << riga.data_calc;
    }

    // Dereferenced without a check, so this relies on the recomputation having written QMC Phase
    // Rotation at 4 shots.
    const auto& campione = *std::find_if(scritte.begin(), scritte.end(), [](const auto& riga) {
        return riga.metodo == "QMC Phase Rotation" && riga.colpi == 4;
    });
    int cicli = 0;
    double spesa = 0.0;
    double incasso = 0.0;
    for (const Ruota ruota : Ruota::tutte()) {
        const RisultatoBacktest risultato = backtest(ruota, "QMC Phase Rotation", 4);
        cicli += risultato.cicli_eseguiti;
        spesa += risultato.spesa_totale;
        incasso += risultato.incasso_totale;
    }
    // The stored cycles must equal the wheel-by-wheel sum, which here comes to 150 + 84 = 234.
    EXPECT_EQ(campione.cicli, cicli);
    EXPECT_EQ(campione.cicli,
              6 * 25 + 4 * 21);  // Nazionale gives nothing; four wheels pair with a shorter history
    EXPECT_NEAR(campione.spesa, spesa, 1e-6);
    EXPECT_NEAR(campione.incasso, incasso, 1e-6);
    // Nazionale contributes no cycles, so it must not be named as the wheel with the least stasis.
    EXPECT_NE(campione.ruota_min, "Nazionale");
}

// The stop callback returns true from its fourth call on. The result then reports interrotto, and
// the stored rows stay exactly the five seed rows.
TEST_F(StatisticheSuArchivio, InterruzioneLasciaLaTabellaComEra) {
    const auto prima = righe();
    ASSERT_EQ(prima.size(), 5U);  // the seed rows
    int chiesti = 0;
    const auto esito = ricalcola_leaderboard(db, {}, [&] { return ++chiesti > 3; });
    ASSERT_FALSE(esito);
    EXPECT_TRUE(esito.errore().interrotto);
    EXPECT_EQ(righe(), prima);
}

TEST_F(StatisticheSuArchivio, ScritturaImpossibileRiportataComeErrore) {
    {
        // The inner block ends this connection's lifetime before the recomputation opens the file.
        db::Connessione connessione(db);
        connessione.esegui("DROP TABLE statistiche_leaderboard_v2");
    }
    // With the table gone, writing fails. The error is not marked as interrupted, its text names
    // the table, and reading the leaderboard fails afterwards too.
    const auto esito = ricalcola_leaderboard(db);
    ASSERT_FALSE(esito);
    EXPECT_FALSE(esito.errore().interrotto);
    EXPECT_NE(esito.errore().errore.find("statistiche_leaderboard_v2"), std::string::npos)
        << esito.errore().errore;
    EXPECT_FALSE(leggi_leaderboard(db));
}

// The method name is matched after trimming its spaces, and the shot count is read from "4 Colpi".
// A single-wheel audit must reproduce that wheel's backtest exactly, curves and dates included,
// and its header carries the wheel in capitals.
TEST_F(StatisticheSuArchivio, AuditDiUnaRuotaEDiTutte) {
    const auto una =
        esegui_audit_metodo(db, "  Conway Knot 4D Engine ", Ruota::di("Milano"), "4 Colpi");
    ASSERT_TRUE(una && una.valore());
    const ReportAudit& report = *una.valore();
    const RisultatoBacktest milano = backtest(Ruota::di("Milano"), "Conway Knot 4D Engine", 4);
    EXPECT_EQ(report.aggregato.somme.cicli_eseguiti, milano.cicli_eseguiti);
    EXPECT_EQ(report.aggregato.equity_curve, milano.equity_curve);
    EXPECT_EQ(report.aggregato.date_equity, milano.date_equity);
    EXPECT_EQ(report.aggregato.date_stasi, milano.date_stasi);
    EXPECT_EQ(report.aggregato.ruota_max_stasi, "Milano");
    EXPECT_EQ(report.testo.rfind("📊 REPORT AUDIT QUANTITATIVO - MILANO\n", 0), 0U);
    EXPECT_NE(report.testo.find("• Metodo:        Conway Knot 4D Engine\n"), std::string::npos);

    // A bare "4" is accepted too, and no wheel means all wheels. Spending and cycles are then sums
    // over every wheel, again 234 cycles.
    const auto tutte = esegui_audit_metodo(db, "Conway Knot 4D Engine", std::nullopt, "4");
    ASSERT_TRUE(tutte && tutte.valore());
    const AggregatoAudit& totale = tutte.valore()->aggregato;
    double spesa = 0.0;
    for (const Ruota ruota : Ruota::tutte())
        spesa += backtest(ruota, "Conway Knot 4D Engine", 4).spesa_totale;
    EXPECT_NEAR(totale.somme.spesa_totale, spesa, 1e-6);
    EXPECT_EQ(totale.somme.cicli_eseguiti, 6 * 25 + 4 * 21);
    // The peak the chart's title names lies on the curve it draws.
    for (const AggregatoAudit* aggregato : {&report.aggregato, &totale})
        EXPECT_EQ(aggregato->max_stasi, std::ranges::max(aggregato->stasi_curve));
    EXPECT_EQ(tutte.valore()->testo.rfind("📊 REPORT AUDIT QUANTITATIVO - TUTTE LE RUOTE\n", 0), 0U);
}

// The wizard's stasis of a wheel is that wheel's own, as its audit reports it, not the worst
// wheel's under another name.
TEST_F(StatisticheSuArchivio, StasiDellaRuotaComeNelSuoAudit) {
    // figure_misurate gives the method's figures over all wheels. Its stasi_max is compared with
    // each wheel's own stasis, and at least one wheel must differ from it.
    const auto figure = figure_misurate(db, "Conway Knot 4D Engine", 3);
    ASSERT_TRUE(figure);
    int diverse_dalla_peggiore = 0;
    for (const Ruota ruota : Ruota::tutte()) {
        const auto stasi = stasi_della_ruota(db, ruota, "Conway Knot 4D Engine", 3);
        const auto audit = esegui_audit_metodo(db, "Conway Knot 4D Engine", ruota, "3 Colpi");
        ASSERT_TRUE(audit);
        // A successful audit holding no report marks a wheel without enough data; the per-wheel
        // stasis must then be empty too.
        if (!audit.valore()) {
            EXPECT_FALSE(stasi) << ruota.nome();  // Nazionale: too short
            continue;
        }
        ASSERT_TRUE(stasi) << ruota.nome();
        EXPECT_EQ(*stasi, audit.valore()->aggregato.max_stasi) << ruota.nome();
        diverse_dalla_peggiore += *stasi != figure->stasi_max ? 1 : 0;
    }
    EXPECT_GT(diverse_dalla_peggiore, 0);
    // An unknown method yields no stasis rather than a value.
    EXPECT_FALSE(stasi_della_ruota(db, Ruota::di("Bari"), "Nessun metodo", 3));
}

// Too short a history is not an error: the audit succeeds with no report. An unreadable shot count
// is an error, and its message quotes the text given.
TEST_F(StatisticheSuArchivio, AuditSenzaDatiOConColpiIlleggibili) {
    const auto corta =
        esegui_audit_metodo(db, "QMC Phase Rotation", Ruota::di("Nazionale"), "3 Colpi");
    ASSERT_TRUE(corta);
    EXPECT_FALSE(corta.valore());
    const auto illeggibile =
        esegui_audit_metodo(db, "QMC Phase Rotation", Ruota::di("Bari"), "tre Colpi");
    ASSERT_FALSE(illeggibile);
    EXPECT_NE(illeggibile.errore().errore.find("tre Colpi"), std::string::npos);
}

namespace {

// Days from `inizio`, one every `passo`.
std::vector<std::chrono::year_month_day> giorni(std::chrono::sys_days inizio, int passo,
                                                std::size_t quanti) {
    // Point i falls passo × i days after inizio.
    std::vector<std::chrono::year_month_day> risultato;
    for (std::size_t i = 0; i < quanti; ++i)
        risultato.emplace_back(inizio + std::chrono::days(passo * static_cast<int>(i)));
    return risultato;
}

}  // namespace

// Merging two wheels cuts the curves to the shorter one, 98 points. Equity is added point by point
// (1.0 + 2.5 = 3.5), and each point keeps the larger stasis (9 over 3 at index 5). Stasis beyond
// the shorter curve is folded into its last point, hence 27 at index 97.
TEST(AggregatoAudit, CurveTagliateAllaPiuCortaEStasiPariTenutaDallaPrima) {
    using namespace std::chrono;
    AggregatoAudit aggregato;
    std::vector<double> lunga(101, 1.0);
    std::vector<int> stasi_lunga(101, 3);
    std::vector<double> corta(98, 2.5);
    std::vector<int> stasi_corta(98, 1);
    stasi_corta[5] = 9;
    stasi_corta[6] = 27;
    stasi_lunga[99] = 27;  // past the shorter curve: kept in its last point
    // Firenze's history starts earlier but runs on shorter steps: Genova's days are the
    // earlier ones from position 51 on.
    auto firenze = esito_ruota(40, 10, 100.0, 80.0, 27, lunga, stasi_lunga);
    // Firenze starts 1826 days earlier but steps 100 days against Genova's 64. So Genova's date is
    // earlier once 64i + 1826 < 100i, which first holds at i = 51; at i = 50 it is 1826 against
    // 1800. Each merged point takes the earlier date.
    firenze.date_equity = firenze.date_stasi = giorni(sys_days(1939y / 1 / 7), 100, 101);
    auto genova = esito_ruota(30, 5, 50.0, 20.0, 27, corta, stasi_corta);
    genova.date_equity = genova.date_stasi = giorni(sys_days(1944y / 1 / 7), 64, 98);
    aggregato.aggiungi(Ruota::di("Firenze"), firenze);
    aggregato.aggiungi(Ruota::di("Genova"), genova);
    ASSERT_EQ(aggregato.equity_curve.size(), 98U);
    ASSERT_EQ(aggregato.stasi_curve.size(), 98U);
    EXPECT_DOUBLE_EQ(aggregato.equity_curve[97], 3.5);
    EXPECT_EQ(aggregato.stasi_curve[4], 3);
    EXPECT_EQ(aggregato.stasi_curve[5], 9);
    EXPECT_EQ(aggregato.stasi_curve[96], 3);
    EXPECT_EQ(aggregato.stasi_curve[97], 27);
    ASSERT_EQ(aggregato.date_equity.size(), 98U);
    EXPECT_EQ(aggregato.date_equity[0], 1939y / 1 / 7);
    EXPECT_EQ(aggregato.date_equity[50], firenze.date_equity[50]);
    EXPECT_EQ(aggregato.date_equity[51], genova.date_equity[51]);
    EXPECT_EQ(aggregato.date_equity[97], genova.date_equity[97]);
    EXPECT_EQ(aggregato.date_stasi, aggregato.date_equity);
    // Both wheels peak at 27 and Firenze, added first, keeps the tie. The sums are 40 + 30 cycles
    // and 10 + 5 wins.
    EXPECT_EQ(aggregato.max_stasi, 27);
    EXPECT_EQ(aggregato.ruota_max_stasi, "Firenze");
    EXPECT_EQ(aggregato.somme.cicli_eseguiti, 70);
    EXPECT_EQ(aggregato.somme.cicli_vinti, 15);
}

// Win rate 7/40 = 17.50%, profit 1080.20 − 1234.50 = −154.30, and ROI −154.30/1234.50 = −12.50%.
// Money uses a dot for thousands and a comma for decimals; percentages use a point.
TEST(ReportAudit, TestoRigaPerRiga) {
    AggregatoAudit perdente;
    perdente.somme.spesa_totale = 1234.5;
    perdente.somme.incasso_totale = 1080.2;
    perdente.somme.cicli_vinti = 7;
    perdente.somme.cicli_eseguiti = 40;
    perdente.max_stasi = 33;
    perdente.ruota_max_stasi = "Torino";
    EXPECT_EQ(testo_report_audit(perdente, "QMC Phase Rotation", std::nullopt, 3),
              "📊 REPORT AUDIT QUANTITATIVO - TUTTE LE RUOTE\n"
              "===================================\n"
              "• Metodo:        QMC Phase Rotation\n"
              "• Stop-Loss:     3 Colpi\n"
              "• Stake Simul.:  Multipli 0.50 € (Cassa AI)\n"
              "• Win Rate:      17.50%\n"
              "• Spesa Totale:  1.234,50 €\n"
              "• Incasso Tot.:  1.080,20 €\n"
              "• Utile Netto:   -154,30 €\n"
              "• ROI Operativo: -12.50%\n"
              "• Max Stasi:     33 Colpi (Torino)\n");

    // An empty aggregate gives zero figures rather than failing. ROI is signed while profit is
    // not, and the stasis line names Bari, the wheel passed in.
    const std::string vuoto = testo_report_audit(AggregatoAudit{}, "X", Ruota::di("Bari"), 10);
    EXPECT_NE(vuoto.find("• Win Rate:      0.00%\n"), std::string::npos);
    EXPECT_NE(vuoto.find("• ROI Operativo: +0.00%\n"), std::string::npos);
    EXPECT_NE(vuoto.find("• Utile Netto:   0,00 €\n"), std::string::npos);
    EXPECT_NE(vuoto.find("• Max Stasi:     0 Colpi (Bari)\n"), std::string::npos);
}

// The curve splits into two areas on the same abscissae; each keeps its own sign and is 0
// elsewhere. Where the sign changes between points, a crossing is interpolated: 2 to −2 over [1,2]
// gives 1.5, and −1 to 3 over [3,4] gives 3 + 1/4 = 3.25. Touching zero, as at 0 or 5, adds no
// point.
TEST(AreeEquity, AttraversamentiDelloZeroInterpolati) {
    const std::vector<double> valori = {0.0, 2.0, -2.0, -1.0, 3.0, 0.0, -4.0};
    const std::vector<double> posizioni = {0, 1, 2, 3, 4, 5, 6};
    const AreeEquity aree = aree_equity(posizioni, valori);
    const std::vector<PuntoGrafico> positiva = {{0, 0},    {1, 2}, {1.5, 0}, {2, 0}, {3, 0},
                                                {3.25, 0}, {4, 3}, {5, 0},   {6, 0}};
    const std::vector<PuntoGrafico> negativa = {{0, 0},    {1, 0}, {1.5, 0}, {2, -2}, {3, -1},
                                                {3.25, 0}, {4, 0}, {5, 0},   {6, -4}};
    EXPECT_EQ(aree.positiva, positiva);
    EXPECT_EQ(aree.negativa, negativa);
    EXPECT_TRUE(aree_equity({}, {}).positiva.empty());

    // On days unevenly apart the crossing falls at the same share of the gap.
    const std::vector<double> giorni = {100, 110, 150};
    // 2 at day 110 and −2 at day 150 put the crossing halfway, at 110 + 40/2 = 130.
    const AreeEquity datate = aree_equity(giorni, std::vector<double>{0.0, 2.0, -2.0});
    EXPECT_EQ(datate.positiva[2], (PuntoGrafico{130, 0}));
}

// Dates map to days since the Unix epoch, so the day before it is −1. One default-constructed
// date, which is not a valid calendar date, switches the whole axis to positions 0, 1, … with
// in_giorni false.
TEST(AsseCurva, GiorniDal1970OPosizioniSeUnaDataManca) {
    using namespace std::chrono;
    const std::vector<year_month_day> date = {1970y / 1 / 1, 1969y / 12 / 31, 2026y / 2 / 27};
    const AsseCurva asse = ascisse_curva(date);
    EXPECT_TRUE(asse.in_giorni);
    EXPECT_EQ(asse.x, (std::vector<double>{0, -1, 20511}));
    const std::vector<year_month_day> una_ignota = {2026y / 2 / 27, year_month_day{}};
    const AsseCurva posizioni = ascisse_curva(una_ignota);
    EXPECT_FALSE(posizioni.in_giorni);
    EXPECT_EQ(posizioni.x, (std::vector<double>{0, 1}));
}

// Every figure a screen or a command shows comes from backtests of the archive at hand.
TEST_F(StatisticheSuArchivio, FigureMostrateSoloDaCalcolo) {
    // A new database's seed rows are never taken for measured figures.
    const auto seme = righe();
    // Seed rows of a new database do not count as computed, and the view shows none of them.
    ASSERT_EQ(seme.size(), 5U);
    EXPECT_TRUE(std::ranges::none_of(seme, riga_calcolata));
    EXPECT_TRUE(scegli_righe_leaderboard(seme).righe.empty());

    // The name matches ignoring case and the trailing space, and figures come from backtests even
    // before any recomputation. Afterwards the stored row must hold the same ROI and win rate.
    const auto prima = figure_misurate(db, "thermodynamic risk guard ", 3);
    ASSERT_TRUE(prima) << prima.errore().errore;
    EXPECT_NE(prima->roi, 53.82);

    ASSERT_TRUE(ricalcola_leaderboard(db));
    const auto scritte = righe();
    const auto riga = std::ranges::find_if(scritte, [](const RigaLeaderboard& r) {
        return r.metodo == "Thermodynamic Risk Guard" && r.colpi == 3;
    });
    ASSERT_NE(riga, scritte.end());
    EXPECT_TRUE(riga_calcolata(*riga));
    EXPECT_DOUBLE_EQ(prima->roi, riga->roi);
    EXPECT_DOUBLE_EQ(prima->win_rate, riga->win_rate);
    // After recomputation a partial name is enough to find the method's row.
    const auto dalla_tabella = figure_misurate(db, "Thermodynamic", 3);
    ASSERT_TRUE(dalla_tabella);
    EXPECT_DOUBLE_EQ(dalla_tabella->roi, riga->roi);

    // Shot counts outside the table are computed the same way, on demand.
    for (const int colpi : {1, 7, 10}) {
        // Counts 1, 7 and 10 lie outside the table's 2 to 6, yet must match a direct
        // calcola_riga_leaderboard.
        const auto su_richiesta = figure_misurate(db, "Conway Knot 4D Engine", colpi);
        const auto calcolata = calcola_riga_leaderboard(db, "Conway Knot 4D Engine", colpi);
        ASSERT_TRUE(su_richiesta && calcolata);
        EXPECT_DOUBLE_EQ(su_richiesta->roi, calcolata->roi) << colpi;
        EXPECT_EQ(su_richiesta->stasi_max, calcolata->stasi_max) << colpi;
    }

    // Names that would be wildcards in an SQL LIKE pattern, the empty name, and a prefix followed
    // by % are all rejected as unknown methods.
    for (const char* sconosciuto : {"Metodo Inventato", "%", "_", "", "Kinetic%"}) {
        const auto esito = figure_misurate(db, sconosciuto, 3);
        ASSERT_FALSE(esito) << sconosciuto;
        EXPECT_NE(esito.errore().errore.find("Metodo sconosciuto"), std::string::npos);
    }
}

TEST_F(StatisticheSuArchivio, CancellazioneDiEstrazioniRicalcolaLaClassifica) {
    ASSERT_TRUE(ricalcola_leaderboard(db));
    // Deleting draws recomputes the table: each stored row must match, by method and shot count, a
    // fresh calcola_righe_leaderboard over the shortened archive.
    const auto eliminate = elimina_estrazione(db, prova::data_indietro(0), std::nullopt);
    ASSERT_TRUE(eliminate);
    ASSERT_GT(eliminate.valore(), 0);
    const auto attese = calcola_righe_leaderboard(db);
    ASSERT_TRUE(attese);
    auto scritte = righe();
    ASSERT_EQ(scritte.size(), attese->size());
    for (const RigaLeaderboard& attesa : attese.valore()) {
        const auto trovata = std::ranges::find_if(scritte, [&](const RigaLeaderboard& r) {
            return r.metodo == attesa.metodo && r.colpi == attesa.colpi;
        });
        ASSERT_NE(trovata, scritte.end());
        EXPECT_DOUBLE_EQ(trovata->roi, attesa.roi) << attesa.metodo << attesa.colpi;
        EXPECT_EQ(trovata->cicli, attesa.cicli);
    }
}

TEST(StatisticheArchivioCorto, NessunaStatisticaELaTabellaDiUnDatabaseNuovo) {
    prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("vuoto.db");
    ASSERT_TRUE(inizializza_schema(db));
    // Sixty identical Bari draws are too few for statistics. Figures and recomputation both fail
    // with NESSUNA_STATISTICA, and the table keeps its five seed rows, none of them computed.
    prova::scrivi_storici(db, {{"Bari", std::vector<std::array<int, 5>>(60, {1, 2, 3, 4, 5})}});
    LottoCacheManager().ricarica_cache(db);

    EXPECT_FALSE(statistiche_calcolabili(db));
    const auto figure = figure_misurate(db, "Conway Knot 4D Engine", 3);
    ASSERT_FALSE(figure);
    EXPECT_EQ(figure.errore().errore, NESSUNA_STATISTICA);
    const auto ricalcolo = ricalcola_leaderboard(db);
    ASSERT_FALSE(ricalcolo);
    EXPECT_EQ(ricalcolo.errore().errore, NESSUNA_STATISTICA);
    const auto lette = leggi_leaderboard(db);
    ASSERT_TRUE(lette);
    EXPECT_EQ(lette->size(), 5U);
    EXPECT_TRUE(std::ranges::none_of(lette.valore(), riga_calcolata));
}

// The light and the search carry how often random numbers look as good, by a fixed seed.
TEST_F(StatisticheSuArchivio, SemaforoERicercaConLaQuotaDelCaso) {
    // The light for Roma at 3 shots covers 20 cycles and carries the share of 200 random runs
    // doing as well, so it is a multiple of 1/200 within [0, 1]. The fixed seed makes a second
    // call give the same share and message.
    const Strategy72Engine motore(db);
    const Semaforo luce = motore.calcola_stato_semaforo(Ruota::di("Roma"), "QMC Phase Rotation", 3);
    EXPECT_EQ(luce.cicli, 20);
    ASSERT_TRUE(luce.probabilita_caso);
    EXPECT_GE(*luce.probabilita_caso, 0.0);
    EXPECT_LE(*luce.probabilita_caso, 1.0);
    // 200 runs: each counts 1/200.
    EXPECT_DOUBLE_EQ(*luce.probabilita_caso * 200, std::round(*luce.probabilita_caso * 200));
    const std::string tutti = "; " + std::to_string(luce.vinti) + " su 20 in tutto (";
    EXPECT_NE(luce.messaggio.find(tutti), std::string::npos) << luce.messaggio;
    // Chance first when it gives such a light half of the time or more.
    const auto caso_a = luce.messaggio.find("Con numeri a caso un semaforo così esce ");
    ASSERT_NE(caso_a, std::string::npos) << luce.messaggio;
    EXPECT_EQ(caso_a == 0, *luce.probabilita_caso >= 0.495) << luce.messaggio;
    // The message says the same share out of 100.
    const std::string su_cento =
        std::to_string(std::lround(100.0 * *luce.probabilita_caso)) + " volt";
    EXPECT_NE(luce.messaggio.find("esce " + su_cento), std::string::npos) << luce.messaggio;
    // The message must contain neither an order to play nor a claim of excellence.
    for (const char* promessa : {"GIOCA", "eccellenza"})
        EXPECT_EQ(luce.messaggio.find(promessa), std::string::npos) << luce.messaggio;
    const Semaforo ancora =
        motore.calcola_stato_semaforo(Ruota::di("Roma"), "QMC Phase Rotation", 3);
    EXPECT_EQ(ancora.probabilita_caso, luce.probabilita_caso);
    EXPECT_EQ(ancora.messaggio, luce.messaggio);

    // The best configuration at 3 shots is compared with random runs. Repeating the comparison
    // must give the same share, and a runner-up at the same shots with a score no higher and a
    // different method or wheel. The gap must equal the score difference.
    const Configurazione scelta = motore.trova_configurazione_globale_ottimale(3);
    const double caso = motore.confronta_scelta_col_caso(scelta, 3).probabilita_caso_migliore;
    EXPECT_GE(caso, 0.0);
    EXPECT_LE(caso, 1.0);
    // The runner-up comes from the same search, the share from the same random runs.
    const SceltaControCaso confronto = motore.confronta_scelta_col_caso(scelta, 3);
    EXPECT_EQ(confronto.probabilita_caso_migliore, caso);
    ASSERT_TRUE(confronto.secondo);
    EXPECT_LE(confronto.secondo->score, scelta.score);
    EXPECT_EQ(confronto.secondo->colpi, 3);
    EXPECT_FALSE(confronto.secondo->metodo == scelta.metodo &&
                 confronto.secondo->ruota == scelta.ruota);
    EXPECT_DOUBLE_EQ(confronto.distacco, scelta.score - confronto.secondo->score);
    // Nothing beats an impossible score; anything reaches the lowest.
    Configurazione irraggiungibile = scelta;
    irraggiungibile.score = 1e9;
    EXPECT_EQ(motore.confronta_scelta_col_caso(irraggiungibile, 3).probabilita_caso_migliore, 0.0);
    Configurazione minima = scelta;
    minima.score = -1e9;
    EXPECT_EQ(motore.confronta_scelta_col_caso(minima, 3).probabilita_caso_migliore, 1.0);
}
