// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/registro/poste_colpo.h"

#include "engine_lotto/pianificazione/piano_spesa.h"

namespace quirenza {

namespace {

constexpr double POSTA_PREDEFINITA = 1.0;

}  // namespace

PosteColpo poste_del_colpo(const DistintaLetta& distinta, int colpo) {
    return {posta_scalata(distinta.posta_ambata.value_or(POSTA_PREDEFINITA), colpo),
            posta_scalata(distinta.posta_ticket.value_or(POSTA_PREDEFINITA), colpo)};
}

double costo_del_colpo(const DistintaLetta& distinta, int colpo) {
    return costo_colpo_scalato(distinta.posta_ambata.value_or(POSTA_PREDEFINITA),
                               distinta.posta_ticket.value_or(POSTA_PREDEFINITA),
                               static_cast<int>(distinta.ticket.size()), colpo);
}

}  // namespace quirenza
