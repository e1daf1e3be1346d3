// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/database.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace quirenza::db {

namespace {

[[noreturn]] void lancia(sqlite3* db, std::string_view contesto) {
    std::string messaggio(contesto);
    if (db != nullptr) {
        messaggio += ": ";
        messaggio += sqlite3_errmsg(db);
    }
    throw ErroreDatabase(messaggio);
}

}  // namespace

}  // namespace quirenza::db

namespace quirenza {

std::chrono::milliseconds attesa_database(std::chrono::milliseconds richiesta) {
    const char* testo = std::getenv("QUIRENZA_ATTESA_DB_MS");
    if (testo == nullptr || *testo == '\0') return richiesta;
    int valore = 0;
    const char* const fine = testo + std::strlen(testo);
    const auto [letto_fino_a, errore] = std::from_chars(testo, fine, valore);
    if (errore != std::errc{} || letto_fino_a != fine || valore < 0) return richiesta;
    return std::chrono::milliseconds(valore);
}

}  // namespace quirenza

namespace quirenza::db {

Connessione::Connessione(const std::string& percorso, std::chrono::milliseconds attesa,
                         Apertura apertura) {
    sqlite3* grezzo = nullptr;
    // A connection never leaves the thread that opened it, so SQLite need not lock it on
    // every call.
    const int modo = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX |
                     (apertura == Apertura::CreaSeManca ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(percorso.c_str(), &grezzo, modo, nullptr);
    db_.reset(grezzo);
    if (rc != SQLITE_OK) lancia(grezzo, "apertura del database non riuscita");
    sqlite3_busy_timeout(grezzo, static_cast<int>(attesa_database(attesa).count()));
}

void Connessione::esegui(const char* sql) {
    char* errore = nullptr;
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &errore) != SQLITE_OK) {
        const std::string testo = errore != nullptr ? errore : "errore SQLite";
        sqlite3_free(errore);
        throw ErroreDatabase(testo);
    }
}

std::int64_t Connessione::ultimo_id() const {
    return sqlite3_last_insert_rowid(db_.get());
}

Istruzione::Istruzione(const Connessione& connessione, std::string_view sql)
    : db_(connessione.handle()) {
    sqlite3_stmt* grezzo = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &grezzo, nullptr) !=
        SQLITE_OK) {
        lancia(db_, "istruzione SQL non valida");
    }
    st_.reset(grezzo);
}

Istruzione& Istruzione::lega(int indice, std::int64_t valore) {
    if (sqlite3_bind_int64(st_.get(), indice, valore) != SQLITE_OK) lancia(db_, "bind");
    return *this;
}

Istruzione& Istruzione::lega(int indice, double valore) {
    if (sqlite3_bind_double(st_.get(), indice, valore) != SQLITE_OK) lancia(db_, "bind");
    return *this;
}

Istruzione& Istruzione::lega(int indice, std::string_view testo) {
    if (sqlite3_bind_text64(st_.get(), indice, testo.data(), testo.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK) {
        lancia(db_, "bind");
    }
    return *this;
}

Istruzione& Istruzione::lega_nullo(int indice) {
    if (sqlite3_bind_null(st_.get(), indice) != SQLITE_OK) lancia(db_, "bind");
    return *this;
}

bool Istruzione::passo() {
    const int rc = sqlite3_step(st_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    lancia(db_, "esecuzione SQL non riuscita");
}

void Istruzione::reimposta() {
    sqlite3_reset(st_.get());
    sqlite3_clear_bindings(st_.get());
}

std::string Istruzione::testo(int colonna) const {
    return std::string(testo_vista(colonna));
}

std::string_view Istruzione::testo_vista(int colonna) const {
    const auto* dati = sqlite3_column_text(st_.get(), colonna);
    if (dati == nullptr) return {};
    return {reinterpret_cast<const char*>(dati),
            static_cast<std::size_t>(sqlite3_column_bytes(st_.get(), colonna))};
}

std::optional<std::string> Istruzione::testo_o_nullo(int colonna) const {
    if (nullo(colonna)) return std::nullopt;
    return testo(colonna);
}

Transazione::Transazione(Connessione& connessione, Blocco blocco) : connessione_(connessione) {
    connessione_.esegui(blocco == Blocco::Subito ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transazione::~Transazione() {
    if (!chiusa_) sqlite3_exec(connessione_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transazione::commit() {
    connessione_.esegui("COMMIT");
    chiusa_ = true;
}

std::vector<std::string> colonne_della_tabella(const Connessione& connessione,
                                               std::string_view tabella) {
    Istruzione colonne(connessione, "SELECT name FROM pragma_table_info(?)");
    colonne.lega(1, tabella);
    std::vector<std::string> nomi;
    while (colonne.passo())
        nomi.push_back(colonne.testo(0));
    return nomi;
}

void aggiungi_colonne_mancanti(Connessione& connessione, std::string_view tabella,
                               std::span<const ColonnaPrevista> previste) {
    const std::vector<std::string> presenti = colonne_della_tabella(connessione, tabella);
    for (const ColonnaPrevista& colonna : previste) {
        if (std::ranges::find(presenti, colonna.nome) != presenti.end()) continue;
        const std::string sql = "ALTER TABLE " + std::string(tabella) + " ADD COLUMN " +
                                std::string(colonna.definizione);
        connessione.esegui(sql.c_str());
    }
}

}  // namespace quirenza::db
