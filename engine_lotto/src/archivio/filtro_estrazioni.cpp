// SPDX-License-Identifier: GPL-3.0-or-later
#include "archivio/filtro_estrazioni.h"

#include <algorithm>

#include "engine_lotto/numeri_lotto.h"

namespace quirenza {

std::optional<std::uint8_t> numero_valido(const db::Istruzione& riga, int colonna) {
    switch (riga.tipo(colonna)) {
        // An INTEGER is range-checked before the narrowing cast, so a stored 300 gives nothing
        // rather than a wrapped byte.
        case SQLITE_INTEGER: {
            const auto valore = riga.intero(colonna);
            if (valore < NUMERO_MINIMO || valore > NUMERO_MASSIMO) return std::nullopt;
            return static_cast<std::uint8_t>(valore);
        }
        case SQLITE_TEXT: {
            const std::string testo = riga.testo(colonna);
            const auto inizio = testo.find_first_not_of(" \t\n\r\f\v");
            // A text of nothing but blanks gives nothing.
            if (inizio == std::string::npos) return std::nullopt;
            const auto fine = testo.find_last_not_of(" \t\n\r\f\v");
            const std::string_view cifre =
                std::string_view(testo).substr(inizio, fine - inizio + 1);
            // Any sign, decimal point or inner blank fails here, so "+5" and "7.0" are refused.
            if (!std::ranges::all_of(cifre, [](unsigned char c) { return c >= '0' && c <= '9'; })) {
                return std::nullopt;
            }
            // Leading zeros are allowed, so "007" reads as 7. All-zero text has no significant
            // digit and is refused.
            const auto significative = cifre.find_first_not_of('0');
            // At most two significant digits reach the loop below, so it cannot overflow.
            if (significative == std::string_view::npos || cifre.size() - significative > 2) {
                return std::nullopt;  // zero, or 100 and more
            }
            int valore = 0;
            for (const char c : cifre.substr(significative))
                valore = valore * 10 + (c - '0');
            if (valore > NUMERO_MASSIMO) return std::nullopt;
            return static_cast<std::uint8_t>(valore);
        }
        // Any other storage class, BLOB included, also falls here.
        default:  // NULL, and REAL (never a plain whole number: 12.5, -3.0)
            return std::nullopt;
    }
}

std::optional<Cinquina> cinquina_valida(const db::Istruzione& riga, int prima_colonna) {
    Cinquina numeri{};
    // All or nothing: the first column that does not count rejects the whole five.
    for (int c = 0; c < 5; ++c) {
        const auto numero = numero_valido(riga, prima_colonna + c);
        if (!numero) return std::nullopt;
        numeri[static_cast<std::size_t>(c)] = *numero;
    }
    return numeri;
}

std::chrono::year_month_day giorno_della_chiave(std::string_view chiave) {
    constexpr std::string_view MODELLO = "0000-00-00";
    // Exactly ten characters are needed, with dashes at the model's dash places and digits
    // elsewhere. Each run of digits builds one field, so "2024-02-30" gives year 2024, month 2,
    // day 30.
    if (chiave.size() != MODELLO.size()) return {};
    int cifre[3] = {0, 0, 0};  // year, month, day
    int campo = 0;
    for (std::size_t i = 0; i < chiave.size(); ++i) {
        if (MODELLO[i] == '-') {
            if (chiave[i] != '-') return {};
            ++campo;
        } else if (chiave[i] >= '0' && chiave[i] <= '9') {
            cifre[campo] = cifre[campo] * 10 + (chiave[i] - '0');
        } else {
            return {};
        }
    }
    const std::chrono::year_month_day giorno{std::chrono::year{cifre[0]},
                                             std::chrono::month{static_cast<unsigned>(cifre[1])},
                                             std::chrono::day{static_cast<unsigned>(cifre[2])}};
    // That example is no calendar day, so it becomes a value-initialized year_month_day, whose
    // month 0 makes ok() false. Year 0000 still counts as ok here.
    return giorno.ok() ? giorno : std::chrono::year_month_day{};
}

}  // namespace quirenza
