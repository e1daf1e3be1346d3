// SPDX-License-Identifier: GPL-3.0-or-later
// The best profile, shot count and wheel to play, scored over every benchmark combination.
#include <algorithm>
#include <array>
#include <numeric>
#include <random>

#include "engine_lotto/percentili.h"
#include "engine_lotto/strategia/figure_metodo.h"
#include "engine_lotto/testo_colpi.h"
#include "strategia/backtest_interno.h"
#include "strategia/prove_caso_storico.h"
#include "strategia/scelta_casuale.h"
#include "strategia/selezione_numeri.h"
#include "testi.h"

namespace quirenza {

namespace {

constexpr double PUNTEGGIO_INIZIALE = -999.0;
constexpr int ESTRAZIONI_MINIME_BONUS = 22;
// The leaderboard's chance column uses the same runs and seed, so one pool serves both.
constexpr int PROVE_RICERCA_CASO = 200;
constexpr std::uint64_t SEME_RICERCA_CASO = 1;
constexpr double PERCENTILE_BASSO = 5.0;
constexpr double PERCENTILE_ALTO = 95.0;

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

// The two figures of a method that its score reads.
struct FigureDelPunteggio {
    double win_rate = 0.0;
    double roi = 0.0;
};

// What a search scores with, apart from the lights: each combination's figures (absent when
// nothing could be computed), the wheels' weights and recent-hit bonuses, and which profiles
// pick the same numbers.
struct BasiRicerca {
    std::vector<std::string> profili;
    std::vector<int> colpi;
    std::vector<std::optional<FigureDelPunteggio>> figure;  // index profile, then shot count
    std::array<double, RUOTE.size()> bonus{};
    std::vector<std::size_t> regola;  // per profile: its group of profiles with the same rule
    std::size_t regole = 0;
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
            basi.figure.push_back(
                figure ? std::optional(FigureDelPunteggio{figure->win_rate, figure->roi})
                       : std::nullopt);
        }
    }
    const auto gruppi = selezione::profili_per_regola(basi.profili);
    basi.regola.resize(basi.profili.size());
    for (std::size_t g = 0; g < gruppi.size(); ++g)
        for (const std::size_t p : gruppi[g])
            basi.regola[p] = g;
    basi.regole = gruppi.size();
    return basi;
}

double punteggio(const FigureDelPunteggio& figure, std::size_t ruota, double bonus, bool verde) {
    const double fattore = verde ? 1.35 : 0.8;
    return (figure.win_rate * 0.5 + figure.roi * 0.3 * Ruota::tutte()[ruota].peso() +
            bonus * 10.0) *
           fattore;
}

// Scores every combination of the search: `figure(p, c)` gives the figures of profile p at
// shot count c (a pointer, null when absent), `grado(p, c, r)` the grade of its light on wheel
// r. Red lights and absent figures are skipped; `usa(p, c, r, score)` gets the others in the
// order profile, shot count, wheel, which breaks ties where only a strictly better score wins.
template <class Figure, class Grado, class Usa>
void punteggi_combinazioni(const BasiRicerca& basi, Figure&& figure, Grado&& grado, Usa&& usa) {
    for (std::size_t p = 0; p < basi.profili.size(); ++p) {
        for (std::size_t c = 0; c < basi.colpi.size(); ++c) {
            const FigureDelPunteggio* della_coppia = figure(p, c);
            if (della_coppia == nullptr) continue;
            for (std::size_t r = 0; r < RUOTE.size(); ++r) {
                const int luce = grado(p, c, r);
                if (luce == 0) continue;
                usa(p, c, r, punteggio(*della_coppia, r, basi.bonus[r], luce == 2));
            }
        }
    }
}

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

// The real search's combinations: the profiles' own figures and lights.
template <class Usa>
void punteggi_reali(const BasiRicerca& basi, const LuciRicerca& luci, Usa&& usa) {
    punteggi_combinazioni(
        basi,
        [&](std::size_t p, std::size_t c) {
            const auto& figure = basi.figure[p * basi.colpi.size() + c];
            return figure ? &*figure : nullptr;
        },
        [&](std::size_t p, std::size_t c, std::size_t r) {
            return interno::grado_semaforo(luci[r][p * basi.colpi.size() + c].stato);
        },
        usa);
}

