// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/sistemi/quote_sistema.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "engine_lotto/formato_euro.h"
#include "engine_lotto/importi.h"
#include "engine_lotto/numeri_lotto.h"
#include "engine_lotto/quote_biglietto.h"
#include "sistemi/sottoinsiemi.h"
#include "testi.h"

namespace quirenza::sistemi {

namespace {

// Turns a lottery system (its sorted numbers, tickets and optional guarantee) plus the stakes put
// on each ticket into figures and text. Stakes come from words like "ambo=1"; win and condition
// probabilities come from counting draws that meet the chosen numbers in each possible set;
// summaries, headers, the text for the counter and the CSV all price the system as tickets times
// the total stake of one ticket. UN holds the article placed before each sorte name, in SORTI
// order.
constexpr std::array<std::string_view, SORTI.size()> UN = {"un ", "un ", "un ", "una ", "una "};

double casi_estrazione() {
    // Every draw on one wheel is an equally likely choice of ESTRATTI_PER_RUOTA numbers out of
    // NUMERO_MASSIMO.
    return static_cast<double>(binomiale(NUMERO_MASSIMO, ESTRATTI_PER_RUOTA));
}

// Chance that the draw meets the chosen numbers in exactly one given set of `d` of them.
double probabilita_intersezione(int v, int d) {
    // The other ESTRATTI_PER_RUOTA - d drawn numbers must all come from the NUMERO_MASSIMO - v
    // numbers not chosen, so only one fixed set of d chosen numbers is met.
    return static_cast<double>(binomiale(NUMERO_MASSIMO - v, ESTRATTI_PER_RUOTA - d)) /
           casi_estrazione();
}

std::string percentuale(double p) {
    std::string testo = testi::numero("%.2f", p * 100);
    // Writes a decimal comma, so 0.1234 becomes "12,34 %".
    std::ranges::replace(testo, '.', ',');
    return testo + " %";
}

double totale(const Poste& poste) {
    double somma = 0.0;
    for (const double p : poste)
        somma += p;
    return somma;
}

RigaBiglietto riga(std::vector<int> numeri, const Poste& poste, std::span<const Ruota> ruote) {
    return RigaBiglietto{std::move(numeri), {ruote.begin(), ruote.end()}, poste, std::nullopt};
}

}  // namespace

Esito<Poste> leggi_puntate(std::string_view testo) {
    Poste poste{};
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        // When no space is left, find gives npos and min turns it into the end of the text, so the
        // last word is still read and inizio = fine + 1 ends the loop.
        const auto fine = std::min(testo.find(' ', inizio), testo.size());
        const auto voce = testo.substr(inizio, fine - inizio);
        inizio = fine + 1;
        // Consecutive spaces produce empty words, which are skipped rather than rejected.
        if (voce.empty()) continue;
        const auto uguale = voce.find('=');
        // A word with no '=' or with an unknown sorte name fails the whole parse, not just that
        // word.
        const auto sorte = uguale == std::string_view::npos
                               ? std::nullopt
                               : sorte_da_testo(voce.substr(0, uguale));
        if (!sorte) {
            return Errore{"Puntata non valida: \"" + std::string(voce) +
                          "\" (scrivi per esempio ambo=1 terno=0,50)"};
        }
        const auto importo = leggi_importo(voce.substr(uguale + 1));
        if (!importo) return Errore{messaggio_importo_non_valido(voce.substr(uguale + 1))};
        // Amounts given more than once for the same sorte add up instead of replacing each other.
        poste[indice_sorte(*sorte)] += *importo;
    }
    // Empty text, or only zero amounts, leaves nothing to play and is rejected.
    if (totale(poste) <= 0) return Errore{"Indica almeno una puntata, per esempio ambo=1"};
    return poste;
}

Poste puntate_predefinite(const std::optional<Garanzia>& garanzia) {
    Poste poste{};
    // Garanzia::sorte counts from 1, hence the -1; without a guarantee the unit stake goes to
    // index 1.
    poste[static_cast<std::size_t>(garanzia ? garanzia->sorte - 1 : 1)] = 1.0;
    return poste;
}

Biglietto biglietto_del_sistema(const Sistema& sistema, const Poste& poste,
                                std::span<const Ruota> ruote) {
    Biglietto biglietto;
    for (const auto& numeri : sistema.biglietti)
        biglietto.righe.push_back(riga(numeri, poste, ruote));
    return biglietto;
}

