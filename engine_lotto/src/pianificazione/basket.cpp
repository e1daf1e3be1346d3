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
    // Every wheel that can be played gets its minimum first, then a share of what is left: the
    // basket never commits more than the budget while the minimums fit.
    std::vector<double> minimi;
    std::vector<double> pesi;
    for (const Ruota ruota : distinte) {
        minimi.push_back(
            estrazioni_sufficienti(ruota)
                ? calcola_piano_spesa_minima(ruota, profilo_massa, max_colpi).costo_totale_assoluto
                : 0.0);
        pesi.push_back(ruota.peso());
    }
    const auto budget_ruote = distinta::ripartisci_budget(minimi, pesi, budget_utente_totale);

    std::vector<distinta::QuotaRuota> quote;
    quote.reserve(distinte.size());
    for (std::size_t i = 0; i < distinte.size(); ++i) {
        const auto [budget_ruota, quota] = budget_ruote[i];
        quote.push_back({std::string(distinte[i].nome()), quota, budget_ruota, minimi[i],
                         genera_suggerimento_completo_ponderato(distinte[i], profilo_massa,
                                                                budget_ruota, max_colpi)});
    }
    return distinta::componi_basket(quote, budget_utente_totale, max_colpi);
}

}  // namespace quirenza
