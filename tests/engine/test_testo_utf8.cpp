// SPDX-License-Identifier: GPL-3.0-or-later
// Only well-formed UTF-8 passes: the bytes a Latin-1 file or a broken terminal would hand in
// are caught before they reach the archive.
#include <gtest/gtest.h>

#include <string>

#include "engine_lotto/testo_utf8.h"

using quirenza::utf8_valido;

TEST(TestoUtf8, BenFormatoAccettatoIlRestoNo) {
    const std::pair<std::string, bool> casi[] = {
        {"", true},
        {"Bari", true},
        {"Città 🎯 €", true},
        {"\x7F", true},
        {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
        {"Citt\xE0", false},          // Latin-1 à
        {"\x80", false},              // stray continuation
        {"\xC0\xAF", false},          // overlong "/"
        {"\xE0\x80\xAF", false},      // overlong, three bytes
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xE2\x82", false},      // cut short
        {"\xE2\x28\xAC", false},  // bad continuation
        {std::string("a\0b", 3), true},
    };
    for (const auto& [testo, atteso] : casi) {
        EXPECT_EQ(utf8_valido(testo), atteso) << testo;
    }
}
