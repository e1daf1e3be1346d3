// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pure building blocks of the bet slip and of the basket: stake scaling, progression cost and
// the two texts. Nothing here reads the database, so every rule is checkable on its own.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/pianificazione/motore_pianificazione.h"

namespace quirenza::distinta {

// Far above any real budget, and far below the amounts at which the stakes would lose their
// 0.50 steps in double precision (the lowering loop would then never end) or overflow.
inline constexpr double BUDGET_MASSIMO = 1e12;

// First-shot stakes of the two ambata tickets and of each three-number ticket.
struct Poste {
    double costo_amb = 1.0;
    double costo_tkt = 1.0;
};

// Stakes that make the progression of `piano` fit `budget` where they can: the number of
// times the minimum plan fits the budget in 0.50 steps (at least 1.00), then the ticket stake
// lowered before the ambata stake until the progression's cost fits or both are 1.00.
// A budget that is not a finite number, or beyond any real amount, gives an error.
Esito<Poste> scala_poste(double budget, const PianoSpesa& piano, int ticket);

// Cost of all shots of `piano` as the bet register books them: each shot's stakes are the
// first-shot stakes scaled and rounded to playable amounts.
double costo_progressione(const Poste& poste, int ticket, std::span<const RigaPiano> piano);

// Everything the slip shows besides the forecast.
struct DatiDistinta {
    std::string_view profilo;
    std::string_view ruota;
    std::string_view ruota_gemella;
    bool ruota_consigliata = false;
    Poste poste;
    double costo_effettivo = 0.0;
    double costo_totale_progressione = 0.0;
    int max_colpi = 0;
};

std::string testo_distinta(const DatiDistinta& dati, const Pronostico& pronostico);

// One wheel of the basket: its share of the weights, its budget (its minimum and its share of
// what the minimums leave of the whole budget) and its suggestion.
struct QuotaRuota {
    std::string ruota;
    double quota = 0.0;
    double budget = 0.0;
    double minimo = 0.0;
    Esito<Suggerimento> suggerimento;
};

// Each wheel's budget in a basket of `budget`: its minimum (`minimi`, 0 for a wheel that cannot
// be played) and, of what the minimums leave, a share by `pesi` among the playable wheels. The
// budgets add up to the whole budget while the minimums fit, and to the minimums' sum when they
// do not. A budget that is not a finite number is handed on to every playable wheel as it is,
// for the slip to refuse.
struct BudgetRuota {
    double budget = 0.0;
    double quota = 0.0;  // share of what the minimums leave, 0 to 1
};
std::vector<BudgetRuota> ripartisci_budget(std::span<const double> minimi,
                                           std::span<const double> pesi, double budget);

// Gathers the wheels' suggestions into the basket record and its text.
Basket componi_basket(std::span<const QuotaRuota> quote, double budget_globale, int max_colpi);

}  // namespace quirenza::distinta
