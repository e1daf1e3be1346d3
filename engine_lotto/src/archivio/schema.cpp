#include "engine_lotto/archivio/schema.h"

#include <filesystem>
#include <system_error>

#include "db/database.h"
#include "engine_lotto/orologio.h"
#include "statistiche/scrittura_leaderboard.h"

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
    db::Istruzione colonne(connessione, "PRAGMA table_info(giocate_crm)");
    while (colonne.passo()) {
        if (colonne.testo(1) == "data_ultima_verifica") return;
    }
    connessione.esegui("ALTER TABLE giocate_crm ADD COLUMN data_ultima_verifica TEXT");
}

void semina_leaderboard(db::Connessione& connessione) {
    db::Istruzione conta(connessione, "SELECT COUNT(*) FROM statistiche_leaderboard_v2");
    conta.passo();
    if (conta.intero(0) >= 5) return;

    db::Transazione transazione(connessione);
    connessione.esegui("DELETE FROM statistiche_leaderboard_v2");
    const std::string adesso = ora_locale_minuti();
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
    if (!cartella.empty() && !fs::exists(cartella, ignorato)) {
        fs::create_directories(cartella, ignorato);
    }
    try {
        db::Connessione connessione(db_path);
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
    if (!fs::exists(db_path, ignorato)) return "Nessun Database trovato";
    try {
        db::Connessione connessione(db_path);
        db::Istruzione ultima(connessione, std::string("SELECT data_estrazione FROM "
                                                       "estrazioni_lotto ORDER BY ") +
                                               db::CHIAVE_DATA_SQL + " DESC, id DESC LIMIT 1");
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