Configurazione configurazione_di(const BasiRicerca& basi, const LuciRicerca& luci, std::size_t p,
                                 std::size_t c, std::size_t r, double valore) {
    const std::string& profilo = basi.profili[p];
    const int colpi = basi.colpi[c];
    return {profilo,
            std::string(RUOTE[r]),
            colpi,
            valore,
            "Ottimizzato su " + std::string(RUOTE[r]) + " con " + profilo + " (" +
                testo_colpi(colpi) + ") - Score AI: " + un_decimale(valore) + " pts [" +
                luci[r][p * basi.colpi.size() + c].stato + "]",
            std::nullopt};
}

struct Posto {
    std::size_t p = 0, c = 0, r = 0;
    double valore = PUNTEGGIO_INIZIALE;
};

// The best combination and the next one by score. The next one plays other numbers: a profile
// that picks the same numbers as the best on the same wheel and shot count has its very score,
// so it is no runner-up. Only a strictly better score takes a place, so the loop order breaks
// ties.
struct DueMigliori {
    std::optional<Configurazione> primo;
    std::optional<Configurazione> secondo;
};

DueMigliori due_migliori(const BasiRicerca& basi, const LuciRicerca& luci) {
    std::optional<Posto> primo;
    punteggi_reali(basi, luci, [&](std::size_t p, std::size_t c, std::size_t r, double valore) {
        if (!primo || valore > primo->valore) primo = Posto{p, c, r, valore};
    });
    if (!primo) return {};
    std::optional<Posto> secondo;
    punteggi_reali(basi, luci, [&](std::size_t p, std::size_t c, std::size_t r, double valore) {
        const bool stessa_giocata =
            c == primo->c && r == primo->r && basi.regola[p] == basi.regola[primo->p];
        if (!stessa_giocata && (!secondo || valore > secondo->valore))
            secondo = Posto{p, c, r, valore};
    });
    const auto configurazione = [&](const Posto& posto) {
        return configurazione_di(basi, luci, posto.p, posto.c, posto.r, posto.valore);
    };
    DueMigliori migliori{configurazione(*primo), std::nullopt};
    if (secondo) migliori.secondo = configurazione(*secondo);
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

// A random search stands in for the whole search: every input of the score that comes from the
// numbers a profile picks is replayed with random numbers, as one method would pick them. A
// profile's figures are those of its full-history backtests on every wheel, and its light the
// newest cycles of the same backtest on its wheel; the wheels' weights and bonuses depend on
// the archive alone and stay. Each group of profiles with the same rule plays one random run a
// wheel, taken from a pool of seeded runs (the chance runs the leaderboard is weighed against)
// without putting back, so the groups of one search never share a run: a search is the real
// search's combinations, each run a random method, for the cost of the pool alone.
class RicercaCasuale {
public:
    RicercaCasuale(const BasiRicerca& basi, const interno::ProveCasualiPerColpi& pool,
                   std::size_t prova)
        : basi_(basi), runs_(basi.colpi.size()) {
        for (std::size_t c = 0; c < basi.colpi.size(); ++c)
            runs_[c] = &pool.at(basi.colpi[c]);
        const std::size_t disponibili = runs_.front()->size();
        std::vector<std::size_t> indici(disponibili);
        scelte_.resize(RUOTE.size() * basi.regole);
        for (std::size_t r = 0; r < RUOTE.size(); ++r) {
            std::iota(indici.begin(), indici.end(), std::size_t{0});
            std::mt19937_64 generatore(
                interno::seme_della_prova(SEME_ABBINAMENTI_CASO, static_cast<int>(prova), r));
            // A partial shuffle: the pool's runs outnumber the groups many times over.
            for (std::size_t g = 0; g < basi.regole; ++g) {
                std::swap(indici[g], indici[g + generatore() % (disponibili - g)]);
                scelte_[r * basi.regole + g] = indici[g];
            }
        }
        figure_.resize(basi.regole * basi.colpi.size());
        for (std::size_t g = 0; g < basi.regole; ++g) {
            for (std::size_t c = 0; c < basi.colpi.size(); ++c) {
                SommeBacktest somme;
                for (std::size_t r = 0; r < RUOTE.size(); ++r)
                    somme.aggiungi(prova_di(g, c, r).somme);
                if (somme.cicli_eseguiti > 0)
                    figure_[g * basi.colpi.size() + c] =
                        FigureDelPunteggio{somme.win_rate(), somme.roi()};
            }
        }
    }

    double migliore() const {
        double migliore = PUNTEGGIO_INIZIALE;
        punteggi_combinazioni(
            basi_,
            [&](std::size_t p, std::size_t c) {
                const auto& figure = figure_[basi_.regola[p] * basi_.colpi.size() + c];
                return figure ? &*figure : nullptr;
            },
            [&](std::size_t p, std::size_t c, std::size_t r) {
                const interno::ProvaCasuale& prova = prova_di(basi_.regola[p], c, r);
                return prova.eseguita ? prova.grado_semaforo : 0;
            },
            [&](std::size_t, std::size_t, std::size_t, double valore) {
                migliore = std::max(migliore, valore);
            });
        return migliore;
    }

private:
    static constexpr std::uint64_t SEME_ABBINAMENTI_CASO = 2;  // apart from the pool's seed

    const interno::ProvaCasuale& prova_di(std::size_t regola, std::size_t c, std::size_t r) const {
        return (*runs_[c])[scelte_[r * basi_.regole + regola]][r];
    }

    const BasiRicerca& basi_;
    std::vector<const std::vector<interno::ProvaSuOgniRuota>*> runs_;
    std::vector<std::size_t> scelte_;                        // run of each wheel and rule group
    std::vector<std::optional<FigureDelPunteggio>> figure_;  // index rule group, then shot count
};

// The best score of each of `PROVE_RICERCA_CASO` seeded searches over random numbers; none
// finds a combination when no wheel holds the history a backtest needs.
std::vector<double> migliori_del_caso(const std::string& db_path, const BasiRicerca& basi) {
    const auto pool = interno::prove_casuali_storico_completo(
        db_path, basi.colpi, PROVE_RICERCA_CASO, SEME_RICERCA_CASO);
    std::vector<double> migliori(static_cast<std::size_t>(PROVE_RICERCA_CASO), PUNTEGGIO_INIZIALE);
    if (!pool) return migliori;
    for (std::size_t prova = 0; prova < migliori.size(); ++prova)
        migliori[prova] = RicercaCasuale(basi, pool.valore(), prova).migliore();
    return migliori;
}

double quota_almeno(std::span<const double> valori, double soglia) {
    const auto quante = std::ranges::count_if(valori, [soglia](double v) { return v >= soglia; });
    return static_cast<double>(quante) / static_cast<double>(valori.size());
}

}  // namespace

