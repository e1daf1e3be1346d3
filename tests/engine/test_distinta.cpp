// SPDX-License-Identifier: GPL-3.0-or-later
// Bet slip: stake scaling, progression cost and the slip text, byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "archivio_sintetico.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/registro/distinta_letta.h"
#include "engine_lotto/registro/poste_colpo.h"
#include "pianificazione/composizione_distinta.h"
#include "storico_pianificazione.h"

using namespace quirenza;
using prova::CartellaTemporanea;

namespace {

// The minimum plan at 1.00 per ticket for `ticket` tickets over `colpi` shots.
PianoSpesa piano_minimo(int ticket, int colpi) {
    PianoSpesa piano;
    for (int colpo = 1; colpo <= colpi; ++colpo) {
        // Each shot's stake comes from the engine's schedule. The totals below imply 1, 1.5 and 2
        // for shots 1 to 3, since 7 x (1 + 1.5 + 2) = 31.5.
        const double m = Strategy72Engine::calcola_montante_kelly_parziale(colpo);
        // A shot costs its stake once for the ambata on the wheel, once on the twin and once per
        // ticket. With five tickets, shot 2 costs 1.5 x 7 = 10.5.
        piano.costo_totale_assoluto += m * (2 + ticket);
        // Each entry repeats the stake in its three stake fields and carries the shot's cost and
        // the running total.
        piano.piano.push_back({colpo, m, m, m, m * (2 + ticket), piano.costo_totale_assoluto});
    }
    return piano;
}

std::string riga(const std::string& testo, int indice) {
    std::size_t inizio = 0;
    for (int i = 0; i < indice; ++i)
        inizio = testo.find('\n', inizio) + 1;
    return testo.substr(inizio, testo.find('\n', inizio) - inizio);
}

}  // namespace

// scala_poste scales the minimum plan to the budget in 0.50 steps with a floor of 1.00.
// costo_progressione then prices the scaled stakes over every shot of the plan.
TEST(ScalaPoste, EsempiDelBudgetSulPianoMinimo) {
    // Five tickets over three shots: the minimum plan costs 31.50.
    const PianoSpesa piano = piano_minimo(5, 3);
    ASSERT_DOUBLE_EQ(piano.costo_totale_assoluto, 31.5);
    struct Caso {
        double budget;
        double posta;
        double progressione;
    };
    // Working the 1000 case: 1000 / 31.5 x 2 = 63.49, down to 63, halved to 31.50. Shot 1 costs
    // 31.5 x 7 = 220.5, shot 2 costs 47.50 x 7 = 332.5 and shot 3 costs 63 x 7 = 441. Together
    // that is 994, not the unrounded 992.25.
    const Caso casi[] = {
        {100.0, 3.0, 94.5},       // 100 / 31.5 x 2 = 6.35, down to 6, halved
        {31.5, 1.0, 31.5},        // the plan's own total
        {2.4 * 31.5, 2.0, 63.0},  // 4.8 down to 4
        {1000.0, 31.5, 994.0},    // 31.50 x 1.5 = 47.25 is played as 47.50
        {0.0, 1.0, 31.5},         // below the minimum: 1.00 anyway, over the budget
        {-50.0, 1.0, 31.5},
    };
    for (const auto& [budget, posta, progressione] : casi) {
        const auto poste = distinta::scala_poste(budget, piano, 5);
        ASSERT_TRUE(poste) << budget;
        EXPECT_EQ(poste->costo_amb, posta) << budget;
        EXPECT_EQ(poste->costo_tkt, posta) << budget;
        EXPECT_DOUBLE_EQ(distinta::costo_progressione(*poste, 5, piano.piano), progressione)
            << budget;
    }
}

