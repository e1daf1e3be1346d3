// SPDX-License-Identifier: GPL-3.0-or-later
// The traffic light: a twenty-cycle backtest condensed into red, yellow or green, and how
// often random numbers give a light as good.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

#include "engine_lotto/colori_stato.h"
#include "parallelo.h"
#include "strategia/backtest_interno.h"
#include "strategia/scelta_casuale.h"

namespace quirenza {

namespace {

// Used both as the backtest's cycle count in parametri_semaforo and as the cap in
// semaforo_degli_ultimi_cicli, so a light read from a longer run covers at most the same twenty
// most recent cycles.
constexpr int CICLI_SEMAFORO = 20;
// The colour is read from at most the last ten outcomes; with fewer outcomes the window shrinks to
// all of them.
constexpr std::size_t FINESTRA = 10;
// Below five outcomes the light is yellow whatever the wins, which also guarantees the two-loss
// check has the two entries it reads.
constexpr std::size_t ESITI_MINIMI = 5;
// Each random trial gets its own seed from this base and its index, so the chance share comes out
// the same on every run.
constexpr std::size_t PROVE_SEMAFORO_CASO = 200;
constexpr std::uint64_t SEME_SEMAFORO_CASO = 1;

// Only state, message and colour are set; the counts keep the defaults of Semaforo.
Semaforo semaforo_fisso(std::string stato, std::string messaggio, std::string colore) {
    Semaforo semaforo;
    semaforo.stato = std::move(stato);
    semaforo.messaggio = std::move(messaggio);
    semaforo.colore_hex = std::move(colore);
    return semaforo;
}

// Returned in place of any count whenever the backtest or its history gives an error.
const Semaforo ROSSO_DATI = semaforo_fisso("ROSSO", "Dati insufficienti.", colori_stato::ROSSO);

// The smallest count of wins among `finestra` outcomes whose share is not below `soglia`,
// computed as the light compares it.
int vittorie_minime(std::size_t finestra, double soglia) {
    // Counts up with the same double division as `tasso`, so the numbers in the rule text agree
    // with the comparisons: for a window of 10 and threshold 0.7, 6/10 is below and 7/10 is not,
    // giving 7.
    int vittorie = 0;
    while (static_cast<double>(vittorie) / static_cast<double>(finestra) < soglia)
        ++vittorie;
    return vittorie;
}

std::string cicli_vinti(int vinti) {
    // Singular only for exactly one.
    return std::to_string(vinti) + (vinti == 1 ? " ciclo vinto" : " cicli vinti");
}

// The message counts the window the colour is read from, then the whole run, then states the
// rule that gave the colour; it names no quality the counts do not show.
Semaforo luce_contata(std::string stato, std::string regola, std::string colore,
                      std::span<const int> esiti, int vinti_finestra, std::size_t finestra) {
    Semaforo luce;
    luce.stato = std::move(stato);
    luce.colore_hex = std::move(colore);
    luce.cicli = static_cast<int>(esiti.size());
    // Counts entries equal to 1 over the whole span, while `vinti_finestra` covers only the
    // window: 20 outcomes with 6 wins in the last 10 and 11 overall read "6 cicli vinti sugli
    // ultimi 10; 11 su 20 in tutto (...)".
    luce.vinti = static_cast<int>(std::count(esiti.begin(), esiti.end(), 1));
    luce.conteggio = cicli_vinti(vinti_finestra) + " sugli ultimi " + std::to_string(finestra) +
                     "; " + std::to_string(luce.vinti) + " su " + std::to_string(luce.cicli) +
                     " in tutto (" + std::move(regola) + ").";
    // `conteggio` is kept apart because calcola_stato_semaforo later rebuilds `messaggio` from it.
    luce.messaggio = luce.conteggio;
    return luce;
}

}  // namespace

namespace interno {

namespace {

Semaforo semaforo_degli_esiti(std::span<const int> esiti) {
    const std::size_t finestra = std::min(FINESTRA, esiti.size());
    int vittorie = 0;
    // Sums the last `finestra` outcomes, each 1 adding a win.
    for (auto it = esiti.end() - static_cast<std::ptrdiff_t>(finestra); it != esiti.end(); ++it) {
        vittorie += *it;
    }
    // Binds the span, window and wins once, so each branch below supplies only state, rule text
    // and colour.
    const auto luce = [&](std::string stato, std::string regola, std::string colore) {
        return luce_contata(std::move(stato), std::move(regola), std::move(colore), esiti, vittorie,
                            finestra);
    };
    // Must come before the two-loss check, which indexes the last two entries; an empty span lands
    // here too.
    if (esiti.size() < ESITI_MINIMI) {
        return luce("GIALLO", "giallo: meno di " + std::to_string(ESITI_MINIMI) + " cicli simulati",
                    colori_stato::AMBRA);
    }
    const double tasso = static_cast<double>(vittorie) / static_cast<double>(finestra);
    const int per_giallo = vittorie_minime(finestra, 0.5);
    const int per_verde = vittorie_minime(finestra, 0.7);
    // Two final losses give red even with a strong window: 8 of 10 won with the last two lost is
    // red.
    const bool due_perse = esiti[esiti.size() - 1] == 0 && esiti[esiti.size() - 2] == 0;
    if (due_perse)
        return luce("ROSSO", "rosso: gli ultimi 2 cicli sono persi", colori_stato::ROSSO);
    // With a window of 10: 4 wins read "meno di 5 vinti" in red, 5 or 6 read "da 5 a 6" in yellow,
    // 7 or more go green.
    if (tasso < 0.5) {
        return luce("ROSSO", "rosso: meno di " + std::to_string(per_giallo) + " vinti",
                    colori_stato::ROSSO);
    }
    if (tasso < 0.7) {
        return luce("GIALLO",
                    "giallo: da " + std::to_string(per_giallo) + " a " +
                        std::to_string(per_verde - 1) + " vinti",
                    colori_stato::AMBRA);
    }
    return luce("VERDE",
                "verde: almeno " + std::to_string(per_verde) + " vinti e non gli ultimi 2 persi",
                colori_stato::VERDE);
}

}  // namespace

Semaforo semaforo_da_backtest(const Esito<RisultatoBacktest>& backtest) {
    // A failed backtest yields the red data light rather than a count.
    if (!backtest) return ROSSO_DATI;
    return semaforo_degli_esiti(backtest->_storico_esiti_metodo);
}

Semaforo semaforo_degli_ultimi_cicli(const RisultatoBacktest& storico_completo) {
    const std::span<const int> esiti = storico_completo._storico_esiti_metodo;
    const std::size_t ultimi = std::min<std::size_t>(CICLI_SEMAFORO, esiti.size());
    // Keeps only the last twenty outcomes of a longer history, so both the window and the run
    // totals cover at most those.
    return semaforo_degli_esiti(esiti.last(ultimi));
}

}  // namespace interno

// The traffic light replays the twenty most recent cycles, without the equity filter.
ParametriBacktest interno::parametri_semaforo(Ruota ruota, std::string_view profilo,
                                              int stop_loss) {
    ParametriBacktest parametri{.ruota = ruota};
    parametri.n_cicli = CICLI_SEMAFORO;
    // The shot limit per cycle follows from the stop loss through lunghezza_ciclo.
    parametri.max_colpi = lunghezza_ciclo(stop_loss);
    parametri.stop_loss_colpo = stop_loss;
    parametri.usa_equity_filter = false;
    parametri.profilo_massa = std::string(profilo);
    return parametri;
}

std::vector<Semaforo> interno::semafori_della_ruota(const MotoreStatisticoBackend& motore,
                                                    Ruota ruota,
                                                    std::span<const std::string> profili,
                                                    std::span<const int> stop_loss) {
    std::vector<Semaforo> luci;
    // One light per profile and stop-loss pair; on either failure below every slot gets the same
    // red data light.
    luci.reserve(profili.size() * stop_loss.size());
    const auto storici = storici_appaiati(motore, ruota);
    if (!storici) {
        luci.assign(profili.size() * stop_loss.size(), semaforo_da_backtest(storici.errore()));
        return luci;
    }
    // The parameters take the first profile and stop loss while the full lists go to
    // backtest_condivisi; both spans must be non-empty for `front()`.
    const auto backtest = backtest_condivisi(
        *storici, interno::parametri_semaforo(ruota, profili.front(), stop_loss.front()), profili,
        stop_loss);
    if (!backtest) {
        luci.assign(profili.size() * stop_loss.size(), semaforo_da_backtest(backtest.errore()));
        return luci;
    }
    for (const RisultatoBacktest& risultato : backtest.valore())
        luci.push_back(semaforo_da_backtest(risultato));
    return luci;
}

// Anything other than VERDE or GIALLO, red included, ranks 0, so against a red light every random
// trial counts as at least as good.
int interno::grado_semaforo(std::string_view stato) {
    if (stato == "VERDE") return 2;
    if (stato == "GIALLO") return 1;
    return 0;
}

namespace {

// Share of `PROVE_SEMAFORO_CASO` runs of the light's backtest with random numbers (seed 1)
// whose light is at least as good as `luce`.
double probabilita_caso_semaforo(const interno::StoriciAppaiati& storici,
                                 const ParametriBacktest& parametri, const Semaforo& luce) {
    // One-entry list, since backtest_con_scelta takes a span of stop losses; its single result is
    // read with `front()`.
    const int stop_loss[] = {parametri.stop_loss_colpo};
    const int grado = interno::grado_semaforo(luce.stato);
    // Each trial writes only its own slot, so the parallel trials never write the same element.
    std::vector<int> almeno_cosi(PROVE_SEMAFORO_CASO, 0);
    in_parallelo(almeno_cosi.size(), [&](std::size_t prova) {
        interno::SceltaCasuale scelta(
            interno::seme_della_prova(SEME_SEMAFORO_CASO, static_cast<int>(prova), 0));
        const auto esiti =
            interno::backtest_con_scelta(storici, parametri, stop_loss, std::ref(scelta));
        // A failed random run counts as the red data light, grade 0.
        const Semaforo casuale = esiti ? interno::semaforo_da_backtest(esiti->front())
                                       : interno::semaforo_da_backtest(esiti.errore());
        almeno_cosi[prova] = interno::grado_semaforo(casuale.stato) >= grado ? 1 : 0;
    });
    const int quante = std::accumulate(almeno_cosi.begin(), almeno_cosi.end(), 0);
    // For example 38 successes out of 200 give 0.19.
    return quante / static_cast<double>(almeno_cosi.size());
}

// Where chance gives a light as good at least half of the time, that comes first: the counts
// alone would read as a finding.
std::string con_riga_del_caso(const Semaforo& semaforo) {
    // Requires `probabilita_caso` to be set; 0.19 becomes 19, read "19 volte su 100".
    const auto volte = std::lround(100.0 * *semaforo.probabilita_caso);
    std::string caso = "Con numeri a caso un semaforo così esce ";
    caso += std::to_string(volte);
    caso += volte == 1 ? " volta su 100" : " volte su 100";
    // From 50 upward the chance line leads and the counts follow it.
    if (volte >= 50) return caso + ": " + semaforo.conteggio;
    return semaforo.conteggio + " " + caso + ".";
}

}  // namespace

Semaforo MotoreStrategia::calcola_stato_semaforo(Ruota ruota, std::string_view profilo_massa,
                                                 int stop_loss_colpo) const {
    // Only the outcomes matter here, so the leaderboard's stasis floor is not looked up.
    const ParametriBacktest parametri =
        interno::parametri_semaforo(ruota, profilo_massa, stop_loss_colpo);
    const auto storici = interno::storici_appaiati(motore, ruota);
    if (!storici) return interno::semaforo_da_backtest(storici.errore());
    const int stop_loss[] = {stop_loss_colpo};
    const auto& fattori = selezione::fattori_profilo(profilo_massa);
    // The same seleziona that picks the live numbers, with this profile's factors; the random
    // trials later reuse these histories and parameters, so only the choice of numbers differs.
    const auto esiti = interno::backtest_con_scelta(
        *storici, parametri, stop_loss,
        [&fattori](std::span<const Estrazione> estrazioni, selezione::Selezione& out) {
            selezione::seleziona(estrazioni, fattori, out);
        });
    if (!esiti) return interno::semaforo_da_backtest(esiti.errore());
    // The single stop loss gives a single result.
    Semaforo luce = interno::semaforo_da_backtest(esiti->front());
    // Must precede con_riga_del_caso, which dereferences this value.
    luce.probabilita_caso = probabilita_caso_semaforo(*storici, parametri, luce);
    luce.messaggio = con_riga_del_caso(luce);
    return luce;
}

}  // namespace quirenza
