// SPDX-License-Identifier: GPL-3.0-or-later
// Figures, decades, number mass, covering tickets, reduction filters and the forecast.
#include <gtest/gtest.h>

#include "archivio_sintetico.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/schema/schema.h"

using namespace quirenza;
using E = Strategy72Engine;

namespace {

// Turns number lists into a history of draws, in the order given, with only the numbers set.
Storico da_liste(const std::vector<std::array<int, 5>>& liste) {
    Storico storico;
    for (const auto& l : liste) {
        storico.push_back({{std::uint8_t(l[0]), std::uint8_t(l[1]), std::uint8_t(l[2]),
                            std::uint8_t(l[3]), std::uint8_t(l[4])}});
    }
    return storico;
}

}  // namespace

// The figure is the repeated digit sum, which is n mod 9 with 9 in place of 0 (89 gives 17, then
// 8; 90 gives 9). The decade is n / 10, so 9 is in decade 0 and 90 in decade 9.
TEST(Selezione, FigureEDecine) {
    const std::tuple<int, int, int> casi[] = {{9, 9, 0},  {18, 9, 1}, {90, 9, 9},
                                              {10, 1, 1}, {89, 8, 8}, {1, 1, 0}};
    for (const auto& [n, figura, decina] : casi) {
        EXPECT_EQ(E::calcola_figura_numero(n), figura) << n;
        EXPECT_EQ(E::calcola_decina_numero(n), decina) << n;
    }
}

TEST(Selezione, FrequenzaSempliceConParitaInOrdineCrescente) {
    // 5 and 3 drawn twice, 40 three times; the rest ties at zero in ascending order.
    const Storico storico = da_liste({{40, 5, 3, 88, 89}, {40, 5, 3, 87, 86}, {40, 1, 2, 77, 76}});
    // The mass is the ten most frequent numbers, with ties in ascending order. f1 is its head and
    // f2 = 90 − 40 = 50, while giranti is the mass without f1.
    const auto massa = E::_calcola_massa_dinamica(storico, 10, "MIF");
    const std::vector<int> attesa = {40, 3, 5, 1, 2, 76, 77, 86, 87, 88};
    EXPECT_EQ(massa.massa, attesa);
    EXPECT_EQ(massa.f1, 40);
    EXPECT_EQ(massa.f2, 50);
    EXPECT_EQ(massa.giranti.size(), 9u);
}

