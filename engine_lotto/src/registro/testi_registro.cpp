// SPDX-License-Identifier: GPL-3.0-or-later
// Texts and readings of the register screen.
#include "engine_lotto/registro/testi_registro.h"

#include <string>
#include <vector>

#include "engine_lotto/formato_euro.h"
#include "engine_lotto/registro/tabella_giocate.h"
#include "testi.h"

namespace quirenza {

using testi::contiene;
using testi::maiuscolo;
using testi::riga_di_uguali;
using testi::righe_a_capo;

// The in-progress state must match exactly, while the other two are found as substrings. VINTA is
// tested before PERSA, so a state containing both words is classed Vinta. Any state matching none
// of the three tests is Altro.
StatoGiocata classifica_stato(std::string_view stato) {
    if (stato == STATO_IN_CORSO) return StatoGiocata::InCorso;
    if (contiene(stato, "VINTA")) return StatoGiocata::Vinta;
    if (contiene(stato, "PERSA")) return StatoGiocata::Persa;
    return StatoGiocata::Altro;
}

namespace {

// The stake of each kind of ticket the slip holds; a slip without three-number tickets (or
// without ambate) names only what it has, and a slip with neither has no such line.
std::vector<std::string> riga_posta_suggerita(const IstruzioniColpo& istruzioni) {
    // Each part is added only when its cost is above zero. The " | " separator goes in only when
    // an ambata part already precedes the ticket part.
    std::string poste;
    if (istruzioni.costo_ambata > 0.0)
        poste = "Ambata a " + format_eur(istruzioni.costo_ambata) + " €";
    if (istruzioni.costo_ticket > 0.0) {
        if (!poste.empty()) poste += " | ";
        poste += "Ticket Terzine a " + format_eur(istruzioni.costo_ticket) + " €";
    }
    // With neither cost positive the result is an empty vector, so the caller gets no
    // suggested-stake line at all.
    if (poste.empty()) return {};
    return {"• POSTA SUGGERITA: " + poste};
}

}  // namespace

// The text is the header, then the optional stake line, then the tail, then the slip copied as it
// is. colpo_da_giocare appears both in the progress line and in the title of the slip.
std::string testo_istruzioni_prossimo_colpo(const IstruzioniColpo& istruzioni) {
    const std::string testa[] = {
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
    };
    const std::string coda[] = {
        riga_di_uguali(),
        "",
        "DISTINTA DA GIOCARE AL COLPO " + std::to_string(istruzioni.colpo_da_giocare) + ":",
    };
    // The stake line sits between the header and the tail, so a slip with no stakes simply goes
    // from the last header line straight to the separator.
    return righe_a_capo(testa) + righe_a_capo(riga_posta_suggerita(istruzioni)) +
           righe_a_capo(coda) + istruzioni.distinta_da_giocare;
}

}  // namespace quirenza
