// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistemi/costruzioni.h"

#include <algorithm>
#include <bit>
#include <set>

#include "sistemi/sottoinsiemi.h"

namespace quirenza::sistemi {

namespace {

struct Disegno {
    int v = 0;
    int k = 0;
    int t = 0;
    std::vector<Maschera> blocchi;
};

// The planes of the affine space over GF(2): four points of 2^n summing to zero, a Steiner
// quadruple system S(3,4,2^n).
Disegno quadruple_affini(int esponente) {
    Disegno d{1 << esponente, 4, 3, {}};
    for (int a = 0; a < d.v; ++a)
        for (int b = a + 1; b < d.v; ++b)
            for (int c = b + 1; c < d.v; ++c) {
                const int quarto = a ^ b ^ c;
                if (quarto > c) {
                    d.blocchi.push_back((Maschera{1} << a) | (Maschera{1} << b) |
                                        (Maschera{1} << c) | (Maschera{1} << quarto));
                }
            }
    return d;
}

// Hanani's doubling S(3,4,v) -> S(3,4,2v) for even v: both copies of each quadruple, and for
// every one-factor of K_v two of its pairs, one in each copy. The one-factors come from the
// round robin on v-1 points plus a fixed one.
Disegno raddoppia_quadruple(const Disegno& base) {
    const int v = base.v;
    Disegno d{2 * v, 4, 3, {}};
    for (const Maschera b : base.blocchi) {
        d.blocchi.push_back(b);
        d.blocchi.push_back(b << v);
    }
    const int giro = v - 1;
    for (int fattore = 0; fattore < giro; ++fattore) {
        std::vector<Maschera> coppie{(Maschera{1} << fattore) | (Maschera{1} << giro)};
        for (int i = 1; i <= (v - 2) / 2; ++i) {
            coppie.push_back((Maschera{1} << ((fattore + i) % giro)) |
                             (Maschera{1} << ((fattore - i + giro) % giro)));
        }
        for (const Maschera prima : coppie)
            for (const Maschera seconda : coppie)
                d.blocchi.push_back(prima | (seconda << v));
    }
    return d;
}

// The field with p^n <= 32 elements, as tables over the integers 0..p^n-1 (the digits base p
// are the coefficients), built on the first irreducible monic polynomial of degree n.
class Campo {
public:
    Campo(int p, int n) : p_(p), q_(1) {
        for (int i = 0; i < n; ++i)
            q_ *= p;
        for (int coda = 0; coda < q_; ++coda) {
            if (prova_modulo(n, coda)) return;
        }
    }
    int ordine() const { return q_; }
    int somma(int a, int b) const { return somma_[a][b]; }
    int prodotto(int a, int b) const { return prodotto_[a][b]; }
    int opposto(int a) const {
        for (int b = 0; b < q_; ++b)
            if (somma(a, b) == 0) return b;
        return 0;
    }
    int inverso(int a) const {
        for (int b = 1; b < q_; ++b)
            if (prodotto(a, b) == 1) return b;
        return 0;
    }
    int potenza(int a, int e) const {
        int r = 1;
        for (int i = 0; i < e; ++i)
            r = prodotto(r, a);
        return r;
    }

private:
    std::vector<int> cifre(int a) const {
        std::vector<int> c;
        for (int i = 0; i < 8; ++i, a /= p_)
            c.push_back(a % p_);
        return c;
    }
    int da_cifre(const std::vector<int>& c) const {
        int a = 0;
        for (int i = static_cast<int>(c.size()) - 1; i >= 0; --i)
            a = a * p_ + c[i];
        return a;
    }
    // Builds the tables modulo x^n + (the polynomial whose digits are `coda`) and keeps them
    // when no product of two non-zero elements is zero.
    bool prova_modulo(int n, int coda) {
        const std::vector<int> resto = cifre(coda);
        somma_.assign(q_, std::vector<int>(q_));
        prodotto_.assign(q_, std::vector<int>(q_));
        for (int a = 0; a < q_; ++a)
            for (int b = 0; b < q_; ++b) {
                const auto ca = cifre(a), cb = cifre(b);
                std::vector<int> s(8), m(16);
                for (int i = 0; i < n; ++i)
                    s[i] = (ca[i] + cb[i]) % p_;
                for (int i = 0; i < n; ++i)
                    for (int j = 0; j < n; ++j)
                        m[i + j] = (m[i + j] + ca[i] * cb[j]) % p_;
                for (int grado = 2 * n - 2; grado >= n; --grado) {
                    for (int i = 0; i < n; ++i)
                        m[grado - n + i] =
                            ((m[grado - n + i] - m[grado] * resto[i]) % p_ + p_) % p_;
                    m[grado] = 0;
                }
                somma_[a][b] = da_cifre(std::vector<int>(s.begin(), s.begin() + n));
                prodotto_[a][b] = da_cifre(std::vector<int>(m.begin(), m.begin() + n));
                if (a != 0 && b != 0 && prodotto_[a][b] == 0) return false;
            }
        return true;
    }

