// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the user's data lives and the first-run copy of the shipped archive.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine_lotto/costanti.h"
#include "engine_lotto/esito.h"

namespace quirenza {

// Why a file operation failed, in Italian: the system's own words are English.
std::string motivo_di_sistema(const std::error_code& errore);

// $APPDATA/QuirenzaEnterprise (or the home folder when APPDATA is unset or empty), created
// with its parents.
Esito<std::filesystem::path> get_app_data_dir();

// Path of `filename` in the data folder. When the target does not exist yet, copies there the
// file shipped with the program living in `cartella_programma`: found beside the program (build
// tree) or else in the installed data folder (share/quirenza beside bin/). A failed copy is
// silent.
Esito<std::filesystem::path> resolve_db_path(std::string_view filename,
                                             const std::filesystem::path& cartella_programma);
Esito<std::filesystem::path> resolve_db_path(std::string_view filename = NOME_FILE_DB);

// Folder of the running executable.
std::filesystem::path cartella_programma();

// The database path, resolved once per process on first use; empty if the data folder could
// not be created (the programs check `resolve_db_path` at start-up and stop there).
const std::string& DB_PATH();

}  // namespace quirenza
