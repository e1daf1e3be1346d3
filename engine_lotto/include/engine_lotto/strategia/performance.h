// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A method's historical figures as the leaderboard holds them.

#include <string>

namespace quirenza {

struct PerformanceMetodo {
    double win_rate = 0.0;
    double roi = 0.0;
    int stasi_min = 0;
    std::string ruota_min;
    int stasi_max = 0;
    std::string ruota_max;
};

}  // namespace quirenza
