// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the archive text: the wheel codes it may carry, and what a reading gives besides the
// draws (the wheels of its newest date, the dated lines that gave no draw).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quirenza {

// The wheel codes the archive text may carry, full names and abbreviations, with the wheel of
// RUOTE each stands for.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 24> CODICI_RUOTE = {{
    {"BARI", "Bari"},         {"BA", "Bari"},
    {"CAGLIARI", "Cagliari"}, {"CA", "Cagliari"},
    {"FIRENZE", "Firenze"},   {"FI", "Firenze"},
    {"GENOVA", "Genova"},     {"GE", "Genova"},
    {"MILANO", "Milano"},     {"MI", "Milano"},
    {"NAPOLI", "Napoli"},     {"NA", "Napoli"},
    {"PALERMO", "Palermo"},   {"PA", "Palermo"},
    {"ROMA", "Roma"},         {"RM", "Roma"},
    {"RO", "Roma"},           {"TORINO", "Torino"},
    {"TO", "Torino"},         {"VENEZIA", "Venezia"},
    {"VE", "Venezia"},        {"NAZIONALE", "Nazionale"},
    {"NZ", "Nazionale"},      {"RN", "Nazionale"},
}};

// Wheels of the most recent accepted date, in order of first appearance.
using UltimeEstrazioni = std::vector<std::pair<std::string, std::array<int, 5>>>;

// Dated lines of the file that gave no draw, by reason.
struct RigheScartate {
    std::size_t data_futura = 0;      // after today
    std::size_t data_non_valida = 0;  // no calendar day, or before 1871-01-01
    std::size_t senza_ruota = 0;      // no known wheel code
    std::size_t numeri_mancanti = 0;  // fewer than five numbers from 1 to 90
    std::size_t totale() const {
        return data_futura + data_non_valida + senza_ruota + numeri_mancanti;
    }
};

}  // namespace quirenza