// Lowering goes on until the cost fits or both stakes reach 1.00. The ticket stake reaches its
// floor before the ambata stake comes down further.
TEST(ScalaPoste, RiequilibrioAbbassaPrimaIlTicketPoiLAmbata) {
    // A plan made for no tickets (C = 9) priced for five: the first stakes do not fit and
    // must come down, ticket stake first, in 0.50 steps.
    const PianoSpesa piano = piano_minimo(0, 3);
    struct Caso {
        double budget;
        double amb;
        double tkt;
    };
    const Caso casi[] = {
        {100.0, 8.5, 1.0},  // 2 x (8.5 + 13 + 17) + 5 x (1 + 1.5 + 2) = 99.5
        {200.0, 19.5, 1.0},
        {30.0, 1.0, 1.0},  // even 1.00 each costs 31.50: the loop stops at the minimum
    };
    for (const auto& [budget, amb, tkt] : casi) {
        const auto poste = distinta::scala_poste(budget, piano, 5);
        ASSERT_TRUE(poste) << budget;
        EXPECT_EQ(poste->costo_amb, amb) << budget;
        EXPECT_EQ(poste->costo_tkt, tkt) << budget;
    }
}

// Budgets that are not finite, or that exceed 1e12, are refused with an error record instead of
// stakes. 1e12 itself is accepted, so the bound is inclusive.
TEST(ScalaPoste, BudgetNonFinitoOEnormeDaUnErrore) {
    const PianoSpesa piano = piano_minimo(5, 3);
    const std::pair<double, const char*> casi[] = {
        {std::numeric_limits<double>::quiet_NaN(),
         "Budget non valido: inserire un importo numerico finito."},
        {std::numeric_limits<double>::infinity(),
         "Budget non valido: inserire un importo numerico finito."},
        {-std::numeric_limits<double>::infinity(),
         "Budget non valido: inserire un importo numerico finito."},
        // Stakes this large no longer move by 0.50: the lowering would never end.
        {std::numeric_limits<double>::max(),
         "Budget non valido: l'importo supera 1.000.000.000.000,00 €."},
        {1e13, "Budget non valido: l'importo supera 1.000.000.000.000,00 €."},
    };
    for (const auto& [budget, messaggio] : casi) {
        const auto poste = distinta::scala_poste(budget, piano, 5);
        ASSERT_FALSE(poste) << budget;
        EXPECT_EQ(poste.errore().errore, messaggio);
    }
    EXPECT_TRUE(distinta::scala_poste(1e12, piano, 5));
}

TEST(ScalaPoste, LaProgressioneCostaQuantoIlRegistroAddebitaEStaNelBudget) {
    // 1.50 at the second shot (x 1.5) is played as 2.50, as the register books it.
    EXPECT_DOUBLE_EQ(distinta::costo_progressione({1.5, 1.5}, 1, piano_minimo(1, 2).piano),
                     (1.5 * 2 + 1.5) + (2.5 * 2 + 2.5));
    struct Caso {
        double budget;
        int colpi;
        int ticket;
        double amb;
        double tkt;
    };
    const Caso casi[] = {
        // 9.50 each would cost 299.25 unrounded but 301.00 as booked (14.25 plays as 14.50).
        {300.0, 3, 5, 9.5, 9.0}, {120.0, 2, 5, 6.5, 6.5}, {100.0, 3, 5, 3.0, 3.0},
        {50.0, 4, 3, 1.0, 1.0},  {250.0, 5, 8, 2.0, 2.0}, {1000.0, 6, 5, 7.5, 7.5},
    };
    // For each case the scaled stakes are checked, then priced three ways: by the slip's formula,
    // by the register's per-shot charge, and against the budget.
    for (const auto& [budget, colpi, ticket, amb, tkt] : casi) {
        const PianoSpesa piano = piano_minimo(ticket, colpi);
        const auto poste = distinta::scala_poste(budget, piano, ticket);
        ASSERT_TRUE(poste) << budget;
        EXPECT_EQ(poste->costo_amb, amb) << budget;
        EXPECT_EQ(poste->costo_tkt, tkt) << budget;
        // Only the number of tickets matters to the cost, so every ticket holds the same triple.
        const std::vector<Terzina> terzine(static_cast<std::size_t>(ticket), Terzina{1, 2, 3});
        const BigliettoGiocata giocata{
            biglietto_della_distinta(std::vector{7, 83}, terzine, Ruota::di("Bari"), amb, tkt),
            Progressione::piano};
        double addebitato = 0.0;
        // costo_del_colpo is what the register books for each shot. The sum over the plan's shots
        // must match the slip's printed total exactly.
        for (int colpo = 1; colpo <= colpi; ++colpo)
            addebitato += costo_del_colpo(giocata, colpo);
        const double stampato = distinta::costo_progressione(*poste, ticket, piano.piano);
        EXPECT_DOUBLE_EQ(stampato, addebitato) << budget;
        EXPECT_LE(stampato, budget) << budget;
        // One 0.50 step more, ticket stake first, would no longer fit.
        const distinta::Poste sopra =
            tkt < amb ? distinta::Poste{amb, tkt + 0.5} : distinta::Poste{amb + 0.5, tkt + 0.5};
        EXPECT_GT(distinta::costo_progressione(sopra, ticket, piano.piano), budget) << budget;
    }
}

