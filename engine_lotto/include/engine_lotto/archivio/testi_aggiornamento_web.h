#pragma once
// Texts of the web update screen, composed in the engine so that the screen only shows them.

#include <cstdint>
#include <string>

namespace quirenza {

// The status while the archive downloads: bytes received and, when the server announced them
// (`attesi` above 0), the bytes expected.
std::string testo_avanzamento_download(std::uint64_t ricevuti, std::uint64_t attesi);

}  // namespace quirenza
