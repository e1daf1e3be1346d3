// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the lottery pays for one shot of the bet slip as it is printed: one ambata ticket
// holding the fixed numbers at stake `a` on the wheel and another on the twin, and each
// three-number ticket at stake `t` on the wheel only, half on the ambo and half on the terno.

#include <cstdint>
#include <span>

#include "engine_lotto/numeri_lotto.h"

namespace quirenza {

// The numbers of one draw, for quick membership tests. Numbers outside 1..90 are never drawn.
class NumeriEstratti {
public:
    NumeriEstratti() = default;
    explicit NumeriEstratti(std::span<const std::uint8_t> numeri) {
        for (const auto numero : numeri)
            segna(numero);
    }
    bool contiene(int numero) const {
        return numero >= 0 && numero < 128 && ((bit_[numero >> 6] >> (numero & 63)) & 1U);
    }

private:
    void segna(int numero) {
        if (numero >= NUMERO_MINIMO && numero <= NUMERO_MASSIMO)
            bit_[numero >> 6] |= std::uint64_t{1} << (numero & 63);
    }
    std::uint64_t bit_[2] = {0, 0};
};

struct PagamentoColpo {
    double incasso = 0.0;
    int ambi = 0;        // tickets paid for two numbers
    int terni = 0;       // tickets paid for all three numbers
    bool vinto = false;  // anything paid
};

// The ambata stake is shared among the distinct fixed numbers and each drawn one pays once
// per wheel where it comes out; a ticket is paid by the wheel's draw alone, never the twin's.
PagamentoColpo paga_colpo(std::span<const int> fissi, std::span<const Terzina> ticket,
                          const NumeriEstratti& ruota, const NumeriEstratti& gemella, double a,
                          double t);

}  // namespace quirenza
