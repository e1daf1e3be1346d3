// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The weighted suggestion: forecast, stakes scaled to the budget and the bet slip.

#include <optional>
#include <string>

#include "engine_lotto/strategia/pronostico.h"

namespace quirenza {

// The largest budget a plan is made for; a larger one is refused like an amount that does not
// read.
inline constexpr double BUDGET_MASSIMO = 100000.0;

// Why `budget` is refused ("... oltre il massimo di 100.000,00 €"), or nothing.
std::optional<std::string> problema_budget(double budget);

struct Suggerimento {
    std::string ruota;
    Pronostico pronostico;
    std::string spiegazione_testuale;  // the bet slip
    double costo_effettivo = 0.0;
    double costo_totale_progressione = 0.0;
    double costo_amb = 0.0;
    double costo_tkt = 0.0;
};

}  // namespace quirenza
