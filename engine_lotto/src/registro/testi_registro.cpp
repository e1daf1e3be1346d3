// SPDX-License-Identifier: GPL-3.0-or-later
// Texts and readings of the register screen.
#include "engine_lotto/registro/testi_registro.h"

#include "engine_lotto/formato_euro.h"
#include "engine_lotto/registro/tabella_giocate.h"
#include "testi.h"

namespace quirenza {

using testi::contiene;
using testi::maiuscolo;
using testi::riga_di_uguali;
using testi::righe_a_capo;

StatoGiocata classifica_stato(std::string_view stato) {
    if (stato == STATO_IN_CORSO) return StatoGiocata::InCorso;
    if (contiene(stato, "VINTA")) return StatoGiocata::Vinta;
    if (contiene(stato, "PERSA")) return StatoGiocata::Persa;
    return StatoGiocata::Altro;
}

std::string testo_istruzioni_prossimo_colpo(const IstruzioniColpo& istruzioni) {
    const std::string righe[] = {
        riga_di_uguali(),
        "🎯 ISTRUZIONI OPERATIVE PER LA PROSSIMA ESTRAZIONE (TICKET #" +
            std::to_string(istruzioni.id) + ")",
        riga_di_uguali(),
        "• Ruota Target: " + maiuscolo(istruzioni.ruota) +
            " (Paracadute: " + maiuscolo(istruzioni.ruota_gemella) + ")",
        "• Metodo: " + istruzioni.profilo,
        "• STATO PROGRESSIONE: DA GIOCARE IL COLPO " + std::to_string(istruzioni.colpo_da_giocare) +
            " DI " + std::to_string(istruzioni.max_colpi),
        "• Spesa Cumulata Sostenuta Finora: " + format_eur(istruzioni.giocato) +
            " € giocati | Impegnati fino allo stop-loss: " + format_eur(istruzioni.impegnato) +
            " €",
        "• POSTA SUGGERITA: Ambata a " + format_eur(istruzioni.costo_ambata) +
            " € | Ticket Terzine a " + format_eur(istruzioni.costo_ticket) + " €",
        riga_di_uguali(),
        "",
        "DISTINTA DA GIOCARE AL COLPO " + std::to_string(istruzioni.colpo_da_giocare) + ":",
    };
    return righe_a_capo(righe) + istruzioni.distinta_da_giocare;
}

}  // namespace quirenza
