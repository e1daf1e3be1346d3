// SPDX-License-Identifier: GPL-3.0-or-later
// Quadruples over 13 numbers holding every triple in 78 tickets, the lower bound.
//
// Such a system holds 312 triples for 286. A pair lies in 11 triples and a ticket holding the
// pair holds two of them, so each pair is held by at least 6 tickets; 78 tickets hold 468 pairs,
// 6 each, so every pair has exactly one triple held twice and the triples held twice form a
// Steiner triple system. The search fixes one, the cyclic system turning the triples {0,1,4}
// and {0,2,8} mod 13, and looks for tickets holding its triples exactly twice and every other
// triple exactly once: an exact cover where a column may need two rows.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <span>
#include <vector>

#include "sistemi/casuale.h"
#include "sistemi/costruzioni.h"
#include "sistemi/sottoinsiemi.h"

namespace quirenza::sistemi {

namespace {

constexpr int PUNTI = 13;
constexpr int PER_BIGLIETTO = 4;
constexpr int PER_TERNA = 3;
constexpr std::array<std::array<int, 3>, 2> TERNE_BASE{{{0, 1, 4}, {0, 2, 8}}};
// Nodes of one depth-first attempt before it starts again with its choices in a new order:
// the attempts that succeed mostly do so early, and a new order leaves a barren subtree.
constexpr long NODI_PER_TENTATIVO = 200'000;

// Rows are the k-subsets of v positions, columns the t-subsets; column c must be held by
// exactly `fabbisogno[c]` chosen rows.
class CoperturaEsatta {
public:
    CoperturaEsatta(int v, int k, int t, std::vector<int> fabbisogno)
        : per_riga_(static_cast<std::size_t>(binomiale(k, t))),
          fabbisogno_(std::move(fabbisogno)),
          per_colonna_(fabbisogno_.size()),
          ordine_(fabbisogno_.size()),
          posizione_(fabbisogno_.size()) {
        per_ogni_sottoinsieme(maschera_piena(v), k, [&](Maschera riga) {
            const auto r = static_cast<std::uint32_t>(righe_.size());
            righe_.push_back(riga);
            per_ogni_sottoinsieme(riga, t, [&](Maschera parte) {
                colonne_.push_back(rango(parte));
                per_colonna_[colonne_.back()].push_back(r);
                return false;
            });
            return false;
        });
        std::iota(ordine_.begin(), ordine_.end(), 0U);
    }

    // Attempts with the rows and columns shuffled anew until one finds a cover or `fermati`
    // says so (it is asked every thousand nodes or so).
    std::vector<Maschera> cerca(Casuale& caso, const std::function<bool()>& fermati) {
        fermati_ = &fermati;
        while (!interrotta_) {
            mescola(caso);
            prepara();
            nodi_ = 0;
            if (scendi()) return scelte();
        }
        return {};
    }

private:
    std::span<const std::uint32_t> colonne(std::uint32_t r) const {
        return {colonne_.data() + r * per_riga_, per_riga_};
    }

    void mescola(Casuale& caso) {
        const auto a_caso = [&](auto& v) {
            for (std::size_t i = v.size(); i > 1; --i)
                std::swap(v[i - 1], v[caso.sotto(static_cast<std::uint32_t>(i))]);
        };
        a_caso(ordine_);
        for (auto& righe : per_colonna_)
            a_caso(righe);
    }

    void prepara() {
        manca_ = fabbisogno_;
        spenta_.assign(righe_.size(), 0);
        vive_.assign(fabbisogno_.size(), 0);
        for (std::uint32_t r = 0; r < righe_.size(); ++r)
            for (const std::uint32_t c : colonne(r))
                ++vive_[c];
        scelte_.clear();
        provate_.clear();
        aperte_ = ordine_.size();
        for (std::uint32_t i = 0; i < ordine_.size(); ++i)
            posizione_[ordine_[i]] = i;
    }

    // A row stays available while no reason to leave it out holds: it is chosen, one of its
    // columns is full, or a sibling branch has tried it.
    void spegni(std::uint32_t r) {
        if (spenta_[r]++ == 0)
            for (const std::uint32_t c : colonne(r))
                --vive_[c];
    }
    void riaccendi(std::uint32_t r) {
        if (--spenta_[r] == 0)
            for (const std::uint32_t c : colonne(r))
                ++vive_[c];
    }
    void prendi(std::uint32_t r) {
        spegni(r);
        for (const std::uint32_t c : colonne(r)) {
            if (--manca_[c] > 0) continue;
            togli_dalle_aperte(c);
            for (const std::uint32_t altra : per_colonna_[c])
                spegni(altra);
        }
        scelte_.push_back(r);
    }
    // Undoes prendi(r) step by step in the opposite order.
    void lascia(std::uint32_t r) {
        scelte_.pop_back();
        const auto cs = colonne(r);
        for (std::size_t i = cs.size(); i-- > 0;) {
            const std::uint32_t c = cs[i];
            if (manca_[c]++ > 0) continue;
            const auto& altre = per_colonna_[c];
            for (std::size_t j = altre.size(); j-- > 0;)
                riaccendi(altre[j]);
            ++aperte_;  // it is still where togli_dalle_aperte put it
        }
        riaccendi(r);
    }

