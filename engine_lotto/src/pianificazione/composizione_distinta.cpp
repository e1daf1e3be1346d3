// SPDX-License-Identifier: GPL-3.0-or-later
// Stake scaling and the texts of the bet slip and of the basket.
#include "pianificazione/composizione_distinta.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine_lotto/formato_euro.h"
#include "testi.h"

namespace quirenza::distinta {

namespace {

// Stakes never go below 1.00 and change only in 0.50 steps.
constexpr double POSTA_MINIMA = 1.0;
constexpr double PASSO_POSTA = 0.5;
constexpr std::size_t LARGHEZZA_SEPARATORE_DISTINTA = 70;
constexpr std::size_t LARGHEZZA_SEPARATORE_BASKET = 55;

bool abbassa_posta(double& posta) {
    if (posta <= POSTA_MINIMA) return false;
    posta -= PASSO_POSTA;
    return true;
}

using testi::maiuscolo;

// Pads to two digits, so 7 gives "07". Numbers with more digits are written in full.
std::string due_cifre(int numero) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", numero);
    return buffer;
}

std::string una_decimale(double valore) {
    return testi::numero("%.1f", valore);
}

std::string separatore(std::size_t larghezza) {
    return std::string(larghezza, '=') + '\n';
}

// Each number is written with two digits and joined by `giunzione`. An empty list gives an empty
// text.
template <class Numeri>
std::string unisci_numeri(const Numeri& numeri, std::string_view giunzione) {
    std::string testo;
    for (const int numero : numeri) {
        if (!testo.empty()) testo += giunzione;
        testo += due_cifre(numero);
    }
    return testo;
}

// Both ambata lines carry the same two fixed numbers; only the wheel and the stake line differ.
std::string riga_ambata(const Poste& poste, std::string_view ruota, const Pronostico& pronostico) {
    const auto [f1, f2] = pronostico.capigioco_fissi;
    return "   • " + format_eur(poste.costo_amb) + " € su " + maiuscolo(ruota) + " -> [ " +
           due_cifre(f1) + ", " + due_cifre(f2) + " ]\n";
}

std::string riga_ticket(int numero, const std::string& posta, const std::string& mezza_posta,
                        const std::string& ruota, const Terzina& terzina) {
    return "   • Ticket " + std::to_string(numero) + ": " + posta + " € su " + ruota +
           " -> Ambo (" + mezza_posta + "€), Terno (" + mezza_posta + "€): [ " +
           unisci_numeri(terzina, " - ") + " ]\n";
}

// Ambo triples come first, then terno triples, each numbered on from 3. Every line shows half of
// the ticket stake on the ambo and half on the terno.
std::string righe_ticket(const DatiDistinta& dati, const Pronostico& pronostico) {
    const std::string posta = format_eur(dati.poste.costo_tkt);
    const std::string mezza_posta = format_eur(dati.poste.costo_tkt / 2);
    const std::string ruota = maiuscolo(dati.ruota);
    std::string righe;
    int numero_ticket = 3;  // tickets 1 and 2 are the two ambate
    for (const auto* famiglia : {&pronostico.terzine_ambo, &pronostico.terzine_terno}) {
        for (const Terzina& terzina : *famiglia) {
            righe += riga_ticket(numero_ticket++, posta, mezza_posta, ruota, terzina);
        }
    }
    return righe;
}

std::string riga_costo_totale(int max_colpi, double costo_totale) {
    return "🛡️ COSTO TOTALE IMPEGNATO PER I " + std::to_string(max_colpi) +
           " COLPI: " + format_eur(costo_totale) + " €\n";
}

// The part of a slip after its last separator: the ambata and ticket lines and the costs.
std::string_view coda_distinta(std::string_view distinta) {
    // Without a separator the whole slip is kept. Otherwise the text starts just after the last
    // separator, so the header and the number mass are left out.
    const std::string separatore_distinta(LARGHEZZA_SEPARATORE_DISTINTA, '=');
    const auto inizio = distinta.rfind(separatore_distinta);
    if (inizio == std::string_view::npos) return distinta;
    return distinta.substr(inizio + separatore_distinta.size());
}

}  // namespace

