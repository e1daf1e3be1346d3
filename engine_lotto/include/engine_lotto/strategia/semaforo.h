// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The traffic-light signal of a method on a wheel.

#include <optional>
#include <string>

namespace quirenza {

struct Semaforo {
    std::string stato;      // "ROSSO", "GIALLO" or "VERDE"
    std::string messaggio;  // `conteggio` with the chance line, where it was computed
    // The counted window, the whole run and the rule the colour comes from.
    std::string conteggio;
    std::string colore_hex;
    int vinti = 0;  // won cycles of the light's backtest
    int cicli = 0;  // cycles of the light's backtest
    // Share (a probability, 0 to 1) of seeded runs of the same backtest with random numbers whose
    // light is at least as good; absent where only the colour was needed (the configuration
    // search).
    std::optional<double> probabilita_caso;
};

}  // namespace quirenza
