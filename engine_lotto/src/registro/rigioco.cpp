// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/registro/rigioco.h"

#include <algorithm>

#include "engine_lotto/pagamento_colpo.h"
#include "engine_lotto/registro/poste_colpo.h"
#include "engine_lotto/registro/tabella_giocate.h"

namespace quirenza {

namespace {

constexpr std::string_view STATO_PERSA = "PERSA (STOP-LOSS)";

std::string stato_vinta(int colpo) {
    return "VINTA (Colpo " + std::to_string(colpo) + ")";
}

}  // namespace

ContiGiocata rigioca_giocata(const DatiGiocata& giocata,
                             std::span<const EstrazioneDelColpo> estrazioni) {
    const DistintaLetta& distinta = giocata.distinta;
    const int max_colpi = std::max(1, giocata.max_colpi);
    ContiGiocata conti{1, giocata.costo_iniziale, 0.0, std::string(STATO_IN_CORSO), 0, {}};
    for (const EstrazioneDelColpo& estrazione : estrazioni) {
        if (conti.stato != STATO_IN_CORSO) break;
        ++conti.estrazioni_contate;
        conti.ultima_contata = estrazione.chiave_data;
        const PosteColpo poste = poste_del_colpo(distinta, conti.colpo_attuale);
        const PagamentoColpo pagamento =
            paga_colpo(distinta.fissi, distinta.ticket, NumeriEstratti(estrazione.ruota),
                       NumeriEstratti(estrazione.gemella), poste.ambata, poste.ticket);
        if (pagamento.vinto) {
            conti.stato = stato_vinta(conti.colpo_attuale);
            conti.incasso = pagamento.incasso;
        } else if (conti.colpo_attuale < max_colpi) {
            ++conti.colpo_attuale;
            conti.spesa += costo_del_colpo(distinta, conti.colpo_attuale);
        } else {
            conti.stato = std::string(STATO_PERSA);
        }
    }
    return conti;
}

}  // namespace quirenza
