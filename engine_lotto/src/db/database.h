#pragma once
// Thin RAII layer over SQLite used inside the engine: one short-lived connection per
// operation, prepared statements with bound parameters, explicit transactions.
// Failures throw ErroreDatabase; engine operations catch it at their boundary.

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine_lotto/attesa_database.h"

namespace quirenza::db {

class ErroreDatabase : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
    void esegui(const char* sql);  // statements without parameters or results
    std::int64_t ultimo_id() const;

private:
    struct Chiudi {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    std::unique_ptr<sqlite3, Chiudi> db_;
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
    std::unique_ptr<sqlite3_stmt, Finalizza> st_;
};

// BEGIN IMMEDIATE on construction; rolls back on destruction unless committed.
class Transazione {
public:
    explicit Transazione(Connessione& connessione);
    ~Transazione();
    Transazione(const Transazione&) = delete;
    Transazione& operator=(const Transazione&) = delete;
    void commit();

private:
    Connessione& connessione_;
    bool chiusa_ = false;
};

}  // namespace quirenza::db
