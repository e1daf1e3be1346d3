// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/biglietto.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine_lotto/formato_euro.h"

namespace quirenza {

namespace {

// Indexed by indice_sorte, like the premium tables and the article arrays below; sorte_da_testo
// lower-cases only its input before comparing, so these names must stay lower-case.
constexpr std::array<std::string_view, 5> NOMI_SORTI = {"estratto", "ambo", "terno", "quaterna",
                                                        "cinquina"};
// Valid positions for the determined estratto run from 1 to this; both preso_in_posizione and
// problema_poste check against it.
constexpr int POSIZIONI_ESTRAZIONE = 5;

// C(n, k) for the small n of a line (at most 10).
constexpr int combinazioni(int n, int k) {
    // An impossible choice counts zero ways, e.g. combinazioni(2, 3) = 0.
    if (k < 0 || k > n) return 0;
    int risultato = 1;
    // Multiplying before dividing keeps every step whole, since each partial result is C(n-k+i,
    // i): for C(5, 2), i=1 gives 1*4/1 = 4, then i=2 gives 4*5/2 = 10.
    for (int i = 1; i <= k; ++i)
        risultato = risultato * (n - k + i) / i;
    return risultato;
}

// The draw holds uint8_t and the line holds int, so each element is widened before the comparison.
bool in_estrazione(const std::array<std::uint8_t, 5>& estrazione, int numero) {
    return std::ranges::find(estrazione, numero) != estrazione.end();
}

// The line's numbers drawn on a wheel, in the line's order.
struct Presi {
    // Only the first `quanti` entries are filled; the capacity of 10 matches the longest line the
    // comment above allows.
    std::array<int, 10> numeri{};
    int quanti = 0;
};

// Walks the line rather than the draw, so the drawn numbers keep the player's order; collection
// stops once the array is full.
Presi presi_della_riga(const RigaBiglietto& riga, const std::array<std::uint8_t, 5>& estrazione) {
    Presi presi;
    for (const int numero : riga.numeri)
        if (presi.quanti < static_cast<int>(presi.numeri.size()) &&
            in_estrazione(estrazione, numero))
            presi.numeri[static_cast<std::size_t>(presi.quanti++)] = numero;
    return presi;
}

// Precondition: riga.posizione is engaged, because it is dereferenced unchecked. Callers reach it
// only for a determined estratto.
bool preso_in_posizione(const RigaBiglietto& riga, const std::array<std::uint8_t, 5>& estrazione,
                        int numero) {
    const int posizione = *riga.posizione;
    return posizione >= 1 && posizione <= POSIZIONI_ESTRAZIONE &&
           estrazione[static_cast<std::size_t>(posizione - 1)] == numero;
}

// Calls `paga(sorte, determinato, combinazioni vinte, quota lorda, quota netta, presi)` for
// each bet type of the line that wins on one wheel: the quotas are what one winning
// combination is worth.
template <class Paga>
void vincite_della_riga_su_ruota(const RigaBiglietto& riga,
                                 const std::array<std::uint8_t, 5>& estrazione, Paga&& paga) {
    // Each stake is spread evenly over every combination the line plays on every wheel, and one
    // winning combination earns its share times the premium per euro.
    const int giocati = static_cast<int>(riga.numeri.size());
    const double ruote = static_cast<double>(riga.ruote.size());
    const Presi presi = presi_della_riga(riga, estrazione);
    for (const Sorte sorte : SORTI) {
        const double posta = riga.posta(sorte);
        const int k = numeri_della_sorte(sorte);
        // A bet type with no stake, or with fewer drawn numbers than it needs, pays nothing, so
        // paga is never called with zero combinations.
        if (posta <= 0.0 || presi.quanti < k) continue;
        // With a position set, the estratto is paid only as determined: this branch always ends in
        // continue, so the ordinary estratto payout is never reached for such a line.
        if (sorte == Sorte::estratto && riga.posizione) {
            int vinte = 0;
            for (int i = 0; i < presi.quanti; ++i)
                vinte +=
                    preso_in_posizione(riga, estrazione, presi.numeri[static_cast<std::size_t>(i)]);
            // The chosen position holds a single number, so with distinct line numbers vinte is 0
            // or 1.
            if (vinte == 0) continue;
            // The determined stake is split per number and wheel. For example, 2 numbers on 1
            // wheel at 1 € give a quota of 0.5 €.
            const double quota = posta / (giocati * ruote);
            paga(sorte, true, vinte, quota * PREMIO_LORDO_ESTRATTO_DETERMINATO,
                 quota * PREMIO_NETTO_ESTRATTO_DETERMINATO, presi);
            continue;
        }
        // Example: 3 numbers, ambo stake 3 €, 2 wheels gives C(3,2)=3 and a quota of 3/(3*2) = 0.5
        // €. If 2 of the numbers are drawn on a wheel, C(2,2)=1 combination wins there.
        const double quota = posta / (combinazioni(giocati, k) * ruote);
        paga(sorte, false, combinazioni(presi.quanti, k),
             quota * PREMIO_LORDO_PER_EURO[indice_sorte(sorte)],
             quota * PREMIO_NETTO_PER_EURO[indice_sorte(sorte)], presi);
    }
}

template <class Paga>
void vincite_del_biglietto(const Biglietto& biglietto, const EstrazioniSerata& serata,
                           Paga&& paga) {
    // The index r is kept so that callers can refer back to biglietto.righe[r].
    for (std::size_t r = 0; r < biglietto.righe.size(); ++r) {
        const RigaBiglietto& riga = biglietto.righe[r];
        for (const Ruota ruota : riga.ruote) {
            const auto* estrazione = serata.della(ruota);
            // A wheel with no draw set that evening is skipped silently;
            // EstrazioniSerata::mancanti is how a caller finds such wheels beforehand.
            if (estrazione == nullptr) continue;
            // Prepends the line index, wheel and draw, so paga receives (r, ruota, estrazione,
            // sorte, determinato, vinte, lorda, netta, presi).
            vincite_della_riga_su_ruota(riga, *estrazione, [&](auto&&... argomenti) {
                paga(r, ruota, *estrazione, argomenti...);
            });
        }
    }
}

// Every k-subset of the drawn numbers of a line, in the line's order.
void ogni_combinazione(const Presi& presi, int k, const auto& visita) {
    std::vector<int> scelta;
    // The lambda gets itself as `self` because it cannot name itself to recurse. Subsets come out
    // in increasing index order: for {4, 17, 30} and k=2 they are {4,17}, {4,30}, {17,30}, which
    // is combinazioni(quanti, k) of them.
    const auto scegli = [&](const auto& self, int da) -> void {
        if (static_cast<int>(scelta.size()) == k) {
            visita(scelta);
            return;
        }
        for (int i = da; i < presi.quanti; ++i) {
            scelta.push_back(presi.numeri[static_cast<std::size_t>(i)]);
            self(self, i + 1);
            scelta.pop_back();
        }
    };
    scegli(scegli, 0);
}

bool sul_passo(double posta, double passo) {
    // The tolerance absorbs binary rounding. For example, 0.3/0.1 evaluates to 2.9999999999999996
    // and still counts as 3 steps.
    const double passi = posta / passo;
    return std::abs(passi - std::round(passi)) < 1e-9;
}

// Checks run in order (empty, too many, range, repetition) and the first failure is the message
// returned.
std::optional<std::string> problema_numeri(const RigaBiglietto& riga, const LimitiGioco& limiti) {
    if (riga.numeri.empty()) return "la giocata non ha numeri";
    if (static_cast<int>(riga.numeri.size()) > limiti.numeri_massimi)
        return "una giocata ha al più " + std::to_string(limiti.numeri_massimi) + " numeri, non " +
               std::to_string(riga.numeri.size());
    for (std::size_t i = 0; i < riga.numeri.size(); ++i) {
        const int numero = riga.numeri[i];
        if (numero < NUMERO_MINIMO || numero > NUMERO_MASSIMO)
            return "il numero " + std::to_string(numero) + " è fuori da 1-90";
        // Searching only the earlier numbers means the message is raised at the second occurrence
        // of a repeated number.
        if (std::find(riga.numeri.begin(), riga.numeri.begin() + static_cast<std::ptrdiff_t>(i),
                      numero) != riga.numeri.begin() + static_cast<std::ptrdiff_t>(i))
            return "il numero " + std::to_string(numero) + " è ripetuto";
    }
    return std::nullopt;
}

// Same prefix search as for numbers, applied to the wheels.
std::optional<std::string> problema_ruote(const RigaBiglietto& riga) {
    if (riga.ruote.empty()) return "la giocata non ha ruote";
    for (std::size_t i = 0; i < riga.ruote.size(); ++i)
        if (std::find(riga.ruote.begin(), riga.ruote.begin() + static_cast<std::ptrdiff_t>(i),
                      riga.ruote[i]) != riga.ruote.begin() + static_cast<std::ptrdiff_t>(i))
            return "la ruota " + std::string(riga.ruote[i].nome()) + " è ripetuta";
    return std::nullopt;
}

// Italian articles of the bet types, by indice_sorte: "l'ambo", "il terno", "la quaterna",
// and with "su": "sull'ambo", "sul terno", "sulla quaterna".
constexpr std::array<std::string_view, 5> ARTICOLI = {"l'", "l'", "il ", "la ", "la "};
// The "su" forms, in the same index order as ARTICOLI.
constexpr std::array<std::string_view, 5> SU_ARTICOLI = {"sull'", "sull'", "sul ", "sulla ",
                                                         "sulla "};

// For example, con_articolo(Sorte::terno) gives "il terno".
std::string con_articolo(Sorte sorte) {
    return std::string(ARTICOLI[indice_sorte(sorte)]) + std::string(nome_sorte(sorte));
}

// For example, posta_sulla(Sorte::ambo) gives "la posta sull'ambo".
std::string posta_sulla(Sorte sorte) {
    return "la posta " + std::string(SU_ARTICOLI[indice_sorte(sorte)]) +
           std::string(nome_sorte(sorte));
}

std::optional<std::string> problema_poste(const RigaBiglietto& riga, const LimitiGioco& limiti) {
    for (const Sorte sorte : SORTI) {
        const double posta = riga.posta(sorte);
        // Non-finite and negative stakes are caught before the zero test, so NaN is never mistaken
        // for "no stake".
        if (!std::isfinite(posta) || posta < 0.0) return posta_sulla(sorte) + " non è valida";
        if (posta == 0.0) continue;
        if (!sul_passo(posta, limiti.passo_posta))
            return posta_sulla(sorte) + " (" + format_eur(posta) + " €) non è un multiplo di " +
                   format_eur(limiti.passo_posta) + " €";
        // A bet type needs at least as many numbers as it matches; for example, a terno stake on a
        // 2-number line is refused.
        if (numeri_della_sorte(sorte) > static_cast<int>(riga.numeri.size()))
            return con_articolo(sorte) + " vuole almeno " +
                   std::to_string(numeri_della_sorte(sorte)) + " numeri, la giocata ne ha " +
                   std::to_string(riga.numeri.size());
    }
    // The position rules are checked only after every stake has passed its own checks.
    if (riga.posizione && (*riga.posizione < 1 || *riga.posizione > POSIZIONI_ESTRAZIONE))
        return "la posizione dell'estratto determinato va da 1 a 5";
    if (riga.posizione && riga.posta(Sorte::estratto) <= 0.0)
        return "l'estratto determinato vuole una posta sull'estratto";
    // The 1e-9 slack keeps a float sum such as 0.1+0.2 from falling just short of an equal
    // minimum.
    if (riga.costo() < limiti.posta_minima_riga - 1e-9)
        return "una giocata costa almeno " + format_eur(limiti.posta_minima_riga) + " €";
    return std::nullopt;
}

}  // namespace

std::string_view nome_sorte(Sorte sorte) {
    return NOMI_SORTI[indice_sorte(sorte)];
}

// Trims surrounding whitespace and ignores case, so "  Ambo " gives Sorte::ambo. Any other text
// gives nothing.
std::optional<Sorte> sorte_da_testo(std::string_view testo) {
    while (!testo.empty() && std::isspace(static_cast<unsigned char>(testo.front())))
        testo.remove_prefix(1);
    while (!testo.empty() && std::isspace(static_cast<unsigned char>(testo.back())))
        testo.remove_suffix(1);
    for (const Sorte sorte : SORTI) {
        const std::string_view nome = nome_sorte(sorte);
        if (std::ranges::equal(testo, nome, [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            }))
            return sorte;
    }
    return std::nullopt;
}

// Runs of spaces, tabs, commas and semicolons act as one separator, so "4, 17;;30" gives "4",
// "17", "30". The views point into `testo`, which must outlive them.
std::vector<std::string_view> parole_della_giocata(std::string_view testo) {
    constexpr std::string_view SEPARATORI = " \t,;";
    std::vector<std::string_view> parole;
    for (auto inizio = testo.find_first_not_of(SEPARATORI); inizio != std::string_view::npos;) {
        const auto fine = testo.find_first_of(SEPARATORI, inizio);
        parole.push_back(testo.substr(inizio, fine - inizio));
        inizio = fine == std::string_view::npos ? fine : testo.find_first_not_of(SEPARATORI, fine);
    }
    return parole;
}

Esito<std::vector<int>> leggi_numeri_giocati(std::string_view testo) {
    std::vector<int> numeri;
    for (const std::string_view parola : parole_della_giocata(testo)) {
        int numero = 0;
        // from_chars refuses a leading '+', and the end check refuses trailing text such as "5a".
        // The 1-90 range is left to problema_numeri.
        const auto [fine, errore] =
            std::from_chars(parola.data(), parola.data() + parola.size(), numero);
        if (errore != std::errc{} || fine != parola.data() + parola.size())
            return Errore{"numero non leggibile: \"" + std::string(parola) + "\""};
        numeri.push_back(numero);
    }
    if (numeri.empty()) return Errore{"nessun numero giocato: scrivere da 1 a 10 numeri"};
    return numeri;
}

// Keeps the order of Ruota::tutte and drops only the wheel named "Nazionale".
std::vector<Ruota> ruote_tutte() {
    std::vector<Ruota> regionali;
    for (const Ruota ruota : Ruota::tutte())
        if (ruota != Ruota::di("Nazionale")) regionali.push_back(ruota);
    return regionali;
}

// A plain sum of every stake, with no rounding applied.
double RigaBiglietto::costo() const {
    double totale = 0.0;
    for (const double posta : poste)
        totale += posta;
    return totale;
}

double Biglietto::costo() const {
    double totale = 0.0;
    for (const RigaBiglietto& riga : righe)
        totale += riga.costo();
    return totale;
}

// Wheels repeated across lines are reduced to one each after sorting.
std::vector<Ruota> Biglietto::ruote() const {
    std::vector<Ruota> tutte;
    for (const RigaBiglietto& riga : righe)
        tutte.insert(tutte.end(), riga.ruote.begin(), riga.ruote.end());
    std::ranges::sort(tutte);
    // std::unique, not the ranges one: clang-tidy's clang cannot read this library's subrange.
    tutte.erase(std::unique(tutte.begin(), tutte.end()), tutte.end());
    return tutte;
}

void EstrazioniSerata::imposta(Ruota ruota, std::span<const std::uint8_t, 5> numeri) {
    // emplace replaces any draw already set for the wheel, so the last imposta wins.
    auto& posto = per_ruota_[ruota.indice()].emplace();
    std::ranges::copy(numeri, posto.begin());
}

const std::array<std::uint8_t, 5>* EstrazioniSerata::della(Ruota ruota) const {
    const auto& posto = per_ruota_[ruota.indice()];
    return posto ? &*posto : nullptr;
}

// Uses the ticket's sorted, deduplicated wheels, so each missing wheel is listed once.
std::vector<Ruota> EstrazioniSerata::mancanti(const Biglietto& biglietto) const {
    std::vector<Ruota> senza;
    for (const Ruota ruota : biglietto.ruote())
        if (della(ruota) == nullptr) senza.push_back(ruota);
    return senza;
}

PagamentoBiglietto paga_biglietto(const Biglietto& biglietto, const EstrazioniSerata& serata,
                                  const LimitiGioco& limiti) {
    PagamentoBiglietto pagamento;
    // Adds each winning combination's quota and counts the wins per bet type.
    vincite_del_biglietto(biglietto, serata,
                          [&](std::size_t, Ruota, const auto&, Sorte sorte, bool, int vinte,
                              double lorda, double netta, const Presi&) {
                              pagamento.lordo += vinte * lorda;
                              pagamento.netto += vinte * netta;
                              pagamento.combinazioni_vincenti[indice_sorte(sorte)] += vinte;
                          });
    // Over the cap, gross and net are scaled by the same factor. For example, a gross of 12000
    // with a cap of 6000 gives a factor of 0.5, which halves the net too.
    if (pagamento.lordo > limiti.vincita_massima_biglietto) {
        const double quota = limiti.vincita_massima_biglietto / pagamento.lordo;
        pagamento.lordo *= quota;
        pagamento.netto *= quota;
    }
    return pagamento;
}

// Gives one entry per winning combination, with per-combination amounts before any ticket cap. The
// ordinary entries number exactly the vinte that paga_biglietto counts.
std::vector<VincitaCombinazione> dettaglio_vincite(const Biglietto& biglietto,
                                                   const EstrazioniSerata& serata) {
    std::vector<VincitaCombinazione> vincite;
    vincite_del_biglietto(
        biglietto, serata,
        [&](std::size_t riga, Ruota ruota, const std::array<std::uint8_t, 5>& estrazione,
            Sorte sorte, bool determinato, int, double lorda, double netta, const Presi& presi) {
            const auto aggiungi = [&](const std::vector<int>& numeri) {
                vincite.push_back({riga, ruota, sorte, determinato, numeri, lorda, netta});
            };
            if (!determinato) {
                ogni_combinazione(presi, numeri_della_sorte(sorte), aggiungi);
                return;
            }
            // For a determined estratto, only the number sitting at the chosen position is listed.
            for (int i = 0; i < presi.quanti; ++i) {
                const int numero = presi.numeri[static_cast<std::size_t>(i)];
                if (preso_in_posizione(biglietto.righe[riga], estrazione, numero))
                    aggiungi({numero});
            }
        });
    return vincite;
}

// Numbers, then wheels, then stakes; only the first problem found is reported.
std::optional<std::string> problema_riga(const RigaBiglietto& riga, const LimitiGioco& limiti) {
    if (auto problema = problema_numeri(riga, limiti)) return problema;
    if (auto problema = problema_ruote(riga)) return problema;
    return problema_poste(riga, limiti);
}

std::optional<std::string> problema_biglietto(const Biglietto& biglietto,
                                              const LimitiGioco& limiti) {
    if (biglietto.righe.empty()) return "il biglietto non ha giocate";
    // The 1-based "giocata N: " prefix is added only when the ticket has more than one line.
    for (std::size_t i = 0; i < biglietto.righe.size(); ++i)
        if (auto problema = problema_riga(biglietto.righe[i], limiti))
            return biglietto.righe.size() == 1
                       ? *problema
                       : "giocata " + std::to_string(i + 1) + ": " + *problema;
    // Uses the same 1e-9 slack as the per-line minimum, here on the upper bound.
    if (biglietto.costo() > limiti.costo_massimo_biglietto + 1e-9)
        return "il biglietto costa " + format_eur(biglietto.costo()) + " €, oltre il massimo di " +
               format_eur(limiti.costo_massimo_biglietto) + " €";
    return std::nullopt;
}

Biglietto biglietto_della_distinta(std::span<const int> fissi, std::span<const Terzina> ticket,
                                   Ruota ruota, double posta_ambata, double posta_ticket) {
    Biglietto biglietto;
    std::vector<int> numeri_fissi;
    // Fixed numbers are deduplicated, keeping their first-seen order.
    for (const int fisso : fissi)
        if (std::ranges::find(numeri_fissi, fisso) == numeri_fissi.end())
            numeri_fissi.push_back(fisso);
    // When there are fixed numbers and a stake, one estratto line is made on the wheel and one on
    // its twin, each with the full posta_ambata.
    if (!numeri_fissi.empty() && posta_ambata > 0.0)
        for (const Ruota dove : {ruota, ruota.gemella()}) {
            RigaBiglietto ambata{numeri_fissi, {dove}, {}, std::nullopt};
            ambata.poste[indice_sorte(Sorte::estratto)] = posta_ambata;
            biglietto.righe.push_back(std::move(ambata));
        }
    for (const Terzina& terzina : ticket) {
        RigaBiglietto riga{{terzina.begin(), terzina.end()}, {ruota}, {}, std::nullopt};
        // Each terzina becomes its own line on the wheel alone, with the ticket stake split
        // evenly: 1 € gives 0.5 € on the ambo and 0.5 € on the terno.
        riga.poste[indice_sorte(Sorte::ambo)] = posta_ticket / 2;
        riga.poste[indice_sorte(Sorte::terno)] = posta_ticket / 2;
        biglietto.righe.push_back(std::move(riga));
    }
    return biglietto;
}

}  // namespace quirenza
