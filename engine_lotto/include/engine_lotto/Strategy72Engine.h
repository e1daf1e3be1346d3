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

#include "engine_lotto/MotoreStatisticoBackend.h"
#include "engine_lotto/esito.h"

namespace quirenza {

struct MassaNumerica {
    std::vector<int> massa;  // best first
    int f1 = 0;
    int f2 = 0;
    std::vector<int> giranti;
};

struct Pronostico {
    std::string ruota;
    std::vector<int> massa_numerica;
    std::array<int, 2> capigioco_fissi{};
    std::vector<Terzina> terzine_ambo;
    std::vector<Terzina> terzine_terno;
};

struct ParametriBacktest {
    std::string ruota;
    int n_cicli = 50;  // 0: as many as the history allows
    int max_colpi = 6;
    int stop_loss_colpo = 3;
    bool usa_equity_filter = true;
    std::string profilo_massa = std::string(PROFILO_PREDEFINITO);
    std::function<void(int, int)> progress_cb;  // (cycles done, cycles in all)
    std::function<bool()> check_cancel_cb;      // asked before each cycle
};

struct RisultatoBacktest {
    std::string ruota;
    std::string profilo_massa;
    int cicli_eseguiti = 0;
    int max_colpi = 0;
    int cicli_vinti = 0;
    int cicli_stoppati = 0;
    double win_rate = 0.0;
    double spesa_totale = 0.0;
    double incasso_totale = 0.0;
    double utile_netto = 0.0;
    double roi = 0.0;
    int ambi_totali = 0;
    int terni_totali = 0;
    double max_drawdown = 0.0;
    int max_stasi_colpi = 0;
    std::string ruota_stasi;
    std::vector<double> equity_curve;
    std::vector<int> stasi_curve;
    std::string stake_base_simulato;
    std::vector<int> _storico_esiti_metodo;  // 1 won, 0 lost; oldest cycle first
};

struct Semaforo {
    std::string stato;  // "ROSSO", "GIALLO" or "VERDE"
    std::string messaggio;
    std::string colore_hex;
};

struct PerformanceMetodo {
    double win_rate = 0.0;
    double roi = 0.0;
    int stasi_min = 0;
    std::string ruota_min;
    int stasi_max = 0;
    std::string ruota_max;
};

struct Configurazione {
    std::string metodo;
    std::string ruota;
    int colpi = 3;
    double score = 0.0;
    std::string messaggio;
};

struct RigaPiano {
    int colpo = 0;
    double moltiplicatore = 0.0;
    double costo_amb = 0.0;
    double costo_tkt = 0.0;
    double costo_colpo = 0.0;
    double costo_cumulato = 0.0;
};

struct PianoSpesa {
    double costo_base_assoluto = 0.0;
    double costo_totale_assoluto = 0.0;
    std::vector<RigaPiano> piano;
    int num_tickets = 0;
    double cassa_sicurezza_consigliata = 0.0;
};

struct Suggerimento {
    std::string ruota;
    Pronostico pronostico;
    std::string spiegazione_testuale;  // the bet slip
    double costo_effettivo = 0.0;
    double costo_totale_progressione = 0.0;
    double costo_amb = 0.0;
    double costo_tkt = 0.0;
};

struct Basket {
    std::vector<std::pair<std::string, Suggerimento>> risultati_ruote;  // input order
    double costo_effettivo_totale = 0.0;
    double costo_totale_progressione = 0.0;
    std::string spiegazione_testuale;
};

struct TargetProfit {
    double target_annuo_eur = 0.0;
    double target_per_concorso = 0.0;
    double spesa_effettiva_colpo = 0.0;
    double cassa_sicurezza_consigliata = 0.0;
};

// Answer of the recording; `new_id` only on success.
struct EsitoInserimento {
    bool success = false;
    bool duplicato = false;
    std::optional<std::int64_t> new_id;
    std::string msg;
};

struct IstruzioniColpo {
    std::int64_t id = 0;
    std::string ruota;
    std::string ruota_gemella;
    std::string profilo;
    int colpo_da_giocare = 0;
    int max_colpi = 0;
    double costo_ambata = 0.0;
    double costo_ticket = 0.0;
    double spesa_accumulata = 0.0;
    std::string dettagli_distinta;
};

// One row of `giocate_crm`, every column.
struct GiocataCrm {
    std::int64_t id = 0;
    std::optional<std::string> data_inizio;
    std::optional<std::string> ruota;
    std::optional<std::string> profilo;
    std::optional<std::int64_t> max_colpi;
    std::optional<std::int64_t> colpo_attuale;
    std::optional<double> spesa_accumulata;
    std::optional<double> incasso;
    std::optional<std::string> stato;
    std::optional<std::string> dettagli_distinta;
    std::optional<std::string> data_ultima_verifica;
};

// Outcome of one advancement run over the open bets.
struct EsitoAvanzamento {
    int giocate_aperte = 0;  // open bets found; 0 means there was nothing to check
    int elaborate = 0;       // won, advanced or closed in this run
    int in_attesa = 0;       // open bets whose draw was already counted or is missing
};

// What the advancement reads back from a stored bet slip.
struct DistintaLetta {
    std::vector<int> fissi;  // F1, F2, or empty
    std::vector<Terzina> ticket;
};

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
        std::string_view ruota, std::string_view profilo_massa = PROFILO_PREDEFINITO) const;

    // Backtest, traffic light, performance figures, best configuration.
    Esito<RisultatoBacktest> run_backtest_72(const ParametriBacktest& parametri) const;
    Semaforo calcola_stato_semaforo(std::string_view ruota, std::string_view profilo_massa,
                                    int stop_loss_colpo = 3) const;
    PerformanceMetodo ottieni_stats_performance_metodo(std::string_view metodo,
                                                       int n_colpi = 3) const;
    Configurazione trova_configurazione_globale_ottimale(
        std::optional<int> filtro_colpi = std::nullopt) const;
    std::string trova_ruota_migliore_consigliata(std::string_view profilo_massa,
                                                 int stop_loss_colpo = 3) const;

    // Stakes and spending plan.
    static double calcola_montante_kelly_parziale(int colpo, double frazione_kelly = 0.25,
                                                  std::string_view profilo_massa = "MIF");
    // Stake of one ticket at a shot: the multiplier rounded to 0.50 (half to even), >= 1.00.
    static double posta_del_colpo(int colpo);
    PianoSpesa calcola_piano_spesa_minima(std::string_view ruota, std::string_view profilo_massa,
                                          int max_colpi) const;

    // Bet slip, basket, target planner.
    Esito<Suggerimento> genera_suggerimento_completo_ponderato(std::string_view ruota,
                                                               std::string_view profilo_massa,
                                                               double budget_utente_totale,
                                                               int max_colpi) const;
    Basket genera_basket_portfolio(std::span<const std::string> ruote,
                                   std::string_view profilo_massa, double budget_utente_totale,
                                   int max_colpi) const;
    static TargetProfit calcola_target_profit_annuo(double target_annuo_eur = 10000.0);

    // Bet register. Database failures come back as Errore with SQLite's text.
    Esito<EsitoInserimento> inserisci_giocata_crm_sicura(std::string_view data_inizio,
                                                         std::string_view ruota,
                                                         std::string_view profilo, int max_colpi,
                                                         double costo_iniziale,
                                                         std::string_view distinta_txt) const;
    Esito<IstruzioniColpo> calcola_istruzioni_prossimo_colpo_crm(std::int64_t g_id) const;
    Esito<std::vector<GiocataCrm>> elenca_giocate_crm(bool piu_recenti_prima) const;
    // Checks every open bet against the newest stored draw of its wheel and twin; all
    // updates in one transaction.
    Esito<EsitoAvanzamento> avanza_giocate_aperte() const;
    static DistintaLetta leggi_distinta(std::string_view testo);

    MotoreStatisticoBackend motore;

private:
    std::string db_path_;
};

// Summary shown after an advancement run ("Verificate ed elaborate ..." and, when some bets
// waited, the line about them).
std::string testo_riepilogo_avanzamento(const EsitoAvanzamento& esito);

}  // namespace quirenza
