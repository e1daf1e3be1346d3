// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/percentili.h"

#include <algorithm>
#include <cstddef>

namespace quirenza {

// Rank of `valore` among `valori` in percent, with ties counting half. For {1, 2, 2, 3} and 2 the
// rank is (1 + 0.5 + 0.5) / 4 * 100 = 50.
double quota_sotto(std::span<const double> valori, double valore) {
    if (valori.empty()) return 0.0;
    double sotto = 0.0;
    for (const double v : valori)
        sotto += v < valore ? 1.0 : (v == valore ? 0.5 : 0.0);
    return sotto / static_cast<double>(valori.size()) * 100;
}

double percentile(std::vector<double> valori, double quale) {
    if (valori.empty()) return 0.0;
    std::ranges::sort(valori);
    // With 4 values and `quale` 50, posto is 1.5, so the result lies halfway between the second
    // and third sorted values.
    const double posto =
        std::clamp(quale, 0.0, 100.0) / 100 * static_cast<double>(valori.size() - 1);
    const auto sotto = static_cast<std::size_t>(posto);
    if (sotto + 1 >= valori.size()) return valori.back();
    return valori[sotto] +
           (posto - static_cast<double>(sotto)) * (valori[sotto + 1] - valori[sotto]);
}

}  // namespace quirenza
