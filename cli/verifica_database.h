#pragma once

#include <optional>
#include <string>

namespace quirenza::cli {

// Reason why an existing file cannot be used as the archive (not SQLite, unreadable);
// nothing when it is usable or does not exist yet. Never writes to the file.
std::optional<std::string> problema_database(const std::string& db_path);

}  // namespace quirenza::cli
