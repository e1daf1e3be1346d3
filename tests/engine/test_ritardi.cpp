// SPDX-License-Identifier: GPL-3.0-or-later
// Delays, longest absences and frequencies of numbers and pairs on a six-draw history where
// every figure is counted by hand, the chance curve against an independent formula, and the
// CSV the screens export.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "archivio_sintetico.h"
#include "engine_lotto/schema/schema.h"
#include "engine_lotto/statistiche/ritardi.h"

using namespace quirenza;

namespace {

// Builds a draw of the given numbers dated that day of December 2026; tests that ignore dates use
// day 1.
Estrazione estrazione(std::array<std::uint8_t, 5> numeri, int giorno = 1) {
    return {numeri, std::chrono::year{2026} / 12 / giorno};
}

// Oldest first: d0 .. d5; the cache holds them newest first.
//   d0: 1 2 3 4 5     d1: 1 6 7 8 9     d2: 10 11 12 13 14
//   d3: 1 2 15 16 17  d4: 18 19 20 21 22  d5: 2 3 23 24 25
const Storico STORICO = {
    estrazione({2, 3, 23, 24, 25}, 12), estrazione({18, 19, 20, 21, 22}, 10),
    estrazione({1, 2, 15, 16, 17}, 8),  estrazione({10, 11, 12, 13, 14}, 5),
    estrazione({1, 6, 7, 8, 9}, 3),     estrazione({1, 2, 3, 4, 5}, 1),
};

// The expected figures: draws since the last appearance, the longest absence and the number of
// appearances.
struct Figure {
    int ritardo;
    int ritardo_max;
    int frequenza;
};

// ultime limits the count to that many of the newest draws; nullopt takes the whole history.
struct CasoNumero {
    const char* nome;
    std::optional<int> ultime;
    int numero;
    Figure atteso;
};

// Worked example: 1 appears in d0, d1 and d3, so two draws (d4 and d5) followed its last
// appearance, its longest absence is also 2 and it appeared 3 times. 3 appears in d0 and d5, with
// the four draws d1..d4 between them. In a window of 3 (d3..d5), an absence before the first
// appearance counts from the start of the window. A number seen only before the window has delay
// 3, the window size.
TEST(Ritardi, FigureContateAMano) {
    const CasoNumero casi[] = {
        {"uscito tre volte, l'ultima tre estrazioni fa", std::nullopt, 1, {2, 2, 3}},
        {"nell'ultima estrazione", std::nullopt, 2, {0, 2, 3}},
        {"assenza lunga fra due uscite", std::nullopt, 3, {0, 4, 2}},
        {"assenza prima della prima uscita", std::nullopt, 18, {1, 4, 1}},
        {"mai uscito: ritardo pari alle estrazioni", std::nullopt, 90, {6, 6, 0}},
        {"ultime 3: una sola uscita", 3, 1, {2, 2, 1}},
        {"ultime 3: l'assenza prima conta dall'inizio della finestra", 3, 3, {0, 2, 1}},
        {"ultime 3: uscito solo prima della finestra", 3, 6, {3, 3, 0}},
        {"ultime oltre la storia: tutta la storia", 100, 3, {0, 4, 2}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const RitardiRuota ritardi = calcola_ritardi("Bari", STORICO, caso.ultime);
        // numeri is indexed by number minus one.
        const RitardoNumero& riga = ritardi.numeri[static_cast<std::size_t>(caso.numero - 1)];
        EXPECT_EQ(riga.numero, caso.numero);
        EXPECT_EQ(riga.ritardo, caso.atteso.ritardo);
        EXPECT_EQ(riga.ritardo_max, caso.atteso.ritardo_max);
        EXPECT_EQ(riga.frequenza, caso.atteso.frequenza);
        // The chance is (85/90)^delay, since a draw of 5 from 90 misses a given number with chance
        // 85/90. For example, delay 2 gives 0.8919753086, the figure the CSV prints.
        EXPECT_DOUBLE_EQ(riga.probabilita_caso, std::pow(85.0 / 90.0, caso.atteso.ritardo));
    }
}

// estrazioni counts the draws considered and ultima is the newest date. An empty history gives
// zero draws, an empty date text and zero figures.
TEST(Ritardi, EstrazioniUltimaDataENumeriInOrdine) {
    const RitardiRuota tutte = calcola_ritardi("Bari", STORICO);
    EXPECT_EQ(tutte.estrazioni, 6);
    EXPECT_EQ(testo_giorno(tutte.ultima), "2026-12-12");
    for (int i = 0; i < NUMERO_MASSIMO; ++i)
        EXPECT_EQ(tutte.numeri[static_cast<std::size_t>(i)].numero, i + 1);
    EXPECT_EQ(calcola_ritardi("Bari", STORICO, 2).estrazioni, 2);

    const RitardiRuota vuota = calcola_ritardi("Bari", {});
    EXPECT_EQ(vuota.estrazioni, 0);
    EXPECT_EQ(testo_giorno(vuota.ultima), "");
    EXPECT_EQ(vuota.numeri[0].ritardo, 0);
    EXPECT_EQ(vuota.numeri[0].frequenza, 0);
}

// The repeated 7 adds one to its frequency, not two, and no pair of a number with itself is
// produced.
TEST(Ritardi, UnNumeroRipetutoInUnaEstrazioneContaUnaVolta) {
    const Storico storico = {estrazione({7, 7, 8, 9, 10}), estrazione({1, 2, 3, 4, 5})};
    const RitardiRuota ritardi = calcola_ritardi("Bari", storico);
    EXPECT_EQ(ritardi.numeri[6].frequenza, 1);
    // 4005 = 90·89/2, so every pair is listed.
    const AmbiRitardatari ambi = calcola_ambi_ritardatari("Bari", storico, 4005);
    const auto sette_sette = std::ranges::find_if(
        ambi.ambi, [](const RitardoAmbo& a) { return a.ambo[0] == a.ambo[1]; });
    EXPECT_EQ(sette_sette, ambi.ambi.end());
}

// Pairs follow the same counting rules as numbers. 2-3 appears in d0 and d5 with four draws
// between them. 6-7 appears only in d1, four draws ago. A pair never drawn has delay and longest
// absence 6.
TEST(AmbiRitardatari, FigureContateAManoEOrdine) {
    const AmbiRitardatari tutti = calcola_ambi_ritardatari("Bari", STORICO, 4005);
    ASSERT_EQ(tutti.ambi.size(), 4005U);
    // Finds a pair by its two numbers in ascending order. It dereferences the search result, so
    // the pair must be in the list.
    const auto di = [&](int a, int b) {
        return *std::ranges::find_if(tutti.ambi, [&](const RitardoAmbo& r) {
            return r.ambo == std::array<int, 2>{a, b};
        });
    };
    const struct {
        int a, b;
        Figure atteso;
    } casi[] = {
        {1, 2, {2, 2, 2}},    // d0 and d3
        {2, 3, {0, 4, 2}},    // d0 and d5
        {23, 24, {0, 5, 1}},  // d5 only
        {6, 7, {4, 4, 1}},    // d1 only
        {1, 90, {6, 6, 0}},   // never
    };
    for (const auto& caso : casi) {
        const RitardoAmbo ambo = di(caso.a, caso.b);
        EXPECT_EQ(ambo.ritardo, caso.atteso.ritardo) << caso.a << "-" << caso.b;
        EXPECT_EQ(ambo.ritardo_max, caso.atteso.ritardo_max) << caso.a << "-" << caso.b;
        EXPECT_EQ(ambo.frequenza, caso.atteso.frequenza) << caso.a << "-" << caso.b;
        // A draw holds 10 of the 4005 pairs, so it misses a given pair with chance 3995/4005 =
        // 799/801.
        EXPECT_DOUBLE_EQ(ambo.probabilita_caso, std::pow(799.0 / 801.0, caso.atteso.ritardo));
    }
    // Most delayed first; among the pairs never drawn (delay 6) the smaller pair first: 1-2 ..
    // 1-9 came out in d0 and d1, so 1-10 leads.
    const AmbiRitardatari primi = calcola_ambi_ritardatari("Bari", STORICO, 3);
    ASSERT_EQ(primi.ambi.size(), 3U);
    EXPECT_EQ(primi.ambi[0].ambo, (std::array<int, 2>{1, 10}));
    EXPECT_EQ(primi.ambi[1].ambo, (std::array<int, 2>{1, 11}));
    EXPECT_EQ(primi.ambi[2].ambo, (std::array<int, 2>{1, 12}));
    // The whole list must be ordered by non-increasing delay.
    for (std::size_t i = 1; i < tutti.ambi.size(); ++i)
        ASSERT_GE(tutti.ambi[i - 1].ritardo, tutti.ambi[i].ritardo);
}

// Chance that at least one of the 90 numbers is missing from d draws, by inclusion-exclusion:
// a formula of its own, not the Markov chain the engine walks.
long double qualcuno_assente(int d) {
    // An alternating sum over j, the size of a set of numbers that all stay missing. j stops at 85
    // because for larger j fewer than five numbers remain and the term is zero.
    long double somma = 0.0L;
    long double binomiale = 1.0L;  // C(90, j)
    for (int j = 1; j <= 85; ++j) {
        // Turns C(90, j-1) into C(90, j) without computing factorials.
        binomiale = binomiale * (90 - j + 1) / j;
        long double resta = 1.0L;  // C(90-j, 5) / C(90, 5)
        for (int i = 0; i < 5; ++i)
            resta *= static_cast<long double>(90 - j - i) / (90 - i);
        // d independent draws raise the single-draw chance to the power d; odd j adds the term and
        // even j subtracts it.
        somma += (j % 2 == 1 ? 1.0L : -1.0L) * binomiale * std::pow(resta, d);
    }
    return somma;
}

// curva[0] must be the largest delay d for which the chance that some number has been absent for d
// draws is still at least one half.
TEST(CurvaRitardiCaso, IlPiuRitardatarioComeDaFormulaIndipendente) {
    const auto curva = curva_ritardi_caso(10'000);
    const int d = curva[0];
    EXPECT_GE(qualcuno_assente(d), 0.5L);
    EXPECT_LT(qualcuno_assente(d + 1), 0.5L);
    EXPECT_GT(d, 70);  // about ln(90 / ln 2) / -ln(85/90)
    EXPECT_LT(d, 100);
}

// The curve ranks one delay per number, from the longest down to the shortest, capped at the
// history length: with ten draws forty entries equal 10, and with no draws the first entry is 0.
TEST(CurvaRitardiCaso, FormaCertaDellaCurva) {
    const auto curva = curva_ritardi_caso(10'000);
    for (std::size_t i = 1; i < curva.size(); ++i)
        EXPECT_LE(curva[i], curva[i - 1]);
    // The five numbers of the newest draw always have delay 0, every other number at least 1.
    for (std::size_t i = 85; i < 90; ++i)
        EXPECT_EQ(curva[i], 0);
    EXPECT_GE(curva[84], 1);
    // Ten draws hold at most 50 numbers: at least 40 are missing from all of them.
    const auto corta = curva_ritardi_caso(10);
    for (std::size_t i = 0; i < 40; ++i)
        EXPECT_EQ(corta[i], 10);
    EXPECT_EQ(curva_ritardi_caso(0)[0], 0);
}

// The file starts with the UTF-8 byte order mark and uses semicolons and CRLF line ends. Numbers
// are printed on two digits and the chance with a decimal comma and ten decimals. The numbers file
// has a header plus 90 rows, hence 91 newlines.
TEST(RitardiCsv, IntestazioneRigheENumeriAllItaliana) {
    const std::string numeri = ritardi_in_csv(calcola_ritardi("Bari", STORICO));
    EXPECT_TRUE(numeri.starts_with(
        "\xEF\xBB\xBFNumero;Ritardo;Ritardo massimo;Frequenza;Probabilità del caso\r\n"
        "01;2;2;3;0,8919753086\r\n"));
    EXPECT_EQ(std::ranges::count(numeri, '\n'), 91);
    // Limited to two pairs, the pairs file holds the two leading never-drawn pairs, each with
    // chance (799/801)^6.
    const std::string ambi = ambi_in_csv(calcola_ambi_ritardatari("Bari", STORICO, 2));
    EXPECT_EQ(ambi,
              "\xEF\xBB\xBF"
              "Ambo;Ritardo;Ritardo massimo;Frequenza;Probabilità del caso\r\n"
              "01-10;6;6;0;0,9851119319\r\n"
              "01-11;6;6;0;0,9851119319\r\n");
}

// The same figures read through the cache after ricarica_cache: Roma has two draws, and 1, drawn
// in the older one, is one draw late.
TEST(RitardiDalCache, RuotaDelCache) {
    prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("archivio.db");
    ASSERT_TRUE(inizializza_schema(db));
    prova::scrivi_righe(
        db, {{"2026-12-01", "Roma", {1, 2, 3, 4, 5}}, {"2026-12-03", "Roma", {6, 7, 8, 9, 10}}});
    LottoCacheManager().ricarica_cache(db);
    const auto roma = ritardi_ruota(Ruota::di("Roma"), db);
    ASSERT_TRUE(roma);
    EXPECT_EQ(roma->ruota, "Roma");
    EXPECT_EQ(roma->estrazioni, 2);
    EXPECT_EQ(testo_giorno(roma->ultima), "2026-12-03");
    EXPECT_EQ(roma->numeri[0].ritardo, 1);
    // With both trailing arguments set to 1, the report covers one draw, and its leading pair is
    // 1-2, the smallest of the pairs absent from the draw of 6..10.
    const auto ambi = ambi_ritardatari(Ruota::di("Roma"), db, 1, 1);
    ASSERT_TRUE(ambi);
    EXPECT_EQ(ambi->estrazioni, 1);
    EXPECT_EQ(ambi->ambi[0].ambo, (std::array<int, 2>{1, 2}));
}

}  // namespace
