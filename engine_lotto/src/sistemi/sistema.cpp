// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/sistemi/sistema.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>

#include "engine_lotto/biglietto.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/numeri_lotto.h"
#include "sistemi/sottoinsiemi.h"

namespace quirenza::sistemi {

namespace {

// The M-subsets a verification walks, one and many.
constexpr std::array<std::string_view, 6> GRUPPO = {"",      "",         "coppia",
                                                    "terna", "quaterna", "cinquina"};
constexpr std::array<std::string_view, 6> GRUPPI = {"",      "",         "coppie",
                                                    "terne", "quaterne", "cinquine"};

// Returns the message for the first number that is out of range or repeated, or an empty string
// when all pass. The range check comes before the lookup because `visto` is indexed by the number
// itself.
std::string errore_numeri(std::span<const int> numeri) {
    std::vector<bool> visto(POSTI_PER_NUMERO, false);
    for (const int n : numeri) {
        if (n < NUMERO_MINIMO || n > NUMERO_MASSIMO) {
            return "il numero " + std::to_string(n) + " non è fra 1 e 90";
        }
        if (visto[n]) return "il numero " + std::to_string(n) + " è ripetuto";
        visto[n] = true;
    }
    return {};
}

// Reads `*r.garanzia` unchecked, so it must only be called when a guarantee is set. The checks run
// in order and the first failure is returned. The article is "un" only for sorte 3 and "una"
// otherwise.
std::string errore_garanzia(const RichiestaSistema& r, int v) {
    const Garanzia g = *r.garanzia;
    if (g.sorte < 2 || g.sorte > SORTE_MASSIMA_GARANZIA)
        return "la garanzia può essere ambo, terno o quaterna";
    if (g.sorte > r.classe) {
        return "un biglietto di " + std::to_string(r.classe) + " numeri non può garantire " +
               (g.sorte == 3 ? "un " : "una ") +
               std::string(nome_sorte(static_cast<Sorte>(g.sorte - 1)));
    }
    // `se_escono` must lie between `sorte` and the numbers drawn per wheel. Together with `sorte
    // >= 2`, this keeps it in 2..5, the only indices of `GRUPPO` and `GRUPPI` that hold names.
    if (g.se_escono < g.sorte || g.se_escono > ESTRATTI_PER_RUOTA) {
        return "\"se escono\" va da " + std::to_string(g.sorte) + " a 5: ne escono 5 per ruota";
    }
    if (g.se_escono > v) {
        return "non possono uscirne " + std::to_string(g.se_escono) + " se ne scegli " +
               std::to_string(v);
    }
    if (v > POSIZIONI_MASSIME) {
        return "un sistema ridotto si fa su al massimo " + std::to_string(POSIZIONI_MASSIME) +
               " numeri, non " + std::to_string(v);
    }
    return {};
}

// Walks the set bits from the lowest, clearing each in turn, and bit i stands for `numeri[i]`.
// With `numeri` sorted, the result is ascending: mask 0b1010 over {3, 7, 12, 40} gives {7, 40}.
std::vector<int> numeri_del_biglietto(Maschera biglietto, std::span<const int> numeri) {
    std::vector<int> scelti;
    for (; biglietto != 0; biglietto &= biglietto - 1)
        scelti.push_back(numeri[static_cast<std::size_t>(std::countr_zero(biglietto))]);
    return scelti;
}

// Enumerates all C(v, classe) index combinations in lexicographic order. Each step finds the
// rightmost index below its ceiling `v - classe + i`, increments it, and resets the following
// indices to consecutive values. For v=4 and classe=2 this gives {0,1} {0,2} {0,3} {1,2} {1,3}
// {2,3}, and the loop stops once every index sits at its ceiling. It relies on `classe <= v`.
std::vector<std::vector<int>> biglietti_integrali(std::span<const int> numeri, int classe) {
    std::vector<std::vector<int>> biglietti;
    std::vector<int> indice(static_cast<std::size_t>(classe));
    for (int i = 0; i < classe; ++i)
        indice[static_cast<std::size_t>(i)] = i;
    const int v = static_cast<int>(numeri.size());
    while (true) {
        auto& biglietto = biglietti.emplace_back();
        for (const int i : indice)
            biglietto.push_back(numeri[static_cast<std::size_t>(i)]);
        int i = classe - 1;
        while (i >= 0 && indice[static_cast<std::size_t>(i)] == v - classe + i)
            --i;
        if (i < 0) return biglietti;
        ++indice[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < classe; ++j)
            indice[static_cast<std::size_t>(j)] = indice[static_cast<std::size_t>(j - 1)] + 1;
    }
}

}  // namespace

Esito<std::vector<int>> leggi_numeri(std::string_view testo) {
    // No number yet is the request's to refuse, with the size a system needs.
    if (parole_della_giocata(testo).empty()) return std::vector<int>{};
    // Parse errors from the shared reader get the same prefix as the request errors.
    auto numeri = leggi_numeri_giocati(testo);
    if (!numeri) return Errore{"Sistema non valido: " + numeri.errore().errore};
    return numeri;
}

// Each check runs only while no earlier one has failed, so the first message in this order is the
// one reported.
EsitoVuoto controlla_richiesta(const RichiestaSistema& r) {
    const int v = static_cast<int>(r.numeri.size());
    std::string errore = errore_numeri(r.numeri);
    if (errore.empty() && v == 0) errore = "scegli almeno due numeri";
    if (errore.empty() && (r.classe < CLASSE_MINIMA || r.classe > CLASSE_MASSIMA))
        errore = "un biglietto ha da 2 a 10 numeri, non " + std::to_string(r.classe);
    if (errore.empty() && r.classe > v) {
        errore = "biglietti di " + std::to_string(r.classe) + " numeri su soli " +
                 std::to_string(v) + " numeri scelti";
    }
    if (errore.empty() && r.garanzia) errore = errore_garanzia(r, v);
    // The size cap applies only to the full system, i.e. when there is no guarantee. For example,
    // 20 numbers in tickets of 5 gives C(20,5) = 15504 tickets to compare with the limit.
    if (errore.empty() && !r.garanzia && binomiale(v, r.classe) > BIGLIETTI_MASSIMI_INTEGRALE) {
        errore = "l'integrale di " + std::to_string(v) + " numeri a " + std::to_string(r.classe) +
                 " ha " + intero_con_migliaia(binomiale(v, r.classe)) + " biglietti: al massimo " +
                 intero_con_migliaia(BIGLIETTI_MASSIMI_INTEGRALE);
    }
    if (!errore.empty()) return Errore{"Sistema non valido: " + errore};
    return Nulla{};
}

Esito<Sistema> costruisci_sistema(const RichiestaSistema& richiesta,
                                  const OpzioniRicerca& opzioni) {
    if (auto controllo = controlla_richiesta(richiesta); !controllo) return controllo.errore();
    Sistema sistema{richiesta.numeri, richiesta.classe, richiesta.garanzia, {}, {}, 0};
    // Sorting first makes mask bit i mean the i-th smallest number. This way every ticket is
    // built, or decoded from a mask, in ascending order.
    std::ranges::sort(sistema.numeri);
    const int v = static_cast<int>(sistema.numeri.size());
    if (!richiesta.garanzia) {
        sistema.biglietti = biglietti_integrali(sistema.numeri, sistema.classe);
        // The full system is its own lower bound: it has exactly C(v, classe) tickets.
        sistema.limite_inferiore = sistema.biglietti.size();
        return sistema;
    }
    const auto maschere = cerca_sistema(v, sistema.classe, *richiesta.garanzia, opzioni);
    sistema.verifica = verifica_garanzia(v, maschere, *richiesta.garanzia);
    // `verifica` was assigned just above, so it can be dereferenced here. An unverified result is
    // refused rather than shown.
    if (!sistema.verifica->verificata) {
        return Errore{"Il sistema trovato non rispetta la garanzia: non viene mostrato"};
    }
    sistema.limite_inferiore = limite_inferiore(v, sistema.classe, *richiesta.garanzia);
    for (const Maschera m : maschere)
        sistema.biglietti.push_back(numeri_del_biglietto(m, sistema.numeri));
    // Sorts the tickets lexicographically as vectors of ints.
    std::ranges::sort(sistema.biglietti);
    return sistema;
}

// Pads each number to two digits and joins them with " - ": {5, 23} becomes "[ 05 - 23 ]".
std::string testo_biglietto(std::span<const int> biglietto) {
    std::string testo = "[ ";
    for (std::size_t i = 0; i < biglietto.size(); ++i) {
        char cifre[8];
        std::snprintf(cifre, sizeof cifre, "%02d", biglietto[i]);
        testo += (i == 0 ? "" : " - ") + std::string(cifre);
    }
    return testo + " ]";
}

std::string testo_biglietti(const Sistema& sistema) {
    std::string testo;
    for (const auto& biglietto : sistema.biglietti)
        testo += testo_biglietto(biglietto) + "\n";
    return testo;
}

// Without a guarantee or a verification, the text describes the full system. Otherwise the count
// of M-subsets checked picks the singular name from `GRUPPO` when it is one, and the plural from
// `GRUPPI` with thousands separators when it is more.
std::string testo_verifica(const Sistema& sistema) {
    const int v = static_cast<int>(sistema.numeri.size());
    if (!sistema.garanzia || !sistema.verifica) {
        return "integrale: ogni combinazione di " + std::to_string(sistema.classe) + " dei " +
               std::to_string(v) + " numeri";
    }
    const auto casi = sistema.verifica->casi_verificati;
    const auto m = static_cast<std::size_t>(sistema.garanzia->se_escono);
    const std::string su =
        casi == 1 ? " sull'unica " + std::string(GRUPPO[m])
                  : " su tutte le " + intero_con_migliaia(casi) + " " + std::string(GRUPPI[m]);
    return std::string(sistema.verifica->verificata ? "verificata" : "NON verificata") + su +
           " dei " + std::to_string(v) + " numeri";
}

}  // namespace quirenza::sistemi
