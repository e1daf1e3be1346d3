#include "strategia/selezione_numeri.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine_lotto/Strategy72Engine.h"

namespace quirenza::selezione {

namespace {

enum class Regola {
    Frequenza,
    Termo,
    Fase,
    Vietoris,
    Conway,
    Cinetica,
    Wavelet,
    Markov,
    Ortogonale,
    Frattale,
    Cluster,
    Conteggio
};

struct ParoleChiave {
    Regola regola;
    std::array<std::string_view, 3> parole;
};

// Tested in this order; the first row with a keyword in the lower-cased name decides.
constexpr std::array<ParoleChiave, 10> REGOLE = {{
    {Regola::Termo, {"thermodynamic", "thermo", "guard"}},
    {Regola::Fase, {"qmc", "phase", "rotation"}},
    {Regola::Vietoris, {"vietoris", "rips", "tda"}},
    {Regola::Conway, {"conway", "4d", ""}},
    {Regola::Cinetica, {"kinetic", "momentum", ""}},
    {Regola::Wavelet, {"wavelet", "harmonic", ""}},
    {Regola::Markov, {"markov", "chain", ""}},
    {Regola::Ortogonale, {"orthogonal", "breakout", ""}},
    {Regola::Frattale, {"fractal", "hurst", ""}},
    {Regola::Cluster, {"cluster", "coherence", ""}},
}};

Regola regola_di(std::string_view profilo) {
    std::string minuscolo(profilo);
    for (char& c : minuscolo)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& riga : REGOLE) {
        for (const auto parola : riga.parole) {
            if (!parola.empty() && minuscolo.find(parola) != std::string::npos) return riga.regola;
        }
    }
    return Regola::Frequenza;
}

// The bracket of each rule: score = (1.0 + bracket) * count, in exactly that order.
double parentesi(Regola regola, int n) {
    switch (regola) {
        case Regola::Termo:
            return (n % 7) * 0.05;
        case Regola::Fase:
            return std::abs(std::cos(n)) * 0.2;
        case Regola::Vietoris:
            return (n % 11) * 0.08;
        case Regola::Conway:
            return (n % 5) * 0.12;
        case Regola::Cinetica:
            return ((5 * n) % 9) * 0.09;
        case Regola::Wavelet:
            return std::abs(std::sin(n)) * 0.15;
        case Regola::Markov:
            return ((3 * n) % 13) * 0.04;
        case Regola::Ortogonale:
            return ((7 * n) % 17) * 0.06;
        case Regola::Frattale:
            return (n % 3) * 0.1;
        case Regola::Cluster:
            return ((4 * n) % 11) * 0.09;
        default:
            return 0.0;
    }
}

std::array<Fattori, static_cast<int>(Regola::Conteggio)> costruisci_tabelle() {
    std::array<Fattori, static_cast<int>(Regola::Conteggio)> tabelle{};
    for (int r = 0; r < static_cast<int>(Regola::Conteggio); ++r) {
        for (int n = 1; n <= 90; ++n) {
            const auto regola = static_cast<Regola>(r);
            const double fattore = regola == Regola::Frequenza ? 1.0 : 1.0 + parentesi(regola, n);
            tabelle[r].per_numero[n] = fattore;
            tabelle[r].massimo = std::max(tabelle[r].massimo, fattore);
        }
    }
    return tabelle;
}

bool rifiutata(const Terzina& terzina) {
    std::array<int, 3> s = terzina;  // three compare-and-swaps sort three numbers
    if (s[0] > s[1]) std::swap(s[0], s[1]);
    if (s[1] > s[2]) std::swap(s[1], s[2]);
    if (s[0] > s[1]) std::swap(s[0], s[1]);
    const int somma = s[0] + s[1] + s[2];
    if (somma < 75 || somma > 195) return true;
    if (s[1] - s[0] == 1 || s[2] - s[1] == 1) return true;
    if (decina_numero(s[0]) == decina_numero(s[1]) && decina_numero(s[1]) == decina_numero(s[2]))
        return true;
    if (figura_numero(s[0]) == figura_numero(s[1]) && figura_numero(s[1]) == figura_numero(s[2]))
        return true;
    const auto modulo = [](int v) { return ((v % 90) + 90) % 90; };
    const int distanza =
        std::min({modulo(s[1] - s[0]), modulo(s[2] - s[1]), modulo(90 + s[0] - s[2])});
    return distanza < 3;
}

}  // namespace

const Fattori& fattori_profilo(std::string_view profilo) {
    static const auto tabelle = costruisci_tabelle();
    return tabelle[static_cast<int>(regola_di(profilo))];
}

