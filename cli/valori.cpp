// Checks of the values typed on the command line, with Italian messages.
#include <charconv>
#include <limits>
#include <string>

#include "contesto.h"
#include "engine_lotto/archivio/InserimentoManuale.h"
#include "engine_lotto/importi.h"

namespace quirenza::cli {

CLI::Validator intero_tra(long long minimo, long long massimo) {
    return CLI::Validator(
        [minimo, massimo](std::string& testo) -> std::string {
            long long valore = 0;
            const char* const fine = testo.data() + testo.size();
            const auto [letto_fino_a, errore] = std::from_chars(testo.data(), fine, valore);
            if (testo.empty() || errore != std::errc{} || letto_fino_a != fine) {
                return "\"" + testo + "\" non è un numero intero";
            }
            if (valore < minimo || valore > massimo) {
                return std::to_string(valore) + " è fuori dall'intervallo consentito (" +
                       std::to_string(minimo) + "-" + std::to_string(massimo) + ")";
            }
            return {};
        },
        "INTERO");
}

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

CLI::Validator data_aaaa_mm_gg() {
    return CLI::Validator(
        [](std::string& testo) -> std::string {
            if (data_estrazione_valida(testo)) return {};
            return "data non valida: \"" + testo +
                   "\" (un giorno del calendario nel formato AAAA-MM-GG)";
        },
        "AAAA-MM-GG");
}

}  // namespace quirenza::cli
