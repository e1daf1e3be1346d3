// SPDX-License-Identifier: GPL-3.0-or-later
// odds, baseline: the exact odds of the slip and the method against chance.
#include <cstdint>
#include <memory>

#include "contesto.h"
#include "engine_lotto/pianificazione/probabilita.h"
#include "engine_lotto/statistiche/baseline_caso.h"
#include "json_record.h"

namespace quirenza::cli {

namespace {

// Only the slip return depends on the ticket count, passed with two fixed factors of 1.0. The
// other four values take no input.
Json quote_in_json(int biglietti) {
    return Json{{"biglietti", biglietti},
                {"probabilita_ambo_terzina", probabilita_ambo_terzina()},
                {"probabilita_terno_terzina", probabilita_terno_terzina()},
                {"rendimento_ambata", rendimento_ambata()},
                {"rendimento_terzina", rendimento_terzina()},
                {"rendimento_distinta", rendimento_distinta(1.0, 1.0, biglietti)}};
}

// Emits the band's mean and its p5 and p95 fields unchanged.
Json in_json(const FasciaCaso& fascia) {
    return Json{{"media", fascia.media}, {"p5", fascia.p5}, {"p95", fascia.p95}};
}

// Reads the wheel from the front of parametri.ruote, so that list must not be empty. The baseline
// action sets it to a single wheel just before this is called.
Json in_json(const ParametriBaseline& parametri, const BaselineCaso& baseline) {
    return Json{{"ruota", parametri.ruote.front().nome()},
                {"profilo", parametri.profilo_massa},
                {"colpi", parametri.stop_loss_colpo},
                {"prove", baseline.prove},
                {"seme", baseline.seme},
                {"roi_metodo", baseline.roi_metodo},
                {"win_rate_metodo", baseline.win_rate_metodo},
                {"roi_caso", in_json(baseline.roi_caso)},
                {"win_rate_caso", in_json(baseline.win_rate_caso)},
                {"percentile_roi", baseline.percentile_roi},
                {"percentile_win_rate", baseline.percentile_win_rate},
                {"esito", posizione_rispetto_al_caso(baseline)}};
}

// The wheel is kept as text and converted at run time. The other options write straight into
// `parametri`, so anything not given keeps the defaults ParametriBaseline starts with.
struct OpzioniBaseline {
    std::string ruota;
    ParametriBaseline parametri;
};

}  // namespace

void registra_comandi_probabilita(CLI::App& app, Contesto& contesto) {
    // Shared with the callback and the action; odds demands a value from 0 to 1000, so the
    // starting 0 is always overwritten.
    const auto biglietti = std::make_shared<int>(0);
    auto* odds = app.add_subcommand(
        "odds", "Rendimento atteso per euro di ogni giocata della distinta (probabilità esatte)");
    odds->add_option("--biglietti", *biglietti, "Biglietti a tre numeri della distinta")
        ->required()
        ->check(intero_tra(0, 1000));
    odds->callback([&contesto, biglietti] {
        // odds is the only command in this group that sets usa_database to false; its figures need
        // no archive.
        contesto.usa_database = false;
        contesto.azione = [biglietti] { return stampa(quote_in_json(*biglietti)); };
    });

    const auto o = std::make_shared<OpzioniBaseline>();
    auto* baseline = app.add_subcommand(
        "baseline", "Il metodo a confronto con numeri scelti a caso sullo stesso storico");
    baseline->add_option("ruota", o->ruota, "Ruota")->required()->type_name(TIPO_RUOTA);
    baseline->add_option("--profilo", o->parametri.profilo_massa, "Profilo del metodo")
        ->check(profilo_noto());
    baseline->add_option("--colpi", o->parametri.stop_loss_colpo, "Colpi di stop-loss")
        ->check(colpi_validi());
    // Between 1 and 100000 random trials, per the check.
    baseline->add_option("--prove", o->parametri.prove, "Prove a caso (predefinite 200)")
        ->check(intero_tra(1, 100000));
    // naturale_64 is the check applied to the seed option.
    baseline->add_option("--seme", o->parametri.seme, "Seme delle prove a caso")
        ->check(naturale_64());
    baseline->callback([&contesto, o] {
        contesto.azione = [&contesto, o] {
            return se_database_utilizzabile(contesto, [&] {
                // The wheel list is replaced on every run with the single wheel given, which the
                // JSON record later reads from its front.
                o->parametri.ruote = {ruota_letta(o->ruota)};
                const auto esito = confronta_con_il_caso(contesto.db_path, o->parametri);
                // Both outcomes go to stampa. An error from confronta_con_il_caso is printed as a
                // record through cli::in_json rather than reported with fallisci.
                return stampa(esito ? in_json(o->parametri, esito.valore())
                                    : cli::in_json(esito.errore()));
            });
        };
    });
}

}  // namespace quirenza::cli
