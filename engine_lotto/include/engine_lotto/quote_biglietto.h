// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exact odds of any ticket: each wheel draws 5 numbers out of 90 without replacement, the
// wheels independently of each other, and the ticket is paid by `paga_biglietto`. Nothing here
// is sampled: every figure comes from counting the draws that matter.

#include <optional>
#include <vector>

#include "engine_lotto/biglietto.h"

namespace quirenza {

// Number of ways of choosing k out of n, as a double (exact for the sizes of the game).
double combinazioni(int n, int k);

// Expected return per euro of a bet type played alone, prizes as the lottery pays them: the
// same for any count of numbers and wheels, prize × C(5, k) / C(90, k). `determinato` is the
// estratto played on one position (prize / 90).
double rendimento_lordo_sorte(Sorte sorte, bool determinato = false);
double rendimento_netto_sorte(Sorte sorte, bool determinato = false);

struct QuotaSorte {
    Sorte sorte = Sorte::estratto;
    bool determinato = false;               // every estratto stake of the ticket is on a position
    double posta = 0.0;                     // euro the ticket plays on this type
    double probabilita_vincita = 0.0;       // at least one winning combination of this type
    double rendimento_netto_per_100 = 0.0;  // euro back for each 100 € on this type, on average
};

struct QuoteBiglietto {
    double costo = 0.0;
    std::vector<QuotaSorte> per_sorte;  // the types the ticket plays, in SORTI order
    double probabilita_vincita = 0.0;   // any win at all on one draw
    // Expected gross and net payout of one draw, the ticket's win cap included.
    double vincita_lorda_attesa = 0.0;
    double vincita_netta_attesa = 0.0;
    // Standard deviation of the net payout of one draw: the spread chance gives around the
    // expectation.
    double deviazione_netta = 0.0;
    // False only for a ticket whose win cap can bind and whose outcomes are too many to count
    // one by one: then the expectations ignore the cap and are an upper bound.
    bool esatte = true;

    double rendimento_lordo_per_100() const;
    double rendimento_netto_per_100() const;
};

// The odds of one draw of a playable ticket (see `problema_biglietto`).
QuoteBiglietto quote_biglietto(const Biglietto& biglietto,
                               const LimitiGioco& limiti = LIMITI_GIOCO);

}  // namespace quirenza
