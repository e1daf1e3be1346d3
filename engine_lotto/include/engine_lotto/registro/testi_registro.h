// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts and readings of the register screen.

#include <string>
#include <string_view>

#include "engine_lotto/registro/giocate.h"

namespace quirenza {

// How the register reads a bet's state text.
enum class StatoGiocata { InCorso, Vinta, Persa, Altro };
StatoGiocata classifica_stato(std::string_view stato);

// The instruction sheet of the next shot of a bet, stored slip included.
std::string testo_istruzioni_prossimo_colpo(const IstruzioniColpo& istruzioni);

}  // namespace quirenza
