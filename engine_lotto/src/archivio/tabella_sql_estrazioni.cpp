// SPDX-License-Identifier: GPL-3.0-or-later
#include "archivio/tabella_sql_estrazioni.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace quirenza::archivio {

namespace {

constexpr const char* CREA_TABELLA =
    "CREATE TABLE IF NOT EXISTS estrazioni_lotto ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "data_estrazione DATE NOT NULL, "
    "ruota VARCHAR(20) NOT NULL, "
    "n1 INTEGER NOT NULL, n2 INTEGER NOT NULL, n3 INTEGER NOT NULL, "
    "n4 INTEGER NOT NULL, n5 INTEGER NOT NULL, "
    "UNIQUE(data_estrazione, ruota))";

// The draw-date sort key: DD/MM/YYYY read as YYYY-MM-DD.
constexpr const char* CHIAVE_DATA =
    "(CASE WHEN data_estrazione LIKE '__/__/____' THEN "
    "substr(data_estrazione, 7, 4) || '-' || substr(data_estrazione, 4, 2) || '-' || "
    "substr(data_estrazione, 1, 2) ELSE data_estrazione END)";

// Day-first dates, which only archives of older versions hold, are indexed on their own by the
// date key: so the newest of them is found without sorting the table, and the index stays
// empty on an archive of this version, costing its imports nothing.
constexpr const char* GIORNO_PRIMA = "data_estrazione LIKE '__/__/____'";
constexpr const char* NOME_INDICE_GIORNO_PRIMA = "estrazioni_lotto_giorno_prima";

// The rows of one stored date, of every wheel (?2 NULL) or of the one named.
constexpr std::string_view RIGHE_DELLA_DATA =
    "FROM estrazioni_lotto WHERE data_estrazione = ? "
    "AND (?2 IS NULL OR LOWER(TRIM(ruota)) = LOWER(?2))";

// The columns a draw needs: none can be added to an older table without inventing its values.
constexpr std::array<std::string_view, 8> COLONNE_NECESSARIE = {
    "id", "data_estrazione", "ruota", "n1", "n2", "n3", "n4", "n5"};

// A unique index over exactly the date and the wheel, whether the table declares it or an
// upgrade added it.
constexpr const char* HA_CHIAVE_UNICA =
    "SELECT 1 FROM pragma_index_list('estrazioni_lotto') AS indice "
    "WHERE indice.\"unique\" = 1 AND indice.partial = 0 "
    "AND (SELECT COUNT(*) FROM pragma_index_info(indice.name)) = 2 "
    "AND (SELECT COUNT(*) FROM pragma_index_info(indice.name) "
    "WHERE name IN ('data_estrazione', 'ruota')) = 2";
constexpr const char* ELIMINA_DOPPIONI =
    "DELETE FROM estrazioni_lotto WHERE rowid NOT IN "
    "(SELECT MAX(rowid) FROM estrazioni_lotto GROUP BY data_estrazione, ruota)";
constexpr const char* CREA_CHIAVE_UNICA =
    "CREATE UNIQUE INDEX estrazioni_lotto_data_ruota ON estrazioni_lotto (data_estrazione, ruota)";

constexpr const char* RIGHE_DALL_ULTIMA_INSERITA =
    "SELECT data_estrazione, ruota, n1, n2, n3, n4, n5 FROM estrazioni_lotto ORDER BY id DESC";

// Rows per INSERT statement: SQLite updates the AUTOINCREMENT counter once per statement, so
// a statement of many rows costs far less per row than one statement a row.
constexpr std::size_t RIGHE_PER_ISTRUZIONE = 100;
constexpr int PARAMETRI_PER_RIGA = 7;

std::string sql_inserisci(std::size_t righe) {
    std::string sql =
        "INSERT OR REPLACE INTO estrazioni_lotto (data_estrazione, ruota, n1, n2, n3, n4, n5) "
        "VALUES ";
    for (std::size_t i = 0; i < righe; ++i)
        sql += i == 0 ? "(?, ?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?, ?)";
    return sql;
}

// Binds one draw from parameter `primo` on.
void lega_estrazione(db::Istruzione& istruzione, int primo, std::string_view data,
                     std::string_view ruota, std::span<const int, 5> numeri) {
    istruzione.lega(primo, data).lega(primo + 1, ruota);
    for (int k = 0; k < 5; ++k)
        istruzione.lega(primo + 2 + k, numeri[static_cast<std::size_t>(k)]);
}

// Binds `record` from the first parameter on and runs the statement once.
void inserisci(db::Istruzione& istruzione, std::span<const RecordEstrazione> record) {
    istruzione.reimposta();
    int parametro = 1;
    for (const RecordEstrazione& estrazione : record) {
        lega_estrazione(istruzione, parametro, estrazione.data, estrazione.ruota,
                        estrazione.numeri);
        parametro += PARAMETRI_PER_RIGA;
    }
    istruzione.esegui();
}

}  // namespace