    int p_;
    int q_;
    std::vector<std::vector<int>> somma_;
    std::vector<std::vector<int>> prodotto_;
};

// The inversive plane S(3, q+1, q^2+1): the images of the projective line over GF(q) inside
// the one over GF(q^2) under every Moebius map z -> (az+b)/(cz+d).
Disegno piano_inversivo(int p, int n) {
    const Campo campo(p, 2 * n);
    const int q2 = campo.ordine();
    int q = 1;
    for (int i = 0; i < n; ++i)
        q *= p;
    const int infinito = q2;
    std::vector<int> base{infinito};
    for (int z = 0; z < q2; ++z)
        if (campo.potenza(z, q) == z) base.push_back(z);
    const auto immagine = [&](int z, int a, int b, int c, int d) {
        if (z == infinito) return c == 0 ? infinito : campo.prodotto(a, campo.inverso(c));
        const int denominatore = campo.somma(campo.prodotto(c, z), d);
        if (denominatore == 0) return infinito;
        return campo.prodotto(campo.somma(campo.prodotto(a, z), b), campo.inverso(denominatore));
    };
    std::set<Maschera> blocchi;
    for (int a = 0; a < q2; ++a)
        for (int b = 0; b < q2; ++b)
            for (int c = 0; c < q2; ++c)
                for (int d = 0; d < q2; ++d) {
                    const int determinante =
                        campo.somma(campo.prodotto(a, d), campo.opposto(campo.prodotto(b, c)));
                    if (determinante == 0) continue;
                    Maschera blocco = 0;
                    for (const int z : base)
                        blocco |= Maschera{1} << immagine(z, a, b, c, d);
                    blocchi.insert(blocco);
                }
    return Disegno{q2 + 1, q + 1, 3, {blocchi.begin(), blocchi.end()}};
}

const std::vector<Disegno>& disegni_noti() {
    static const std::vector<Disegno> disegni = [] {
        std::vector<Disegno> d{quadruple_affini(3), quadruple_affini(4), piano_inversivo(3, 1),
                               piano_inversivo(2, 2), piano_inversivo(5, 1)};
        d.push_back(raddoppia_quadruple(d[2]));  // S(3,4,20) from S(3,4,10)
        return d;
    }();
    return disegni;
}

// The design on the first v points: each block keeps its points below v and is filled up to k
// with the lowest points it lacks. Every t-subset of those points stays in its block.
std::vector<Maschera> ritaglia(const Disegno& disegno, int v, int k) {
    const Maschera tutte = maschera_piena(v);
    std::set<Maschera> blocchi;
    for (Maschera b : disegno.blocchi) {
        b &= tutte;
        for (Maschera libero = tutte & ~b; std::popcount(b) < k; libero &= libero - 1)
            b |= libero & -libero;
        blocchi.insert(b);
    }
    return {blocchi.begin(), blocchi.end()};
}

}  // namespace

std::vector<Maschera> sistema_da_costruzioni(int v, int k, int sorte) {
    std::vector<Maschera> migliore;
    for (const Disegno& disegno : disegni_noti()) {
        if (disegno.v < v || disegno.k > k || disegno.t < sorte) continue;
        auto blocchi = ritaglia(disegno, v, k);
        if (migliore.empty() || blocchi.size() < migliore.size()) migliore = std::move(blocchi);
    }
    return migliore;
}

}  // namespace quirenza::sistemi
