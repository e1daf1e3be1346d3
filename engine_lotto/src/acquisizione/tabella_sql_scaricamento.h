// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table that remembers, for each download address, what the server said of the archive
// last imported from it, so that the next download can be conditional.

#include <string>
#include <string_view>

#include "db/database.h"

namespace quirenza::acquisizione {

// The ETag and Last-Modified headers of a response, as the server sent them; empty when absent.
struct ValidatoriArchivio {
    std::string etag;
    std::string ultima_modifica;

    bool vuoti() const { return etag.empty() && ultima_modifica.empty(); }
};

// What was stored for `indirizzo`; nothing (empty validators) when the table or the row is
// missing.
ValidatoriArchivio leggi_validatori(const db::Connessione& connessione, std::string_view indirizzo);

// Stores the validators of the archive just imported from `indirizzo`, inside the caller's
// transaction; empty validators remove the row, so no stale one is ever sent.
void salva_validatori(db::Connessione& connessione, std::string_view indirizzo,
                      const ValidatoriArchivio& validatori);

// Forgets every address's validators: after a deletion the stored draws no longer hold all of
// the server's archive, and the next download must read it whole.
void dimentica_validatori(db::Connessione& connessione);

}  // namespace quirenza::acquisizione
