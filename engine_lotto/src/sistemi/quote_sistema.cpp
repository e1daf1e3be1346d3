// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/sistemi/quote_sistema.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine_lotto/formato_euro.h"
#include "engine_lotto/importi.h"
#include "engine_lotto/numeri_lotto.h"
#include "sistemi/sottoinsiemi.h"
#include "testi.h"

namespace quirenza::sistemi {

namespace {

// Gross prize per euro of the smallest play of each bet type on one wheel, and the share of a
// win left after the 8 % withholding.
constexpr std::array<double, SORTI + 1> PREMIO_LORDO = {0.0,    11.232,   250.0,
                                                        4500.0, 120000.0, 6000000.0};
constexpr double QUOTA_NETTA = 0.92;

constexpr std::array<std::string_view, SORTI + 1> ARTICOLI = {"", "l'", "l'", "il ", "la ", "la "};
constexpr std::array<std::string_view, SORTI + 1> UN = {"", "un ", "un ", "un ", "una ", "una "};

double casi_estrazione() {
    return static_cast<double>(binomiale(NUMERO_MASSIMO, ESTRATTI_PER_RUOTA));
}

// Chance that the draw meets the chosen numbers in exactly one given set of `d` of them.
double probabilita_intersezione(int v, int d) {
    return static_cast<double>(binomiale(NUMERO_MASSIMO - v, ESTRATTI_PER_RUOTA - d)) /
           casi_estrazione();
}

bool multiplo_del_passo(double puntata) {
    const double passi = puntata / PASSO_PUNTATA;
    return std::abs(passi - std::round(passi)) < 1e-9;
}

std::string percentuale(double p) {
    std::string testo = testi::numero("%.2f", p * 100);
    std::ranges::replace(testo, '.', ',');
    return testo + " %";
}

}  // namespace

double Puntate::totale() const {
    double somma = 0.0;
    for (const double p : per_sorte)
        somma += p;
    return somma;
}

Esito<Puntate> leggi_puntate(std::string_view testo) {
    Puntate puntate;
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        const auto fine = std::min(testo.find(' ', inizio), testo.size());
        const auto voce = testo.substr(inizio, fine - inizio);
        inizio = fine + 1;
        if (voce.empty()) continue;
        const auto uguale = voce.find('=');
        const auto sorte = sorte_da_nome(voce.substr(0, uguale));
        if (uguale == std::string_view::npos || !sorte) {
            return Errore{"Puntata non valida: \"" + std::string(voce) +
                          "\" (scrivi per esempio ambo=1 terno=0,50)"};
        }
        const auto importo = leggi_importo(voce.substr(uguale + 1));
        if (!importo) return Errore{messaggio_importo_non_valido(voce.substr(uguale + 1))};
        puntate.per_sorte[static_cast<std::size_t>(*sorte)] += *importo;
    }
    if (puntate.totale() <= 0) return Errore{"Indica almeno una puntata, per esempio ambo=1"};
    return puntate;
}

EsitoVuoto controlla_puntate(const Puntate& puntate, int classe) {
    for (int sorte = 1; sorte <= SORTI; ++sorte) {
        const double p = puntate.per_sorte[static_cast<std::size_t>(sorte)];
        if (p == 0) continue;
        if (sorte > classe) {
            return Errore{
                "Puntata non valida: " + std::string(ARTICOLI[static_cast<std::size_t>(sorte)]) +
                std::string(nome_sorte(sorte)) + " vuole almeno " + std::to_string(sorte) +
                " numeri per biglietto"};
        }
        if (p < 0 || !multiplo_del_passo(p)) {
            return Errore{"Puntata non valida: " + format_eur(p) + " € per " +
                          std::string(ARTICOLI[static_cast<std::size_t>(sorte)]) +
                          std::string(nome_sorte(sorte)) + " (si gioca a multipli di 0,50 €)"};
        }
    }
    const double totale = puntate.totale();
    if (totale < PUNTATA_MINIMA_BIGLIETTO || totale > PUNTATA_MASSIMA_BIGLIETTO) {
        return Errore{"Puntata non valida: " + format_eur(totale) +
                      " € a biglietto (da 1,00 a 200,00 €)"};
    }
    return Nulla{};
}

