// Stake progression and the minimum spending plan.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine_lotto/Strategy72Engine.h"

namespace quirenza {

namespace {

constexpr std::array<double, 6> MOLTIPLICATORI = {1.0, 1.5, 2.0, 3.0, 4.5, 6.0};
constexpr int TICKET_SENZA_PRONOSTICO = 10;
constexpr long long CENTESIMI_POSTA_MINIMA = 100;
constexpr long long CENTESIMI_PASSO = 50;

}  // namespace

double Strategy72Engine::calcola_montante_kelly_parziale(int colpo, double /*frazione_kelly*/,
                                                         std::string_view /*profilo_massa*/) {
    const int indice = std::clamp(colpo - 1, 0, static_cast<int>(MOLTIPLICATORI.size()) - 1);
    return MOLTIPLICATORI[static_cast<std::size_t>(indice)];
}

double posta_scalata(double posta_iniziale, int colpo) {
    const double moltiplicatore =
        std::max(1.0, Strategy72Engine::calcola_montante_kelly_parziale(colpo));
    // Whole cents first, so 1,50 x 1,5 is exactly 225 cents and its quarter rounds up.
    const long long centesimi = std::llround(posta_iniziale * moltiplicatore * 100.0);
    const long long passi = (centesimi + CENTESIMI_PASSO / 2) / CENTESIMI_PASSO;
    return static_cast<double>(std::max(CENTESIMI_POSTA_MINIMA, passi * CENTESIMI_PASSO)) / 100.0;
}

double costo_colpo_scalato(double posta_ambata, double posta_ticket, int ticket, int colpo) {
    return posta_scalata(posta_ambata, colpo) * 2 + posta_scalata(posta_ticket, colpo) * ticket;
}

double Strategy72Engine::posta_del_colpo(int colpo) {
    return posta_scalata(1.0, colpo);
}

PianoSpesa Strategy72Engine::calcola_piano_spesa_minima(Ruota ruota, std::string_view profilo_massa,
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
    piano.cassa_sicurezza_consigliata = totale * 3;
    return piano;
}

}  // namespace quirenza
