// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Thin RAII layer over SQLite used inside the engine: one short-lived connection per
// operation, prepared statements with bound parameters, explicit transactions.
// Failures throw ErroreDatabase; engine operations catch it at their boundary.

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/attesa_database.h"

namespace quirenza::db {

// The text is Italian, for the player; `codice` is SQLite's result code (SQLITE_ERROR when the
// engine itself raised it).
class ErroreDatabase : public std::runtime_error {
public:
    explicit ErroreDatabase(const std::string& testo, int codice = SQLITE_ERROR)
        : std::runtime_error(testo), codice_(codice) {}
    int codice() const { return codice_; }

private:
    int codice_;
};

// A table of an older version or of another program that cannot be brought to the current
// form; the text says in Italian what is wrong with it.
class SchemaNonAggiornabile : public ErroreDatabase {
public:
    using ErroreDatabase::ErroreDatabase;
};

inline constexpr std::chrono::milliseconds ATTESA_PREDEFINITA = ATTESA_DATABASE;
inline constexpr std::chrono::milliseconds ATTESA_IMPORTAZIONE = ATTESA_DATABASE_IMPORTAZIONE;

enum class Apertura { CreaSeManca, SoloSeEsiste };

class Connessione {
public:
    // Opens with a busy time-out; by default SQLite creates a missing file.
    explicit Connessione(const std::string& percorso,
                         std::chrono::milliseconds attesa = ATTESA_PREDEFINITA,
                         Apertura apertura = Apertura::CreaSeManca);

    sqlite3* handle() const { return db_.get(); }
    // The wait for other programs' locks, once QUIRENZA_ATTESA_DB_MS is applied.
    std::chrono::milliseconds attesa() const { return attesa_; }
    void esegui(const char* sql);  // statements without parameters or results
    std::int64_t ultimo_id() const;

private:
    struct Chiudi {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    std::unique_ptr<sqlite3, Chiudi> db_;
    std::chrono::milliseconds attesa_{0};
};

class Istruzione {
public:
    Istruzione(const Connessione& connessione, std::string_view sql);

    Istruzione& lega(int indice, std::int64_t valore);
    Istruzione& lega(int indice, int valore) { return lega(indice, std::int64_t{valore}); }
    Istruzione& lega(int indice, double valore);
    Istruzione& lega(int indice, std::string_view testo);
    Istruzione& lega_nullo(int indice);

    // Advances one row: true while a row is available, false when done.
    bool passo();
    void esegui() {
        while (passo()) {
        }
    }
    void reimposta();

    int tipo(int colonna) const { return sqlite3_column_type(st_.get(), colonna); }
    bool nullo(int colonna) const { return tipo(colonna) == SQLITE_NULL; }
    std::int64_t intero(int colonna) const { return sqlite3_column_int64(st_.get(), colonna); }
    double reale(int colonna) const { return sqlite3_column_double(st_.get(), colonna); }
    std::string testo(int colonna) const;
    // The text without a copy, valid until the next step.
    std::string_view testo_vista(int colonna) const;
    std::optional<std::string> testo_o_nullo(int colonna) const;

private:
    struct Finalizza {
        void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
    };
    sqlite3* db_;
    std::chrono::milliseconds attesa_;
    std::unique_ptr<sqlite3_stmt, Finalizza> st_;
};

// When a transaction takes the write lock: at once (BEGIN IMMEDIATE), or at its first write
// (BEGIN), so that one that only reads also runs on a file it may not write.
enum class Blocco { Subito, AllaPrimaScrittura };

// BEGIN on construction; rolls back on destruction unless committed.
class Transazione {
public:
    explicit Transazione(Connessione& connessione, Blocco blocco = Blocco::Subito);
    ~Transazione();
    Transazione(const Transazione&) = delete;
    Transazione& operator=(const Transazione&) = delete;
    void commit();

private:
    Connessione& connessione_;
    bool chiusa_ = false;
};

// A column a table must have and the definition that adds it to an older table.
struct ColonnaPrevista {
    std::string_view nome;
    std::string_view definizione;  // such as "incasso REAL DEFAULT 0.0"
};

// The names of the columns of `tabella` (a name from the code, never from outside).
std::vector<std::string> colonne_della_tabella(const Connessione& connessione,
                                               std::string_view tabella);

// Whether the schema holds an index named `nome`.
bool indice_presente(const Connessione& connessione, std::string_view nome);

// Adds to `tabella` every column of `previste` it lacks; nothing is written when none lacks.
void aggiungi_colonne_mancanti(Connessione& connessione, std::string_view tabella,
                               std::span<const ColonnaPrevista> previste);

}  // namespace quirenza::db