std::optional<std::string> problema_puntate(int classe, const Poste& poste,
                                            std::span<const Ruota> ruote) {
    // Every ticket has the same size and stakes: one of them stands for all.
    std::vector<int> numeri(static_cast<std::size_t>(std::max(classe, 0)));
    // Any numbers of the right count will do, since only the ticket size and stakes are checked;
    // max keeps a negative classe from sizing the vector.
    std::iota(numeri.begin(), numeri.end(), NUMERO_MINIMO);
    // With no wheels chosen the check runs on the first wheel, so the ticket is never judged for
    // lacking one.
    const std::vector<Ruota> una{Ruota::tutte().front()};
    return problema_biglietto(
        Biglietto{{riga(numeri, poste, ruote.empty() ? std::span<const Ruota>(una) : ruote)}});
}

double probabilita_condizione(int v, int se_escono) {
    double p = 0.0;
    // Each of the C(v, d) sets of d chosen numbers is met with the same probability; d runs from
    // the threshold up to the smaller of v and the numbers drawn.
    for (int d = se_escono; d <= std::min(v, ESTRATTI_PER_RUOTA); ++d)
        p += static_cast<double>(binomiale(v, d)) * probabilita_intersezione(v, d);
    return p;
}

double su_piu_ruote(double p, int ruote) {
    // Wheels are treated as independent: p = 0.1 on 2 wheels gives 1 - 0.9^2 = 0.19.
    return 1.0 - std::pow(1.0 - p, ruote);
}

std::array<double, SORTI.size()> probabilita_vincite(const Sistema& sistema) {
    std::array<double, SORTI.size()> p{};
    const int v = static_cast<int>(sistema.numeri.size());
    const int massimo = std::min<int>(sistema.classe, SORTI.size());
    // Integral systems, and systems too wide to enumerate, use the closed formula instead of
    // checking tickets one by one.
    if (!sistema.garanzia || v > POSIZIONI_MASSIME) {
        // Every k of the numbers is a ticket: a win of j needs only j of them drawn.
        for (int j = 1; j <= massimo; ++j)
            p[static_cast<std::size_t>(j - 1)] = probabilita_condizione(v, j);
        return p;
    }
    std::vector<Maschera> maschere;
    for (const auto& biglietto : sistema.biglietti) {
        Maschera m = 0;
        for (const int n : biglietto)
            m |= Maschera{1} << (std::ranges::lower_bound(sistema.numeri, n) -
                                 sistema.numeri.begin());
        maschere.push_back(m);
    }
    for (int d = 1; d <= std::min(v, ESTRATTI_PER_RUOTA); ++d) {
        const double peso = probabilita_intersezione(v, d);
        // Each set of d drawn positions has probability peso; the ticket sharing the most drawn
        // numbers decides the wins, so with a best overlap of 3 the wins j = 1, 2, 3 each gain
        // peso, capped at massimo.
        per_ogni_sottoinsieme(maschera_piena(v), d, [&](Maschera usciti) {
            int presi = 0;
            for (const Maschera m : maschere)
                presi = std::max(presi, std::popcount(m & usciti));
            for (int j = 1; j <= std::min(presi, massimo); ++j)
                p[static_cast<std::size_t>(j - 1)] += peso;
            return false;
        });
    }
    return p;
}

double rendimento_netto_poste(const Poste& poste) {
    double ritorno = 0.0;
    for (const Sorte sorte : SORTI)
        ritorno += poste[indice_sorte(sorte)] * rendimento_netto_sorte(sorte);
    // Stake-weighted average of the net return of each sorte; when every stake is zero the result
    // is 0 instead of a division by zero.
    return totale(poste) > 0 ? ritorno / totale(poste) : 0.0;
}

