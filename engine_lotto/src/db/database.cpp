// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/database.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace quirenza::db {

namespace {

// A lock held too long says all there is to say; any other failure names the step that failed.
[[noreturn]] void lancia(sqlite3* db, std::string_view contesto, std::chrono::milliseconds attesa,
                         int codice) {
    // The SQLite code travels inside the exception, so a caller can tell a busy archive from other
    // failures.
    const std::string motivo = motivo_errore_database(codice, sqlite3_errmsg(db), attesa);
    if (archivio_occupato(codice)) throw ErroreDatabase(motivo, codice);
    throw ErroreDatabase(std::string(contesto) + ": " + motivo, codice);
}

[[noreturn]] void lancia(sqlite3* db, std::string_view contesto, std::chrono::milliseconds attesa) {
    // The extended code keeps sub-codes, and archivio_occupato and motivo_senza_testo mask it down
    // to the primary code. Without a handle there is no code to read, so SQLITE_NOMEM is used.
    lancia(db, contesto, attesa, db != nullptr ? sqlite3_extended_errcode(db) : SQLITE_NOMEM);
}

std::string durata(std::chrono::milliseconds attesa) {
    const auto millisecondi = attesa.count();
    // Whole seconds read as seconds, anything else as milliseconds: 5000 gives "5 secondi", 1000
    // gives "1 secondo", 1500 gives "1500 millisecondi".
    if (millisecondi % 1000 != 0) return std::to_string(millisecondi) + " millisecondi";
    const auto secondi = millisecondi / 1000;
    return std::to_string(secondi) + (secondi == 1 ? " secondo" : " secondi");
}

std::string_view motivo_senza_testo(int primario) {
    // Maps a primary result code to a fixed Italian reason. Any code not listed gets the generic
    // text.
    switch (primario) {
        case SQLITE_READONLY:
            return "l'archivio è in sola lettura: le modifiche non si possono salvare";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "il file non è un archivio SQLite valido, oppure è danneggiato";
        case SQLITE_FULL:
            return "spazio su disco esaurito";
        case SQLITE_IOERR:
            return "errore di lettura o di scrittura sul disco";
        case SQLITE_CANTOPEN:
            return "il file dell'archivio non si può aprire";
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "permesso negato sul file dell'archivio";
        case SQLITE_NOMEM:
            return "memoria insufficiente";
        case SQLITE_CONSTRAINT:
            return "i dati violano un vincolo dell'archivio";
        default:
            return "errore dell'archivio";
    }
}

}  // namespace

}  // namespace quirenza::db

namespace quirenza {

bool archivio_occupato(int codice) {
    // An extended code keeps its primary code in the low byte, so a sub-code of SQLITE_BUSY or
    // SQLITE_LOCKED still counts as busy.
    const int primario = codice & 0xff;
    return primario == SQLITE_BUSY || primario == SQLITE_LOCKED;
}

std::string motivo_errore_database(int codice, std::string_view testo_sqlite,
                                   std::chrono::milliseconds attesa) {
    // In both branches, SQLite's own text is appended in parentheses after the Italian reason.
    const std::string tra_parentesi = " (" + std::string(testo_sqlite) + ")";
    if (archivio_occupato(codice)) {
        return "archivio occupato da un'altra operazione da " + db::durata(attesa) +
               ": riprova più tardi" + tra_parentesi;
    }
    return std::string(db::motivo_senza_testo(codice & 0xff)) + tra_parentesi;
}

std::chrono::milliseconds attesa_database(std::chrono::milliseconds richiesta) {
    // QUIRENZA_ATTESA_DB_MS overrides the requested wait only when it is a whole non-negative
    // decimal int with nothing after it. "250ms", "-1", an empty value or a number beyond int
    // range keep the request, while "0" is accepted.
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
    // db_ takes the handle before the check, so it is closed even when opening fails.
    db_.reset(grezzo);
    if (rc != SQLITE_OK) lancia(grezzo, "apertura del database non riuscita", attesa_, rc);
    // The override is applied only after a successful open. The stored value lets each Istruzione
    // and each error text report the same wait.
    attesa_ = attesa_database(attesa);
    sqlite3_busy_timeout(grezzo, static_cast<int>(attesa_.count()));
}

void Connessione::esegui(const char* sql) {
    // No message pointer is requested; lancia reads the text from the handle through
    // sqlite3_errmsg.
    const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) lancia(db_.get(), "istruzione SQL non riuscita", attesa_);
}

