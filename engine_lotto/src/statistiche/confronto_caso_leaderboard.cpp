// SPDX-License-Identifier: GPL-3.0-or-later
// Each leaderboard row against chance: random runs of every wheel, shared among shot counts.
#include "engine_lotto/statistiche/confronto_caso_leaderboard.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/strategia/figure_metodo.h"
#include "parallelo.h"
#include "strategia/backtest_interno.h"
#include "strategia/backtest_storico_completo.h"
#include "strategia/scelta_casuale.h"
#include "testi.h"

namespace quirenza {

namespace {

constexpr double PERCENTILE_BASSO = 5.0;
constexpr double PERCENTILE_ALTO = 95.0;

using RoiPerColpi = std::map<int, std::vector<double>>;

// The ROI of every random run at each of `colpi`, summed over the wheels as a row sums them.
// Run k of wheel r uses the seed the chance baseline gives it, so each count's runs are the
// baseline's runs of any profile at that count.
Esito<RoiPerColpi> roi_del_caso(const std::string& db_path, const std::vector<int>& colpi,
                                int prove, std::uint64_t seme,
                                const std::function<void(int, int)>& progresso,
                                const std::function<bool()>& annulla) {
    const MotoreStatisticoBackend motore(db_path);
    const auto storici = interno::storici_di_ogni_ruota(motore);
    if (std::ranges::none_of(storici, [](const auto& s) { return s.ok(); }))
        return Errore{std::string(NESSUNA_STATISTICA)};

    std::vector<std::vector<SommeBacktest>> somme(static_cast<std::size_t>(prove),
                                                  std::vector<SommeBacktest>(colpi.size()));
    std::mutex mutex;
    std::atomic<bool> interrotto = false;
    int fatte = 0;
    in_parallelo(somme.size(), [&](std::size_t prova) {
        {
            const std::scoped_lock blocco(mutex);
            if (interrotto || (annulla && annulla())) {
                interrotto = true;
                return;
            }
        }
        for (std::size_t r = 0; r < RUOTE.size(); ++r) {
            if (!storici[r]) continue;
            interno::SceltaCasuale scelta(
                interno::seme_della_prova(seme, static_cast<int>(prova), r));
            const auto esiti = interno::backtest_con_scelta(
                *storici[r],
                interno::parametri_storico_completo(Ruota::tutte()[r], PROFILO_PREDEFINITO,
                                                    colpi.front()),
                colpi, std::ref(scelta));
            if (!esiti) continue;
            for (std::size_t c = 0; c < colpi.size(); ++c)
                somme[prova][c].aggiungi(esiti.valore()[c]);
        }
        const std::scoped_lock blocco(mutex);
        ++fatte;
        if (progresso) progresso(fatte, prove);
    });
    if (interrotto) return Errore{"Interrotto", true};

    RoiPerColpi roi;
    for (std::size_t c = 0; c < colpi.size(); ++c) {
        auto& valori = roi[colpi[c]];
        for (const auto& prova : somme)
            valori.push_back(prova[c].roi());
    }
    return roi;
}

// Chance's ROIs by database, runs, seed and shot count, each with the count of archive
// reloads it was computed after: a reload (an import, a manual entry or deletion) makes it
// stale.
class RoiDelCasoInMemoria {
public:
    using Chiave = std::tuple<std::string, int, std::uint64_t, int>;

    std::optional<std::vector<double>> trova(const Chiave& chiave, std::uint64_t archivio) {
        const std::scoped_lock blocco(mutex_);
        const auto trovata = voci_.find(chiave);
        if (trovata == voci_.end() || trovata->second.archivio != archivio) return std::nullopt;
        return trovata->second.roi;
    }

