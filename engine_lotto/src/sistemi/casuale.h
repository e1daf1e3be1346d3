// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The searches' source of random choices.

#include <bit>
#include <cstdint>

#include "engine_lotto/sistemi/copertura.h"

namespace quirenza::sistemi {

// xoshiro256** seeded by splitmix64: fast, and the same sequence on every platform.
class Casuale {
public:
    // Each of the four state words comes from one more splitmix64 step over the seed, so equal
    // seeds always give equal sequences.
    explicit Casuale(std::uint64_t seme) {
        for (auto& s : stato_) {
            seme += 0x9E3779B97F4A7C15ULL;
            std::uint64_t z = seme;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            s = z ^ (z >> 31);
        }
    }
    std::uint64_t prossimo() {
        // The output is taken from the second word before the state is mixed.
        const std::uint64_t risultato = std::rotl(stato_[1] * 5, 7) * 9;
        const std::uint64_t t = stato_[1] << 17;
        stato_[2] ^= stato_[0];
        stato_[3] ^= stato_[1];
        stato_[1] ^= stato_[2];
        stato_[0] ^= stato_[3];
        stato_[2] ^= t;
        stato_[3] = std::rotl(stato_[3], 45);
        return risultato;
    }
    std::uint32_t sotto(std::uint32_t limite) {
        // The high 32 bits times limite, keeping the top 32 bits, map into [0, limite) without
        // division. For example, a high half of 2^31 with limite 10 gives 5, and a limite of 0
        // always gives 0.
        return static_cast<std::uint32_t>((prossimo() >> 32) * limite >> 32);
    }
    // The top 53 bits scaled by 2^-53 give a value in [0, 1).
    double uniforme() { return static_cast<double>(prossimo() >> 11) * 0x1.0p-53; }
    // This picks one set bit uniformly: it clears the lowest set bit `salta` times, then isolates
    // the lowest one left. For 0b10110 with salta 1 it gives 0b00100, and an empty mask gives 0.
    Maschera un_bit(Maschera insieme) {
        for (std::uint32_t salta = sotto(static_cast<std::uint32_t>(std::popcount(insieme)));
             salta > 0; --salta)
            insieme &= insieme - 1;
        return insieme & -insieme;
    }

private:
    std::uint64_t stato_[4];
};

}  // namespace quirenza::sistemi
