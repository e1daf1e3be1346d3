// SPDX-License-Identifier: GPL-3.0-or-later
// The multi-wheel basket: one budget spread over the wheels by their fixed weights.
#include <algorithm>

#include "engine_lotto/formato_euro.h"
#include "pianificazione/composizione_distinta.h"

namespace quirenza {

std::optional<std::string> problema_budget(double budget) {
    if (budget <= BUDGET_MASSIMO) return std::nullopt;
    return "Budget di " + format_eur(budget) + " € oltre il massimo di " +
           format_eur(BUDGET_MASSIMO) + " €.";
}

Basket MotorePianificazione::genera_basket_portfolio(std::span<const Ruota> ruote,
                                                     std::string_view profilo_massa,
                                                     double budget_utente_totale,
                                                     int max_colpi) const {
    std::vector<Ruota> distinte;
    for (const Ruota ruota : ruote) {
        if (std::ranges::find(distinte, ruota) == distinte.end()) distinte.push_back(ruota);
    }
    double somma_pesi = 0.0;
    for (const Ruota ruota : distinte)
        somma_pesi += ruota.peso();

    std::vector<distinta::QuotaRuota> quote;
    quote.reserve(distinte.size());
    for (const Ruota ruota : distinte) {
        const double quota = ruota.peso() / somma_pesi;
        const double budget_ruota = budget_utente_totale * quota;
        quote.push_back({std::string(ruota.nome()), quota, budget_ruota,
                         genera_suggerimento_completo_ponderato(ruota, profilo_massa, budget_ruota,
                                                                max_colpi)});
    }
    return distinta::componi_basket(quote, budget_utente_totale, max_colpi);
}

}  // namespace quirenza
