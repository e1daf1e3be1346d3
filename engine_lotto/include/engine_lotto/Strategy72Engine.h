#pragma once
// The strategy engine: number selection, backtest, traffic light, performance lookup,
// best configuration, stakes and spending plan, bet slip, basket, target planner and the
// bet register. It holds only its database path; every screen makes a fresh one per action.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine_lotto/archivio/MotoreStatisticoBackend.h"
#include "engine_lotto/esito.h"
#include "engine_lotto/pianificazione/basket.h"
#include "engine_lotto/pianificazione/piano_spesa.h"
#include "engine_lotto/pianificazione/suggerimento.h"
#include "engine_lotto/pianificazione/target_profit.h"
#include "engine_lotto/registro/avanzamento.h"
#include "engine_lotto/registro/distinta_letta.h"
#include "engine_lotto/registro/giocate.h"
#include "engine_lotto/ruota.h"
#include "engine_lotto/strategia/backtest.h"
#include "engine_lotto/strategia/configurazione.h"
#include "engine_lotto/strategia/performance.h"
#include "engine_lotto/strategia/pronostico.h"
#include "engine_lotto/strategia/semaforo.h"

namespace quirenza {

class Strategy72Engine {
public:
    explicit Strategy72Engine(std::string db_path = DB_PATH());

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
    // Share (0 to 100) of 200 seeded searches over random numbers, every combination that
    // the search with `filtro_colpi` compares replayed with numbers of its own, whose best
    // score is at least that of `scelta`: how often luck alone looks this good.
    double calcola_probabilita_caso_migliore(const Configurazione& scelta,
                                             std::optional<int> filtro_colpi = std::nullopt) const;
    std::string trova_ruota_migliore_consigliata(std::string_view profilo_massa,
                                                 int stop_loss_colpo = 3) const;

    // Stakes and spending plan.
    static double calcola_montante_kelly_parziale(int colpo, double frazione_kelly = 0.25,
                                                  std::string_view profilo_massa = "MIF");
    // Stake of one ticket at a shot: the multiplier rounded to 0.50 (half to even), >= 1.00.
    static double posta_del_colpo(int colpo);
    PianoSpesa calcola_piano_spesa_minima(Ruota ruota, std::string_view profilo_massa,
                                          int max_colpi) const;

    // Bet slip, basket, target planner.
    Esito<Suggerimento> genera_suggerimento_completo_ponderato(Ruota ruota,
                                                               std::string_view profilo_massa,
                                                               double budget_utente_totale,
                                                               int max_colpi) const;
    // A wheel named twice is one wheel with one share.
    Basket genera_basket_portfolio(std::span<const Ruota> ruote, std::string_view profilo_massa,
                                   double budget_utente_totale, int max_colpi) const;
    static TargetProfit calcola_target_profit_annuo(double target_annuo_eur = 10000.0);

    // Bet register. Database failures come back as Errore with SQLite's text.
    Esito<EsitoInserimento> inserisci_giocata_crm_sicura(std::string_view data_inizio,
                                                         std::string_view ruota,
                                                         std::string_view profilo, int max_colpi,
                                                         double costo_iniziale,
                                                         std::string_view distinta_txt) const;
    // The message that refuses a second open bet on this wheel and profile, or nothing when
    // none is open; lets a caller ask it before anything else.
    Esito<std::optional<std::string>> posizione_gia_attiva(std::string_view ruota,
                                                           std::string_view profilo) const;
    Esito<IstruzioniColpo> calcola_istruzioni_prossimo_colpo_crm(std::int64_t g_id) const;
    Esito<std::vector<GiocataCrm>> elenca_giocate_crm(bool piu_recenti_prima) const;
    // Marks a bet recorded by mistake as annulled: the row stays, the advancement skips it and
    // the totals leave it out. The answer is the message for the user.
    Esito<std::string> annulla_giocata_crm(std::int64_t g_id) const;
    // Replays every bet that is not annulled from the stored draws that count for it (after
    // the newest draw stored at its recording, not before its recording day, each with the
    // twin's draw of the same date) and books the result; all updates in one transaction.
    Esito<EsitoAvanzamento> avanza_giocate_aperte() const;
    static DistintaLetta leggi_distinta(std::string_view testo);

    MotoreStatisticoBackend motore;

private:
    std::string db_path_;
};

}  // namespace quirenza