void prepara_tabella_estrazioni(db::Connessione& connessione) {
    connessione.esegui(CREA_TABELLA);
    const std::vector<std::string> colonne =
        db::colonne_della_tabella(connessione, "estrazioni_lotto");
    for (const std::string_view necessaria : COLONNE_NECESSARIE) {
        if (std::ranges::find(colonne, necessaria) == colonne.end()) {
            throw db::SchemaNonAggiornabile(
                "la tabella delle estrazioni (estrazioni_lotto) non ha la colonna " +
                std::string(necessaria) +
                ", che non si può aggiungere senza inventarne i valori: non è un archivio di "
                "questo programma");
        }
    }
    if (!db::Istruzione(connessione, HA_CHIAVE_UNICA).passo()) {
        connessione.esegui(ELIMINA_DOPPIONI);
        connessione.esegui(CREA_CHIAVE_UNICA);
    }
    if (!db::indice_presente(connessione, NOME_INDICE_GIORNO_PRIMA)) {
        connessione.esegui((std::string("CREATE INDEX ") + NOME_INDICE_GIORNO_PRIMA +
                            " ON estrazioni_lotto (" + CHIAVE_DATA + ", id) WHERE " + GIORNO_PRIMA)
                               .c_str());
    }
}

void scrivi_estrazioni(const db::Connessione& connessione,
                       std::span<const RecordEstrazione> record) {
    const std::size_t piene = record.size() / RIGHE_PER_ISTRUZIONE * RIGHE_PER_ISTRUZIONE;
    if (piene > 0) {
        db::Istruzione lotto(connessione, sql_inserisci(RIGHE_PER_ISTRUZIONE));
        for (std::size_t i = 0; i < piene; i += RIGHE_PER_ISTRUZIONE)
            inserisci(lotto, record.subspan(i, RIGHE_PER_ISTRUZIONE));
    }
    if (piene < record.size()) {
        db::Istruzione resto(connessione, sql_inserisci(record.size() - piene));
        inserisci(resto, record.subspan(piene));
    }
}

ScritturaEstrazione::ScritturaEstrazione(const db::Connessione& connessione)
    : inserisci_(connessione, sql_inserisci(1)) {}

void ScritturaEstrazione::scrivi(std::string_view data, std::string_view ruota,
                                 std::span<const int, 5> numeri) {
    inserisci_.reimposta();
    lega_estrazione(inserisci_, 1, data, ruota, numeri);
    inserisci_.esegui();
}

namespace {

db::Istruzione della_data(const db::Connessione& connessione, std::string_view verbo,
                          std::string_view data, std::optional<std::string_view> ruota) {
    db::Istruzione istruzione(connessione, std::string(verbo) + std::string(RIGHE_DELLA_DATA));
    istruzione.lega(1, data);
    if (ruota) {
        istruzione.lega(2, *ruota);
    } else {
        istruzione.lega_nullo(2);
    }
    return istruzione;
}

}  // namespace

