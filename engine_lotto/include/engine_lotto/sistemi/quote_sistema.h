// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A system as the shop plays it, one ticket line per combination, and the exact chances it
// gives: five numbers drawn out of ninety on each wheel, the wheels independent.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine_lotto/biglietto.h"
#include "engine_lotto/esito.h"
#include "engine_lotto/ruota.h"
#include "engine_lotto/sistemi/sistema.h"

namespace quirenza::sistemi {

// Euro staked on every ticket of the system for each bet type, by indice_sorte.
using Poste = std::array<double, SORTI.size()>;

// "ambo=1 terno=0,50": bet types and their stake per ticket, amounts as people type them.
Esito<Poste> leggi_puntate(std::string_view testo);
// 1 € on the guarantee's bet type, on the ambo for an integral system.
Poste puntate_predefinite(const std::optional<Garanzia>& garanzia);

// The system's tickets as lines of one ticket, each with the stakes on the wheels.
Biglietto biglietto_del_sistema(const Sistema& sistema, const Poste& poste,
                                std::span<const Ruota> ruote);
// Why the stakes cannot be played on each ticket of `classe` numbers (the game's grid, minimum
// and cap of one ticket, bet types the tickets are too small for), or nothing.
std::optional<std::string> problema_puntate(int classe, const Poste& poste,
                                            std::span<const Ruota> ruote);

// Chance that at least `se_escono` of `v` chosen numbers are among the five drawn on a wheel.
double probabilita_condizione(int v, int se_escono);
// Chance that something happening with chance `p` on one wheel happens on at least one of
// `ruote` wheels at the same draw.
double su_piu_ruote(double p, int ruote);

// By indice_sorte: chance that at least one ticket holds enough drawn numbers for that bet
// type on one wheel (0 for types larger than the tickets). Exact: every way the draw can meet
// the chosen numbers is weighed.
std::array<double, SORTI.size()> probabilita_vincite(const Sistema& sistema);

// Net euro returned on average per euro of these stakes: it depends on the bet types alone.
double rendimento_netto_poste(const Poste& poste);

// The line above the tickets: the condition's chance, the wins' chances, cost and return.
std::string riepilogo_sistema(const Sistema& sistema, const Poste& poste, int ruote);

// What the system is, the wheels, the stakes of each ticket and the cost, a line each.
std::string intestazione_sistema(const Sistema& sistema, const Poste& poste,
                                 std::span<const Ruota> ruote);
// The system as the player takes it to the shop: its heading, then one ticket a line.
std::string testo_per_ricevitoria(const Sistema& sistema, const Poste& poste,
                                  std::span<const Ruota> ruote);

// One row a ticket, semicolons and decimal commas as the register's export: its number, the
// numbers, the wheels, the stake of each bet type and the cost.
std::string csv_sistema(const Sistema& sistema, const Poste& poste, std::span<const Ruota> ruote);

}  // namespace quirenza::sistemi