Esito<Poste> scala_poste(double budget, const PianoSpesa& piano, int ticket) {
    if (!std::isfinite(budget)) {
        return Errore{"Budget non valido: inserire un importo numerico finito."};
    }
    if (budget > BUDGET_MASSIMO) {
        return Errore{"Budget non valido: l'importo supera " + format_eur(BUDGET_MASSIMO) + " €."};
    }
    // How many times the minimum plan fits the budget, in 0.50 steps.
    const double volte_il_minimo = budget / std::max(1.0, piano.costo_totale_assoluto);
    // Rounds down to a 0.50 step, so 2.7 becomes 2.5, with 1.00 as the floor. Dividing by at least
    // 1.0 keeps a plan that costs nothing from dividing by zero.
    const double passo = std::max(POSTA_MINIMA, std::floor(volte_il_minimo * 2.0) / 2.0);
    Poste poste{passo, passo};
    // The ticket stake goes down to the minimum before the ambata stake is touched.
    while (costo_progressione(poste, ticket, piano.piano) > budget) {
        // The loop ends once both stakes are at 1.00, even when the progression still exceeds the
        // budget.
        if (!abbassa_posta(poste.costo_tkt) && !abbassa_posta(poste.costo_amb)) break;
    }
    return poste;
}

// Only each row's shot number is used. costo_colpo_scalato prices that shot from the first-shot
// stakes, and the shots' costs are summed.
double costo_progressione(const Poste& poste, int ticket, std::span<const RigaPiano> piano) {
    double totale = 0.0;
    for (const RigaPiano& riga : piano) {
        totale += costo_colpo_scalato(poste.costo_amb, poste.costo_tkt, ticket, riga.colpo);
    }
    return totale;
}

// The recommended label is empty unless the wheel is the suggested one. The two ambata lines are
// for the wheel and its twin.
std::string testo_distinta(const DatiDistinta& dati, const Pronostico& pronostico) {
    const auto [f1, f2] = pronostico.capigioco_fissi;
    const std::string etichetta_consigliata =
        dati.ruota_consigliata ? " 🌟 [SCELTA MIGLIORE SUGGERITA D'AI]" : "";
    return "🎯 DISTINTA DI GIOCATA UFFICIALE - " + std::string(dati.profilo) + "\n" +
           "Ruota: " + maiuscolo(dati.ruota) + etichetta_consigliata +
           " (Paracadute: " + maiuscolo(dati.ruota_gemella) + ")\n" +
           separatore(LARGHEZZA_SEPARATORE_DISTINTA) + "📌 MASSA NUMERICA (" +
           std::to_string(pronostico.massa_numerica.size()) + " Num): [ " +
           unisci_numeri(pronostico.massa_numerica, ", ") + " ]\n" +
           "👑 PERNI FISSI: F1=" + due_cifre(f1) + " | F2=" + due_cifre(f2) + "\n" +
           separatore(LARGHEZZA_SEPARATORE_DISTINTA) + "\n" +
           "1. TICKET AMBATE (Recupero Spese):\n" +
           riga_ambata(dati.poste, dati.ruota, pronostico) +
           riga_ambata(dati.poste, dati.ruota_gemella, pronostico) + "\n" +
           "2. TICKET ORTOGONALI AMBO/TERNO (FILTRATI D'ÉLITE):\n" +
           righe_ticket(dati, pronostico) + "\n" +
           "💳 COSTO EFFETTIVO 1ª GIOCATA: " + format_eur(dati.costo_effettivo) + " €\n" +
           riga_costo_totale(dati.max_colpi, dati.costo_totale_progressione);
}

