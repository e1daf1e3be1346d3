// The best profile, shot count and wheel to play, scored over every benchmark combination.
#include <array>
#include <map>

#include "strategia/backtest_interno.h"
#include "testi.h"

namespace quirenza {

namespace {

constexpr double PUNTEGGIO_INIZIALE = -999.0;
constexpr int ESTRAZIONI_MINIME_BONUS = 22;

Configurazione configurazione_di_riserva(std::optional<int> filtro_colpi) {
    const int colpi = filtro_colpi && *filtro_colpi != 0 ? *filtro_colpi : 3;
    return {std::string(PROFILO_PREDEFINITO), "Napoli", colpi, 0.0,
            "Configurazione di fallback [Score: 0.0]"};
}

}  // namespace

namespace interno {

int colpi_recenti(const Storico& storico) {
    if (storico.size() < ESTRAZIONI_MINIME_BONUS) return 0;
    const int limite = std::min<int>(10, static_cast<int>(storico.size()) - 18);
    int colpi = 0;
    for (int k = 0; k < limite; ++k) {
        const auto& primi = storico[static_cast<std::size_t>(k)].numeri;
        bool ripetuto = false;
        for (int j = std::max(0, k - 3); j < k && !ripetuto; ++j) {
            for (const auto numero : storico[static_cast<std::size_t>(j)].numeri) {
                ripetuto = ripetuto || numero == primi[0] || numero == primi[1];
            }
        }
        colpi += ripetuto ? 1 : 0;
    }
    return colpi;
}

}  // namespace interno

namespace {

double bonus_per(int colpi) {
    if (colpi >= 2) return 1.6;
    if (colpi == 1) return 1.2;
    return 0.8;
}

std::string un_decimale(double valore) {
    return testi::numero("%.1f", valore);  // ties to even on the exact double
}

}  // namespace

Configurazione Strategy72Engine::trova_configurazione_globale_ottimale(
    std::optional<int> filtro_colpi) const {
    Configurazione migliore = configurazione_di_riserva(filtro_colpi);
    double punteggio_migliore = PUNTEGGIO_INIZIALE;
    const std::vector<int> colpi_cercati =
        filtro_colpi ? std::vector<int>{*filtro_colpi} : std::vector<int>{2, 3, 4, 5, 6};

    // The bonus depends only on the wheel: count it once per search. The traffic lights of a
    // wheel come all at once, sharing each cycle's selection: index profile, then shot count.
    const std::vector<std::string> profili(PROFILI_BENCHMARK.begin(), PROFILI_BENCHMARK.end());
    std::array<double, RUOTE.size()> bonus{};
    std::array<std::vector<Semaforo>, RUOTE.size()> luci;
    for (std::size_t r = 0; r < RUOTE.size(); ++r) {
        bonus[r] = bonus_per(interno::colpi_recenti(*motore._fetch_estrazioni_ruota(RUOTE[r])));
        luci[r] = interno::semafori_della_ruota(motore, RUOTE[r], profili, colpi_cercati);
    }

    for (std::size_t p = 0; p < profili.size(); ++p) {
        const std::string_view profilo = profili[p];
        for (std::size_t c = 0; c < colpi_cercati.size(); ++c) {
            const int colpi = colpi_cercati[c];
            std::optional<PerformanceMetodo> figure;  // looked up once, on the first non-red
            for (std::size_t r = 0; r < RUOTE.size(); ++r) {
                const Semaforo& luce = luci[r][p * colpi_cercati.size() + c];
                if (luce.stato == "ROSSO") continue;
                const double fattore = luce.stato == "VERDE" ? 1.35 : 0.8;
                if (!figure) figure = ottieni_stats_performance_metodo(profilo, colpi);
                const double punteggio =
                    (figure->win_rate * 0.5 + figure->roi * 0.3 * peso_sharpe(RUOTE[r]) +
                     bonus[r] * 10.0) *
                    fattore;
                if (punteggio > punteggio_migliore) {
                    punteggio_migliore = punteggio;
                    migliore = {std::string(profilo), std::string(RUOTE[r]), colpi, punteggio,
                                "Ottimizzato su " + std::string(RUOTE[r]) + " con " +
                                    std::string(profilo) + " (" + std::to_string(colpi) +
                                    " Colpi) - Score AI: " + un_decimale(punteggio) + " pts [" +
                                    luce.stato + "]"};
                }
            }
        }
    }
    return migliore;
}

std::string Strategy72Engine::trova_ruota_migliore_consigliata(std::string_view /*profilo_massa*/,
                                                               int stop_loss_colpo) const {
    return trova_configurazione_globale_ottimale(stop_loss_colpo).ruota;
}

}  // namespace quirenza
