#pragma once
// The yearly target planner's figures.

namespace quirenza {

struct TargetProfit {
    double target_annuo_eur = 0.0;
    double target_per_concorso = 0.0;
    double spesa_effettiva_colpo = 0.0;
    double cassa_sicurezza_consigliata = 0.0;
};

}  // namespace quirenza
