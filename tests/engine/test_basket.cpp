// SPDX-License-Identifier: GPL-3.0-or-later
// Basket: shares by the fixed weights, the wheels' ticket sections and the verdict.
#include <gtest/gtest.h>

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
    Suggerimento s;
    s.ruota = nome;
    s.spiegazione_testuale = "intestazione " + nome + "\n" + std::string(70, '=') + "\nmassa " +
                             nome + "\n" + std::string(70, '=') + "\n\n1. TICKET " + nome +
                             "\ncosti " + nome + "\n";
    s.costo_effettivo = effettivo;
    s.costo_totale_progressione = progressione;
    return s;
}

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

TEST(ComponiBasket, TestoCompletoConUnaRuotaInErrore) {
    const distinta::QuotaRuota quote[] = {
        {"Bari", 0.5, 600.0, suggerimento_con_distinta("BARI", 21.0, 94.5)},
        {"Genova", 0.25, 300.0, Errore{"Estrazioni insufficienti per Genova."}},
        {"Roma", 0.25, 300.0, suggerimento_con_distinta("ROMA", 14.0, 63.0)},
    };
    const Basket basket = distinta::componi_basket(quote, 1200.0, 3);

    ASSERT_EQ(basket.risultati_ruote.size(), 2u);
    EXPECT_EQ(basket.risultati_ruote[0].first, "Bari");
    EXPECT_EQ(basket.risultati_ruote[1].first, "Roma");
    EXPECT_DOUBLE_EQ(basket.costo_effettivo_totale, 35.0);
    EXPECT_DOUBLE_EQ(basket.costo_totale_progressione, 157.5);
    EXPECT_EQ(basket.spiegazione_testuale,
              R"(🛒 BASKET PORTFOLIO MULTIRUOTA (OTTIMIZZAZIONE MARKOWITZ)
💰 BUDGET MASSIMO GLOBALE: 1.200,00 € | STOP LOSS: 3 COLPI
=======================================================
• BARI: Quota Budget (Peso Sharpe 50.0%): 600,00 €
• GENOVA: Quota Budget (Peso Sharpe 25.0%): 300,00 €
⚠️ Errore per Genova: Estrazioni insufficienti per Genova.

• ROMA: Quota Budget (Peso Sharpe 25.0%): 300,00 €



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
    void SetUp() override { prova::scrivi_ruote_cinque_ticket(db, {"Bari", "Milano", "Roma"}); }

    // `nomi` as a user may type them.
    Basket basket(const std::vector<std::string>& nomi, double budget) const {
        std::vector<Ruota> ruote;
        for (const std::string& nome : nomi)
            ruote.push_back(Ruota::da_testo(nome).value());
        return motore.genera_basket_portfolio(ruote, prova::PROFILO_FREQUENZA, budget, 3);
    }

    CartellaTemporanea cartella;
    const std::string db = cartella.file("archivio_lotto.db");
    const Strategy72Engine motore{db};
};

TEST_F(BasketPortfolio, QuoteDeiPesiESezioniDelleRuote) {
    const Basket b = basket({"Bari", "Milano", "Roma"}, 120.0);
    const auto testo = righe(b.spiegazione_testuale);
    ASSERT_GT(testo.size(), 6u);
    EXPECT_EQ(testo[3], "• BARI: Quota Budget (Peso Sharpe 33.6%): 40,34 €");
    EXPECT_EQ(testo[4], "• MILANO: Quota Budget (Peso Sharpe 33.6%): 40,34 €");
    EXPECT_EQ(testo[5], "• ROMA: Quota Budget (Peso Sharpe 32.8%): 39,32 €");

    ASSERT_EQ(b.risultati_ruote.size(), 3u);
    for (const auto& [ruota, suggerimento] : b.risultati_ruote) {
        // Each share (about 40) fits the 31.50 plan once: stakes 1.00.
        EXPECT_EQ(suggerimento.costo_tkt, 1.0) << ruota;
        const auto& distinta = suggerimento.spiegazione_testuale;
        const std::string sezione = distinta.substr(distinta.rfind(std::string(70, '=')) + 70);
        EXPECT_NE(b.spiegazione_testuale.find("\n" + sezione), std::string::npos) << ruota;
    }
    EXPECT_EQ(b.spiegazione_testuale.find("PERNI FISSI"), std::string::npos);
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

TEST_F(BasketPortfolio, RuotaNominataDueVolteContaUnaVolta) {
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
    const Basket b = basket({"Milano"}, 250.5);
    EXPECT_EQ(righe(b.spiegazione_testuale)[3],
              "• MILANO: Quota Budget (Peso Sharpe 100.0%): 250,50 €");
    ASSERT_EQ(b.risultati_ruote.size(), 1u);
    EXPECT_EQ(b.risultati_ruote[0].second.costo_tkt, 7.5);  // 250.5 / 31.5 = 7.95
}

TEST_F(BasketPortfolio, TutteLeRuoteInErrore) {
    const Basket b = basket({"Genova", "Torino"}, 120.0);
    EXPECT_TRUE(b.risultati_ruote.empty());
    EXPECT_EQ(b.spiegazione_testuale, R"(🛒 BASKET PORTFOLIO MULTIRUOTA (OTTIMIZZAZIONE MARKOWITZ)
💰 BUDGET MASSIMO GLOBALE: 120,00 € | STOP LOSS: 3 COLPI
=======================================================
• GENOVA: Quota Budget (Peso Sharpe 48.7%): 58,46 €
⚠️ Errore per Genova: Estrazioni insufficienti per Genova.

• TORINO: Quota Budget (Peso Sharpe 51.3%): 61,54 €
⚠️ Errore per Torino: Estrazioni insufficienti per Torino.


=======================================================
💳 COSTO EFFETTIVO 1ª GIOCATA GLOBALE: 0,00 €
🛡️ COSTO TOTALE IMPEGNATO PER I 3 COLPI: 0,00 €
❌ NESSUNA DISTINTA GENERATA: vedi gli errori delle ruote qui sopra.
)");
    EXPECT_FALSE(b.conforme);
}

TEST_F(BasketPortfolio, BudgetNonFinitoDiventaRigaDiErrore) {
    const Basket b = basket({"Bari", "Roma"}, std::numeric_limits<double>::infinity());
    EXPECT_TRUE(b.risultati_ruote.empty());
    const auto testo = righe(b.spiegazione_testuale);
    EXPECT_EQ(testo[4],
              "⚠️ Errore per Bari: Budget non valido: inserire un importo numerico finito.");
    EXPECT_EQ(testo[7],
              "⚠️ Errore per Roma: Budget non valido: inserire un importo numerico finito.");
}
