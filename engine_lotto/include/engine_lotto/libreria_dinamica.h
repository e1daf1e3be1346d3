// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shared library opened when a feature first needs it, not when the process starts: every
// library linked at start, with all it pulls in, is paid by every command, also by the many
// that never use it.

#include <stdexcept>
#include <string>

namespace quirenza {

// The library stays loaded for the rest of the process: worker threads may still be inside it
// when main returns, so it is never closed.
class LibreriaDinamica {
public:
    // Throws std::runtime_error with an Italian message when `soname` cannot be loaded.
    explicit LibreriaDinamica(const char* soname);

    // The entry `nome` with the type of `destinazione`, which it is written into; throws
    // std::runtime_error naming the entry when the installed library lacks it.
    template <class Funzione>
    void carica(Funzione*& destinazione, const char* nome) const {
        destinazione = reinterpret_cast<Funzione*>(indirizzo(nome));
    }

private:
    void* indirizzo(const char* nome) const;

    const char* soname_;
    void* maniglia_;
};

}  // namespace quirenza
