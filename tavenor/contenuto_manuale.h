// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The manual's fixed texts. They are written for a monospace font: headings framed by lines of
// 80 "=" characters, sub-headings by lines of 80 "-", lines of at most 120 characters, and every
// text ends with a line break.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavenor {

// One entry of a topic menu: the title is the menu entry and, after "📄 ", the heading above
// the text.
struct VoceManuale {
    std::string_view titolo;
    std::string_view testo;
};

// Shown when the window opens; it names the publisher from the build-time settings, so it is
// composed once at start-up rather than written as one literal.
extern const std::string TESTO_BENVENUTO_INIZIALE;

// Table order is menu order.
extern const std::array<VoceManuale, 4> SEZIONI_QUICK_START;
extern const std::array<VoceManuale, 12> SEZIONI_MANUALE_INTEGRALE;

// Text of the "Info Release & Disclaimer" box; publisher values from the build-time settings.
std::string testo_info_release();

// The text filed under exactly this title, if the table has it.
std::optional<std::string_view> testo_per_titolo(std::span<const VoceManuale> voci,
                                                 std::string_view titolo);

}  // namespace tavenor
