// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_testo.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine_lotto/registro/verifica_giocata.h"

namespace quirenza::cli {

// The checks run before the file is opened. A path whose status cannot be read counts as missing.
// Anything but a regular file, such as a directory or a pipe, is refused. Last comes the size.
Esito<std::string> leggi_distinta_da_file(const std::string& percorso) {
    std::error_code errore;
    const auto stato = std::filesystem::status(percorso, errore);
    if (errore || !std::filesystem::exists(stato)) {
        return Errore{"la distinta " + percorso + " non esiste"};
    }
    if (!std::filesystem::is_regular_file(stato)) {
        return Errore{"la distinta " + percorso + " non è un file normale"};
    }
    // If the size query fails, `errore` is set and the limit is skipped, so the file is still
    // read.
    const auto dimensione = std::filesystem::file_size(percorso, errore);
    if (!errore && dimensione > DIMENSIONE_MASSIMA_DISTINTA) {
        return Errore{"la distinta " + percorso +
                      " supera 64 KiB: non è una distinta del programma"};
    }
    std::ifstream file(percorso, std::ios::binary);
    std::ostringstream contenuto;
    if (file) contenuto << file.rdbuf();
    // `!file` catches a file that could not be opened. The binary stream returns the bytes as
    // stored.
    if (!file || file.bad()) return Errore{"impossibile leggere la distinta: " + percorso};
    return contenuto.str();
}

}  // namespace quirenza::cli
