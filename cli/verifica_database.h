// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace quirenza::cli {

enum class Presenza { Richiesta, Facoltativa };

// Reason why the file cannot be used as the archive (missing when `presenza` requires it, not
// SQLite, unreadable, locked past the busy time-out); nothing when it is usable. Never writes.
std::optional<std::string> problema_database(const std::string& db_path, Presenza presenza);

}  // namespace quirenza::cli
