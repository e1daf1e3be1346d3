// SPDX-License-Identifier: GPL-3.0-or-later
#include "biglietto_giocato.h"

#include <optional>
#include <string_view>

#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/registro/giocata_schedina.h"
#include "engine_lotto/registro/verifica_biglietto.h"
#include "engine_lotto/statistiche/storico_biglietto.h"
#include "json_record.h"

namespace quirenza::cli {

namespace {

// Writes one evening's check into `record`, overwriting any keys of the same names. Draws become
// an object keyed by wheel name. Each winning combination becomes one entry in "dettaglio", whose
// "sorte" reads "estratto determinato" when the win is flagged `determinato` and the sorte's name
// otherwise.
void aggiungi_verifica(const VerificaBiglietto& verifica, Json& record) {
    Json estrazioni = Json::object();
    for (const auto& [ruota, numeri] : verifica.estrazioni)
        estrazioni[std::string(ruota.nome())] = numeri;
    Json dettaglio = Json::array();
    for (const VincitaCombinazione& vincita : verifica.dettaglio)
        dettaglio.push_back(
            {{"ruota", vincita.ruota.nome()},
             {"sorte", vincita.determinato ? "estratto determinato"
                                           : std::string(nome_sorte(vincita.sorte))},
             {"numeri", vincita.numeri},
             {"lordo", vincita.lordo},
             {"netto", vincita.netto}});
    record["data"] = verifica.data;
    record["estrazioni"] = std::move(estrazioni);
    record["vincita_lorda"] = verifica.vincita_lorda;
    record["vincita_netta"] = verifica.vincita_netta;
    record["tetto_applicato"] = verifica.tetto_applicato;
    record["dettaglio"] = std::move(dettaglio);
}

// Builds the history object. "vincite" has one entry per element of SORTI, keyed by its name. Each
// entry reads both per-sorte arrays at `indice_sorte`. The ROI fields are computed by calls on
// `storico`, not stored in it.
Json storico_in_json(const StoricoBiglietto& storico) {
    Json per_sorte = Json::object();
    for (const Sorte sorte : SORTI)
        per_sorte[std::string(nome_sorte(sorte))] = {
            {"combinazioni", storico.combinazioni_vincenti[indice_sorte(sorte)]},
            {"serate", storico.serate_vincenti_sorte[indice_sorte(sorte)]}};
    return Json{{"dal", storico.dal},
                {"al", storico.al},
                {"estrazioni", storico.estrazioni},
                {"serate_incomplete", storico.serate_incomplete},
                {"serate_vincenti", storico.serate_vincenti},
                {"vincite", std::move(per_sorte)},
                {"giocato", storico.giocato},
                {"vinto_lordo", storico.vinto_lordo},
                {"vinto_netto", storico.vinto_netto},
                {"roi", storico.roi()},
                {"atteso_netto", storico.atteso_netto},
                {"deviazione_netta", storico.deviazione_netta},
                {"roi_atteso", storico.roi_atteso()},
                {"attese_esatte", storico.attese_esatte}};
}

}  // namespace

void opzioni_di_controllo(CLI::App& comando, OpzioniControllo& o) {
    comando.add_option("--data", o.data, "Verifica sulle estrazioni del giorno AAAA-MM-GG")
        ->check(data_aaaa_mm_gg());
    auto* storico = comando.add_flag("--storico", o.storico,
                                     "Se l'avessi giocata: ogni estrazione dell'archivio");
    // CLI11's `needs` makes the parser reject --dal given without --storico.
    comando.add_option("--dal", o.dal, "Storico dal giorno AAAA-MM-GG")
        ->check(data_aaaa_mm_gg())
        ->needs(storico);
}

int stampa_con_controllo(const Contesto& contesto, const OpzioniControllo& opzioni,
                         const Biglietto& biglietto, Json record) {
    // With neither --data nor --storico the archive is never opened or checked, and `record` is
    // printed unchanged.
    if (!opzioni.apre_archivio()) return stampa(record);
    return se_database_utilizzabile(contesto, [&] {
        // The check runs before the history. A failing check returns through `fallisci` before the
        // history is computed, and nothing is printed.
        if (!opzioni.data.empty()) {
            const auto verifica = verifica_biglietto(biglietto, opzioni.data, contesto.db_path);
            if (!verifica) return fallisci(verifica.errore().errore);
            aggiungi_verifica(verifica.valore(), record);
        }
        if (opzioni.storico) {
            const auto storico = storico_biglietto(
                biglietto,
                opzioni.dal.empty() ? std::nullopt : std::optional<std::string_view>(opzioni.dal),
                contesto.db_path);
            if (!storico) return fallisci(storico.errore().errore);
            record["storico"] = storico_in_json(storico.valore());
        }
        return stampa(record);
    });
}

int registra_e_stampa(const Contesto& contesto, const Esito<GiocataDaRegistrare>& giocata,
                      const std::string& rifiuto, const Json& descrizione) {
    // A bet that could not be built is wrong usage, reported with `rifiuto` before its error,
    // before the database is touched.
    if (!giocata) return uso_errato(rifiuto + giocata.errore().errore);
    return se_database_utilizzabile(contesto, [&] {
        const auto esito = Strategy72Engine(contesto.db_path).registra_giocata(giocata.valore());
        if (!esito) return fallisci(esito.errore().errore);
        // The fields below overwrite keys of the same names from `in_json`. `descrizione` is
        // merged last with `update`, so its keys win over all of them.
        Json record = in_json(esito.valore());
        record["profilo"] = giocata->profilo;
        record["ruota"] = giocata->ruota.nome();
        record["colpi"] = giocata->max_colpi;
        record["costo_primo_colpo"] = giocata->biglietto.biglietto.costo();
        record["costo_impegnato"] = costo_impegnato(giocata.valore());
        record.update(descrizione);
        // The record is printed even when the register refuses the bet (`success` false); its
        // message then goes to stderr with status STATO_FALLIMENTO. An error from
        // `registra_giocata` itself prints nothing.
        stampa(record);
        if (esito->success) return 0;
        spiega_su_stderr(esito->msg);
        return STATO_FALLIMENTO;
    });
}

}  // namespace quirenza::cli
