// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Known algebraic designs that give a reduced system a good start where a local search alone
// rarely gets: Steiner systems, whose tickets each cover only new P-subsets.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine_lotto/sistemi/copertura.h"

namespace quirenza::sistemi {

// The smallest ticket set that the known designs give for "P if P come out" over v positions
// with tickets of k numbers: a design on at least v points is cut down to v (its tickets keep
// what they cover among the remaining points) and its tickets filled up to k. Empty when no
// design applies.
std::vector<Maschera> sistema_da_costruzioni(int v, int k, int sorte);

// A system for "t if t come out" as small as the lower bound, made of whole orbits of tickets
// under a rotation of the positions (one or more cycles of equal length turned together, a
// few positions fixed), as a bounded exact search over the orbits finds it; empty when it
// finds none or the subsets are too many to list.
std::vector<Maschera> sistema_ciclico(int v, int k, int t);

// For "3 if 3 come out" over 13 positions in quadruples: 78 tickets, as many as the lower bound,
// that hold the triples of a Steiner triple system twice and every other triple once, found by
// an exact search seeded by `seme`. Empty for any other v, k, t, or when `fermati` (asked
// every thousand steps or so) stops the search first.
std::vector<Maschera> quadruple_sulle_terne_doppie(int v, int k, int t, std::uint64_t seme,
                                                   const std::function<bool()>& fermati);

}  // namespace quirenza::sistemi