Puntate puntate_predefinite(const Sistema& sistema) {
    Puntate puntate;
    puntate.per_sorte[static_cast<std::size_t>(sistema.garanzia ? sistema.garanzia->sorte : 2)] =
        1.0;
    return puntate;
}

double probabilita_condizione(int v, int se_escono) {
    double p = 0.0;
    for (int d = se_escono; d <= std::min(v, ESTRATTI_PER_RUOTA); ++d)
        p += static_cast<double>(binomiale(v, d)) * probabilita_intersezione(v, d);
    return p;
}

double su_piu_ruote(double p, int ruote) {
    return 1.0 - std::pow(1.0 - p, ruote);
}

std::array<double, SORTI + 1> probabilita_vincite(const Sistema& sistema) {
    std::array<double, SORTI + 1> p{};
    const int v = static_cast<int>(sistema.numeri.size());
    const int massimo = std::min(sistema.classe, SORTI);
    if (!sistema.garanzia || v > POSIZIONI_MASSIME) {
        // Every k of the numbers is a ticket: a win of j needs only j of them drawn.
        for (int j = 1; j <= massimo; ++j)
            p[static_cast<std::size_t>(j)] = probabilita_condizione(v, j);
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
        per_ogni_sottoinsieme(maschera_piena(v), d, [&](Maschera usciti) {
            int presi = 0;
            for (const Maschera m : maschere)
                presi = std::max(presi, std::popcount(m & usciti));
            for (int j = 1; j <= std::min(presi, massimo); ++j)
                p[static_cast<std::size_t>(j)] += peso;
            return false;
        });
    }
    return p;
}

double rendimento_sorte(int sorte) {
    const double p =
        static_cast<double>(binomiale(NUMERO_MASSIMO - sorte, ESTRATTI_PER_RUOTA - sorte)) /
        casi_estrazione();
    return PREMIO_LORDO[static_cast<std::size_t>(sorte)] * QUOTA_NETTA * p;
}

double rendimento_puntate(const Puntate& puntate) {
    double ritorno = 0.0;
    for (int sorte = 1; sorte <= SORTI; ++sorte)
        ritorno += puntate.per_sorte[static_cast<std::size_t>(sorte)] * rendimento_sorte(sorte);
    return puntate.totale() > 0 ? ritorno / puntate.totale() : 0.0;
}

double costo_sistema(const Sistema& sistema, const Puntate& puntate) {
    return static_cast<double>(sistema.biglietti.size()) * puntate.totale();
}

std::string riepilogo_sistema(const Sistema& sistema, const Puntate& puntate, int ruote) {
    const int v = static_cast<int>(sistema.numeri.size());
    const auto su_ruote = [&](double p) {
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
    for (int sorte = 1; sorte <= SORTI; ++sorte) {
        if (puntate.per_sorte[static_cast<std::size_t>(sorte)] <= 0) continue;
        almeno += std::string(almeno.empty() ? "Almeno " : ", almeno ") +
                  std::string(UN[static_cast<std::size_t>(sorte)]) +
                  std::string(nome_sorte(sorte)) + ": " +
                  su_ruote(vincite[static_cast<std::size_t>(sorte)]);
    }
    if (!almeno.empty()) testo += almeno + ". ";
    return testo + "Costo " + format_eur(costo_sistema(sistema, puntate)) +
           " €; ogni 100 € giocati rendono in media " +
           format_eur(rendimento_puntate(puntate) * 100) +
           " € (nessun sistema cambia questa cifra).";
}

}  // namespace quirenza::sistemi
