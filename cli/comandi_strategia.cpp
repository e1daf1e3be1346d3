// SPDX-License-Identifier: GPL-3.0-or-later
// stats, backtest, semaforo, best: method figures, backtest, traffic light, best configuration.
#include <limits>
#include <optional>

#include "contesto.h"
#include "engine_lotto/strategia/figure_metodo.h"
#include "json_record.h"

namespace quirenza::cli {

namespace {

// Registers "stats", "backtest", "semaforo" and "best". Each callback stores an action that, when
// the archive is usable, builds a Strategy72Engine on db_path, runs one query and prints its JSON.
// The in_json overloads convert each kind of result. Where a query returns an Esito, an error is
// printed as the error's JSON through the same stampa call. All four subcommands bind one shared
// Opzioni. backtest's cycle length defaults to lunghezza_ciclo of the stop-loss, and "best" adds
// the runner-up, its gap and the comparison with chance.
Json in_json(const PerformanceMetodo& p) {
    return Json{{"win_rate", p.win_rate},   {"roi", p.roi},
                {"stasi_min", p.stasi_min}, {"ruota_min", p.ruota_min},
                {"stasi_max", p.stasi_max}, {"ruota_max", p.ruota_max}};
}

Json in_json(const RisultatoBacktest& r) {
    return Json{{"ruota", r.ruota},
                {"profilo_massa", r.profilo_massa},
                {"cicli_eseguiti", r.cicli_eseguiti},
                {"max_colpi", r.max_colpi},
                {"cicli_vinti", r.cicli_vinti},
                {"cicli_stoppati", r.cicli_stoppati},
                {"win_rate", r.win_rate},
                {"spesa_totale", r.spesa_totale},
                {"incasso_totale", r.incasso_totale},
                {"utile_netto", r.utile_netto},
                {"roi", r.roi},
                {"ambi_totali", r.ambi_totali},
                {"terni_totali", r.terni_totali},
                {"max_drawdown", r.max_drawdown},
                {"max_stasi_colpi", r.max_stasi_colpi},
                {"ruota_stasi", r.ruota_stasi},
                {"equity_curve", r.equity_curve},
                {"stasi_curve", r.stasi_curve},
                {"stake_base_simulato", r.stake_base_simulato},
                {"_storico_esiti_metodo", r._storico_esiti_metodo}};
}

Json in_json(const Esito<RisultatoBacktest>& esito) {
    // An error is converted by the error overload in the cli namespace, so it is printed like a
    // result instead of ending the command here.
    return esito ? in_json(esito.valore()) : cli::in_json(esito.errore());
}

Json in_json(const Esito<PerformanceMetodo>& esito) {
    return esito ? in_json(esito.valore()) : cli::in_json(esito.errore());
}

Json in_json(const Semaforo& s) {
    Json luce{{"stato", s.stato},
              {"messaggio", s.messaggio},
              {"colore_hex", s.colore_hex},
              {"vinti", s.vinti},
              {"cicli", s.cicli}};
    // The chance probability is included only when it was computed, so the key is absent rather
    // than null.
    if (s.probabilita_caso) luce["probabilita_caso"] = *s.probabilita_caso;
    return luce;
}

Json in_json(const Configurazione& c) {
    Json configurazione{{"metodo", c.metodo},
                        {"ruota", c.ruota},
                        {"colpi", c.colpi},
                        {"score", c.score},
                        {"messaggio", c.messaggio}};
    // As above, this key appears only when the chance comparison produced a value.
    if (c.probabilita_caso_migliore)
        configurazione["probabilita_caso_migliore"] = *c.probabilita_caso_migliore;
    return configurazione;
}

struct Opzioni {
    std::string ruota;
    std::string metodo;
    std::string profilo = std::string(PROFILO_PREDEFINITO);
    int colpi = 3;
    // When this is left unset, "best" considers every number of colpi.
    std::optional<int> filtro_colpi;
    int n_cicli = 50;
    std::optional<int> max_colpi;  // default: the cycle length of the stop-loss
    int stop_loss = 3;
    bool senza_filtro_equity = false;
};

// Runs the action on a fresh engine when the archive file is usable.
template <class Azione>
void sul_motore(CLI::App* comando, Contesto& contesto, Azione azione) {
    // The action is copied into both lambdas, so it lives as long as the stored action. A new
    // engine is built on each run, only after the archive has been found usable.
    comando->callback([&contesto, azione] {
        contesto.azione = [&contesto, azione] {
            return se_database_utilizzabile(
                contesto, [&] { return stampa(azione(Strategy72Engine(contesto.db_path))); });
        };
    });
}

}  // namespace

void registra_comandi_strategia(CLI::App& app, Contesto& contesto) {
    const auto o = std::make_shared<Opzioni>();

    auto* stats = app.add_subcommand("stats", "Statistiche storiche di un metodo");
    stats->add_option("metodo", o->metodo, "Profilo del metodo")
        ->required()
        ->check(profilo_della_classifica());
    stats->add_option("--colpi", o->colpi, "Colpi di stop-loss (da 1 a 10)")->check(colpi_validi());
    sul_motore(stats, contesto, [o](const Strategy72Engine& motore) {
        // "stats" uses only the engine's db_path and reads the figures with figure_misurate.
        return in_json(figure_misurate(motore.db_path(), o->metodo, o->colpi));
    });

    auto* backtest =
        app.add_subcommand("backtest", "Simulazione storica di un metodo su una ruota");
    backtest->add_option("ruota", o->ruota, "Ruota")->required()->type_name(TIPO_RUOTA);
    // 0 asks for every available cycle, as the option help says.
    backtest->add_option("--n-cicli", o->n_cicli, "Cicli da simulare (0 = tutti)")
        ->check(intero_tra(0, std::numeric_limits<int>::max()));
    backtest
        ->add_option("--max-colpi", o->max_colpi,
                     "Lunghezza del ciclo (predefinita: il maggiore fra 6 e lo stop-loss)")
        ->check(intero_tra(1, std::numeric_limits<int>::max()));
    backtest->add_option("--stop-loss", o->stop_loss, "Colpi giocati per ciclo (da 1 a 10)")
        ->check(colpi_validi());
    backtest->add_flag("--no-equity-filter", o->senza_filtro_equity, "Disattiva il filtro equity");
    backtest->add_option("--profilo", o->profilo, "Profilo del metodo")->check(profilo_noto());
    sul_motore(backtest, contesto, [o](const Strategy72Engine& motore) {
        // The wheel name is read here, when the action runs, rather than during parsing.
        ParametriBacktest parametri{.ruota = ruota_letta(o->ruota)};
        parametri.n_cicli = o->n_cicli;
        // An unset --max-colpi takes the cycle length derived from the stop-loss.
        parametri.max_colpi = o->max_colpi.value_or(lunghezza_ciclo(o->stop_loss));
        parametri.stop_loss_colpo = o->stop_loss;
        parametri.usa_equity_filter = !o->senza_filtro_equity;
        parametri.profilo_massa = o->profilo;
        return in_json(motore.run_backtest_72(parametri));
    });

    auto* semaforo = app.add_subcommand("semaforo", "Semaforo di un metodo su una ruota");
    semaforo->add_option("ruota", o->ruota, "Ruota")->required()->type_name(TIPO_RUOTA);
    semaforo->add_option("--profilo", o->profilo, "Profilo del metodo")->check(profilo_noto());
    semaforo->add_option("--stop-loss", o->stop_loss, "Colpi di stop-loss (da 1 a 10)")
        ->check(colpi_validi());
    sul_motore(semaforo, contesto, [o](const Strategy72Engine& motore) {
        return in_json(
            motore.calcola_stato_semaforo(ruota_letta(o->ruota), o->profilo, o->stop_loss));
    });

    auto* migliore = app.add_subcommand("best", "Migliore combinazione di metodo, ruota e colpi");
    migliore->add_option("--colpi", o->filtro_colpi, "Solo questo numero di colpi (da 1 a 10)")
        ->check(colpi_validi());
    sul_motore(migliore, contesto, [o](const Strategy72Engine& motore) {
        // The chosen configuration is compared with chance, and that probability is copied into it
        // before it is converted, so it appears in the record.
        Configurazione scelta = motore.trova_configurazione_globale_ottimale(o->filtro_colpi);
        const SceltaControCaso confronto =
            motore.confronta_scelta_col_caso(scelta, o->filtro_colpi);
        scelta.probabilita_caso_migliore = confronto.probabilita_caso_migliore;
        Json record = in_json(scelta);
        // The runner-up and the gap are added only when there is a second configuration to compare
        // with.
        if (confronto.secondo) {
            record["secondo"] = {{"metodo", confronto.secondo->metodo},
                                 {"ruota", confronto.secondo->ruota},
                                 {"colpi", confronto.secondo->colpi},
                                 {"score", confronto.secondo->score}};
            record["distacco"] = confronto.distacco;
        }
        // The chance band is added only when the comparison provides one.
        if (confronto.fascia_caso) record["fascia_caso"] = *confronto.fascia_caso;
        return record;
    });
}

}  // namespace quirenza::cli