SceltaControCaso MotoreStrategia::confronta_scelta_col_caso(const Configurazione& scelta,
                                                            std::optional<int> filtro_colpi) const {
    const BasiRicerca basi = basi_ricerca(motore, db_path_, filtro_colpi);
    const std::vector<double> migliori = migliori_del_caso(db_path_, basi);
    SceltaControCaso confronto;
    confronto.probabilita_caso_migliore = quota_almeno(migliori, scelta.score);
    // The band is chance's spread of the best score itself, not of its lead: the lead is the
    // difference of two scores, and how far luck alone moves the best score from one set of
    // random numbers to the next is how far it may move either of them; a lead inside that can
    // be overturned by luck, as the leaderboard reads a lead against one row's spread. The
    // random searches' own leads are never negative, so half their 5th-95th spread is a band
    // around nothing.
    if (std::ranges::all_of(migliori, [](double v) { return v > PUNTEGGIO_INIZIALE; }))
        confronto.fascia_caso =
            (percentile(migliori, PERCENTILE_ALTO) - percentile(migliori, PERCENTILE_BASSO)) / 2;
    confronto.secondo = due_migliori(basi, luci_della_ricerca(motore, basi)).secondo;
    if (confronto.secondo) confronto.distacco = scelta.score - confronto.secondo->score;
    return confronto;
}

std::string MotoreStrategia::trova_ruota_migliore_consigliata(std::string_view /*profilo_massa*/,
                                                              int stop_loss_colpo) const {
    return trova_configurazione_globale_ottimale(stop_loss_colpo).ruota;
}

}  // namespace quirenza
