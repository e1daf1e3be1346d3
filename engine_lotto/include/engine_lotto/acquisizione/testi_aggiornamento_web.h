// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the web update screen, composed in the engine so that the screen only shows them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine_lotto/acquisizione/LottoScraperOfficial.h"
#include "engine_lotto/formato_euro.h"

namespace quirenza {

// The status while the archive downloads: bytes received and, when the server announced them
// (`attesi` above 0), the bytes expected.
std::string testo_avanzamento_download(std::uint64_t ricevuti, std::uint64_t attesi);

// What an import did, one line each: what was stored and its span ("Importate 75.845
// estrazioni dal 07/01/1939 al 27/02/2026", or that the server had nothing new), the address
// that answered and the ones that did not, the lines skipped and why, and the stored dates no
// draw can carry, with the way to delete them.
std::vector<std::string> resoconto_importazione(const RisultatoImportazione& risultato);

}  // namespace quirenza
