// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/formato_euro.h"
#include "testi.h"

#include <cmath>

namespace quirenza {

// Puts a dot before each group of three digits counted from the right: "1234567" gives
// "1.234.567", while "123" stays as it is. The input must hold digits only, with no sign.
std::string cifre_con_migliaia(std::string_view cifre) {
    std::string testo;
    for (std::size_t i = 0; i < cifre.size(); ++i) {
        if (i > 0 && (cifre.size() - i) % 3 == 0) testo += '.';
        testo += cifre[i];
    }
    return testo;
}

std::string intero_con_migliaia(std::uint64_t valore) {
    return cifre_con_migliaia(std::to_string(valore));
}

std::string format_eur(double val) {
    // NaN and infinities skip the grouping and come back in std::to_string form.
    if (!std::isfinite(val)) return std::to_string(val);
    // printf rounds the exact binary value, ties to even, and keeps the sign of -0.004.
    const std::string fisso = testi::numero("%.2f", val);

    // -1234.5 becomes "-1234.50" and then "-1.234,50". The sign is cut off before grouping, so no
    // dot lands right after it.
    const bool negativo = fisso.front() == '-';
    const auto punto = fisso.find('.');
    const std::string intera = fisso.substr(negativo ? 1 : 0, punto - (negativo ? 1 : 0));

    std::string risultato = negativo ? "-" : "";
    risultato += cifre_con_migliaia(intera);
    risultato += ',';
    risultato += fisso.substr(punto + 1);
    return risultato;
}

}  // namespace quirenza
