// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/importi.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace quirenza {

namespace {

constexpr std::string_view SPAZI = " \t\n\r\f\v";
constexpr std::string_view EURO = "€";

// Trims whitespace, then one trailing euro sign and the spaces before it: " 1.000,50 €" becomes
// "1.000,50". A leading sign or symbol is kept here and then refused as a non-digit.
std::string_view ripulisci(std::string_view testo) {
    const auto inizio = testo.find_first_not_of(SPAZI);
    if (inizio == std::string_view::npos) return {};
    testo = testo.substr(inizio, testo.find_last_not_of(SPAZI) - inizio + 1);
    if (testo.ends_with(EURO)) {
        testo.remove_suffix(EURO.size());
        const auto fine = testo.find_last_not_of(SPAZI);
        testo = fine == std::string_view::npos ? std::string_view{} : testo.substr(0, fine + 1);
    }
    return testo;
}

bool cifre(std::string_view pezzo) {
    return !pezzo.empty() &&
           std::all_of(pezzo.begin(), pezzo.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Always returns at least one piece: "1..2" yields "1", "" and "2", and empty input yields one
// empty piece.
std::vector<std::string_view> dividi(std::string_view testo, char separatore) {
    std::vector<std::string_view> pezzi;
    std::size_t inizio = 0;
    for (std::size_t fine = testo.find(separatore); fine != std::string_view::npos;
         fine = testo.find(separatore, inizio)) {
        pezzi.push_back(testo.substr(inizio, fine - inizio));
        inizio = fine + 1;
    }
    pezzi.push_back(testo.substr(inizio));
    return pezzi;
}

// "1" to "999" (no leading zero) then groups of three: the digits of a whole part written with a
// thousands mark, or nothing when they are not grouped that way.
std::optional<std::string> senza_migliaia(std::string_view intero, char separatore) {
    // The first group must be 1 to 3 digits without a leading zero, and every later group exactly
    // three digits. "12.345" gives "12345", while "0.345" and "1.23" give nothing.
    const auto gruppi = dividi(intero, separatore);
    const std::string_view primo = gruppi.front();
    if (!cifre(primo) || primo.size() > 3 || primo.front() == '0') {
        return std::nullopt;
    }
    std::string risultato(primo);
    for (std::size_t i = 1; i < gruppi.size(); ++i) {
        if (gruppi[i].size() != 3 || !cifre(gruppi[i])) return std::nullopt;
        risultato += gruppi[i];
    }
    return risultato;
}

// The amount as plain "digits[.digits]", or nothing.
std::optional<std::string> normalizza(std::string_view testo) {
    // The last occurrence of each mark is used. Signs and exponents never pass, because every
    // piece must be plain digits.
    const auto punto = testo.rfind('.');
    const auto virgola = testo.rfind(',');
    if (punto == std::string_view::npos && virgola == std::string_view::npos) {
        return cifre(testo) ? std::optional(std::string(testo)) : std::nullopt;
    }
    // Both marks: the later one separates the decimals.
    if (punto != std::string_view::npos && virgola != std::string_view::npos) {
        // In "1.000,50" the comma comes later, so the fraction is "50". The part before it is
        // ungrouped on '.', giving "1000.50"; "1,000.5" gives "1000.5" the same way.
        const auto decimale = std::max(punto, virgola);
        const char migliaia = testo[std::min(punto, virgola)];
        const std::string_view frazione = testo.substr(decimale + 1);
        const auto intero = senza_migliaia(testo.substr(0, decimale), migliaia);
        if (!intero || !cifre(frazione)) return std::nullopt;
        return *intero + "." + std::string(frazione);
    }
    const char segno = punto != std::string_view::npos ? '.' : ',';
    const auto pezzi = dividi(testo, segno);
    // More than two pieces means a repeated mark. Only dots may repeat, as thousands marks
    // ("1.000.000"); repeated commas are refused.
    if (pezzi.size() > 2) {
        return segno == '.' ? senza_migliaia(testo, '.') : std::nullopt;
    }
    // A single dot followed by exactly three digits is read as a thousands mark, so "10.000" is
    // ten thousand. "0.500" fails the grouping because of its leading zero and falls through as a
    // decimal.
    if (segno == '.' && pezzi[1].size() == 3) {
        if (auto migliaia = senza_migliaia(testo, '.')) return migliaia;
    }
    // A lone comma is always decimal: "120,5" gives 120.5, and "1,000" gives 1.0.
    if (!cifre(pezzi[0]) || !cifre(pezzi[1])) return std::nullopt;
    return std::string(pezzi[0]) + "." + std::string(pezzi[1]);
}

}  // namespace

std::optional<double> leggi_importo(std::string_view testo) {
    const auto normale = normalizza(ripulisci(testo));
    if (!normale) return std::nullopt;
    double valore = 0.0;
    const char* const fine = normale->data() + normale->size();
    // The whole normalised text must be consumed. A value too large for double gives an error and
    // is refused.
    const auto [letto_fino_a, errore] = std::from_chars(normale->data(), fine, valore);
    if (errore != std::errc{} || letto_fino_a != fine || !std::isfinite(valore)) {
        return std::nullopt;
    }
    return valore;
}

std::string messaggio_importo_non_valido(std::string_view testo) {
    return "Importo non valido: \"" + std::string(testo) +
           "\". Esempi validi: 10.000 oppure 1.000,50 oppure 120,5";
}

}  // namespace quirenza
