// SPDX-License-Identifier: GPL-3.0-or-later
// Basket: shares by the fixed weights, the wheels' ticket sections and the verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "archivio_sintetico.h"
#include "engine_lotto/Strategy72Engine.h"
#include "pianificazione/composizione_distinta.h"
#include "storico_pianificazione.h"

using namespace quirenza;
using prova::CartellaTemporanea;

namespace {

// A slip with two separators: only what follows the last one belongs to the basket.
Suggerimento suggerimento_con_distinta(const std::string& nome, double effettivo,
                                       double progressione) {
    // Builds a slip whose text has a header, a 70-'=' separator, a "massa" line, a second
    // separator and then the ticket section. The expected basket text holds the "TICKET" and
    // "costi" lines but neither "intestazione" nor "massa", which shows that only the part after
    // the last separator is copied.
    Suggerimento s;
    s.ruota = nome;
    s.spiegazione_testuale = "intestazione " + nome + "\n" + std::string(70, '=') + "\nmassa " +
                             nome + "\n" + std::string(70, '=') + "\n\n1. TICKET " + nome +
                             "\ncosti " + nome + "\n";
    // These costs add up in the basket: Bari 21.00 + Roma 14.00 = 35.00 for the first shot, and
    // 94.50 + 63.00 = 157.50 for the progression.
    s.costo_effettivo = effettivo;
    s.costo_totale_progressione = progressione;
    return s;
}

// Splits on '\n' and keeps only lines that end in one, so text after the last newline is dropped
// and an empty text gives no lines; the basket text ends in '\n', so back() is its verdict line,
// not an empty string.
std::vector<std::string> righe(const std::string& testo) {
    std::vector<std::string> risultato;
    std::size_t inizio = 0;
    for (auto fine = testo.find('\n'); fine != std::string::npos;
         inizio = fine + 1, fine = testo.find('\n', inizio)) {
        risultato.push_back(testo.substr(inizio, fine - inizio));
    }
    return risultato;
}

}  // namespace

// Roma's minimum is 108.00, Palermo's 144.00: by the weights alone (1.15 and 0.95) a budget of
// 302.40 would give Palermo 136.80, below its minimum, and Roma enough to raise its stakes, so
// the basket would commit more than the budget. Minimums first, the rest by the weights.
TEST(ComponiBasket, OgniRuotaPrendeIlSuoMinimoPrimaDeiPesi) {
    // With a zero minimum the third wheel takes no part in the split: at 302.40 the 50.40 left
    // after 108 + 144 goes over 1.15 + 0.95 = 2.1 only, so Roma gets 108 + 27.60 and Palermo 144 +
    // 22.80.
    const double minimi[] = {108.0, 144.0, 0.0};  // the third wheel cannot be played
    const double pesi[] = {1.15, 0.95, 1.0};
    const struct {
        double budget;
        double roma, palermo;
    } casi[] = {{302.40, 108.0 + 50.4 * 1.15 / 2.1, 144.0 + 50.4 * 0.95 / 2.1},
                {252.0, 108.0, 144.0},
                {200.0, 108.0, 144.0}};  // below the minimums: each its own, 252 in all
    // At 252.00 the minimums use the whole budget; at 200.00 they exceed it and are still given in
    // full, so the bound on the sum is the larger of the budget and 252.
    for (const auto& caso : casi) {
        const auto budget = distinta::ripartisci_budget(minimi, pesi, caso.budget);
        ASSERT_EQ(budget.size(), 3u);
        EXPECT_DOUBLE_EQ(budget[0].budget, caso.roma) << caso.budget;
        EXPECT_DOUBLE_EQ(budget[1].budget, caso.palermo) << caso.budget;
        EXPECT_EQ(budget[2].budget, 0.0);
        EXPECT_EQ(budget[2].quota, 0.0);
        EXPECT_LE(budget[0].budget + budget[1].budget, std::max(caso.budget, 252.0) + 1e-9);
    }
    // A NaN budget is not replaced by any default: the first share comes back NaN.
    EXPECT_TRUE(std::isnan(distinta::ripartisci_budget(minimi, pesi, std::nan(""))[0].budget));
}

