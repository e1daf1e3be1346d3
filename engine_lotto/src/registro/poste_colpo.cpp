// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/registro/poste_colpo.h"

namespace quirenza {

PosteColpo poste_del_colpo(const BigliettoGiocata& biglietto, int colpo) {
    PosteColpo poste;
    for (const RigaBiglietto& riga : biglietto_del_colpo(biglietto, colpo).righe) {
        if (poste.ambata == 0.0 && riga.posta(Sorte::estratto) > 0.0)
            poste.ambata = riga.posta(Sorte::estratto);
        if (poste.ticket == 0.0 && riga.posta(Sorte::ambo) > 0.0) poste.ticket = riga.costo();
    }
    return poste;
}

}  // namespace quirenza
