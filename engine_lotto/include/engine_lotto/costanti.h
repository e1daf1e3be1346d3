// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lotto domain constants shared by the whole engine.

#include <array>
#include <string_view>
#include <utility>

namespace quirenza {

// Order matters: cache loading, every multi-wheel loop and every tie-break follow it.
inline constexpr std::array<std::string_view, 11> RUOTE = {
    "Bari",    "Cagliari", "Firenze", "Genova",  "Milano",   "Napoli",
    "Palermo", "Roma",     "Torino",  "Venezia", "Nazionale"};

// Nazionale points to Roma while Roma's twin is Firenze: the map is not symmetric.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 11> RUOTE_GEMELLE = {{
    {"Bari", "Venezia"},
    {"Venezia", "Bari"},
    {"Cagliari", "Palermo"},
    {"Palermo", "Cagliari"},
    {"Firenze", "Roma"},
    {"Roma", "Firenze"},
    {"Genova", "Torino"},
    {"Torino", "Genova"},
    {"Milano", "Napoli"},
    {"Napoli", "Milano"},
    {"Nazionale", "Roma"},
}};

inline constexpr std::array<std::pair<std::string_view, double>, 11> MARKOWITZ_SHARPE_WEIGHTS = {{
    {"Bari", 1.18},
    {"Milano", 1.18},
    {"Napoli", 1.15},
    {"Roma", 1.15},
    {"Cagliari", 1.0},
    {"Firenze", 0.95},
    {"Genova", 0.95},
    {"Palermo", 0.95},
    {"Torino", 1.0},
    {"Venezia", 1.05},
    {"Nazionale", 0.85},
}};

// Net prizes per euro staked.
inline constexpr double PREMIO_NETTO_AMBATA_SINGOLA = 10.334;
inline constexpr double PREMIO_NETTO_AMBO_TERZINA = 230.0 / 3.0;
inline constexpr double PREMIO_NETTO_TERNO_TERZINA = 4140.0;

inline constexpr std::string_view NOME_FILE_DB = "archivio_lotto.db";
inline constexpr std::string_view NOME_CARTELLA_DATI = "QuirenzaEnterprise";

inline constexpr std::string_view PROFILO_PREDEFINITO = "Thermodynamic Risk Guard";

// The five profiles offered by the screens, in search order.
inline constexpr std::array<std::string_view, 5> PROFILI_BENCHMARK = {
    "Kinetic Momentum Rotation", "Thermodynamic Risk Guard", "QMC Phase Rotation",
    "TDA Vietoris-Rips Persistence", "Conway Knot 4D Engine"};

// All ten profiles of the leaderboard recomputation, in order.
inline constexpr std::array<std::string_view, 10> PROFILI_LEADERBOARD = {
    "Kinetic Momentum Rotation",
    "Thermodynamic Risk Guard",
    "QMC Phase Rotation",
    "TDA Vietoris-Rips Persistence",
    "Conway Knot 4D Engine",
    "Harmonic Wavelet De-noising",
    "Markov Chain State Transition",
    "Orthogonal Volatility Breakout",
    "Fractal Dimension Rescale",
    "Multi-Wheel Cluster Coherence"};

}  // namespace quirenza
