// Stake progression and the minimum spending plan.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine_lotto/Strategy72Engine.h"

namespace quirenza {

namespace {

constexpr std::array<double, 6> MOLTIPLICATORI = {1.0, 1.5, 2.0, 3.0, 4.5, 6.0};
constexpr int TICKET_SENZA_PRONOSTICO = 10;

}  // namespace

double Strategy72Engine::calcola_montante_kelly_parziale(int colpo, double /*frazione_kelly*/,
                                                         std::string_view /*profilo_massa*/) {
    const int indice = std::clamp(colpo - 1, 0, static_cast<int>(MOLTIPLICATORI.size()) - 1);
    return MOLTIPLICATORI[static_cast<std::size_t>(indice)];
}

double Strategy72Engine::posta_del_colpo(int colpo) {
    // Doubling, rounding half to even (the default rounding mode) and halving gives 0.50 steps.
    const double doppio = std::nearbyint(calcola_montante_kelly_parziale(colpo) * 2.0);
    return std::max(1.0, doppio / 2.0);
}

PianoSpesa Strategy72Engine::calcola_piano_spesa_minima(std::string_view ruota,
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
        const double costo = posta * 2 + ticket * posta;
        totale += costo;
        piano.piano.push_back(
            {colpo, calcola_montante_kelly_parziale(colpo), posta, posta, costo, totale});
    }
    piano.costo_totale_assoluto = totale;
    piano.cassa_sicurezza_consigliata = totale * 3;
    return piano;
}

}  // namespace quirenza
