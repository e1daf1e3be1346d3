// SPDX-License-Identifier: GPL-3.0-or-later
// Random runs of the full-history backtest on every wheel, shared among shot counts and kept in
// memory until the archive is reloaded.
#include "strategia/prove_caso_storico.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <tuple>

#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/costanti.h"
#include "parallelo.h"
#include "strategia/backtest_interno.h"
#include "strategia/backtest_storico_completo.h"
#include "strategia/scelta_casuale.h"

namespace quirenza::interno {

namespace {

// Shot counts by cycle length: only counts played over cycles of one length can share them.
std::map<int, std::vector<int>> per_lunghezza_del_ciclo(std::span<const int> colpi) {
    std::map<int, std::vector<int>> gruppi;
    for (const int c : colpi)
        gruppi[lunghezza_ciclo(c)].push_back(c);
    return gruppi;
}

ProvaCasuale prova_da(const RisultatoBacktest& risultato) {
    ProvaCasuale prova;
    prova.somme.aggiungi(risultato);
    prova.grado_semaforo = grado_semaforo(semaforo_degli_ultimi_cicli(risultato).stato);
    prova.eseguita = true;
    return prova;
}

Esito<ProveCasualiPerColpi> calcola_prove(const std::string& db_path, std::span<const int> colpi,
                                          int prove, std::uint64_t seme,
                                          const std::function<void(int, int)>& progresso,
                                          const std::function<bool()>& annulla) {
    const MotoreStatisticoBackend motore(db_path);
    const auto storici = storici_di_ogni_ruota(motore);
    if (std::ranges::none_of(storici, [](const auto& s) { return s.ok(); }))
        return Errore{std::string(NESSUNA_STATISTICA)};
    const auto gruppi = per_lunghezza_del_ciclo(colpi);

    ProveCasualiPerColpi calcolate;
    for (const int c : colpi)
        calcolate[c].resize(static_cast<std::size_t>(prove));
    std::mutex mutex;
    std::atomic<bool> interrotto = false;
    int fatte = 0;
    in_parallelo(static_cast<std::size_t>(prove), [&](std::size_t prova) {
        {
            const std::scoped_lock blocco(mutex);
            if (interrotto || (annulla && annulla())) {
                interrotto = true;
                return;
            }
        }
        for (std::size_t r = 0; r < RUOTE.size(); ++r) {
            if (!storici[r]) continue;
            for (const auto& [lunghezza, del_gruppo] : gruppi) {
                SceltaCasuale scelta(seme_della_prova(seme, static_cast<int>(prova), r));
                const auto esiti = backtest_con_scelta(
                    *storici[r],
                    parametri_storico_completo(Ruota::tutte()[r], PROFILO_PREDEFINITO,
                                               del_gruppo.front()),
                    del_gruppo, std::ref(scelta));
                if (!esiti) continue;
                // Each slot is written by this run alone; the map's shape is fixed above.
                for (std::size_t c = 0; c < del_gruppo.size(); ++c)
                    calcolate.find(del_gruppo[c])->second[prova][r] = prova_da(esiti.valore()[c]);
            }
        }
        const std::scoped_lock blocco(mutex);
        ++fatte;
        if (progresso) progresso(fatte, prove);
    });
    if (interrotto) return Errore{"Interrotto", true};
    return calcolate;
}

// The runs by database, run count, seed and shot count, each with the count of archive
// reloads it was computed after: a reload (an import, a manual entry or deletion) makes it
// stale.
class ProveInMemoria {
public:
    using Chiave = std::tuple<std::string, int, std::uint64_t, int>;

    std::optional<std::vector<ProvaSuOgniRuota>> trova(const Chiave& chiave,
                                                       std::uint64_t archivio) {
        const std::scoped_lock blocco(mutex_);
        const auto trovata = voci_.find(chiave);
        if (trovata == voci_.end() || trovata->second.archivio != archivio) return std::nullopt;
        return trovata->second.prove;
    }

    void conserva(const Chiave& chiave, std::uint64_t archivio,
                  std::vector<ProvaSuOgniRuota> prove) {
        const std::scoped_lock blocco(mutex_);
        voci_.insert_or_assign(chiave, Voce{archivio, std::move(prove)});
    }

private:
    struct Voce {
        std::uint64_t archivio;
        std::vector<ProvaSuOgniRuota> prove;
    };
    std::mutex mutex_;
    std::map<Chiave, Voce> voci_;
};

ProveInMemoria& prove_in_memoria() {
    static auto* memoria = new ProveInMemoria();  // never destroyed: workers may outlive main
    return *memoria;
}

// The leaderboard's shot counts and the wizard's menu share one cycle length, and a pass over
// the cycles books another count for little more than it costs to play them: when one of them
// is missing, the others not yet in memory come in the same pass, so moving to another count
// or to the leaderboard's chance column finds them ready.
constexpr int COLPI_CONDIVISI_MIN = 2;
constexpr int COLPI_CONDIVISI_MAX = 6;

void aggiungi_colpi_della_classifica(std::vector<int>& mancanti, const std::string& db_path,
                                     int prove, std::uint64_t seme, std::uint64_t archivio) {
    const auto condiviso = [](int c) {
        return c >= COLPI_CONDIVISI_MIN && c <= COLPI_CONDIVISI_MAX;
    };
    if (std::ranges::none_of(mancanti, condiviso)) return;
    for (int c = COLPI_CONDIVISI_MIN; c <= COLPI_CONDIVISI_MAX; ++c) {
        if (std::ranges::find(mancanti, c) == mancanti.end() &&
            !prove_in_memoria().trova({db_path, prove, seme, c}, archivio))
            mancanti.push_back(c);
    }
}

}  // namespace

Esito<ProveCasualiPerColpi> prove_casuali_storico_completo(
    const std::string& db_path, std::span<const int> colpi, int prove, std::uint64_t seme,
    const std::function<void(int, int)>& progresso, const std::function<bool()>& annulla) {
    if (prove < 1) return Errore{"Numero di prove non valido (almeno 1)."};
    try {
        const std::uint64_t archivio = LottoCacheManager().ricariche_eseguite();
        ProveCasualiPerColpi trovate;
        std::vector<int> mancanti;
        for (const int c : colpi) {
            if (trovate.contains(c)) continue;
            if (auto in_memoria = prove_in_memoria().trova({db_path, prove, seme, c}, archivio))
                trovate[c] = std::move(*in_memoria);
            else if (std::ranges::find(mancanti, c) == mancanti.end())
                mancanti.push_back(c);
        }
        if (mancanti.empty()) {
            if (progresso) progresso(prove, prove);
            return trovate;
        }
        aggiungi_colpi_della_classifica(mancanti, db_path, prove, seme, archivio);
        auto calcolate = calcola_prove(db_path, mancanti, prove, seme, progresso, annulla);
        if (!calcolate) return calcolate.errore();
        for (auto& [c, del_colpo] : calcolate.valore()) {
            prove_in_memoria().conserva({db_path, prove, seme, c}, archivio, del_colpo);
            if (std::ranges::find(colpi, c) != colpi.end()) trovate[c] = std::move(del_colpo);
        }
        return trovate;
    } catch (const std::exception& e) {
        return Errore{e.what()};
    }
}

SommeBacktest somme_delle_ruote(const ProvaSuOgniRuota& prova) {
    SommeBacktest somme;
    for (const ProvaCasuale& ruota : prova)
        somme.aggiungi(ruota.somme);
    return somme;
}

}  // namespace quirenza::interno
