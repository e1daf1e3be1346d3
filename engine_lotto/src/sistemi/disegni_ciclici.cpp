// SPDX-License-Identifier: GPL-3.0-or-later
// Systems invariant under a rotation: the first n positions turn as x -> x+1 (mod n), the
// others stay put. A system made of whole orbits of tickets covers a t-subset exactly when it
// covers the t-subset's orbit, so the search chooses among orbits, n times fewer objects.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine_lotto/sistemi/copertura.h"
#include "sistemi/costruzioni.h"
#include "sistemi/sottoinsiemi.h"

namespace quirenza::sistemi {

namespace {

// Enumerating every k-subset stops being cheap beyond this many.
constexpr std::uint64_t SOTTOINSIEMI_MASSIMI = 60'000;
// Nodes of the exact search for one rotation, so that a hopeless one costs milliseconds.
constexpr long NODI_MASSIMI = 100'000;
// The rotations tried: cycles of at least this length, at most this many fixed positions.
constexpr int LUNGHEZZA_MINIMA = 5;
constexpr int FISSI_MASSIMI = 2;

class Rotazione {
public:
    // `cicli` cycles of `lunghezza` positions each, turned together; the positions after them
    // stay fixed.
    Rotazione(int cicli, int lunghezza) : cicli_(cicli), lunghezza_(lunghezza) {}
    Maschera ruota(Maschera m) const {
        const Maschera giro = maschera_piena(lunghezza_);
        Maschera girata = m & ~maschera_piena(cicli_ * lunghezza_);
        for (int c = 0; c < cicli_; ++c) {
            const Maschera dentro = (m >> (c * lunghezza_)) & giro;
            girata |= (((dentro << 1) | (dentro >> (lunghezza_ - 1))) & giro) << (c * lunghezza_);
        }
        return girata;
    }
    // The smallest mask of the orbit stands for it; also how many masks the orbit has.
    std::pair<Maschera, int> rappresentante(Maschera m) const {
        Maschera minimo = m;
        Maschera corrente = m;
        for (int passo = 1; passo < lunghezza_; ++passo) {
            corrente = ruota(corrente);
            if (corrente == m) return {minimo, passo};
            minimo = std::min(minimo, corrente);
        }
        return {minimo, lunghezza_};
    }

private:
    int cicli_;
    int lunghezza_;
};

struct Orbita {
    Maschera rappresentante = 0;
    int lunghezza = 0;
};

// Every orbit of subsets of `dimensione` of the v positions, and the index of each orbit by
// its representative.
struct Orbite {
    std::vector<Orbita> elenco;
    std::unordered_map<Maschera, std::uint32_t> indice;
};

Orbite orbite(int v, int dimensione, const Rotazione& rotazione) {
    Orbite o;
    per_ogni_sottoinsieme(maschera_piena(v), dimensione, [&](Maschera m) {
        const auto [rappresentante, lunghezza] = rotazione.rappresentante(m);
        if (rappresentante == m) {
            o.indice.emplace(m, static_cast<std::uint32_t>(o.elenco.size()));
            o.elenco.push_back({m, lunghezza});
        }
        return false;
    });
    return o;
}

// Exact cover search by depth first: the uncovered t-orbit with the fewest tickets left to
// take it is covered first, and a branch stops when the t-subsets still uncovered cannot fit
// in the tickets left. Gives up after NODI_MASSIMI nodes.
class RicercaOrbite {
public:
    RicercaOrbite(int v, int k, int t, const Rotazione& rotazione)
        : k_(k), t_(t), biglietti_(orbite(v, k, rotazione)), parti_(orbite(v, t, rotazione)) {
        per_parte_.resize(parti_.elenco.size());
        copre_.resize(biglietti_.elenco.size());
        for (std::uint32_t b = 0; b < biglietti_.elenco.size(); ++b) {
            per_ogni_sottoinsieme(biglietti_.elenco[b].rappresentante, t, [&](Maschera parte) {
                const auto r = parti_.indice.at(rotazione.rappresentante(parte).first);
                if (std::ranges::find(copre_[b], r) == copre_[b].end()) {
                    copre_[b].push_back(r);
                    per_parte_[r].push_back(b);
                }
                return false;
            });
        }
        coperta_.assign(parti_.elenco.size(), 0);
        for (const auto& p : parti_.elenco)
            scoperte_ += p.lunghezza;
    }

