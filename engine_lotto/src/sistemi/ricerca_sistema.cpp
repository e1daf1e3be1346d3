// SPDX-License-Identifier: GPL-3.0-or-later
// The search for a small system: the smallest of a greedy construction and the known designs,
// then simulated annealing over a fixed number of tickets, one ticket fewer each time the
// guarantee is restored.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine_lotto/sistemi/copertura.h"
#include "sistemi/casuale.h"
#include "sistemi/costruzioni.h"
#include "sistemi/sottoinsiemi.h"

namespace quirenza::sistemi {

namespace {

using Orologio = std::chrono::steady_clock;

// A set of ranks with constant-time insertion, removal and random pick.
class InsiemeIndicizzato {
public:
    explicit InsiemeIndicizzato(std::size_t universo) : posizione_(universo, ASSENTE) {}
    void inserisci(std::uint32_t elemento) {
        posizione_[elemento] = static_cast<std::uint32_t>(elementi_.size());
        elementi_.push_back(elemento);
    }
    void rimuovi(std::uint32_t elemento) {
        const std::uint32_t p = posizione_[elemento];
        elementi_[p] = elementi_.back();
        posizione_[elementi_[p]] = p;
        elementi_.pop_back();
        posizione_[elemento] = ASSENTE;
    }
    std::size_t dimensione() const { return elementi_.size(); }
    std::uint32_t elemento(std::size_t i) const { return elementi_[i]; }

private:
    static constexpr std::uint32_t ASSENTE = ~std::uint32_t{0};
    std::vector<std::uint32_t> elementi_;
    std::vector<std::uint32_t> posizione_;
};

// The tickets and, for every P-subset, how many tickets hold it; for M > P also, for every
// M-subset, how many of its P-subsets some ticket holds. "Unanswered" M-subsets are the cost.
class StatoRicerca {
public:
    StatoRicerca(int v, int k, Garanzia garanzia)
        : v_(v),
          k_(k),
          g_(garanzia),
          copertura_(binomiale(v, garanzia.sorte), 0),
          scoperti_(binomiale(v, garanzia.se_escono)) {
        if (g_.se_escono > g_.sorte)
            prepara_sovrainsiemi();
        else
            for (std::uint32_t r = 0; r < copertura_.size(); ++r)
                scoperti_.inserisci(r);
        if (g_.se_escono > g_.sorte) {
            risposte_.assign(binomiale(v, g_.se_escono), 0);
            for (std::uint32_t r = 0; r < risposte_.size(); ++r)
                scoperti_.inserisci(r);
        }
    }

    int v() const { return v_; }
    int k() const { return k_; }
    Garanzia garanzia() const { return g_; }
    std::size_t costo() const { return scoperti_.dimensione(); }
    const std::vector<Maschera>& biglietti() const { return biglietti_; }

    void aggiungi(Maschera biglietto) {
        biglietti_.push_back(biglietto);
        per_ogni_sottoinsieme(biglietto, g_.sorte, [&](Maschera parte) {
            conta(parte, +1);
            return false;
        });
    }
    void togli(std::size_t indice) {
        per_ogni_sottoinsieme(biglietti_[indice], g_.sorte, [&](Maschera parte) {
            conta(parte, -1);
            return false;
        });
        biglietti_[indice] = biglietti_.back();
        biglietti_.pop_back();
    }
    // Moves one number of ticket `indice`: `esce` leaves it, `entra` takes its place.
    void scambia(std::size_t indice, Maschera esce, Maschera entra) {
        const Maschera resto = biglietti_[indice] & ~esce;
        per_ogni_sottoinsieme(resto, g_.sorte - 1, [&](Maschera parte) {
            conta(parte | esce, -1);
            conta(parte | entra, +1);
            return false;
        });
        biglietti_[indice] = resto | entra;
    }

    Maschera scoperto_a_caso(Casuale& caso) const {
        return da_rango(scoperti_.elemento(caso.sotto(static_cast<std::uint32_t>(costo()))),
                        g_.se_escono, v_);
    }
    // How many M-subsets would go unanswered without ticket `indice`, counted on the P-subsets
    // it alone holds (exact for P == M, an estimate otherwise).
    int unici(std::size_t indice) const {
        int n = 0;
        per_ogni_sottoinsieme(biglietti_[indice], g_.sorte, [&](Maschera parte) {
            n += copertura_[rango(parte)] == 1 ? 1 : 0;
            return false;
        });
        return n;
    }

private:
    void prepara_sovrainsiemi() {
        const int extra = g_.se_escono - g_.sorte;
        per_sovrainsieme_ = binomiale(v_ - g_.sorte, extra);
        sovrainsiemi_.resize(copertura_.size() * per_sovrainsieme_);
        const Maschera tutte = maschera_piena(v_);
        for (std::uint32_t r = 0; r < copertura_.size(); ++r) {
            const Maschera parte = da_rango(r, g_.sorte, v_);
            std::size_t i = r * per_sovrainsieme_;
            per_ogni_sottoinsieme(tutte & ~parte, extra, [&](Maschera aggiunta) {
                sovrainsiemi_[i++] = rango(parte | aggiunta);
                return false;
            });
        }
    }

