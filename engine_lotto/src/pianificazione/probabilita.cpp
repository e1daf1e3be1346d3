// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/pianificazione/probabilita.h"

#include <algorithm>
#include <array>

#include "engine_lotto/biglietto.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/numeri_lotto.h"
#include "engine_lotto/pianificazione/motore_pianificazione.h"
#include "engine_lotto/progressione_poste.h"
#include "testi.h"

namespace quirenza {

namespace {

constexpr int NUMERI_IN_GIOCO = NUMERO_MASSIMO;
constexpr int NUMERI_ESTRATTI = 5;

bool in_gioco(int n) {
    return n >= 1 && n <= NUMERI_IN_GIOCO;
}

// The distinct numbers of the list that can be drawn.
std::vector<int> distinti_in_gioco(std::span<const int> numeri) {
    std::vector<int> distinti;
    for (const int n : numeri) {
        if (in_gioco(n) && std::ranges::find(distinti, n) == distinti.end()) distinti.push_back(n);
    }
    return distinti;
}

// Ways of drawing the wheel's five numbers so that no fixed number comes out and no ticket
// has two of its numbers out. Only the ticket numbers that are not fixed can be among the
// drawn ones, at most one per ticket; the rest of the five come from the numbers the slip
// does not play. Each subset of those ticket numbers is counted once, by increasing index.
class ContaEstrazioniPerdenti {
public:
    // giocati collects the fixed numbers and then each ticket number once. Only ticket numbers
    // that are neither fixed nor already seen become candidates. liberi_ counts the numbers the
    // slip does not play at all.
    ContaEstrazioniPerdenti(std::span<const int> fissi, std::span<const Terzina> ticket)
        : ticket_(ticket.begin(), ticket.end()) {
        std::vector<int> giocati = distinti_in_gioco(fissi);
        for (const Terzina& t : ticket) {
            for (const int n : t) {
                if (in_gioco(n) && std::ranges::find(giocati, n) == giocati.end()) {
                    giocati.push_back(n);
                    candidati_.push_back(n);
                }
            }
        }
        liberi_ = NUMERI_IN_GIOCO - static_cast<int>(giocati.size());
    }

    double conta() { return estendi(0); }

private:
    // Counts the draws in which the chosen candidates are the only ticket numbers that come out,
    // with the remaining numbers of the five taken from liberi_. Extending only with higher
    // indexes counts each subset once. A choice that pays a ticket is not extended, since every
    // larger set would pay it too.
    double estendi(std::size_t da) {
        // C(liberi_, 5 - chosen) ways fill the rest of the draw; when five are chosen this is the
        // single draw they form.
        double modi = combinazioni(liberi_, NUMERI_ESTRATTI - static_cast<int>(scelti_.size()));
        if (static_cast<int>(scelti_.size()) == NUMERI_ESTRATTI) return modi;
        for (std::size_t i = da; i < candidati_.size(); ++i) {
            scelti_.push_back(candidati_[i]);
            if (nessun_ticket_pagato()) modi += estendi(i + 1);
            scelti_.pop_back();
        }
        return modi;
    }

    bool nessun_ticket_pagato() const {
        return std::ranges::none_of(ticket_, [this](const Terzina& t) {
            int usciti = 0;
            for (std::size_t k = 0; k < t.size(); ++k) {
                // A number repeated within a triple counts once, so a triple such as {7, 7, 12}
                // needs both 7 and 12 to come out.
                const bool ripetuto = std::find(t.begin(), t.begin() + k, t[k]) != t.begin() + k;
                if (!ripetuto && std::ranges::find(scelti_, t[k]) != scelti_.end()) ++usciti;
            }
            return usciti >= 2;
        });
    }

