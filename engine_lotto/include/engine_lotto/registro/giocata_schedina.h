// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A player's own ticket booked in the register like every other bet: filed under the first
// wheel it plays and a profile that names its numbers, with its printed text.

#include <string>

#include "engine_lotto/biglietto.h"
#include "engine_lotto/esito.h"
#include "engine_lotto/registro/motore_registro.h"

namespace quirenza {

// A run of draws a player's ticket may be booked for.
inline constexpr int COLPI_MASSIMI_SCHEDINA = 10;

// "La Mia Schedina 12-34-56": two different tickets on the same wheel are two bets, the same
// ticket twice is refused while open.
std::string profilo_della_schedina(const Biglietto& biglietto);

// The ticket as the player copies it to the shop: numbers, wheels, the stake of each bet type.
std::string testo_della_schedina(const Biglietto& biglietto);

// The bet for `colpi` draws (1 to COLPI_MASSIMI_SCHEDINA) from `data_inizio` (YYYY-MM-DD), its
// stakes fixed or rising by the spending plan; or why the ticket cannot be booked.
Esito<GiocataDaRegistrare> giocata_della_schedina(const Biglietto& biglietto,
                                                  std::string data_inizio, int colpi,
                                                  Progressione progressione);

// What the whole run can cost: each shot at its own stakes.
double costo_impegnato(const GiocataDaRegistrare& giocata);

}  // namespace quirenza
