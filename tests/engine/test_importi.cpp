// SPDX-License-Identifier: GPL-3.0-or-later
// Amounts typed the Italian way or the international way read as people mean them; anything
// else is refused rather than guessed.
#include <gtest/gtest.h>

#include <optional>

#include "engine_lotto/importi.h"

using quirenza::leggi_importo;

TEST(Importi, LettiComeLiIntendeChiLiScrive) {
    const std::pair<const char*, double> casi[] = {
        {"10.000", 10000.0},
        {"1.000,50", 1000.5},
        {"1000.50", 1000.5},
        {"120,5", 120.5},
        {"90,50", 90.5},
        {"36.00", 36.0},
        {" 12 ", 12.0},
        {"0", 0.0},
        {"1,000.50", 1000.5},
        {"1.000.000", 1000000.0},
        {"1.234.567,89", 1234567.89},
        {"0.500", 0.5},
        {"1000.505", 1000.505},
        {"1,000", 1.0},
        {"01.000", 1.0},
        {"25 €", 25.0},
        {"7€", 7.0},
    };
    for (const auto& [testo, atteso] : casi) {
        const auto letto = leggi_importo(testo);
        ASSERT_TRUE(letto.has_value()) << testo;
        EXPECT_DOUBLE_EQ(*letto, atteso) << testo;
    }
}

TEST(Importi, TuttoIlRestoRifiutato) {
    for (const char* testo :
         {"",      "   ",      "abc",   "dieci", "12O",       "nan",     "NaN",       "inf",
          "-inf",  "infinity", "-5",    "+5",    "1e3",       "0x10",    ",5",        ".5",
          "5,",    "5.",       "1.2.3", "1,2,3", "10.00.000", "1.000.5", "1,000,000", "1.000,000.5",
          "1 000", "€",        "12 34", "1..0",  "1.,0"}) {
        EXPECT_EQ(leggi_importo(testo), std::nullopt) << testo;
    }
    // Too many digits for a double is not an amount either.
    EXPECT_EQ(leggi_importo(std::string(400, '9')), std::nullopt);
}

TEST(Importi, IlMessaggioCitaIlTestoEGliEsempi) {
    const std::string messaggio = quirenza::messaggio_importo_non_valido("abc");
    EXPECT_NE(messaggio.find("\"abc\""), std::string::npos);
    EXPECT_NE(messaggio.find("1.000,50"), std::string::npos);
}
