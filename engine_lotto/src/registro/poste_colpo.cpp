#include "engine_lotto/registro/poste_colpo.h"

#include <algorithm>
#include <cmath>

#include "engine_lotto/Strategy72Engine.h"

namespace quirenza {

namespace {

constexpr double POSTA_PREDEFINITA = 1.0;
constexpr long long CENTESIMI_POSTA_MINIMA = 100;
constexpr long long CENTESIMI_PASSO = 50;

}  // namespace

double posta_scalata(double posta_iniziale, int colpo) {
    const double moltiplicatore =
        std::max(1.0, Strategy72Engine::calcola_montante_kelly_parziale(colpo));
    // Whole cents first, so 1,50 x 1,5 is exactly 225 cents and its quarter rounds up.
    const long long centesimi = std::llround(posta_iniziale * moltiplicatore * 100.0);
    const long long passi = (centesimi + CENTESIMI_PASSO / 2) / CENTESIMI_PASSO;
    return static_cast<double>(std::max(CENTESIMI_POSTA_MINIMA, passi * CENTESIMI_PASSO)) / 100.0;
}

PosteColpo poste_del_colpo(const DistintaLetta& distinta, int colpo) {
    return {posta_scalata(distinta.posta_ambata.value_or(POSTA_PREDEFINITA), colpo),
            posta_scalata(distinta.posta_ticket.value_or(POSTA_PREDEFINITA), colpo)};
}

double costo_del_colpo(const DistintaLetta& distinta, int colpo) {
    const PosteColpo poste = poste_del_colpo(distinta, colpo);
    return poste.ambata * 2 + poste.ticket * static_cast<double>(distinta.ticket.size());
}

}  // namespace quirenza
