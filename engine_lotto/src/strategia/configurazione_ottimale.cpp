// SPDX-License-Identifier: GPL-3.0-or-later
// The best profile, shot count and wheel to play, scored over every benchmark combination.
#include <algorithm>
#include <array>

#include "engine_lotto/strategia/figure_metodo.h"
#include "engine_lotto/testo_colpi.h"
#include "parallelo.h"
#include "strategia/backtest_interno.h"
#include "strategia/scelta_casuale.h"
#include "testi.h"

namespace quirenza {

namespace {

constexpr double PUNTEGGIO_INIZIALE = -999.0;
constexpr int ESTRAZIONI_MINIME_BONUS = 22;
constexpr std::size_t PROVE_RICERCA_CASO = 200;
constexpr std::uint64_t SEME_RICERCA_CASO = 1;

Configurazione configurazione_di_riserva(std::optional<int> filtro_colpi) {
    const int colpi = filtro_colpi && *filtro_colpi != 0 ? *filtro_colpi : 3;
    return {std::string(PROFILO_PREDEFINITO),          "Napoli",    colpi, 0.0,
            "Configurazione di fallback [Score: 0.0]", std::nullopt};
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

namespace {

// What a search scores with, apart from the lights: each combination's figures (absent when
// nothing could be computed), the wheels' weights and recent-hit bonuses.
struct BasiRicerca {
    std::vector<std::string> profili;
    std::vector<int> colpi;
    std::vector<std::optional<PerformanceMetodo>> figure;  // index profile, then shot count
    std::array<double, RUOTE.size()> bonus{};
};

BasiRicerca basi_ricerca(const MotoreStatisticoBackend& motore, const std::string& db_path,
                         std::optional<int> filtro_colpi) {
    BasiRicerca basi;
    basi.profili.assign(PROFILI_BENCHMARK.begin(), PROFILI_BENCHMARK.end());
    basi.colpi = filtro_colpi ? std::vector<int>{*filtro_colpi} : std::vector<int>{2, 3, 4, 5, 6};
    for (const Ruota ruota : Ruota::tutte())
        basi.bonus[ruota.indice()] =
            bonus_per(interno::colpi_recenti(*motore._fetch_estrazioni_ruota(ruota)));
    for (const std::string& profilo : basi.profili) {
        for (const int colpi : basi.colpi) {
            auto figure = figure_misurate(db_path, profilo, colpi);
            basi.figure.push_back(figure ? std::optional(figure.valore()) : std::nullopt);
        }
    }
    return basi;
}

double punteggio(const PerformanceMetodo& figure, std::size_t ruota, double bonus,
                 std::string_view stato) {
    const double fattore = stato == "VERDE" ? 1.35 : 0.8;
    return (figure.win_rate * 0.5 + figure.roi * 0.3 * Ruota::tutte()[ruota].peso() +
            bonus * 10.0) *
           fattore;
}

// The best combination for the lights `luci` (per wheel, index profile then shot count): red
// ones and those without figures are skipped, and only a strictly better score replaces the
// best, so the loop order breaks ties.
template <class Usa>
void migliori_combinazioni(const BasiRicerca& basi,
                           const std::array<std::vector<Semaforo>, RUOTE.size()>& luci, Usa&& usa) {
    for (std::size_t p = 0; p < basi.profili.size(); ++p) {
        for (std::size_t c = 0; c < basi.colpi.size(); ++c) {
            const auto& figure = basi.figure[p * basi.colpi.size() + c];
            if (!figure) continue;
            for (std::size_t r = 0; r < RUOTE.size(); ++r) {
                const Semaforo& luce = luci[r][p * basi.colpi.size() + c];
                if (luce.stato == "ROSSO") continue;
                usa(p, c, r, luce, punteggio(*figure, r, basi.bonus[r], luce.stato));
            }
        }
    }
}

}  // namespace

namespace {

using LuciRicerca = std::array<std::vector<Semaforo>, RUOTE.size()>;

// The traffic lights of every compared combination; a wheel's come all at once, sharing each
// cycle's selection.
LuciRicerca luci_della_ricerca(const MotoreStatisticoBackend& motore, const BasiRicerca& basi) {
    LuciRicerca luci;
    for (std::size_t r = 0; r < RUOTE.size(); ++r)
        luci[r] =
            interno::semafori_della_ruota(motore, Ruota::tutte()[r], basi.profili, basi.colpi);
    return luci;
}

Configurazione configurazione_di(const BasiRicerca& basi, std::size_t p, std::size_t c,
                                 std::size_t r, const Semaforo& luce, double valore) {
    const std::string& profilo = basi.profili[p];
    const int colpi = basi.colpi[c];
    return {profilo,
            std::string(RUOTE[r]),
            colpi,
            valore,
            "Ottimizzato su " + std::string(RUOTE[r]) + " con " + profilo + " (" +
                testo_colpi(colpi) + ") - Score AI: " + un_decimale(valore) + " pts [" +
                luce.stato + "]",
            std::nullopt};
}

// The best combination and the next one by score: only a strictly better score takes a
// place, so the loop order breaks ties.
struct DueMigliori {
    std::optional<Configurazione> primo;
    std::optional<Configurazione> secondo;
};

DueMigliori due_migliori(const BasiRicerca& basi, const LuciRicerca& luci) {
    DueMigliori migliori;
    migliori_combinazioni(
        basi, luci,
        [&](std::size_t p, std::size_t c, std::size_t r, const Semaforo& luce, double valore) {
            if (!migliori.primo || valore > migliori.primo->score) {
                migliori.secondo = std::move(migliori.primo);
                migliori.primo = configurazione_di(basi, p, c, r, luce, valore);
            } else if (!migliori.secondo || valore > migliori.secondo->score) {
                migliori.secondo = configurazione_di(basi, p, c, r, luce, valore);
            }
        });
    return migliori;
}

}  // namespace

Configurazione MotoreStrategia::trova_configurazione_globale_ottimale(
    std::optional<int> filtro_colpi) const {
    const BasiRicerca basi = basi_ricerca(motore, db_path_, filtro_colpi);
    auto migliore = due_migliori(basi, luci_della_ricerca(motore, basi)).primo;
    return migliore && migliore->score > PUNTEGGIO_INIZIALE
               ? std::move(*migliore)
               : configurazione_di_riserva(filtro_colpi);
}

namespace {

// The best score of each of `PROVE_RICERCA_CASO` seeded searches over random numbers.
std::vector<double> migliori_del_caso(const MotoreStatisticoBackend& motore,
                                      const BasiRicerca& basi) {
    std::array<std::optional<interno::StoriciAppaiati>, RUOTE.size()> storici;
    for (std::size_t r = 0; r < RUOTE.size(); ++r) {
        auto appaiati = interno::storici_appaiati(motore, Ruota::tutte()[r]);
        if (appaiati) storici[r] = std::move(appaiati).valore();
    }
    // Each random search replays every compared combination with numbers of its own: one
    // random selection per cycle for each profile and wheel, played for every shot count.
    std::vector<double> migliori(PROVE_RICERCA_CASO, PUNTEGGIO_INIZIALE);
    in_parallelo(migliori.size(), [&](std::size_t prova) {
        std::array<std::vector<Semaforo>, RUOTE.size()> luci;
        for (std::size_t r = 0; r < RUOTE.size(); ++r) {
            auto& della_ruota = luci[r];
            for (std::size_t p = 0; p < basi.profili.size(); ++p) {
                if (!storici[r]) {
                    della_ruota.resize(della_ruota.size() + basi.colpi.size(),
                                       interno::semaforo_da_backtest(Errore{""}));
                    continue;
                }
                interno::SceltaCasuale caso(interno::seme_della_prova(
                    SEME_RICERCA_CASO, static_cast<int>(prova), r * basi.profili.size() + p));
                ParametriBacktest parametri = interno::parametri_semaforo(
                    Ruota::tutte()[r], basi.profili[p], basi.colpi.front());
                const auto esiti = interno::backtest_con_scelta(*storici[r], parametri, basi.colpi,
                                                                std::ref(caso));
                for (std::size_t c = 0; c < basi.colpi.size(); ++c) {
                    della_ruota.push_back(esiti ? interno::semaforo_da_backtest(esiti.valore()[c])
                                                : interno::semaforo_da_backtest(esiti.errore()));
                }
            }
        }
        migliori_combinazioni(
            basi, luci, [&](std::size_t, std::size_t, std::size_t, const Semaforo&, double valore) {
                migliori[prova] = std::max(migliori[prova], valore);
            });
    });
    return migliori;
}

double quota_almeno(std::span<const double> valori, double soglia) {
    const auto quante = std::ranges::count_if(valori, [soglia](double v) { return v >= soglia; });
    return static_cast<double>(quante) / static_cast<double>(valori.size());
}

}  // namespace

double MotoreStrategia::calcola_probabilita_caso_migliore(const Configurazione& scelta,
                                                          std::optional<int> filtro_colpi) const {
    const BasiRicerca basi = basi_ricerca(motore, db_path_, filtro_colpi);
    return quota_almeno(migliori_del_caso(motore, basi), scelta.score);
}

SceltaControCaso MotoreStrategia::confronta_scelta_col_caso(const Configurazione& scelta,
                                                            std::optional<int> filtro_colpi) const {
    const BasiRicerca basi = basi_ricerca(motore, db_path_, filtro_colpi);
    SceltaControCaso confronto;
    confronto.probabilita_caso_migliore =
        quota_almeno(migliori_del_caso(motore, basi), scelta.score);
    confronto.secondo = due_migliori(basi, luci_della_ricerca(motore, basi)).secondo;
    if (confronto.secondo) confronto.distacco = scelta.score - confronto.secondo->score;
    return confronto;
}

std::string MotoreStrategia::trova_ruota_migliore_consigliata(std::string_view /*profilo_massa*/,
                                                              int stop_loss_colpo) const {
    return trova_configurazione_globale_ottimale(stop_loss_colpo).ruota;
}

}  // namespace quirenza
