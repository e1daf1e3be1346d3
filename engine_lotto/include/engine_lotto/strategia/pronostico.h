// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Number selection by profile and the current forecast of a wheel.

#include <array>
#include <string>
#include <vector>

#include "engine_lotto/numeri_lotto.h"

namespace quirenza {

struct MassaNumerica {
    std::vector<int> massa;  // best first
    int f1 = 0;
    int f2 = 0;
    std::vector<int> giranti;
};

struct Pronostico {
    std::string ruota;
    std::vector<int> massa_numerica;
    std::array<int, 2> capigioco_fissi{};
    std::vector<Terzina> terzine_ambo;
    std::vector<Terzina> terzine_terno;
};

}  // namespace quirenza