    void conta(Maschera parte, int verso) {
        const std::uint32_t r = rango(parte);
        const bool era_coperto = copertura_[r] > 0;
        copertura_[r] = static_cast<std::uint16_t>(copertura_[r] + verso);
        if (era_coperto == (copertura_[r] > 0)) return;
        if (g_.se_escono == g_.sorte) {
            era_coperto ? scoperti_.inserisci(r) : scoperti_.rimuovi(r);
            return;
        }
        const auto* s = &sovrainsiemi_[r * per_sovrainsieme_];
        for (std::size_t i = 0; i < per_sovrainsieme_; ++i) {
            auto& risposte = risposte_[s[i]];
            if (era_coperto) {
                if (--risposte == 0) scoperti_.inserisci(s[i]);
            } else if (risposte++ == 0) {
                scoperti_.rimuovi(s[i]);
            }
        }
    }

    int v_;
    int k_;
    Garanzia g_;
    std::vector<Maschera> biglietti_;
    std::vector<std::uint16_t> copertura_;
    std::vector<std::uint16_t> risposte_;
    std::vector<std::uint32_t> sovrainsiemi_;
    std::size_t per_sovrainsieme_ = 0;
    InsiemeIndicizzato scoperti_;
};

// Fills the ticket up to k numbers at random.
Maschera completa_biglietto(const StatoRicerca& stato, Maschera biglietto, Casuale& caso) {
    const Maschera tutte = maschera_piena(stato.v());
    while (std::popcount(biglietto) < stato.k()) {
        biglietto |= caso.un_bit(tutte & ~biglietto);
    }
    return biglietto;
}

// Greedy start: a ticket around a random unanswered M-subset until none is left.
void costruisci(StatoRicerca& stato, Casuale& caso) {
    while (stato.costo() > 0) {
        const Maschera usciti = stato.scoperto_a_caso(caso);
        Maschera biglietto = 0;
        for (Maschera resto = usciti; std::popcount(biglietto) < stato.garanzia().sorte;) {
            const Maschera bit = caso.un_bit(resto);
            biglietto |= bit;
            resto &= ~bit;
        }
        stato.aggiungi(completa_biglietto(stato, biglietto, caso));
    }
}

// The budget, the stop flag and the progress reports of one search.
class Controllo {
public:
    Controllo(const OpzioniRicerca& opzioni, std::uint64_t limite)
        : opzioni_(opzioni),
          limite_(limite),
          inizio_(Orologio::now()),
          fine_(inizio_ + opzioni.tempo),
          ultimo_rapporto_(inizio_) {}

    bool finito() {
        const auto adesso = Orologio::now();
        if (adesso - ultimo_rapporto_ >= INTERVALLO_RAPPORTI) riferisci(adesso);
        if (opzioni_.ferma && opzioni_.ferma->load(std::memory_order_relaxed)) return true;
        return adesso >= fine_;
    }
    void nuovo_migliore(std::size_t biglietti) {
        migliore_ = static_cast<int>(biglietti);
        riferisci(Orologio::now());
    }

private:
    static constexpr std::chrono::milliseconds INTERVALLO_RAPPORTI{100};

    void riferisci(Orologio::time_point adesso) {
        ultimo_rapporto_ = adesso;
        if (!opzioni_.progresso) return;
        const double totale = std::chrono::duration<double>(opzioni_.tempo).count();
        const double passato = std::chrono::duration<double>(adesso - inizio_).count();
        opzioni_.progresso(
            {migliore_, limite_, totale > 0 ? std::min(1.0, passato / totale) : 1.0});
    }

