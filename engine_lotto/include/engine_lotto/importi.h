// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Euro amounts as people type them, shared by every screen and the command line.

#include <optional>
#include <string>
#include <string_view>

namespace quirenza {

// A non-negative amount written with Italian or international separators: "10.000" is ten
// thousand, "1.000,50" and "1,000.50" are one thousand and a half, "1000.50" and "120,5" carry
// decimals. A comma alone is always the decimal mark; a point alone is a thousands mark when
// three digits follow it and the digits before it form a proper group ("10.000", "1.000.000").
// Blanks around the amount and a euro sign after it are allowed. Anything else (letters, an
// empty text, a sign, NaN or infinity, misplaced separators) gives nothing.
std::optional<double> leggi_importo(std::string_view testo);

// The message shown when `testo` is not an amount.
std::string messaggio_importo_non_valido(std::string_view testo);

}  // namespace quirenza
