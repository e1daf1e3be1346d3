// SPDX-License-Identifier: GPL-3.0-or-later
// schedina: a player's own ticket priced with its exact odds, checked on an evening and
// replayed over the archive.
#include <memory>

#include "biglietto_giocato.h"
#include "contesto.h"
#include "engine_lotto/biglietto.h"
#include "engine_lotto/importi.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/quote_biglietto.h"
#include "engine_lotto/registro/giocata_schedina.h"
#include "engine_lotto/sistemi/quote_sistema.h"

namespace quirenza::cli {

namespace {

// Builds a player's own single-row ticket from the options of "schedina" and
// "register-add-schedina", and rejects it while the command line is still being parsed if the game
// does not allow it. Both subcommands bind one shared OpzioniSchedina. Each callback builds the
// Biglietto at parse time and leaves in the context an action that runs later. "schedina" prices
// the ticket with quote_biglietto and prints it through stampa_con_controllo, which can also check
// it on an evening or over the archive. "register-add-schedina" books it with
// giocata_della_schedina for a number of draws, at fixed or progressive stakes. Wheels are read
// from blank-separated words, where "Tutte" stands for every wheel that ruote_tutte returns.
struct OpzioniSchedina {
    std::string numeri;
    std::string puntate;
    std::string ruote;
    bool tutte = false;
    int posizione = 0;
    OpzioniControllo controllo;
    std::string data;  // the day the bet is booked on
    int colpi = 1;
    bool progressione = false;
};

// A wheel's name, or "Tutte" for the ten regional wheels.
Esito<std::vector<Ruota>> ruote_lette(std::string_view testo) {
    std::vector<Ruota> ruote;
    // Each word is either a wheel name or the word for every wheel, and repeats are not removed:
    // "Tutte Roma" yields Roma twice.
    for (const std::string_view parola : parole_della_giocata(testo)) {
        if (Ruota::da_testo(parola)) {
            ruote.push_back(*Ruota::da_testo(parola));
            continue;
        }
        // Only these three spellings are accepted, so a word like "TuTTe" is reported as an
        // unknown wheel.
        if (parola != "Tutte" && parola != "tutte" && parola != "TUTTE")
            return Errore{"ruota sconosciuta: \"" + std::string(parola) + "\""};
        for (const Ruota ruota : ruote_tutte())
            ruote.push_back(ruota);
    }
    // Text made only of blanks yields no words, so it fails here instead of producing a ticket
    // with no wheels.
    if (ruote.empty()) return Errore{"--ruote non indica alcuna ruota"};
    return ruote;
}

// The ticket the options describe, or why the game does not allow it.
Esito<Biglietto> biglietto_delle_opzioni(const OpzioniSchedina& opzioni) {
    // Numbers, then stakes, then wheels are read in this order, so only the first failing one is
    // reported.
    const auto numeri = leggi_numeri_giocati(opzioni.numeri);
    if (!numeri) return numeri.errore();
    const auto poste = sistemi::leggi_puntate(opzioni.puntate);
    if (!poste) return poste.errore();
    // The parser already forbids --tutte together with --ruote, so the only case left here is that
    // neither was given.
    if (!opzioni.tutte && opzioni.ruote.empty())
        return Errore{"indicare le ruote con --ruote, oppure --tutte"};
    const auto ruote =
        opzioni.tutte ? Esito<std::vector<Ruota>>(ruote_tutte()) : ruote_lette(opzioni.ruote);
    if (!ruote) return ruote.errore();
    RigaBiglietto riga{numeri.valore(), ruote.valore(), poste.valore(), std::nullopt};
    // The option's default of 0 means no fixed position, which leaves posizione empty; the option
    // check keeps any given value between 1 and 5.
    if (opzioni.posizione > 0) riga.posizione = opzioni.posizione;
    Biglietto biglietto{{std::move(riga)}};
    // The game's own rules on numbers, stakes and wheels are checked by problema_biglietto, which
    // returns the reason for a refusal.
    if (auto problema = problema_biglietto(biglietto))
        return Errore{"biglietto non valido: " + *problema};
    return biglietto;
}

// A ticket the game does not allow stops the parse: status 2, before any archive or data
// folder is looked up.
Biglietto biglietto_o_rifiuto(const OpzioniSchedina& opzioni) {
    auto biglietto = biglietto_delle_opzioni(opzioni);
    // Throwing from inside a CLI11 callback is what turns a refused ticket into a parse error
    // rather than a runtime failure.
    if (!biglietto) throw CLI::ValidationError(biglietto.errore().errore);
    return std::move(biglietto).valore();
}

std::string nome_quota(const QuotaSorte& quota) {
    // A row with a fixed position is labelled by that mode instead of by its sorte's name.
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
    // Only the first row is read, because biglietto_delle_opzioni always builds a ticket with
    // exactly one row.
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

int esegui_schedina(const Contesto& contesto, const OpzioniSchedina& opzioni,
                    const Biglietto& biglietto) {
    Json record = biglietto_in_json(biglietto);
    record["quote"] = quote_in_json(quote_biglietto(biglietto));
    return stampa_con_controllo(contesto, opzioni.controllo, biglietto, std::move(record));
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
    return registra_e_stampa(
        contesto,
        giocata_della_schedina(
            biglietto, opzioni.data.empty() ? data_locale_oggi() : opzioni.data, opzioni.colpi,
            opzioni.progressione ? Progressione::per_sorte : Progressione::fissa),
        "schedina non registrata: ");
}

}  // namespace

void registra_comandi_schedina(CLI::App& app, Contesto& contesto) {
    // The options are held through a shared pointer, which the callbacks and actions capture. This
    // keeps the fields the parser writes into alive after this function returns.
    const auto o = std::make_shared<OpzioniSchedina>();
    auto* schedina = app.add_subcommand(
        "schedina", "Una giocata propria: costo, probabilità esatte, verifica e storico");
    opzioni_del_biglietto(*schedina, *o);
    opzioni_di_controllo(*schedina, o->controllo);
    schedina->callback([&contesto, o] {
        // Pricing needs no archive. The database is opened only when the check options ask for an
        // evening or the history.
        contesto.usa_database = o->controllo.apre_archivio();
        const Biglietto biglietto = biglietto_o_rifiuto(*o);
        // The ticket is captured by value, so the action still owns it after the callback returns.
        contesto.azione = [&contesto, o, biglietto] {
            return esegui_schedina(contesto, *o, biglietto);
        };
    });

    auto* registra = app.add_subcommand(
        "register-add-schedina",
        "Registra una giocata propria per 1 a 10 estrazioni (stato 1 se non viene registrata)");
    // The booking subcommand binds the same fields as "schedina", so both read the ticket from one
    // set of options.
    opzioni_del_biglietto(*registra, *o);
    registra->add_option("--colpi", o->colpi, "Estrazioni giocate, da 1 a 10 (1)")
        ->check(intero_tra(1, COLPI_MASSIMI_SCHEDINA));
    registra->add_flag("--progressione", o->progressione,
                       "Poste crescenti col piano di spesa (altrimenti fisse)");
    // An empty date means today. registra_schedina substitutes data_locale_oggi when the booking
    // is made.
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