std::int64_t Connessione::ultimo_id() const {
    return sqlite3_last_insert_rowid(db_.get());
}

Istruzione::Istruzione(const Connessione& connessione, std::string_view sql)
    : db_(connessione.handle()), attesa_(connessione.attesa()) {
    sqlite3_stmt* grezzo = nullptr;
    // Only the first statement in sql is prepared, since the tail pointer is discarded.
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &grezzo, nullptr) !=
        SQLITE_OK) {
        lancia(db_, "istruzione SQL non valida", attesa_);
    }
    st_.reset(grezzo);
}

Istruzione& Istruzione::lega(int indice, std::int64_t valore) {
    if (sqlite3_bind_int64(st_.get(), indice, valore) != SQLITE_OK)
        lancia(db_, "collegamento dei valori SQL non riuscito", attesa_);
    return *this;
}

Istruzione& Istruzione::lega(int indice, double valore) {
    if (sqlite3_bind_double(st_.get(), indice, valore) != SQLITE_OK)
        lancia(db_, "collegamento dei valori SQL non riuscito", attesa_);
    return *this;
}

Istruzione& Istruzione::lega(int indice, std::string_view testo) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may point into a temporary.
    if (sqlite3_bind_text64(st_.get(), indice, testo.data(), testo.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK) {
        lancia(db_, "collegamento dei valori SQL non riuscito", attesa_);
    }
    return *this;
}

Istruzione& Istruzione::lega_nullo(int indice) {
    if (sqlite3_bind_null(st_.get(), indice) != SQLITE_OK)
        lancia(db_, "collegamento dei valori SQL non riuscito", attesa_);
    return *this;
}

bool Istruzione::passo() {
    const int rc = sqlite3_step(st_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // A busy time-out or any other failure throws here; lancia never returns, so no value follows.
    lancia(db_, "esecuzione SQL non riuscita", attesa_);
}

void Istruzione::reimposta() {
    sqlite3_reset(st_.get());
    // Clearing the bindings as well as resetting leaves every parameter NULL until it is bound
    // again.
    sqlite3_clear_bindings(st_.get());
}

std::string Istruzione::testo(int colonna) const {
    return std::string(testo_vista(colonna));
}

std::string_view Istruzione::testo_vista(int colonna) const {
    const auto* dati = sqlite3_column_text(st_.get(), colonna);
    // The view points into SQLite's own buffer and is valid only until the next step. NULL gives
    // an empty view, which looks the same as empty text.
    if (dati == nullptr) return {};
    return {reinterpret_cast<const char*>(dati),
            static_cast<std::size_t>(sqlite3_column_bytes(st_.get(), colonna))};
}

std::optional<std::string> Istruzione::testo_o_nullo(int colonna) const {
    // The type is checked first, because testo alone turns NULL into an empty string.
    if (nullo(colonna)) return std::nullopt;
    return testo(colonna);
}

Transazione::Transazione(Connessione& connessione, Blocco blocco) : connessione_(connessione) {
    connessione_.esegui(blocco == Blocco::Subito ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transazione::~Transazione() {
    // ROLLBACK failures are not reported, because a destructor must not throw.
    if (!chiusa_) sqlite3_exec(connessione_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transazione::commit() {
    connessione_.esegui("COMMIT");
    // If COMMIT throws, chiusa_ stays false and the destructor rolls back.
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

bool indice_presente(const Connessione& connessione, std::string_view nome) {
    Istruzione indice(connessione, "SELECT 1 FROM sqlite_schema WHERE type = 'index' AND name = ?");
    indice.lega(1, nome);
    // One row exists exactly when an index with that name is in the schema, so a single step
    // answers.
    return indice.passo();
}

void aggiungi_colonne_mancanti(Connessione& connessione, std::string_view tabella,
                               std::span<const ColonnaPrevista> previste) {
    // The names are read once, before any ALTER, so previste must not list the same name twice.
    const std::vector<std::string> presenti = colonne_della_tabella(connessione, tabella);
    for (const ColonnaPrevista& colonna : previste) {
        if (std::ranges::find(presenti, colonna.nome) != presenti.end()) continue;
        // ALTER TABLE takes no bound parameters, so the name and the definition are spliced in as
        // text. The match on nome is exact and case-sensitive.
        const std::string sql = "ALTER TABLE " + std::string(tabella) + " ADD COLUMN " +
                                std::string(colonna.definizione);
        connessione.esegui(sql.c_str());
    }
}

}  // namespace quirenza::db
