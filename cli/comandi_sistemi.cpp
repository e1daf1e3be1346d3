// SPDX-License-Identifier: GPL-3.0-or-later
// sistema: an integral or reduced system over the chosen numbers, its odds and cost, its check
// on an evening and its history; register-add-sistema books it as one bet.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "biglietto_giocato.h"
#include "contesto.h"
#include "engine_lotto/biglietto.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/registro/giocata_schedina.h"
#include "engine_lotto/registro/giocata_sistema.h"
#include "engine_lotto/sistemi/quote_sistema.h"
#include "engine_lotto/sistemi/sistema.h"
#include "json_record.h"

namespace quirenza::cli {

namespace {

using namespace quirenza::sistemi;

// Reads the options of "sistema" and "register-add-sistema" into a SistemaChiesto, which holds the
// request, the wheels and the stakes, and refuses it at parse time if anything is invalid. The
// search for the system itself runs later, inside the stored action, through costruisci_sistema,
// limited by --secondi and seeded by --seme. A search failure at that point ends the command
// through fallisci rather than as a parse error. The result is either printed with its odds, cost,
// guarantee and summary, plus the optional check on an evening or the archive, or booked as one
// bet for 1 to COLPI_MASSIMI_SCHEDINA draws. Both subcommands bind one shared OpzioniSistema.
struct OpzioniSistema {
    std::string numeri;
    int classe = 0;
    bool integrale = false;
    std::string garanzia;
    int se_escono = 0;
    int secondi = 2;
    std::uint64_t seme = 1;
    std::string puntate;
    std::vector<std::string> ruote;
    bool tutte = false;
    OpzioniControllo controllo;
    std::string data;  // the day the bet is booked on
    int colpi = 1;
};

// What the options ask for, read and checked before any archive is looked up.
struct SistemaChiesto {
    // The request, the wheels and the stakes read and checked from the options. They are captured
    // by value in the action, so the search works on exactly what was validated.
    RichiestaSistema richiesta;
    std::vector<Ruota> ruote;
    Poste poste;
};

// Wheels typed one per value or several in one value, blanks or commas between them.
Esito<std::vector<Ruota>> ruote_scritte(const std::vector<std::string>& valori) {
    std::vector<Ruota> ruote;
    for (const std::string& valore : valori) {
        // The string is split on blanks and commas. For example, "Bari,Roma  Napoli" gives Bari,
        // Roma and Napoli, and the empty pieces left between consecutive separators are skipped.
        std::size_t inizio = 0;
        while (inizio < valore.size()) {
            auto fine = valore.find_first_of(" ,", inizio);
            if (fine == std::string::npos) fine = valore.size();
            const std::string nome = valore.substr(inizio, fine - inizio);
            // Skipping the separator can move inizio one past the end when the last name runs to
            // the end of the string. That ends the loop.
            inizio = fine + 1;
            if (nome.empty()) continue;
            const auto ruota = Ruota::da_testo(nome);
            if (!ruota) return Errore{"ruota sconosciuta: \"" + nome + "\""};
            // Repeated wheels are dropped and first-seen order is kept. No values at all give an
            // empty list, not an error; sistema_o_rifiuto decides whether wheels are required.
            if (std::ranges::find(ruote, *ruota) == ruote.end()) ruote.push_back(*ruota);
        }
    }
    return ruote;
}

Esito<RichiestaSistema> richiesta(const OpzioniSistema& o) {
    auto numeri = leggi_numeri(o.numeri);
    if (!numeri) return numeri.errore();
    RichiestaSistema r{std::move(numeri).valore(), o.classe, std::nullopt};
    // Exactly one of the two must be given. Neither gives false == false, and both give true ==
    // true; both cases are refused.
    if (o.integrale == !o.garanzia.empty()) {
        return Errore{"indicare --integrale oppure --garanzia (ambo, terno o quaterna)"};
    }
    if (!o.integrale) {
        const auto sorte = sorte_da_testo(o.garanzia);
        if (!sorte)
            return Errore{"garanzia sconosciuta: \"" + o.garanzia + "\" (ambo, terno o quaterna)"};
        const int p = numeri_della_sorte(*sorte);
        // When --se-escono is not given (0), it defaults to the sorte's own count. For example, a
        // terno guarantee gives Garanzia{3, 3}, and adding --se-escono 5 gives Garanzia{3, 5}.
        r.garanzia = Garanzia{p, o.se_escono == 0 ? p : o.se_escono};
    }
    // The combination of numbers, class and guarantee is validated by controlla_richiesta before
    // anything is built.
    if (auto controllo = controlla_richiesta(r); !controllo) return controllo.errore();
    return r;
}

Json in_json(const Sistema& sistema, const Poste& poste, std::span<const Ruota> ruote) {
    Json biglietti = Json::array();
    for (const auto& b : sistema.biglietti)
        biglietti.push_back(b);
    Json vincite = Json::object();
    const auto probabilita = probabilita_vincite(sistema);
    for (const Sorte sorte : SORTI)
        if (numeri_della_sorte(sorte) <= sistema.classe)
            vincite[std::string(nome_sorte(sorte))] = probabilita[indice_sorte(sorte)];
    Json nomi_ruote = Json::array();
    for (const Ruota r : ruote)
        nomi_ruote.push_back(std::string(r.nome()));
    const auto giocato = biglietto_del_sistema(sistema, poste, ruote);
    const int v = static_cast<int>(sistema.numeri.size());
    Json record{{"biglietti", biglietti}};
    if (sistema.garanzia) {
        record["garanzia"] = {
            {"sorte", nome_sorte(static_cast<Sorte>(sistema.garanzia->sorte - 1))},
            {"se_escono", sistema.garanzia->se_escono},
            {"verificata", sistema.verifica->verificata},
            {"casi_verificati", sistema.verifica->casi_verificati}};
    } else {
        record["garanzia"] = nullptr;
    }
    record["limite_inferiore"] = sistema.limite_inferiore;
    // An integral system has no condition, so this field is JSON null.
    record["probabilita_condizione"] =
        sistema.garanzia ? Json(probabilita_condizione(v, sistema.garanzia->se_escono)) : Json();
    record["costo"] = giocato.costo();
    // The stakes' net return is scaled by 100 to express it per 100 staked.
    record["rendimento_atteso"] = rendimento_netto_poste(poste) * 100;
    record["numeri"] = sistema.numeri;
    record["classe"] = sistema.classe;
    record["ruote"] = nomi_ruote;
    record["probabilita_vincite"] = vincite;
    record["verifica"] = testo_verifica(sistema);
    record["riepilogo"] = riepilogo_sistema(sistema, poste, static_cast<int>(ruote.size()));
    return record;
}

Esito<SistemaChiesto> sistema_chiesto(const OpzioniSistema& o) {
    auto r = richiesta(o);
    if (!r) return r.errore();
    // The wheels may come out empty here when neither option is given; only a check or a booking
    // requires them.
    auto ruote = o.tutte ? Esito<std::vector<Ruota>>(ruote_tutte()) : ruote_scritte(o.ruote);
    if (!ruote) return ruote.errore();
    // Stakes default from the guarantee. A given --puntate replaces them entirely rather than
    // adding to them.
    Poste poste = puntate_predefinite(r->garanzia);
    if (!o.puntate.empty()) {
        const auto lette = leggi_puntate(o.puntate);
        if (!lette) return lette.errore();
        poste = *lette;
    }
    // The stakes are checked against the ticket class and the number of wheels they are played on.
    if (const auto problema = problema_puntate(r->classe, poste, *ruote))
        return Errore{"Puntata non valida: " + *problema};
    return SistemaChiesto{std::move(r).valore(), std::move(ruote).valore(), poste};
}

// A request that cannot be met stops the parse: status 2, before any archive or data folder
// is looked up. The draws are played on wheels, so a check or a booking needs them.
SistemaChiesto sistema_o_rifiuto(const OpzioniSistema& o, bool servono_ruote) {
    auto chiesto = sistema_chiesto(o);
    if (!chiesto) throw CLI::ValidationError(chiesto.errore().errore);
    // "sistema" passes whether the check opens the archive, and register-add-sistema always passes
    // true. So only a plain display of the system works without wheels.
    if (servono_ruote && chiesto->ruote.empty())
        throw CLI::ValidationError("indicare le ruote con --ruote, oppure --tutte");
    return std::move(chiesto).valore();
}

Esito<Sistema> cerca(const OpzioniSistema& o, const RichiestaSistema& r) {
    OpzioniRicerca ricerca;
    ricerca.seme = o.seme;
    // --secondi bounds the search's running time, between 1 and 600 seconds per the option check.
    ricerca.tempo = std::chrono::seconds(o.secondi);
    return costruisci_sistema(r, ricerca);
}

int esegui_sistema(const Contesto& contesto, const OpzioniSistema& o, const SistemaChiesto& c) {
    const auto sistema = cerca(o, c.richiesta);
    // The search runs only when the action executes, after parsing has finished.
    if (!sistema) return fallisci(sistema.errore().errore);
    return stampa_con_controllo(contesto, o.controllo,
                                biglietto_del_sistema(*sistema, c.poste, c.ruote),
                                in_json(*sistema, c.poste, c.ruote));
}

int registra_sistema(const Contesto& contesto, const OpzioniSistema& o, const SistemaChiesto& c) {
    // The booking runs its own search with the same seed and time limit, then records the system
    // it finds.
    const auto sistema = cerca(o, c.richiesta);
    if (!sistema) return fallisci(sistema.errore().errore);
    return registra_e_stampa(
        contesto,
        giocata_del_sistema(*sistema, c.poste, c.ruote,
                            o.data.empty() ? data_locale_oggi() : o.data, o.colpi),
        "sistema non registrato: ", in_json(*sistema, c.poste, c.ruote));
}

// The options that describe the system, shared by the commands that show and book it.
void opzioni_del_sistema(CLI::App& comando, OpzioniSistema& o) {
    comando.add_option("--numeri", o.numeri, "I numeri scelti, per esempio \"1 2 15 42\"")
        ->required();
    comando.add_option("--classe", o.classe, "Numeri di ogni biglietto (da 2 a 10)")
        ->required()
        ->check(intero_tra(CLASSE_MINIMA, CLASSE_MASSIMA));
    auto* integrale = comando.add_flag("--integrale", o.integrale, "Tutte le combinazioni");
    auto* garanzia =
        comando.add_option("--garanzia", o.garanzia, "Sorte garantita: ambo, terno o quaterna");
    // Passing both options is also caught by the parser, before richiesta checks that exactly one
    // is present.
    integrale->excludes(garanzia);
    comando
        .add_option("--se-escono", o.se_escono,
                    "Numeri scelti estratti perché la garanzia valga (predefinito: la sorte)")
        ->check(intero_tra(2, ESTRATTI_PER_RUOTA))
        ->needs(garanzia);
    comando.add_option("--secondi", o.secondi, "Tempo massimo della ricerca (predefinito 2)")
        ->check(intero_tra(1, 600));
    comando.add_option("--seme", o.seme, "Seme della ricerca (predefinito 1)")
        ->check(naturale_64());
    comando.add_option("--puntate", o.puntate,
                       "Poste di ogni biglietto, per esempio \"ambo=1 terno=0,50\"");
    auto* ruote = comando.add_option("--ruote", o.ruote, "Ruote giocate, per esempio Bari Roma");
    comando.add_flag("--tutte", o.tutte, "Le dieci ruote regionali")->excludes(ruote);
}

}  // namespace

void registra_comandi_sistemi(CLI::App& app, Contesto& contesto) {
    const auto o = std::make_shared<OpzioniSistema>();
    auto* sistema = app.add_subcommand(
        "sistema",
        "Sistema integrale o ridotto con garanzia verificata sui numeri scelti; con --data lo "
        "verifica su un'estrazione, con --storico su tutto l'archivio");
    opzioni_del_sistema(*sistema, *o);
    opzioni_di_controllo(*sistema, o->controllo);
    sistema->callback([&contesto, o] {
        contesto.usa_database = o->controllo.apre_archivio();
        // Wheels are required exactly when the archive is opened, that is, when the system will be
        // checked against draws.
        const SistemaChiesto chiesto = sistema_o_rifiuto(*o, o->controllo.apre_archivio());
        // The validated request is copied into the action, so later changes to the shared options
        // do not affect it.
        contesto.azione = [&contesto, o, chiesto] { return esegui_sistema(contesto, *o, chiesto); };
    });

    auto* registra = app.add_subcommand(
        "register-add-sistema",
        "Registra il sistema come una giocata di tanti biglietti, per 1 a 10 estrazioni a poste "
        "fisse (stato 1 se non viene registrato)");
    opzioni_del_sistema(*registra, *o);
    registra->add_option("--colpi", o->colpi, "Estrazioni giocate, da 1 a 10 (1)")
        ->check(intero_tra(1, COLPI_MASSIMI_SCHEDINA));
    registra->add_option("--data", o->data, "Data della giocata AAAA-MM-GG, al più oggi (oggi)")
        ->transform(data_fino_a_oggi());
    registra->callback([&contesto, o] {
        const SistemaChiesto chiesto = sistema_o_rifiuto(*o, true);
        contesto.azione = [&contesto, o, chiesto] {
            return registra_sistema(contesto, *o, chiesto);
        };
    });
}

}  // namespace quirenza::cli
