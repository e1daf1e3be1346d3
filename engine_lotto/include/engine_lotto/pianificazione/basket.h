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
    std::string spiegazione_testuale;
};

}  // namespace quirenza
