// SPDX-License-Identifier: GPL-3.0-or-later
// piano, suggest, basket, target: the spending plan, the bet slip, the basket and the
// yearly target planner.
#include "contesto.h"
#include "engine_lotto/importi.h"
#include "engine_lotto/pianificazione/target_profit.h"
#include "json_record.h"

namespace quirenza::cli {

namespace {

struct OpzioniPianificazione {
    std::string ruota;
    std::vector<std::string> ruote;
    std::string profilo;
    std::string budget;
    int colpi = 3;
    std::string target_annuo = "10000";
};

// Prints the record of `calcola(motore)` computed on a usable archive.
template <class Calcola>
int stampa_dal_motore(const Contesto& contesto, Calcola calcola) {
    return se_database_utilizzabile(
        contesto, [&] { return stampa(in_json(calcola(Strategy72Engine(contesto.db_path)))); });
}

// The action of a command that needs the budget: reads it, then computes on the archive.
template <class Calcola>
std::function<int()> con_budget(const Contesto& contesto,
                                const std::shared_ptr<const OpzioniPianificazione>& opzioni,
                                Calcola calcola) {
    return [&contesto, opzioni, calcola] {
        const auto budget = leggi_importo(opzioni->budget);
        if (!budget) return uso_errato(messaggio_importo_non_valido(opzioni->budget));
        if (const auto problema = problema_budget(*budget)) return uso_errato(*problema);
        return stampa_dal_motore(
            contesto, [&](const Strategy72Engine& motore) { return calcola(motore, *budget); });
    };
}

void aggiungi_profilo_e_colpi(CLI::App* comando, OpzioniPianificazione& opzioni) {
    comando->add_option("--profilo", opzioni.profilo, "Profilo del metodo")
        ->required()
        ->check(profilo_noto());
    comando->add_option("--colpi", opzioni.colpi, "Colpi della progressione (stop-loss)")
        ->required()
        ->check(colpi_validi());
}

void aggiungi_budget(CLI::App* comando, OpzioniPianificazione& opzioni, const char* aiuto) {
    comando->add_option("--budget", opzioni.budget, aiuto)->required()->check(importo_valido());
}

}  // namespace

void registra_comandi_pianificazione(CLI::App& app, Contesto& contesto) {
    // Shared by the option bindings and the actions, alive as long as the parser.
    const auto opzioni = std::make_shared<OpzioniPianificazione>();

    auto* piano = app.add_subcommand("piano", "Piano di spesa minima a 1 euro per biglietto");
    piano->add_option("ruota", opzioni->ruota, "Ruota")->required()->type_name(TIPO_RUOTA);
    aggiungi_profilo_e_colpi(piano, *opzioni);
    piano->callback([&contesto, opzioni] {
        contesto.azione = [&contesto, opzioni] {
            return stampa_dal_motore(contesto, [&](const Strategy72Engine& motore) {
                return motore.calcola_piano_spesa_minima(ruota_letta(opzioni->ruota),
                                                         opzioni->profilo, opzioni->colpi);
            });
        };
    });

    auto* suggerimento =
        app.add_subcommand("suggest", "Distinta di giocata con le poste scalate sul budget");
    suggerimento->add_option("ruota", opzioni->ruota, "Ruota")->required()->type_name(TIPO_RUOTA);
    aggiungi_profilo_e_colpi(suggerimento, *opzioni);
    aggiungi_budget(suggerimento, *opzioni, "Budget per l'intera progressione (euro)");
    suggerimento->callback([&contesto, opzioni] {
        contesto.azione =
            con_budget(contesto, opzioni, [opzioni](const auto& motore, double budget) {
                return motore.genera_suggerimento_completo_ponderato(
                    ruota_letta(opzioni->ruota), opzioni->profilo, budget, opzioni->colpi);
            });
    });

    auto* basket =
        app.add_subcommand("basket", "Un budget ripartito su più ruote secondo i pesi fissi");
    basket->add_option("ruote", opzioni->ruote, "Ruote, nell'ordine voluto")
        ->required()
        ->type_name(TIPO_RUOTA);
    aggiungi_profilo_e_colpi(basket, *opzioni);
    aggiungi_budget(basket, *opzioni, "Budget globale per l'intera progressione (euro)");
    basket->callback([&contesto, opzioni] {
        contesto.azione =
            con_budget(contesto, opzioni, [opzioni](const auto& motore, double budget) {
                std::vector<Ruota> ruote;
                for (const std::string& nome : opzioni->ruote)
                    ruote.push_back(ruota_letta(nome));
                return motore.genera_basket_portfolio(ruote, opzioni->profilo, budget,
                                                      opzioni->colpi);
            });
    });

    auto* target = app.add_subcommand("target", "Puntata per concorso per un utile annuo");
    target->add_option("--annuo", opzioni->target_annuo, "Utile netto annuo (euro)")
        ->capture_default_str()
        ->check(importo_valido());
    target->callback([&contesto, opzioni] {
        contesto.azione = [opzioni] {
            const auto annuo = leggi_importo(opzioni->target_annuo);
            if (!annuo) return uso_errato(messaggio_importo_non_valido(opzioni->target_annuo));
            if (const auto problema = problema_target(*annuo)) return uso_errato(*problema);
            return stampa(in_json(Strategy72Engine::calcola_target_profit_annuo(*annuo)));
        };
    });
}

}  // namespace quirenza::cli
