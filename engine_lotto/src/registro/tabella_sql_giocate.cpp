#include "registro/tabella_sql_giocate.h"

#include "engine_lotto/registro/tabella_giocate.h"
#include "registro/registro_interno.h"

namespace quirenza::registro {

namespace {

constexpr const char* CREA_TABELLA =
    "CREATE TABLE IF NOT EXISTS giocate_crm ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, data_inizio TEXT, ruota TEXT, profilo TEXT, "
    "max_colpi INTEGER, colpo_attuale INTEGER, spesa_accumulata REAL, incasso REAL, "
    "stato TEXT, dettagli_distinta TEXT, data_ultima_verifica TEXT)";
constexpr const char* COLONNE_TABELLA = "PRAGMA table_info(giocate_crm)";
constexpr const char* AGGIUNGI_COLONNA_VERIFICA =
    "ALTER TABLE giocate_crm ADD COLUMN data_ultima_verifica TEXT";

constexpr const char* CERCA_APERTA =
    "SELECT id, colpo_attuale, max_colpi FROM giocate_crm "
    "WHERE ruota = ? AND profilo = ? AND stato = ? ORDER BY id LIMIT 1";

constexpr const char* INSERISCI_GIOCATA =
    "INSERT INTO giocate_crm (data_inizio, ruota, profilo, max_colpi, colpo_attuale, "
    "spesa_accumulata, incasso, stato, dettagli_distinta, data_ultima_verifica) "
    "VALUES (?, ?, ?, ?, 1, ?, 0.0, ?, ?, ?)";

constexpr const char* LEGGI_PER_ISTRUZIONI =
    "SELECT ruota, profilo, max_colpi, colpo_attuale, spesa_accumulata, dettagli_distinta "
    "FROM giocate_crm WHERE id = ?";

constexpr const char* LEGGI_STATO = "SELECT stato FROM giocate_crm WHERE id = ?";
constexpr const char* SEGNA_ANNULLATA = "UPDATE giocate_crm SET stato = ? WHERE id = ?";

std::string sql_elenco(bool piu_recenti_prima) {
    return std::string(
               "SELECT id, data_inizio, ruota, profilo, max_colpi, colpo_attuale, "
               "spesa_accumulata, incasso, stato, dettagli_distinta, data_ultima_verifica "
               "FROM giocate_crm ORDER BY id ") +
           (piu_recenti_prima ? "DESC" : "ASC");
}

constexpr const char* LEGGI_APERTE =
    "SELECT id, ruota, colpo_attuale, max_colpi, dettagli_distinta, data_ultima_verifica "
    "FROM giocate_crm WHERE stato = ? ORDER BY id";

constexpr const char* SEGNA_VINTA =
    "UPDATE giocate_crm SET stato = ?, incasso = ?, data_ultima_verifica = ? WHERE id = ?";
// The database adds the cost to the stored total.
constexpr const char* SEGNA_AVANZATA =
    "UPDATE giocate_crm SET colpo_attuale = ?, "
    "spesa_accumulata = COALESCE(spesa_accumulata, 0.0) + ?, data_ultima_verifica = ? "
    "WHERE id = ?";
constexpr const char* SEGNA_PERSA =
    "UPDATE giocate_crm SET stato = ?, data_ultima_verifica = ? WHERE id = ?";

constexpr std::string_view STATO_PERSA = "PERSA (STOP-LOSS)";

bool violato_un_vincolo(const db::Connessione& connessione) {
    return (sqlite3_extended_errcode(connessione.handle()) & 0xFF) == SQLITE_CONSTRAINT;
}

std::optional<std::int64_t> intero_o_nullo(const db::Istruzione& riga, int colonna) {
    if (riga.nullo(colonna)) return std::nullopt;
    return riga.intero(colonna);
}

std::optional<double> reale_o_nullo(const db::Istruzione& riga, int colonna) {
    if (riga.nullo(colonna)) return std::nullopt;
    return riga.reale(colonna);
}

GiocataCrm giocata_da_riga(const db::Istruzione& riga) {
    return {riga.intero(0),         riga.testo_o_nullo(1),   riga.testo_o_nullo(2),
            riga.testo_o_nullo(3),  intero_o_nullo(riga, 4), intero_o_nullo(riga, 5),
            reale_o_nullo(riga, 6), reale_o_nullo(riga, 7),  riga.testo_o_nullo(8),
            riga.testo_o_nullo(9),  riga.testo_o_nullo(10)};
}

}  // namespace

// Registers created before the advancement remembered its last counted draw lack the column.
void prepara_tabella_giocate(db::Connessione& connessione) {
    connessione.esegui(CREA_TABELLA);
    db::Istruzione colonne(connessione, COLONNE_TABELLA);
    while (colonne.passo()) {
        if (colonne.testo(1) == "data_ultima_verifica") return;
    }
    connessione.esegui(AGGIUNGI_COLONNA_VERIFICA);
}

std::optional<PosizioneAperta> cerca_posizione_aperta(const db::Connessione& connessione,
                                                      std::string_view ruota,
                                                      std::string_view profilo) {
    db::Istruzione aperta(connessione, CERCA_APERTA);
    aperta.lega(1, ruota).lega(2, profilo).lega(3, STATO_IN_CORSO);
    if (!aperta.passo()) return std::nullopt;
    return PosizioneAperta{aperta.intero(0), aperta.intero(1), aperta.intero(2)};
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
        .lega(7, giocata.distinta);
    if (giocata.ultima_verifica) {
        inserisci.lega(8, *giocata.ultima_verifica);
    } else {
        inserisci.lega_nullo(8);
    }
    try {
        inserisci.esegui();
    } catch (const db::ErroreDatabase&) {
        if (!violato_un_vincolo(connessione)) throw;
        return std::nullopt;
    }
    return connessione.ultimo_id();
}

std::optional<GiocataPerIstruzioni> leggi_per_istruzioni(const db::Connessione& connessione,
                                                         std::int64_t id) {
    db::Istruzione riga(connessione, LEGGI_PER_ISTRUZIONI);
    riga.lega(1, id);
    if (!riga.passo()) return std::nullopt;
    return GiocataPerIstruzioni{riga.testo(0),  riga.testo(1), riga.intero(2),
                                riga.intero(3), riga.reale(4), riga.testo(5)};
}

std::optional<std::string> leggi_stato(const db::Connessione& connessione, std::int64_t id) {
    db::Istruzione stato(connessione, LEGGI_STATO);
    stato.lega(1, id);
    if (!stato.passo()) return std::nullopt;
    return stato.testo_o_nullo(0).value_or("");
}

void segna_annullata(const db::Connessione& connessione, std::int64_t id) {
    db::Istruzione annulla(connessione, SEGNA_ANNULLATA);
    annulla.lega(1, STATO_ANNULLATA).lega(2, id).esegui();
}

std::vector<GiocataCrm> elenca_giocate(const db::Connessione& connessione, bool piu_recenti_prima) {
    db::Istruzione righe(connessione, sql_elenco(piu_recenti_prima));
    std::vector<GiocataCrm> giocate;
    while (righe.passo())
        giocate.push_back(giocata_da_riga(righe));
    return giocate;
}

std::vector<GiocataAperta> leggi_giocate_aperte(const db::Connessione& connessione) {
    db::Istruzione righe(connessione, LEGGI_APERTE);
    righe.lega(1, STATO_IN_CORSO);
    std::vector<GiocataAperta> aperte;
    while (righe.passo()) {
        aperte.push_back({righe.intero(0), righe.testo(1), righe.intero(2), righe.intero(3),
                          righe.testo(4), righe.testo_o_nullo(5)});
    }
    return aperte;
}

AggiornamentiRegistro::AggiornamentiRegistro(const db::Connessione& connessione)
    : vinta_(connessione, SEGNA_VINTA),
      avanzata_(connessione, SEGNA_AVANZATA),
      persa_(connessione, SEGNA_PERSA) {}

void AggiornamentiRegistro::chiudi_vinta(const GiocataAperta& giocata, double incasso,
                                         std::string_view chiave) {
    const std::string stato = "VINTA (Colpo " + std::to_string(giocata.colpo) + ")";
    esegui(vinta_.lega(1, std::string_view(stato))
               .lega(2, incasso)
               .lega(3, chiave)
               .lega(4, giocata.id));
}

void AggiornamentiRegistro::passa_al_colpo(const GiocataAperta& giocata, std::int64_t colpo,
                                           double costo, std::string_view chiave) {
    esegui(avanzata_.lega(1, colpo).lega(2, costo).lega(3, chiave).lega(4, giocata.id));
}

void AggiornamentiRegistro::chiudi_persa(const GiocataAperta& giocata, std::string_view chiave) {
    esegui(persa_.lega(1, STATO_PERSA).lega(2, chiave).lega(3, giocata.id));
}

void AggiornamentiRegistro::esegui(db::Istruzione& aggiornamento) {
    aggiornamento.esegui();
    aggiornamento.reimposta();
}

}  // namespace quirenza::registro
