// SPDX-License-Identifier: GPL-3.0-or-later
// The odds of a ticket against the closed forms of 5 numbers drawn out of 90, against
// probabilities worked out by hand, and against a count of every one of the 43,949,268 draws
// of a wheel.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine_lotto/biglietto.h"
#include "engine_lotto/quote_biglietto.h"

namespace {

using quirenza::Biglietto;
using quirenza::RigaBiglietto;
using quirenza::Ruota;
using quirenza::Sorte;

constexpr Ruota BARI = Ruota::di("Bari");
constexpr Ruota ROMA = Ruota::di("Roma");

double c(int n, int k) {
    if (k < 0 || k > n) return 0.0;
    double r = 1.0;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

const double DRAWS = c(90, 5);

// Chance that exactly h of n played numbers are among the five drawn.
double presi(int n, int h) {
    return c(n, h) * c(90 - n, 5 - h) / DRAWS;
}

RigaBiglietto riga(int quanti, std::vector<Ruota> ruote, Sorte sorte, double posta,
                   std::optional<int> posizione = std::nullopt) {
    RigaBiglietto r{{}, std::move(ruote), {}, posizione};
    for (int n = 1; n <= quanti; ++n)
        r.numeri.push_back(n * 7);
    r.poste[quirenza::indice_sorte(sorte)] = posta;
    return r;
}

// Each type returns prize × C(5, k) / C(90, k) per euro, whatever the numbers and wheels; a
// win of the type comes with chance 1 - (1 - P(at least k of n drawn))^wheels.
TEST(QuoteBiglietto, OgniSorteRendeLaFormulaChiusa) {
    for (const Sorte sorte : quirenza::SORTI) {
        const int k = quirenza::numeri_della_sorte(sorte);
        const double per_euro =
            quirenza::PREMIO_NETTO_PER_EURO[quirenza::indice_sorte(sorte)] * c(5, k) / c(90, k);
        for (const int n : {k, 5, 10}) {
            if (n < k) continue;
            for (const int ruote : {1, 3, 10}) {
                SCOPED_TRACE(std::string(quirenza::nome_sorte(sorte)) + " su " + std::to_string(n) +
                             " numeri, " + std::to_string(ruote) + " ruote");
                std::vector<Ruota> quali = quirenza::ruote_tutte();
                quali.erase(quali.begin() + ruote, quali.end());
                // 1 € spread over the wheels: even a cinquina on every wheel at once stays within
                // the ticket's cap, which would lower the whole ticket's return.
                const Biglietto biglietto{{riga(n, quali, sorte, 1.0)}};
                const auto quote = quirenza::quote_biglietto(biglietto);
                double almeno_k = 0.0;
                for (int h = k; h <= std::min(n, 5); ++h)
                    almeno_k += presi(n, h);
                const double vince = 1.0 - std::pow(1.0 - almeno_k, ruote);
                EXPECT_TRUE(quote.esatte);
                EXPECT_NEAR(quote.probabilita_vincita, vince, 1e-12);
                ASSERT_EQ(quote.per_sorte.size(), 1U);
                EXPECT_NEAR(quote.per_sorte[0].probabilita_vincita, vince, 1e-12);
                EXPECT_NEAR(quote.per_sorte[0].rendimento_netto_per_100, per_euro * 100, 1e-9);
                EXPECT_NEAR(quote.rendimento_netto_per_100(), per_euro * 100, 1e-9);
            }
        }
    }
    // The figures a player reads, per 100 € net.
    const std::vector<std::pair<Sorte, double>> attesi = {{Sorte::estratto, 57.4},
                                                          {Sorte::ambo, 57.4},
                                                          {Sorte::terno, 35.2},
                                                          {Sorte::quaterna, 21.6},
                                                          {Sorte::cinquina, 12.6}};
    for (const auto& [sorte, per_100] : attesi)
        EXPECT_NEAR(quirenza::rendimento_netto_sorte(sorte) * 100, per_100, 0.05);
}

TEST(QuoteBiglietto, EstrattoDeterminatoContaLaPosizione) {
    struct Caso {
        const char* nome;
        Biglietto biglietto;
        double vince;
    };
    RigaBiglietto sette_in_prima = riga(1, {BARI}, Sorte::estratto, 1.0, 1);
    RigaBiglietto sette_in_seconda = riga(1, {BARI}, Sorte::estratto, 1.0, 2);
    const std::vector<Caso> casi = {
        {"un numero", {{sette_in_prima}}, 1.0 / 90},
        {"due numeri", {{riga(2, {BARI}, Sorte::estratto, 2.0, 3)}}, 2.0 / 90},
        // The same number cannot be drawn first and second: the two wins exclude each other.
        {"stesso numero su due posizioni", {{sette_in_prima, sette_in_seconda}}, 2.0 / 90},
        // Drawn anywhere pays the plain estratto, and first also the determinato.
        {"con l'estratto semplice",
         {{sette_in_prima, riga(1, {BARI}, Sorte::estratto, 1.0)}},
         5.0 / 90},
        {"su due ruote",
         {{riga(1, {BARI, ROMA}, Sorte::estratto, 2.0, 5)}},
         1 - (89.0 / 90) * (89.0 / 90)},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const auto quote = quirenza::quote_biglietto(caso.biglietto);
        EXPECT_NEAR(quote.probabilita_vincita, caso.vince, 1e-12);
        double atteso = 0.0;
        for (const auto& r : caso.biglietto.righe)
            atteso += r.posta(Sorte::estratto) *
                      quirenza::rendimento_netto_sorte(Sorte::estratto, r.posizione.has_value());
        EXPECT_NEAR(quote.vincita_netta_attesa, atteso, 1e-12);
    }
    const auto quote = quirenza::quote_biglietto({{sette_in_prima}});
    ASSERT_EQ(quote.per_sorte.size(), 1U);
    EXPECT_TRUE(quote.per_sorte[0].determinato);
    EXPECT_NEAR(quote.per_sorte[0].rendimento_netto_per_100, 55 * 0.92 / 90 * 100, 1e-9);
    // The spread of one draw: 50,60 € net with chance 1/90, else nothing.
    EXPECT_NEAR(quote.deviazione_netta, 55 * 0.92 * std::sqrt(1.0 / 90 * 89 / 90), 1e-9);
}

// A win over the ticket's cap is paid at the cap: the expectation counts it so.
TEST(QuoteBiglietto, IlTettoDellaVincitaEntraNellAttesa) {
    RigaBiglietto cinque = riga(5, {BARI}, Sorte::cinquina, 2.0);
    auto quote = quirenza::quote_biglietto({{cinque}});
    EXPECT_TRUE(quote.esatte);
    EXPECT_NEAR(quote.vincita_lorda_attesa, 6e6 / DRAWS, 1e-12);
    EXPECT_LT(quote.rendimento_lordo_per_100(), 50 * 6e6 / DRAWS + 1e-9);

    // Quaterna and cinquina together: four drawn pay one quaterna, five pay past the cap.
    cinque.poste[quirenza::indice_sorte(Sorte::quaterna)] = 10.0;
    quote = quirenza::quote_biglietto({{cinque}});
    const double quattro = presi(5, 4) * 10.0 / 5 * 120000;
    EXPECT_NEAR(quote.vincita_lorda_attesa, quattro + presi(5, 5) * 6e6, 1e-9);
    EXPECT_NEAR(quote.vincita_netta_attesa, quote.vincita_lorda_attesa * 0.92, 1e-9);

    // On ten wheels three quaterne at once pass the cap: the combined count still holds.
    RigaBiglietto tutte = riga(4, quirenza::ruote_tutte(), Sorte::quaterna, 200.0);
    quote = quirenza::quote_biglietto({{tutte}});
    const double p = presi(4, 4);
    double atteso = 0.0;
    for (int vinte = 1; vinte <= 10; ++vinte)
        atteso += c(10, vinte) * std::pow(p, vinte) * std::pow(1 - p, 10 - vinte) *
                  std::min(vinte * 20.0 * 120000, 6e6);
    EXPECT_NEAR(quote.vincita_lorda_attesa, atteso, 1e-12);
}

// Every draw of one wheel counted, for a ticket of two lines that share a number.
TEST(QuoteBiglietto, UgualeAlConteggioDiOgniEstrazione) {
    RigaBiglietto prima{{3, 17, 40, 62}, {BARI}, {}, std::nullopt};
    prima.poste[quirenza::indice_sorte(Sorte::ambo)] = 3.0;
    prima.poste[quirenza::indice_sorte(Sorte::terno)] = 2.0;
    RigaBiglietto seconda{{40, 81}, {BARI}, {}, std::nullopt};
    seconda.poste[quirenza::indice_sorte(Sorte::estratto)] = 1.0;
    seconda.poste[quirenza::indice_sorte(Sorte::ambo)] = 1.0;
    const Biglietto biglietto{{prima, seconda}};

    const auto maschera = [](const std::vector<int>& numeri) {
        unsigned __int128 m = 0;
        for (const int n : numeri)
            m |= static_cast<unsigned __int128>(1) << n;
        return m;
    };
    const auto conta = [](unsigned __int128 m) {
        return std::popcount(static_cast<std::uint64_t>(m)) +
               std::popcount(static_cast<std::uint64_t>(m >> 64));
    };
    const unsigned __int128 a = maschera(prima.numeri);
    const unsigned __int128 b = maschera(seconda.numeri);
    double vincenti = 0.0;
    double somma = 0.0;
    double quadrati = 0.0;
    std::array<int, 5> e{};
    for (e[0] = 1; e[0] <= 86; ++e[0])
        for (e[1] = e[0] + 1; e[1] <= 87; ++e[1])
            for (e[2] = e[1] + 1; e[2] <= 88; ++e[2]) {
                const unsigned __int128 tre = (static_cast<unsigned __int128>(1) << e[0]) |
                                              (static_cast<unsigned __int128>(1) << e[1]) |
                                              (static_cast<unsigned __int128>(1) << e[2]);
                for (e[3] = e[2] + 1; e[3] <= 89; ++e[3])
                    for (e[4] = e[3] + 1; e[4] <= 90; ++e[4]) {
                        const unsigned __int128 estratti =
                            tre | (static_cast<unsigned __int128>(1) << e[3]) |
                            (static_cast<unsigned __int128>(1) << e[4]);
                        const int ha = conta(estratti & a);
                        const int hb = conta(estratti & b);
                        const double lordo = 3.0 * 250 * c(ha, 2) / 6 + 2.0 * 4500 * c(ha, 3) / 4 +
                                             11.232 * hb / 2 + 250.0 * c(hb, 2);
                        if (lordo == 0.0) continue;
                        vincenti += 1;
                        somma += lordo;
                        quadrati += lordo * lordo;
                    }
            }
    const auto quote = quirenza::quote_biglietto(biglietto);
    EXPECT_NEAR(quote.probabilita_vincita, vincenti / DRAWS, 1e-12);
    // The count sums 44 million terms: it is good to about 1e-9 of its value.
    EXPECT_NEAR(quote.vincita_lorda_attesa, somma / DRAWS, 1e-8);
    const double media = somma / DRAWS;
    EXPECT_NEAR(quote.rendimento_lordo_per_100(), media / biglietto.costo() * 100, 1e-7);
    // Gross and net differ by the withholding (the estratto's net prize is 10,334 of 11,232).
    const double deviazione_lorda = std::sqrt(quadrati / DRAWS - media * media);
    EXPECT_NEAR(quote.deviazione_netta / deviazione_lorda, 0.92, 1e-4);
}

}  // namespace
