// SPDX-License-Identifier: GPL-3.0-or-later
#include "registro/tabella_sql_giocate.h"

#include <algorithm>

#include "engine_lotto/registro/tabella_giocate.h"
#include "registro/registro_interno.h"

namespace quirenza::registro {

namespace {

// IF NOT EXISTS leaves an older table untouched, so COLONNE_AGGIUNTE must add the columns that
// table lacks.
constexpr const char* CREA_TABELLA =
    "CREATE TABLE IF NOT EXISTS giocate_crm ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, data_inizio TEXT, ruota TEXT, profilo TEXT, "
    "max_colpi INTEGER, colpo_attuale INTEGER, spesa_accumulata REAL, incasso REAL, "
    "stato TEXT, dettagli_distinta TEXT, data_ultima_verifica TEXT, data_riferimento TEXT, "
    "costo_iniziale REAL, storico_colpi TEXT, biglietto TEXT, da_controllare TEXT, "
    "estrazioni_alla_registrazione TEXT, impronta_storico TEXT)";

// Columns that older registers lack, in the order they were introduced.
struct ColonnaAggiunta {
    // Compared with the names of the columns the table already has.
    std::string_view nome;
    // The ALTER TABLE statement run when the column is missing.
    const char* aggiunta;
    const char* derivazione;  // fills the new column of the rows already there, or nullptr
};
// Applied in array order, and each entry only when its column is missing. The data_riferimento
// derivation reads data_ultima_verifica, so that column must be added before it.
constexpr ColonnaAggiunta COLONNE_AGGIUNTE[] = {
    // The first registers kept no winnings: nothing was won yet.
    {"incasso", "ALTER TABLE giocate_crm ADD COLUMN incasso REAL DEFAULT 0.0", nullptr},
    {"data_ultima_verifica", "ALTER TABLE giocate_crm ADD COLUMN data_ultima_verifica TEXT",
     nullptr},
    // An open bet still at its first shot had the newest stored draw remembered at recording;
    // for the others the recording day alone bounds the draws that count.
    {"data_riferimento", "ALTER TABLE giocate_crm ADD COLUMN data_riferimento TEXT",
     "UPDATE giocate_crm SET data_riferimento = data_ultima_verifica "
     "WHERE stato = 'IN CORSO' AND colpo_attuale = 1"},
    // Derived from the slip when the advancement next replays the bet.
    {"costo_iniziale", "ALTER TABLE giocate_crm ADD COLUMN costo_iniziale REAL", nullptr},
    {"storico_colpi", "ALTER TABLE giocate_crm ADD COLUMN storico_colpi TEXT", nullptr},
    // Read once from the slip text of the rows already there (converti_distinte).
    {"biglietto", "ALTER TABLE giocate_crm ADD COLUMN biglietto TEXT", nullptr},
    {"da_controllare", "ALTER TABLE giocate_crm ADD COLUMN da_controllare TEXT", nullptr},
    // Derived from the booked history when the advancement next replays the bet.
    {"estrazioni_alla_registrazione",
     "ALTER TABLE giocate_crm ADD COLUMN estrazioni_alla_registrazione TEXT", nullptr},
    // Written when the advancement next replays the bet: until then it is always replayed.
    {"impronta_storico", "ALTER TABLE giocate_crm ADD COLUMN impronta_storico TEXT", nullptr},
};

// The rows every advancement replays: the open ones, and those it cannot yet trust to be
// booked from the archive it last saw (written by an older version, marked, or without a
// last draw). The same text is the partial index's condition, so the query reads the index.
#define DA_RIGIOCARE_SEMPRE                                                                 \
    "stato IS NULL OR stato = 'IN CORSO' OR impronta_storico IS NULL OR da_controllare IS " \
    "NOT NULL OR data_ultima_verifica IS NULL"

// Indexes that keep an advancement's reads in proportion to the bets it replays, and the
// archive's months as the last advancement saw them.
constexpr const char* INDICI_E_TABELLE[] = {
    "CREATE INDEX IF NOT EXISTS giocate_crm_senza_biglietto ON giocate_crm(id) "
    "WHERE biglietto IS NULL AND da_controllare IS NULL",
    "CREATE INDEX IF NOT EXISTS giocate_crm_da_rigiocare ON giocate_crm(id) "
    "WHERE " DA_RIGIOCARE_SEMPRE,
    "CREATE INDEX IF NOT EXISTS giocate_crm_finestra "
    "ON giocate_crm(data_ultima_verifica, data_inizio)",
    "CREATE INDEX IF NOT EXISTS giocate_crm_inizio "
    "ON giocate_crm(data_inizio, stato, spesa_accumulata)",
    "CREATE TABLE IF NOT EXISTS estrazioni_viste_dal_registro (ruota TEXT NOT NULL, "
    "mese TEXT NOT NULL, impronta INTEGER NOT NULL, PRIMARY KEY (ruota, mese)) WITHOUT ROWID",
};

// Its WHERE matches the partial index giocate_crm_senza_biglietto; COALESCE turns NULL text into
// empty strings.
constexpr const char* SENZA_BIGLIETTO =
    "SELECT id, COALESCE(dettagli_distinta, ''), COALESCE(ruota, '') FROM giocate_crm "
    "WHERE biglietto IS NULL AND da_controllare IS NULL ORDER BY id";
constexpr const char* SCRIVI_BIGLIETTO = "UPDATE giocate_crm SET biglietto = ? WHERE id = ?";
constexpr const char* SEGNA_DA_CONTROLLARE =
    "UPDATE giocate_crm SET da_controllare = ? WHERE id = ?";

// Filters on profile and state only: the wheel is compared in C++ through Ruota::da_testo, so any
// stored spelling of it can match.
constexpr const char* CERCA_APERTE =
    "SELECT id, colpo_attuale, max_colpi, ruota FROM giocate_crm "
    "WHERE profilo = ? AND stato = ? ORDER BY id";

// colpo_attuale is fixed at 1 and incasso at 0.0. Parameters 5 and 8 both receive the initial
// cost, as spend and as costo_iniziale.
constexpr const char* INSERISCI_GIOCATA =
    "INSERT INTO giocate_crm (data_inizio, ruota, profilo, max_colpi, colpo_attuale, "
    "spesa_accumulata, incasso, stato, dettagli_distinta, "
    "costo_iniziale, biglietto, estrazioni_alla_registrazione) "
    "VALUES (?, ?, ?, ?, 1, ?, 0.0, ?, ?, ?, ?, ?)";

// Column positions must match how leggi_per_istruzioni builds GiocataPerIstruzioni.
constexpr const char* LEGGI_PER_ISTRUZIONI =
    "SELECT ruota, profilo, max_colpi, colpo_attuale, spesa_accumulata, dettagli_distinta, "
    "biglietto, da_controllare, storico_colpi, stato FROM giocate_crm WHERE id = ?";

constexpr const char* LEGGI_STATO = "SELECT stato FROM giocate_crm WHERE id = ?";
// The trailing condition on stato makes the update apply only while the bet is still open;
// otherwise no row changes.
constexpr const char* SEGNA_INTERROTTA =
    "UPDATE giocate_crm SET stato = ?, colpo_attuale = ?, spesa_accumulata = ? "
    "WHERE id = ? AND stato = ?";
constexpr const char* SEGNA_ANNULLATA =
    "UPDATE giocate_crm SET stato = ? WHERE id = ? AND stato = ?";

// Columns 0 to 11 follow the order giocata_da_riga reads, and column 12 is the ticket.
std::string sql_elenco(bool piu_recenti_prima) {
    return std::string(
               "SELECT id, data_inizio, ruota, profilo, max_colpi, colpo_attuale, "
               "spesa_accumulata, incasso, stato, dettagli_distinta, data_ultima_verifica, "
               "da_controllare, biglietto FROM giocate_crm ORDER BY id ") +
           (piu_recenti_prima ? "DESC" : "ASC");
}

// Annulled and stopped bets are never replayed, and their money never counts in the month.
#define CONTATA "(stato IS NULL OR (stato <> ?1 AND stato NOT LIKE 'INTERROTTA%'))"

// Numbered parameters let CONTATA's ?1, bound to STATO_ANNULLATA, sit beside the id in ?2.
constexpr const char* LEGGI_DA_RIGIOCARE =
    "SELECT id, COALESCE(data_inizio, ''), COALESCE(ruota, ''), COALESCE(max_colpi, 1), "
    "COALESCE(colpo_attuale, 1), COALESCE(spesa_accumulata, 0.0), COALESCE(incasso, 0.0), "
    "COALESCE(stato, ''), COALESCE(dettagli_distinta, ''), data_ultima_verifica, "
    "data_riferimento, costo_iniziale, storico_colpi, biglietto, da_controllare, "
    "estrazioni_alla_registrazione, impronta_storico FROM giocate_crm "
    "WHERE id = ?2 AND " CONTATA;

// Uses the same condition text as the partial index giocate_crm_da_rigiocare.
constexpr const char* ID_DA_RIGIOCARE_SEMPRE =
    "SELECT id FROM giocate_crm WHERE " DA_RIGIOCARE_SEMPRE;
// Dates compare as text, and rows with a NULL last check never satisfy the comparison.
constexpr const char* FINESTRE_DAL =
    "SELECT id, COALESCE(data_inizio, ''), data_ultima_verifica FROM giocate_crm "
    "WHERE data_ultima_verifica >= ?";
// ?1 is the annulled state, used by CONTATA, and ?2 is the first day.
constexpr const char* SPESE_DAL =
    "SELECT id, COALESCE(data_inizio, ''), COALESCE(spesa_accumulata, 0.0) FROM giocate_crm "
    "WHERE data_inizio >= ?2 AND " CONTATA;

// Ten parameters, with the id last.
constexpr const char* SCRIVI_CONTI =
    "UPDATE giocate_crm SET colpo_attuale = ?, spesa_accumulata = ?, incasso = ?, stato = ?, "
    "data_ultima_verifica = ?, storico_colpi = ?, costo_iniziale = ?, "
    "estrazioni_alla_registrazione = ?, impronta_storico = ? WHERE id = ?";

constexpr const char* LEGGI_VISTE =
    "SELECT ruota, mese, impronta FROM estrazioni_viste_dal_registro";
// The (ruota, mese) primary key makes this replace a month's earlier fingerprint.
constexpr const char* SCRIVI_VISTA =
    "INSERT OR REPLACE INTO estrazioni_viste_dal_registro (ruota, mese, impronta) "
    "VALUES (?, ?, ?)";
constexpr const char* TOGLI_VISTA =
    "DELETE FROM estrazioni_viste_dal_registro WHERE ruota = ? AND mese = ?";

// The low byte of an extended code is the primary code, so any kind of constraint failure matches.
bool violato_un_vincolo(const db::Connessione& connessione) {
    return (sqlite3_extended_errcode(connessione.handle()) & 0xFF) == SQLITE_CONSTRAINT;
}

// Keeps NULL apart from 0, which a plain integer read would return.
std::optional<std::int64_t> intero_o_nullo(const db::Istruzione& riga, int colonna) {
    if (riga.nullo(colonna)) return std::nullopt;
    return riga.intero(colonna);
}

std::optional<double> reale_o_nullo(const db::Istruzione& riga, int colonna) {
    if (riga.nullo(colonna)) return std::nullopt;
    return riga.reale(colonna);
}

// Positional: members follow sql_elenco's columns 0 to 11, and the last member is left empty.
GiocataCrm giocata_da_riga(const db::Istruzione& riga) {
    return {riga.intero(0),
            riga.testo_o_nullo(1),
            riga.testo_o_nullo(2),
            riga.testo_o_nullo(3),
            intero_o_nullo(riga, 4),
            intero_o_nullo(riga, 5),
            reale_o_nullo(riga, 6),
            reale_o_nullo(riga, 7),
            riga.testo_o_nullo(8),
            riga.testo_o_nullo(9),
            riga.testo_o_nullo(10),
            riga.testo_o_nullo(11),
            std::nullopt};
}

}  // namespace

void prepara_tabella_giocate(db::Connessione& connessione) {
    // The table must exist before aggiungi_colonne_mancanti reads its columns.
    connessione.esegui(CREA_TABELLA);
    aggiungi_colonne_mancanti(connessione);
}

std::vector<DistintaSenzaBiglietto> leggi_senza_biglietto(const db::Connessione& connessione) {
    db::Istruzione righe(connessione, SENZA_BIGLIETTO);
    std::vector<DistintaSenzaBiglietto> trovate;
    // In id order, with NULL text read as empty.
    while (righe.passo())
        trovate.push_back({righe.intero(0), righe.testo(1), righe.testo(2)});
    return trovate;
}

void scrivi_biglietto(const db::Connessione& connessione, std::int64_t id,
                      std::string_view biglietto) {
    db::Istruzione(connessione, SCRIVI_BIGLIETTO).lega(1, biglietto).lega(2, id).esegui();
}

void segna_da_controllare(const db::Connessione& connessione, std::int64_t id,
                          std::string_view motivo) {
    db::Istruzione(connessione, SEGNA_DA_CONTROLLARE).lega(1, motivo).lega(2, id).esegui();
}

void aggiungi_colonne_mancanti(db::Connessione& connessione) {
    // Read once: each entry adds a different column, so the list stays valid through the loop.
    const std::vector<std::string> presenti = db::colonne_della_tabella(connessione, "giocate_crm");
    for (const ColonnaAggiunta& colonna : COLONNE_AGGIUNTE) {
        if (std::ranges::find(presenti, colonna.nome) != presenti.end()) continue;
        connessione.esegui(colonna.aggiunta);
        if (colonna.derivazione != nullptr) connessione.esegui(colonna.derivazione);
    }
    // Runs after the columns are added, because the indexes refer to columns an older table gets
    // only then.
    for (const char* sql : INDICI_E_TABELLE)
        connessione.esegui(sql);
    // Runs last, once the columns and indexes exist.
    converti_distinte_vecchie(connessione);
}

std::optional<PosizioneAperta> cerca_posizione_aperta(const db::Connessione& connessione,
                                                      Ruota ruota, std::string_view profilo) {
    db::Istruzione aperte(connessione, CERCA_APERTE);
    aperte.lega(1, profilo).lega(2, STATO_IN_CORSO);
    // Rows come in id order, so the first match is the oldest. A wheel name that Ruota::da_testo
    // does not recognise never matches.
    while (aperte.passo()) {
        if (Ruota::da_testo(aperte.testo(3)) == ruota)
            return PosizioneAperta{aperte.intero(0), aperte.intero(1), aperte.intero(2)};
    }
    return std::nullopt;
}

std::optional<std::int64_t> inserisci_giocata(const db::Connessione& connessione,
                                              const NuovaGiocata& giocata) {
    db::Istruzione inserisci(connessione, INSERISCI_GIOCATA);
    inserisci.lega(1, giocata.data_inizio)
        .lega(2, giocata.ruota)
        .lega(3, giocata.profilo)
        .lega(4, giocata.max_colpi)
        .lega(5, giocata.costo_iniziale)
        .lega(6, STATO_IN_CORSO)
        .lega(7, giocata.distinta)
        .lega(8, giocata.costo_iniziale)
        .lega(9, giocata.biglietto)
        .lega(10, giocata.estrazioni_alla_registrazione);
    // Only a constraint failure becomes "no id". Any other database error is rethrown.
    try {
        inserisci.esegui();
    } catch (const db::ErroreDatabase&) {
        if (!violato_un_vincolo(connessione)) throw;
        return std::nullopt;
    }
    // Read right after the successful insert on the same connection.
    return connessione.ultimo_id();
}

std::optional<GiocataPerIstruzioni> leggi_per_istruzioni(const db::Connessione& connessione,
                                                         std::int64_t id) {
    db::Istruzione riga(connessione, LEGGI_PER_ISTRUZIONI);
    riga.lega(1, id);
    // No row gives nothing; a NULL history is read as an empty string.
    if (!riga.passo()) return std::nullopt;
    return GiocataPerIstruzioni{
        riga.testo(0),         riga.testo(1),         riga.intero(2),
        riga.intero(3),        riga.reale(4),         riga.testo(5),
        riga.testo_o_nullo(6), riga.testo_o_nullo(7), riga.testo_o_nullo(8).value_or(""),
        riga.testo_o_nullo(9)};
}

std::optional<std::string> leggi_stato(const db::Connessione& connessione, std::int64_t id) {
    db::Istruzione stato(connessione, LEGGI_STATO);
    stato.lega(1, id);
    if (!stato.passo()) return std::nullopt;
    // Tells a missing bet (nothing) apart from a bet with no state (empty string).
    return stato.testo_o_nullo(0).value_or("");
}

bool segna_interrotta(const db::Connessione& connessione, std::int64_t id, std::string_view stato,
                      std::int64_t colpo, double giocato) {
    db::Istruzione interrompi(connessione, SEGNA_INTERROTTA);
    interrompi.lega(1, stato).lega(2, colpo).lega(3, giocato).lega(4, id).lega(5, STATO_IN_CORSO);
    interrompi.esegui();
    // sqlite3_changes counts the rows changed by the connection's latest statement, so it must be
    // read right after esegui.
    return sqlite3_changes(connessione.handle()) > 0;
}

bool segna_annullata(const db::Connessione& connessione, std::int64_t id) {
    db::Istruzione annulla(connessione, SEGNA_ANNULLATA);
    annulla.lega(1, STATO_ANNULLATA).lega(2, id).lega(3, STATO_IN_CORSO).esegui();
    // False when the bet was missing or not open, since the WHERE then matched no row.
    return sqlite3_changes(connessione.handle()) > 0;
}

std::vector<GiocataElencata> elenca_giocate(const db::Connessione& connessione,
                                            bool piu_recenti_prima) {
    db::Istruzione righe(connessione, sql_elenco(piu_recenti_prima));
    std::vector<GiocataElencata> giocate;
    // The ticket is column 12, after the columns giocata_da_riga reads.
    while (righe.passo())
        giocate.push_back({giocata_da_riga(righe), righe.testo_o_nullo(12)});
    return giocate;
}

std::vector<std::int64_t> id_da_rigiocare_sempre(const db::Connessione& connessione) {
    db::Istruzione righe(connessione, ID_DA_RIGIOCARE_SEMPRE);
    std::vector<std::int64_t> id;
    while (righe.passo())
        id.push_back(righe.intero(0));
    return id;
}

std::vector<FinestraGiocata> finestre_dal(const db::Connessione& connessione,
                                          std::string_view dal) {
    db::Istruzione righe(connessione, FINESTRE_DAL);
    // One row per bet whose last check is on or after `dal`.
    righe.lega(1, dal);
    std::vector<FinestraGiocata> finestre;
    while (righe.passo())
        finestre.push_back({righe.intero(0), righe.testo(1), righe.testo(2)});
    return finestre;
}

std::vector<SpesaRegistrata> spese_dal(const db::Connessione& connessione, std::string_view dal) {
    db::Istruzione righe(connessione, SPESE_DAL);
    // Parameter 1 is bound first even though it comes after ?2 in the text.
    righe.lega(1, STATO_ANNULLATA).lega(2, dal);
    std::vector<SpesaRegistrata> spese;
    while (righe.passo())
        spese.push_back({righe.intero(0), righe.testo(1), righe.reale(2)});
    return spese;
}

std::vector<GiocataDaRigiocare> leggi_giocate_da_rigiocare(const db::Connessione& connessione,
                                                           std::span<const std::int64_t> id) {
    // One prepared statement serves every id; each id yields at most one row.
    db::Istruzione righe(connessione, LEGGI_DA_RIGIOCARE);
    std::vector<GiocataDaRigiocare> giocate;
    for (const std::int64_t uno : id) {
        righe.lega(1, STATO_ANNULLATA).lega(2, uno);
        // Ids that are missing, annulled or stopped are skipped without notice; a repeated id is
        // read again.
        if (righe.passo()) {
            giocate.push_back({righe.intero(0), righe.testo(1), righe.testo(2), righe.intero(3),
                               righe.intero(4), righe.reale(5), righe.reale(6), righe.testo(7),
                               righe.testo(8), righe.testo_o_nullo(9), righe.testo_o_nullo(10),
                               reale_o_nullo(righe, 11), righe.testo_o_nullo(12),
                               righe.testo_o_nullo(13), righe.testo_o_nullo(14),
                               righe.testo_o_nullo(15), righe.testo_o_nullo(16)});
        }
        // Reset after every id, whether or not a row came back, so the next bind and step start
        // clean.
        righe.reimposta();
    }
    return giocate;
}

ImpronteMensili leggi_estrazioni_viste(const db::Connessione& connessione) {
    db::Istruzione righe(connessione, LEGGI_VISTE);
    ImpronteMensili viste;
    while (righe.passo()) {
        // Rows whose wheel name is not recognised are dropped.
        if (const auto ruota = Ruota::da_testo(righe.testo_vista(0)))
            viste[{*ruota, righe.testo(1)}] = static_cast<std::uint64_t>(righe.intero(2));
    }
    return viste;
}

// Writes only new or changed months, then deletes those that `ora` no longer holds. `prima` must
// be what the table holds now for the result to equal `ora`.
void scrivi_estrazioni_viste(const db::Connessione& connessione, const ImpronteMensili& prima,
                             const ImpronteMensili& ora) {
    db::Istruzione scrivi(connessione, SCRIVI_VISTA);
    for (const auto& [chiave, impronta] : ora) {
        const auto vista = prima.find(chiave);
        if (vista != prima.end() && vista->second == impronta) continue;
        scrivi.lega(1, chiave.first.nome())
            .lega(2, std::string_view(chiave.second))
            .lega(3, static_cast<std::int64_t>(impronta));
        scrivi.esegui();
        scrivi.reimposta();
    }
    db::Istruzione togli(connessione, TOGLI_VISTA);
    for (const auto& [chiave, impronta] : prima) {
        if (ora.contains(chiave)) continue;
        togli.lega(1, chiave.first.nome()).lega(2, std::string_view(chiave.second));
        togli.esegui();
        togli.reimposta();
    }
}

std::int64_t versione_dei_dati(const db::Connessione& connessione) {
    // SQLite changes this value after commits by other connections, not after this connection's
    // own.
    db::Istruzione versione(connessione, "PRAGMA data_version");
    versione.passo();
    return versione.intero(0);
}

ScritturaConti::ScritturaConti(const db::Connessione& connessione)
    : scrivi_(connessione, SCRIVI_CONTI) {}

void ScritturaConti::scrivi(std::int64_t id, const ContiDaScrivere& conti) {
    scrivi_.lega(1, conti.colpo_attuale)
        .lega(2, conti.spesa)
        .lega(3, conti.incasso)
        .lega(4, std::string_view(conti.stato));
    if (conti.ultima_verifica) {
        scrivi_.lega(5, std::string_view(*conti.ultima_verifica));
    } else {
        // A NULL last check keeps the row in DA_RIGIOCARE_SEMPRE, so the next advancement replays
        // it again.
        scrivi_.lega_nullo(5);
    }
    scrivi_.lega(6, std::string_view(conti.storico))
        .lega(7, conti.costo_iniziale)
        .lega(8, std::string_view(conti.estrazioni_alla_registrazione))
        .lega(9, std::string_view(conti.impronta_storico))
        .lega(10, id);
    scrivi_.esegui();
    // The reset lets the next call bind the same statement again.
    scrivi_.reimposta();
}

}  // namespace quirenza::registro