// Example: minimi {10, 0, 20}, pesi {1, 2, 3} and budget 60 give somma_minimi 30 and somma_pesi 4,
// since the unplayable wheel's weight is left out. The rest is 30 and the shares are 0.25, 0 and
// 0.75, so the budgets are 17.5, 0 and 42.5, which add up to 60.
std::vector<BudgetRuota> ripartisci_budget(std::span<const double> minimi,
                                           std::span<const double> pesi, double budget) {
    double somma_minimi = 0.0;
    double somma_pesi = 0.0;
    for (std::size_t i = 0; i < minimi.size(); ++i) {
        somma_minimi += minimi[i];
        somma_pesi += minimi[i] > 0.0 ? pesi[i] : 0.0;
    }
    // A budget below the sum of the minimums leaves nothing to share. A budget that is not finite
    // passes through unchanged.
    const double resto = std::isfinite(budget) ? std::max(0.0, budget - somma_minimi) : budget;
    std::vector<BudgetRuota> budget_ruote;
    budget_ruote.reserve(minimi.size());
    for (std::size_t i = 0; i < minimi.size(); ++i) {
        // An unplayable wheel gets share 0, and so does every wheel when the playable weights add
        // up to 0.
        const double quota = minimi[i] > 0.0 && somma_pesi > 0.0 ? pesi[i] / somma_pesi : 0.0;
        budget_ruote.push_back({minimi[i] + resto * quota, quota});
    }
    return budget_ruote;
}

// A wheel whose suggestion failed gets an error line and adds nothing to the costs. The other
// wheels get their budget breakdown, and then each one's slip tail is appended in the same order.
Basket componi_basket(std::span<const QuotaRuota> quote, double budget_globale, int max_colpi) {
    Basket basket;
    std::string testo =
        "🛒 BASKET PORTFOLIO MULTIRUOTA (OTTIMIZZAZIONE MARKOWITZ)\n"
        "💰 BUDGET MASSIMO GLOBALE: " +
        format_eur(budget_globale) + " € | STOP LOSS: " + std::to_string(max_colpi) + " COLPI\n" +
        separatore(LARGHEZZA_SEPARATORE_BASKET);
    for (const QuotaRuota& quota : quote) {
        if (!quota.suggerimento) {
            testo += "• " + maiuscolo(quota.ruota) + ": nessuna quota del budget\n";
            testo += "⚠️ Errore per " + quota.ruota + ": " +
                     quota.suggerimento.errore().errore + "\n\n";
            continue;
        }
        testo += "• " + maiuscolo(quota.ruota) + ": Quota Budget " + format_eur(quota.budget) +
                 " € (minimo " + format_eur(quota.minimo) + " € + Peso Sharpe " +
                 una_decimale(quota.quota * 100) + "% del resto)\n";
        const Suggerimento& suggerimento = quota.suggerimento.valore();
        basket.costo_effettivo_totale += suggerimento.costo_effettivo;
        basket.costo_totale_progressione += suggerimento.costo_totale_progressione;
        basket.risultati_ruote.emplace_back(quota.ruota, suggerimento);
    }
    for (const auto& [ruota, suggerimento] : basket.risultati_ruote) {
        testo += "\n";
        testo += coda_distinta(suggerimento.spiegazione_testuale);
    }
    // The basket conforms only when it has at least one slip and its whole progression fits the
    // global budget.
    basket.conforme =
        !basket.risultati_ruote.empty() && basket.costo_totale_progressione <= budget_globale;
    testo += '\n';
    testo += separatore(LARGHEZZA_SEPARATORE_BASKET);
    testo += "💳 COSTO EFFETTIVO 1ª GIOCATA GLOBALE: " + format_eur(basket.costo_effettivo_totale) +
             " €\n";
    testo += riga_costo_totale(max_colpi, basket.costo_totale_progressione);
    testo += quirenza::testo_verdetto_basket(basket, budget_globale);
    basket.spiegazione_testuale = std::move(testo);
    return basket;
}

}  // namespace quirenza::distinta

namespace quirenza {

// The checks run in order: no slip at all, then over budget, then conforming.
std::string testo_verdetto_basket(const Basket& basket, double budget_globale) {
    if (basket.risultati_ruote.empty())
        return "❌ NESSUNA DISTINTA GENERATA: vedi gli errori delle ruote qui sopra.\n";
    if (!basket.conforme) {
        return "⛔ BUDGET SUPERATO: la puntata minima impegna " +
               format_eur(basket.costo_totale_progressione) + " €, oltre il budget di " +
               format_eur(budget_globale) + " €.\n";
    }
    return "✅ RISPETTO BUDGET: CONFORME\n";
}

}  // namespace quirenza
