#pragma once
// The yearly target planner's figures and the head of its plan.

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
};

// Head of the yearly target plan for a wheel: the target, the target per draw and the stake,
// framed by lines of equals signs; every line ends with a line feed.
std::string testo_intestazione_target_profit(const TargetProfit& target, std::string_view ruota);

}  // namespace quirenza
