// The multi-wheel basket: one budget spread over the wheels by their fixed weights.
#include "engine_lotto/costanti.h"
#include "pianificazione/composizione_distinta.h"

namespace quirenza {

Basket Strategy72Engine::genera_basket_portfolio(std::span<const std::string> ruote,
                                                 std::string_view profilo_massa,
                                                 double budget_utente_totale, int max_colpi) const {
    double somma_pesi = 0.0;
    for (const std::string& ruota : ruote)
        somma_pesi += peso_sharpe(ruota);

    std::vector<distinta::QuotaRuota> quote;
    quote.reserve(ruote.size());
    for (const std::string& ruota : ruote) {
        const double quota = peso_sharpe(ruota) / somma_pesi;
        const double budget_ruota = budget_utente_totale * quota;
        quote.push_back({ruota, quota, budget_ruota,
                         genera_suggerimento_completo_ponderato(ruota, profilo_massa, budget_ruota,
                                                                max_colpi)});
    }
    return distinta::componi_basket(quote, budget_utente_totale, max_colpi);
}

}  // namespace quirenza