TEST(ComponiBasket, TestoCompletoConUnaRuotaInErrore) {
    // Each entry holds the wheel name, its share of what is left, its budget, its minimum and
    // either a slip or an Errore; the printed line shows share 0.5 as 50.0%, budget 600 and
    // minimum 94.50.
    const distinta::QuotaRuota quote[] = {
        {"Bari", 0.5, 600.0, 94.5, suggerimento_con_distinta("BARI", 21.0, 94.5)},
        {"Genova", 0.0, 0.0, 0.0, Errore{"Estrazioni insufficienti per Genova."}},
        {"Roma", 0.5, 600.0, 63.0, suggerimento_con_distinta("ROMA", 14.0, 63.0)},
    };
    // 1200 is the global budget and 3 the shots shown in the header; only entries with a slip
    // reach risultati_ruote, in input order, so Genova appears only as a text line.
    const Basket basket = distinta::componi_basket(quote, 1200.0, 3);

    ASSERT_EQ(basket.risultati_ruote.size(), 2u);
    EXPECT_EQ(basket.risultati_ruote[0].first, "Bari");
    EXPECT_EQ(basket.risultati_ruote[1].first, "Roma");
    EXPECT_DOUBLE_EQ(basket.costo_effettivo_totale, 35.0);
    EXPECT_DOUBLE_EQ(basket.costo_totale_progressione, 157.5);
    // Amounts are printed with a comma for decimals and a dot for thousands (1.200,00), the Sharpe
    // percentage with a point; the verdict is CONFORME since the 157.50 progression is within
    // 1200.
    EXPECT_EQ(basket.spiegazione_testuale,
              R"(🛒 BASKET PORTFOLIO MULTIRUOTA (OTTIMIZZAZIONE MARKOWITZ)
💰 BUDGET MASSIMO GLOBALE: 1.200,00 € | STOP LOSS: 3 COLPI
=======================================================
• BARI: Quota Budget 600,00 € (minimo 94,50 € + Peso Sharpe 50.0% del resto)
• GENOVA: nessuna quota del budget
⚠️ Errore per Genova: Estrazioni insufficienti per Genova.

• ROMA: Quota Budget 600,00 € (minimo 63,00 € + Peso Sharpe 50.0% del resto)



1. TICKET BARI
costi BARI



1. TICKET ROMA
costi ROMA

=======================================================
💳 COSTO EFFETTIVO 1ª GIOCATA GLOBALE: 35,00 €
🛡️ COSTO TOTALE IMPEGNATO PER I 3 COLPI: 157,50 €
✅ RISPETTO BUDGET: CONFORME
)");
}

// Bari, Milano and Roma share the hand-made history: five tickets, 31.50 for three shots.
class BasketPortfolio : public ::testing::Test {
protected:
    // Only these three wheels get a history, so any other wheel, such as Genova or Torino below,
    // fails with too few draws.
    void SetUp() override { prova::scrivi_ruote_cinque_ticket(db, {"Bari", "Milano", "Roma"}); }

    // `nomi` as a user may type them.
    Basket basket(const std::vector<std::string>& nomi, double budget) const {
        std::vector<Ruota> ruote;
        for (const std::string& nome : nomi)
            ruote.push_back(Ruota::da_testo(nome).value());
        // The last argument, 3, is the number of shots, shown in the text as the stop loss.
        return motore.genera_basket_portfolio(ruote, prova::PROFILO_FREQUENZA, budget, 3);
    }

    // Members are built in declaration order: the folder before the path taken from it, and the
    // engine after the path it opens, so the engine must stay declared after db.
    CartellaTemporanea cartella;
    const std::string db = cartella.file("archivio_lotto.db");
    const Strategy72Engine motore{db};
};