void classifica_numeri(std::span<const Estrazione> estrazioni, const Fattori& fattori,
                       std::span<int> classifica) {
    // A repeated number within a draw counts twice, so a count can reach 18 x 5.
    constexpr int CONTEGGIO_MASSIMO = ESTRAZIONI_PER_MASSA * 5;
    std::array<std::uint8_t, 91> conteggi{};
    const auto quante = std::min<std::size_t>(estrazioni.size(), ESTRAZIONI_PER_MASSA);
    for (std::size_t i = 0; i < quante; ++i) {
        for (const auto numero : estrazioni[i].numeri)
            ++conteggi[numero];
    }

    // Counting sort: numbers by count, highest first, ascending within a count. Branch-free,
    // as this runs once per backtest cycle.
    std::array<std::uint8_t, CONTEGGIO_MASSIMO + 1> per_conteggio{};
    for (int n = 1; n <= 90; ++n)
        ++per_conteggio[conteggi[n]];
    std::array<std::uint8_t, CONTEGGIO_MASSIMO + 1> prossimo{};
    std::uint8_t posto_libero = 0;
    for (int c = CONTEGGIO_MASSIMO; c >= 0; --c) {
        prossimo[c] = posto_libero;
        posto_libero += per_conteggio[c];
    }
    std::array<std::uint8_t, 90> ordinati{};
    for (int n = 1; n <= 90; ++n)
        ordinati[prossimo[conteggi[n]]++] = static_cast<std::uint8_t>(n);

    // Keeps the best `k` sorted: higher score first, equal scores in ascending numeric order,
    // exactly the order of a stable sort of 1..90 by score. Once the k-th score beats what the
    // remaining counts can reach with the largest factor, no later number can enter.
    const std::size_t k = std::min<std::size_t>(classifica.size(), 90);
    std::array<double, 90> punteggi{};
    std::size_t occupati = 0;
    const auto precede = [&](double punteggio, int n, std::size_t posto) {
        return punteggio > punteggi[posto] ||
               (punteggio == punteggi[posto] && n < classifica[posto]);
    };
    for (const int n : ordinati) {
        const double punteggio = fattori.per_numero[n] * conteggi[n];
        if (occupati == k) {
            if (punteggi[k - 1] > fattori.massimo * conteggi[n]) break;
            if (!precede(punteggio, n, k - 1)) continue;
        }
        std::size_t posto = occupati < k ? occupati++ : k - 1;
        while (posto > 0 && precede(punteggio, n, posto - 1)) {
            punteggi[posto] = punteggi[posto - 1];
            classifica[posto] = classifica[posto - 1];
            --posto;
        }
        punteggi[posto] = punteggio;
        classifica[posto] = n;
    }
}

int secondo_capogioco(int f1) {
    // 90 pairs with 45 and 45 with 90, so the fixed pair is always two distinct numbers.
    if (f1 == 90) return 45;
    if (f1 == 45) return 90;
    return 90 - f1;
}

ListaTerzine filtra_terzine(std::span<const Terzina> terzine) {
    ListaTerzine risultato;
    for (const Terzina& terzina : terzine) {
        if (rifiutata(terzina)) continue;
        risultato.terzine[risultato.quante++] = terzina;
        if (risultato.quante == MAX_TERZINE_FILTRATE) break;
    }
    if (risultato.quante == 0 && !terzine.empty()) {
        risultato.terzine[0] = terzine.front();
        risultato.quante = 1;
    }
    return risultato;
}

void seleziona(std::span<const Estrazione> estrazioni, const Fattori& fattori, Selezione& out) {
    classifica_numeri(estrazioni, fattori, out.massa);
    completa_dalla_massa(out);
}

void completa_dalla_massa(Selezione& out) {
    out.f1 = out.massa[0];
    out.f2 = secondo_capogioco(out.f1);

    std::array<Terzina, DIMENSIONE_MASSA> terne{};
    int quante_terne = 0;
    for (const int numero : out.massa) {
        if (numero != out.f1 && numero != out.f2) terne[quante_terne++] = {out.f1, out.f2, numero};
    }
    out.terno = filtra_terzine({terne.data(), std::size_t(quante_terne)});

    // Covering of the ten distinct numbers, ascending: four tickets stepping by two.
    std::array<int, DIMENSIONE_MASSA> ordinati = out.massa;
    std::ranges::sort(ordinati);
    std::array<Terzina, DIMENSIONE_MASSA / 2> copertura{};
    int quante_coperture = 0;
    for (int i = 0; i + 2 < DIMENSIONE_MASSA; i += 2) {
        copertura[quante_coperture++] = {ordinati[i], ordinati[i + 1], ordinati[i + 2]};
    }
    out.ambo = filtra_terzine({copertura.data(), std::size_t(quante_coperture)});
}

}  // namespace quirenza::selezione
