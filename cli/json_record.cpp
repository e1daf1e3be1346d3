#include "json_record.h"

namespace quirenza::cli {

Json in_json(const Errore& errore) {
    Json oggetto{{"errore", errore.errore}};
    if (errore.interrotto) oggetto["interrotto"] = true;
    return oggetto;
}

Json in_json(const MassaNumerica& massa) {
    return Json{{"massa", massa.massa},
                {"f1", massa.f1},
                {"f2", massa.f2},
                {"giranti", massa.giranti}};
}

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

Json in_json(const Suggerimento& suggerimento) {
    return Json{{"ruota", suggerimento.ruota},
                {"pronostico", in_json(suggerimento.pronostico)},
                {"spiegazione_testuale", suggerimento.spiegazione_testuale},
                {"costo_effettivo", suggerimento.costo_effettivo},
                {"costo_totale_progressione", suggerimento.costo_totale_progressione},
                {"costo_amb", suggerimento.costo_amb},
                {"costo_tkt", suggerimento.costo_tkt}};
}

Json in_json(const Basket& basket) {
    Json risultati = Json::object();
    for (const auto& [ruota, suggerimento] : basket.risultati_ruote) {
        risultati[ruota] = in_json(suggerimento);
    }
    return Json{{"risultati_ruote", std::move(risultati)},
                {"costo_effettivo_totale", basket.costo_effettivo_totale},
                {"costo_totale_progressione", basket.costo_totale_progressione},
                {"spiegazione_testuale", basket.spiegazione_testuale}};
}

Json in_json(const TargetProfit& target) {
    return Json{{"target_annuo_eur", target.target_annuo_eur},
                {"target_per_concorso", target.target_per_concorso},
                {"spesa_effettiva_colpo", target.spesa_effettiva_colpo},
                {"cassa_sicurezza_consigliata", target.cassa_sicurezza_consigliata}};
}

}  // namespace quirenza::cli
