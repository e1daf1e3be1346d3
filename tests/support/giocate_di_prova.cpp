// SPDX-License-Identifier: GPL-3.0-or-later
#include "giocate_di_prova.h"

#include "db/database.h"

namespace quirenza::prova {

// Each call opens its own connection, and the id comes from that same connection after the insert;
// data_inizio is fixed in the SQL, and the nine placeholders follow the column list, so max_colpi
// binds third, before colpo.
std::int64_t scrivi_giocata(const std::string& db_path, const RigaRegistro& riga) {
    db::Connessione connessione(db_path);
    db::Istruzione inserisci(
        connessione,
        "INSERT INTO giocate_crm (data_inizio, ruota, profilo, max_colpi, colpo_attuale, "
        "spesa_accumulata, incasso, stato, dettagli_distinta, data_ultima_verifica) "
        "VALUES ('2026-12-01', ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    inserisci.lega(1, std::string_view(riga.ruota))
        .lega(2, std::string_view(riga.profilo))
        .lega(3, riga.max_colpi)
        .lega(4, riga.colpo)
        .lega(5, riga.spesa)
        .lega(6, riga.incasso)
        .lega(7, std::string_view(riga.stato))
        .lega(8, std::string_view(riga.distinta));
    if (riga.ultima_verifica) {
        inserisci.lega(9, std::string_view(*riga.ultima_verifica));
    } else {
        // An unset `ultima_verifica` is stored as SQL NULL rather than as an empty string.
        inserisci.lega_nullo(9);
    }
    inserisci.esegui();
    return connessione.ultimo_id();
}

}  // namespace quirenza::prova
