// SPDX-License-Identifier: GPL-3.0-or-later
// Yearly target planner: stake per draw, rounded down to 0.50 and at least 10.00.
#include <gtest/gtest.h>

#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/formato_euro.h"

using namespace quirenza;

TEST(TargetProfit, PuntataPerConcorsoECassa) {
    struct Caso {
        double target;
        const char* per_concorso;  // as shown
        double puntata;
        double cassa;
    };
    const Caso casi[] = {
        {10000.0, "48,08", 59.0, 885.0},  // 48.08 / 0.81 = 59.35, 118.7 down to 118, halved
        {5000.0, "24,04", 29.5, 442.5},
        {1000.0, "4,81", 10.0, 150.0},  // 5.50 is raised to the floor
        {0.0, "0,00", 10.0, 150.0},
        {-2000.0, "-9,62", 10.0, 150.0},
    };
    for (const auto& [target, per_concorso, puntata, cassa] : casi) {
        const TargetProfit piano = Strategy72Engine::calcola_target_profit_annuo(target);
        EXPECT_EQ(piano.target_annuo_eur, target);
        EXPECT_DOUBLE_EQ(piano.target_per_concorso, target / 208);
        EXPECT_EQ(format_eur(piano.target_per_concorso), per_concorso) << target;
        EXPECT_EQ(piano.spesa_effettiva_colpo, puntata) << target;
        EXPECT_EQ(piano.cassa_sicurezza_consigliata, cassa) << target;
    }
    EXPECT_EQ(Strategy72Engine::calcola_target_profit_annuo().spesa_effettiva_colpo, 59.0);
}
