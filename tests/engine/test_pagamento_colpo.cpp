// SPDX-License-Identifier: GPL-3.0-or-later
// A shot of the slip paid as the lottery pays it: fixed numbers 07 and 38 on an ambata ticket
// at stake a = 2,00 (1,00 each), tickets 12-23-34 and 45-56-67 at t = 3,00 (1,50 on the ambo,
// 1,50 on the terno), on Bari with the twin Venezia. Amounts computed by hand:
//   a drawn fixed number, once per wheel: 10.334 x 2 / 2 = 10.334
//   a ticket with two numbers on the wheel: 76.667 x 1.5 = 115.0
//   a ticket with all three: (4140 + 3 x 76.667) x 1.5 = 4370 x 1.5 = 6555.0
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine_lotto/pagamento_colpo.h"

using namespace quirenza;

namespace {

using Cinque = std::array<std::uint8_t, 5>;
constexpr Cinque NULLA = {1, 2, 3, 4, 5};
constexpr Cinque NULLA_GEMELLA = {81, 82, 83, 84, 85};

TEST(PagamentoColpo, TabellaDeiColpi) {
    struct Caso {
        const char* nome;
        std::vector<int> fissi;
        Cinque ruota;
        Cinque gemella;
        double incasso;
        int ambi;
        int terni;
        bool vinto;
    };
    const std::vector<int> fissi = {7, 38};
    const Caso casi[] = {
        {"un fisso sulla ruota", fissi, {7, 1, 2, 3, 4}, NULLA_GEMELLA, 10.334, 0, 0, true},
        {"un fisso sulla gemella", fissi, NULLA, {38, 81, 82, 83, 84}, 10.334, 0, 0, true},
        {"un fisso su entrambe le ruote",
         fissi,
         {7, 1, 2, 3, 4},
         {7, 81, 82, 83, 84},
         20.668,
         0,
         0,
         true},
        {"i due fissi su entrambe le ruote",
         fissi,
         {7, 38, 1, 2, 3},
         {7, 38, 81, 82, 83},
         41.336,
         0,
         0,
         true},
        {"un fisso solo, ripetuto: tutta la posta su di lui",
         {7, 7},
         {7, 1, 2, 3, 4},
         NULLA_GEMELLA,
         20.668,
         0,
         0,
         true},
        {"ticket uscito solo sulla gemella", fissi, NULLA, {12, 23, 34, 81, 82}, 0.0, 0, 0, false},
        {"due numeri di un ticket", fissi, {12, 34, 1, 2, 3}, NULLA_GEMELLA, 115.0, 1, 0, true},
        {"tre numeri di un ticket", fissi, {12, 23, 34, 1, 2}, NULLA_GEMELLA, 6555.0, 0, 1, true},
        {"due ambi e un fisso", fissi, {12, 23, 45, 56, 7}, NULLA_GEMELLA, 240.334, 2, 0, true},
        {"un numero per ticket non paga",
         fissi,
         {12, 45, 1, 2, 3},
         NULLA_GEMELLA,
         0.0,
         0,
         0,
         false},
        {"senza fissi, ambo sulla ruota",
         {},
         {45, 67, 1, 2, 3},
         {7, 81, 82, 83, 84},
         115.0,
         1,
         0,
         true},
    };
    const std::vector<Terzina> ticket = {{12, 23, 34}, {45, 56, 67}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const PagamentoColpo pagato = paga_colpo(caso.fissi, ticket, NumeriEstratti(caso.ruota),
                                                 NumeriEstratti(caso.gemella), 2.0, 3.0);
        EXPECT_NEAR(pagato.incasso, caso.incasso, 1e-9);
        EXPECT_EQ(pagato.ambi, caso.ambi);
        EXPECT_EQ(pagato.terni, caso.terni);
        EXPECT_EQ(pagato.vinto, caso.vinto);
    }
}

// A ticket read back from a hand-edited slip may repeat a number: it counts once.
TEST(PagamentoColpo, NumeroRipetutoNelTicketContaUnaVolta) {
    const std::vector<Terzina> ticket = {{12, 12, 34}};
    const auto pagato = paga_colpo({}, ticket, NumeriEstratti(Cinque{12, 1, 2, 3, 4}),
                                   NumeriEstratti(NULLA_GEMELLA), 1.0, 1.0);
    EXPECT_FALSE(pagato.vinto);
    EXPECT_EQ(pagato.incasso, 0.0);
}

}  // namespace
