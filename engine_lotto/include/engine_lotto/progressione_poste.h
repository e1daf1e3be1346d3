// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How stakes grow shot by shot: the same progression prices the backtest's shots, the slip's
// plan and the register's bookings.

namespace quirenza {

// The multiplier of shot `colpo` (1-based) over the first shot's stake; shots past the table
// keep its last value.
double moltiplicatore_del_colpo(int colpo);

// The stake of shot `colpo` for a first-shot stake of `posta_iniziale`: times the shot's
// multiplier (at least 1), rounded to the nearest multiple of 0,50 € with a quarter going up
// (2,25 gives 2,50), and at least 1,00 €. The slip's committed total and the bet register both
// price later shots with it, so what the slip promises is what the register books.
double posta_scalata(double posta_iniziale, int colpo);

// The stake on one bet type of a player's own ticket at shot `colpo`: times the shot's
// multiplier (at least 1), rounded to the nearest multiple of 0,50 € with a quarter going up,
// never below the first shot's stake.
double posta_di_sorte_scalata(double posta_iniziale, int colpo);

// Cost of shot `colpo`: two ambata tickets and `ticket` three-number tickets, each stake scaled
// from its first-shot stake.
double costo_colpo_scalato(double posta_ambata, double posta_ticket, int ticket, int colpo);

}  // namespace quirenza