std::string riepilogo_sistema(const Sistema& sistema, const Poste& poste, int ruote) {
    const int v = static_cast<int>(sistema.numeri.size());
    const auto su_ruote = [&](double p) {
        // The figure over several wheels is added only when more than one wheel is played.
        return percentuale(p) + (ruote > 1 ? " (" + percentuale(su_piu_ruote(p, ruote)) + " su " +
                                                 std::to_string(ruote) + " ruote)"
                                           : "");
    };
    std::string testo;
    if (sistema.garanzia) {
        testo = "La condizione (almeno " + std::to_string(sistema.garanzia->se_escono) + " dei " +
                std::to_string(v) + " numeri fra i 5 estratti) si verifica nel " +
                su_ruote(probabilita_condizione(v, sistema.garanzia->se_escono)) +
                " delle estrazioni su una ruota. ";
    }
    const auto vincite = probabilita_vincite(sistema);
    std::string almeno;
    for (const Sorte sorte : SORTI) {
        if (poste[indice_sorte(sorte)] <= 0) continue;
        almeno += std::string(almeno.empty() ? "Almeno " : ", almeno ") +
                  std::string(UN[indice_sorte(sorte)]) + std::string(nome_sorte(sorte)) + ": " +
                  su_ruote(vincite[indice_sorte(sorte)]);
    }
    if (!almeno.empty()) testo += almeno + ". ";
    // Each ticket carries the same stakes, so the cost is the ticket count times one ticket's
    // total.
    const double costo = static_cast<double>(sistema.biglietti.size()) * totale(poste);
    return testo + "Costo " + format_eur(costo) + " €; ogni 100 € giocati rendono in media " +
           format_eur(rendimento_netto_poste(poste) * 100) +
           " € (nessun sistema cambia questa cifra).";
}

namespace {

std::string nomi_ruote(std::span<const Ruota> ruote, std::string_view tra) {
    std::string testo;
    for (const Ruota ruota : ruote) {
        if (!testo.empty()) testo += tra;
        testo += ruota.nome();
    }
    return testo;
}

std::string descrizione(const Sistema& sistema) {
    const auto v = std::to_string(sistema.numeri.size());
    const auto k = std::to_string(sistema.classe);
    const auto n = std::to_string(sistema.biglietti.size());
    if (!sistema.garanzia)
        return "Sistema integrale di " + v + " numeri: " + n + " biglietti da " + k;
    // garanzia->sorte counts from 1, while Sorte values count from 0.
    return "Sistema ridotto di " + v + " numeri, " +
           std::string(nome_sorte(static_cast<Sorte>(sistema.garanzia->sorte - 1))) +
           " se escono " + std::to_string(sistema.garanzia->se_escono) + ": " + n +
           " biglietti da " + k;
}

}  // namespace

std::string intestazione_sistema(const Sistema& sistema, const Poste& poste,
                                 std::span<const Ruota> ruote) {
    std::string poste_testo;
    for (const Sorte sorte : SORTI) {
        if (poste[indice_sorte(sorte)] <= 0) continue;
        if (!poste_testo.empty()) poste_testo += ", ";
        poste_testo += nome_sorte(sorte);
        poste_testo += ' ';
        poste_testo += format_eur(poste[indice_sorte(sorte)]);
        poste_testo += " €";
    }
    const double costo = static_cast<double>(sistema.biglietti.size()) * totale(poste);
    // Without wheels the header still prints, saying they are yet to be chosen.
    return descrizione(sistema) +
           "\nRuote: " + (ruote.empty() ? "da scegliere" : nomi_ruote(ruote, ", ")) +
           "\nPoste di ogni biglietto: " + poste_testo + "\nCosto totale: " + format_eur(costo) +
           " €";
}

std::string testo_per_ricevitoria(const Sistema& sistema, const Poste& poste,
                                  std::span<const Ruota> ruote) {
    return intestazione_sistema(sistema, poste, ruote) + "\n\n" + testo_biglietti(sistema);
}

std::string csv_sistema(const Sistema& sistema, const Poste& poste, std::span<const Ruota> ruote) {
    std::string csv = "Biglietto;Numeri;Ruote";
    for (const Sorte sorte : SORTI) {
        std::string nome(nome_sorte(sorte));
        // Shifts the first letter of the sorte name from lowercase to uppercase for the column
        // heading.
        nome[0] = static_cast<char>(nome[0] - 'a' + 'A');
        csv += ';';
        csv += nome;
    }
    csv += ";Costo\n";
    const std::string ruote_testo = nomi_ruote(ruote, " ");
    for (std::size_t i = 0; i < sistema.biglietti.size(); ++i) {
        std::string numeri;
        for (const int n : sistema.biglietti[i]) {
            if (!numeri.empty()) numeri += ' ';
            numeri += std::to_string(n);
        }
        csv += std::to_string(i + 1);
        for (const std::string& cella : {numeri, ruote_testo}) {
            csv += ';';
            csv += cella;
        }
        // One column per sorte in SORTI order, zeros included, so every row lines up with the
        // heading; the last column is the ticket's total stake.
        for (const double posta : poste) {
            csv += ';';
            csv += format_eur(posta);
        }
        csv += ';';
        csv += format_eur(totale(poste));
        csv += '\n';
    }
    return csv;
}

}  // namespace quirenza::sistemi
