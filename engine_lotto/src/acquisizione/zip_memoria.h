// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The archive's text out of a ZIP held in memory, and its decoding.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quirenza::acquisizione {

// An entry that inflates past this is refused: the real archive is a few MiB.
inline constexpr std::size_t LIMITE_VOCE_ZIP = std::size_t{256} << 20;

// Calls `pezzo` with the bytes of the first entry, in the archive's own order, whose lower-case
// name ends in ".txt", ".csv" or ".dat", as they inflate; false when there is no such entry.
// Throws std::runtime_error with an Italian description when the bytes are not a readable ZIP
// or the entry declares or inflates to more than `limite` bytes.
bool leggi_testo_da_zip(std::string_view zip, const std::function<void(std::string_view)>& pezzo,
                        std::size_t limite = LIMITE_VOCE_ZIP);

// The same entry's bytes whole; nothing when there is none.
std::optional<std::string> testo_da_zip(std::string_view zip, std::size_t limite = LIMITE_VOCE_ZIP);

// True when the bytes begin like a ZIP archive (a local entry or an empty archive).
bool sembra_zip(std::string_view dati);

// The text as UTF-8: unchanged when it is valid UTF-8, otherwise read as Latin-1.
std::string decodifica_testo(std::string byte);

// Latin-1 bytes written as UTF-8.
std::string da_latin1(std::string_view byte);

// Whether a text that arrives in pieces is valid UTF-8 as a whole, a character split across
// two pieces included.
class ControlloUtf8 {
public:
    void aggiungi(std::string_view pezzo);
    // True when every piece so far, up to the end of the text, was valid UTF-8.
    bool concludi();

private:
    std::string resto_;  // the last bytes of a piece, when they may begin a split character
    std::string unito_;
    bool valido_ = true;
};

}  // namespace quirenza::acquisizione
