// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text handed to the archive must be UTF-8: names and slips are shown and exported as such.

#include <string_view>

namespace quirenza {

// True for well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, no
// code point past U+10FFFF.
bool utf8_valido(std::string_view testo);

}  // namespace quirenza
