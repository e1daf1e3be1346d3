// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a system costs and the exact chances it gives: five numbers drawn out of ninety on
// each wheel, the wheels independent, prizes paid net of the withholding.

#include <array>
#include <string>

#include "engine_lotto/esito.h"
#include "engine_lotto/sistemi/sistema.h"

namespace quirenza::sistemi {

inline constexpr int SORTI = 5;

// Euro staked on each ticket for each bet type (index 1..5; 0 unused).
struct Puntate {
    std::array<double, SORTI + 1> per_sorte{};
    double totale() const;
};

inline constexpr double PASSO_PUNTATA = 0.50;
inline constexpr double PUNTATA_MINIMA_BIGLIETTO = 1.00;
inline constexpr double PUNTATA_MASSIMA_BIGLIETTO = 200.00;

// "ambo=1 terno=0,50": a bet type and its stake per ticket, amounts as people type them.
Esito<Puntate> leggi_puntate(std::string_view testo);
// Stakes on the 0,50 grid, a bet type no larger than the ticket, 1,00 to 200,00 a ticket.
EsitoVuoto controlla_puntate(const Puntate& puntate, int classe);
// 1 € on the guarantee's bet type, on the ambo for an integral system.
Puntate puntate_predefinite(const Sistema& sistema);

// Chance that at least `se_escono` of `v` chosen numbers are among the five drawn on a wheel.
double probabilita_condizione(int v, int se_escono);
// Chance that something happening with chance `p` on one wheel happens on at least one of
// `ruote` wheels at the same draw.
double su_piu_ruote(double p, int ruote);

// Index j: chance that at least one ticket holds j drawn numbers on one wheel (0 above the
// ticket size). Exact: every way the draw can meet the chosen numbers is weighed.
std::array<double, SORTI + 1> probabilita_vincite(const Sistema& sistema);

// Net euro returned on average per euro staked on one bet type, and for the stakes together.
double rendimento_sorte(int sorte);
double rendimento_puntate(const Puntate& puntate);

double costo_sistema(const Sistema& sistema, const Puntate& puntate);

// The line above the tickets: the condition's chance, the wins' chances, cost and return.
std::string riepilogo_sistema(const Sistema& sistema, const Puntate& puntate, int ruote);

}  // namespace quirenza::sistemi
