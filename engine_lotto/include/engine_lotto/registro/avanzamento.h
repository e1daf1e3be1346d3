#pragma once
// Advancement of the open bets after new draws.

#include <string>

namespace quirenza {

// Outcome of one advancement run over the open bets.
struct EsitoAvanzamento {
    int giocate_aperte = 0;  // open bets found; 0 means there was nothing to check
    int elaborate = 0;       // won, advanced or closed in this run
    int in_attesa = 0;       // open bets whose draw was already counted or is missing
};

// Summary shown after an advancement run ("Verificate ed elaborate ..." and, when some bets
// waited, the line about them).
std::string testo_riepilogo_avanzamento(const EsitoAvanzamento& esito);

}  // namespace quirenza