    // Orbits of at most `massimo` tickets in all that cover every t-subset, or empty.
    std::vector<std::uint32_t> cerca(int massimo) {
        massimo_ = massimo;
        nodi_ = 0;
        scelte_.clear();
        return scendi(0) ? scelte_ : std::vector<std::uint32_t>{};
    }
    const Orbite& biglietti() const { return biglietti_; }

private:
    bool scendi(int usati) {
        if (++nodi_ > NODI_MASSIMI) return false;
        if (scoperte_ == 0) return true;
        const auto per_biglietto = static_cast<long>(binomiale(k_, t_));
        if (usati + (scoperte_ + per_biglietto - 1) / per_biglietto > massimo_) return false;
        const auto parte = parte_piu_vincolata(usati);
        if (!parte) return false;
        for (const std::uint32_t b : per_parte_[*parte]) {
            if (usati + biglietti_.elenco[b].lunghezza > massimo_) continue;
            prendi(b, +1);
            scelte_.push_back(b);
            if (scendi(usati + biglietti_.elenco[b].lunghezza)) return true;
            scelte_.pop_back();
            prendi(b, -1);
            if (nodi_ > NODI_MASSIMI) return false;
        }
        return false;
    }
    std::optional<std::uint32_t> parte_piu_vincolata(int usati) const {
        std::optional<std::uint32_t> scelta;
        std::size_t meno = SIZE_MAX;
        for (std::uint32_t p = 0; p < coperta_.size(); ++p) {
            if (coperta_[p] > 0) continue;
            const auto possibili =
                static_cast<std::size_t>(std::ranges::count_if(per_parte_[p], [&](std::uint32_t b) {
                    return usati + biglietti_.elenco[b].lunghezza <= massimo_;
                }));
            if (possibili < meno) {
                meno = possibili;
                scelta = p;
            }
        }
        return meno == 0 ? std::nullopt : scelta;
    }
    void prendi(std::uint32_t b, int verso) {
        for (const std::uint32_t p : copre_[b]) {
            const bool era = coperta_[p] > 0;
            coperta_[p] += verso;
            if (era != (coperta_[p] > 0)) scoperte_ -= verso * parti_.elenco[p].lunghezza;
        }
    }

    int k_;
    int t_;
    Orbite biglietti_;
    Orbite parti_;
    std::vector<std::vector<std::uint32_t>> copre_;
    std::vector<std::vector<std::uint32_t>> per_parte_;
    std::vector<int> coperta_;
    long scoperte_ = 0;
    int massimo_ = 0;
    long nodi_ = 0;
    std::vector<std::uint32_t> scelte_;
};

std::vector<Maschera> sviluppa(const std::vector<std::uint32_t>& scelte, const Orbite& biglietti,
                               const Rotazione& rotazione) {
    std::vector<Maschera> sistema;
    for (const std::uint32_t b : scelte) {
        Maschera m = biglietti.elenco[b].rappresentante;
        for (int i = 0; i < biglietti.elenco[b].lunghezza; ++i, m = rotazione.ruota(m))
            sistema.push_back(m);
    }
    return sistema;
}

}  // namespace

std::vector<Maschera> sistema_ciclico(int v, int k, int t) {
    if (binomiale(v, k) > SOTTOINSIEMI_MASSIMI || t > k || k >= v) return {};
    const auto limite = static_cast<int>(limite_inferiore(v, k, {t, t}));
    for (int lunghezza = v; lunghezza >= LUNGHEZZA_MINIMA; --lunghezza) {
        for (int cicli = 1; cicli * lunghezza <= v; ++cicli) {
            if (v - cicli * lunghezza > FISSI_MASSIMI) continue;
            const Rotazione rotazione(cicli, lunghezza);
            RicercaOrbite ricerca(v, k, t, rotazione);
            const auto scelte = ricerca.cerca(limite);
            if (!scelte.empty()) return sviluppa(scelte, ricerca.biglietti(), rotazione);
        }
    }
    return {};
}

}  // namespace quirenza::sistemi
