// SPDX-License-Identifier: GPL-3.0-or-later
// The exact odds of the slip against their closed forms: 5 numbers out of 90 on each wheel,
// C(90,5) = 43,949,268 draws, C(87,3) = 105,995, C(87,2) = 3,741, C(88,5) = 39,175,752;
// the counts below are the numbers of draws that pay nothing.
#include <gtest/gtest.h>

#include <vector>

#include "engine_lotto/pianificazione/probabilita.h"

using namespace quirenza;

namespace {

constexpr double TUTTE = 43949268.0;
constexpr double P2 = 3 * 105995.0 / TUTTE;
constexpr double P3 = 3741.0 / TUTTE;
constexpr double AMBATA = 10.334 / 18;
constexpr double TERZINA = (P2 * 76.66666666666667 + P3 * 4370) / 2;

TEST(Probabilita, RendimentiDelleGiocateDellaDistinta) {
    EXPECT_EQ(combinazioni(90, 5), TUTTE);
    EXPECT_EQ(combinazioni(88, 5), 39175752.0);
    EXPECT_EQ(combinazioni(5, 7), 0.0);
    EXPECT_NEAR(probabilita_ambo_terzina(), P2, 1e-12);
    EXPECT_NEAR(probabilita_terno_terzina(), P3, 1e-12);
    EXPECT_NEAR(rendimento_ambata(), AMBATA, 1e-12);
    EXPECT_NEAR(rendimento_terzina(), TERZINA, 1e-12);
    // The closed forms themselves: about 57 and 46 cents back for each euro.
    EXPECT_NEAR(AMBATA, 0.5741, 1e-4);
    EXPECT_NEAR(TERZINA, 0.4633, 1e-4);
    for (int biglietti = 0; biglietti <= 6; ++biglietti) {
        SCOPED_TRACE(biglietti);
        EXPECT_NEAR(rendimento_distinta(1.0, 1.0, biglietti),
                    (2 * AMBATA + biglietti * TERZINA) / (2 + biglietti), 1e-12);
        EXPECT_NEAR(rendimento_distinta(3.0, 1.5, biglietti),
                    (6 * AMBATA + 1.5 * biglietti * TERZINA) / (6 + 1.5 * biglietti), 1e-12);
    }
    EXPECT_EQ(rendimento_distinta(0.0, 0.0, 0), 0.0);
}

TEST(Probabilita, ColpoSenzaPremi) {
    struct Caso {
        const char* nome;
        std::vector<int> fissi;
        std::vector<Terzina> ticket;
        double attesa;
    };
    const double nessun_fisso = 39175752.0 / TUTTE;  // C(88,5): neither fixed number drawn
    // C(85,5) + 3 C(85,4): none of the five slip numbers, or one number of the ticket only.
    const double fissi_e_ticket_separati = (32801517.0 + 3 * 2024785.0) / TUTTE;
    // Two separate tickets besides the fixed pair: at most one number of each, C(82,.) rest.
    const double due_ticket = (27285336.0 + 6 * 1749060.0 + 9 * 88560.0) / TUTTE;
    const Caso casi[] = {
        {"solo i fissi", {10, 80}, {}, nessun_fisso * nessun_fisso},
        {"un ticket separato dai fissi",
         {10, 80},
         {{20, 30, 40}},
         fissi_e_ticket_separati * nessun_fisso},
        {"due ticket separati", {10, 80}, {{20, 30, 40}, {50, 60, 70}}, due_ticket * nessun_fisso},
        // Every ticket [10 80 g] needs one more number once no fixed number is out.
        {"ticket che contengono i fissi",
         {10, 80},
         {{10, 80, 20}, {10, 80, 30}},
         nessun_fisso * nessun_fisso},
        // A repeated fixed number is one number; numbers that cannot be drawn never are.
        {"un fisso ripetuto e un numero fuori gioco",
         {10, 10, 95},
         {},
         (41507642.0 / TUTTE) * (41507642.0 / TUTTE)},
        {"nulla in gioco", {}, {}, 1.0},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        EXPECT_NEAR(probabilita_colpo_senza_premi(caso.fissi, caso.ticket), caso.attesa, 1e-12);
    }
}

TEST(Probabilita, ProgressioneFinoAlPrimoPremio) {
    // Shots of 6, 9 and 12 euro; each pays nothing half of the time and returns 0.5 per euro.
    const std::vector<double> costi = {6.0, 9.0, 12.0};
    const QuoteProgressione quote = quote_progressione(costi, 0.5, 0.5);
    EXPECT_NEAR(quote.spesa_attesa, 6 + 0.5 * 9 + 0.25 * 12, 1e-12);
    EXPECT_NEAR(quote.perdita_attesa, 13.5 * 0.5, 1e-12);
    EXPECT_NEAR(quote.probabilita_nessun_premio, 0.125, 1e-12);
    EXPECT_EQ(quote.rendimento_per_euro, 0.5);

    const QuoteProgressione sempre_perso = quote_progressione(costi, 0.0, 1.0);
    EXPECT_NEAR(sempre_perso.perdita_attesa, 27.0, 1e-12);
    EXPECT_NEAR(sempre_perso.probabilita_nessun_premio, 1.0, 1e-12);
}

}  // namespace

