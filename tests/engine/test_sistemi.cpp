// SPDX-License-Identifier: GPL-3.0-or-later
// Systems over chosen numbers: the guarantee's check, the lower bounds, the search against the
// smallest covering designs known, and the odds against their closed forms.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

#include "coperture_note.h"
#include "engine_lotto/quote_biglietto.h"
#include "engine_lotto/sistemi/copertura.h"
#include "engine_lotto/sistemi/quote_sistema.h"
#include "engine_lotto/sistemi/sistema.h"

using namespace quirenza::sistemi;
using quirenza::Errore;

namespace {

Maschera maschera(std::initializer_list<int> posizioni) {
    Maschera m = 0;
    for (const int p : posizioni)
        m |= Maschera{1} << p;
    return m;
}

std::vector<int> da_1_a(int v) {
    std::vector<int> numeri(static_cast<std::size_t>(v));
    std::iota(numeri.begin(), numeri.end(), 1);
    return numeri;
}

// A check that shares nothing with the engine's: every mask of v bits with M of them set,
// against every ticket, by counting common numbers.
bool garanzia_contando(int v, const std::vector<Maschera>& biglietti, Garanzia g) {
    for (Maschera usciti = 0; usciti < (Maschera{1} << v); ++usciti) {
        if (std::popcount(usciti) != g.se_escono) continue;
        bool risposto = false;
        for (const Maschera b : biglietti)
            risposto = risposto || std::popcount(b & usciti) >= g.sorte;
        if (!risposto) return false;
    }
    return true;
}

TEST(Sistemi, LaVerificaTrovaIlCasoScoperto) {
    // The Fano plane holds every pair of 7 numbers once; without the line {2,3,6} the pairs
    // 2-3, 2-6 and 3-6 are held by no ticket.
    std::vector<Maschera> fano = {maschera({0, 1, 2}), maschera({0, 3, 4}), maschera({0, 5, 6}),
                                  maschera({1, 3, 5}), maschera({1, 4, 6}), maschera({2, 3, 6}),
                                  maschera({2, 4, 5})};
    const auto intera = verifica_garanzia(7, fano, {2, 2});
    EXPECT_TRUE(intera.verificata);
    EXPECT_EQ(intera.casi_verificati, 21U);
    fano.erase(fano.begin() + 5);
    const auto monca = verifica_garanzia(7, fano, {2, 2});
    EXPECT_FALSE(monca.verificata);
    ASSERT_TRUE(monca.scoperto);
    EXPECT_EQ(std::popcount(*monca.scoperto & maschera({2, 3, 6})), 2);
    // Ambo if 3 come out: the groups {0..3} and {4,5,6}, each covered in full, answer every
    // three numbers but not every pair.
    const std::vector<Maschera> gruppi = {maschera({0, 1, 2}), maschera({0, 1, 3}),
                                          maschera({0, 2, 3}), maschera({1, 2, 3}),
                                          maschera({4, 5, 6})};
    const auto tre = verifica_garanzia(7, gruppi, {2, 3});
    EXPECT_TRUE(tre.verificata);
    EXPECT_EQ(tre.casi_verificati, 35U);
    EXPECT_FALSE(verifica_garanzia(7, gruppi, {2, 2}).verificata);
}

TEST(Sistemi, LimitiInferiori) {
    struct Caso {
        int v, k;
        Garanzia g;
        std::uint64_t limite;
    };
    const Caso casi[] = {
        {15, 4, {3, 3}, 124},  // ceil(15/4 ceil(14/3 ceil(13/2)))
        {20, 6, {3, 3}, 64},  {11, 6, {2, 2}, 4},
        {20, 3, {2, 3}, 30},  // Turán: two groups of 10 hold 90 pairs, 3 to a ticket
        {30, 5, {2, 5}, 10},  // Turán: groups of 8, 8, 7, 7 hold 98 pairs, 10 to a ticket
        {10, 3, {3, 4}, 30},  // counting: 210 quadruples, 7 hold a given ticket
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message()
                     << c.v << " " << c.k << " " << c.g.sorte << " " << c.g.se_escono);
        EXPECT_EQ(limite_inferiore(c.v, c.k, c.g), c.limite);
    }
}

using quirenza::prova::CoperturaNota;
using quirenza::prova::COPERTURE_NOTE;

}  // namespace

namespace quirenza::prova {

void PrintTo(const CoperturaNota& c, std::ostream* os) {
    *os << "C(" << c.v << "," << c.k << "," << c.t << ") = " << c.dimensione;
}

}  // namespace quirenza::prova

