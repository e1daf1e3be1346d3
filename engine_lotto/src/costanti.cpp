/*
 * Looks up a ruota in three constant tables: its twin in RUOTE_GEMELLE, its weight in
 * MARKOWITZ_SHARPE_WEIGHTS, and its spelling in RUOTE. The first two need an exact match.
 * ruota_conosciuta also trims the input and ignores ASCII case, so text typed by a user can be
 * matched.
 */
#include "engine_lotto/costanti.h"

#include <algorithm>
#include <cctype>

#include "testi.h"

namespace quirenza {

// Matches only the first element of each pair, exactly and case-sensitively. A name not in the
// table gives nullopt rather than an empty view.
std::optional<std::string_view> ruota_gemella(std::string_view ruota) {
    const auto it =
        std::ranges::find(RUOTE_GEMELLE, ruota, &decltype(RUOTE_GEMELLE)::value_type::first);
    if (it == RUOTE_GEMELLE.end()) return std::nullopt;
    return it->second;
}

double peso_sharpe(std::string_view ruota) {
    const auto it = std::ranges::find(MARKOWITZ_SHARPE_WEIGHTS, ruota,
                                      &decltype(MARKOWITZ_SHARPE_WEIGHTS)::value_type::first);
    // A ruota missing from the table weighs 1.0 instead of failing.
    return it == MARKOWITZ_SHARPE_WEIGHTS.end() ? 1.0 : it->second;
}

std::optional<std::string_view> ruota_conosciuta(std::string_view nome) {
    const std::string_view pulito = testi::senza_spazi_ai_lati(nome);
    const auto uguale = [pulito](std::string_view ruota) {
        // The length is compared first, so std::equal never reads past pulito. Each byte passes
        // through unsigned char before tolower, so bytes above 127 are not negative. "milano"
        // would match a table entry "Milano".
        return ruota.size() == pulito.size() &&
               std::equal(ruota.begin(), ruota.end(), pulito.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    const auto trovata = std::find_if(RUOTE.begin(), RUOTE.end(), uguale);
    if (trovata == RUOTE.end()) return std::nullopt;
    // Returns the element of RUOTE, not the input, so the caller gets the table's own spelling.
    return *trovata;
}

}  // namespace quirenza
