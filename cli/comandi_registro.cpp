// SPDX-License-Identifier: GPL-3.0-or-later
// register-add, register-next, register-advance, register-list, register-stop,
// register-annul: the bet register.
#include <cmath>
#include <cstdint>
#include <limits>

#include "contesto.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/importi.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/registro/distinta_letta.h"
#include "engine_lotto/registro/tabella_giocate.h"
#include "engine_lotto/registro/verifica_giocata.h"
#include "engine_lotto/testo_utf8.h"
#include "file_testo.h"
#include "json_record.h"

namespace quirenza::cli {

namespace {

// One set of fields serves all six register commands. `id` is shared by register-next,
// register-stop and register-annul. `costo` stays text until leggi_importo reads it. An empty
// `data` means today.
struct OpzioniRegistro {
    std::string ruota;
    std::string profilo;
    int colpi = 0;
    std::string costo;
    std::string file_distinta;
    std::string data;
    std::int64_t id = 0;
    bool csv = false;
};

// The register commands never create a database: a missing file is a mistake to report.
template <class Azione>
std::function<int()> sul_registro(Contesto& contesto, Azione azione) {
    // Each run builds a fresh engine on db_path inside se_database_utilizzabile and hands it to
    // the action.
    return [&contesto, azione] {
        return se_database_utilizzabile(contesto,
                                        [&] { return azione(Strategy72Engine(contesto.db_path)); });
    };
}

// Checks run in a fixed order before anything is written: cost, slip file, UTF-8,
// motivo_rifiuto_giocata, printed ticket, cost match. Each of these ends with uso_errato; only the
// insertion's own error uses fallisci.
int registra(const Strategy72Engine& motore, const OpzioniRegistro& opzioni) {
    // --data is optional; when it is absent the bet is dated with the computer's local date for
    // today.
    const std::string data = opzioni.data.empty() ? data_locale_oggi() : opzioni.data;
    const auto costo = leggi_importo(opzioni.costo);
    if (!costo) return uso_errato(messaggio_importo_non_valido(opzioni.costo));
    const auto distinta = leggi_distinta_da_file(opzioni.file_distinta);
    if (!distinta) return uso_errato(distinta.errore().errore);
    // The encoding is checked before the content, so the rejection and parsing steps see only
    // valid UTF-8.
    if (!utf8_valido(distinta.valore())) {
        return uso_errato("la distinta " + opzioni.file_distinta +
                          " non è testo UTF-8 valido: salvarla in UTF-8 e riprovare");
    }
    // A non-empty reason from motivo_rifiuto_giocata refuses the bet and is shown after the
    // "giocata non registrata" prefix.
    if (const auto rifiuto = motivo_rifiuto_giocata(*costo, distinta.valore())) {
        return uso_errato("giocata non registrata: " + *rifiuto);
    }
    const auto biglietto = leggi_biglietto_stampato(distinta.valore());
    if (!biglietto) return uso_errato("giocata non registrata: " + biglietto.errore().errore);
    // The first shot is booked at --costo: it must be what the slip as printed costs.
    if (const double della_distinta = biglietto->costo();
        std::llround(*costo * 100.0) != std::llround(della_distinta * 100.0)) {
        // Costs are compared in whole cents via llround(x * 100). For example 2.50 and 2.499 both
        // give 250 and pass, while 2.50 and 2.49 give 250 and 249 and land here.
        return uso_errato("giocata non registrata: il costo indicato (" + format_eur(*costo) +
                          " €) non è quello della distinta (" + format_eur(della_distinta) +
                          " €): indicare il costo della distinta stampata");
    }
    const auto esito =
        motore.inserisci_giocata_crm_sicura(data, ruota_letta(opzioni.ruota), opzioni.profilo,
                                            opzioni.colpi, *costo, distinta.valore());
    if (!esito) return fallisci(esito.errore().errore);
    // The engine's record is printed even when `success` is false. The message then goes to stderr
    // and the status is STATO_FALLIMENTO.
    stampa(in_json(esito.valore()));
    if (esito->success) return 0;
    spiega_su_stderr(esito->msg);
    return STATO_FALLIMENTO;
}

// Prints the record, or reports the engine's error with status 1.
template <class T>
int stampa_o_fallisci(const Esito<T>& esito) {
    // Engine errors become status 1 via fallisci; a value is printed as JSON.
    if (!esito) return fallisci(esito.errore().errore);
    return stampa(in_json(esito.valore()));
}

}  // namespace

void registra_comandi_registro(CLI::App& app, Contesto& contesto) {
    // Shared by the option bindings and the actions, alive as long as the parser.
    const auto opzioni = std::make_shared<OpzioniRegistro>();

    auto* aggiungi = app.add_subcommand(
        "register-add", "Registra una giocata confermata (stato 1 se non viene registrata)");
    aggiungi->add_option("--ruota", opzioni->ruota, "Ruota giocata")
        ->required()
        ->type_name(TIPO_RUOTA);
    aggiungi->add_option("--profilo", opzioni->profilo, "Profilo del metodo")
        ->required()
        ->check(profilo_noto());
    aggiungi->add_option("--colpi", opzioni->colpi, "Stop-loss: colpi al massimo (da 1 a 10)")
        ->required()
        ->check(colpi_validi());
    aggiungi
        ->add_option("--costo", opzioni->costo,
                     "Costo del primo colpo (euro): quello della distinta")
        ->required()
        ->check(importo_valido());
    aggiungi->add_option("--distinta-file", opzioni->file_distinta, "File con la distinta")
        ->required()
        ->type_name(TIPO_PERCORSO);
    aggiungi
        ->add_option("--data", opzioni->data, "Data della giocata AAAA-MM-GG, al più oggi (oggi)")
        ->transform(data_fino_a_oggi());
    aggiungi->callback([&contesto, opzioni] {
        contesto.azione = sul_registro(contesto, [opzioni](const Strategy72Engine& motore) {
            return registra(motore, *opzioni);
        });
    });

    auto* prossimo = app.add_subcommand("register-next", "Istruzioni per il prossimo colpo");
    // The check admits ids from 1 to the largest int64_t, so zero and negative numbers are
    // rejected while parsing.
    prossimo->add_option("id", opzioni->id, "Numero della giocata")
        ->required()
        ->check(intero_tra(1, std::numeric_limits<std::int64_t>::max()));
    prossimo->callback([&contesto, opzioni] {
        contesto.azione = sul_registro(contesto, [opzioni](const Strategy72Engine& motore) {
            return stampa_o_fallisci(motore.calcola_istruzioni_prossimo_colpo_crm(opzioni->id));
        });
    });

    auto* avanza = app.add_subcommand(
        "register-advance",
        "Rigioca ogni giocata non annullata sulle estrazioni archiviate: segna vinte, avanza o "
        "chiude allo stop-loss e corregge quelle su estrazioni cambiate");
    // register-advance takes no options and works on the whole register.
    avanza->callback([&contesto] {
        contesto.azione = sul_registro(contesto, [](const Strategy72Engine& motore) {
            return stampa_o_fallisci(motore.avanza_giocate_aperte());
        });
    });

    auto* elenco = app.add_subcommand("register-list", "Tutte le giocate del registro");
    // The flag changes both the output format and what is passed to elenca_giocate_crm.
    elenco->add_flag("--csv", opzioni->csv,
                     "CSV per fogli di calcolo (come l'esportazione del programma)");
    elenco->callback([&contesto, opzioni] {
        contesto.azione = sul_registro(contesto, [opzioni](const Strategy72Engine& motore) {
            // The CSV lists the bets as the register screen does: newest first.
            const auto giocate = motore.elenca_giocate_crm(opzioni->csv);
            if (!giocate) return fallisci(giocate.errore().errore);
            if (opzioni->csv) {
                // CSV goes straight to stdout and is flushed, with no JSON record, and the command
                // returns 0.
                std::cout << giocate_in_csv(giocate.valore()) << std::flush;
                return 0;
            }
            // An empty register still prints a "giocate" key holding an empty array.
            Json righe = Json::array();
            for (const GiocataCrm& giocata : giocate.valore())
                righe.push_back(in_json(giocata));
            return stampa(Json{{"giocate", std::move(righe)}});
        });
    });

    // A command that closes one bet by its number and prints the engine's message.
    using ChiusuraGiocata = Esito<std::string> (Strategy72Engine::*)(std::int64_t) const;
    // Builds a subcommand from a name, a description and a pointer to a const engine member that
    // takes the id. `app` and `opzioni` are captured by reference, which is only used while
    // registering. The callback itself keeps copies of `opzioni` and `chiudi`.
    const auto su_una_giocata = [&](const char* nome, const char* descrizione,
                                    ChiusuraGiocata chiudi) {
        auto* comando = app.add_subcommand(nome, descrizione);
        comando->add_option("id", opzioni->id, "Numero della giocata")
            ->required()
            ->check(intero_tra(1, std::numeric_limits<std::int64_t>::max()));
        comando->callback([&contesto, opzioni, chiudi] {
            contesto.azione =
                sul_registro(contesto, [opzioni, chiudi](const Strategy72Engine& motore) {
                    // The chosen member, stop or annul, is called through the member pointer on
                    // this run's engine.
                    const auto esito = (motore.*chiudi)(opzioni->id);
                    if (!esito) return fallisci(esito.errore().errore);
                    // Reached only when the engine returned a message, which is printed with the
                    // id under "msg".
                    return stampa(
                        Json{{"success", true}, {"id", opzioni->id}, {"msg", esito.valore()}});
                });
        });
    };
    // register-stop is wired to interrompi_giocata_crm.
    su_una_giocata("register-stop",
                   "Interrompe la progressione di una giocata in corso (resta nei totali)",
                   &Strategy72Engine::interrompi_giocata_crm);
    // register-annul is wired to annulla_giocata_crm.
    su_una_giocata("register-annul",
                   "Annulla una giocata registrata per errore (resta nel registro)",
                   &Strategy72Engine::annulla_giocata_crm);
}

}  // namespace quirenza::cli
