// The multi-wheel basket: one budget spread over the wheels by their fixed weights.
#include <algorithm>

#include "engine_lotto/costanti.h"
#include "engine_lotto/formato_euro.h"
#include "pianificazione/composizione_distinta.h"

namespace quirenza {

std::optional<std::string> problema_budget(double budget) {
    if (budget <= BUDGET_MASSIMO) return std::nullopt;
    return "Budget di " + format_eur(budget) + " € oltre il massimo di " +
           format_eur(BUDGET_MASSIMO) + " €.";
}

Basket MotorePianificazione::genera_basket_portfolio(std::span<const std::string> ruote,
                                                     std::string_view profilo_massa,
                                                     double budget_utente_totale,
                                                     int max_colpi) const {
    // A wheel named twice ("Bari bari") is one wheel with one share.
    std::vector<std::string> distinte;
    for (const std::string& nome : ruote) {
        const auto conosciuta = ruota_conosciuta(nome);
        std::string ruota = conosciuta ? std::string(*conosciuta) : nome;
        if (std::ranges::find(distinte, ruota) == distinte.end())
            distinte.push_back(std::move(ruota));
    }
    double somma_pesi = 0.0;
    for (const std::string& ruota : distinte)
        somma_pesi += peso_sharpe(ruota);

    std::vector<distinta::QuotaRuota> quote;
    quote.reserve(distinte.size());
    for (const std::string& ruota : distinte) {
        const double quota = peso_sharpe(ruota) / somma_pesi;
        const double budget_ruota = budget_utente_totale * quota;
        quote.push_back({ruota, quota, budget_ruota,
                         genera_suggerimento_completo_ponderato(ruota, profilo_massa, budget_ruota,
                                                                max_colpi)});
    }
    return distinta::componi_basket(quote, budget_utente_totale, max_colpi);
}

}  // namespace quirenza
