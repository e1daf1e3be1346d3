// SPDX-License-Identifier: GPL-3.0-or-later
// Bet register: recording a bet, the next shot's instructions and the list of every bet.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine_lotto/costanti.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/registro/distinta_letta.h"
#include "engine_lotto/registro/giocata_schedina.h"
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

// Returned when the insert yields no id, meaning the database itself turned down an identical
// position.
constexpr const char* MESSAGGIO_INTEGRITA =
    "⚠️ Errore di integrità: posizione identica già registrata.";

using testi::maiuscolo;

// Builds the refusal with success false and no id. The message names the open bet's id and its
// current shot out of max_colpi. It is used both by the pre-check and inside the insert
// transaction, so both paths show the same text.
EsitoInserimento rifiuto_duplicato(const registro::PosizioneAperta& aperta, Ruota ruota,
                                   std::string_view profilo) {
    return {false, true, std::nullopt,
            "⚠️ POSIZIONE GIÀ ATTIVA!\nEsiste già la giocata #" + std::to_string(aperta.id) +
                " su " + maiuscolo(ruota.nome()) + " (" + std::string(profilo) +
                ") in corso al colpo " + std::to_string(aperta.colpo_attuale) + " di " +
                std::to_string(aperta.max_colpi) + "."};
}

// What makes a bet impossible to book, whatever the archive holds.
std::optional<std::string> problema_struttura(const GiocataDaRegistrare& giocata) {
    // Returns the first structural problem found: no rows, a row with zero or negative cost, a row
    // without wheels or numbers, or a ticket that does not play the bet's own wheel.
    const Biglietto& biglietto = giocata.biglietto.biglietto;
    if (biglietto.righe.empty()) return std::string("il biglietto non ha righe");
    for (const RigaBiglietto& riga : biglietto.righe) {
        if (riga.costo() <= 0.0 || riga.ruote.empty() || riga.numeri.empty())
            return std::string("una riga del biglietto non ha numeri, ruote o poste");
    }
    // For example, a bet recorded on Roma whose ticket plays only Bari is refused here.
    if (std::ranges::count(biglietto.ruote(), giocata.ruota) == 0) {
        return "il biglietto non gioca la ruota " + maiuscolo(giocata.ruota.nome());
    }
    return std::nullopt;
}

// Money figures come from the stored counters and the ticket. A missing stato is passed on as an
// empty string.
DenaroGiocata denaro_registrato(const registro::GiocataPerIstruzioni& giocata,
                                const BigliettoGiocata& biglietto) {
    return denaro_dai_conti(giocata.max_colpi, giocata.colpo_attuale, giocata.spesa_accumulata,
                            giocata.stato.value_or(""), biglietto);
}

// The slip to play at `colpo`. A player's own ticket was stored as printed from it, so its
// later shots are printed from the ticket at that shot's stakes; the program's slip keeps its
// layout with its stake lines rewritten.
std::string distinta_da_giocare(std::string_view distinta, const BigliettoGiocata& biglietto,
                                int colpo) {
    // The stored slip matches the text the ticket prints of itself only when the player's own
    // ticket was recorded. Only then is the slip reprinted whole from the ticket at this shot.
    if (distinta == testo_della_schedina(biglietto.biglietto))
        return testo_della_schedina(biglietto_del_colpo(biglietto, colpo));
    return distinta_al_colpo(distinta, biglietto, colpo);
}

}  // namespace

// Checks the cost and the slip text before parsing them. It then records the bet with the caller's
// costo_iniziale rather than the cost computed from the ticket. Every refusal is prefixed "Giocata
// non registrata:".
Esito<EsitoInserimento> MotoreRegistro::inserisci_giocata_crm_sicura(
    std::string_view data_inizio, Ruota ruota, std::string_view profilo, int max_colpi,
    double costo_iniziale, std::string_view distinta_txt) const {
    if (const auto rifiuto = motivo_rifiuto_giocata(costo_iniziale, distinta_txt)) {
        return Errore{"Giocata non registrata: " + *rifiuto + "."};
    }
    auto biglietto = leggi_biglietto_stampato(distinta_txt, ruota);
    if (!biglietto) return Errore{"Giocata non registrata: " + biglietto.errore().errore + "."};
    return registra_con_costo({std::string(data_inizio),
                               ruota,
                               std::string(profilo),
                               max_colpi,
                               {std::move(biglietto).valore(), Progressione::piano},
                               std::string(distinta_txt)},
                              costo_iniziale);
}

