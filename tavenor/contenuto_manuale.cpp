// SPDX-License-Identifier: GPL-3.0-or-later
#include "contenuto_manuale.h"

#include <algorithm>

namespace tavenor {

std::optional<std::string_view> testo_per_titolo(std::span<const VoceManuale> voci,
                                                 std::string_view titolo) {
    // Linear scan comparing titles byte for byte through the member projection; with duplicate
    // titles the first entry in table order wins, and an empty span gives nullopt.
    const auto voce = std::ranges::find(voci, titolo, &VoceManuale::titolo);
    if (voce == voci.end()) return std::nullopt;
    return voce->testo;
}

}  // namespace tavenor
