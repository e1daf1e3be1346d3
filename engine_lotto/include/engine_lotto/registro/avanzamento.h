// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Advancement of the register after new or changed draws.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quirenza {

// A bet named in the summary, with the reason in plain Italian.
struct NotaGiocata {
    std::int64_t id = 0;
    std::string motivo;
};

// Outcome of one advancement run over the register.
struct EsitoAvanzamento {
    int giocate_aperte = 0;             // open bets before the run
    int elaborate = 0;                  // bets that played at least one new draw
    int in_attesa = 0;                  // open bets that played none
    std::vector<NotaGiocata> corrette;  // bets whose booked history changed, and why
    std::vector<NotaGiocata> attese;    // the waiting bets and the draw each one waits for
    // Bets left as booked because they cannot be replayed (a slip whose stakes cannot be read).
    std::vector<NotaGiocata> da_controllare;
    // Set when the run took this month's played money past the monthly limit: what it says.
    std::optional<std::string> limite_superato;
};

// Summary shown after an advancement run: the bets played, the bets corrected and why, and
// the draw each waiting bet needs.
std::string testo_riepilogo_avanzamento(const EsitoAvanzamento& esito);

}  // namespace quirenza