// Eighteen draws of 1..5 come first, then thirty draws of 60..64. Only the first eighteen entries
// count, so the later numbers never enter even though they are drawn more often.
TEST(Selezione, ContanoSoloLePrimeDiciottoEstrazioni) {
    std::vector<std::array<int, 5>> liste(18, {1, 2, 3, 4, 5});
    liste.insert(liste.end(), 30, {60, 61, 62, 63, 64});
    const auto massa = E::_calcola_massa_dinamica(da_liste(liste), 5, "MIF");
    EXPECT_EQ(massa.massa, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(Selezione, PunteggioPerProfilo) {
    // 7 and 13 drawn once each: plain frequency keeps 7 first; the thermodynamic factor
    // (n mod 7) lifts 13 (factor 1.30) above 7 (factor 1.00).
    const Storico storico = da_liste({{7, 13, 50, 51, 52}});
    EXPECT_EQ(E::_calcola_massa_dinamica(storico, 10, "MIF").massa.front(), 7);
    const auto termo = E::_calcola_massa_dinamica(storico, 10, "Thermodynamic Risk Guard");
    EXPECT_EQ(termo.massa.front(), 13);

    // Eighteen mixed draws on which the two rotation profiles must rank the same ten numbers.
    std::vector<std::array<int, 5>> liste;
    for (int i = 0; i < 18; ++i)
        liste.push_back({1 + i, 20 + i, 40 + i, 60 + i % 5, 70 + i % 9});
    const Storico misto = da_liste(liste);
    EXPECT_EQ(E::_calcola_massa_dinamica(misto, 10, "Kinetic Momentum Rotation").massa,
              E::_calcola_massa_dinamica(misto, 10, "QMC Phase Rotation").massa);
}

// f2 is 90 − f1, except that 45 and 90 pair with each other, because that rule would give f1
// itself or 0. f2 never equals f1.
TEST(Selezione, SecondoCapogioco) {
    const std::pair<int, int> casi[] = {{30, 60}, {90, 45}, {45, 90}, {1, 89}};
    for (const auto& [f1, f2] : casi) {
        const Storico storico =
            da_liste({{f1, 11, 12, 13, 14}, {f1, 15, 16, 17, 18}, {f1, 21, 22, 23, 24}});
        const auto massa = E::_calcola_massa_dinamica(storico, 10, "MIF");
        ASSERT_EQ(massa.f1, f1);
        EXPECT_EQ(massa.f2, f2) << f1;
        EXPECT_NE(massa.f1, massa.f2);
    }
    // When f2 is in the mass, giranti leaves it out and holds eight numbers.
    const Storico con_f2 = da_liste({{30, 60, 1, 2, 3}, {30, 60, 4, 5, 6}, {30, 7, 8, 9, 10}});
    const auto massa = E::_calcola_massa_dinamica(con_f2, 10, "MIF");
    EXPECT_EQ(massa.f2, 60);
    EXPECT_EQ(massa.giranti.size(), 8u);
}

// Each triple is followed by a known survivor, so the front equals the triple only when it
// survives. The circular gap on 1..90 must be at least 3 (from 89 to 2 is 3). Triples in one
// decade, of one figure, summing to 36, or holding neighbours or repeated numbers are dropped.
TEST(Selezione, FiltriDiRiduzione) {
    const std::pair<Terzina, bool> casi[] = {
        {{2, 45, 89}, true},    // circular gap exactly 3
        {{1, 45, 89}, false},   // circular gap 2
        {{40, 43, 47}, false},  // one decade
        {{18, 36, 72}, false},  // one figure
        {{10, 12, 14}, false},  // sum 36
        {{19, 20, 50}, false},  // neighbours
        {{45, 45, 20}, false},  // a repeated number has a gap of 0
        {{19, 27, 35}, true},
    };
    for (const auto& [terzina, sopravvive] : casi) {
        const std::vector<Terzina> una = {terzina, {19, 27, 35}};
        const auto filtrate = E::applica_filtri_riduzione_terzine(una);
        EXPECT_EQ(filtrate.front() == terzina, sopravvive)
            << terzina[0] << " " << terzina[1] << " " << terzina[2];
    }
}

// When every triple is dropped, the first input is kept alone, and an empty input gives an empty
// output. Survivors keep their input order and stop at three.
TEST(Selezione, FiltriTengonoTreSopravvissuteOLaPrimaSeNessuna) {
    const std::vector<Terzina> tutte_scartate = {{1, 2, 3}, {10, 12, 14}, {40, 43, 47}};
    EXPECT_EQ(E::applica_filtri_riduzione_terzine(tutte_scartate),
              (std::vector<Terzina>{{1, 2, 3}}));
    EXPECT_TRUE(E::applica_filtri_riduzione_terzine({}).empty());
    const std::vector<Terzina> molte = {
        {19, 27, 35}, {1, 2, 3}, {35, 43, 51}, {51, 59, 67}, {11, 33, 77}};
    EXPECT_EQ(E::applica_filtri_riduzione_terzine(molte),
              (std::vector<Terzina>{{19, 27, 35}, {35, 43, 51}, {51, 59, 67}}));
}

// Duplicates are removed and the numbers sorted, so {9,4,9,7,4} gives 4-7-9. Fewer than three
// distinct numbers give nothing, the "terno_3" mode gives nothing for this mass, and five numbers
// give two triples. The worked mass yields four chained triples, and filtering keeps the last
// three.
TEST(Selezione, CoperturaEdEsempioSvolto) {
    const std::vector<int> massa = {75, 3, 11, 19, 27, 35, 43, 51, 59, 67};
    const auto copertura = MotoreStatisticoBackend::sviluppa_sistema_ortogonale_covering(massa);
    EXPECT_EQ(copertura,
              (std::vector<Terzina>{{3, 11, 19}, {19, 27, 35}, {35, 43, 51}, {51, 59, 67}}));
    EXPECT_EQ(E::applica_filtri_riduzione_terzine(copertura),
              (std::vector<Terzina>{{19, 27, 35}, {35, 43, 51}, {51, 59, 67}}));

    const std::vector<int> tre_con_doppioni = {9, 4, 9, 7, 4};
    EXPECT_EQ(MotoreStatisticoBackend::sviluppa_sistema_ortogonale_covering(tre_con_doppioni),
              (std::vector<Terzina>{{4, 7, 9}}));
    EXPECT_TRUE(
        MotoreStatisticoBackend::sviluppa_sistema_ortogonale_covering(std::vector{5, 6}).empty());
    EXPECT_TRUE(
        MotoreStatisticoBackend::sviluppa_sistema_ortogonale_covering(massa, "terno_3").empty());
    const std::vector<int> cinque = {1, 20, 40, 60, 80};
    EXPECT_EQ(MotoreStatisticoBackend::sviluppa_sistema_ortogonale_covering(cinque).size(), 2u);
}

// Seventeen draws are refused with a message naming the wheel, while eighteen are enough. Roma's
// five numbers tie at 18 appearances and lead the mass in ascending order, and the mass is then
// filled with 1..5. f1 = 12 gives f2 = 78, and every terno triple starts with these two.
TEST(Pronostico, DiciassetteEstrazioniNonBastanoDiciottoSi) {
    prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("a.db");
    ASSERT_TRUE(inizializza_schema(db));
    std::vector<std::array<int, 5>> bari(17, {30, 12, 44, 57, 81});
    std::vector<std::array<int, 5>> roma(18, {30, 12, 44, 57, 81});
    prova::scrivi_storici(db, {{"Bari", bari}, {"Roma", roma}});
    LottoCacheManager().ricarica_cache(db);
    const Strategy72Engine motore(db);

    const auto corto = motore.genera_pronostico_attuale(Ruota::di("Bari"));
    ASSERT_FALSE(corto);
    EXPECT_EQ(corto.errore().errore, "Estrazioni insufficienti per Bari.");

    const auto pronostico = motore.genera_pronostico_attuale(Ruota::di("Roma"), "MIF");
    ASSERT_TRUE(pronostico);
    EXPECT_EQ(pronostico->ruota, "Roma");
    EXPECT_EQ(pronostico->massa_numerica, (std::vector<int>{12, 30, 44, 57, 81, 1, 2, 3, 4, 5}));
    EXPECT_EQ(pronostico->capigioco_fissi, (std::array<int, 2>{12, 78}));
    for (const auto& terzina : pronostico->terzine_terno) {
        EXPECT_EQ(terzina[0], 12);
        EXPECT_EQ(terzina[1], 78);
    }
    EXPECT_GE(pronostico->terzine_ambo.size(), 1u);
    EXPECT_LE(pronostico->terzine_ambo.size(), 3u);
    EXPECT_GE(pronostico->terzine_terno.size(), 1u);
    EXPECT_LE(pronostico->terzine_terno.size(), 3u);
}