namespace {

class CopertureNote : public testing::TestWithParam<CoperturaNota> {};

TEST_P(CopertureNote, RaggiuntaEVerificata) {
    const auto c = GetParam();
    const int dimensione = c.dimensione;
    const Garanzia g{c.t, c.t};
    if (!c.ottimo) {
        EXPECT_EQ(limite_inferiore(c.v, c.k, g), static_cast<std::uint64_t>(c.limite));
    }
    OpzioniRicerca opzioni;
    opzioni.obiettivo = dimensione;
    // The search is the same for a seed in every build; the cap leaves room for the sanitizer
    // build, where the same steps take twenty times longer.
    opzioni.tempo = std::chrono::seconds(240);
    const auto biglietti = cerca_sistema(c.v, c.k, g, opzioni);
    EXPECT_LE(biglietti.size(), static_cast<std::size_t>(dimensione));
    EXPECT_GE(biglietti.size(), limite_inferiore(c.v, c.k, g));
    for (const Maschera b : biglietti)
        EXPECT_EQ(std::popcount(b), c.k);
    EXPECT_TRUE(verifica_garanzia(c.v, biglietti, g).verificata);
    if (c.v <= 16) {
        EXPECT_TRUE(garanzia_contando(c.v, biglietti, g));
    }
}

INSTANTIATE_TEST_SUITE_P(Tabella, CopertureNote, testing::ValuesIn(COPERTURE_NOTE),
                         [](const auto& info) {
                             const auto& c = info.param;
                             char nome[32];
                             std::snprintf(nome, sizeof nome, "v%d_k%d_t%d", c.v, c.k, c.t);
                             return std::string(nome);
                         });

TEST(Sistemi, LottoDesignEInterruzione) {
    // Ambo if 3 come out over 20 numbers: two groups of 10 covered in full give 34 tickets.
    OpzioniRicerca opzioni;
    opzioni.tempo = std::chrono::milliseconds(1500);
    opzioni.obiettivo = 34;
    const auto biglietti = cerca_sistema(20, 3, {2, 3}, opzioni);
    EXPECT_LE(biglietti.size(), 34U);
    EXPECT_TRUE(verifica_garanzia(20, biglietti, {2, 3}).verificata);
    EXPECT_TRUE(garanzia_contando(20, biglietti, {2, 3}));
    // A raised stop flag ends the search at once with a verified system all the same, and
    // the same seed gives the same system.
    const std::atomic<bool> fermo{true};
    OpzioniRicerca fermata;
    fermata.ferma = &fermo;
    const auto subito = cerca_sistema(30, 5, {3, 4}, fermata);
    EXPECT_TRUE(verifica_garanzia(30, subito, {3, 4}).verificata);
    EXPECT_EQ(subito, cerca_sistema(30, 5, {3, 4}, fermata));
}

TEST(Sistemi, RichiesteRifiutate) {
    struct Caso {
        const char* nome;
        RichiestaSistema richiesta;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"numero ripetuto", {{1, 2, 2, 4}, 2, std::nullopt}, "il numero 2 è ripetuto"},
        {"fuori da 1-90", {{1, 91, 3}, 2, std::nullopt}, "il numero 91 non è fra 1 e 90"},
        {"classe oltre i numeri", {{1, 2, 3}, 4, std::nullopt}, "su soli 3 numeri"},
        {"classe 11", {da_1_a(12), 11, std::nullopt}, "da 2 a 10 numeri, non 11"},
        {"sorte oltre la classe",
         {da_1_a(10), 3, Garanzia{4, 4}},
         "non può garantire una quaterna"},
        {"se escono 6", {da_1_a(10), 3, Garanzia{2, 6}}, "da 2 a 5"},
        {"se escono meno della sorte", {da_1_a(10), 3, Garanzia{3, 2}}, "da 3 a 5"},
        {"ridotto su 31 numeri", {da_1_a(31), 3, Garanzia{2, 2}}, "al massimo 30 numeri"},
        {"integrale enorme", {da_1_a(40), 6, std::nullopt}, "3.838.380 biglietti"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto esito = costruisci_sistema(c.richiesta, {});
        ASSERT_FALSE(esito);
        EXPECT_NE(esito.errore().errore.find(c.messaggio), std::string::npos)
            << esito.errore().errore;
    }
}

TEST(Sistemi, IntegraleERidottoSuiNumeriScelti) {
    const auto integrale = costruisci_sistema({{42, 7, 15, 90, 1}, 3, std::nullopt}, {});
    ASSERT_TRUE(integrale);
    EXPECT_EQ(integrale->biglietti.size(), 10U);
    EXPECT_EQ(integrale->biglietti.front(), (std::vector<int>{1, 7, 15}));
    EXPECT_EQ(testo_biglietto(integrale->biglietti.back()), "[ 15 - 42 - 90 ]");
    EXPECT_EQ(testo_biglietti(*integrale).substr(0, 16), "[ 01 - 07 - 15 ]");

    OpzioniRicerca breve;
    breve.tempo = std::chrono::milliseconds(300);
    const auto ridotto = costruisci_sistema({da_1_a(20), 3, Garanzia{2, 3}}, breve);
    ASSERT_TRUE(ridotto);
    EXPECT_EQ(testo_verifica(*ridotto), "verificata su tutte le 1.140 terne dei 20 numeri");
    for (const auto& b : ridotto->biglietti) {
        EXPECT_EQ(b.size(), 3U);
        EXPECT_TRUE(std::is_sorted(b.begin(), b.end()));
    }
    EXPECT_LE(ridotto->biglietti.size(), 34U);
}

double ipergeometrica(int v, int d) {
    return std::tgamma(v + 1.0) / std::tgamma(d + 1.0) / std::tgamma(v - d + 1.0) *
           std::tgamma(91.0 - v) / std::tgamma(6.0 - d) / std::tgamma(86.0 - v + d) / 43949268.0;
}

TEST(Sistemi, ProbabilitaEDenaro) {
    // At least M of v among the 5 drawn: 20 numbers, M = 3, is 7.07 %; 10 numbers 0.90 %.
    EXPECT_NEAR(probabilita_condizione(20, 3), 3107754.0 / 43949268.0, 1e-15);
    EXPECT_NEAR(probabilita_condizione(20, 3), 0.0707, 5e-5);
    EXPECT_NEAR(probabilita_condizione(10, 3), 0.0090, 5e-5);
    EXPECT_NEAR(su_piu_ruote(0.1, 2), 0.19, 1e-15);

    // A system's wins weighed draw by draw: for an integral one a win of j needs exactly j
    // numbers drawn, the hypergeometric tail.
    const auto integrale = costruisci_sistema({da_1_a(12), 4, std::nullopt}, {});
    ASSERT_TRUE(integrale);
    auto come_ridotto = *integrale;
    come_ridotto.garanzia = Garanzia{4, 4};  // the same tickets, counted draw by draw
    const auto vincite = probabilita_vincite(come_ridotto);
    for (int j = 1; j <= 4; ++j) {
        double coda = 0;
        for (int d = j; d <= 5; ++d)
            coda += ipergeometrica(12, d);
        EXPECT_NEAR(vincite[static_cast<std::size_t>(j - 1)], coda, 1e-12) << j;
    }
    EXPECT_EQ(vincite[quirenza::indice_sorte(quirenza::Sorte::cinquina)], 0.0);
    // A covering of pairs wins an ambo exactly when two or more of its numbers come out.
    const auto ambi = costruisci_sistema({da_1_a(9), 3, Garanzia{2, 2}}, {});
    ASSERT_TRUE(ambi);
    EXPECT_NEAR(probabilita_vincite(*ambi)[quirenza::indice_sorte(quirenza::Sorte::ambo)],
                probabilita_condizione(9, 2), 1e-12);

    // The return depends on the stakes' bet types alone, as the ticket type prices them.
    Poste poste{};
    poste[quirenza::indice_sorte(quirenza::Sorte::ambo)] = 1.0;
    poste[quirenza::indice_sorte(quirenza::Sorte::terno)] = 0.5;
    EXPECT_NEAR(rendimento_netto_poste(poste),
                (quirenza::rendimento_netto_sorte(quirenza::Sorte::ambo) +
                 0.5 * quirenza::rendimento_netto_sorte(quirenza::Sorte::terno)) /
                    1.5,
                1e-12);
    const std::vector<quirenza::Ruota> due = {quirenza::Ruota::di("Bari"),
                                              quirenza::Ruota::di("Roma")};
    const auto biglietto = biglietto_del_sistema(*ambi, poste, due);
    EXPECT_EQ(biglietto.righe.size(), ambi->biglietti.size());
    EXPECT_DOUBLE_EQ(biglietto.costo(), 1.5 * static_cast<double>(ambi->biglietti.size()));
    EXPECT_EQ(biglietto.righe.front().ruote, due);
}

TEST(Sistemi, Puntate) {
    const auto lette = leggi_puntate("ambo=1 terno=0,50");
    ASSERT_TRUE(lette);
    EXPECT_EQ((*lette)[1], 1.0);
    EXPECT_EQ((*lette)[2], 0.5);
    EXPECT_FALSE(problema_puntate(3, *lette, {}));
    struct Caso {
        const char* testo;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"ambo=1 quaterna=1", "vuole almeno 4 numeri"},
        {"ambo=0,30 terno=1", "non è un multiplo di 0,50"},
        {"ambo=0,50", "almeno 1,00"},
        {"ambo=150 terno=100", "oltre il massimo di 200,00"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        const auto poste = leggi_puntate(c.testo);
        ASSERT_TRUE(poste);
        const auto problema = problema_puntate(3, *poste, {});
        ASSERT_TRUE(problema);
        EXPECT_NE(problema->find(c.messaggio), std::string::npos) << *problema;
    }
    for (const char* sbagliata : {"ambo", "sestina=1", "ambo=abc", ""}) {
        EXPECT_FALSE(leggi_puntate(sbagliata)) << sbagliata;
    }
}

}  // namespace