int elimina_estrazioni(const db::Connessione& connessione, std::string_view data,
                       std::optional<std::string_view> ruota) {
    della_data(connessione, "DELETE ", data, ruota).esegui();
    return sqlite3_changes(connessione.handle());
}

int conta_estrazioni(const db::Connessione& connessione, std::string_view data,
                     std::optional<std::string_view> ruota) {
    db::Istruzione conta = della_data(connessione, "SELECT COUNT(*) ", data, ruota);
    return conta.passo() ? static_cast<int>(conta.intero(0)) : 0;
}

db::Istruzione chiavi_memorizzate(const db::Connessione& connessione) {
    return db::Istruzione(connessione, std::string("SELECT CAST(") + CHIAVE_DATA +
                                           " AS TEXT), ruota FROM estrazioni_lotto");
}

// The newest of the year-first dates walks the (date, wheel) key from its end, the newest of
// the day-first ones their own index: two short reads instead of a sort of every row.
db::Istruzione data_piu_recente(const db::Connessione& connessione) {
    const std::string giorno_prima(GIORNO_PRIMA);
    return db::Istruzione(
        connessione,
        "SELECT data FROM ("
        "SELECT * FROM (SELECT data_estrazione AS data, data_estrazione AS chiave, id "
        "FROM estrazioni_lotto WHERE NOT " +
            giorno_prima +
            " ORDER BY data_estrazione DESC, id DESC LIMIT 1) "
            "UNION ALL SELECT * FROM (SELECT data_estrazione, " +
            CHIAVE_DATA + ", id FROM estrazioni_lotto WHERE " + giorno_prima + " ORDER BY " +
            CHIAVE_DATA +
            " DESC, id DESC LIMIT 1)) "
            "ORDER BY chiave DESC, id DESC LIMIT 1");
}

db::Istruzione estensione_archivio(const db::Connessione& connessione) {
    return db::Istruzione(connessione, std::string("SELECT COUNT(*), MIN(") + CHIAVE_DATA +
                                           "), MAX(" + CHIAVE_DATA + ") FROM estrazioni_lotto");
}

db::Istruzione righe_in_ordine_di_inserimento(const db::Connessione& connessione) {
    return db::Istruzione(connessione, RIGHE_DALL_ULTIMA_INSERITA);
}

db::Istruzione righe_in_ordine_di_data(const db::Connessione& connessione) {
    return db::Istruzione(connessione, std::string("SELECT CAST(") + CHIAVE_DATA +
                                           " AS TEXT), ruota, n1, n2, n3, n4, n5 "
                                           "FROM estrazioni_lotto ORDER BY " +
                                           CHIAVE_DATA + " DESC, id DESC");
}

// The key is read as text so that a date stored as a number still compares as one string; rows
// come in the order they were stored, without a sort.
db::Istruzione estrazioni_datate_di_ogni_ruota(const db::Connessione& connessione) {
    return db::Istruzione(connessione, std::string("SELECT LOWER(TRIM(ruota)), CAST(") +
                                           CHIAVE_DATA +
                                           " AS TEXT), n1, n2, n3, n4, n5 FROM estrazioni_lotto "
                                           "ORDER BY id");
}

// A year-first date is found through the (date, wheel) key and a day-first one through its own
// index: one evening's rows are read without scanning the table, which the manual entry does
// on the window's thread and the register when it records a bet.
db::Istruzione estrazioni_del_giorno(const db::Connessione& connessione) {
    return db::Istruzione(
        connessione,
        std::string("SELECT n1, n2, n3, n4, n5 FROM ("
                    "SELECT n1, n2, n3, n4, n5, ruota, id FROM estrazioni_lotto "
                    "WHERE data_estrazione = ?2 "
                    "UNION ALL SELECT n1, n2, n3, n4, n5, ruota, id FROM estrazioni_lotto WHERE ") +
            GIORNO_PRIMA + " AND " + CHIAVE_DATA +
            " = ?2) WHERE LOWER(TRIM(ruota)) = LOWER(?1) ORDER BY id DESC");
}

}  // namespace quirenza::archivio
