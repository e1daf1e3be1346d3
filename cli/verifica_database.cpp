// SPDX-License-Identifier: GPL-3.0-or-later
#include "verifica_database.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "engine_lotto/attesa_database.h"

namespace quirenza::cli {

std::optional<std::string> problema_database(const std::string& db_path, Presenza presenza) {
    std::error_code ignorato;
    // With an error_code, exists does not throw; a path it cannot inspect counts as missing.
    if (!std::filesystem::exists(db_path, ignorato)) {
        if (presenza == Presenza::Facoltativa) return std::nullopt;
        return "database non trovato: " + db_path +
               " (crearlo con il comando init oppure importare l'archivio)";
    }
    sqlite3* grezzo = nullptr;
    const int rc = sqlite3_open_v2(db_path.c_str(), &grezzo, SQLITE_OPEN_READONLY, nullptr);
    // The handle is owned even when opening failed, since SQLite may still allocate one that must
    // be closed.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> db(grezzo, &sqlite3_close_v2);
    if (rc == SQLITE_OK) {
        // Another program may be writing: wait for it as every other connection does.
        sqlite3_busy_timeout(grezzo, static_cast<int>(attesa_database(ATTESA_DATABASE).count()));
        // Opening read-only does not read the file; this schema query does, so a non-SQLite file
        // or a lock held past the time-out fails here.
        if (sqlite3_exec(grezzo, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) ==
            SQLITE_OK) {
            return std::nullopt;
        }
    }
    // The handle's extended code is preferred; `rc` is used only when no handle was allocated.
    return db_path + ": " +
           motivo_errore_database(grezzo != nullptr ? sqlite3_extended_errcode(grezzo) : rc,
                                  sqlite3_errmsg(grezzo), attesa_database(ATTESA_DATABASE));
}

}  // namespace quirenza::cli