    // The columns still short of rows are the first `aperte_` of `ordine_`; a full one moves
    // just past them.
    void togli_dalle_aperte(std::uint32_t c) {
        const std::uint32_t ultima = ordine_[--aperte_];
        std::swap(ordine_[posizione_[c]], ordine_[aperte_]);
        std::swap(posizione_[c], posizione_[ultima]);
    }

    static constexpr std::uint32_t NESSUNA = ~std::uint32_t{0};
    static constexpr std::uint32_t VICOLO_CIECO = NESSUNA - 1;

    // The column with the fewest rows left over its need; on a tie one that needs a single
    // row, whose choice fixes it at once.
    std::uint32_t colonna_piu_vincolata() const {
        std::uint32_t scelta = NESSUNA;
        int meglio = std::numeric_limits<int>::max();
        for (std::size_t i = 0; i < aperte_; ++i) {
            const std::uint32_t c = ordine_[i];
            const int margine = 2 * (vive_[c] - manca_[c]) + (manca_[c] > 1 ? 1 : 0);
            if (margine < 0) return VICOLO_CIECO;
            if (margine < meglio) {
                meglio = margine;
                scelta = c;
                if (margine == 0) break;
            }
        }
        return scelta;
    }

    bool scendi() {
        if ((++nodi_ & 1023) == 0 && (*fermati_)()) interrotta_ = true;
        if (interrotta_ || nodi_ > NODI_PER_TENTATIVO) return false;
        const std::uint32_t c = colonna_piu_vincolata();
        if (c == NESSUNA) return true;
        if (c == VICOLO_CIECO) return false;
        // A column that needs more than one row takes its rows in order: a row tried and
        // left stays out of the later branches, so no set of rows is tried twice.
        const std::size_t prima_provata = provate_.size();
        bool trovata = false;
        for (const std::uint32_t r : per_colonna_[c]) {
            if (spenta_[r] > 0) continue;
            prendi(r);
            if (scendi()) {
                trovata = true;
                break;
            }
            lascia(r);
            if (interrotta_ || nodi_ > NODI_PER_TENTATIVO) break;
            spegni(r);
            provate_.push_back(r);
        }
        while (provate_.size() > prima_provata) {
            riaccendi(provate_.back());
            provate_.pop_back();
        }
        return trovata;
    }

    std::vector<Maschera> scelte() const {
        std::vector<Maschera> sistema;
        for (const std::uint32_t r : scelte_)
            sistema.push_back(righe_[r]);
        return sistema;
    }

    std::size_t per_riga_;
    std::vector<int> fabbisogno_;
    std::vector<Maschera> righe_;
    std::vector<std::uint32_t> colonne_;
    std::vector<std::vector<std::uint32_t>> per_colonna_;
    std::vector<std::uint32_t> ordine_;
    std::vector<std::uint32_t> posizione_;
    std::size_t aperte_ = 0;
    std::vector<int> manca_;
    std::vector<int> vive_;
    std::vector<int> spenta_;
    std::vector<std::uint32_t> scelte_;
    // The rows each open branch has tried and left, the deepest last.
    std::vector<std::uint32_t> provate_;
    const std::function<bool()>* fermati_ = nullptr;
    long nodi_ = 0;
    bool interrotta_ = false;
};

// Each triple of the cyclic Steiner system needs two tickets, every other triple one.
std::vector<int> fabbisogno_sulle_terne() {
    std::vector<int> fabbisogno(binomiale(PUNTI, PER_TERNA), 1);
    for (const auto& base : TERNE_BASE) {
        for (int scarto = 0; scarto < PUNTI; ++scarto) {
            Maschera terna = 0;
            for (const int punto : base)
                terna |= Maschera{1} << ((punto + scarto) % PUNTI);
            fabbisogno[rango(terna)] = 2;
        }
    }
    return fabbisogno;
}

}  // namespace

std::vector<Maschera> quadruple_sulle_terne_doppie(int v, int k, int t, std::uint64_t seme,
                                                   const std::function<bool()>& fermati) {
    if (v != PUNTI || k != PER_BIGLIETTO || t != PER_TERNA) return {};
    Casuale caso(seme);
    CoperturaEsatta ricerca(v, k, t, fabbisogno_sulle_terne());
    return ricerca.cerca(caso, fermati);
}

}  // namespace quirenza::sistemi