TEST_F(BasketPortfolio, QuoteDeiPesiESezioniDelleRuote) {
    // Three 31.50 minimums take 94.50 of the 120.00, leaving 25.50: Bari and Milano get 33.6% of
    // it, about 8.57 each, and Roma 32.8%, about 8.35.
    const Basket b = basket({"Bari", "Milano", "Roma"}, 120.0);
    // Indices 0 to 2 are the two header lines and the separator, so the per-wheel lines start at
    // index 3.
    const auto testo = righe(b.spiegazione_testuale);
    ASSERT_GT(testo.size(), 6u);
    // Each wheel's 31.50 minimum first, then the 25.50 left by the weights.
    EXPECT_EQ(testo[3],
              "• BARI: Quota Budget 40,07 € (minimo 31,50 € + Peso Sharpe 33.6% del resto)");
    EXPECT_EQ(testo[4],
              "• MILANO: Quota Budget 40,07 € (minimo 31,50 € + Peso Sharpe 33.6% del resto)");
    EXPECT_EQ(testo[5],
              "• ROMA: Quota Budget 39,85 € (minimo 31,50 € + Peso Sharpe 32.8% del resto)");

    ASSERT_EQ(b.risultati_ruote.size(), 3u);
    for (const auto& [ruota, suggerimento] : b.risultati_ruote) {
        // Each budget (about 40) fits the 31.50 plan once: stakes 1.00.
        EXPECT_EQ(suggerimento.costo_tkt, 1.0) << ruota;
        const auto& distinta = suggerimento.spiegazione_testuale;
        // The part of each wheel's own slip after its last 70-'=' separator must appear in the
        // basket text right after a newline.
        const std::string sezione = distinta.substr(distinta.rfind(std::string(70, '=')) + 70);
        EXPECT_NE(b.spiegazione_testuale.find("\n" + sezione), std::string::npos) << ruota;
    }
    EXPECT_EQ(b.spiegazione_testuale.find("PERNI FISSI"), std::string::npos);
    // Results keep the order in which the wheels were given.
    EXPECT_EQ(b.risultati_ruote[1].first, "Milano");
}

TEST_F(BasketPortfolio, VerdettoSullaProgressioneNonSullaPrimaGiocata) {
    struct Caso {
        double budget;
        const char* verdetto;
    };
    // Three wheels at 1.00 stakes: first shot 21.00, progression 94.50.
    const Caso casi[] = {{120.0, "✅ RISPETTO BUDGET: CONFORME"},
                         {94.5, "✅ RISPETTO BUDGET: CONFORME"},
                         {60.0,
                          "⛔ BUDGET SUPERATO: la puntata minima impegna 94,50 €, oltre il "
                          "budget di 60,00 €."}};
    // With 1.00 stakes the costs do not move with the budget; the verdict compares the 94.50
    // progression, not the 21.00 first shot, and a budget of exactly 94.50 still complies.
    for (const auto& [budget, verdetto] : casi) {
        const Basket b = basket({"Bari", "Milano", "Roma"}, budget);
        EXPECT_DOUBLE_EQ(b.costo_effettivo_totale, 21.0) << budget;
        EXPECT_DOUBLE_EQ(b.costo_totale_progressione, 94.5) << budget;
        const auto testo = righe(b.spiegazione_testuale);
        EXPECT_EQ(testo[testo.size() - 3], "💳 COSTO EFFETTIVO 1ª GIOCATA GLOBALE: 21,00 €");
        EXPECT_EQ(testo[testo.size() - 2],
                  "🛡️ COSTO TOTALE IMPEGNATO PER I 3 COLPI: 94,50 €");
        EXPECT_EQ(testo.back(), verdetto) << budget;
        EXPECT_EQ(b.conforme, budget >= 94.5) << budget;
    }
}

// Never more than the budget while the three minimums (94.50) fit; exactly them when not.
TEST_F(BasketPortfolio, MaiOltreIlBudgetQuandoIMinimiCiStanno) {
    // 60.00 is below the three minimums, so the basket commits them anyway and is not conforme;
    // every other budget, including exactly 94.50, must cover the whole progression.
    for (const double budget : {60.0, 94.5, 100.0, 150.25, 199.99, 302.4}) {
        const Basket b = basket({"Bari", "Milano", "Roma"}, budget);
        EXPECT_EQ(b.conforme, budget >= 94.5) << budget;
        if (b.conforme) {
            EXPECT_LE(b.costo_totale_progressione, budget) << budget;
        } else {
            EXPECT_DOUBLE_EQ(b.costo_totale_progressione, 94.5) << budget;
        }
    }
}

