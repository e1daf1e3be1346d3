// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/ruota.h"

#include <algorithm>
#include <array>
#include <utility>

#include "testi.h"

namespace quirenza {

namespace {

// Only ASCII capitals are lowered; any other byte, including UTF-8 letters, compares as it is.
constexpr char minuscola(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lengths must match first, then every character must match ignoring ASCII case.
constexpr bool stesso_nome(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::ranges::equal(a, b, [](char x, char y) { return minuscola(x) == minuscola(y); });
}

// A name missing from RUOTE yields RUOTE.size(), one past the last index.
constexpr std::size_t indice_di(std::string_view nome) {
    return static_cast<std::size_t>(std::ranges::find(RUOTE, nome) - RUOTE.begin());
}

// True when the table names each wheel of RUOTE exactly once.
template <class Valore, std::size_t N>
constexpr bool copre_ogni_ruota(const std::array<std::pair<std::string_view, Valore>, N>& tabella) {
    // Requiring N equal to RUOTE.size() and each wheel counted exactly once rules out both missing
    // and repeated entries.
    return N == RUOTE.size() && std::ranges::all_of(RUOTE, [&](std::string_view nome) {
               return std::ranges::count(tabella, nome,
                                         &std::pair<std::string_view, Valore>::first) == 1;
           });
}

// The name-keyed table becomes an array ordered like RUOTE. The static_assert below makes every
// name resolve, so each write lands inside the array.
template <class Valore, std::size_t N>
constexpr std::array<Valore, RUOTE.size()> per_indice(
    const std::array<std::pair<std::string_view, Valore>, N>& tabella) {
    std::array<Valore, RUOTE.size()> valori{};
    for (const auto& [nome, valore] : tabella)
        valori[indice_di(nome)] = valore;
    return valori;
}

// These checks run at compile time, so a table that skips or repeats a wheel, or names a twin
// outside RUOTE, stops the build.
static_assert(copre_ogni_ruota(RUOTE_GEMELLE) && copre_ogni_ruota(MARKOWITZ_SHARPE_WEIGHTS));
static_assert(std::ranges::all_of(RUOTE_GEMELLE, [](const auto& coppia) {
    return indice_di(coppia.second) < RUOTE.size();
}));

// GEMELLE holds each wheel's twin name, PESI its weight, both indexed by the wheel's position.
constexpr auto GEMELLE = per_indice(RUOTE_GEMELLE);
constexpr auto PESI = per_indice(MARKOWITZ_SHARPE_WEIGHTS);

}  // namespace

// The text is trimmed, then matched to a name ignoring ASCII case, so " bari" and "BARI" pick the
// same wheel as "Bari". Text matching no name gives nullopt.
std::optional<Ruota> Ruota::da_testo(std::string_view testo) {
    const std::string_view pulito = testi::senza_spazi_ai_lati(testo);
    for (std::size_t i = 0; i < RUOTE.size(); ++i) {
        if (stesso_nome(RUOTE[i], pulito)) return Ruota(i);
    }
    return std::nullopt;
}

std::span<const Ruota, RUOTE.size()> Ruota::tutte() {
    // Every wheel, from index 0 to the last, is built once into a static constexpr array, so the
    // returned span always refers to storage that lives for the whole program.
    static constexpr auto TUTTE = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<Ruota, sizeof...(I)>{Ruota(I)...};
    }
    (std::make_index_sequence<RUOTE.size()>{});
    return TUTTE;
}

Ruota Ruota::gemella() const {
    // The twin's name is turned back into an index, and the compile-time check above guarantees it
    // is in range.
    return Ruota(indice_di(GEMELLE[indice_]));
}

double Ruota::peso() const {
    return PESI[indice_];
}

}  // namespace quirenza
