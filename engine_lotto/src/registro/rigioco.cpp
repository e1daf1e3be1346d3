// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/registro/rigioco.h"

#include <algorithm>

#include "engine_lotto/registro/tabella_giocate.h"

namespace quirenza {

namespace {

constexpr std::string_view STATO_PERSA = "PERSA (STOP-LOSS)";

std::string stato_vinta(int colpo) {
    return "VINTA (Colpo " + std::to_string(colpo) + ")";
}

}  // namespace

// Replays a bet over the draws in the order given, starting at shot 1 with the initial cost. Each
// draw pays the ticket at the current shot's stakes. A win sets VINTA with the net payout; a loss
// moves to the next shot and adds that shot's cost, until a loss at max_colpi sets PERSA. For
// example, with max_colpi 3 and four losing draws, the costs of shots 2 and 3 are added and the
// third loss ends the bet. The fourth draw is not counted.
ContiGiocata rigioca_giocata(const DatiGiocata& giocata,
                             std::span<const EstrazioneDelColpo> estrazioni) {
    // A max_colpi below 1 counts as 1, so the first losing draw ends the bet.
    const int max_colpi = std::max(1, giocata.max_colpi);
    ContiGiocata conti{1, giocata.costo_iniziale, 0.0, std::string(STATO_IN_CORSO), 0, {}};
    for (const EstrazioneDelColpo& estrazione : estrazioni) {
        if (conti.stato != STATO_IN_CORSO) break;
        ++conti.estrazioni_contate;
        conti.ultima_contata = estrazione.chiave_data;
        const PagamentoBiglietto pagamento = paga_biglietto(
            biglietto_del_colpo(giocata.biglietto, conti.colpo_attuale), estrazione.serata);
        if (pagamento.vinto()) {
            conti.stato = stato_vinta(conti.colpo_attuale);
            conti.incasso = pagamento.netto;
        } else if (conti.colpo_attuale < max_colpi) {
            ++conti.colpo_attuale;
            conti.spesa += costo_del_colpo(giocata.biglietto, conti.colpo_attuale);
        } else {
            conti.stato = std::string(STATO_PERSA);
        }
    }
    return conti;
}

}  // namespace quirenza
