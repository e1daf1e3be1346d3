// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the values typed on the command line, with Italian messages.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "contesto.h"
#include "engine_lotto/acquisizione/InserimentoManuale.h"
#include "engine_lotto/importi.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/strategia/figure_metodo.h"

namespace quirenza::cli {

namespace {

// Trims the six ASCII blanks at both ends; an empty or all-blank text gives an empty view.
// Example: "  2024-01-05\n" has its first non-blank at 2 and its last at 11, so the length is
// 11-2+1=10, giving "2024-01-05". The view points into `testo`, so callers copy it before `testo`
// changes.
std::string_view senza_spazi(std::string_view testo) {
    constexpr std::string_view SPAZI = " \t\n\r\f\v";
    const auto inizio = testo.find_first_not_of(SPAZI);
    if (inizio == std::string_view::npos) return {};
    return testo.substr(inizio, testo.find_last_not_of(SPAZI) - inizio + 1);
}

// The same name in any case of its ASCII letters.
bool stesso_nome(std::string_view a, std::string_view b) {
    // Texts of different length are never equal. The cast to unsigned char keeps std::tolower
    // defined for bytes above 127.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Why `testo` is not a whole number from `minimo` to `massimo`, or nothing when it is. A
// number past the type's range is out of range like any other, not unreadable.
template <class Intero>
std::string problema_intero(const std::string& testo, Intero minimo, Intero massimo) {
    Intero valore = 0;
    const char* const fine = testo.data() + testo.size();
    const auto [letto_fino_a, errore] = std::from_chars(testo.data(), fine, valore);
    const std::string intervallo = " è fuori dall'intervallo consentito (" +
                                   std::to_string(minimo) + "-" + std::to_string(massimo) + ")";
    // from_chars consumes every digit even when the value does not fit, so reaching the end with
    // this error means a well-formed number past the type's range, such as "99999999999999999999"
    // for a 64-bit type.
    if (letto_fino_a == fine && errore == std::errc::result_out_of_range) {
        return testo + intervallo;
    }
    // from_chars accepts no leading blank or '+', so " 5" and "+5" land here, as does "12a", which
    // stops before the end.
    if (testo.empty() || errore != std::errc{} || letto_fino_a != fine) {
        // A minus sign that an unsigned reading stops at is a number below the range.
        if (testo.size() > 1 && testo.front() == '-' &&
            std::all_of(testo.begin() + 1, testo.end(),
                        [](char c) { return c >= '0' && c <= '9'; })) {
            // Only an unsigned type stops at '-'. For a signed type, "-3" reads normally and is
            // judged by the bounds below.
            return testo + intervallo;
        }
        return "\"" + testo + "\" non è un numero intero";
    }
    // The echo is the value read, not the text. For intero_tra(1, 90), "091" reports "91 è fuori
    // dall'intervallo consentito (1-90)".
    if (valore < minimo || valore > massimo) return std::to_string(valore) + intervallo;
    return {};
}

}  // namespace

// Reads as long long, so any bound pair in that range works.
CLI::Validator intero_tra(long long minimo, long long massimo) {
    return CLI::Validator(
        [minimo, massimo](std::string& testo) { return problema_intero(testo, minimo, massimo); },
        "INTERO");
}

// Reads as uint64_t so that values above the long long maximum are accepted, which intero_tra
// would reject.
CLI::Validator naturale_64() {
    return CLI::Validator(
        [](std::string& testo) {
            return problema_intero<std::uint64_t>(testo, 0,
                                                  std::numeric_limits<std::uint64_t>::max());
        },
        "INTERO");
}

// A value such as 3000000000 is reported as out of range instead of wrapping into an int.
CLI::Validator intero() {
    return intero_tra(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

CLI::Validator importo_valido() {
    return CLI::Validator(
        [](std::string& testo) -> std::string {
            return leggi_importo(testo) ? std::string() : messaggio_importo_non_valido(testo);
        },
        "IMPORTO");
}

CLI::Validator data_da_eliminare() {
    return CLI::Validator(
        [](std::string& testo) -> std::string {
            if (data_eliminabile(testo)) {
                // The option keeps the trimmed form the archive stores. Unlike data_aaaa_mm_gg,
                // impossible days such as 2026-13-45 pass here.
                testo = std::string(senza_spazi(testo));
                return {};
            }
            return "data non valida: \"" + testo + "\" (nel formato AAAA-MM-GG)";
        },
        "AAAA-MM-GG");
}

CLI::Validator data_aaaa_mm_gg() {
    return CLI::Validator(
        [](std::string& testo) -> std::string {
            // The date as stored and echoed: the blanks around it are no part of it.
            if (data_estrazione_valida(testo)) {
                testo = std::string(senza_spazi(testo));
                return {};
            }
            // The message echoes the text as typed, blanks included.
            return "data non valida: \"" + testo +
                   "\" (un giorno del calendario nel formato AAAA-MM-GG)";
        },
        "AAAA-MM-GG");
}

CLI::Validator data_fino_a_oggi() {
    return CLI::Validator(
        [](std::string& testo) -> std::string {
            // On success this also trims `testo`. The text comparison below is valid because both
            // sides are zero-padded YYYY-MM-DD: "2024-03-09" <= "2024-03-10". Today itself is
            // accepted.
            if (auto problema = data_aaaa_mm_gg()(testo); !problema.empty()) return problema;
            const std::string oggi = data_locale_oggi();
            if (senza_spazi(testo) <= std::string_view(oggi)) return {};
            return "data " + std::string(senza_spazi(testo)) + " dopo oggi (" + oggi +
                   "): una giocata si registra il giorno in cui si gioca o dopo";
        },
        "AAAA-MM-GG");
}

namespace {

// The example name is always the leaderboard's first profile. The frequency-only name is offered
// only where the caller accepts it.
std::string metodo_sconosciuto(const std::string& testo, bool anche_sola_frequenza) {
    return "\"" + testo +
           "\" non è un metodo conosciuto (uno dei dieci della classifica, per esempio \"" +
           std::string(PROFILI_LEADERBOARD.front()) + "\"" +
           (anche_sola_frequenza
                ? ", oppure " + std::string(PROFILO_SOLA_FREQUENZA) + " per la sola frequenza)"
                : ")");
}

}  // namespace

CLI::Validator profilo_della_classifica() {
    return CLI::Validator(
        [](std::string& testo) -> std::string {
            return profilo_conosciuto(testo) ? std::string() : metodo_sconosciuto(testo, false);
        },
        "METODO");
}

CLI::Validator profilo_noto() {
    return CLI::Validator(
        [](std::string& testo) -> std::string {
            // The frequency-only profile also matches in any ASCII case with blanks around it, but
            // `testo` is left as typed.
            if (profilo_conosciuto(testo) ||
                stesso_nome(senza_spazi(testo), PROFILO_SOLA_FREQUENZA))
                return {};
            return metodo_sconosciuto(testo, true);
        },
        "METODO");
}

CLI::Validator colpi_validi() {
    return intero_tra(COLPI_MINIMI, COLPI_MASSIMI);
}

Ruota ruota_letta(std::string_view testo) {
    // Takes the value without checking, so call it only on text a validator has already accepted
    // as a wheel.
    return Ruota::da_testo(testo).value();
}

}  // namespace quirenza::cli
