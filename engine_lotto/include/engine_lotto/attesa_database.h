// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long a connection waits for another program's write before giving up, and how a failed
// call on the archive reads to the player.

#include <chrono>
#include <string>
#include <string_view>

namespace quirenza {

inline constexpr std::chrono::milliseconds ATTESA_DATABASE{5000};
inline constexpr std::chrono::milliseconds ATTESA_DATABASE_IMPORTAZIONE{15000};

// `richiesta`, unless QUIRENZA_ATTESA_DB_MS names another wait in milliseconds (meant for
// tests that must see a time-out without waiting for it).
std::chrono::milliseconds attesa_database(std::chrono::milliseconds richiesta);

// The Italian reason of a failed SQLite call with result code `codice` on a connection that
// waited `attesa` for other programs' locks, SQLite's own (English) text in brackets.
std::string motivo_errore_database(int codice, std::string_view testo_sqlite,
                                   std::chrono::milliseconds attesa);

// Whether `codice` says that another program held the archive for longer than the wait.
bool archivio_occupato(int codice);

}  // namespace quirenza
