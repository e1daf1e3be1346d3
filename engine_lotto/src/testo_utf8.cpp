// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/testo_utf8.h"

#include <cstddef>

namespace quirenza {

namespace {

bool continuazione(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

// Length of the sequence led by `primo`, 0 when no sequence starts with it; `minimo` and
// `massimo` bound the second byte (they rule out overlong forms, surrogates and code points
// past U+10FFFF).
std::size_t lunghezza(unsigned char primo, unsigned char& minimo, unsigned char& massimo) {
    minimo = 0x80;
    massimo = 0xBF;
    if (primo < 0x80) return 1;
    if (primo >= 0xC2 && primo <= 0xDF) return 2;
    if (primo >= 0xE0 && primo <= 0xEF) {
        if (primo == 0xE0) minimo = 0xA0;
        if (primo == 0xED) massimo = 0x9F;
        return 3;
    }
    if (primo >= 0xF0 && primo <= 0xF4) {
        if (primo == 0xF0) minimo = 0x90;
        if (primo == 0xF4) massimo = 0x8F;
        return 4;
    }
    return 0;
}

}  // namespace

bool utf8_valido(std::string_view testo) {
    std::size_t i = 0;
    while (i < testo.size()) {
        unsigned char minimo = 0;
        unsigned char massimo = 0;
        const std::size_t n = lunghezza(static_cast<unsigned char>(testo[i]), minimo, massimo);
        if (n == 0 || n > testo.size() - i) return false;
        if (n > 1) {
            const auto secondo = static_cast<unsigned char>(testo[i + 1]);
            if (secondo < minimo || secondo > massimo) return false;
            for (std::size_t k = 2; k < n; ++k) {
                if (!continuazione(static_cast<unsigned char>(testo[i + k]))) return false;
            }
        }
        i += n;
    }
    return true;
}

}  // namespace quirenza
