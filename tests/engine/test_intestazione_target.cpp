// SPDX-License-Identifier: GPL-3.0-or-later
// Head of the yearly target plan, byte for byte.
#include <gtest/gtest.h>

#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/pianificazione/target_profit.h"

using namespace quirenza;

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

TEST(IntestazioneTarget, ObiettivoNegativoEMigliaia) {
    const std::string testo = testo_intestazione_target_profit(
        Strategy72Engine::calcola_target_profit_annuo(-1234567.0), "roma");
    EXPECT_NE(testo.find("RUOTA DI ROMA\n"), std::string::npos);
    EXPECT_NE(testo.find(" 💰 TARGET UTILE NETTO ANNUO     : -1.234.567,00 €\n"), std::string::npos);
    EXPECT_NE(testo.find(" 💳 PUNTATA CHE SERVIREBBE SE IL GIOCO FOSSE EQUO: 10,00 €\n"),
              std::string::npos);
}
