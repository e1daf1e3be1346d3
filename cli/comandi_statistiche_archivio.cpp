// SPDX-License-Identifier: GPL-3.0-or-later
// ritardi, ritardi-ambi, verifica: the archive's figures that players look up (delays, longest
// absences, frequencies of numbers and pairs, each with what chance gives) and the check of a
// bet slip against one day's draws.
#include <limits>
#include <optional>

#include "contesto.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/acquisizione/InserimentoManuale.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/registro/verifica_distinta.h"
#include "engine_lotto/statistiche/ritardi.h"
#include "engine_lotto/testo_utf8.h"
#include "file_testo.h"

namespace quirenza::cli {

namespace {

// Provides the archive figures players look up and the checking of a bet. "ritardi" lists each
// number's delay, maximum delay and frequency per wheel. "ritardi-ambi" lists the pairs with the
// longest delays on one wheel. "verifica" checks a bet on one day's draws. Each action queries
// db_path only through se_database_utilizzabile. Delays can be limited to the last N draws, and a
// wheel or archive without draws is reported as an error instead of printing zeros. "verifica"
// takes either a booked bet by its number, through Strategy72Engine, or a bet slip from a UTF-8
// file, with the wheel coming from --ruota or from the slip. All three subcommands bind one shared
// options struct, whose --primi defaults to 20 pairs.
constexpr int AMBI_PREDEFINITI = 20;
// The number of unordered pairs of distinct numbers from 1 to 90 is 90·89/2 = 4005. This is the
// upper limit of --primi.
constexpr int AMBI_POSSIBILI = 90 * 89 / 2;

struct OpzioniStatisticheArchivio {
    std::string ruota;
    std::optional<int> ultime;
    int primi = AMBI_PREDEFINITI;
    std::string data;
    std::string file_distinta;
    // When a number is set here, verifica checks a booked bet instead of reading a slip file.
    std::optional<std::int64_t> giocata;
};

Json giorno_json(std::chrono::year_month_day giorno) {
    const std::string testo = testo_giorno(giorno);
    // An empty day text becomes JSON null, so a wheel without draws shows "ultima": null.
    return testo.empty() ? Json(nullptr) : Json(testo);
}

Json in_json(const RitardiRuota& ritardi) {
    Json numeri = Json::array();
    for (const RitardoNumero& riga : ritardi.numeri) {
        numeri.push_back({{"numero", riga.numero},
                          {"ritardo", riga.ritardo},
                          {"ritardo_max", riga.ritardo_max},
                          {"frequenza", riga.frequenza},
                          {"probabilita_caso", riga.probabilita_caso}});
    }
    return {{"estrazioni", ritardi.estrazioni},
            {"ultima", giorno_json(ritardi.ultima)},
            {"numeri", std::move(numeri)}};
}

// Delays of 0 on a wheel that has no draw would read like figures of a real archive.
std::string senza_estrazioni(std::string_view dove) {
    return "nessuna estrazione " + std::string(dove) +
           " in archivio: scaricare o importare le estrazioni (import, import-file) e riprovare";
}

int ritardi(const Contesto& contesto, const OpzioniStatisticheArchivio& opzioni) {
    // Without a wheel argument, every wheel in Ruota::tutte is listed; otherwise only the one
    // named.
    std::vector<Ruota> ruote(Ruota::tutte().begin(), Ruota::tutte().end());
    if (!opzioni.ruota.empty()) ruote = {ruota_letta(opzioni.ruota)};
    return se_database_utilizzabile(contesto, [&] {
        Json per_ruota = Json::object();
        // The draws are summed over all wheels only to tell whether any wheel has draws at all.
        int estrazioni = 0;
        for (const Ruota ruota : ruote) {
            const auto esito = ritardi_ruota(ruota, contesto.db_path, opzioni.ultime);
            // The first wheel that fails stops the loop, and nothing is printed.
            if (!esito) return fallisci(esito.errore().errore);
            estrazioni += esito->estrazioni;
            per_ruota[std::string(ruota.nome())] = in_json(esito.valore());
        }
        // Every wheel asked for is listed, one without draws with 0 of them and no last day,
        // unless none has any.
        if (estrazioni == 0) {
            // One wheel asked for gives a message naming it, for example "di Bari". Several wheels
            // give "su alcuna ruota".
            return fallisci(senza_estrazioni(ruote.size() == 1
                                                 ? "di " + std::string(ruote.front().nome())
                                                 : std::string("su alcuna ruota")));
        }
        return stampa(Json{{"ruote", std::move(per_ruota)}});
    });
}

int ritardi_ambi(const Contesto& contesto, const OpzioniStatisticheArchivio& opzioni) {
    return se_database_utilizzabile(contesto, [&] {
        const auto esito = ambi_ritardatari(ruota_letta(opzioni.ruota), contesto.db_path,
                                            opzioni.primi, opzioni.ultime);
        if (!esito) return fallisci(esito.errore().errore);
        // The message names the wheel as ambi_ritardatari reports it, not as it was typed.
        if (esito->estrazioni == 0) return fallisci(senza_estrazioni("di " + esito->ruota));
        Json ambi = Json::array();
        for (const RitardoAmbo& riga : esito->ambi) {
            ambi.push_back({{"ambo", riga.ambo},
                            {"ritardo", riga.ritardo},
                            {"ritardo_max", riga.ritardo_max},
                            {"frequenza", riga.frequenza},
                            {"probabilita_caso", riga.probabilita_caso}});
        }
        return stampa(Json{
            {"ruota", esito->ruota}, {"estrazioni", esito->estrazioni}, {"ambi", std::move(ambi)}});
    });
}

Json verifica_json(const VerificaDistinta& esito) {
    return Json{{"data", esito.data},
                {"ruota", esito.ruota},
                {"ruota_gemella", esito.ruota_gemella},
                {"vincita", esito.vincita},
                {"dettaglio", esito.dettaglio}};
}

// A bet of the register checked on a draw it played, with the ticket and stakes it booked.
int verifica_giocata(const Contesto& contesto, const OpzioniStatisticheArchivio& opzioni) {
    return se_database_utilizzabile(contesto, [&] {
        const auto esito =
            Strategy72Engine(contesto.db_path).verifica_giocata(*opzioni.giocata, opzioni.data);
        if (!esito) return fallisci(esito.errore().errore);
        Json record = verifica_json(esito.valore());
        record["giocata"] = *opzioni.giocata;
        return stampa(record);
    });
}

int verifica(const Contesto& contesto, const OpzioniStatisticheArchivio& opzioni) {
    // --giocata takes precedence, and the parser already refuses it together with --distinta-file.
    if (opzioni.giocata) return verifica_giocata(contesto, opzioni);
    if (opzioni.file_distinta.empty())
        return uso_errato("indicare la distinta (--distinta-file) o la giocata (--giocata)");
    const std::optional<Ruota> ruota =
        opzioni.ruota.empty() ? std::nullopt : std::optional(ruota_letta(opzioni.ruota));
    const auto distinta = leggi_distinta_da_file(opzioni.file_distinta);
    if (!distinta) return uso_errato(distinta.errore().errore);
    // The slip's encoding is checked right after reading, before its wheel is looked up.
    if (!utf8_valido(*distinta)) {
        return uso_errato("la distinta " + opzioni.file_distinta +
                          " non è testo UTF-8 valido: salvarla in UTF-8 e riprovare");
    }
    // A wheel must come from either --ruota or the slip's "Ruota:" line; otherwise there is
    // nothing to check against.
    if (!ruota && !ruota_della_distinta(*distinta)) {
        return uso_errato(
            "la distinta non indica la ruota (riga \"Ruota:\"): indicarla con --ruota");
    }
    return se_database_utilizzabile(contesto, [&] {
        const auto esito = verifica_distinta(*distinta, opzioni.data, ruota, contesto.db_path);
        if (!esito) return fallisci(esito.errore().errore);
        return stampa(verifica_json(esito.valore()));
    });
}

}  // namespace

void registra_comandi_statistiche_archivio(CLI::App& app, Contesto& contesto) {
    // Shared by the option bindings and the actions, alive as long as the parser.
    const auto opzioni = std::make_shared<OpzioniStatisticheArchivio>();
    // The lambda captures the local pointer by reference, which is valid because it is called only
    // while this function runs.
    const auto ultime = [&opzioni](CLI::App* comando) {
        comando->add_option("--ultime", opzioni->ultime, "Solo le ultime N estrazioni della ruota")
            ->check(intero_tra(1, std::numeric_limits<int>::max()));
    };

    auto* numeri = app.add_subcommand(
        "ritardi",
        "Ritardo, ritardo massimo e frequenza dei 90 numeri, con la probabilità del caso");
    // This positional argument is optional for "ritardi" but required for "ritardi-ambi", and both
    // write the same field.
    numeri->add_option("ruota", opzioni->ruota, "Ruota (tutte e undici se omessa)")
        ->type_name(TIPO_RUOTA);
    ultime(numeri);
    numeri->callback([&contesto, opzioni] {
        contesto.azione = [&contesto, opzioni] { return ritardi(contesto, *opzioni); };
    });

    auto* ambi = app.add_subcommand("ritardi-ambi", "Gli ambi più in ritardo di una ruota");
    ambi->add_option("ruota", opzioni->ruota, "Ruota")->required()->type_name(TIPO_RUOTA);
    ambi->add_option("--primi", opzioni->primi, "Quanti ambi elencare (20)")
        ->check(intero_tra(1, AMBI_POSSIBILI));
    ultime(ambi);
    ambi->callback([&contesto, opzioni] {
        contesto.azione = [&contesto, opzioni] { return ritardi_ambi(contesto, *opzioni); };
    });

    auto* controllo = app.add_subcommand(
        "verifica", "Quanto paga una distinta, alle poste stampate, sulle estrazioni di una data");
    controllo->add_option("--data", opzioni->data, "Data delle estrazioni AAAA-MM-GG")
        ->required()
        ->check(data_aaaa_mm_gg());
    auto* file =
        controllo->add_option("--distinta-file", opzioni->file_distinta, "File con la distinta")
            ->type_name(TIPO_PERCORSO);
    // A bet number must be at least 1, and giving one rules out the slip file.
    controllo
        ->add_option("--giocata", opzioni->giocata,
                     "Numero di una giocata del registro, verificata alle poste del colpo giocato")
        ->check(intero_tra(1, std::numeric_limits<std::int64_t>::max()))
        ->excludes(file);
    controllo
        ->add_option("--ruota", opzioni->ruota, "Ruota giocata (quella della distinta se omessa)")
        ->type_name(TIPO_RUOTA);
    controllo->callback([&contesto, opzioni] {
        contesto.azione = [&contesto, opzioni] { return verifica(contesto, *opzioni); };
    });
}

}  // namespace quirenza::cli
