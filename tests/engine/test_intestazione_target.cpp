// SPDX-License-Identifier: GPL-3.0-or-later
// Head of the yearly target plan, byte for byte.
#include <gtest/gtest.h>

#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/pianificazione/target_profit.h"

using namespace quirenza;

// The whole header is compared byte for byte, for the default target on Nazionale. It has 88 '='
// rules, the wheel name in upper case, and amounts with dot thousands and comma decimals. The
// per-draw target is the yearly one over 208 draws: 10.000,00 / 208 = 48,0769, shown as 48,08.
TEST(IntestazioneTarget, RigheAllineateEImportiInEuro) {
    const std::string uguali(88, '=');
    const std::string attesa =
        uguali +
        "\n"
        "🎯 TARGET PROFIT PLANNING - RUOTA DI NAZIONALE\n" +
        uguali +
        "\n"
        " ⚠️ Nessuna puntata raggiunge un utile atteso positivo: anche la "
        "giocata che rende di più (l'ambata) restituisce in media 57,41 € "
        "ogni 100 € giocati.\n"
        // 208 draws at 59,00 with 42,59 % lost on each euro.
        " 📉 Perdita attesa in un anno a questa puntata: almeno 5.226,51 "
        "€\n" +
        uguali +
        "\n"
        " 💰 TARGET UTILE NETTO ANNUO     : 10.000,00 €\n"
        " 💵 TARGET NETTO PER CONCORSO    : 48,08 €\n"
        " 💳 PUNTATA CHE SERVIREBBE SE IL GIOCO FOSSE EQUO: 59,00 €\n" +
        uguali + "\n";
    EXPECT_EQ(testo_intestazione_target_profit(Strategy72Engine::calcola_target_profit_annuo(),
                                               "Nazionale"),
              attesa);
}

// A negative target still renders, with the sign ahead of the thousands groups. The lower-case
// wheel is shown upper-case. The fair stake comes out as 10,00 instead of a negative amount.
TEST(IntestazioneTarget, ObiettivoNegativoEMigliaia) {
    const std::string testo = testo_intestazione_target_profit(
        Strategy72Engine::calcola_target_profit_annuo(-1234567.0), "roma");
    EXPECT_NE(testo.find("RUOTA DI ROMA\n"), std::string::npos);
    EXPECT_NE(testo.find(" 💰 TARGET UTILE NETTO ANNUO     : -1.234.567,00 €\n"), std::string::npos);
    EXPECT_NE(testo.find(" 💳 PUNTATA CHE SERVIREBBE SE IL GIOCO FOSSE EQUO: 10,00 €\n"),
              std::string::npos);
}

// With the slip the plan proposes, the head shows that slip's yearly loss, the only one.
TEST(IntestazioneTarget, PerditaAnnuaDellaDistinta) {
    // Passing the slip's yearly loss as the third argument changes the loss line to name the slip.
    // It also drops the "almeno" lower-bound wording.
    const std::string testo = testo_intestazione_target_profit(
        Strategy72Engine::calcola_target_profit_annuo(), "Bari", 6132.75);
    EXPECT_NE(testo.find(" 📉 Perdita attesa in un anno a questa puntata, con la distinta qui "
                         "sotto: 6.132,75 €\n"),
              std::string::npos)
        << testo;
    EXPECT_EQ(testo.find("almeno"), std::string::npos);
    // problema_target returns a message for a target of zero or below and none for any positive
    // amount, even one cent.
    EXPECT_EQ(problema_target(0.0),
              "Il target annuo deve essere maggiore di 0 €: con 0,00 € non "
              "c'è nulla da pianificare.");
    EXPECT_TRUE(problema_target(-1.0));
    EXPECT_FALSE(problema_target(0.01));
}
