// Bet register: recording a bet, the next shot's instructions and the list of every bet.
#include <cctype>
#include <cmath>

#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/registro/tabella_giocate.h"
#include "registro/registro_interno.h"
#include "testi.h"

namespace quirenza {

namespace {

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

constexpr const char* MESSAGGIO_INTEGRITA =
    "⚠️ Errore di integrità: posizione identica già registrata.";

using testi::maiuscolo;

std::optional<std::int64_t> intero_o_nullo(const db::Istruzione& riga, int colonna) {
    if (riga.nullo(colonna)) return std::nullopt;
    return riga.intero(colonna);
}

std::optional<double> reale_o_nullo(const db::Istruzione& riga, int colonna) {
    if (riga.nullo(colonna)) return std::nullopt;
    return riga.reale(colonna);
}

EsitoInserimento rifiuto_duplicato(const db::Istruzione& aperta, std::string_view ruota,
                                   std::string_view profilo) {
    return {false, true, std::nullopt,
            "⚠️ POSIZIONE GIÀ ATTIVA!\nEsiste già la giocata #" +
                std::to_string(aperta.intero(0)) + " su " + maiuscolo(ruota) + " (" +
                std::string(profilo) + ") in corso al colpo " + std::to_string(aperta.intero(1)) +
                " di " + std::to_string(aperta.intero(2)) + "."};
}

bool violato_un_vincolo(const db::Connessione& connessione) {
    return (sqlite3_extended_errcode(connessione.handle()) & 0xFF) == SQLITE_CONSTRAINT;
}

GiocataCrm giocata_da_riga(const db::Istruzione& riga) {
    return {riga.intero(0),         riga.testo_o_nullo(1),   riga.testo_o_nullo(2),
            riga.testo_o_nullo(3),  intero_o_nullo(riga, 4), intero_o_nullo(riga, 5),
            reale_o_nullo(riga, 6), reale_o_nullo(riga, 7),  riga.testo_o_nullo(8),
            riga.testo_o_nullo(9),  riga.testo_o_nullo(10)};
}

}  // namespace

Esito<EsitoInserimento> Strategy72Engine::inserisci_giocata_crm_sicura(
    std::string_view data_inizio, std::string_view ruota, std::string_view profilo, int max_colpi,
    double costo_iniziale, std::string_view distinta_txt) const {
    // SQLite would store a NaN as NULL and lose the spending of the whole bet.
    if (!std::isfinite(costo_iniziale)) return Errore{"Costo della prima giocata non valido."};
    try {
        db::Connessione connessione(db_path_, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        // One write transaction for the check and the insert: another program on the same
        // file cannot slip a second open bet in between.
        db::Transazione transazione(connessione);
        db::Istruzione aperta(connessione, CERCA_APERTA);
        aperta.lega(1, ruota).lega(2, profilo).lega(3, registro::STATO_IN_CORSO);
        if (aperta.passo()) return rifiuto_duplicato(aperta, ruota, profilo);

        // The bet's first shot is the draw after the newest one already stored.
        registro::EstrazioniDatate estrazioni(connessione);
        const auto ultima = estrazioni.ultima(ruota);
        db::Istruzione inserisci(connessione, INSERISCI_GIOCATA);
        inserisci.lega(1, data_inizio)
            .lega(2, ruota)
            .lega(3, profilo)
            .lega(4, max_colpi)
            .lega(5, costo_iniziale)
            .lega(6, registro::STATO_IN_CORSO)
            .lega(7, distinta_txt);
        if (ultima) {
            inserisci.lega(8, std::string_view(ultima->chiave_data));
        } else {
            inserisci.lega_nullo(8);
        }
        try {
            inserisci.esegui();
        } catch (const db::ErroreDatabase&) {
            if (!violato_un_vincolo(connessione)) throw;
            return EsitoInserimento{false, true, std::nullopt, MESSAGGIO_INTEGRITA};
        }
        const std::int64_t nuovo_id = connessione.ultimo_id();
        transazione.commit();
        return EsitoInserimento{true, false, nuovo_id,
                                "✅ Giocata #" + std::to_string(nuovo_id) +
                                    " registrata con successo nel CRM per " + maiuscolo(ruota) +
                                    " (" + std::to_string(max_colpi) + " Colpi)!"};
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

Esito<IstruzioniColpo> Strategy72Engine::calcola_istruzioni_prossimo_colpo_crm(
    std::int64_t g_id) const {
    try {
        db::Connessione connessione(db_path_, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        db::Istruzione riga(connessione, LEGGI_PER_ISTRUZIONI);
        riga.lega(1, g_id);
        if (!riga.passo()) return Errore{"Giocata non trovata"};
        const std::string ruota = riga.testo(0);
        const int colpo = registro::colpo_limitato(riga.intero(3));
        const double posta = posta_del_colpo(colpo);
        return IstruzioniColpo{
            g_id,          ruota, std::string(ruota_gemella(ruota).value_or("N/D")),
            riga.testo(1), colpo, registro::colpo_limitato(riga.intero(2)),
            posta,         posta, riga.reale(4),
            riga.testo(5)};
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

Esito<std::vector<GiocataCrm>> Strategy72Engine::elenca_giocate_crm(bool piu_recenti_prima) const {
    try {
        db::Connessione connessione(db_path_, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        db::Istruzione righe(connessione, sql_elenco(piu_recenti_prima));
        std::vector<GiocataCrm> giocate;
        while (righe.passo())
            giocate.push_back(giocata_da_riga(righe));
        return giocate;
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

Esito<std::string> Strategy72Engine::annulla_giocata_crm(std::int64_t g_id) const {
    try {
        db::Connessione connessione(db_path_, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        db::Transazione transazione(connessione);
        db::Istruzione stato(connessione, LEGGI_STATO);
        stato.lega(1, g_id);
        if (!stato.passo()) return Errore{"Giocata non trovata"};
        // Appended piece by piece: GCC 12 warns falsely about "literal" + std::string here.
        std::string numero = "#";
        numero += std::to_string(g_id);
        if (stato.testo_o_nullo(0).value_or("") == STATO_ANNULLATA) {
            return Errore{"La giocata " + numero + " è già annullata."};
        }
        db::Istruzione annulla(connessione, SEGNA_ANNULLATA);
        annulla.lega(1, STATO_ANNULLATA).lega(2, g_id).esegui();
        transazione.commit();
        return "🚫 Giocata " + numero +
               " annullata: resta nel registro ma non viene più verificata né conteggiata nei "
               "totali.";
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

}  // namespace quirenza
