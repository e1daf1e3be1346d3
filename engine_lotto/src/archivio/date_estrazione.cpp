// SPDX-License-Identifier: GPL-3.0-or-later
// How typed draw dates read, and the dates the archive stores.
#include "engine_lotto/archivio/date_estrazione.h"

#include <chrono>

#include "archivio/filtro_estrazioni.h"
#include "engine_lotto/orologio.h"
#include "testi.h"

namespace quirenza {

namespace {

using testi::senza_spazi_ai_lati;
using testi::solo_cifre;

// "5", "05": a day or month of one or two digits, written with two.
std::optional<std::string> due_cifre(std::string_view pezzo) {
    // An empty piece, one of three or more characters, or any non-digit gives nothing, so a sign
    // or a blank inside a piece is refused.
    if (pezzo.empty() || pezzo.size() > 2 || !solo_cifre(pezzo)) return std::nullopt;
    // Pads on the left only: "5" becomes "05", and "12" stays as it is.
    return std::string(2 - pezzo.size(), '0') + std::string(pezzo);
}

// GG/MM/AAAA as YYYY-MM-DD, not yet checked against the calendar.
std::optional<std::string> da_giorno_mese_anno(std::string_view testo) {
    // Only the first two slashes split. Everything after the second slash is the year, further
    // slashes included, and then fails the four-digit check.
    const std::size_t prima = testo.find('/');
    if (prima == std::string_view::npos) return std::nullopt;
    const std::size_t seconda = testo.find('/', prima + 1);
    if (seconda == std::string_view::npos) return std::nullopt;
    const auto giorno = due_cifre(testo.substr(0, prima));
    const auto mese = due_cifre(testo.substr(prima + 1, seconda - prima - 1));
    const std::string_view anno = testo.substr(seconda + 1);
    // The year must be exactly four digits, so "5/3/24" is refused rather than read as a short
    // year.
    if (!giorno || !mese || anno.size() != 4 || !solo_cifre(anno)) return std::nullopt;
    // Example: "5/3/2024" gives "2024-03-05". "31/02/2024" also comes out here, and the calendar
    // check refuses it later.
    return std::string(anno) + '-' + *mese + '-' + *giorno;
}

}  // namespace

bool data_estrazione_valida(std::string_view data) {
    const std::chrono::year_month_day giorno = giorno_della_chiave(senza_spazi_ai_lati(data));
    // Besides being a real calendar day, the year must not be 0000, which giorno_della_chiave on
    // its own accepts.
    return giorno.ok() && giorno.year() >= std::chrono::year{1};
}

std::optional<std::string> leggi_data_estrazione(std::string_view data) {
    const std::string_view testo = senza_spazi_ai_lati(data);
    // A valid YYYY-MM-DD key comes back as typed, only trimmed. The day-first form is tried only
    // when it is not one.
    if (data_estrazione_valida(testo)) return std::string(testo);
    auto iso = da_giorno_mese_anno(testo);
    // The converted text goes through the same calendar check, so every result is a real day
    // written YYYY-MM-DD.
    if (!iso || !data_estrazione_valida(*iso)) return std::nullopt;
    return iso;
}

bool data_eliminabile(std::string_view data) {
    constexpr std::string_view FORMA = "0000-00-00";
    const std::string_view testo = senza_spazi_ai_lati(data);
    // Only the shape is checked, not the calendar: "2024-13-45" passes, so a stored date that
    // reads as no day can still be named here.
    if (testo.size() != FORMA.size()) return false;
    for (std::size_t i = 0; i < FORMA.size(); ++i) {
        const bool cifra = testo[i] >= '0' && testo[i] <= '9';
        if (FORMA[i] == '-' ? testo[i] != '-' : !cifra) return false;
    }
    return true;
}

std::optional<std::string> leggi_data_da_eliminare(std::string_view data) {
    // A readable day comes back normalized first. Text that is no day but has the key's shape is
    // passed through trimmed.
    if (auto giorno = leggi_data_estrazione(data)) return giorno;
    if (data_eliminabile(data)) return std::string(senza_spazi_ai_lati(data));
    return std::nullopt;
}

std::optional<std::string> problema_data_estrazione(std::string_view data, std::string_view oggi) {
    const auto giorno = leggi_data_estrazione(data);
    if (!giorno) {
        return "Data non valida: \"" + std::string(senza_spazi_ai_lati(data)) +
               "\". Scrivere un giorno del calendario nel formato " +
               std::string(FORMATO_DATA_ESTRAZIONE) + " (es. 15/12/2026).";
    }
    // Both sides are zero-padded YYYY-MM-DD, so text comparison orders them as days. This holds
    // only if oggi is written the same way.
    if (*giorno > oggi) {
        return "La data " + data_leggibile(*giorno) + " è successiva a oggi (" +
               data_leggibile(oggi) + "): non si registrano estrazioni future.";
    }
    // This is checked after the future case, so a date that fails both is reported only as future.
    if (*giorno < PRIMA_DATA_ARCHIVIO) {
        return "La data " + data_leggibile(*giorno) + " è anteriore al " +
               data_leggibile(PRIMA_DATA_ARCHIVIO) + ", inizio dell'archivio delle estrazioni.";
    }
    return std::nullopt;
}

}  // namespace quirenza
