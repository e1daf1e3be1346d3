// SPDX-License-Identifier: GPL-3.0-or-later
// draw-add, draw-delete: one wheel's draw typed by hand, or a draw removed, with the checks of
// the manual entry screen.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "contesto.h"
#include "engine_lotto/acquisizione/InserimentoManuale.h"
#include "engine_lotto/numeri_lotto.h"
#include "engine_lotto/orologio.h"

namespace quirenza::cli {

namespace {

// One set of fields serves both draw-add and draw-delete; `numeri` is read only by draw-add.
struct OpzioniEstrazione {
    std::string data;
    std::string ruota;
    std::vector<int> numeri;
};

// Takes the numbers by value, so sorting never reorders the caller's list. After sorting, equal
// values sit side by side: {5, 12, 5, 80, 3} becomes {3, 5, 5, 12, 80} and adjacent_find stops at
// the 5s. An empty list or a single number gives false.
bool con_ripetizioni(std::vector<int> numeri) {
    std::ranges::sort(numeri);
    return std::ranges::adjacent_find(numeri) != numeri.end();
}

// Joins the numbers with a space after each one, trailing space included: {3, 17, 42, 60, 88}
// gives "3 17 42 60 88 ". This is the text handed over as the wheel's typed entry.
std::string come_testo(const std::vector<int>& numeri) {
    std::string testo;
    for (const int numero : numeri)
        testo += std::to_string(numero) + " ";
    return testo;
}

// The date and the duplicates are checked before the archive is touched, and both are reported
// with uso_errato. Only errors from saving go through fallisci.
int aggiungi(const Contesto& contesto, const OpzioniEstrazione& opzioni) {
    // The date is judged against the computer's local date for today.
    if (const auto problema = problema_data_estrazione(opzioni.data, data_locale_oggi())) {
        return uso_errato(*problema);
    }
    if (con_ripetizioni(opzioni.numeri)) {
        return uso_errato("i cinque numeri devono essere tutti diversi");
    }
    return se_database_utilizzabile(contesto, [&] {
        const Ruota ruota = ruota_letta(opzioni.ruota);
        const RuotaDigitata digitata{ruota, come_testo(opzioni.numeri)};
        // A span of exactly one typed wheel, pointing at the local `digitata`.
        const auto esito = salva_estrazione_manuale(contesto.db_path, opzioni.data, {&digitata, 1});
        if (!esito) return fallisci(esito.errore().errore);
        // A save that returns without error still counts as a failure unless it reports Salvato
        // with exactly one wheel saved.
        if (esito->esito != EsitoSalvataggioManuale::Salvato || esito->ruote_salvate != 1) {
            return fallisci("estrazione non salvata");
        }
        return stampa(
            Json{{"data", opzioni.data}, {"ruota", ruota.nome()}, {"numeri", opzioni.numeri}});
    });
}

// An empty --ruota becomes nullopt, meaning every wheel of that date; the printed record then
// shows "ruota" as null.
int elimina(const Contesto& contesto, const OpzioniEstrazione& opzioni) {
    const std::optional<Ruota> ruota =
        opzioni.ruota.empty() ? std::nullopt : std::optional(ruota_letta(opzioni.ruota));
    return se_database_utilizzabile(contesto, [&] {
        const auto eliminate = elimina_estrazione(contesto.db_path, opzioni.data, ruota);
        // On success `eliminate` holds the count that is printed under "eliminate".
        if (!eliminate) return fallisci(eliminate.errore().errore);
        return stampa(Json{{"data", opzioni.data},
                           {"ruota", ruota ? Json(ruota->nome()) : Json(nullptr)},
                           {"eliminate", *eliminate}});
    });
}

}  // namespace

// Both commands bind --data and --ruota to the same shared fields, but they check the date
// differently: data_aaaa_mm_gg for adding and data_da_eliminare for deleting.
void registra_comandi_estrazioni(CLI::App& app, Contesto& contesto) {
    // Shared by the option bindings and the actions, alive as long as the parser.
    const auto opzioni = std::make_shared<OpzioniEstrazione>();

    auto* aggiunta = app.add_subcommand(
        "draw-add", "Registra l'estrazione di una ruota (sostituisce quella della stessa data)");
    aggiunta->add_option("--data", opzioni->data, "Data dell'estrazione AAAA-MM-GG")
        ->required()
        ->transform(data_aaaa_mm_gg());
    aggiunta->add_option("--ruota", opzioni->ruota, "Ruota")->required()->type_name(TIPO_RUOTA);
    // expected(5) demands exactly five values, each range-checked here. Repeated numbers are
    // caught only later, in aggiungi.
    aggiunta->add_option("numeri", opzioni->numeri, "I cinque numeri estratti, da 1 a 90")
        ->required()
        ->expected(5)
        ->check(intero_tra(quirenza::NUMERO_MINIMO, quirenza::NUMERO_MASSIMO));
    aggiunta->callback([&contesto, opzioni] {
        contesto.azione = [&contesto, opzioni] { return aggiungi(contesto, *opzioni); };
    });

    auto* eliminazione = app.add_subcommand(
        "draw-delete", "Elimina l'estrazione di una data, su una ruota o su tutte");
    eliminazione->add_option("--data", opzioni->data, "Data dell'estrazione AAAA-MM-GG")
        ->required()
        ->transform(data_da_eliminare());
    // Not required: when it is omitted the field stays empty and elimina deletes the date on all
    // wheels.
    eliminazione->add_option("--ruota", opzioni->ruota, "Solo questa ruota (tutte se omessa)")
        ->type_name(TIPO_RUOTA);
    eliminazione->callback([&contesto, opzioni] {
        contesto.azione = [&contesto, opzioni] { return elimina(contesto, *opzioni); };
    });
}

}  // namespace quirenza::cli
