// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/registro/verifica_giocata.h"

#include <algorithm>
#include <cmath>

#include "archivio/filtro_estrazioni.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/registro/motore_registro.h"
#include "pianificazione/composizione_distinta.h"
#include "testi.h"

namespace quirenza {

// The first reason found is returned, in this order, and nullopt means the bet is accepted. NaN
// and infinite costs fail isfinite, so they get the same message as a zero cost.
std::optional<std::string> motivo_rifiuto_giocata(double costo, std::string_view distinta) {
    if (!std::isfinite(costo) || costo <= 0) {
        return std::string("il costo della prima giocata deve essere maggiore di zero");
    }
    if (costo > distinta::BUDGET_MASSIMO) {
        return "il costo della prima giocata supera " + format_eur(distinta::BUDGET_MASSIMO) +
               " €, il massimo che il programma pianifica";
    }
    if (testi::senza_spazi_ai_lati(distinta).empty()) return std::string("la distinta è vuota");
    // The size limit is checked before the slip is parsed, so an oversized text never reaches
    // leggi_distinta. The slip is then accepted only when exactly two fixed numbers are read from
    // it.
    if (distinta.size() > DIMENSIONE_MASSIMA_DISTINTA) {
        return std::string("la distinta supera 64 KiB: non è una distinta del programma");
    }
    if (MotoreRegistro::leggi_distinta(distinta).fissi.size() != 2) {
        return std::string(
            "la distinta non ha la riga dei numeri fissi (\"PERNI FISSI: F1=.. | F2=..\")");
    }
    return std::nullopt;
}

}  // namespace quirenza
