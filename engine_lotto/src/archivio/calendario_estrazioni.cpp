// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/archivio/calendario_estrazioni.h"

#include <charconv>
#include <chrono>

#include "engine_lotto/archivio/date_estrazione.h"
#include "engine_lotto/orologio.h"

namespace quirenza {

namespace {

namespace cr = std::chrono;

// Hour from which a draw day's own draw counts as already held.
constexpr int ORA_ESTRAZIONE = 20;

// Relies on leggi_data_estrazione returning a year-month-day text with its fields at offsets 0, 5
// and 8.
std::optional<cr::sys_days> giorno(std::string_view data) {
    const auto iso = leggi_data_estrazione(data);
    if (!iso) return std::nullopt;
    int anno = 0;
    unsigned mese = 0;
    unsigned giorno_mese = 0;
    std::from_chars(iso->data(), iso->data() + 4, anno);
    std::from_chars(iso->data() + 5, iso->data() + 7, mese);
    std::from_chars(iso->data() + 8, iso->data() + 10, giorno_mese);
    return cr::sys_days(cr::year(anno) / cr::month(mese) / cr::day(giorno_mese));
}

bool sera_di_estrazione(cr::sys_days giorno) {
    const cr::weekday quale(giorno);
    return quale == cr::Tuesday || quale == cr::Thursday || quale == cr::Friday ||
           quale == cr::Saturday;
}

// Expects the hour in the two characters after a space at offset 10; any other shape or an hour
// outside 0..23 gives nullopt.
std::optional<int> ora(std::string_view adesso) {
    if (adesso.size() < 13 || adesso[10] != ' ') return std::nullopt;
    int valore = -1;
    const auto [fine, errore] = std::from_chars(adesso.data() + 11, adesso.data() + 13, valore);
    if (errore != std::errc{} || fine != adesso.data() + 13 || valore < 0 || valore > 23) {
        return std::nullopt;
    }
    return valore;
}

}  // namespace

// Neither the last draw's day nor today is counted by the loop; today counts only from 20:00. Last
// draw on a Tuesday, now Saturday at 21:00: Thursday, Friday and Saturday give 3, while at 19:00
// the result is 2.
std::size_t estrazioni_in_calendario_dopo(std::string_view ultima, std::string_view adesso) {
    const auto dal = giorno(ultima);
    const auto oggi = giorno(adesso.substr(0, 10));
    const auto ore = ora(adesso);
    if (!dal || !oggi || !ore || *dal >= *oggi) return 0;
    std::size_t sere = 0;
    for (cr::sys_days d = *dal + cr::days(1); d < *oggi; d += cr::days(1)) {
        if (sera_di_estrazione(d)) ++sere;
    }
    if (sera_di_estrazione(*oggi) && *ore >= ORA_ESTRAZIONE) ++sere;
    return sere;
}

std::optional<std::string> avviso_orologio(std::string_view ultima, std::string_view oggi) {
    const auto stored = giorno(ultima);
    const auto adesso = giorno(oggi);
    // Warns only when the stored last draw falls after today.
    if (!stored || !adesso || *stored <= *adesso) return std::nullopt;
    return "L'orologio del computer è probabilmente sbagliato: oggi risulta il " +
           data_leggibile(*leggi_data_estrazione(oggi)) +
           ", ma l'archivio contiene estrazioni "
           "fino al " +
           data_leggibile(*leggi_data_estrazione(ultima)) +
           ". Correggere data e ora del sistema; non eliminare le estrazioni, che sono quelle "
           "ufficiali.";
}

// The clock check comes first, so a clock behind the archive gives that message instead of a
// count; one missing draw reads "1 estrazione", more read as an approximate count.
std::optional<std::string> avviso_archivio_fermo(std::string_view ultima, std::string_view adesso) {
    const auto stored = leggi_data_estrazione(ultima);
    if (!stored) return std::nullopt;
    const std::string oggi(adesso.substr(0, 10));
    if (avviso_orologio(*stored, oggi)) {
        return "Orologio del computer sbagliato? Oggi risulta il " + data_leggibile(oggi) +
               ", l'archivio arriva al " + data_leggibile(*stored);
    }
    const std::size_t mancanti = estrazioni_in_calendario_dopo(*stored, adesso);
    if (mancanti == 0) return std::nullopt;
    return "L'archivio si ferma al " + data_leggibile(*stored) + ": da allora " +
           (mancanti == 1 ? std::string("1 estrazione")
                          : "circa " + std::to_string(mancanti) + " estrazioni") +
           " in calendario";
}

}  // namespace quirenza
