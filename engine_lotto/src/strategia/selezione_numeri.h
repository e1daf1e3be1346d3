// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Allocation-free core of the number selection, shared by the live forecast and by every
// backtest cycle so that both pick exactly the same numbers.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>
#include <vector>

#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/archivio/MotoreStatisticoBackend.h"
#include "engine_lotto/numeri_lotto.h"

namespace quirenza::selezione {

inline constexpr int ESTRAZIONI_PER_MASSA = 18;
inline constexpr int DIMENSIONE_MASSA = 10;
inline constexpr int MAX_TERZINE_FILTRATE = 3;

// Figure (n mod 9, 9 for multiples of 9) and decade (n / 10, 9 for 90) of a number.
constexpr int figura_numero(int n) {
    return n % 9 == 0 ? 9 : n % 9;
}
constexpr int decina_numero(int n) {
    return n == NUMERO_MASSIMO ? 9 : n / 10;
}

// The per-number factor of the profile's scoring rule (score = factor[n] * count) and the
// largest factor, which bounds the score any count can reach.
struct Fattori {
    std::array<double, POSTI_PER_NUMERO> per_numero{};
    double massimo = 1.0;
};
const Fattori& fattori_profilo(std::string_view profilo);

// The positions of `profili` grouped by scoring rule, since profiles of one rule pick the
// same numbers; groups in the order of their first profile.
template <class Nomi>
std::vector<std::vector<std::size_t>> profili_per_regola(const Nomi& profili) {
    std::vector<const Fattori*> regole;
    std::vector<std::vector<std::size_t>> gruppi;
    for (std::size_t p = 0; p < std::size(profili); ++p) {
        const Fattori* regola = &fattori_profilo(profili[p]);
        const auto trovata = std::find(regole.begin(), regole.end(), regola);
        if (trovata == regole.end()) {
            regole.push_back(regola);
            gruppi.push_back({p});
        } else {
            gruppi[static_cast<std::size_t>(trovata - regole.begin())].push_back(p);
        }
    }
    return gruppi;
}

// How often each number 1..90 occurs in a run of draws (a repeated number counts twice),
// with the numbers also grouped by count, so that they can be read by count without sorting.
class Conteggi {
public:
    Conteggi();  // every number at 0

    void aggiungi(int numero) { sposta(numero, +1); }
    void togli(int numero) { sposta(numero, -1); }
    int di(int numero) const { return conteggio_[numero]; }

    // Calls `usa(numero, conteggio)` for the numbers 1..90 by count, highest first, ascending
    // within a count, until it returns false.
    template <class Usa>
    void in_ordine(Usa&& usa) const {
        for (int c = massimo_; c >= 0; --c) {
            for (int parte = 0; parte < 2; ++parte) {
                for (std::uint64_t bit = gruppi_[c][parte]; bit != 0; bit &= bit - 1) {
                    if (!usa(parte * 64 + std::countr_zero(bit), c)) return;
                }
            }
        }
    }

private:
    // Eighteen draws of five numbers: a count never exceeds 90.
    static constexpr int CONTEGGIO_MASSIMO = ESTRAZIONI_PER_MASSA * 5;
    void sposta(int numero, int verso);

    std::array<std::uint8_t, POSTI_PER_NUMERO> conteggio_{};
    std::array<std::array<std::uint64_t, 2>, CONTEGGIO_MASSIMO + 1> gruppi_{};  // bit n: count
    int massimo_ = 0;  // no number has a higher count
};

// The counts of the first eighteen draws (all of them if there are fewer).
Conteggi conta_estrazioni(std::span<const Estrazione> estrazioni);

// Numbers 1..90 ranked best first: score descending, ties in ascending numeric order.
// Writes the first `classifica.size()` of them.
void classifica_numeri(const Conteggi& conteggi, const Fattori& fattori, std::span<int> classifica);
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

// Mass of ten, fixed pair and both filtered ticket families from the counts of the draws
// that feed the mass, or from the draws themselves (the first eighteen count).
void seleziona(const Conteggi& conteggi, const Fattori& fattori, Selezione& out);
void seleziona(std::span<const Estrazione> estrazioni, const Fattori& fattori, Selezione& out);

// The fixed pair and both ticket families of the ten numbers already in `out.massa`, best
// first.
void completa_dalla_massa(Selezione& out);

}  // namespace quirenza::selezione
