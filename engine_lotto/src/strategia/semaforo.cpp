// The traffic light: a twenty-cycle backtest condensed into red, yellow or green.
#include "engine_lotto/colori_stato.h"
#include "strategia/backtest_interno.h"

namespace quirenza {

namespace {

constexpr int CICLI_SEMAFORO = 20;
constexpr std::size_t FINESTRA = 10;
constexpr std::size_t ESITI_MINIMI = 5;

const Semaforo ROSSO_DATI{"ROSSO", "Dati insufficienti.", colori_stato::ROSSO};
const Semaforo GIALLO_BREVE{"GIALLO", "Storico recente breve.", colori_stato::AMBRA};
const Semaforo ROSSO_STASI{"ROSSO", "Metodo in stasi / Serie negativa. PAUSA (PAPER TRADING).",
                           colori_stato::ROSSO};
const Semaforo GIALLO_NEUTRO{
    "GIALLO", "Metodo in fase neutra o sub-ottimale. GIOCA A BASSO RISCHIO.", colori_stato::AMBRA};
const Semaforo VERDE{"VERDE", "Metodo in trend di eccellenza (>=70% win rate). GIOCA REALE.",
                     colori_stato::VERDE};

}  // namespace

namespace interno {

Semaforo semaforo_da_backtest(const Esito<RisultatoBacktest>& backtest) {
    if (!backtest) return ROSSO_DATI;
    const std::vector<int>& esiti = backtest->_storico_esiti_metodo;
    if (esiti.size() < ESITI_MINIMI) return GIALLO_BREVE;
    const std::size_t finestra = std::min(FINESTRA, esiti.size());
    int vittorie = 0;
    for (auto it = esiti.end() - static_cast<std::ptrdiff_t>(finestra); it != esiti.end(); ++it) {
        vittorie += *it;
    }
    const double tasso = static_cast<double>(vittorie) / static_cast<double>(finestra);
    const bool due_perse = esiti[esiti.size() - 1] == 0 && esiti[esiti.size() - 2] == 0;
    if (due_perse || tasso < 0.5) return ROSSO_STASI;
    if (tasso < 0.7) return GIALLO_NEUTRO;
    return VERDE;
}

}  // namespace interno

namespace {

// The traffic light replays the twenty most recent cycles, without the equity filter.
ParametriBacktest parametri_semaforo(std::string_view ruota, std::string_view profilo,
                                     int stop_loss) {
    ParametriBacktest parametri;
    parametri.ruota = std::string(ruota);
    parametri.n_cicli = CICLI_SEMAFORO;
    parametri.max_colpi = 6;
    parametri.stop_loss_colpo = stop_loss;
    parametri.usa_equity_filter = false;
    parametri.profilo_massa = std::string(profilo);
    return parametri;
}

}  // namespace

std::vector<Semaforo> interno::semafori_della_ruota(const MotoreStatisticoBackend& motore,
                                                    std::string_view ruota,
                                                    std::span<const std::string> profili,
                                                    std::span<const int> stop_loss) {
    std::vector<Semaforo> luci;
    luci.reserve(profili.size() * stop_loss.size());
    const auto storici = storici_appaiati(motore, ruota);
    if (!storici) {
        luci.assign(profili.size() * stop_loss.size(), semaforo_da_backtest(storici.errore()));
        return luci;
    }
    const auto backtest =
        backtest_condivisi(*storici, parametri_semaforo(ruota, profili.front(), stop_loss.front()),
                           profili, stop_loss);
    if (!backtest) {
        luci.assign(profili.size() * stop_loss.size(), semaforo_da_backtest(backtest.errore()));
        return luci;
    }
    for (const RisultatoBacktest& risultato : backtest.valore())
        luci.push_back(semaforo_da_backtest(risultato));
    return luci;
}

Semaforo Strategy72Engine::calcola_stato_semaforo(std::string_view ruota,
                                                  std::string_view profilo_massa,
                                                  int stop_loss_colpo) const {
    // Only the outcomes matter here, so the leaderboard's stasis floor is not looked up.
    return interno::semaforo_da_backtest(interno::backtest_senza_soglia(
        motore, parametri_semaforo(ruota, profilo_massa, stop_loss_colpo)));
}

}  // namespace quirenza
