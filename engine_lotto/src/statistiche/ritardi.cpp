// SPDX-License-Identifier: GPL-3.0-or-later
// Delays, longest absences and frequencies of numbers and pairs, one pass over a wheel's draws
// from the oldest to the newest, reading only the in-memory history.
#include "engine_lotto/statistiche/ritardi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine_lotto/costanti.h"
#include "engine_lotto/quote_biglietto.h"

namespace quirenza {

namespace {

constexpr int NUMERI = NUMERO_MASSIMO;
constexpr int CINQUE = 5;

// What one pass tracks for a number or a pair: where it was last seen (-1: never), its longest
// gap so far and how many draws held it.
struct Traccia {
    int ultima = -1;
    int gap_max = 0;
    int frequenza = 0;

    void vista(int indice) {
        gap_max = std::max(gap_max, indice - ultima - 1);
        ultima = indice;
        ++frequenza;
    }
    // The current run counts as a gap too.
    int ritardo(int estrazioni) const { return estrazioni - 1 - ultima; }
    int ritardo_max(int estrazioni) const { return std::max(gap_max, ritardo(estrazioni)); }
};

std::span<const Estrazione> finestra(std::span<const Estrazione> storico,
                                     std::optional<int> ultime) {
    if (!ultime || *ultime < 0 || static_cast<std::size_t>(*ultime) >= storico.size())
        return storico;
    return storico.first(static_cast<std::size_t>(*ultime));
}

// The draw's distinct numbers, ascending: a draw stored with a repeated number holds it once.
int numeri_distinti(const Estrazione& estrazione, std::array<int, CINQUE>& numeri) {
    int quanti = 0;
    for (const auto valore : estrazione.numeri) {
        const int numero = valore;
        if (std::find(numeri.begin(), numeri.begin() + quanti, numero) == numeri.begin() + quanti)
            numeri[static_cast<std::size_t>(quanti++)] = numero;
    }
    std::sort(numeri.begin(), numeri.begin() + quanti);
    return quanti;
}

// Calls `visita(indice, numeri, quanti)` for each draw, oldest first, indices from 0.
template <class Visita>
void dal_piu_vecchio(std::span<const Estrazione> estrazioni, Visita visita) {
    std::array<int, CINQUE> numeri{};
    int indice = 0;
    for (auto it = estrazioni.rbegin(); it != estrazioni.rend(); ++it, ++indice) {
        const int quanti = numeri_distinti(*it, numeri);
        visita(indice, numeri, quanti);
    }
}

int indice_ambo(int a, int b) {
    return (a - 1) * NUMERI + (b - 1);
}

bool piu_ritardatario(const RitardoAmbo& x, const RitardoAmbo& y) {
    if (x.ritardo != y.ritardo) return x.ritardo > y.ritardo;
    return x.ambo < y.ambo;
}

// Two decimals at most would hide the small chances: enough digits for any delay shown.
std::string decimale(double valore, const char* formato) {
    char testo[64];
    std::snprintf(testo, sizeof testo, formato, valore);
    std::string risultato(testo);
    std::replace(risultato.begin(), risultato.end(), '.', ',');
    return risultato;
}

constexpr std::string_view BOM = "\xEF\xBB\xBF";
constexpr std::string_view FINE_RIGA = "\r\n";

template <class Righe, class Campi>
std::string in_csv(std::string_view intestazione, const Righe& righe, Campi campi) {
    std::string csv(BOM);
    csv += intestazione;
    csv += FINE_RIGA;
    for (const auto& riga : righe) {
        csv += campi(riga);
        csv += FINE_RIGA;
    }
    return csv;
}

// The four columns after the first, each after its separator.
template <class Riga>
std::string figure_in_csv(const Riga& riga) {
    std::string campi;
    for (const int valore : {riga.ritardo, riga.ritardo_max, riga.frequenza}) {
        campi += ';';
        campi += std::to_string(valore);
    }
    campi += ';';
    campi += decimale(riga.probabilita_caso, "%.10f");
    return campi;
}

std::string due_cifre(int numero) {
    char testo[8];
    std::snprintf(testo, sizeof testo, "%02d", numero);
    return testo;
}

}  // namespace

RitardiRuota calcola_ritardi(std::string_view ruota, std::span<const Estrazione> storico,
                             std::optional<int> ultime) {
    const auto estrazioni = finestra(storico, ultime);
    const int n = static_cast<int>(estrazioni.size());
    std::array<Traccia, NUMERI + 1> tracce{};
    dal_piu_vecchio(estrazioni, [&](int indice, const std::array<int, CINQUE>& numeri, int quanti) {
        for (int i = 0; i < quanti; ++i)
            tracce[static_cast<std::size_t>(numeri[static_cast<std::size_t>(i)])].vista(indice);
    });
    RitardiRuota risultato;
    risultato.ruota = std::string(ruota);
    risultato.estrazioni = n;
    if (n > 0) risultato.ultima = estrazioni.front().data;
    for (int numero = NUMERO_MINIMO; numero <= NUMERO_MASSIMO; ++numero) {
        const Traccia& traccia = tracce[static_cast<std::size_t>(numero)];
        const int ritardo = traccia.ritardo(n);
        risultato.numeri[static_cast<std::size_t>(numero - 1)] = {
            numero, ritardo, traccia.ritardo_max(n), traccia.frequenza,
            std::pow(PROBABILITA_ASSENZA_NUMERO, ritardo)};
    }
    return risultato;
}

AmbiRitardatari calcola_ambi_ritardatari(std::string_view ruota,
                                         std::span<const Estrazione> storico, int primi,
                                         std::optional<int> ultime) {
    const auto estrazioni = finestra(storico, ultime);
    const int n = static_cast<int>(estrazioni.size());
    std::vector<Traccia> tracce(static_cast<std::size_t>(NUMERI * NUMERI));
    dal_piu_vecchio(estrazioni, [&](int indice, const std::array<int, CINQUE>& numeri, int quanti) {
        for (int i = 0; i < quanti; ++i) {
            for (int j = i + 1; j < quanti; ++j) {
                tracce[static_cast<std::size_t>(indice_ambo(numeri[static_cast<std::size_t>(i)],
                                                            numeri[static_cast<std::size_t>(j)]))]
                    .vista(indice);
            }
        }
    });
    std::vector<RitardoAmbo> tutti;
    tutti.reserve(static_cast<std::size_t>(NUMERI * (NUMERI - 1) / 2));
    for (int a = NUMERO_MINIMO; a <= NUMERO_MASSIMO; ++a) {
        for (int b = a + 1; b <= NUMERO_MASSIMO; ++b) {
            const Traccia& traccia = tracce[static_cast<std::size_t>(indice_ambo(a, b))];
            const int ritardo = traccia.ritardo(n);
            tutti.push_back({{a, b},
                             ritardo,
                             traccia.ritardo_max(n),
                             traccia.frequenza,
                             std::pow(PROBABILITA_ASSENZA_AMBO, ritardo)});
        }
    }
    const auto quanti = static_cast<std::ptrdiff_t>(
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(primi, 0)), 0, tutti.size()));
    std::partial_sort(tutti.begin(), tutti.begin() + quanti, tutti.end(), piu_ritardatario);
    tutti.resize(static_cast<std::size_t>(quanti));
    return {std::string(ruota), n, std::move(tutti)};
}

