// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/registro/registrazione_basket.h"

#include <algorithm>
#include <utility>

#include "engine_lotto/formato_euro.h"
#include "engine_lotto/registro/biglietto_giocata.h"
#include "engine_lotto/registro/distinta_letta.h"
#include "testi.h"

namespace quirenza {

// Adds up, for each planned bet, what costo_dei_colpi charges from shot 1 through that bet's
// max_colpi. The result is the most the whole basket can cost if no shot ever wins. Refused wheels
// add nothing; an empty plan gives 0.
double PianoBasket::impegno() const {
    double totale = 0.0;
    for (const GiocataDaRegistrare& giocata : da_registrare)
        totale += costo_dei_colpi(giocata.biglietto, 1, giocata.max_colpi);
    return totale;
}

// Builds the plan without writing anything. A slip that cannot be read, or a wheel that already
// has an open position, goes into rifiutate and the loop moves on. A database error during the
// open-position check instead ends the whole call with that error.
Esito<PianoBasket> prepara_registrazione_basket(const MotoreRegistro& motore, const Basket& basket,
                                                const std::string& profilo, int max_colpi,
                                                const std::string& data_inizio) {
    PianoBasket piano;
    for (const auto& [nome, suggerimento] : basket.risultati_ruote) {
        const auto ruota = Ruota::da_testo(nome);
        if (!ruota) continue;  // the basket only ever names wheels of the game
        // The suggestion's text is used twice: it is parsed into the ticket here, and it is kept
        // unchanged as the slip stored with the bet.
        const std::string& distinta = suggerimento.spiegazione_testuale;
        auto biglietto = leggi_biglietto_stampato(distinta, *ruota);
        if (!biglietto) {
            piano.rifiutate.push_back({*ruota, biglietto.errore().errore});
            continue;
        }
        // The outer Esito carries a database failure. An inner value is the refusal message of a
        // position that is already open. No inner value means the wheel is free.
        const auto gia_attiva = motore.posizione_gia_attiva(*ruota, profilo);
        if (!gia_attiva) return gia_attiva.errore();
        if (gia_attiva.valore()) {
            piano.rifiutate.push_back({*ruota, *gia_attiva.valore()});
            continue;
        }
        // Every wheel's bet gets the same start date, profile and max_colpi, and the ticket is
        // always wrapped with Progressione::piano.
        piano.da_registrare.push_back({data_inizio,
                                       *ruota,
                                       profilo,
                                       max_colpi,
                                       {std::move(biglietto).valore(), Progressione::piano},
                                       distinta});
    }
    return piano;
}

// Each planned bet is registered on its own, so one failure neither stops nor undoes the others.
// The wheels refused while planning are copied first, so the report lists every wheel that did not
// make it.
EsitoRegistrazioneBasket registra_basket(const MotoreRegistro& motore, const PianoBasket& piano) {
    EsitoRegistrazioneBasket esito{{}, piano.rifiutate};
    for (const GiocataDaRegistrare& giocata : piano.da_registrare) {
        const auto registrata = motore.registra_giocata(giocata);
        if (!registrata) {
            esito.rifiutate.push_back({giocata.ruota, registrata.errore().errore});
        } else if (!registrata->success || !registrata->new_id) {
            esito.rifiutate.push_back({giocata.ruota, registrata->msg});
        } else {
            esito.registrate.push_back({giocata.ruota, *registrata->new_id});
        }
    }
    return esito;
}

namespace {

// "• ROMA non registrata — <reason on one line>" for each refused wheel, each on its own line.
std::string righe_rifiutate(const std::vector<RuotaRifiutata>& rifiutate) {
    // Newlines inside a reason become spaces so each refused wheel stays on one line. Each entry
    // starts with a newline, so whatever text it is appended to ends first. An empty list gives an
    // empty string.
    std::string testo;
    for (const RuotaRifiutata& rifiutata : rifiutate) {
        std::string motivo = rifiutata.motivo;
        std::ranges::replace(motivo, '\n', ' ');
        testo += "\n• ";
        testo += testi::maiuscolo(rifiutata.ruota.nome());
        testo += " non registrata — ";
        testo += motivo;
    }
    return testo;
}

// Picks singular or plural: 1 gives "1 giocata", while 0 and 2 give "0 giocate" and "2 giocate".
std::string quante_giocate(std::size_t quante) {
    std::string testo = std::to_string(quante);
    testo += quante == 1 ? " giocata" : " giocate";
    return testo;
}

}  // namespace

// With bets on Roma and Bari the question reads "2 giocate, una per ruota (ROMA, BARI)", followed
// by the whole progression's maximum cost and then the refused wheels. An empty plan yields "0
// giocate" with empty parentheses.
std::string domanda_registrazione_basket(const PianoBasket& piano) {
    std::string ruote;
    for (const GiocataDaRegistrare& giocata : piano.da_registrare) {
        if (!ruote.empty()) ruote += ", ";
        ruote += testi::maiuscolo(giocata.ruota.nome());
    }
    return "Registrare nel CRM il basket come " + quante_giocate(piano.da_registrare.size()) +
           ", una per ruota (" + ruote + ")?\nL'intera progressione impegna al massimo " +
           format_eur(piano.impegno()) + " €." + righe_rifiutate(piano.rifiutate);
}

// With ids 12 on Roma and 13 on Bari the text is "2 giocate (#12 ROMA, #13 BARI).". Refused wheels
// are appended after it in either case.
std::string testo_registrazione_basket(const EsitoRegistrazioneBasket& esito) {
    std::string testo;
    if (esito.registrate.empty()) {
        testo = "❌ Nessuna giocata del basket registrata.";
    } else {
        testo = "✅ Basket registrato nel CRM: " + quante_giocate(esito.registrate.size()) + " (";
        for (std::size_t i = 0; i < esito.registrate.size(); ++i) {
            if (i > 0) testo += ", ";
            testo += '#';
            testo += std::to_string(esito.registrate[i].id);
            testo += ' ';
            testo += testi::maiuscolo(esito.registrate[i].ruota.nome());
        }
        testo += ").";
    }
    return testo + righe_rifiutate(esito.rifiutate);
}

}  // namespace quirenza
