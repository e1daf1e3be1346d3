#include "verifica_database.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace quirenza::cli {

std::optional<std::string> problema_database(const std::string& db_path) {
    std::error_code ignorato;
    if (!std::filesystem::exists(db_path, ignorato)) return std::nullopt;
    sqlite3* grezzo = nullptr;
    const int rc = sqlite3_open_v2(db_path.c_str(), &grezzo, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> db(grezzo, &sqlite3_close_v2);
    if (rc == SQLITE_OK && sqlite3_exec(grezzo, "SELECT count(*) FROM sqlite_schema", nullptr,
                                        nullptr, nullptr) == SQLITE_OK) {
        return std::nullopt;
    }
    return db_path + ": " + (grezzo != nullptr ? sqlite3_errmsg(grezzo) : "apertura non riuscita");
}

}  // namespace quirenza::cli
