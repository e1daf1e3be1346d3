#pragma once
// The yearly target planner's figures.

namespace quirenza {

// Draws in a year, as the planner counts them.
inline constexpr double CONCORSI_ANNUI = 208.0;

struct TargetProfit {
    double target_annuo_eur = 0.0;
    double target_per_concorso = 0.0;
    double spesa_effettiva_colpo = 0.0;
    double cassa_sicurezza_consigliata = 0.0;
};

}  // namespace quirenza
