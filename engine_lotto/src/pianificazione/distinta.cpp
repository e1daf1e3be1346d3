// SPDX-License-Identifier: GPL-3.0-or-later
// The weighted suggestion: the current forecast priced to the user's budget, with its slip.
#include "pianificazione/composizione_distinta.h"

namespace quirenza {

// The minimum plan at stakes of 1.00 is the base that scala_poste scales. A failed forecast or a
// refused budget returns its error before any slip is built.
Esito<Suggerimento> MotorePianificazione::genera_suggerimento_completo_ponderato(
    Ruota ruota, std::string_view profilo_massa, double budget_utente_totale, int max_colpi) const {
    const PianoSpesa piano = calcola_piano_spesa_minima(ruota, profilo_massa, max_colpi);
    auto pronostico = genera_pronostico_attuale(ruota, profilo_massa);
    if (!pronostico) return pronostico.errore();

    const int ticket =
        static_cast<int>(pronostico->terzine_ambo.size() + pronostico->terzine_terno.size());
    const auto poste = distinta::scala_poste(budget_utente_totale, piano, ticket);
    if (!poste) return poste.errore();  // checked before the costly search for the best wheel

    distinta::DatiDistinta dati;
    dati.profilo = profilo_massa;
    dati.ruota = ruota.nome();
    dati.ruota_gemella = ruota.gemella().nome();
    // The wheel is marked recommended when the best wheel found for the profile, read back from
    // its name, equals this one.
    dati.ruota_consigliata =
        Ruota::da_testo(trova_ruota_migliore_consigliata(profilo_massa, max_colpi)) == ruota;
    dati.poste = poste.valore();
    // The first shot costs two ambata stakes plus one ticket stake per triple. For example, stakes
    // of 2.00 and 1.50 with 6 triples give 4 + 9 = 13.
    dati.costo_effettivo = dati.poste.costo_amb * 2 + ticket * dati.poste.costo_tkt;
    dati.costo_totale_progressione = distinta::costo_progressione(dati.poste, ticket, piano.piano);
    dati.max_colpi = max_colpi;

    std::string slip = distinta::testo_distinta(dati, pronostico.valore());
    return Suggerimento{
        std::string(ruota.nome()), std::move(pronostico).valore(), std::move(slip),
        dati.costo_effettivo,      dati.costo_totale_progressione, dati.poste.costo_amb,
        dati.poste.costo_tkt};
}

}  // namespace quirenza
