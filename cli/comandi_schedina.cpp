// SPDX-License-Identifier: GPL-3.0-or-later
// schedina: a player's own ticket priced with its exact odds, checked on an evening and
// replayed over the archive.
#include <memory>

#include "contesto.h"
#include "engine_lotto/biglietto.h"
#include "engine_lotto/importi.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/quote_biglietto.h"
#include "engine_lotto/registro/giocata_schedina.h"
#include "engine_lotto/registro/verifica_biglietto.h"
#include "engine_lotto/sistemi/quote_sistema.h"
#include "engine_lotto/statistiche/storico_biglietto.h"
#include "json_record.h"

namespace quirenza::cli {

namespace {

struct OpzioniSchedina {
    std::string numeri;
    std::string puntate;
    std::string ruote;
    bool tutte = false;
    int posizione = 0;
    std::string data;
    bool storico = false;
    std::string dal;
    int colpi = 1;
    bool progressione = false;
};

// A wheel's name, or "Tutte" for the ten regional wheels.
Esito<std::vector<Ruota>> ruote_lette(std::string_view testo) {
    std::vector<Ruota> ruote;
    for (const std::string_view parola : parole_della_giocata(testo)) {
        if (Ruota::da_testo(parola)) {
            ruote.push_back(*Ruota::da_testo(parola));
            continue;
        }
        if (parola != "Tutte" && parola != "tutte" && parola != "TUTTE")
            return Errore{"ruota sconosciuta: \"" + std::string(parola) + "\""};
        for (const Ruota ruota : ruote_tutte())
            ruote.push_back(ruota);
    }
    if (ruote.empty()) return Errore{"--ruote non indica alcuna ruota"};
    return ruote;
}

// The ticket the options describe, or why the game does not allow it.
Esito<Biglietto> biglietto_delle_opzioni(const OpzioniSchedina& opzioni) {
    const auto numeri = leggi_numeri_giocati(opzioni.numeri);
    if (!numeri) return numeri.errore();
    const auto poste = sistemi::leggi_puntate(opzioni.puntate);
    if (!poste) return poste.errore();
    if (!opzioni.tutte && opzioni.ruote.empty())
        return Errore{"indicare le ruote con --ruote, oppure --tutte"};
    const auto ruote =
        opzioni.tutte ? Esito<std::vector<Ruota>>(ruote_tutte()) : ruote_lette(opzioni.ruote);
    if (!ruote) return ruote.errore();
    RigaBiglietto riga{numeri.valore(), ruote.valore(), poste.valore(), std::nullopt};
    if (opzioni.posizione > 0) riga.posizione = opzioni.posizione;
    Biglietto biglietto{{std::move(riga)}};
    if (auto problema = problema_biglietto(biglietto))
        return Errore{"biglietto non valido: " + *problema};
    return biglietto;
}

// A ticket the game does not allow stops the parse: status 2, before any archive or data
// folder is looked up.
Biglietto biglietto_o_rifiuto(const OpzioniSchedina& opzioni) {
    auto biglietto = biglietto_delle_opzioni(opzioni);
    if (!biglietto) throw CLI::ValidationError(biglietto.errore().errore);
    return std::move(biglietto).valore();
}

std::string nome_quota(const QuotaSorte& quota) {
    return quota.determinato ? "estratto determinato" : std::string(nome_sorte(quota.sorte));
}

Json quote_in_json(const QuoteBiglietto& quote) {
    Json per_sorte = Json::array();
    for (const QuotaSorte& quota : quote.per_sorte)
        per_sorte.push_back({{"sorte", nome_quota(quota)},
                             {"posta", quota.posta},
                             {"probabilita_vincita", quota.probabilita_vincita},
                             {"rendimento_netto_per_100", quota.rendimento_netto_per_100}});
    return Json{{"probabilita_vincita", quote.probabilita_vincita},
                {"vincita_netta_attesa", quote.vincita_netta_attesa},
                {"rendimento_lordo_per_100", quote.rendimento_lordo_per_100()},
                {"rendimento_netto_per_100", quote.rendimento_netto_per_100()},
                {"deviazione_netta", quote.deviazione_netta},
                {"esatte", quote.esatte},
                {"per_sorte", std::move(per_sorte)}};
}

Json biglietto_in_json(const Biglietto& biglietto) {
    const RigaBiglietto& riga = biglietto.righe.front();
    Json ruote = Json::array();
    for (const Ruota ruota : riga.ruote)
        ruote.push_back(ruota.nome());
    Json puntate = Json::object();
    for (const Sorte sorte : SORTI)
        if (riga.posta(sorte) > 0.0) puntate[std::string(nome_sorte(sorte))] = riga.posta(sorte);
    Json record{{"numeri", riga.numeri}, {"ruote", std::move(ruote)}};
    if (riga.posizione) record["posizione"] = *riga.posizione;
    record["puntate"] = std::move(puntate);
    record["costo"] = biglietto.costo();
    return record;
}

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

int esegui_schedina(const Contesto& contesto, const OpzioniSchedina& opzioni,
                    const Biglietto& biglietto) {
    Json record = biglietto_in_json(biglietto);
    record["quote"] = quote_in_json(quote_biglietto(biglietto));
    if (!contesto.usa_database) return stampa(record);
    return se_database_utilizzabile(contesto, [&] {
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

// The options that describe the ticket, shared by the commands that price and book it.
void opzioni_del_biglietto(CLI::App& comando, OpzioniSchedina& o) {
    comando.add_option("--numeri", o.numeri, "Da 1 a 10 numeri da 1 a 90, es. \"12 34 56\"")
        ->required();
    comando.add_option("--puntate", o.puntate, "Posta per sorte, es. \"ambo=1 terno=0,50\"")
        ->required();
    auto* ruote = comando.add_option("--ruote", o.ruote, "Ruote giocate, es. \"Napoli Roma\"");
    comando.add_flag("--tutte", o.tutte, "Le dieci ruote regionali (non la Nazionale)")
        ->excludes(ruote);
    comando
        .add_option("--posizione", o.posizione,
                    "Estratto determinato: la posizione (1-5) dei numeri")
        ->check(intero_tra(1, 5));
}

int registra_schedina(const Contesto& contesto, const OpzioniSchedina& opzioni,
                      const Biglietto& biglietto) {
    const auto giocata = giocata_della_schedina(
        biglietto, opzioni.data.empty() ? data_locale_oggi() : opzioni.data, opzioni.colpi,
        opzioni.progressione ? Progressione::piano : Progressione::fissa);
    if (!giocata) return uso_errato("schedina non registrata: " + giocata.errore().errore);
    return se_database_utilizzabile(contesto, [&] {
        const auto esito = Strategy72Engine(contesto.db_path).registra_giocata(giocata.valore());
        if (!esito) return fallisci(esito.errore().errore);
        Json record = in_json(esito.valore());
        record["profilo"] = giocata->profilo;
        record["ruota"] = giocata->ruota.nome();
        record["colpi"] = giocata->max_colpi;
        record["costo_primo_colpo"] = biglietto.costo();
        record["costo_impegnato"] = costo_impegnato(giocata.valore());
        stampa(record);
        if (esito->success) return 0;
        spiega_su_stderr(esito->msg);
        return STATO_FALLIMENTO;
    });
}

}  // namespace

void registra_comandi_schedina(CLI::App& app, Contesto& contesto) {
    const auto o = std::make_shared<OpzioniSchedina>();
    auto* schedina = app.add_subcommand(
        "schedina", "Una giocata propria: costo, probabilità esatte, verifica e storico");
    opzioni_del_biglietto(*schedina, *o);
    schedina->add_option("--data", o->data, "Verifica sulle estrazioni del giorno AAAA-MM-GG")
        ->check(data_aaaa_mm_gg());
    auto* storico = schedina->add_flag("--storico", o->storico,
                                       "Se l'avessi giocata: ogni estrazione dell'archivio");
    schedina->add_option("--dal", o->dal, "Storico dal giorno AAAA-MM-GG")
        ->check(data_aaaa_mm_gg())
        ->needs(storico);
    schedina->callback([&contesto, o] {
        contesto.usa_database = !o->data.empty() || o->storico;
        const Biglietto biglietto = biglietto_o_rifiuto(*o);
        contesto.azione = [&contesto, o, biglietto] {
            return esegui_schedina(contesto, *o, biglietto);
        };
    });

    auto* registra = app.add_subcommand(
        "register-add-schedina",
        "Registra una giocata propria per 1 a 10 estrazioni (stato 1 se non viene registrata)");
    opzioni_del_biglietto(*registra, *o);
    registra->add_option("--colpi", o->colpi, "Estrazioni giocate, da 1 a 10 (1)")
        ->check(intero_tra(1, COLPI_MASSIMI_SCHEDINA));
    registra->add_flag("--progressione", o->progressione,
                       "Poste crescenti col piano di spesa (altrimenti fisse)");
    registra->add_option("--data", o->data, "Data della giocata AAAA-MM-GG, al più oggi (oggi)")
        ->transform(data_fino_a_oggi());
    registra->callback([&contesto, o] {
        const Biglietto biglietto = biglietto_o_rifiuto(*o);
        contesto.azione = [&contesto, o, biglietto] {
            return registra_schedina(contesto, *o, biglietto);
        };
    });
}

}  // namespace quirenza::cli
