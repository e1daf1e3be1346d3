// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a value falls among many: the measure every comparison with chance uses.

#include <span>
#include <vector>

namespace quirenza {

// Share of `valori` below `valore`, ties counting half, 0 to 100 (0 when there is none).
double quota_sotto(std::span<const double> valori, double valore);

// Percentile (0 to 100) of `valori` by linear interpolation between the sorted values.
double percentile(std::vector<double> valori, double quale);

}  // namespace quirenza
