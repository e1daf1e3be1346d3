// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The archive file's tables and the date of its newest draw.

#include <filesystem>
#include <string>

#include "engine_lotto/esito.h"

namespace quirenza {

// Brings the archive's draw and register tables to the current form, as every command does on
// opening an archive: creates a missing table, adds the columns an older register lacks (with
// their defaults) and the unique (date, wheel) key of the draws, removing duplicate rows first
// (the last stored kept). All of it or nothing: a table that cannot be brought up to date
// gives an Italian message that says what is wrong, and the file stays as it was. Nothing is
// written when nothing is missing. The file must exist.
EsitoVuoto aggiorna_schema(const std::string& db_path);

// The desktop's start and `init`: the same upgrade on a file created when missing (its folder
// too), then the leaderboard seeded when it has fewer than five rows.
EsitoVuoto inizializza_schema(const std::string& db_path);

// The desktop program's archive ready to use: the data folder made and writable, the shipped
// archive copied on first start (found from `cartella_programma`), its tables brought up to
// date. The error is the whole message a player reads before the program closes: what failed,
// where, and what to do, in Italian.
Esito<std::filesystem::path> prepara_archivio_utente(
    const std::filesystem::path& cartella_programma);

// Date text of the newest stored draw, or "Nessun Database trovato" /
// "Nessuna estrazione salvata".
std::string get_data_ultima_estrazione(const std::string& db_path);

}  // namespace quirenza
