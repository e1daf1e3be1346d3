// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Random numbers in place of a method's: what chance would have picked in each cycle.

#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <span>

#include "engine_lotto/numeri_lotto.h"
#include "strategia/selezione_numeri.h"

namespace quirenza::interno {

// Draws each cycle's ten numbers at random: a partial shuffle of the ninety, whatever order
// the previous cycle left them in, gives ten distinct numbers in random order.
class SceltaCasuale {
public:
    explicit SceltaCasuale(std::uint64_t seme) : generatore_(seme) {
        std::iota(numeri_.begin(), numeri_.end(), 1);
    }

    void operator()(std::span<const Estrazione> /*precedenti*/, selezione::Selezione& out) {
        for (std::size_t i = 0; i < out.massa.size(); ++i) {
            const std::size_t resto = numeri_.size() - i;
            // The modulo's bias is below one part in 10^17 for ninety numbers.
            const std::size_t j = i + static_cast<std::size_t>(generatore_() % resto);
            std::swap(numeri_[i], numeri_[j]);
            out.massa[i] = numeri_[i];
        }
        selezione::completa_dalla_massa(out);
    }

private:
    std::mt19937_64 generatore_;
    std::array<int, NUMERO_MASSIMO> numeri_{};
};

// One seed per run and wheel, spread so that neighbouring runs share nothing.
inline std::uint64_t seme_della_prova(std::uint64_t seme, int prova, std::size_t ruota) {
    std::seed_seq sequenza{static_cast<std::uint32_t>(seme), static_cast<std::uint32_t>(seme >> 32),
                           static_cast<std::uint32_t>(prova), static_cast<std::uint32_t>(ruota)};
    std::array<std::uint32_t, 2> uscita{};
    sequenza.generate(uscita.begin(), uscita.end());
    return (std::uint64_t{uscita[0]} << 32) | uscita[1];
}

}  // namespace quirenza::interno
