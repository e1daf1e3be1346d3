// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The planning layer of the engine: stakes, spending plan, bet slip, basket and target planner,
// over the strategy layer.

#include <span>
#include <string>
#include <string_view>

#include "engine_lotto/esito.h"
#include "engine_lotto/pianificazione/basket.h"
#include "engine_lotto/pianificazione/piano_spesa.h"
#include "engine_lotto/pianificazione/suggerimento.h"
#include "engine_lotto/pianificazione/target_profit.h"
#include "engine_lotto/ruota.h"
#include "engine_lotto/strategia/motore_strategia.h"

namespace quirenza {

class MotorePianificazione : public MotoreStrategia {
public:
    using MotoreStrategia::MotoreStrategia;

    // Stakes and spending plan.
    static double calcola_montante_kelly_parziale(int colpo, double frazione_kelly = 0.25,
                                                  std::string_view profilo_massa = "MIF");
    // Stake of one ticket at a shot: the multiplier rounded to 0.50 (half to even), >= 1.00.
    static double posta_del_colpo(int colpo);
    PianoSpesa calcola_piano_spesa_minima(Ruota ruota, std::string_view profilo_massa,
                                          int max_colpi) const;

    // Bet slip, basket, target planner.
    Esito<Suggerimento> genera_suggerimento_completo_ponderato(Ruota ruota,
                                                               std::string_view profilo_massa,
                                                               double budget_utente_totale,
                                                               int max_colpi) const;
    // A wheel named twice is one wheel with one share.
    Basket genera_basket_portfolio(std::span<const Ruota> ruote, std::string_view profilo_massa,
                                   double budget_utente_totale, int max_colpi) const;
    static TargetProfit calcola_target_profit_annuo(double target_annuo_eur = 10000.0);
};

}  // namespace quirenza
