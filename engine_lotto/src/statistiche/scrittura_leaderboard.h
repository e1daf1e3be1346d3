#pragma once

#include "db/database.h"
#include "engine_lotto/statistiche/RicalcoloLeaderboard.h"

namespace quirenza {

// Inserts one leaderboard row, replacing the row of the same method and shot count, inside the
// caller's transaction: the first seeding and the recomputation write rows the same way.
void scrivi_riga_leaderboard(db::Connessione& connessione, const RigaLeaderboard& riga);

}  // namespace quirenza
