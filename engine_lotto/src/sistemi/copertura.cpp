// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/sistemi/copertura.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "sistemi/sottoinsiemi.h"

namespace quirenza::sistemi {

std::uint64_t binomiale(int n, int k) {
    if (k < 0 || n < 0 || k > n) return 0;
    k = std::min(k, n - k);
    unsigned __int128 risultato = 1;
    for (int i = 1; i <= k; ++i) {
        risultato = risultato * static_cast<unsigned>(n - k + i) / static_cast<unsigned>(i);
    }
    return risultato > std::numeric_limits<std::uint64_t>::max()
               ? std::numeric_limits<std::uint64_t>::max()
               : static_cast<std::uint64_t>(risultato);
}

EsitoVerifica verifica_garanzia(int v, std::span<const Maschera> biglietti, Garanzia garanzia) {
    const Maschera tutte = maschera_piena(v);
    std::vector<bool> coperti(binomiale(v, garanzia.sorte), false);
    for (const Maschera biglietto : biglietti) {
        per_ogni_sottoinsieme(biglietto & tutte, garanzia.sorte, [&](Maschera parte) {
            coperti[rango(parte)] = true;
            return false;
        });
    }
    EsitoVerifica esito;
    per_ogni_sottoinsieme(tutte, garanzia.se_escono, [&](Maschera usciti) {
        ++esito.casi_verificati;
        const bool risposto = per_ogni_sottoinsieme(
            usciti, garanzia.sorte, [&](Maschera parte) { return bool{coperti[rango(parte)]}; });
        if (!risposto && !esito.scoperto) esito.scoperto = usciti;
        return false;
    });
    esito.verificata = !esito.scoperto;
    return esito;
}

namespace {

// ceil(v/k ceil((v-1)/(k-1) ... ceil((v-t+1)/(k-t+1))))
std::uint64_t limite_schonheim(int v, int k, int t) {
    std::uint64_t limite = 1;
    for (int i = t - 1; i >= 0; --i) {
        const auto numeratore = static_cast<std::uint64_t>(v - i) * limite;
        const auto denominatore = static_cast<std::uint64_t>(k - i);
        limite = (numeratore + denominatore - 1) / denominatore;
    }
    return limite;
}

// Each ticket answers at most the M-subsets that share P or more numbers with it.
std::uint64_t limite_di_conteggio(int v, int k, Garanzia garanzia) {
    std::uint64_t risposti = 0;
    for (int comuni = garanzia.sorte; comuni <= std::min(k, garanzia.se_escono); ++comuni) {
        risposti += binomiale(k, comuni) * binomiale(v - k, garanzia.se_escono - comuni);
    }
    const std::uint64_t casi = binomiale(v, garanzia.se_escono);
    return risposti == 0 ? 0 : (casi + risposti - 1) / risposti;
}

// For an ambo: the pairs held by some ticket form a graph with no M numbers free of pairs, so
// its complement has no M-clique and, by Turán, the graph has at least the pairs of M-1 groups
// of near-equal size; each ticket holds C(k,2) of them.
std::uint64_t limite_di_turan(int v, int k, int se_escono) {
    const int gruppi = se_escono - 1;
    std::uint64_t coppie = 0;
    for (int g = 0; g < gruppi; ++g) {
        const int dimensione = v / gruppi + (g < v % gruppi ? 1 : 0);
        coppie += binomiale(dimensione, 2);
    }
    const std::uint64_t per_biglietto = binomiale(k, 2);
    return (coppie + per_biglietto - 1) / per_biglietto;
}

}  // namespace

std::uint64_t limite_inferiore(int v, int k, Garanzia garanzia) {
    if (garanzia.se_escono == garanzia.sorte) return limite_schonheim(v, k, garanzia.sorte);
    std::uint64_t limite = limite_di_conteggio(v, k, garanzia);
    if (garanzia.sorte == 2) limite = std::max(limite, limite_di_turan(v, k, garanzia.se_escono));
    return limite;
}

}  // namespace quirenza::sistemi
