// SPDX-License-Identifier: GPL-3.0-or-later
#include "json_record.h"

#include "engine_lotto/registro/tabella_giocate.h"

namespace quirenza::cli {

// The `interrotto` key appears only when the flag is set, so an ordinary failure is just
// {"errore": ...}. Either way `stampa` sees `errore` and gives status 1.
Json in_json(const Errore& errore) {
    Json oggetto{{"errore", errore.errore}};
    if (errore.interrotto) oggetto["interrotto"] = true;
    return oggetto;
}

// Keys come out in the order written here, because Json is an ordered_json.
Json in_json(const MassaNumerica& massa) {
    return Json{
        {"massa", massa.massa}, {"f1", massa.f1}, {"f2", massa.f2}, {"giranti", massa.giranti}};
}

// Each field goes to nlohmann's own conversion, so the JSON shape of each member follows from its
// C++ type.
Json in_json(const Pronostico& pronostico) {
    return Json{{"ruota", pronostico.ruota},
                {"massa_numerica", pronostico.massa_numerica},
                {"capigioco_fissi", pronostico.capigioco_fissi},
                {"terzine_ambo", pronostico.terzine_ambo},
                {"terzine_terno", pronostico.terzine_terno}};
}

Json in_json(const RigaPiano& riga) {
    return Json{{"colpo", riga.colpo},
                {"moltiplicatore", riga.moltiplicatore},
                {"costo_amb", riga.costo_amb},
                {"costo_tkt", riga.costo_tkt},
                {"costo_colpo", riga.costo_colpo},
                {"costo_cumulato", riga.costo_cumulato}};
}

// Rows keep the order of `piano.piano`, each converted by the RigaPiano overload. An empty plan
// gives "piano": [] and not a missing key.
Json in_json(const PianoSpesa& piano) {
    Json righe = Json::array();
    for (const RigaPiano& riga : piano.piano)
        righe.push_back(in_json(riga));
    return Json{{"costo_base_assoluto", piano.costo_base_assoluto},
                {"costo_totale_assoluto", piano.costo_totale_assoluto},
                {"piano", std::move(righe)},
                {"num_tickets", piano.num_tickets},
                {"cassa_sicurezza_consigliata", piano.cassa_sicurezza_consigliata}};
}

// The forecast is nested as its own object through the Pronostico overload, not flattened into the
// suggestion.
Json in_json(const Suggerimento& suggerimento) {
    return Json{{"ruota", suggerimento.ruota},
                {"pronostico", in_json(suggerimento.pronostico)},
                {"spiegazione_testuale", suggerimento.spiegazione_testuale},
                {"costo_effettivo", suggerimento.costo_effettivo},
                {"costo_totale_progressione", suggerimento.costo_totale_progressione},
                {"costo_amb", suggerimento.costo_amb},
                {"costo_tkt", suggerimento.costo_tkt}};
}

// Each wheel becomes a key of `risultati_ruote`. Keys keep the order the container yields them,
// since the object is ordered, and an empty basket gives {}.
Json in_json(const Basket& basket) {
    Json risultati = Json::object();
    for (const auto& [ruota, suggerimento] : basket.risultati_ruote) {
        risultati[ruota] = in_json(suggerimento);
    }
    return Json{{"risultati_ruote", std::move(risultati)},
                {"costo_effettivo_totale", basket.costo_effettivo_totale},
                {"costo_totale_progressione", basket.costo_totale_progressione},
                {"conforme", basket.conforme},
                {"spiegazione_testuale", basket.spiegazione_testuale}};
}

// `utile_atteso_positivo` is the constant false and `avviso` always carries the no-expected-profit
// text, whatever the figures in `target`.
Json in_json(const TargetProfit& target) {
    return Json{{"target_annuo_eur", target.target_annuo_eur},
                {"target_per_concorso", target.target_per_concorso},
                {"spesa_effettiva_colpo", target.spesa_effettiva_colpo},
                {"cassa_sicurezza_consigliata", target.cassa_sicurezza_consigliata},
                {"utile_atteso_positivo", false},
                {"perdita_attesa_annua_minima", target.perdita_attesa_annua_minima},
                {"avviso", testo_nessun_utile_atteso()}};
}

namespace {

// An empty optional becomes JSON null instead of dropping the key. The object therefore has the
// same keys whether or not a column was stored.
template <class T>
Json o_nullo(const std::optional<T>& valore) {
    return valore ? Json(*valore) : Json(nullptr);
}

}  // namespace

// `new_id` is added only when the insert produced one. It sits between `duplicato` and `msg`, and
// is absent rather than null otherwise.
Json in_json(const EsitoInserimento& esito) {
    Json oggetto{{"success", esito.success}, {"duplicato", esito.duplicato}};
    if (esito.new_id) oggetto["new_id"] = *esito.new_id;
    oggetto["msg"] = esito.msg;
    return oggetto;
}

Json in_json(const IstruzioniColpo& istruzioni) {
    return Json{{"id", istruzioni.id},
                {"ruota", istruzioni.ruota},
                {"ruota_gemella", istruzioni.ruota_gemella},
                {"profilo", istruzioni.profilo},
                {"colpo_da_giocare", istruzioni.colpo_da_giocare},
                {"max_colpi", istruzioni.max_colpi},
                {"costo_ambata", istruzioni.costo_ambata},
                {"costo_ticket", istruzioni.costo_ticket},
                {"spesa_accumulata", istruzioni.spesa_accumulata},
                {"giocato", istruzioni.giocato},
                {"impegnato", istruzioni.impegnato},
                {"dettagli_distinta", istruzioni.dettagli_distinta},
                {"distinta_da_giocare", istruzioni.distinta_da_giocare}};
}

// Every stored column appears, null when unset. `giocato`, `da_giocare` and `impegnato` are
// derived and never null. `da_giocare` falls back to 0.0 when the row has no money record.
Json in_json(const GiocataCrm& giocata) {
    return Json{{"id", giocata.id},
                {"data_inizio", o_nullo(giocata.data_inizio)},
                {"ruota", o_nullo(giocata.ruota)},
                {"profilo", o_nullo(giocata.profilo)},
                {"max_colpi", o_nullo(giocata.max_colpi)},
                {"colpo_attuale", o_nullo(giocata.colpo_attuale)},
                {"spesa_accumulata", o_nullo(giocata.spesa_accumulata)},
                {"incasso", o_nullo(giocata.incasso)},
                {"stato", o_nullo(giocata.stato)},
                {"dettagli_distinta", o_nullo(giocata.dettagli_distinta)},
                {"data_ultima_verifica", o_nullo(giocata.data_ultima_verifica)},
                {"da_controllare", o_nullo(giocata.da_controllare)},
                {"giocato", giocato(giocata)},
                {"da_giocare", giocata.denaro ? giocata.denaro->da_giocare : 0.0},
                {"impegnato", impegnato(giocata)}};
}

// The corrected and to-check notes are reduced to their ids only. Empty lists give empty arrays.
Json in_json(const EsitoAvanzamento& esito) {
    const auto id_di = [](const std::vector<NotaGiocata>& note) {
        Json id = Json::array();
        for (const NotaGiocata& nota : note)
            id.push_back(nota.id);
        return id;
    };
    return Json{{"elaborate", esito.elaborate},
                {"in_attesa", esito.in_attesa},
                {"corrette", id_di(esito.corrette)},
                {"da_controllare", id_di(esito.da_controllare)}};
}

// Each wheel is written by its name. Both arrays are present even when empty, and `msg` is the
// summary text built from the same result.
Json in_json(const EsitoRegistrazioneBasket& esito) {
    Json registrate = Json::array();
    for (const RuotaRegistrata& registrata : esito.registrate)
        registrate.push_back({{"ruota", registrata.ruota.nome()}, {"id", registrata.id}});
    Json rifiutate = Json::array();
    for (const RuotaRifiutata& rifiutata : esito.rifiutate)
        rifiutate.push_back({{"ruota", rifiutata.ruota.nome()}, {"motivo", rifiutata.motivo}});
    return Json{{"registrate", registrate},
                {"rifiutate", rifiutate},
                {"msg", testo_registrazione_basket(esito)}};
}

}  // namespace quirenza::cli
