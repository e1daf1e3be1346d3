// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One budget spread over several wheels.

#include <string>
#include <utility>
#include <vector>

#include "engine_lotto/pianificazione/suggerimento.h"

namespace quirenza {

struct Basket {
    std::vector<std::pair<std::string, Suggerimento>> risultati_ruote;  // input order
    double costo_effettivo_totale = 0.0;
    double costo_totale_progressione = 0.0;
    // False when no slip came out, or when the slips' minimum stakes commit more than the
    // budget: the screen shows its verdict in red.
    bool conforme = false;
    std::string spiegazione_testuale;
};

// The basket's last line: conforming, the budget exceeded by the minimum stakes, or no slip.
std::string testo_verdetto_basket(const Basket& basket, double budget_globale);

}  // namespace quirenza
