// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The strategy engine: number selection, backtest, traffic light, performance lookup,
// best configuration, stakes and spending plan, bet slip, basket, target planner and the
// bet register. It holds only its database path; every screen makes a fresh one per action.
// Each area declares and defines its own layer (MotoreStrategia, MotorePianificazione,
// MotoreRegistro); this class is the top of the stack and adds nothing.

#include "engine_lotto/registro/motore_registro.h"

namespace quirenza {

class Strategy72Engine : public MotoreRegistro {
public:
    using MotoreRegistro::MotoreRegistro;
};

}  // namespace quirenza