namespace {

// The wheel's history from the cache, under its name as RUOTE writes it.
template <class Calcolo>
auto dal_cache(Ruota ruota, const std::string& db_path, Calcolo calcolo)
    -> Esito<decltype(calcolo(std::string_view{}, std::span<const Estrazione>{}))> {
    const StoricoCondiviso storico = LottoCacheManager().get_estrazioni_ruota(ruota, db_path);
    return calcolo(ruota.nome(), std::span<const Estrazione>(*storico));
}

}  // namespace

Esito<RitardiRuota> ritardi_ruota(Ruota ruota, const std::string& db_path,
                                  std::optional<int> ultime) {
    return dal_cache(ruota, db_path, [&](std::string_view nome, std::span<const Estrazione> s) {
        return calcola_ritardi(nome, s, ultime);
    });
}

Esito<AmbiRitardatari> ambi_ritardatari(Ruota ruota, const std::string& db_path, int primi,
                                        std::optional<int> ultime) {
    return dal_cache(ruota, db_path, [&](std::string_view nome, std::span<const Estrazione> s) {
        return calcola_ambi_ritardatari(nome, s, primi, ultime);
    });
}

std::array<int, NUMERO_MASSIMO> curva_ritardi_caso(int estrazioni) {
    // C(90, 5) and the chance of j new numbers in a draw when k numbers were already seen.
    const double tutte = combinazioni(NUMERI, CINQUE);
    std::array<int, NUMERI> curva{};
    // visti[k]: chance that exactly k numbers were seen in the last d draws; d = 0 at first.
    std::array<double, NUMERI + 1> visti{};
    visti[0] = 1.0;
    for (int d = 1; d <= std::max(estrazioni, 0); ++d) {
        std::array<double, NUMERI + 1> dopo{};
        for (std::size_t k = 0; k < visti.size(); ++k) {
            if (visti[k] == 0.0) continue;
            const int gia_visti = static_cast<int>(k);
            for (std::size_t nuovi = 0; nuovi <= CINQUE && k + nuovi < dopo.size(); ++nuovi) {
                const int n = static_cast<int>(nuovi);
                dopo[k + nuovi] += visti[k] * combinazioni(NUMERI - gia_visti, n) *
                                   combinazioni(gia_visti, CINQUE - n) / tutte;
            }
        }
        visti = dopo;
        // Chance that at least r+1 numbers were missing from all d draws: at most 89-r seen.
        double al_piu = 0.0;
        bool qualcuno = false;
        for (int r = NUMERI - 1; r >= 0; --r) {
            al_piu += visti[static_cast<std::size_t>(NUMERI - 1 - r)];
            if (al_piu >= 0.5) {
                curva[static_cast<std::size_t>(r)] = d;
                qualcuno = true;
            }
        }
        if (!qualcuno) break;  // not even the most delayed gets this far half of the time
    }
    return curva;
}

std::string testo_giorno(std::chrono::year_month_day giorno) {
    if (!giorno.ok()) return {};
    char testo[16];
    std::snprintf(testo, sizeof testo, "%04d-%02u-%02u", static_cast<int>(giorno.year()),
                  static_cast<unsigned>(giorno.month()), static_cast<unsigned>(giorno.day()));
    return testo;
}

std::string ritardi_in_csv(const RitardiRuota& ritardi) {
    return in_csv(
        "Numero;Ritardo;Ritardo massimo;Frequenza;Probabilità del caso", ritardi.numeri,
        [](const RitardoNumero& riga) { return due_cifre(riga.numero) + figure_in_csv(riga); });
}

std::string ambi_in_csv(const AmbiRitardatari& ambi) {
    return in_csv("Ambo;Ritardo;Ritardo massimo;Frequenza;Probabilità del caso", ambi.ambi,
                  [](const RitardoAmbo& riga) {
                      return due_cifre(riga.ambo[0]) + "-" + due_cifre(riga.ambo[1]) +
                             figure_in_csv(riga);
                  });
}

}  // namespace quirenza
