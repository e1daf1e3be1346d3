#pragma once
// The leaderboard table's one writer: its creation, the first seeding, the recomputation's
// rows and the import's time stamp all go through here.

#include <string>

#include "db/database.h"
#include "engine_lotto/statistiche/RicalcoloLeaderboard.h"

namespace quirenza {

// Creates the table when missing and seeds it with the five benchmark rows while it holds
// fewer than five rows.
void prepara_tabella_leaderboard(db::Connessione& connessione);

// Inserts one leaderboard row, replacing the row of the same method and shot count, inside the
// caller's transaction.
void scrivi_riga_leaderboard(db::Connessione& connessione, const RigaLeaderboard& riga);

void svuota_tabella_leaderboard(db::Connessione& connessione);

// Stamps the row of each benchmark profile, with its own shot count from 2 to 6, with
// `adesso`; a row that has gone missing comes back with stand-in figures.
void rinnova_data_leaderboard(db::Connessione& connessione, const std::string& adesso);

}  // namespace quirenza
