// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small text helpers the engine's texts and readings share.

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace quirenza::testi {

// Upper case of plain ASCII letters; other bytes, UTF-8 included, are kept.
inline std::string maiuscolo(std::string_view testo) {
    std::string risultato(testo);
    std::ranges::transform(risultato, risultato.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return risultato;
}

inline bool contiene(std::string_view testo, std::string_view parte) {
    return testo.find(parte) != std::string_view::npos;
}

// True for a non-empty run of decimal digits and nothing else.
inline bool solo_cifre(std::string_view pezzo) {
    return !pezzo.empty() &&
           std::ranges::all_of(pezzo, [](char c) { return c >= '0' && c <= '9'; });
}

inline std::string_view senza_spazi_ai_lati(std::string_view testo) {
    constexpr std::string_view SPAZI = " \t\n\r\f\v";
    const auto inizio = testo.find_first_not_of(SPAZI);
    if (inizio == std::string_view::npos) return {};
    return testo.substr(inizio, testo.find_last_not_of(SPAZI) - inizio + 1);
}

// printf-style text of one number, always with a decimal point: printf follows the C locale of
// the process, which a Qt program sets from the environment (a comma under it_IT.UTF-8), so the
// number is printed under the "C" locale of this thread alone. `formato` is a short literal
// such as "%.2f"; the buffer holds the widest double it can print.
inline std::string numero(const char* formato, double valore) {
    static const locale_t locale_c = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
    const locale_t precedente = uselocale(locale_c);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, formato, valore);
    uselocale(precedente);
    return buffer;
}

// The frame line of the instruction and target sheets.
inline std::string riga_di_uguali() {
    return std::string(88, '=');
}

// The lines one after the other, each ended by a line feed.
inline std::string righe_a_capo(std::span<const std::string> righe) {
    std::string testo;
    for (const auto& riga : righe)
        testo += riga + '\n';
    return testo;
}

// A Lotto number as the slips print it: 07, 38.
inline std::string due_cifre(int numero) {
    std::string testo = std::to_string(numero);
    if (testo.size() < 2) testo.insert(testo.begin(), '0');
    return testo;
}

// The numbers in two digits each, `separatore` between them: "12-34-56".
template <class Numeri>
std::string numeri_a_due_cifre(const Numeri& numeri, std::string_view separatore) {
    std::string testo;
    for (const auto numero : numeri) {
        if (!testo.empty()) testo += separatore;
        testo += due_cifre(numero);
    }
    return testo;
}

}  // namespace quirenza::testi
