// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Italian texts of a player's ticket: its exact odds, its check on an evening and its
// history, as the desktop screen shows them.

#include <string>

#include "engine_lotto/biglietto.h"
#include "engine_lotto/quote_biglietto.h"
#include "engine_lotto/registro/verifica_biglietto.h"
#include "engine_lotto/statistiche/storico_biglietto.h"

namespace quirenza {

// Cost, chance of any win, each bet type's chance and return, the ticket's expected return.
std::string testo_quote_biglietto(const QuoteBiglietto& quote);

// The evening's draws, one line per winning combination, and what the ticket is paid.
std::string testo_verifica_biglietto(const VerificaBiglietto& verifica);

// "Se l'avessi giocata": the evenings, money played and won, wins of the types the ticket
// plays, and chance's expectation with its spread.
std::string testo_storico_biglietto(const Biglietto& biglietto, const StoricoBiglietto& storico);

}  // namespace quirenza
