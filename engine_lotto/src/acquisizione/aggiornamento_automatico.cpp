// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/acquisizione/aggiornamento_automatico.h"

#include <map>

#include "engine_lotto/formato_euro.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/registro/motore_registro.h"

namespace quirenza {

namespace {

// The state of a bet that is still open; a bet with no state counts as not open.
constexpr std::string_view IN_CORSO = "IN CORSO";

// The register's own advancement, called in one place so that its record can grow.
Esito<EsitoAvanzamento> avanza_registro(const std::string& db_path) {
    return MotoreRegistro(db_path).avanza_giocate_aperte();
}

// emplace does not overwrite, so if an id appears twice the first bet is kept.
std::map<std::int64_t, GiocataCrm> per_id(const std::vector<GiocataCrm>& giocate) {
    std::map<std::int64_t, GiocataCrm> mappa;
    for (const GiocataCrm& giocata : giocate)
        mappa.emplace(giocata.id, giocata);
    return mappa;
}

bool aperta(const GiocataCrm& giocata) {
    return giocata.stato.value_or("") == IN_CORSO;
}

// What the advancement changed, bet by bet: closed ones with their net, open ones that moved
// with the stakes of their next shot.
void confronta(const MotoreRegistro& registro, const std::vector<GiocataCrm>& prima,
               const std::vector<GiocataCrm>& dopo, EsitoAggiornamentoAutomatico& esito) {
    const auto precedenti = per_id(prima);
    for (const GiocataCrm& giocata : dopo) {
        const auto trovata = precedenti.find(giocata.id);
        // Only bets that were open before the advancement are compared; bets new in dopo or
        // already closed are skipped.
        if (trovata == precedenti.end() || !aperta(trovata->second)) continue;
        const GiocataCrm& prima_giocata = trovata->second;
        // Open before and not now means the bet closed. Its net is income minus accumulated
        // spending, with missing values taken as zero: 120.0 − 45.5 gives 74.5.
        if (!aperta(giocata)) {
            esito.chiuse.push_back(
                {.id = giocata.id,
                 .ruota = giocata.ruota.value_or(""),
                 .stato = giocata.stato.value_or(""),
                 .colpo = static_cast<int>(giocata.colpo_attuale.value_or(0)),
                 .netto = giocata.incasso.value_or(0.0) - giocata.spesa_accumulata.value_or(0.0)});
            continue;
        }
        // Still open on the same shot, so there is nothing to report.
        if (giocata.colpo_attuale.value_or(0) == prima_giocata.colpo_attuale.value_or(0)) continue;
        const auto istruzioni = registro.calcola_istruzioni_prossimo_colpo_crm(giocata.id);
        // A bet whose next-shot instructions cannot be computed is left out of the report.
        if (!istruzioni) continue;
        esito.avanzate.push_back({.id = giocata.id,
                                  .ruota = istruzioni->ruota,
                                  .colpo_da_giocare = istruzioni->colpo_da_giocare,
                                  .max_colpi = istruzioni->max_colpi,
                                  .costo_ambata = istruzioni->costo_ambata,
                                  .costo_ticket = istruzioni->costo_ticket});
    }
}

// A state starting with "VINTA" reads as won at its shot; any other closed state reads as lost at
// the stop-loss. A "+" is added only for a positive net.
std::string riga_chiusa(const GiocataChiusa& giocata) {
    const bool vinta = giocata.stato.starts_with("VINTA");
    const std::string segno = giocata.netto > 0 ? "+" : "";
    return "Giocata #" + std::to_string(giocata.id) + " (" + giocata.ruota + ") " +
           (vinta ? "VINTA al colpo " + std::to_string(giocata.colpo)
                  : std::string("PERSA allo stop-loss")) +
           ": " + segno + format_eur(giocata.netto) + " €";
}

// A slip without three-number tickets (or without ambate) names only the stakes it has.
std::string riga_avanzata(const GiocataAvanzata& giocata) {
    std::string riga = "Giocata #" + std::to_string(giocata.id) + " (" + giocata.ruota +
                       "): colpo " + std::to_string(giocata.colpo_da_giocare) + " di " +
                       std::to_string(giocata.max_colpi);
    if (giocata.costo_ambata > 0.0) riga += ", ambate " + format_eur(giocata.costo_ambata) + " €";
    if (giocata.costo_ticket > 0.0) riga += ", ticket " + format_eur(giocata.costo_ticket) + " €";
    return riga;
}

// A 304 and zero written rows both read as no new draws. When dal equals al, a single date is
// shown.
std::string riga_archivio(const RisultatoImportazione& importazione) {
    if (importazione.non_modificato || importazione.righe_scritte == 0) {
        return "Nessuna nuova estrazione";
    }
    const std::string quante = std::to_string(importazione.righe_scritte);
    if (importazione.dal == importazione.al) {
        return quante + " nuove estrazioni del " + data_leggibile(importazione.al);
    }
    return quante + " nuove estrazioni dal " + data_leggibile(importazione.dal) + " al " +
           data_leggibile(importazione.al);
}

}  // namespace

// The steps run in a fixed order: list the open bets, import, advance the register, list again.
// The first failure returns its error, and the later steps do not run. Only the two lists together
// show what the advancement changed.
Esito<EsitoAggiornamentoAutomatico> aggiorna_archivio_e_registro(
    const std::string& db_path, const ImpostazioniScaricamento& impostazioni) {
    const MotoreRegistro registro(db_path);
    auto prima = registro.elenca_giocate_crm(false);
    if (!prima) return prima.errore();
    // true makes the import incremental and the download conditional on the stored validators.
    auto importazione = LottoScraperOfficial::importa_da_web(db_path, true, impostazioni);
    if (!importazione) return importazione.errore();
    auto avanzamento = avanza_registro(db_path);
    if (!avanzamento) return avanzamento.errore();
    const auto dopo = registro.elenca_giocate_crm(false);
    if (!dopo) return dopo.errore();
    EsitoAggiornamentoAutomatico esito{.importazione = std::move(importazione).valore(),
                                       .avanzamento = std::move(avanzamento).valore(),
                                       .chiuse = {},
                                       .avanzate = {}};
    confronta(registro, prima.valore(), dopo.valore(), esito);
    return esito;
}

// The title reports the archive. The lines follow in this order: closed bets, advanced bets, the
// count of waiting bets (singular for one) and the corrections.
TestoNotifica testo_notifica(const EsitoAggiornamentoAutomatico& esito) {
    TestoNotifica testo{.titolo = "Quirenza Manager: " + riga_archivio(esito.importazione),
                        .righe = {}};
    for (const GiocataChiusa& giocata : esito.chiuse)
        testo.righe.push_back(riga_chiusa(giocata));
    for (const GiocataAvanzata& giocata : esito.avanzate)
        testo.righe.push_back(riga_avanzata(giocata));
    if (esito.avanzamento.in_attesa > 0) {
        testo.righe.push_back(
            std::to_string(esito.avanzamento.in_attesa) +
            (esito.avanzamento.in_attesa == 1 ? " giocata in attesa" : " giocate in attesa"));
    }
    for (const NotaGiocata& corretta : esito.avanzamento.corrette)
        testo.righe.push_back("Giocata #" + std::to_string(corretta.id) +
                              " corretta: " + corretta.motivo);
    return testo;
}

}  // namespace quirenza