    void conserva(const Chiave& chiave, std::uint64_t archivio, std::vector<double> roi) {
        const std::scoped_lock blocco(mutex_);
        voci_.insert_or_assign(chiave, Voce{archivio, std::move(roi)});
    }

private:
    struct Voce {
        std::uint64_t archivio;
        std::vector<double> roi;
    };
    std::mutex mutex_;
    std::map<Chiave, Voce> voci_;
};

RoiDelCasoInMemoria& roi_in_memoria() {
    static auto* memoria = new RoiDelCasoInMemoria();  // never destroyed: workers may outlive main
    return *memoria;
}

}  // namespace

std::string_view esito_del_percentile(double percentile) {
    if (percentile > PERCENTILE_ALTO) return "sopra il caso";
    if (percentile < PERCENTILE_BASSO) return "sotto il caso";
    return "in linea con il caso";
}

std::string testo_rispetto_al_caso(const PosizioneRispettoAlCaso& posizione) {
    return testi::numero("%.0f", posizione.percentile) + "° percentile";
}

std::string testo_righe_oltre_la_fascia(std::span<const PosizioneRispettoAlCaso> posizioni) {
    const auto quante = [&posizioni](std::string_view esito) {
        return std::ranges::count_if(posizioni,
                                     [esito](const auto& p) { return p.esito == esito; });
    };
    const auto sopra = quante(esito_del_percentile(100.0));
    const auto sotto = quante(esito_del_percentile(0.0));
    const double attese = static_cast<double>(posizioni.size()) * PERCENTILE_BASSO / 100.0;
    std::string attese_testo = testi::numero("%.1f", attese);
    std::ranges::replace(attese_testo, '.', ',');
    if (attese_testo.ends_with(",0")) attese_testo.resize(attese_testo.size() - 2);
    return std::to_string(sopra) + (sopra == 1 ? " riga su " : " righe su ") +
           std::to_string(posizioni.size()) + " sopra il " +
           testi::numero("%.0f", PERCENTILE_ALTO) + "° percentile e " + std::to_string(sotto) +
           " sotto il " + testi::numero("%.0f", PERCENTILE_BASSO) + "°: col caso se ne aspettano " +
           attese_testo + " per parte";
}

std::vector<std::string> testi_distacco_dal_secondo(
    std::span<const RigaLeaderboard> righe, std::span<const PosizioneRispettoAlCaso> posizioni) {
    std::map<int, std::vector<std::size_t>> per_colpi;
    for (std::size_t i = 0; i < righe.size() && i < posizioni.size(); ++i)
        per_colpi[righe[i].colpi].push_back(i);
    std::vector<std::string> testi;
    for (auto& [colpi, indici] : per_colpi) {
        std::ranges::stable_sort(
            indici, [&righe](std::size_t a, std::size_t b) { return righe[a].roi > righe[b].roi; });
        const RigaLeaderboard& primo = righe[indici.front()];
        const auto uguale = stessa_selezione_di(primo.metodo);
        const auto secondo = std::ranges::find_if(indici, [&](std::size_t i) {
            return righe[i].metodo != primo.metodo && (!uguale || righe[i].metodo != *uguale);
        });
        if (secondo == indici.end()) continue;
        const double distacco = primo.roi - righe[*secondo].roi;
        const double fascia = posizioni[indici.front()].fascia_caso;
        testi.push_back(std::to_string(colpi) + " Colpi: " + primo.metodo + " precede " +
                        righe[*secondo].metodo + " di " + format_eur(distacco) + " punti di ROI, " +
                        (distacco <= fascia ? "dentro" : "oltre") + " la fascia del caso (±" +
                        format_eur(fascia) + " punti)");
    }
    return testi;
}

Esito<std::vector<PosizioneRispettoAlCaso>> confronta_leaderboard_col_caso(
    const std::string& db_path, std::span<const RigaLeaderboard> righe,
    const std::function<void(int, int)>& progresso, const std::function<bool()>& annulla, int prove,
    std::uint64_t seme) {
    if (prove < 1) return Errore{"Numero di prove non valido (almeno 1)."};
    try {
        const std::uint64_t archivio = LottoCacheManager().ricariche_eseguite();
        std::vector<int> mancanti;
        for (const RigaLeaderboard& riga : righe) {
            const bool presente =
                roi_in_memoria().trova({db_path, prove, seme, riga.colpi}, archivio).has_value();
            if (!presente && std::ranges::find(mancanti, riga.colpi) == mancanti.end())
                mancanti.push_back(riga.colpi);
        }
        if (!mancanti.empty()) {
            auto calcolate = roi_del_caso(db_path, mancanti, prove, seme, progresso, annulla);
            if (!calcolate) return calcolate.errore();
            for (auto& [colpi, roi] : calcolate.valore())
                roi_in_memoria().conserva({db_path, prove, seme, colpi}, archivio, std::move(roi));
        } else if (progresso) {
            progresso(prove, prove);
        }
        std::vector<PosizioneRispettoAlCaso> posizioni;
        posizioni.reserve(righe.size());
        for (const RigaLeaderboard& riga : righe) {
            const auto roi = roi_in_memoria().trova({db_path, prove, seme, riga.colpi}, archivio);
            if (!roi) return Errore{"Archivio ricaricato durante il confronto."};
            const double percentile = quota_sotto(*roi, riga.roi);
            posizioni.push_back({percentile, esito_del_percentile(percentile),
                                 (quirenza::percentile(*roi, PERCENTILE_ALTO) -
                                  quirenza::percentile(*roi, PERCENTILE_BASSO)) /
                                     2});
        }
        return posizioni;
    } catch (const std::exception& e) {
        return Errore{e.what()};
    }
}

}  // namespace quirenza
