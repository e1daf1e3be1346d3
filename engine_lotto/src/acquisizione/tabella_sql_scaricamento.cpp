// SPDX-License-Identifier: GPL-3.0-or-later
#include "acquisizione/tabella_sql_scaricamento.h"

namespace quirenza::acquisizione {

namespace {

// The address is the primary key, so INSERT OR REPLACE keeps at most one row per address. A header
// the server did not send is stored as an empty string, since both columns reject NULL.
constexpr const char* CREA =
    "CREATE TABLE IF NOT EXISTS scaricamento_archivio (indirizzo TEXT PRIMARY KEY, "
    "etag TEXT NOT NULL, ultima_modifica TEXT NOT NULL)";
// Presence is checked in sqlite_master, so reading or clearing never creates the table.
constexpr const char* ESISTE =
    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'scaricamento_archivio'";
constexpr const char* LEGGI =
    "SELECT etag, ultima_modifica FROM scaricamento_archivio WHERE indirizzo = ?";
constexpr const char* SCRIVI =
    "INSERT OR REPLACE INTO scaricamento_archivio (indirizzo, etag, ultima_modifica) "
    "VALUES (?, ?, ?)";
constexpr const char* CANCELLA = "DELETE FROM scaricamento_archivio WHERE indirizzo = ?";
constexpr const char* CANCELLA_TUTTO = "DELETE FROM scaricamento_archivio";

bool tabella_presente(const db::Connessione& connessione) {
    db::Istruzione domanda(connessione, ESISTE);
    return domanda.passo();
}

}  // namespace

ValidatoriArchivio leggi_validatori(const db::Connessione& connessione,
                                    std::string_view indirizzo) {
    // With no table or no row, the validators are empty and the next request goes out
    // unconditional.
    if (!tabella_presente(connessione)) return {};
    db::Istruzione leggi(connessione, LEGGI);
    leggi.lega(1, indirizzo);
    if (!leggi.passo()) return {};
    return {.etag = leggi.testo(0), .ultima_modifica = leggi.testo(1)};
}

void salva_validatori(db::Connessione& connessione, std::string_view indirizzo,
                      const ValidatoriArchivio& validatori) {
    // The table is created only when there is something to write; empty validators just drop the
    // address's row, if the table exists.
    if (validatori.vuoti()) {
        if (tabella_presente(connessione)) {
            db::Istruzione(connessione, CANCELLA).lega(1, indirizzo).esegui();
        }
        return;
    }
    connessione.esegui(CREA);
    db::Istruzione(connessione, SCRIVI)
        .lega(1, indirizzo)
        .lega(2, std::string_view(validatori.etag))
        .lega(3, std::string_view(validatori.ultima_modifica))
        .esegui();
}

void dimentica_validatori(db::Connessione& connessione) {
    // Empties the table but keeps it; without the table there is nothing to forget.
    if (tabella_presente(connessione)) connessione.esegui(CANCELLA_TUTTO);
}

}  // namespace quirenza::acquisizione