namespace {

// A forecast with two fixed numbers and three tickets, and a slip on Bari at 2,50 and 1,50.
const Pronostico PRONOSTICO_TRE_TICKET{"Bari",
                                       {7, 12, 23, 34, 45, 56, 67, 78, 83, 90},
                                       {7, 83},
                                       {{12, 23, 34}, {45, 56, 67}},
                                       {{7, 83, 12}}};

// Slip data with fixed stakes: 2.50 per ambata and 1.50 per ticket. With three tickets the first
// play costs 2 x 2.5 + 3 x 1.5 = 9.50, matching costo_effettivo. The twin is set here, not looked
// up.
distinta::DatiDistinta dati_su_bari(int max_colpi, double costo_totale) {
    distinta::DatiDistinta dati;
    dati.profilo = "Thermodynamic Risk Guard";
    dati.ruota = "Bari";
    dati.ruota_gemella = "Venezia";
    dati.poste = {2.5, 1.5};
    dati.costo_effettivo = 9.5;
    dati.costo_totale_progressione = costo_totale;
    dati.max_colpi = max_colpi;
    return dati;
}

}  // namespace

// With ruota_consigliata set, the wheel line carries the recommended label. Tickets are numbered
// from 3 because the two ambata lines come first. Each ticket stake is split in half between ambo
// and terno, and 1234.5 is printed as 1.234,50.
TEST(TestoDistinta, TestoCompletoConEtichettaEBigliettiNumeratiDaTre) {
    const Pronostico& pronostico = PRONOSTICO_TRE_TICKET;
    distinta::DatiDistinta dati = dati_su_bari(3, 1234.5);
    dati.ruota_consigliata = true;

    EXPECT_EQ(distinta::testo_distinta(dati, pronostico),
              R"(🎯 DISTINTA DI GIOCATA UFFICIALE - Thermodynamic Risk Guard
Ruota: BARI 🌟 [SCELTA MIGLIORE SUGGERITA D'AI] (Paracadute: VENEZIA)
======================================================================
📌 MASSA NUMERICA (10 Num): [ 07, 12, 23, 34, 45, 56, 67, 78, 83, 90 ]
👑 PERNI FISSI: F1=07 | F2=83
======================================================================

1. TICKET AMBATE (Recupero Spese):
   • 2,50 € su BARI -> [ 07, 83 ]
   • 2,50 € su VENEZIA -> [ 07, 83 ]

2. TICKET ORTOGONALI AMBO/TERNO (FILTRATI D'ÉLITE):
   • Ticket 3: 1,50 € su BARI -> Ambo (0,75€), Terno (0,75€): [ 12 - 23 - 34 ]
   • Ticket 4: 1,50 € su BARI -> Ambo (0,75€), Terno (0,75€): [ 45 - 56 - 67 ]
   • Ticket 5: 1,50 € su BARI -> Ambo (0,75€), Terno (0,75€): [ 07 - 83 - 12 ]

💳 COSTO EFFETTIVO 1ª GIOCATA: 9,50 €
🛡️ COSTO TOTALE IMPEGNATO PER I 3 COLPI: 1.234,50 €
)");
}

// The register's next shot shows the recorded slip at that shot's stakes: every stake line
// reads as the slip the wizard would print at those stakes, and the cost line gives the shot's
// cost as the books charge it.
TEST(TestoDistinta, DistintaAlColpoComeLaStampaAllePosteDelColpo) {
    const Pronostico& pronostico = PRONOSTICO_TRE_TICKET;
    const distinta::DatiDistinta dati = dati_su_bari(6, 100.0);
    // The slip is printed once and read back as the register stores it. The parsed ticket then
    // drives both the per-shot text and the books' cost.
    const std::string registrata = distinta::testo_distinta(dati, pronostico);
    const auto letto = leggi_biglietto_stampato(registrata);
    ASSERT_TRUE(letto) << letto.errore().errore;
    const BigliettoGiocata biglietto{letto.valore(), Progressione::piano};
    const std::string riga_costo = "💳 COSTO EFFETTIVO 1ª GIOCATA: 9,50 €";
    ASSERT_NE(registrata.find(riga_costo), std::string::npos);

    struct Caso {
        int colpo;
        distinta::Poste poste;  // the books' stakes at that shot
        const char* costo;
    };
    // Shot 2 multiplies by 1.5 and rounds up to 0.50: 3.75 becomes 4.00 and 2.25 becomes 2.50, so
    // 2 x 4 + 3 x 2.5 = 15.50. Shot 9 repeats shot 6's stakes and cost.
    const Caso casi[] = {
        {1, {2.5, 1.5}, "9,50"},  {2, {4.0, 2.5}, "15,50"},  {3, {5.0, 3.0}, "19,00"},
        {4, {7.5, 4.5}, "28,50"}, {6, {15.0, 9.0}, "57,00"}, {9, {15.0, 9.0}, "57,00"},
    };
    for (const Caso& caso : casi) {
        distinta::DatiDistinta al_colpo = dati;
        al_colpo.poste = caso.poste;
        // The expected text is the ordinary slip at that shot's stakes, with the first-play cost
        // line replaced by one naming the shot.
        std::string attesa = distinta::testo_distinta(al_colpo, pronostico);
        attesa.replace(
            attesa.find(riga_costo), riga_costo.size(),
            "💳 COSTO EFFETTIVO COLPO " + std::to_string(caso.colpo) + ": " + caso.costo + " €");
        EXPECT_EQ(distinta_al_colpo(registrata, biglietto, caso.colpo), attesa) << caso.colpo;
        EXPECT_EQ(format_eur(costo_del_colpo(biglietto, caso.colpo)), caso.costo) << caso.colpo;
    }
}

// Wheels with the hand-made history; every other wheel is empty, so no traffic light can be
// computed and the recommended wheel is the fallback one, Napoli.
class SuggerimentoPonderato : public ::testing::Test {
protected:
    // Only these three wheels get the hand-made history, so a wheel outside them, such as Genova,
    // has no draws.
    void SetUp() override {
        prova::scrivi_ruote_cinque_ticket(db, {"Bari", "Napoli", "Nazionale"});
    }

    // `ruota` as a user may type it.
    Esito<Suggerimento> suggerisci(std::string_view ruota, double budget, int colpi = 3) const {
        // value() throws std::bad_optional_access if the text names no wheel, which would fail the
        // test. Every spelling passed here is one the wheel parser accepts.
        return motore.genera_suggerimento_completo_ponderato(
            Ruota::da_testo(ruota).value(), prova::PROFILO_FREQUENZA, budget, colpi);
    }

    // Members are built in declaration order: the folder, then the archive path inside it, then
    // the engine on that path.
    CartellaTemporanea cartella;
    const std::string db = cartella.file("archivio_lotto.db");
    const Strategy72Engine motore{db};
};

// At 100 over three shots with five tickets this matches the ScalaPoste case: 3.00 per line, 7
// lines for 21.00 on the first play, and 94.50 over the progression.
TEST_F(SuggerimentoPonderato, DistintaCompletaDellEsempio) {
    const auto esito = suggerisci("Bari", 100.0);
    ASSERT_TRUE(esito) << esito.errore().errore;
    const Suggerimento& s = *esito;
    EXPECT_EQ(s.ruota, "Bari");
    EXPECT_EQ(s.pronostico.massa_numerica,
              (std::vector<int>{3, 11, 19, 27, 30, 43, 51, 52, 67, 75}));
    EXPECT_EQ(s.costo_amb, 3.0);
    EXPECT_EQ(s.costo_tkt, 3.0);
    EXPECT_DOUBLE_EQ(s.costo_effettivo, 21.0);
    EXPECT_DOUBLE_EQ(s.costo_totale_progressione, 94.5);
    EXPECT_EQ(s.spiegazione_testuale,
              R"(🎯 DISTINTA DI GIOCATA UFFICIALE - Frequenza Semplice
Ruota: BARI (Paracadute: VENEZIA)
======================================================================
📌 MASSA NUMERICA (10 Num): [ 03, 11, 19, 27, 30, 43, 51, 52, 67, 75 ]
👑 PERNI FISSI: F1=03 | F2=87
======================================================================

1. TICKET AMBATE (Recupero Spese):
   • 3,00 € su BARI -> [ 03, 87 ]
   • 3,00 € su VENEZIA -> [ 03, 87 ]

2. TICKET ORTOGONALI AMBO/TERNO (FILTRATI D'ÉLITE):
   • Ticket 3: 3,00 € su BARI -> Ambo (1,50€), Terno (1,50€): [ 19 - 27 - 30 ]
   • Ticket 4: 3,00 € su BARI -> Ambo (1,50€), Terno (1,50€): [ 30 - 43 - 51 ]
   • Ticket 5: 3,00 € su BARI -> Ambo (1,50€), Terno (1,50€): [ 03 - 87 - 11 ]
   • Ticket 6: 3,00 € su BARI -> Ambo (1,50€), Terno (1,50€): [ 03 - 87 - 19 ]
   • Ticket 7: 3,00 € su BARI -> Ambo (1,50€), Terno (1,50€): [ 03 - 87 - 27 ]

💳 COSTO EFFETTIVO 1ª GIOCATA: 21,00 €
🛡️ COSTO TOTALE IMPEGNATO PER I 3 COLPI: 94,50 €
)");
}

TEST_F(SuggerimentoPonderato, PosteScalateSulBudget) {
    struct Caso {
        double budget;
        int colpi;
        double posta;
        double totale;
        const char* riga_totale;
    };
    const Caso casi[] = {
        {31.5, 3, 1.0, 31.5, "🛡️ COSTO TOTALE IMPEGNATO PER I 3 COLPI: 31,50 €"},
        {2.4 * 31.5, 3, 2.0, 63.0, "🛡️ COSTO TOTALE IMPEGNATO PER I 3 COLPI: 63,00 €"},
        // Below the minimum the slip is still made, and its total exceeds the budget.
        {0.0, 3, 1.0, 31.5, "🛡️ COSTO TOTALE IMPEGNATO PER I 3 COLPI: 31,50 €"},
        // Ten shots: 7 x 42 = 294 fits 600 twice (2.04, down to 2.00).
        {600.0, 10, 2.0, 588.0, "🛡️ COSTO TOTALE IMPEGNATO PER I 10 COLPI: 588,00 €"},
    };
    for (const auto& [budget, colpi, posta, totale, riga_totale] : casi) {
        const auto esito = suggerisci("Bari", budget, colpi);
        ASSERT_TRUE(esito) << budget;
        EXPECT_EQ(esito->costo_amb, posta) << budget;
        EXPECT_EQ(esito->costo_tkt, posta) << budget;
        // Seven lines per play, two ambate and five tickets, all at the same stake.
        EXPECT_DOUBLE_EQ(esito->costo_effettivo, 7 * posta) << budget;
        EXPECT_DOUBLE_EQ(esito->costo_totale_progressione, totale) << budget;
        EXPECT_EQ(riga(esito->spiegazione_testuale, 19), riga_totale) << budget;
    }
}

TEST_F(SuggerimentoPonderato, EtichettaDellaRuotaConsigliataEGemella) {
    const std::pair<const char*, const char*> casi[] = {
        {"Napoli", "Ruota: NAPOLI 🌟 [SCELTA MIGLIORE SUGGERITA D'AI] (Paracadute: MILANO)"},
        // However the wheel is typed, the slip names it and its twin as the archive does.
        {" napoli ", "Ruota: NAPOLI 🌟 [SCELTA MIGLIORE SUGGERITA D'AI] (Paracadute: MILANO)"},
        {"Bari", "Ruota: BARI (Paracadute: VENEZIA)"},
        {"bari", "Ruota: BARI (Paracadute: VENEZIA)"},
        {" BARI ", "Ruota: BARI (Paracadute: VENEZIA)"},
        {"Nazionale", "Ruota: NAZIONALE (Paracadute: ROMA)"},
    };
    for (const auto& [ruota, attesa] : casi) {
        const auto esito = suggerisci(ruota, 100.0);
        ASSERT_TRUE(esito) << ruota;
        EXPECT_EQ(riga(esito->spiegazione_testuale, 1), attesa);
    }
}

TEST_F(SuggerimentoPonderato, StessaDistintaComunqueSiScrivaLaRuota) {
    const auto bari = suggerisci("Bari", 100.0);
    ASSERT_TRUE(bari);
    // Case, surrounding blanks and a tab change neither the stored wheel name nor a single byte of
    // the slip.
    for (const char* scritta : {"bari", " BARI ", "\tBaRi"}) {
        const auto esito = suggerisci(scritta, 100.0);
        ASSERT_TRUE(esito) << scritta;
        EXPECT_EQ(esito->ruota, "Bari") << scritta;
        EXPECT_EQ(esito->spiegazione_testuale, bari->spiegazione_testuale) << scritta;
    }
}

// Failures come back as error records carrying the player's message, not as exceptions.
TEST_F(SuggerimentoPonderato, ErroriRestituitiComeRecord) {
    const std::pair<double, const char*> casi[] = {
        {std::numeric_limits<double>::quiet_NaN(),
         "Budget non valido: inserire un importo numerico finito."},
        {std::numeric_limits<double>::infinity(),
         "Budget non valido: inserire un importo numerico finito."},
    };
    for (const auto& [budget, messaggio] : casi) {
        const auto esito = suggerisci("Bari", budget);
        ASSERT_FALSE(esito);
        EXPECT_EQ(esito.errore().errore, messaggio);
    }
    // The short history wins over the budget: the forecast fails first.
    const auto vuota = suggerisci("Genova", std::numeric_limits<double>::infinity());
    ASSERT_FALSE(vuota);
    EXPECT_EQ(vuota.errore().errore, "Estrazioni insufficienti per Genova.");
}

TEST_F(SuggerimentoPonderato, StessoRisultatoSuPiuThread) {
    const auto atteso = suggerisci("Bari", 100.0);
    ASSERT_TRUE(atteso);
    // Four threads ask the same engine for the same slip at once. A failed call leaves its string
    // empty, which the comparison then catches.
    std::vector<std::string> distinte(4);
    {
        // The jthreads join when this block ends, so every string is written before it is
        // compared.
        std::vector<std::jthread> lavoratori;
        for (auto& distinta : distinte) {
            lavoratori.emplace_back([this, &distinta] {
                const auto esito = suggerisci("Bari", 100.0);
                if (esito) distinta = esito->spiegazione_testuale;
            });
        }
    }
    for (const auto& distinta : distinte)
        EXPECT_EQ(distinta, atteso->spiegazione_testuale);
}
