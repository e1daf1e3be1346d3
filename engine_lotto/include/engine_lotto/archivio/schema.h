#pragma once
// The archive file's tables and the date of its newest draw.

#include <string>

#include "engine_lotto/esito.h"

namespace quirenza {

// Creates the missing tables, adds columns that older registers lack and seeds the
// leaderboard when it has fewer than five rows. The error carries SQLite's own text.
EsitoVuoto inizializza_schema(const std::string& db_path);

// Date text of the newest stored draw, or "Nessun Database trovato" /
// "Nessuna estrazione salvata".
std::string get_data_ultima_estrazione(const std::string& db_path);

}  // namespace quirenza
