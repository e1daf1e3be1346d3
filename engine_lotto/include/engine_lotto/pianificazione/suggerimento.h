#pragma once
// The weighted suggestion: forecast, stakes scaled to the budget and the bet slip.

#include <string>

#include "engine_lotto/strategia/pronostico.h"

namespace quirenza {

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
