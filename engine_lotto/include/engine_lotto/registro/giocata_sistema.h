// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A system booked in the register as one bet: each of its tickets is a line of the bet's
// ticket, at the same stakes on the same wheels, so the advancement settles it as it settles
// every other bet.

#include <span>
#include <string>

#include "engine_lotto/esito.h"
#include "engine_lotto/registro/giocata_schedina.h"
#include "engine_lotto/registro/motore_registro.h"
#include "engine_lotto/ruota.h"
#include "engine_lotto/sistemi/quote_sistema.h"
#include "engine_lotto/sistemi/sistema.h"

namespace quirenza {

// "Sistema 01-02-03-04 a 3, ambo se escono 3" or "Sistema integrale 05-17-42 a 2": one open
// bet per system and wheel, as for a ticket.
std::string profilo_del_sistema(const sistemi::Sistema& sistema);

// The system as one bet for `colpi` draws (1 to COLPI_MASSIMI_SCHEDINA) from `data_inizio`
// (YYYY-MM-DD), filed under the first wheel it plays, with the shop's text as its slip; or
// why it cannot be booked (no wheel, stakes the game refuses, a cost over one ticket's cap).
//
// Every shot plays the first shot's stakes: a system is a fixed set of tickets the player
// copies to the shop each time, and raising its stakes shot by shot would multiply a cost that
// is already many tickets wide.
Esito<GiocataDaRegistrare> giocata_del_sistema(const sistemi::Sistema& sistema,
                                               const sistemi::Poste& poste,
                                               std::span<const Ruota> ruote,
                                               std::string data_inizio, int colpi);

}  // namespace quirenza
