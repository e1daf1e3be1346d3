#pragma once
// The leaderboard table's one writer: its creation, the first seeding and the recomputation's
// rows all go through here.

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

// Puts back the five benchmark rows of a new database, inside the caller's transaction.
void scrivi_righe_seme(db::Connessione& connessione);

}  // namespace quirenza
