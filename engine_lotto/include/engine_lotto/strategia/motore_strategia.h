// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The strategy layer of the engine over one database: number selection and forecast, backtest,
// traffic light, performance lookup, best configuration. The planning layer builds on it, the
// register layer on that, and Strategy72Engine is the whole stack the programs use; each area
// reaches only the layers at or below its own.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/archivio/MotoreStatisticoBackend.h"
#include "engine_lotto/esito.h"
#include "engine_lotto/numeri_lotto.h"
#include "engine_lotto/ruota.h"
#include "engine_lotto/strategia/backtest.h"
#include "engine_lotto/strategia/configurazione.h"
#include "engine_lotto/strategia/performance.h"
#include "engine_lotto/strategia/pronostico.h"
#include "engine_lotto/strategia/semaforo.h"

namespace quirenza {

class MotoreStrategia {
public:
    explicit MotoreStrategia(std::string db_path = DB_PATH());

    const std::string& db_path() const { return db_path_; }

    // Number selection and forecast.
    static int calcola_figura_numero(int n);
    static int calcola_decina_numero(int n);
    static MassaNumerica _calcola_massa_dinamica(std::span<const Estrazione> estrazioni_subset,
                                                 int target_size = 10,
                                                 std::string_view metodo_algoritmo = "MIF");
    static std::vector<Terzina> applica_filtri_riduzione_terzine(std::span<const Terzina> terzine);
    Esito<Pronostico> genera_pronostico_attuale(
        Ruota ruota, std::string_view profilo_massa = PROFILO_PREDEFINITO) const;
    // True when the wheel's stored history is long enough for a forecast, and so for a slip.
    bool estrazioni_sufficienti(Ruota ruota) const;

    // Backtest, traffic light, performance figures, best configuration.
    Esito<RisultatoBacktest> run_backtest_72(const ParametriBacktest& parametri) const;
    Semaforo calcola_stato_semaforo(Ruota ruota, std::string_view profilo_massa,
                                    int stop_loss_colpo = 3) const;
    PerformanceMetodo ottieni_stats_performance_metodo(std::string_view metodo,
                                                       int n_colpi = 3) const;
    Configurazione trova_configurazione_globale_ottimale(
        std::optional<int> filtro_colpi = std::nullopt) const;
    // `scelta` against 200 seeded searches over random numbers: the share of them whose best
    // score is at least that of `scelta` (how often luck alone looks this good), the runner-up
    // of the search, and the spread of the random searches' best scores, against which its
    // lead is read. Each random search scores the combinations that the search with
    // `filtro_colpi` compares, with the figures and the lights of random numbers in place of
    // each profile's.
    SceltaControCaso confronta_scelta_col_caso(
        const Configurazione& scelta, std::optional<int> filtro_colpi = std::nullopt) const;
    std::string trova_ruota_migliore_consigliata(std::string_view profilo_massa,
                                                 int stop_loss_colpo = 3) const;

    MotoreStatisticoBackend motore;

protected:
    std::string db_path_;
};

}  // namespace quirenza
