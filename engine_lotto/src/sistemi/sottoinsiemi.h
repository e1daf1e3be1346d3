// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Subsets of at most 32 positions as bit masks: their colex rank, the subset of a rank, and
// the walk over every subset of a given size of a mask.

#include <array>
#include <bit>
#include <cstdint>

#include "engine_lotto/sistemi/copertura.h"

namespace quirenza::sistemi {

inline constexpr int DIMENSIONE_MASSIMA_RANGO = 10;

// C(n, k) for n <= 32 and k <= DIMENSIONE_MASSIMA_RANGO, the terms of every colex rank.
struct TabellaBinomiali {
    std::array<std::array<std::uint32_t, DIMENSIONE_MASSIMA_RANGO + 1>, 33> c{};
    constexpr TabellaBinomiali() {
        for (int n = 0; n <= 32; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= DIMENSIONE_MASSIMA_RANGO; ++k) {
                c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
            }
        }
    }
};
inline constexpr TabellaBinomiali BINOMIALI;

inline Maschera maschera_piena(int v) {
    return v >= 32 ? ~Maschera{0} : (Maschera{1} << v) - 1;
}

// Position of the subset among all subsets of its size, in colex order.
inline std::uint32_t rango(Maschera insieme) {
    std::uint32_t r = 0;
    for (int i = 1; insieme != 0; ++i, insieme &= insieme - 1) {
        r += BINOMIALI.c[std::countr_zero(insieme)][i];
    }
    return r;
}

inline Maschera da_rango(std::uint32_t r, int dimensione, int v) {
    Maschera insieme = 0;
    int posizione = v - 1;
    for (int i = dimensione; i >= 1; --i, --posizione) {
        while (BINOMIALI.c[posizione][i] > r)
            --posizione;
        r -= BINOMIALI.c[posizione][i];
        insieme |= Maschera{1} << posizione;
    }
    return insieme;
}

// Calls `f(sottoinsieme)` for every subset of `dimensione` positions of `insieme` until `f`
// returns true; returns whether it did.
template <class F>
bool per_ogni_sottoinsieme(Maschera insieme, int dimensione, F&& f) {
    std::array<Maschera, 32> bit{};
    int n = 0;
    for (Maschera resto = insieme; resto != 0; resto &= resto - 1)
        bit[n++] = resto & -resto;
    if (dimensione > n || dimensione < 0) return false;
    std::array<int, 32> indice{};
    for (int i = 0; i < dimensione; ++i)
        indice[i] = i;
    while (true) {
        Maschera parte = 0;
        for (int i = 0; i < dimensione; ++i)
            parte |= bit[indice[i]];
        if (f(parte)) return true;
        int i = dimensione - 1;
        while (i >= 0 && indice[i] == n - dimensione + i)
            --i;
        if (i < 0) return false;
        ++indice[i];
        for (int j = i + 1; j < dimensione; ++j)
            indice[j] = indice[j - 1] + 1;
    }
}

}  // namespace quirenza::sistemi
