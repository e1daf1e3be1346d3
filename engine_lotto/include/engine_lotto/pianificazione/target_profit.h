// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The yearly target planner's figures and the head of its plan.

#include <optional>
#include <string>
#include <string_view>

namespace quirenza {

// Draws in a year, as the planner counts them.
inline constexpr double CONCORSI_ANNUI = 208.0;

struct TargetProfit {
    double target_annuo_eur = 0.0;
    double target_per_concorso = 0.0;
    double spesa_effettiva_colpo = 0.0;
    double cassa_sicurezza_consigliata = 0.0;
    // What a year of draws at that stake loses on average, at the least: even the play that
    // returns most per euro (the ambata) gives back less than it takes.
    double perdita_attesa_annua_minima = 0.0;
};

// Why a yearly target is refused ("Il target annuo deve essere maggiore di 0 €."), or nothing:
// a target of 0 or below asks for no plan.
std::optional<std::string> problema_target(double target_annuo_eur);

// The truth the plan stands under: no stake reaches a positive expected profit.
std::string testo_nessun_utile_atteso();

// Head of the yearly target plan for a wheel: first the truth and the expected yearly loss at
// the stake (`perdita_annua`, that of the slip the plan proposes; without a slip, the least
// any play gives), then the target, the target per draw and the stake the target would need
// if the game were fair, framed by lines of equals signs; every line ends with a line feed.
std::string testo_intestazione_target_profit(const TargetProfit& target, std::string_view ruota,
                                             std::optional<double> perdita_annua = std::nullopt);

}  // namespace quirenza
