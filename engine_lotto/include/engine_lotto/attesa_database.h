// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long a connection waits for another program's write before giving up.

#include <chrono>

namespace quirenza {

inline constexpr std::chrono::milliseconds ATTESA_DATABASE{5000};
inline constexpr std::chrono::milliseconds ATTESA_DATABASE_IMPORTAZIONE{15000};

// `richiesta`, unless QUIRENZA_ATTESA_DB_MS names another wait in milliseconds (meant for
// tests that must see a time-out without waiting for it).
std::chrono::milliseconds attesa_database(std::chrono::milliseconds richiesta);

}  // namespace quirenza
