// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A wheel of the Lotto: one of the eleven, made once from the text a user typed or the archive
// stored, and from then on compared, looked up and printed without reading text again.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "engine_lotto/costanti.h"

namespace quirenza {

class Ruota {
public:
    // The wheel `testo` names in any case, with blanks around it or not; nothing for any other
    // text.
    static std::optional<Ruota> da_testo(std::string_view testo);
    // A wheel named in the code itself: a name that is not one of RUOTE does not compile.
    static consteval Ruota di(std::string_view nome) {
        const auto indice =
            static_cast<std::size_t>(std::ranges::find(RUOTE, nome) - RUOTE.begin());
        static_cast<void>(RUOTE.at(indice));
        return Ruota(indice);
    }
    // The eleven wheels, in RUOTE order.
    static std::span<const Ruota, RUOTE.size()> tutte();

    // The name as the archive stores it and the slips print it ("Bari").
    std::string_view nome() const { return RUOTE[indice_]; }
    // Position in RUOTE: the order of every multi-wheel loop and tie-break.
    std::size_t indice() const { return indice_; }
    // The wheel whose draw backs up this one's fixed numbers.
    Ruota gemella() const;
    // The wheel's share of a basket budget, against the other wheels' weights.
    double peso() const;

    friend bool operator==(Ruota, Ruota) = default;
    // clang-tidy 14 takes the comparison with 0 that `a < b` is rewritten to for a null
    // pointer constant.
    // NOLINTNEXTLINE(modernize-use-nullptr)
    friend std::strong_ordering operator<=>(Ruota, Ruota) = default;

private:
    explicit constexpr Ruota(std::size_t indice) : indice_(indice) {}

    std::size_t indice_;
};

}  // namespace quirenza

template <>
struct std::hash<quirenza::Ruota> {
    std::size_t operator()(quirenza::Ruota ruota) const noexcept { return ruota.indice(); }
};
