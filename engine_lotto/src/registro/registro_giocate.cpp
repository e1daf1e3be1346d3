// SPDX-License-Identifier: GPL-3.0-or-later
// Bet register: recording a bet, the next shot's instructions and the list of every bet.
#include <cctype>

#include "engine_lotto/costanti.h"
#include "engine_lotto/registro/motore_registro.h"
#include "engine_lotto/registro/poste_colpo.h"
#include "engine_lotto/registro/tabella_giocate.h"
#include "engine_lotto/registro/verifica_giocata.h"
#include "engine_lotto/testo_colpi.h"
#include "registro/registro_interno.h"
#include "registro/tabella_sql_giocate.h"
#include "testi.h"

namespace quirenza {

namespace {

constexpr const char* MESSAGGIO_INTEGRITA =
    "⚠️ Errore di integrità: posizione identica già registrata.";

using testi::maiuscolo;

EsitoInserimento rifiuto_duplicato(const registro::PosizioneAperta& aperta, Ruota ruota,
                                   std::string_view profilo) {
    return {false, true, std::nullopt,
            "⚠️ POSIZIONE GIÀ ATTIVA!\nEsiste già la giocata #" + std::to_string(aperta.id) +
                " su " + maiuscolo(ruota.nome()) + " (" + std::string(profilo) +
                ") in corso al colpo " + std::to_string(aperta.colpo_attuale) + " di " +
                std::to_string(aperta.max_colpi) + "."};
}

}  // namespace

Esito<EsitoInserimento> MotoreRegistro::inserisci_giocata_crm_sicura(
    std::string_view data_inizio, Ruota ruota, std::string_view profilo, int max_colpi,
    double costo_iniziale, std::string_view distinta_txt) const {
    if (const auto rifiuto = motivo_rifiuto_giocata(costo_iniziale, distinta_txt)) {
        return Errore{"Giocata non registrata: " + *rifiuto + "."};
    }
    try {
        db::Connessione connessione(db_path_, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        // One write transaction for the check and the insert: another program on the same
        // file cannot slip a second open bet in between.
        db::Transazione transazione(connessione);
        registro::aggiungi_colonne_mancanti(connessione);
        if (const auto aperta = registro::cerca_posizione_aperta(connessione, ruota, profilo)) {
            return rifiuto_duplicato(*aperta, ruota, profilo);
        }

        // The bet's first shot is the draw after the newest one already stored.
        registro::EstrazioniDatate estrazioni(connessione);
        const auto ultima = estrazioni.ultima(ruota);
        registro::NuovaGiocata giocata{data_inizio,    ruota.nome(), profilo,     max_colpi,
                                       costo_iniziale, distinta_txt, std::nullopt};
        if (ultima) giocata.ultima_verifica = ultima->chiave_data;
        const auto inserita = registro::inserisci_giocata(connessione, giocata);
        if (!inserita) return EsitoInserimento{false, true, std::nullopt, MESSAGGIO_INTEGRITA};
        const std::int64_t nuovo_id = *inserita;
        transazione.commit();
        return EsitoInserimento{true, false, nuovo_id,
                                "✅ Giocata #" + std::to_string(nuovo_id) +
                                    " registrata con successo nel CRM per " +
                                    maiuscolo(ruota.nome()) + " (" + testo_colpi(max_colpi) + ")!"};
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

Esito<std::optional<std::string>> MotoreRegistro::posizione_gia_attiva(
    Ruota ruota, std::string_view profilo) const {
    try {
        db::Connessione connessione(db_path_, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        const auto aperta = registro::cerca_posizione_aperta(connessione, ruota, profilo);
        if (!aperta) return std::optional<std::string>{};
        return std::optional<std::string>{rifiuto_duplicato(*aperta, ruota, profilo).msg};
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

Esito<IstruzioniColpo> MotoreRegistro::calcola_istruzioni_prossimo_colpo_crm(
    std::int64_t g_id) const {
    try {
        db::Connessione connessione(db_path_, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        auto giocata = registro::leggi_per_istruzioni(connessione, g_id);
        if (!giocata) return Errore{"Giocata non trovata"};
        const int colpo = registro::colpo_limitato(giocata->colpo_attuale);
        const PosteColpo poste = poste_del_colpo(leggi_distinta(giocata->distinta), colpo);
        const auto ruota = Ruota::da_testo(giocata->ruota);
        std::string gemella(ruota ? ruota->gemella().nome() : "N/D");
        return IstruzioniColpo{.id = g_id,
                               .ruota = std::move(giocata->ruota),
                               .ruota_gemella = std::move(gemella),
                               .profilo = std::move(giocata->profilo),
                               .colpo_da_giocare = colpo,
                               .max_colpi = registro::colpo_limitato(giocata->max_colpi),
                               .costo_ambata = poste.ambata,
                               .costo_ticket = poste.ticket,
                               .spesa_accumulata = giocata->spesa_accumulata,
                               .dettagli_distinta = giocata->distinta,
                               .distinta_da_giocare = distinta_al_colpo(giocata->distinta, colpo)};
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

Esito<std::vector<GiocataCrm>> MotoreRegistro::elenca_giocate_crm(bool piu_recenti_prima) const {
    try {
        db::Connessione connessione(db_path_, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        return registro::elenca_giocate(connessione, piu_recenti_prima);
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

Esito<std::string> MotoreRegistro::annulla_giocata_crm(std::int64_t g_id) const {
    try {
        db::Connessione connessione(db_path_, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        db::Transazione transazione(connessione);
        const auto stato = registro::leggi_stato(connessione, g_id);
        if (!stato) return Errore{"Giocata non trovata"};
        // Appended piece by piece: GCC 12 warns falsely about "literal" + std::string here.
        std::string numero = "#";
        numero += std::to_string(g_id);
        if (*stato == STATO_ANNULLATA) {
            return Errore{"La giocata " + numero + " è già annullata."};
        }
        // A closed bet's result stands: annulling it would erase a win or a loss.
        if (*stato != STATO_IN_CORSO || !registro::segna_annullata(connessione, g_id)) {
            return Errore{"La giocata " + numero + " è chiusa (" + *stato +
                          "): si possono annullare solo le giocate in corso."};
        }
        transazione.commit();
        return "🚫 Giocata " + numero +
               " annullata: resta nel registro ma non viene più verificata né conteggiata nei "
               "totali.";
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

}  // namespace quirenza