    const OpzioniRicerca& opzioni_;
    std::uint64_t limite_;
    Orologio::time_point inizio_;
    Orologio::time_point fine_;
    Orologio::time_point ultimo_rapporto_;
    int migliore_ = 0;
};

// One step of the annealing: pick an unanswered M-subset, a P-subset of it, and move one
// number of a ticket that misses just one of them onto the missing one.
void passo(StatoRicerca& stato, Casuale& caso, double temperatura) {
    const Garanzia g = stato.garanzia();
    const Maschera usciti = stato.scoperto_a_caso(caso);
    Maschera bersaglio = usciti;
    while (std::popcount(bersaglio) > g.sorte)
        bersaglio &= ~caso.un_bit(bersaglio);
    const auto& biglietti = stato.biglietti();
    std::size_t scelto = biglietti.size();
    std::uint32_t visti = 0;
    for (std::size_t i = 0; i < biglietti.size(); ++i) {
        if (std::popcount(biglietti[i] & bersaglio) == g.sorte - 1 && caso.sotto(++visti) == 0) {
            scelto = i;
        }
    }
    if (scelto == biglietti.size())
        scelto = caso.sotto(static_cast<std::uint32_t>(biglietti.size()));
    const Maschera biglietto = biglietti[scelto];
    const Maschera mancanti = bersaglio & ~biglietto;
    const Maschera liberi = biglietto & ~bersaglio;
    if (mancanti == 0 || liberi == 0) return;
    const Maschera entra = caso.un_bit(mancanti);
    const Maschera esce = caso.un_bit(liberi);
    const auto prima = static_cast<double>(stato.costo());
    stato.scambia(scelto, esce, entra);
    const double delta = static_cast<double>(stato.costo()) - prima;
    if (delta > 0 && caso.uniforme() >= std::exp(-delta / temperatura)) {
        stato.scambia(scelto, entra, esce);
    }
}

constexpr double TEMPERATURA_INIZIALE = 0.5;
constexpr double TEMPERATURA_MINIMA = 0.1;
constexpr double RAFFREDDAMENTO = 0.999;

// Anneals until the guarantee holds again or the budget ends.
bool ripara(StatoRicerca& stato, Casuale& caso, Controllo& controllo, double& temperatura) {
    const auto passi_per_temperatura = static_cast<long>(2 * stato.biglietti().size() + 100);
    for (long n = 0; stato.costo() > 0; ++n) {
        if ((n & 1023) == 0 && controllo.finito()) return false;
        passo(stato, caso, temperatura);
        if (n % passi_per_temperatura == 0) {
            temperatura *= RAFFREDDAMENTO;
            if (temperatura < TEMPERATURA_MINIMA) temperatura = TEMPERATURA_INIZIALE;
        }
    }
    return true;
}

// Drops the ticket whose P-subsets are held by the fewest others.
void togli_il_meno_utile(StatoRicerca& stato, Casuale& caso) {
    std::size_t scelto = 0;
    int minimo = std::numeric_limits<int>::max();
    std::uint32_t pari = 0;
    for (std::size_t i = 0; i < stato.biglietti().size(); ++i) {
        const int n = stato.unici(i);
        if (n < minimo) {
            minimo = n;
            scelto = i;
            pari = 1;
        } else if (n == minimo && caso.sotto(++pari) == 0) {
            scelto = i;
        }
    }
    stato.togli(scelto);
}

// For M > P: split the numbers into g groups with g(P-1) < M, so that M drawn numbers put at
// least P in one group, and cover each group's P-subsets in full; the groups' own searches
// share a quarter of the budget.
std::vector<Maschera> sistema_a_gruppi(int v, int k, Garanzia g, const OpzioniRicerca& opzioni) {
    if (g.se_escono == g.sorte) return {};
    const int gruppi = (g.se_escono - 1) / (g.sorte - 1);
    if (gruppi < 2) return {};
    OpzioniRicerca del_gruppo;
    del_gruppo.seme = opzioni.seme;
    del_gruppo.tempo = opzioni.tempo / (4 * gruppi);
    del_gruppo.ferma = opzioni.ferma;
    std::vector<Maschera> biglietti;
    const Maschera tutte = maschera_piena(v);
    for (int i = 0, inizio = 0; i < gruppi; ++i) {
        const int dimensione = v / gruppi + (i < v % gruppi ? 1 : 0);
        for (Maschera b : cerca_sistema(dimensione, k, {g.sorte, g.sorte}, del_gruppo)) {
            b <<= inizio;
            for (Maschera altri = tutte & ~b; std::popcount(b) < k; altri &= altri - 1)
                b |= altri & -altri;
            biglietti.push_back(b);
        }
        inizio += dimensione;
    }
    return biglietti;
}

// The smallest system that the known constructions give over v positions, or empty.
std::vector<Maschera> costruzione_nota(int v, int k, int sorte, const OpzioniRicerca& opzioni) {
    auto costruito = sistema_da_costruzioni(v, k, sorte);
    // The rotation-invariant designs are sought for triples alone, where the search on its own
    // falls short; they take up to a fifth of a second, so a raised stop flag skips them.
    const bool fermata = opzioni.ferma && opzioni.ferma->load(std::memory_order_relaxed);
    if (sorte != 3 || fermata) return costruito;
    auto ciclico = sistema_ciclico(v, k, sorte);
    if (!ciclico.empty() && (costruito.empty() || ciclico.size() < costruito.size()))
        return ciclico;
    return costruito;
}

constexpr std::chrono::milliseconds TEMPO_MASSIMO_DERIVATO{250};

// One position more than a known construction: its tickets hold every P-subset of the first
// v-1 positions, and a system for P-1 over them with k-1 numbers, each ticket joined by the
// last position, holds every P-subset that takes the last one.
std::vector<Maschera> sistema_con_un_punto_in_piu(int v, int k, Garanzia g,
                                                  const OpzioniRicerca& opzioni) {
    if (g.sorte < 2 || k >= v - 1) return {};
    auto biglietti = costruzione_nota(v - 1, k, g.sorte, opzioni);
    if (biglietti.empty()) return {};
    OpzioniRicerca del_derivato;
    del_derivato.seme = opzioni.seme;
    // The part for the last position is a small system that the search settles in a fraction
    // of a second; a longer share would only delay the main search when its bound is not met.
    del_derivato.tempo = std::min(opzioni.tempo / 8, TEMPO_MASSIMO_DERIVATO);
    del_derivato.ferma = opzioni.ferma;
    const Maschera ultimo = Maschera{1} << (v - 1);
    for (const Maschera b : cerca_sistema(v - 1, k - 1, {g.sorte - 1, g.sorte - 1}, del_derivato))
        biglietti.push_back(b | ultimo);
    return biglietti;
}

// Where an exact search can reach the lower bound it runs first, on up to three quarters of
// the budget; the annealing has the rest if it gives up.
std::vector<Maschera> sistema_esatto(int v, int k, Garanzia g, const OpzioniRicerca& opzioni,
                                     Controllo& controllo) {
    if (g.sorte != g.se_escono) return {};
    const auto scadenza = Orologio::now() + opzioni.tempo * 3 / 4;
    const std::function<bool()> fermati = [&] {
        return controllo.finito() || Orologio::now() >= scadenza;
    };
    return quadruple_sulle_terne_doppie(v, k, g.sorte, opzioni.seme, fermati);
}

void carica(StatoRicerca& stato, std::span<const Maschera> biglietti) {
    stato = StatoRicerca(stato.v(), stato.k(), stato.garanzia());
    for (const Maschera biglietto : biglietti)
        stato.aggiungi(biglietto);
}

}  // namespace

std::vector<Maschera> cerca_sistema(int v, int k, Garanzia garanzia,
                                    const OpzioniRicerca& opzioni) {
    if (k >= v) return {maschera_piena(v)};
    Casuale caso(opzioni.seme);
    StatoRicerca stato(v, k, garanzia);
    costruisci(stato, caso);
    for (const auto& inizio : {costruzione_nota(v, k, garanzia.sorte, opzioni),
                               sistema_con_un_punto_in_piu(v, k, garanzia, opzioni),
                               sistema_a_gruppi(v, k, garanzia, opzioni)}) {
        if (!inizio.empty() && inizio.size() < stato.biglietti().size()) carica(stato, inizio);
    }
    const std::uint64_t limite = limite_inferiore(v, k, garanzia);
    Controllo controllo(opzioni, limite);
    controllo.nuovo_migliore(stato.biglietti().size());
    const auto obiettivo = static_cast<std::size_t>(std::max(opzioni.obiettivo, 0));
    if (stato.biglietti().size() > std::max<std::size_t>(limite, obiettivo)) {
        const auto esatto = sistema_esatto(v, k, garanzia, opzioni, controllo);
        if (!esatto.empty() && esatto.size() < stato.biglietti().size()) carica(stato, esatto);
    }
    std::vector<Maschera> migliore = stato.biglietti();
    controllo.nuovo_migliore(migliore.size());
    double temperatura = TEMPERATURA_INIZIALE;
    while (migliore.size() > limite && migliore.size() > obiettivo) {
        togli_il_meno_utile(stato, caso);
        if (!ripara(stato, caso, controllo, temperatura)) break;
        migliore = stato.biglietti();
        controllo.nuovo_migliore(migliore.size());
    }
    std::ranges::sort(migliore);
    return migliore;
}

}  // namespace quirenza::sistemi
