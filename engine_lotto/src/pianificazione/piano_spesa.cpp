// SPDX-License-Identifier: GPL-3.0-or-later
// Stake progression and the minimum spending plan.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine_lotto/pianificazione/motore_pianificazione.h"
#include "engine_lotto/progressione_poste.h"

namespace quirenza {

namespace {

// The number of tickets priced when no forecast can be made for the wheel.
constexpr int TICKET_SENZA_PRONOSTICO = 10;

}  // namespace

// The Kelly fraction and the profile are ignored; the value is the shot's multiplier from
// moltiplicatore_del_colpo.
double MotorePianificazione::calcola_montante_kelly_parziale(int colpo, double /*frazione_kelly*/,
                                                             std::string_view /*profilo_massa*/) {
    return moltiplicatore_del_colpo(colpo);
}

double MotorePianificazione::posta_del_colpo(int colpo) {
    return posta_scalata(1.0, colpo);
}

// Each row prices its shot at stakes of 1.00 through costo_colpo_scalato and carries the running
// total. The last total is the plan's absolute cost. The base cost is two ambate plus one per
// ticket, so 10 tickets give 12.
PianoSpesa MotorePianificazione::calcola_piano_spesa_minima(Ruota ruota,
                                                            std::string_view profilo_massa,
                                                            int max_colpi) const {
    const auto pronostico = genera_pronostico_attuale(ruota, profilo_massa);
    const int ticket =
        pronostico
            ? static_cast<int>(pronostico->terzine_ambo.size() + pronostico->terzine_terno.size())
            : TICKET_SENZA_PRONOSTICO;
    PianoSpesa piano;
    piano.num_tickets = ticket;
    piano.costo_base_assoluto = 2.0 + ticket * 1.0;
    double totale = 0.0;
    for (int colpo = 1; colpo <= max_colpi; ++colpo) {
        const double posta = posta_del_colpo(colpo);
        const double costo = costo_colpo_scalato(1.0, 1.0, ticket, colpo);
        totale += costo;
        piano.piano.push_back(
            {colpo, calcola_montante_kelly_parziale(colpo), posta, posta, costo, totale});
    }
    piano.costo_totale_assoluto = totale;
    // The suggested reserve is three times the whole progression's cost.
    piano.cassa_sicurezza_consigliata = totale * 3;
    return piano;
}

}  // namespace quirenza