namespace {

Suggerimento suggerimento_di_prova(double a, double t) {
    Suggerimento suggerimento;
    suggerimento.pronostico.capigioco_fissi = {10, 80};
    suggerimento.pronostico.terzine_ambo = {{20, 30, 40}};
    suggerimento.pronostico.terzine_terno = {{10, 80, 20}, {10, 80, 30}};
    suggerimento.costo_amb = a;
    suggerimento.costo_tkt = t;
    return suggerimento;
}

TEST(Probabilita, QuoteDellaDistintaSuggerita) {
    // Shots of (2 x 2,00 + 3 x 1,00) = 7 euro times 1, 1.5 and 2; a shot pays nothing when
    // neither fixed number is out on either wheel and [20 30 40] has at most one number out.
    const QuoteProgressione quote = quote_suggerimento(suggerimento_di_prova(2.0, 1.0), 3);
    const double q = (32801517.0 + 3 * 2024785.0) / TUTTE * (39175752.0 / TUTTE);
    const double r = (4 * AMBATA + 3 * TERZINA) / 7;
    EXPECT_NEAR(quote.rendimento_per_euro, r, 1e-12);
    EXPECT_NEAR(quote.probabilita_nessun_premio, q * q * q, 1e-12);
    EXPECT_NEAR(quote.perdita_attesa, (7 + q * 10.5 + q * q * 14) * (1 - r), 1e-12);
}

TEST(Probabilita, TestiDelleQuote) {
    QuoteProgressione quote;
    quote.rendimento_per_euro = 0.52334;
    quote.probabilita_nessun_premio = 0.41249;
    quote.perdita_attesa = 1234.5;
    EXPECT_EQ(testo_quote_distinta(quote, 3),
              "Rendimento atteso: 52,33 € ogni 100 € giocati\n"
              "Probabilità che i 3 colpi finiscano senza alcun premio: 41.2%\n"
              "Perdita attesa sull'intera progressione: 1.234,50 € (in media, secondo le "
              "probabilità reali del gioco)");
    EXPECT_NE(testo_quote_distinta(quote, 1).find("che il colpo finisca senza"), std::string::npos);
}

}  // namespace

namespace {

TEST(Probabilita, PerditeAtteseDiBasketETarget) {
    const Suggerimento suggerimento = suggerimento_di_prova(1.0, 1.0);
    const double una_ruota = quote_suggerimento(suggerimento, 2).perdita_attesa;
    Basket basket;
    basket.risultati_ruote = {{"Bari", suggerimento}, {"Roma", suggerimento}};
    EXPECT_NEAR(perdita_attesa_basket(basket, 2), 2 * una_ruota, 1e-12);
    EXPECT_EQ(testo_perdita_attesa_basket(basket, 2),
              testo_perdita_attesa(2 * una_ruota, "del basket sull'intera progressione"));

    // 208 draws a year at 10,00 each, returning r per euro: 2080 x (1 - r) lost on average.
    TargetProfit piano;
    piano.spesa_effettiva_colpo = 10.0;
    const double r = (2 * AMBATA + 3 * TERZINA) / 5;
    EXPECT_NEAR(perdita_attesa_annua_target(piano, suggerimento, 2), 2080 * (1 - r), 1e-9);
    EXPECT_EQ(testo_perdita_attesa_target(suggerimento, 2),
              testo_perdita_attesa(una_ruota, "sull'intera progressione") + "\n");
}

// A ticket may carry at most 200 euro: at the sixth shot the stake is six times the first.
TEST(Probabilita, BigliettoOltreIlLimiteDelGioco) {
    const struct {
        double ambata, ticket;
        int colpi;
        bool oltre;
    } casi[] = {{1.0, 1.0, 6, false},   {33.0, 20.0, 6, false}, {34.0, 20.0, 6, true},
                {20.0, 201.0, 1, true}, {100.0, 1.0, 3, false}, {100.0, 1.0, 4, true}};
    for (const auto& caso : casi) {
        const Suggerimento suggerimento = suggerimento_di_prova(caso.ambata, caso.ticket);
        const auto oltre = testo_posta_oltre_limite(suggerimento, caso.colpi);
        EXPECT_EQ(oltre.has_value(), caso.oltre) << caso.ambata << " " << caso.colpi;
        EXPECT_EQ(testo_perdita_attesa_target(suggerimento, caso.colpi).find("⛔ Al colpo ") !=
                      std::string::npos,
                  caso.oltre);
    }
    EXPECT_EQ(*testo_posta_oltre_limite(suggerimento_di_prova(34.0, 20.0), 6),
              "⛔ Al colpo 6 un biglietto di questa distinta costerebbe 204,00 €, oltre i 200,00 € "
              "che un biglietto può portare: nessuna ricevitoria la accetta così com'è.");
}

}  // namespace
