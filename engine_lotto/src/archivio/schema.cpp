/*
 * Prepares the archive database and reads its latest draw date back as text. inizializza_schema
 * creates the parent folder, the draw table and giocate_crm on one connection, adds the column
 * older registers lack, then prepares the leaderboard table; a database error comes back as an
 * Errore. get_data_ultima_estrazione always answers with text, a message standing in for a missing
 * file or an empty table.
 */
#include "engine_lotto/archivio/schema.h"

#include <filesystem>
#include <system_error>

#include "db/database.h"
#include "statistiche/scrittura_leaderboard.h"

namespace quirenza {
namespace fs = std::filesystem;

namespace {

// IF NOT EXISTS leaves an existing table's columns untouched, so the verification column is added
// separately.
constexpr const char* CREA_GIOCATE_CRM =
    "CREATE TABLE IF NOT EXISTS giocate_crm ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, data_inizio TEXT, ruota TEXT, profilo TEXT, "
    "max_colpi INTEGER, colpo_attuale INTEGER, spesa_accumulata REAL, incasso REAL, "
    "stato TEXT, dettagli_distinta TEXT, data_ultima_verifica TEXT)";

// Registers created before the advancement remembered its last counted draw lack the column.
void aggiungi_colonna_verifica(db::Connessione& connessione) {
    db::Istruzione colonne(connessione, "PRAGMA table_info(giocate_crm)");
    while (colonne.passo()) {
        if (colonne.testo(1) == "data_ultima_verifica") return;
    }
    connessione.esegui("ALTER TABLE giocate_crm ADD COLUMN data_ultima_verifica TEXT");
}

}  // namespace

EsitoVuoto inizializza_schema(const std::string& db_path) {
    const fs::path cartella = fs::path(db_path).parent_path();
    std::error_code ignorato;
    if (!cartella.empty() && !fs::exists(cartella, ignorato)) {
        // A failure here is ignored; an unusable folder then shows up when the connection opens,
        // as an Errore.
        fs::create_directories(cartella, ignorato);
    }
    try {
        db::Connessione connessione(db_path);
        connessione.esegui(db::CREA_ESTRAZIONI_LOTTO);
        connessione.esegui(CREA_GIOCATE_CRM);
        aggiungi_colonna_verifica(connessione);
        prepara_tabella_leaderboard(connessione);
        return Nulla{};
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

std::string get_data_ultima_estrazione(const std::string& db_path) {
    std::error_code ignorato;
    if (!fs::exists(db_path, ignorato)) return "Nessun Database trovato";
    try {
        db::Connessione connessione(db_path);
        // Ties on the date key go to the highest id.
        db::Istruzione ultima(connessione, std::string("SELECT data_estrazione FROM "
                                                       "estrazioni_lotto ORDER BY ") +
                                               db::CHIAVE_DATA_SQL + " DESC, id DESC LIMIT 1");
        // A NULL or all-blank value falls through to the same message as an empty table.
        if (ultima.passo() && !ultima.nullo(0)) {
            std::string testo = ultima.testo(0);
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
