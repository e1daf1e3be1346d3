// SPDX-License-Identifier: GPL-3.0-or-later
#include "strategia/selezione_numeri.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine_lotto/numeri_lotto.h"
#include "engine_lotto/strategia/motore_strategia.h"

namespace quirenza::selezione {

namespace {

// Frequenza scores by count alone. Conteggio is no rule but the number of rules, and it sizes the
// factor tables.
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

// The keywords are matched as substrings of the lower-cased name, so row order settles overlaps.
// "Phase Rotation Guard" holds "guard" and takes Termo before Fase is tried. A name with no
// keyword gets Frequenza.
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
    // Each bracket depends only on the number. For Termo, 10 gives (10 % 7) * 0.05 = 0.15, a
    // factor of 1.15; for Cinetica, 4 gives (20 % 9) * 0.09 = 0.18.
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

// One table is built per rule, indexed directly by the numbers 1..90, and it records its largest
// factor for classifica_numeri's early stop. Frequenza's table holds 1.0 throughout.
std::array<Fattori, static_cast<int>(Regola::Conteggio)> costruisci_tabelle() {
    std::array<Fattori, static_cast<int>(Regola::Conteggio)> tabelle{};
    for (int r = 0; r < static_cast<int>(Regola::Conteggio); ++r) {
        for (int n = NUMERO_MINIMO; n <= NUMERO_MASSIMO; ++n) {
            const auto regola = static_cast<Regola>(r);
            const double fattore = regola == Regola::Frequenza ? 1.0 : 1.0 + parentesi(regola, n);
            tabelle[r].per_numero[n] = fattore;
            tabelle[r].massimo = std::max(tabelle[r].massimo, fattore);
        }
    }
    return tabelle;
}

// A triple is rejected when its sum lies outside 75..195, two sorted neighbours are consecutive,
// all three share a decade or a figure, or any gap on the 1..90 circle is below 3. Sorting first
// keeps the gaps non-negative: for {1, 40, 89} the wrap-around gap is 90 + 1 - 89 = 2.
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
    const auto modulo = [](int v) {
        return ((v % NUMERO_MASSIMO) + NUMERO_MASSIMO) % NUMERO_MASSIMO;
    };
    const int distanza =
        std::min({modulo(s[1] - s[0]), modulo(s[2] - s[1]), modulo(NUMERO_MASSIMO + s[0] - s[2])});
    return distanza < 3;
}

}  // namespace

// The tables are built once, on the first call, as a function-local static. The returned reference
// stays valid for the rest of the program.
const Fattori& fattori_profilo(std::string_view profilo) {
    static const auto tabelle = costruisci_tabelle();
    return tabelle[static_cast<int>(regola_di(profilo))];
}

// Every number starts in the group of count 0. The first word sets bits 1..63, with bit 0 cleared
// since no number is 0, and the second sets 27 bits, for the numbers 64..90.
Conteggi::Conteggi() {
    gruppi_[0] = {~std::uint64_t{1}, (std::uint64_t{1} << 27) - 1};  // bits 1..90
}

// The number's bit moves from the group of its old count to the group of its new one. massimo_
// rises with the new count and, after a decrease, falls past any groups left empty, so it names
// the highest count still held, or 0.
void Conteggi::sposta(int numero, int verso) {
    const int prima = conteggio_[numero];
    const int dopo = prima + verso;
    const std::uint64_t bit = std::uint64_t{1} << (numero & 63);
    gruppi_[prima][numero >> 6] &= ~bit;
    gruppi_[dopo][numero >> 6] |= bit;
    conteggio_[numero] = static_cast<std::uint8_t>(dopo);
    massimo_ = std::max(massimo_, dopo);
    while (massimo_ > 0 && (gruppi_[massimo_][0] | gruppi_[massimo_][1]) == 0)
        --massimo_;
}