// Here the first shot's cost is always the ticket's own cost.
Esito<EsitoInserimento> MotoreRegistro::registra_giocata(const GiocataDaRegistrare& giocata) const {
    return registra_con_costo(giocata, giocata.biglietto.biglietto.costo());
}

// Checks the bet's shape before opening the file. The open-position check, the computing of the
// first day's held draws and the insert all run in one transaction. Every return inside the try
// comes before commit, so only a successful insert is committed.
Esito<EsitoInserimento> MotoreRegistro::registra_con_costo(const GiocataDaRegistrare& giocata,
                                                           double costo_iniziale) const {
    // A max_colpi of zero or below is refused.
    if (giocata.max_colpi < 1) return Errore{"Giocata non registrata: servono almeno 1 colpo."};
    if (const auto problema = problema_struttura(giocata)) {
        return Errore{"Giocata non registrata: " + *problema + "."};
    }
    try {
        db::Connessione connessione(db_path_, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        // One write transaction for the check and the insert: another program on the same
        // file cannot slip a second open bet in between.
        db::Transazione transazione(connessione);
        // Adding any missing columns runs inside the transaction, before the table is read or
        // written.
        registro::aggiungi_colonne_mancanti(connessione);
        const Ruota ruota = giocata.ruota;
        if (const auto aperta =
                registro::cerca_posizione_aperta(connessione, ruota, giocata.profilo)) {
            return rifiuto_duplicato(*aperta, ruota, giocata.profilo);
        }

        // The bet plays the draws from its recording day on, but not that day's draws already
        // stored: the lottery drew them before the slip was bought.
        registro::EstrazioniDatate estrazioni(connessione);
        // The bet's own wheel comes first, followed by the ticket's other wheels. For a bet on
        // Roma with a ticket on Bari and Roma, the list is {Roma, Bari}.
        std::vector<Ruota> ruote = {ruota};
        for (const Ruota altra : giocata.biglietto.biglietto.ruote())
            if (altra != ruota) ruote.push_back(altra);
        // The draws of data_inizio already stored are saved as text with the bet. Later the bet
        // can tell that it does not play them, as long as they are still stored with the same
        // numbers.
        const std::string tenute = registro::tenute_in_testo(
            registro::estrazioni_del_giorno(estrazioni, giocata.data_inizio, ruote));
        const std::string biglietto = biglietto_in_json(giocata.biglietto);
        const registro::NuovaGiocata nuova{giocata.data_inizio, ruota.nome(),   giocata.profilo,
                                           giocata.max_colpi,   costo_iniziale, giocata.distinta,
                                           biglietto,           tenute};
        // An empty result is the database's integrity refusal. Returning here leaves the
        // transaction uncommitted.
        const auto inserita = registro::inserisci_giocata(connessione, nuova);
        if (!inserita) return EsitoInserimento{false, true, std::nullopt, MESSAGGIO_INTEGRITA};
        const std::int64_t nuovo_id = *inserita;
        transazione.commit();
        return EsitoInserimento{
            true, false, nuovo_id,
            "✅ Giocata #" + std::to_string(nuovo_id) + " registrata con successo nel CRM per " +
                maiuscolo(ruota.nome()) + " (" + testo_colpi(giocata.max_colpi) + ")!"};
    } catch (const db::ErroreDatabase& e) {
        // Any database error from opening, reading or writing becomes an Errore holding its
        // message.
        return Errore{e.what()};
    }
}

// Opens no transaction and takes no lock, so a bet can still be inserted after this answers.
// registra_con_costo runs the same check again inside its own transaction.
Esito<std::optional<std::string>> MotoreRegistro::posizione_gia_attiva(
    Ruota ruota, std::string_view profilo) const {
    try {
        db::Connessione connessione(db_path_, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        const auto aperta = registro::cerca_posizione_aperta(connessione, ruota, profilo);
        if (!aperta) return std::optional<std::string>{};
        // Gives the same message text as a refusal at insert time.
        return std::optional<std::string>{rifiuto_duplicato(*aperta, ruota, profilo).msg};
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

// Loads the bet, refuses any bet flagged da_controllare, and rebuilds the ticket from the stored
// data. It then derives the current shot's stakes, the money played and committed, and the slip to
// play at that shot.
Esito<IstruzioniColpo> MotoreRegistro::calcola_istruzioni_prossimo_colpo_crm(
    std::int64_t g_id) const {
    try {
        db::Connessione connessione(db_path_, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        auto giocata = registro::leggi_per_istruzioni(connessione, g_id);
        if (!giocata) return Errore{"Giocata non trovata"};
        // A hand-edited shot is clamped into 0..1,000,000, so -3 becomes 0.
        const int colpo = registro::colpo_limitato(giocata->colpo_attuale);
        if (giocata->da_controllare) {
            return Errore{"La giocata #" + std::to_string(g_id) +
                          " è da controllare: " + *giocata->da_controllare + "."};
        }
        const auto biglietto =
            registro::biglietto_registrato(giocata->biglietto, giocata->distinta, giocata->ruota);
        if (!biglietto) return Errore{biglietto.errore().errore};
        const PosteColpo poste = poste_del_colpo(biglietto.valore(), colpo);
        const DenaroGiocata denaro = denaro_registrato(*giocata, biglietto.valore());
        const auto ruota = Ruota::da_testo(giocata->ruota);
        // An unrecognised stored wheel name gives "N/D" as the twin wheel instead of failing the
        // whole call.
        std::string gemella(ruota ? ruota->gemella().nome() : "N/D");
        // ruota and profilo are moved out because nothing later in this initializer reads them.
        // The slip is only copied, since distinta_da_giocare still needs it.
        return IstruzioniColpo{.id = g_id,
                               .ruota = std::move(giocata->ruota),
                               .ruota_gemella = std::move(gemella),
                               .profilo = std::move(giocata->profilo),
                               .colpo_da_giocare = colpo,
                               .max_colpi = registro::colpo_limitato(giocata->max_colpi),
                               .costo_ambata = poste.ambata,
                               .costo_ticket = poste.ticket,
                               .spesa_accumulata = giocata->spesa_accumulata,
                               .giocato = denaro.giocato,
                               .impegnato = denaro.impegnato,
                               .dettagli_distinta = giocata->distinta,
                               .distinta_da_giocare = distinta_da_giocare(
                                   giocata->distinta, biglietto.valore(), colpo)};
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

// Finds which shot the bet played on the draw of `data` from its history. It then checks the
// ticket, at that shot's stakes, against that draw.
Esito<VerificaDistinta> MotoreRegistro::verifica_giocata(std::int64_t g_id,
                                                         std::string_view data) const {
    try {
        db::Connessione connessione(db_path_, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        const auto giocata = registro::leggi_per_istruzioni(connessione, g_id);
        if (!giocata) return Errore{"Giocata non trovata"};
        const auto ruota = Ruota::da_testo(giocata->ruota);
        const auto biglietto =
            registro::biglietto_registrato(giocata->biglietto, giocata->distinta, giocata->ruota);
        // When the ticket was read but the wheel name is not recognised, the wheel message is
        // given. Otherwise the ticket's own reading error is given.
        if (!ruota || !biglietto) {
            return Errore{"La giocata #" + std::to_string(g_id) + " è da controllare: " +
                          (biglietto ? "la ruota registrata non è una ruota del Lotto"
                                     : biglietto.errore().errore) +
                          "."};
        }
        // The shot number is 1-based. It is absent when the bet's history does not include that
        // draw.
        const auto colpo = registro::colpo_della_data(giocata->storico, data);
        if (!colpo) {
            return Errore{"La giocata #" + std::to_string(g_id) +
                          " non ha giocato l'estrazione del " + data_leggibile(data) + "."};
        }
        return verifica_biglietto(biglietto_del_colpo(biglietto.valore(), *colpo), *ruota, data,
                                  db_path_);
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

// Every row is listed. Money figures are filled in only when the ticket can be rebuilt and the row
// is not flagged; other rows keep denaro as elenca_giocate returned it.
Esito<std::vector<GiocataCrm>> MotoreRegistro::elenca_giocate_crm(bool piu_recenti_prima) const {
    try {
        db::Connessione connessione(db_path_, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        std::vector<GiocataCrm> giocate;
        for (auto& [giocata, biglietto] :
             registro::elenca_giocate(connessione, piu_recenti_prima)) {
            // A missing slip or wheel is passed as an empty string, so the ticket read fails and
            // that row gets no money figures.
            const auto letto = registro::biglietto_registrato(
                biglietto, giocata.dettagli_distinta.value_or(""), giocata.ruota.value_or(""));
            if (letto && !giocata.da_controllare)
                giocata.denaro = denaro_della_giocata(giocata, letto.valore());
            giocate.push_back(std::move(giocata));
        }
        return giocate;
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

// Works only on bets in progress. In one transaction it finds the last shot actually played and
// the money played so far, then writes the interrupted state.
Esito<std::string> MotoreRegistro::interrompi_giocata_crm(std::int64_t g_id) const {
    try {
        db::Connessione connessione(db_path_, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        db::Transazione transazione(connessione);
        registro::aggiungi_colonne_mancanti(connessione);
        const auto giocata = registro::leggi_per_istruzioni(connessione, g_id);
        if (!giocata) return Errore{"Giocata non trovata"};
        std::string numero = "#";
        numero += std::to_string(g_id);
        // A missing stato reads as an empty string, so it is not in progress and the bet is
        // refused.
        if (giocata->stato.value_or("") != STATO_IN_CORSO) {
            return Errore{"La giocata " + numero + " non è in corso (" +
                          giocata->stato.value_or("") +
                          "): si interrompono solo le giocate in "
                          "corso."};
        }
        const auto biglietto =
            registro::biglietto_registrato(giocata->biglietto, giocata->distinta, giocata->ruota);
        // The reason shown is the row's da_controllare note when it has one. Otherwise it is the
        // ticket's reading error.
        if (!biglietto || giocata->da_controllare) {
            return Errore{"La giocata " + numero + " è da controllare: " +
                          giocata->da_controllare.value_or(biglietto ? std::string()
                                                                     : biglietto.errore().errore) +
                          "."};
        }
        const DenaroGiocata denaro = denaro_registrato(*giocata, biglietto.valore());
        // The shot still to buy is not played: the bet stops at the one before it.
        const std::int64_t ultimo_giocato =
            std::max<std::int64_t>(1, giocata->colpo_attuale - (denaro.da_giocare > 0 ? 1 : 0));
        // With colpo_attuale 4 and a shot still to buy, the bet stops at 3 and the state is
        // "INTERROTTA (Colpo 3)". With colpo_attuale 1 it stays at 1 because of the max.
        const std::string stato = "INTERROTTA (Colpo " + std::to_string(ultimo_giocato) + ")";
        // A false result means the row left the in-progress state after it was read. Nothing is
        // committed then.
        if (!registro::segna_interrotta(connessione, g_id, stato, ultimo_giocato, denaro.giocato))
            return Errore{"La giocata " + numero + " non è più in corso."};
        transazione.commit();
        return "⏹ Giocata " + numero + " interrotta al colpo " + std::to_string(ultimo_giocato) +
               ": restano nei totali i " + format_eur(denaro.giocato) +
               " € giocati e non verrà più avanzata.";
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

// Only a bet in progress can be annulled. An already annulled bet gets its own message, and any
// other state is refused.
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
            // This message is also reached when segna_annullata writes nothing, even if the state
            // read was in progress.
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