    std::vector<Terzina> ticket_;
    std::vector<int> candidati_;
    std::vector<int> scelti_;
    int liberi_ = NUMERI_IN_GIOCO;
};

}  // namespace

// Exactly two of the triple come out: there are 3 ways to pick the pair, times C(87, 3) ways to
// draw the other three outside the triple.
double probabilita_ambo_terzina() {
    return 3 * combinazioni(87, 3) / combinazioni(NUMERI_IN_GIOCO, NUMERI_ESTRATTI);
}

// All three of the triple come out, and the other two numbers are drawn from the 87 outside it.
double probabilita_terno_terzina() {
    return combinazioni(87, 2) / combinazioni(NUMERI_IN_GIOCO, NUMERI_ESTRATTI);
}

double rendimento_ambata() {
    // Each fixed number holds its share of the stake and comes out with chance 5/90.
    return PREMIO_NETTO_AMBATA_SINGOLA * NUMERI_ESTRATTI / NUMERI_IN_GIOCO;
}

// Return per euro of a triple ticket with half its stake on the ambo and half on the terno, hence
// the division by 2. When all three numbers come out, the terno pays together with its three ambi.
double rendimento_terzina() {
    return (probabilita_ambo_terzina() * PREMIO_NETTO_AMBO_TERZINA +
            probabilita_terno_terzina() *
                (PREMIO_NETTO_TERNO_TERZINA + 3 * PREMIO_NETTO_AMBO_TERZINA)) /
           2;
}

// The two returns are averaged, weighted by their share of the spend. Stakes of 1.00 with 10
// tickets give (2 × ambata + 10 × triple) / 12. A spend of 0 or less gives 0.
double rendimento_distinta(double a, double t, int biglietti) {
    const double spesa = 2 * a + biglietti * t;
    if (spesa <= 0) return 0.0;
    return (2 * a * rendimento_ambata() + biglietti * t * rendimento_terzina()) / spesa;
}

// A shot pays nothing when the main wheel loses and the twin wheel, which carries only the ambate,
// draws none of the distinct fixed numbers. The two wheels are drawn independently, so the
// probabilities multiply.
double probabilita_colpo_senza_premi(std::span<const int> fissi, std::span<const Terzina> ticket) {
    const double tutte = combinazioni(NUMERI_IN_GIOCO, NUMERI_ESTRATTI);
    const int fissi_in_gioco = static_cast<int>(distinti_in_gioco(fissi).size());
    const double gemella = combinazioni(NUMERI_IN_GIOCO - fissi_in_gioco, NUMERI_ESTRATTI) / tutte;
    const double ruota = ContaEstrazioniPerdenti(fissi, ticket).conta() / tutte;
    return ruota * gemella;
}

QuoteProgressione quote_progressione(std::span<const double> costi_colpi, double rendimento,
                                     double senza_premi) {
    QuoteProgressione quote;
    quote.rendimento_per_euro = rendimento;
    // Each shot is played only when every shot before it paid nothing; the draws are
    // independent, so that happens with chance senza_premi to the number of shots before.
    double arriva = 1.0;
    // Example: costs {12, 18, 27} and senza_premi 0.9 give an expected spend of 12 + 16.2 + 21.87
    // = 50.07 and a chance of no prize over all three shots of 0.729.
    for (const double costo : costi_colpi) {
        quote.spesa_attesa += arriva * costo;
        arriva *= senza_premi;
    }
    // The expected loss is the expected spend times the part of each euro that is not returned.
    quote.perdita_attesa = quote.spesa_attesa * (1.0 - rendimento);
    quote.probabilita_nessun_premio = arriva;
    return quote;
}

// The ambo and terno triples are joined into one ticket list, and each shot up to max_colpi is
// priced at the suggestion's own first-shot stakes.
QuoteProgressione quote_suggerimento(const Suggerimento& suggerimento, int max_colpi) {
    const Pronostico& pronostico = suggerimento.pronostico;
    std::vector<Terzina> ticket = pronostico.terzine_ambo;
    ticket.insert(ticket.end(), pronostico.terzine_terno.begin(), pronostico.terzine_terno.end());
    const int biglietti = static_cast<int>(ticket.size());
    const double a = suggerimento.costo_amb;
    const double t = suggerimento.costo_tkt;

    std::vector<double> costi;
    for (int colpo = 1; colpo <= max_colpi; ++colpo)
        costi.push_back(costo_colpo_scalato(a, t, biglietti, colpo));
    return quote_progressione(costi, rendimento_distinta(a, t, biglietti),
                              probabilita_colpo_senza_premi(pronostico.capigioco_fissi, ticket));
}

// The wording switches between singular and plural according to `colpi`.
std::string testo_quote_distinta(const QuoteProgressione& quote, int colpi) {
    const std::string percento = testi::numero("%.1f%%", quote.probabilita_nessun_premio * 100);
    return "Rendimento atteso: " + format_eur(quote.rendimento_per_euro * 100) +
           " € ogni 100 € giocati\n" + "Probabilità che " +
           (colpi == 1 ? std::string("il colpo finisca")
                       : "i " + std::to_string(colpi) + " colpi finiscano") +
           " senza alcun premio: " + percento + "\n" +
           testo_perdita_attesa(quote.perdita_attesa, "sull'intera progressione");
}

std::string testo_perdita_attesa(double perdita_attesa_eur, std::string_view di_cosa) {
    return "Perdita attesa " + std::string(di_cosa) + ": " + format_eur(perdita_attesa_eur) +
           " € (in media, secondo le probabilità reali del gioco)";
}

double perdita_attesa_basket(const Basket& basket, int max_colpi) {
    double perdita = 0.0;
    for (const auto& [ruota, suggerimento] : basket.risultati_ruote)
        perdita += quote_suggerimento(suggerimento, max_colpi).perdita_attesa;
    return perdita;
}

std::string testo_perdita_attesa_basket(const Basket& basket, int max_colpi) {
    return testo_perdita_attesa(perdita_attesa_basket(basket, max_colpi),
                                "del basket sull'intera progressione");
}

// Assumes one shot's effective spend for each of the CONCORSI_ANNUI draws in a year.
double perdita_attesa_annua_target(const TargetProfit& piano, const Suggerimento& suggerimento,
                                   int max_colpi) {
    const QuoteProgressione quote = quote_suggerimento(suggerimento, max_colpi);
    return CONCORSI_ANNUI * piano.spesa_effettiva_colpo * (1.0 - quote.rendimento_per_euro);
}

std::string testo_perdita_attesa_target(const Suggerimento& suggerimento, int max_colpi) {
    std::string testo =
        testo_perdita_attesa(quote_suggerimento(suggerimento, max_colpi).perdita_attesa,
                             "sull'intera progressione") +
        "\n";
    if (const auto oltre = testo_posta_oltre_limite(suggerimento, max_colpi))
        testo += *oltre + "\n";
    return testo;
}

// Only the last shot is checked, with at least shot 1, using the larger of the two first-shot
// stakes scaled to that shot.
std::optional<std::string> testo_posta_oltre_limite(const Suggerimento& suggerimento,
                                                    int max_colpi) {
    const int ultimo = std::max(1, max_colpi);
    const double posta =
        posta_scalata(std::max(suggerimento.costo_amb, suggerimento.costo_tkt), ultimo);
    if (posta <= LIMITI_GIOCO.costo_massimo_biglietto) return std::nullopt;
    return "⛔ Al colpo " + std::to_string(ultimo) + " un biglietto di questa distinta costerebbe " +
           format_eur(posta) + " €, oltre i " + format_eur(LIMITI_GIOCO.costo_massimo_biglietto) +
           " € che un biglietto può portare: nessuna ricevitoria la accetta così com'è.";
}

}  // namespace quirenza
