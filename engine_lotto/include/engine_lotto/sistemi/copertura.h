// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reduced systems at the level of positions: the v chosen numbers are positions 0..v-1 and a
// ticket is a bit mask over them. A guarantee "P if M come out" holds when every M positions
// share at least P with some ticket; P == M is a covering design, M > P a lotto design.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace quirenza::sistemi {

using Maschera = std::uint32_t;  // bit i set: the ticket holds the i-th chosen number

inline constexpr int POSIZIONI_MASSIME = 30;  // fits a 32-bit mask with room to spare

struct Garanzia {
    int sorte = 2;      // P: numbers of one ticket that must be among the drawn ones
    int se_escono = 2;  // M: chosen numbers drawn
};

// Ways of choosing k out of n, exact up to n = 90 (0 when k is out of 0..n).
std::uint64_t binomiale(int n, int k);

struct EsitoVerifica {
    bool verificata = false;
    std::uint64_t casi_verificati = 0;  // every M-subset of the v positions
    std::optional<Maschera> scoperto;   // the first M positions no ticket answers, if any
};

// Checks the guarantee over every M-subset of the v positions, independently of how the
// tickets were built.
EsitoVerifica verifica_garanzia(int v, std::span<const Maschera> biglietti, Garanzia garanzia);

// A lower bound on the tickets of any system with this guarantee: Schönheim's for P == M;
// for M > P the larger of a counting bound and, for P = 2, Turán's.
std::uint64_t limite_inferiore(int v, int k, Garanzia garanzia);

struct ProgressoRicerca {
    int migliore = 0;             // tickets of the smallest verified system so far
    std::uint64_t limite = 0;     // the lower bound: the search stops there
    double frazione_tempo = 0.0;  // share of the time budget used
};

struct OpzioniRicerca {
    std::uint64_t seme = 1;
    std::chrono::milliseconds tempo{2000};
    // Stop as soon as a system of at most this many tickets is found (0: only the bound stops).
    int obiettivo = 0;
    const std::atomic<bool>* ferma = nullptr;
    std::function<void(const ProgressoRicerca&)> progresso;
};

// The smallest system found within the budget: a construction, then a local search that
// drops one ticket at a time and repairs the guarantee by simulated annealing. For a seed the
// sequence of systems found is fixed; the budget or the stop flag decides how far it gets.
// Needs 1 <= P <= M <= v, P <= k < v, v <= POSIZIONI_MASSIME.
std::vector<Maschera> cerca_sistema(int v, int k, Garanzia garanzia, const OpzioniRicerca& opzioni);

}  // namespace quirenza::sistemi
