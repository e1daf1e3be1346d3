/*
 * Wraps SQLite in Connessione, Istruzione and Transazione, and sets up the engine schema. The
 * wrappers turn every failed call into ErroreDatabase carrying SQLite's message.
 * inizializza_schema creates the folder, the tables and a missing column, then seeds the
 * leaderboard inside a transaction. That transaction rolls back if any write throws.
 * inizializza_schema and get_data_ultima_estrazione catch ErroreDatabase themselves, so their
 * callers get an Errore or a fixed text instead of an exception. An Istruzione only borrows the
 * raw handle of its Connessione, which must therefore outlive it.
 */
#include "engine_lotto/database.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "scrittura_leaderboard.h"

namespace quirenza::db {

namespace {

// Adds sqlite3_errmsg only when a handle exists. Being noreturn lets callers such as passo end
// without a return after calling it.
[[noreturn]] void lancia(sqlite3* db, std::string_view contesto) {
    std::string messaggio(contesto);
    if (db != nullptr) {
        messaggio += ": ";
        messaggio += sqlite3_errmsg(db);
    }
    throw ErroreDatabase(messaggio);
}

// localtime_r fills a local tm rather than shared static storage. The 32-byte buffer fits the
// longer format used here, 16 characters for a four-digit year.
std::string ora_locale(const char* formato) {
    const std::time_t adesso = std::time(nullptr);
    std::tm locale{};
    localtime_r(&adesso, &locale);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, formato, &locale);
    return buffer;
}

}  // namespace

Connessione::Connessione(const std::string& percorso, std::chrono::milliseconds attesa,
                         Apertura apertura) {
    sqlite3* grezzo = nullptr;
    const int modo =
        SQLITE_OPEN_READWRITE | (apertura == Apertura::CreaSeManca ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(percorso.c_str(), &grezzo, modo, nullptr);
    // The handle is owned before the check because sqlite3_open_v2 can hand one back even on
    // failure. When the throw unwinds the constructor, the unique_ptr closes it.
    db_.reset(grezzo);
    if (rc != SQLITE_OK) lancia(grezzo, "apertura del database non riuscita");
    // With this set, SQLite retries for up to attesa milliseconds instead of failing at once when
    // another connection holds the lock.
    sqlite3_busy_timeout(grezzo, static_cast<int>(attesa.count()));
}

void Connessione::esegui(const char* sql) {
    char* errore = nullptr;
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &errore) != SQLITE_OK) {
        // sqlite3_exec may leave errore null, so a generic text stands in. The message is copied
        // before sqlite3_free releases it.
        const std::string testo = errore != nullptr ? errore : "errore SQLite";
        sqlite3_free(errore);
        throw ErroreDatabase(testo);
    }
}

std::int64_t Connessione::ultimo_id() const {
    return sqlite3_last_insert_rowid(db_.get());
}

// db_ is borrowed, not owned: the Connessione must stay alive for the whole life of the statement.
Istruzione::Istruzione(const Connessione& connessione, std::string_view sql)
    : db_(connessione.handle()) {
    sqlite3_stmt* grezzo = nullptr;
    // Passing the length lets sql be a view without a terminating null.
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
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the viewed text may be freed right after
    // binding.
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
    // Every code other than ROW or DONE throws, including a busy time-out.
    lancia(db_, "esecuzione SQL non riuscita");
}

void Istruzione::reimposta() {
    // A reset alone would keep the earlier values. Clearing the bindings too leaves every
    // parameter NULL, so a reused statement carries nothing over.
    sqlite3_reset(st_.get());
    sqlite3_clear_bindings(st_.get());
}

std::string Istruzione::testo(int colonna) const {
    const auto* dati = sqlite3_column_text(st_.get(), colonna);
    // A NULL column gives an empty string, the same as empty text; testo_o_nullo tells the two
    // apart. The byte count is read after the text, so it matches the converted buffer.
    if (dati == nullptr) return {};
    return {reinterpret_cast<const char*>(dati),
            static_cast<std::size_t>(sqlite3_column_bytes(st_.get(), colonna))};
}

std::optional<std::string> Istruzione::testo_o_nullo(int colonna) const {
    if (nullo(colonna)) return std::nullopt;
    return testo(colonna);
}

Transazione::Transazione(Connessione& connessione) : connessione_(connessione) {
    // IMMEDIATE takes the write lock at once, so a locked file fails here, after the busy
    // time-out, rather than at a later write.
    connessione_.esegui("BEGIN IMMEDIATE");
}

