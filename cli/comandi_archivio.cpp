// SPDX-License-Identifier: GPL-3.0-or-later
// init, last-date, forecast, mass: the archive and the current forecast.
#include "contesto.h"
#include "engine_lotto/numeri_lotto.h"
#include "engine_lotto/schema/schema.h"
#include "json_record.h"

namespace quirenza::cli {

namespace {

// Wraps an action so that, when the chosen command later runs, it goes through
// se_database_utilizzabile with this context. The context is captured by reference, so it must
// outlive the returned function; the action is held by value.
template <class Azione>
std::function<int()> sul_database(const Contesto& contesto, Azione azione) {
    return [&contesto, azione] { return se_database_utilizzabile(contesto, azione); };
}

}  // namespace

// Each callback only stores the work in contesto.azione while the command line is parsed. The
// stored function runs afterwards, when every option field has been filled.
void registra_comandi_archivio(CLI::App& app, Contesto& contesto) {
    auto* init = app.add_subcommand("init", "Crea le tabelle mancanti e la leaderboard iniziale");
    init->callback([&contesto] {
        contesto.azione = [&contesto] {
            // init calls inizializza_schema on the path directly rather than through sul_database.
            const auto esito = inizializza_schema(contesto.db_path);
            // The path is put before the schema error so that the message names the file that
            // failed.
            if (!esito) return fallisci(contesto.db_path + ": " + esito.errore().errore);
            return stampa(Json{{"ok", true}});
        };
    });

    auto* ultima = app.add_subcommand("last-date", "Data dell'ultima estrazione archiviata");
    ultima->callback([&contesto] {
        contesto.azione = sul_database(contesto, [&contesto] {
            return stampa(Json{{"data", get_data_ultima_estrazione(contesto.db_path)}});
        });
    });

    // forecast and mass both bind their positional wheel to the same `ruota` field. Each keeps its
    // own profile field so that each has its own default profile.
    struct OpzioniPronostico {
        std::string ruota;
        std::string profilo = std::string(PROFILO_PREDEFINITO);
        std::string profilo_massa = std::string(PROFILO_SOLA_FREQUENZA);
        // Default for mass --size; a value given by the user must lie between NUMERO_MINIMO and
        // NUMERO_MASSIMO.
        int dimensione = 10;
    };
    // Shared by the option bindings and the actions, alive as long as the parser.
    const auto opzioni = std::make_shared<OpzioniPronostico>();

    auto* previsione = app.add_subcommand("forecast", "Pronostico attuale di una ruota");
    previsione->add_option("ruota", opzioni->ruota, "Ruota")->required()->type_name(TIPO_RUOTA);
    previsione->add_option("--profilo", opzioni->profilo, "Profilo del metodo")
        ->check(profilo_noto());
    previsione->callback([&contesto, opzioni] {
        contesto.azione = sul_database(contesto, [&contesto, opzioni] {
            // A fresh engine is built on db_path each time the action runs, not when the command
            // is registered.
            const Strategy72Engine motore(contesto.db_path);
            return stampa(in_json(
                motore.genera_pronostico_attuale(ruota_letta(opzioni->ruota), opzioni->profilo)));
        });
    });

    auto* massa = app.add_subcommand("mass", "Massa numerica sullo storico della ruota");
    massa->add_option("ruota", opzioni->ruota, "Ruota")->required()->type_name(TIPO_RUOTA);
    massa->add_option("--profilo", opzioni->profilo_massa, "Profilo del metodo")
        ->check(profilo_noto());
    massa->add_option("--size", opzioni->dimensione, "Numeri della massa")
        ->check(intero_tra(quirenza::NUMERO_MINIMO, quirenza::NUMERO_MASSIMO));
    massa->callback([&contesto, opzioni] {
        contesto.azione = sul_database(contesto, [&contesto, opzioni] {
            const Strategy72Engine motore(contesto.db_path);
            // The wheel's history is fetched through the engine's inner `motore`. It is then
            // dereferenced and handed to the static mass calculation together with the size and
            // the mass profile.
            const StoricoCondiviso storico =
                motore.motore._fetch_estrazioni_ruota(ruota_letta(opzioni->ruota));
            return stampa(in_json(Strategy72Engine::_calcola_massa_dinamica(
                *storico, opzioni->dimensione, opzioni->profilo_massa)));
        });
    });
}

}  // namespace quirenza::cli
