// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/schema/schema.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "archivio/tabella_sql_estrazioni.h"
#include "db/database.h"
#include "engine_lotto/percorsi.h"
#include "registro/tabella_sql_giocate.h"
#include "strategia/tabella_leaderboard.h"

namespace quirenza {
namespace fs = std::filesystem;

namespace {

// Each table brings itself up to date in its own file; all of them in one transaction that
// takes the write lock only when one of them has something to change.
void aggiorna_tabelle(db::Connessione& connessione) {
    // The commit is reached only after both tables are prepared; an exception from either skips
    // it.
    db::Transazione transazione(connessione, db::Blocco::AllaPrimaScrittura);
    archivio::prepara_tabella_estrazioni(connessione);
    registro::prepara_tabella_giocate(connessione);
    transazione.commit();
}

// A busy-archive error is passed through unchanged. A schema that cannot be upgraded gets the
// prefix and its own text. Any other database error is reported as a file that cannot be read or
// written.
std::string non_aggiornabile(const std::string& db_path, const db::ErroreDatabase& errore) {
    // Another program's lock says nothing about the tables: the file may well be up to date.
    if (archivio_occupato(errore.codice())) return errore.what();
    const std::string inizio = "l'archivio " + db_path +
                               " non si può aggiornare alla versione "
                               "attuale e non è stato modificato: ";
    // The exception's dynamic type separates the schema subclass from other database errors.
    if (dynamic_cast<const db::SchemaNonAggiornabile*>(&errore) != nullptr) {
        return inizio + errore.what();
    }
    return inizio + "il file non è leggibile o non è scrivibile (" + errore.what() + ")";
}

}  // namespace

// The database is opened only if the file already exists, so a wrong path yields an error rather
// than a new empty file. Only the draws and bets tables are brought up to date here.
EsitoVuoto aggiorna_schema(const std::string& db_path) {
    try {
        db::Connessione connessione(db_path, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        aggiorna_tabelle(connessione);
        return Nulla{};
    } catch (const db::ErroreDatabase& e) {
        return Errore{non_aggiornabile(db_path, e)};
    }
}

// The missing parent folder is created first. Its errors are ignored, so a failure shows up when
// the database is opened instead.
EsitoVuoto inizializza_schema(const std::string& db_path) {
    const fs::path cartella = fs::path(db_path).parent_path();
    std::error_code ignorato;
    // A bare file name has an empty parent, meaning the current directory, which needs no
    // creating.
    if (!cartella.empty() && !fs::exists(cartella, ignorato)) {
        fs::create_directories(cartella, ignorato);
    }
    try {
        db::Connessione connessione(db_path);
        aggiorna_tabelle(connessione);
        // The leaderboard table is prepared after the shared transaction has committed, outside
        // it.
        prepara_tabella_leaderboard(connessione);
        return Nulla{};
    } catch (const db::ErroreDatabase& e) {
        return Errore{non_aggiornabile(db_path, e)};
    }
}

namespace {

constexpr std::string_view NON_PARTE = "Quirenza Manager non può partire.\n\n";

std::string cartella_inutilizzabile(const std::string& motivo) {
    return std::string(NON_PARTE) + motivo +
           ".\n\nCosa fare: se la variabile APPDATA è impostata, deve indicare una cartella "
           "esistente in cui si può scrivere (oppure toglierla: si userà la cartella home); "
           "altrimenti controllare i permessi della cartella home.";
}

// The folder needs both write and search permission. errno is read right after the failed access
// call, before anything else can change it.
std::optional<std::string> problema_scrittura(const fs::path& cartella) {
    if (access(cartella.c_str(), W_OK | X_OK) == 0) return std::nullopt;
    return "Nella cartella dati " + cartella.string() + " non si può scrivere: " +
           motivo_di_sistema(std::error_code(errno, std::generic_category()));
}

std::string archivio_inutilizzabile(const std::string& motivo) {
    return std::string(NON_PARTE) +
           "L'archivio delle estrazioni e delle giocate non si può usare: " + motivo +
           ".\n\nCosa fare: controllare che il file e la sua cartella si possano scrivere e che "
           "nessun altro programma lo tenga occupato. Un file danneggiato va spostato altrove, "
           "non cancellato: al prossimo avvio ne sarà copiato uno nuovo con le estrazioni "
           "ufficiali.";
}

}  // namespace

// The steps run in order: find the data folder, check it is writable, resolve the database path,
// then create or upgrade the schema. Each failure becomes a full startup message, and success
// returns the database path.
Esito<fs::path> prepara_archivio_utente(const fs::path& cartella_programma) {
    const auto cartella = get_app_data_dir();
    if (!cartella) return Errore{cartella_inutilizzabile(cartella.errore().errore)};
    if (const auto problema = problema_scrittura(cartella.valore())) {
        return Errore{cartella_inutilizzabile(*problema)};
    }
    const auto percorso = resolve_db_path(NOME_FILE_DB, cartella_programma);
    if (!percorso) return Errore{cartella_inutilizzabile(percorso.errore().errore)};
    if (const auto schema = inizializza_schema(percorso.valore().string()); !schema) {
        return Errore{archivio_inutilizzabile(schema.errore().errore)};
    }
    return percorso.valore();
}

// The file's existence is checked first, so opening it here never creates a database. Database
// errors are swallowed, and like a NULL or blank date they lead to "Nessuna estrazione salvata".
std::string get_data_ultima_estrazione(const std::string& db_path) {
    std::error_code ignorato;
    if (!fs::exists(db_path, ignorato)) return "Nessun Database trovato";
    try {
        db::Connessione connessione(db_path);
        db::Istruzione ultima = archivio::data_piu_recente(connessione);
        if (ultima.passo() && !ultima.nullo(0)) {
            std::string testo = ultima.testo(0);
            // Surrounding whitespace is trimmed from the stored date; a date made only of
            // whitespace falls through to the fallback text.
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