Transazione::~Transazione() {
    // Errors from ROLLBACK are ignored, because a destructor must not throw.
    if (!chiusa_) sqlite3_exec(connessione_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transazione::commit() {
    connessione_.esegui("COMMIT");
    // This is set only after COMMIT succeeds. If COMMIT throws, the destructor still attempts a
    // rollback.
    chiusa_ = true;
}

std::string ora_locale_minuti() {
    return ora_locale("%Y-%m-%d %H:%M");
}
std::string data_locale_oggi() {
    return ora_locale("%Y-%m-%d");
}

}  // namespace quirenza::db

namespace quirenza {
namespace fs = std::filesystem;

namespace {

constexpr const char* CREA_GIOCATE_CRM =
    "CREATE TABLE IF NOT EXISTS giocate_crm ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, data_inizio TEXT, ruota TEXT, profilo TEXT, "
    "max_colpi INTEGER, colpo_attuale INTEGER, spesa_accumulata REAL, incasso REAL, "
    "stato TEXT, dettagli_distinta TEXT, data_ultima_verifica TEXT)";

constexpr const char* CREA_LEADERBOARD =
    "CREATE TABLE IF NOT EXISTS statistiche_leaderboard_v2 ("
    "metodo TEXT, colpi INTEGER, win_rate REAL, roi REAL, spesa REAL, incasso REAL, "
    "utile REAL, stasi_min INTEGER, ruota_min TEXT, stasi_max INTEGER, ruota_max TEXT, "
    "cicli INTEGER, data_calc TEXT, PRIMARY KEY(metodo, colpi))";

// The five benchmark rows; data_calc is set when they are written.
const RigaLeaderboard RIGHE_SEME[] = {
    {"Kinetic Momentum Rotation", 2, 58.4, 44.1, 9200.0, 13257.2, 4057.2, 18, "Milano", 38,
     "Torino", 1850, ""},
    {"Thermodynamic Risk Guard", 3, 65.2, 53.82, 12400.0, 19073.68, 6673.68, 24, "Bari", 36,
     "Firenze", 1850, ""},
    {"QMC Phase Rotation", 4, 71.3, 58.5, 15850.0, 25122.25, 9272.25, 23, "Venezia", 40, "Firenze",
     1850, ""},
    {"TDA Vietoris-Rips Persistence", 5, 69.15, 60.39, 28100.0, 45070.66, 16970.66, 34, "Napoli",
     40, "Venezia", 1850, ""},
    {"Conway Knot 4D Engine", 6, 74.6, 64.2, 34200.0, 56156.4, 21956.4, 28, "Roma", 42, "Palermo",
     1850, ""},
};

// Registers created before the advancement remembered its last counted draw lack the column.
void aggiungi_colonna_verifica(db::Connessione& connessione) {
    // Column 1 of table_info is the column name. The loop returns as soon as the name is found, so
    // the ALTER TABLE below runs at most once per file.
    db::Istruzione colonne(connessione, "PRAGMA table_info(giocate_crm)");
    while (colonne.passo()) {
        if (colonne.testo(1) == "data_ultima_verifica") return;
    }
    connessione.esegui("ALTER TABLE giocate_crm ADD COLUMN data_ultima_verifica TEXT");
}

void semina_leaderboard(db::Connessione& connessione) {
    db::Istruzione conta(connessione, "SELECT COUNT(*) FROM statistiche_leaderboard_v2");
    conta.passo();
    // Fewer than five rows counts as a missing or partial seed. The table is emptied and all five
    // RIGHE_SEME rows are rewritten, so no stray row survives. With five or more rows, whatever is
    // there is left untouched.
    if (conta.intero(0) >= 5) return;

    // All writes share one transaction: if scrivi_riga_leaderboard throws, the destructor rolls
    // back and the table stays as it was.
    db::Transazione transazione(connessione);
    connessione.esegui("DELETE FROM statistiche_leaderboard_v2");
    const std::string adesso = db::ora_locale_minuti();
    // Each row is a copy, so the constant seed keeps its empty data_calc while every written row
    // gets the same minute stamp.
    for (RigaLeaderboard riga : RIGHE_SEME) {
        riga.data_calc = adesso;
        scrivi_riga_leaderboard(connessione, riga);
    }
    transazione.commit();
}

}  // namespace

EsitoVuoto inizializza_schema(const std::string& db_path) {
    const fs::path cartella = fs::path(db_path).parent_path();
    std::error_code ignorato;
    // Errors here are not checked. If the folder is still missing, opening the file below fails
    // and that failure is returned as Errore.
    if (!cartella.empty() && !fs::exists(cartella, ignorato)) {
        fs::create_directories(cartella, ignorato);
    }
    try {
        db::Connessione connessione(db_path);
        // Order matters: giocate_crm must exist before aggiungi_colonna_verifica inspects it, and
        // the leaderboard table must exist before it is seeded.
        connessione.esegui(db::CREA_ESTRAZIONI_LOTTO);
        connessione.esegui(CREA_GIOCATE_CRM);
        aggiungi_colonna_verifica(connessione);
        connessione.esegui(CREA_LEADERBOARD);
        semina_leaderboard(connessione);
        return Nulla{};
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

std::string get_data_ultima_estrazione(const std::string& db_path) {
    std::error_code ignorato;
    // Checked first because Connessione would otherwise create an empty file at this path.
    if (!fs::exists(db_path, ignorato)) return "Nessun Database trovato";
    try {
        db::Connessione connessione(db_path);
        // Among rows with the same CHIAVE_DATA_SQL value, the highest id wins.
        db::Istruzione ultima(connessione, std::string("SELECT data_estrazione FROM "
                                                       "estrazioni_lotto ORDER BY ") +
                                               db::CHIAVE_DATA_SQL + " DESC, id DESC LIMIT 1");
        if (ultima.passo() && !ultima.nullo(0)) {
            std::string testo = ultima.testo(0);
            // Surrounding whitespace is trimmed. A value made only of whitespace, or NULL, falls
            // through to the same text as an empty table.
            const auto inizio = testo.find_first_not_of(" \t\n\r\f\v");
            if (inizio != std::string::npos) {
                const auto fine = testo.find_last_not_of(" \t\n\r\f\v");
                return testo.substr(inizio, fine - inizio + 1);
            }
        }
    } catch (const db::ErroreDatabase&) {
    }
    return "Nessuna estrazione salvata";
}

}  // namespace quirenza
