#pragma once
// The archive's text out of a ZIP held in memory, and its decoding.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quirenza::archivio {

// An entry that inflates past this is refused: the real archive is a few MiB.
inline constexpr std::size_t LIMITE_VOCE_ZIP = std::size_t{256} << 20;

// Bytes of the first entry, in the archive's own order, whose lower-case name ends in ".txt",
// ".csv" or ".dat"; nothing when there is none. Throws std::runtime_error with an Italian
// description when the bytes are not a readable ZIP or the entry declares or inflates to more
// than `limite` bytes.
std::optional<std::string> testo_da_zip(std::string_view zip, std::size_t limite = LIMITE_VOCE_ZIP);

// True when the bytes begin like a ZIP archive (a local entry or an empty archive).
bool sembra_zip(std::string_view dati);

// The text as UTF-8: unchanged when it is valid UTF-8, otherwise read as Latin-1.
std::string decodifica_testo(std::string byte);

}  // namespace quirenza::archivio
