// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/progressione_poste.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quirenza {

namespace {

constexpr std::array<double, 6> MOLTIPLICATORI = {1.0, 1.5, 2.0, 3.0, 4.5, 6.0};
constexpr long long CENTESIMI_POSTA_MINIMA = 100;
constexpr long long CENTESIMI_PASSO = 50;

}  // namespace

double moltiplicatore_del_colpo(int colpo) {
    const int indice = std::clamp(colpo - 1, 0, static_cast<int>(MOLTIPLICATORI.size()) - 1);
    return MOLTIPLICATORI[static_cast<std::size_t>(indice)];
}

namespace {

// The stake times the shot's multiplier on the 0,50 € grid, in cents.
long long centesimi_sul_passo(double posta_iniziale, int colpo) {
    const double moltiplicatore = std::max(1.0, moltiplicatore_del_colpo(colpo));
    // Whole cents first, so 1,50 x 1,5 is exactly 225 cents and its quarter rounds up.
    const long long centesimi = std::llround(posta_iniziale * moltiplicatore * 100.0);
    return (centesimi + CENTESIMI_PASSO / 2) / CENTESIMI_PASSO * CENTESIMI_PASSO;
}

}  // namespace

double posta_scalata(double posta_iniziale, int colpo) {
    return static_cast<double>(
               std::max(CENTESIMI_POSTA_MINIMA, centesimi_sul_passo(posta_iniziale, colpo))) /
           100.0;
}

double posta_di_sorte_scalata(double posta_iniziale, int colpo) {
    return std::max(posta_iniziale,
                    static_cast<double>(centesimi_sul_passo(posta_iniziale, colpo)) / 100.0);
}

double costo_colpo_scalato(double posta_ambata, double posta_ticket, int ticket, int colpo) {
    return posta_scalata(posta_ambata, colpo) * 2 + posta_scalata(posta_ticket, colpo) * ticket;
}

}  // namespace quirenza
