// SPDX-License-Identifier: GPL-3.0-or-later
// The traffic light: a twenty-cycle backtest condensed into red, yellow or green, and how
// often random numbers give a light as good.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine_lotto/colori_stato.h"
#include "parallelo.h"
#include "strategia/backtest_interno.h"
#include "strategia/scelta_casuale.h"

namespace quirenza {

namespace {

constexpr int CICLI_SEMAFORO = 20;
constexpr std::size_t FINESTRA = 10;
constexpr std::size_t ESITI_MINIMI = 5;
constexpr std::size_t PROVE_SEMAFORO_CASO = 200;
constexpr std::uint64_t SEME_SEMAFORO_CASO = 1;

// Each message says what was measured; the chance line is added where the light is shown.
Semaforo semaforo_fisso(std::string stato, std::string messaggio, std::string colore) {
    Semaforo semaforo;
    semaforo.stato = std::move(stato);
    semaforo.messaggio = std::move(messaggio);
    semaforo.colore_hex = std::move(colore);
    return semaforo;
}

const Semaforo ROSSO_DATI = semaforo_fisso("ROSSO", "Dati insufficienti.", colori_stato::ROSSO);
const Semaforo GIALLO_BREVE =
    semaforo_fisso("GIALLO", "Storico recente breve.", colori_stato::AMBRA);
const Semaforo ROSSO_STASI =
    semaforo_fisso("ROSSO", "Metodo in stasi / Serie negativa.", colori_stato::ROSSO);
const Semaforo GIALLO_NEUTRO =
    semaforo_fisso("GIALLO", "Metodo in fase neutra o sub-ottimale.", colori_stato::AMBRA);
const Semaforo VERDE =
    semaforo_fisso("VERDE", "Metodo in trend di eccellenza (>=70% win rate).", colori_stato::VERDE);

Semaforo con_conteggi(Semaforo luce, const std::vector<int>& esiti) {
    luce.cicli = static_cast<int>(esiti.size());
    luce.vinti = static_cast<int>(std::count(esiti.begin(), esiti.end(), 1));
    return luce;
}

}  // namespace

namespace interno {

Semaforo semaforo_da_backtest(const Esito<RisultatoBacktest>& backtest) {
    if (!backtest) return ROSSO_DATI;
    const std::vector<int>& esiti = backtest->_storico_esiti_metodo;
    if (esiti.size() < ESITI_MINIMI) return con_conteggi(GIALLO_BREVE, esiti);
    const std::size_t finestra = std::min(FINESTRA, esiti.size());
    int vittorie = 0;
    for (auto it = esiti.end() - static_cast<std::ptrdiff_t>(finestra); it != esiti.end(); ++it) {
        vittorie += *it;
    }
    const double tasso = static_cast<double>(vittorie) / static_cast<double>(finestra);
    const bool due_perse = esiti[esiti.size() - 1] == 0 && esiti[esiti.size() - 2] == 0;
    if (due_perse || tasso < 0.5) return con_conteggi(ROSSO_STASI, esiti);
    if (tasso < 0.7) return con_conteggi(GIALLO_NEUTRO, esiti);
    return con_conteggi(VERDE, esiti);
}

}  // namespace interno

// The traffic light replays the twenty most recent cycles, without the equity filter.
ParametriBacktest interno::parametri_semaforo(Ruota ruota, std::string_view profilo,
                                              int stop_loss) {
    ParametriBacktest parametri{.ruota = ruota};
    parametri.n_cicli = CICLI_SEMAFORO;
    parametri.max_colpi = 6;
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
    luci.reserve(profili.size() * stop_loss.size());
    const auto storici = storici_appaiati(motore, ruota);
    if (!storici) {
        luci.assign(profili.size() * stop_loss.size(), semaforo_da_backtest(storici.errore()));
        return luci;
    }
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
    const int stop_loss[] = {parametri.stop_loss_colpo};
    const int grado = interno::grado_semaforo(luce.stato);
    std::vector<int> almeno_cosi(PROVE_SEMAFORO_CASO, 0);
    in_parallelo(almeno_cosi.size(), [&](std::size_t prova) {
        interno::SceltaCasuale scelta(
            interno::seme_della_prova(SEME_SEMAFORO_CASO, static_cast<int>(prova), 0));
        const auto esiti =
            interno::backtest_con_scelta(storici, parametri, stop_loss, std::ref(scelta));
        const Semaforo casuale = esiti ? interno::semaforo_da_backtest(esiti->front())
                                       : interno::semaforo_da_backtest(esiti.errore());
        almeno_cosi[prova] = interno::grado_semaforo(casuale.stato) >= grado ? 1 : 0;
    });
    const int quante = std::accumulate(almeno_cosi.begin(), almeno_cosi.end(), 0);
    return 100.0 * quante / static_cast<double>(almeno_cosi.size());
}

std::string riga_del_caso(const Semaforo& semaforo) {
    const auto volte = std::lround(*semaforo.probabilita_caso);
    std::string riga = " ";  // built by appending: GCC 12 misreports " " + string
    riga += std::to_string(semaforo.vinti);
    riga += semaforo.vinti == 1 ? " ciclo vinto su " : " cicli vinti su ";
    riga += std::to_string(semaforo.cicli);
    riga += "; con numeri a caso un semaforo così esce ";
    riga += std::to_string(volte);
    riga += volte == 1 ? " volta su 100." : " volte su 100.";
    return riga;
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
    const auto esiti = interno::backtest_con_scelta(
        *storici, parametri, stop_loss,
        [&fattori](std::span<const Estrazione> estrazioni, selezione::Selezione& out) {
            selezione::seleziona(estrazioni, fattori, out);
        });
    if (!esiti) return interno::semaforo_da_backtest(esiti.errore());
    Semaforo luce = interno::semaforo_da_backtest(esiti->front());
    luce.probabilita_caso = probabilita_caso_semaforo(*storici, parametri, luce);
    luce.messaggio += riga_del_caso(luce);
    return luce;
}

}  // namespace quirenza
