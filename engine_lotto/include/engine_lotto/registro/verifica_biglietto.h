// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A player's own ticket checked against the draws of one evening: each winning combination
// with its wheel, and the amount the lottery pays for the ticket, gross and net.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine_lotto/biglietto.h"
#include "engine_lotto/esito.h"

namespace quirenza {

struct VerificaBiglietto {
    std::string data;  // YYYY-MM-DD
    // The numbers drawn that evening on each wheel the ticket plays, in RUOTE order.
    std::vector<std::pair<Ruota, std::array<std::uint8_t, 5>>> estrazioni;
    std::vector<VincitaCombinazione> dettaglio;  // before the ticket's win cap
    double vincita_lorda = 0.0;                  // what the ticket is paid, the cap applied
    double vincita_netta = 0.0;
    bool tetto_applicato = false;  // the combinations add up to more than one ticket pays
    double costo = 0.0;
};

// `data` is YYYY-MM-DD. Fails with an Italian reason for a ticket the game does not allow, and
// when a wheel it plays has no draw stored for that evening (then nothing is paid).
Esito<VerificaBiglietto> verifica_biglietto(const Biglietto& biglietto, std::string_view data,
                                            const std::string& db_path);

}  // namespace quirenza
