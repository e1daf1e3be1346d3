#pragma once
// Allocation-free core of the number selection, shared by the live forecast and by every
// backtest cycle so that both pick exactly the same numbers.

#include <array>
#include <span>
#include <string_view>

#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/archivio/MotoreStatisticoBackend.h"

namespace quirenza::selezione {

inline constexpr int ESTRAZIONI_PER_MASSA = 18;
inline constexpr int DIMENSIONE_MASSA = 10;
inline constexpr int MAX_TERZINE_FILTRATE = 3;

// Figure (n mod 9, 9 for multiples of 9) and decade (n / 10, 9 for 90) of a number.
constexpr int figura_numero(int n) {
    return n % 9 == 0 ? 9 : n % 9;
}
constexpr int decina_numero(int n) {
    return n == 90 ? 9 : n / 10;
}

// The per-number factor of the profile's scoring rule (score = factor[n] * count) and the
// largest factor, which bounds the score any count can reach.
struct Fattori {
    std::array<double, 91> per_numero{};
    double massimo = 1.0;
};
const Fattori& fattori_profilo(std::string_view profilo);

// Numbers 1..90 ranked best first: score descending, ties in ascending numeric order.
// Writes the first `quanti` into `classifica`.
void classifica_numeri(std::span<const Estrazione> estrazioni, const Fattori& fattori,
                       std::span<int> classifica);

int secondo_capogioco(int f1);

struct ListaTerzine {
    std::array<Terzina, 4> terzine{};
    int quante = 0;
    std::span<const Terzina> vista() const { return {terzine.data(), std::size_t(quante)}; }
};

// Filters keep at most three tickets, or the first input ticket when none survives.
ListaTerzine filtra_terzine(std::span<const Terzina> terzine);

struct Selezione {
    std::array<int, DIMENSIONE_MASSA> massa{};
    int f1 = 0;
    int f2 = 0;
    ListaTerzine ambo;
    ListaTerzine terno;
};

// Mass of ten, fixed pair and both filtered ticket families from the given draws (the first
// eighteen count).
void seleziona(std::span<const Estrazione> estrazioni, const Fattori& fattori, Selezione& out);

// The fixed pair and both ticket families of the ten numbers already in `out.massa`, best
// first.
void completa_dalla_massa(Selezione& out);

}  // namespace quirenza::selezione
