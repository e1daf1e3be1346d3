#include "engine_lotto/costanti.h"

#include <algorithm>

namespace quirenza {

std::optional<std::string_view> ruota_gemella(std::string_view ruota) {
    const auto it =
        std::ranges::find(RUOTE_GEMELLE, ruota, &decltype(RUOTE_GEMELLE)::value_type::first);
    if (it == RUOTE_GEMELLE.end()) return std::nullopt;
    return it->second;
}

double peso_sharpe(std::string_view ruota) {
    const auto it = std::ranges::find(MARKOWITZ_SHARPE_WEIGHTS, ruota,
                                      &decltype(MARKOWITZ_SHARPE_WEIGHTS)::value_type::first);
    return it == MARKOWITZ_SHARPE_WEIGHTS.end() ? 1.0 : it->second;
}

}  // namespace quirenza