TEST_F(BasketPortfolio, RuotaNominataDueVolteContaUnaVolta) {
    // " bari" and "BARI" name the same wheel as "Bari": they are dropped, the first spelling is
    // kept, the text equals the two-wheel basket, and the total equals the sum over kept wheels,
    // so nothing is counted twice.
    const Basket doppia = basket({"Bari", " bari", "Roma", "BARI"}, 120.0);
    const Basket semplice = basket({"Bari", "Roma"}, 120.0);
    ASSERT_EQ(doppia.risultati_ruote.size(), 2u);
    EXPECT_EQ(doppia.risultati_ruote[0].first, "Bari");
    EXPECT_EQ(doppia.spiegazione_testuale, semplice.spiegazione_testuale);
    double somma = 0.0;
    for (const auto& [ruota, suggerimento] : doppia.risultati_ruote)
        somma += suggerimento.costo_totale_progressione;
    EXPECT_DOUBLE_EQ(doppia.costo_totale_progressione, somma);
}

TEST_F(BasketPortfolio, UnaSolaRuotaPrendeTuttoIlBudget) {
    // The only wheel takes the whole budget, at 100% of what is left.
    const Basket b = basket({"Milano"}, 250.5);
    EXPECT_EQ(righe(b.spiegazione_testuale)[3],
              "• MILANO: Quota Budget 250,50 € (minimo 31,50 € + Peso Sharpe 100.0% del resto)");
    ASSERT_EQ(b.risultati_ruote.size(), 1u);
    // The stake comes out at 7.50, not 7.95: its progression, 7.5 × 31.5 = 236.25, stays within
    // 250.50.
    EXPECT_EQ(b.risultati_ruote[0].second.costo_tkt, 7.5);  // 250.5 / 31.5 = 7.95
}

TEST_F(BasketPortfolio, TutteLeRuoteInErrore) {
    // Neither wheel has a history in the fixture, so each gives an error line and no slip is made.
    const Basket b = basket({"Genova", "Torino"}, 120.0);
    EXPECT_TRUE(b.risultati_ruote.empty());
    EXPECT_EQ(b.spiegazione_testuale, R"(🛒 BASKET PORTFOLIO MULTIRUOTA (OTTIMIZZAZIONE MARKOWITZ)
💰 BUDGET MASSIMO GLOBALE: 120,00 € | STOP LOSS: 3 COLPI
=======================================================
• GENOVA: nessuna quota del budget
⚠️ Errore per Genova: Estrazioni insufficienti per Genova.

• TORINO: nessuna quota del budget
⚠️ Errore per Torino: Estrazioni insufficienti per Torino.


=======================================================
💳 COSTO EFFETTIVO 1ª GIOCATA GLOBALE: 0,00 €
🛡️ COSTO TOTALE IMPEGNATO PER I 3 COLPI: 0,00 €
❌ NESSUNA DISTINTA GENERATA: vedi gli errori delle ruote qui sopra.
)");
    // Not conforme even though nothing is committed: with no slip the verdict is the no-slip line.
    EXPECT_FALSE(b.conforme);
}

TEST_F(BasketPortfolio, BudgetNonFinitoDiventaRigaDiErrore) {
    // An infinite budget becomes the same error for each wheel instead of being shared out; with
    // the all-error layout the error lines sit at indices 4 and 7.
    const Basket b = basket({"Bari", "Roma"}, std::numeric_limits<double>::infinity());
    EXPECT_TRUE(b.risultati_ruote.empty());
    const auto testo = righe(b.spiegazione_testuale);
    EXPECT_EQ(testo[4],
              "⚠️ Errore per Bari: Budget non valido: inserire un importo numerico finito.");
    EXPECT_EQ(testo[7],
              "⚠️ Errore per Roma: Budget non valido: inserire un importo numerico finito.");
}
