// SPDX-License-Identifier: GPL-3.0-or-later
// piano, suggest, basket, target: the spending plan, the bet slip, the basket (and its booking
// in the register) and the yearly target planner.
#include "contesto.h"
#include "engine_lotto/importi.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/pianificazione/target_profit.h"
#include "engine_lotto/registro/registrazione_basket.h"
#include "json_record.h"

namespace quirenza::cli {

namespace {

// One set of fields serves piano, suggest, basket and target. `ruota` is read by piano and
// suggest, `ruote` by basket. Amounts are kept as text and turned into numbers by leggi_importo
// only when the action runs. `target_annuo` starts at "10000", which target shows as its default.
struct OpzioniPianificazione {
    std::string ruota;
    std::vector<std::string> ruote;
    std::string profilo;
    std::string budget;
    int colpi = 3;
    std::string target_annuo = "10000";
    bool registra = false;
};

// Prints the record of `calcola(motore)` computed on a usable archive.
template <class Calcola>
int stampa_dal_motore(const Contesto& contesto, Calcola calcola) {
    // The engine is constructed on db_path only inside the action given to
    // se_database_utilizzabile, and it lives just for the one calculation.
    return se_database_utilizzabile(
        contesto, [&] { return stampa(in_json(calcola(Strategy72Engine(contesto.db_path)))); });
}

// The action of a command that needs the budget: reads it, then acts on the archive.
template <class Azione>
std::function<int()> sul_budget(const Contesto& contesto,
                                const std::shared_ptr<const OpzioniPianificazione>& opzioni,
                                Azione azione) {
    // The budget is read and vetted before the archive is looked at. A bad amount or a budget
    // refused by problema_budget is therefore reported with uso_errato even when the archive
    // itself is unusable.
    return [&contesto, opzioni, azione] {
        const auto budget = leggi_importo(opzioni->budget);
        // importo_valido already checked the text at parse time; an empty result here still ends
        // with the invalid-amount message for the text given.
        if (!budget) return uso_errato(messaggio_importo_non_valido(opzioni->budget));
        if (const auto problema = problema_budget(*budget)) return uso_errato(*problema);
        // The engine is a temporary that lives only for this call, so `azione` must not keep a
        // reference to it.
        return se_database_utilizzabile(
            contesto, [&] { return azione(Strategy72Engine(contesto.db_path), *budget); });
    };
}

// The same, printing the record `calcola` computes.
template <class Calcola>
std::function<int()> con_budget(const Contesto& contesto,
                                const std::shared_ptr<const OpzioniPianificazione>& opzioni,
                                Calcola calcola) {
    // Adapts a calculation to sul_budget: whatever `calcola` returns for the engine and budget is
    // turned into JSON and printed.
    return sul_budget(contesto, opzioni, [calcola](const Strategy72Engine& motore, double budget) {
        return stampa(in_json(calcola(motore, budget)));
    });
}

// The basket, and with --registra each wheel's slip booked as its own bet from today: status 1
// when a wheel is refused, the others staying booked.
int basket_ed_eventuale_registrazione(const Strategy72Engine& motore,
                                      const OpzioniPianificazione& opzioni, double budget) {
    // The wheels are converted in the order given on the command line; repeats are passed on as
    // they stand.
    std::vector<Ruota> ruote;
    for (const std::string& nome : opzioni.ruote)
        ruote.push_back(ruota_letta(nome));
    const Basket basket =
        motore.genera_basket_portfolio(ruote, opzioni.profilo, budget, opzioni.colpi);
    // Without --registra nothing is booked and only the basket record is printed.
    if (!opzioni.registra) return stampa(in_json(basket));
    // Today's local date is the start date for each wheel's booked bet.
    const auto piano = prepara_registrazione_basket(motore, basket, opzioni.profilo, opzioni.colpi,
                                                    data_locale_oggi());
    // If the booking plan cannot be prepared, nothing is booked and the command fails with the
    // plan's error.
    if (!piano) return fallisci(piano.errore().errore);
    const EsitoRegistrazioneBasket esito = registra_basket(motore, piano.valore());
    Json record = in_json(basket);
    record["registrazione"] = in_json(esito);
    // The record, including the booking outcome, is printed before the exit status is decided. A
    // partly refused basket still shows what was booked, then explains the refusals on stderr and
    // returns STATO_FALLIMENTO.
    stampa(record);
    if (esito.rifiutate.empty()) return 0;
    spiega_su_stderr(testo_registrazione_basket(esito));
    return STATO_FALLIMENTO;
}

// Makes --profilo and --colpi required on every command that calls this, so the struct's default
// of 3 shots never reaches these commands.
void aggiungi_profilo_e_colpi(CLI::App* comando, OpzioniPianificazione& opzioni) {
    comando->add_option("--profilo", opzioni.profilo, "Profilo del metodo")
        ->required()
        ->check(profilo_noto());
    comando->add_option("--colpi", opzioni.colpi, "Colpi della progressione (stop-loss)")
        ->required()
        ->check(colpi_validi());
}

void aggiungi_budget(CLI::App* comando, OpzioniPianificazione& opzioni, const char* aiuto) {
    // The budget stays text; importo_valido only checks its form at parse time.
    comando->add_option("--budget", opzioni.budget, aiuto)->required()->check(importo_valido());
}

}  // namespace

void registra_comandi_pianificazione(CLI::App& app, Contesto& contesto) {
    // Shared by the option bindings and the actions, alive as long as the parser.
    const auto opzioni = std::make_shared<OpzioniPianificazione>();

    // piano takes no budget, so it runs straight through stampa_dal_motore without the budget
    // checks.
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
    basket->add_flag("--registra", opzioni->registra,
                     "Registra la distinta di ogni ruota come una giocata da oggi (stato 1 se "
                     "una ruota non viene registrata: le altre restano registrate)");
    basket->callback([&contesto, opzioni] {
        contesto.azione =
            sul_budget(contesto, opzioni, [opzioni](const auto& motore, double budget) {
                return basket_ed_eventuale_registrazione(motore, *opzioni, budget);
            });
    });

    auto* target = app.add_subcommand("target", "Puntata per concorso per un utile annuo");
    // capture_default_str puts the starting "10000" into the help text as the default.
    target->add_option("--annuo", opzioni->target_annuo, "Utile netto annuo (euro)")
        ->capture_default_str()
        ->check(importo_valido());
    target->callback([&contesto, opzioni] {
        // target is computed by a static engine method from the amount alone, without going
        // through se_database_utilizzabile.
        contesto.azione = [opzioni] {
            const auto annuo = leggi_importo(opzioni->target_annuo);
            if (!annuo) return uso_errato(messaggio_importo_non_valido(opzioni->target_annuo));
            // The amount must pass both leggi_importo and problema_target; either failure is a
            // usage error.
            if (const auto problema = problema_target(*annuo)) return uso_errato(*problema);
            return stampa(in_json(Strategy72Engine::calcola_target_profit_annuo(*annuo)));
        };
    });
}

}  // namespace quirenza::cli
