// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The draw archive table's SQL, all of it: its creation, the writes of the import and of the
// manual entry, and the read statements of the modules that read draws. Writes run on the
// caller's connection, inside the caller's transaction; the reads come as prepared statements
// because each reader steps through the rows its own way (the cache's load reads them in place).
// Failures throw db::ErroreDatabase.

#include <optional>
#include <span>
#include <string_view>

#include "archivio/righe_archivio.h"
#include "db/database.h"

namespace quirenza::archivio {

// Creates the table when missing; on a table of an older version or of another program, adds
// the unique (date, wheel) key after removing the duplicate rows, the last stored kept. A
// table that lacks a column of the draw cannot be mended: db::SchemaNonAggiornabile.
void prepara_tabella_estrazioni(db::Connessione& connessione);

// --- writes: a draw replaces the stored one of the same date and wheel

// Writes the records in their order, many rows a statement, so a later record of the same date
// and wheel replaces an earlier one.
void scrivi_estrazioni(const db::Connessione& connessione,
                       std::span<const RecordEstrazione> record);

// One draw at a time, on a statement prepared once.
class ScritturaEstrazione {
public:
    explicit ScritturaEstrazione(const db::Connessione& connessione);
    void scrivi(std::string_view data, std::string_view ruota, std::span<const int, 5> numeri);

private:
    db::Istruzione inserisci_;
};

// Deletes the draws stored under exactly `data`, of every wheel or of the one named (any case,
// blanks around the stored name): how many rows went.
int elimina_estrazioni(const db::Connessione& connessione, std::string_view data,
                       std::optional<std::string_view> ruota);
// How many rows elimina_estrazioni would delete.
int conta_estrazioni(const db::Connessione& connessione, std::string_view data,
                     std::optional<std::string_view> ruota);

// --- reads, in the draw-date order where they sort by date: a day-first DD/MM/YYYY date
// counts as YYYY-MM-DD

// The date key as text and the stored wheel name of every row, in no order.
db::Istruzione chiavi_memorizzate(const db::Connessione& connessione);

// At most one row: the date as stored of the newest draw (the last stored among equal dates).
db::Istruzione data_piu_recente(const db::Connessione& connessione);

// One row: the number of rows, the oldest and the newest date keys (NULL when empty).
db::Istruzione estensione_archivio(const db::Connessione& connessione);

// data_estrazione, ruota, n1..n5 of every row, the last stored first.
db::Istruzione righe_in_ordine_di_inserimento(const db::Connessione& connessione);

// The date key as text, ruota, n1..n5 of every row, the newest first (the last stored among
// equal dates).
db::Istruzione righe_in_ordine_di_data(const db::Connessione& connessione);

// The stored wheel name lower-cased without blanks around, the date key as text, n1..n5 of
// every row, in the order they were stored.
db::Istruzione estrazioni_datate_di_ogni_ruota(const db::Connessione& connessione);

// Bind 1: a wheel's lower-case name, 2: a date key. n1..n5 of the wheel's rows of that day,
// the last stored first.
db::Istruzione estrazioni_del_giorno(const db::Connessione& connessione);

}  // namespace quirenza::archivio
