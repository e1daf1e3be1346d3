// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The leaderboard table's one home: its creation, the first seeding, the recomputation's rows
// and the reading of rows all go through here (the performance lookup keeps its own cached
// query).

#include <optional>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "engine_lotto/strategia/riga_leaderboard.h"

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

// Every row, highest `roi` first.
std::vector<RigaLeaderboard> leggi_righe_per_roi(db::Connessione& connessione);

// The row of exactly that method and shot count, if any.
std::optional<RigaLeaderboard> leggi_riga_di(db::Connessione& connessione, std::string_view metodo,
                                             int colpi);

}  // namespace quirenza