// Only the first ESTRAZIONI_PER_MASSA draws are counted, or fewer if the span is shorter. Each
// number of each counted draw adds one.
Conteggi conta_estrazioni(std::span<const Estrazione> estrazioni) {
    Conteggi conteggi;
    const auto quante = std::min<std::size_t>(estrazioni.size(), ESTRAZIONI_PER_MASSA);
    for (std::size_t i = 0; i < quante; ++i) {
        for (const auto numero : estrazioni[i].numeri)
            conteggi.aggiungi(numero);
    }
    return conteggi;
}

void classifica_numeri(std::span<const Estrazione> estrazioni, const Fattori& fattori,
                       std::span<int> classifica) {
    classifica_numeri(conta_estrazioni(estrazioni), fattori, classifica);
}

void classifica_numeri(const Conteggi& conteggi, const Fattori& fattori,
                       std::span<int> classifica) {
    // Keeps the best `k` sorted: higher score first, equal scores in ascending numeric order,
    // exactly the order of a stable sort of 1..90 by score. Numbers come by count, highest
    // first: once the k-th score beats what a count can reach with the largest factor, no
    // later number can enter.
    const std::size_t k = std::min<std::size_t>(classifica.size(), NUMERO_MASSIMO);
    if (k == 0) return;
    std::array<double, NUMERO_MASSIMO> punteggi{};
    std::size_t occupati = 0;
    const auto precede = [&](double punteggio, int n, std::size_t posto) {
        return punteggio > punteggi[posto] ||
               (punteggio == punteggi[posto] && n < classifica[posto]);
    };
    conteggi.in_ordine([&](int n, int conteggio) {
        const double punteggio = fattori.per_numero[n] * conteggio;
        if (occupati == k) {
            // Suppose the k-th score is 5.0 and the largest factor is 1.2: a count of 4 reaches at
            // most 4.8, so the walk stops. The strict test lets an equal reachable score through,
            // so a tie can still be settled by number.
            if (punteggi[k - 1] > fattori.massimo * conteggio) return false;
            if (!precede(punteggio, n, k - 1)) return true;
        }
        // When the list is full, the new number takes the last slot and drops the old k-th. It
        // then moves up past every entry it precedes.
        std::size_t posto = occupati < k ? occupati++ : k - 1;
        while (posto > 0 && precede(punteggio, n, posto - 1)) {
            punteggi[posto] = punteggi[posto - 1];
            classifica[posto] = classifica[posto - 1];
            --posto;
        }
        punteggi[posto] = punteggio;
        classifica[posto] = n;
        return true;
    });
}

// Each number is paired with its complement to 90, so 30 gives 60. Without the two special cases,
// 90 would give 0 and 45 would give itself.
int secondo_capogioco(int f1) {
    // 90 pairs with 45 and 45 with 90, so the fixed pair is always two distinct numbers.
    constexpr int META = NUMERO_MASSIMO / 2;
    if (f1 == NUMERO_MASSIMO) return META;
    if (f1 == META) return NUMERO_MASSIMO;
    return NUMERO_MASSIMO - f1;
}

// Passing triples are kept in input order, up to MAX_TERZINE_FILTRATE. If none passes, the first
// input stands alone, so a non-empty input never yields an empty list.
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
    seleziona(conta_estrazioni(estrazioni), fattori, out);
}

void seleziona(const Conteggi& conteggi, const Fattori& fattori, Selezione& out) {
    classifica_numeri(conteggi, fattori, out.massa);
    completa_dalla_massa(out);
}

// f1 is the top-ranked number and f2 its pair, and each other mass number joins them in one
// triple. That gives one triple fewer than the mass size when f2 is outside the mass, and two
// fewer when it is inside.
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
    // i takes 0, 2, 4 and 6, so each ticket starts on the previous ticket's last number. Sorted
    // numbers a0..a8 give {a0,a1,a2}, {a2,a3,a4}, {a4,a5,a6} and {a6,a7,a8}.
    for (int i = 0; i + 2 < DIMENSIONE_MASSA; i += 2) {
        copertura[quante_coperture++] = {ordinati[i], ordinati[i + 1], ordinati[i + 2]};
    }
    out.ambo = filtra_terzine({copertura.data(), std::size_t(quante_coperture)});
}

}  // namespace quirenza::selezione
