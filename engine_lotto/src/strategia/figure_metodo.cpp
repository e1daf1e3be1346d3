// SPDX-License-Identifier: GPL-3.0-or-later
// A method's shown figures: the recomputed row, or the same computation on demand, cached
// until the archive is reloaded.
#include "engine_lotto/strategia/figure_metodo.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>
#include <mutex>
#include <tuple>

#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/strategia/riga_leaderboard.h"
#include "strategia/backtest_interno.h"
#include "strategia/backtest_storico_completo.h"

namespace quirenza {

namespace {

// Trims ASCII whitespace from both ends and lowercases the rest, so "  Abc\n" becomes "abc"; a
// blank or empty input gives an empty string.
std::string minuscolo_ripulito(std::string_view testo) {
    const auto inizio = testo.find_first_not_of(" \t\n\r\f\v");
    if (inizio == std::string_view::npos) return {};
    const auto fine = testo.find_last_not_of(" \t\n\r\f\v");
    std::string risultato(testo.substr(inizio, fine - inizio + 1));
    // The cast to unsigned char keeps bytes above 127 from reaching std::tolower as negative
    // values, which it does not accept.
    std::ranges::transform(risultato, risultato.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return risultato;
}

PerformanceMetodo performance_della_riga(const RigaLeaderboard& riga) {
    return {riga.win_rate,  riga.roi,       riga.stasi_min,
            riga.ruota_min, riga.stasi_max, riga.ruota_max};
}

// Rows computed on demand, each with the count of archive reloads it was computed after: a
// reload (an import, a manual entry or deletion) makes it stale.
class RigheSuRichiesta {
public:
    // Both successful and failed results are cached. The lock covers only the map, so two callers
    // missing the same key may each compute the row, and the later insert wins.
    Esito<PerformanceMetodo> figure(const std::string& db_path, std::string_view profilo,
                                    int colpi) {
        // The reload count is read before computing, so a reload during the computation leaves the
        // entry tagged with the older count and the next call recomputes it.
        const std::uint64_t archivio = LottoCacheManager().ricariche_eseguite();
        const auto chiave = std::make_tuple(db_path, std::string(profilo), colpi);
        {
            const std::scoped_lock blocco(mutex_);
            const auto trovata = righe_.find(chiave);
            if (trovata != righe_.end() && trovata->second.archivio == archivio)
                return trovata->second.figure;
        }
        const auto riga = calcola_riga_leaderboard(db_path, profilo, colpi);
        Esito<PerformanceMetodo> figure =
            riga ? Esito<PerformanceMetodo>(performance_della_riga(*riga)) : riga.errore();
        const std::scoped_lock blocco(mutex_);
        righe_.insert_or_assign(chiave, Voce{archivio, figure});
        return figure;
    }

private:
    // `archivio` is the reload count read when the computation began; the entry counts as fresh
    // only while it still equals the current count.
    struct Voce {
        std::uint64_t archivio;
        Esito<PerformanceMetodo> figure;
    };
    std::mutex mutex_;
    std::map<std::tuple<std::string, std::string, int>, Voce> righe_;
};

RigheSuRichiesta& righe_su_richiesta() {
    static auto* righe = new RigheSuRichiesta();  // never destroyed: workers may outlive main
    return *righe;
}

}  // namespace

// Looks first for a trimmed, case-insensitive exact match, then for the first profile containing
// the name's first word. For example, "  Xyz  more" searches for "xyz". The first match in
// PROFILI_LEADERBOARD order wins.
std::optional<std::string_view> profilo_conosciuto(std::string_view nome) {
    const std::string cercato = minuscolo_ripulito(nome);
    if (cercato.empty()) return std::nullopt;
    for (const std::string_view profilo : PROFILI_LEADERBOARD) {
        if (minuscolo_ripulito(profilo) == cercato) return profilo;
    }
    // `cercato` has no leading blanks, so this cuts at the end of its first word; a one-word name
    // is kept whole, since npos takes the rest.
    const std::string parola = cercato.substr(0, cercato.find_first_of(" \t\n\r\f\v"));
    for (const std::string_view profilo : PROFILI_LEADERBOARD) {
        if (minuscolo_ripulito(profilo).find(parola) != std::string::npos) return profilo;
    }
    return std::nullopt;
}

// Two profiles share a selection when `fattori_profilo` returns the very same object for both,
// compared by address. The first other profile in list order is returned; an unknown name yields
// nullopt.
std::optional<std::string_view> stessa_selezione_di(std::string_view profilo) {
    if (std::ranges::find(PROFILI_LEADERBOARD, profilo) == PROFILI_LEADERBOARD.end())
        return std::nullopt;
    const selezione::Fattori* regola = &selezione::fattori_profilo(profilo);
    for (const std::string_view altro : PROFILI_LEADERBOARD) {
        if (altro != profilo && &selezione::fattori_profilo(altro) == regola) return altro;
    }
    return std::nullopt;
}

// Builds a fresh engine on each call and needs only one wheel whose paired histories can be cut.
bool statistiche_calcolabili(const std::string& db_path) {
    const MotoreStatisticoBackend motore(db_path);
    return std::ranges::any_of(
        Ruota::tutte(), [&](Ruota ruota) { return interno::storici_appaiati(motore, ruota).ok(); });
}

namespace {

Esito<std::string_view> profilo_e_colpi(std::string_view metodo, int colpi) {
    const auto profilo = profilo_conosciuto(metodo);
    if (!profilo) {
        return Errore{"Metodo sconosciuto: \"" + std::string(metodo) +
                      "\". Metodi disponibili: i dieci della classifica, per esempio \"" +
                      std::string(PROFILI_LEADERBOARD.front()) + "\"."};
    }
    // The name is checked before the shot count, so an unknown method with zero shots reports the
    // method error.
    if (colpi < 1) return Errore{"Il numero di colpi deve essere almeno 1."};
    return *profilo;
}

}  // namespace

// A stored row is used only when `riga_calcolata` accepts it. Otherwise the figures come from the
// on-demand cache, while a failure to read the leaderboard is returned as is.
Esito<PerformanceMetodo> figure_misurate(const std::string& db_path, std::string_view metodo,
                                         int colpi) {
    const auto profilo = profilo_e_colpi(metodo, colpi);
    if (!profilo) return profilo.errore();
    const auto salvata = leggi_riga_leaderboard(db_path, *profilo, colpi);
    if (!salvata) return salvata.errore();
    if (*salvata && riga_calcolata(**salvata)) return performance_della_riga(**salvata);
    return righe_su_richiesta().figure(db_path, *profilo, colpi);
}

Esito<int> stasi_della_ruota(const std::string& db_path, Ruota ruota, std::string_view metodo,
                             int colpi) {
    const auto profilo = profilo_e_colpi(metodo, colpi);
    if (!profilo) return profilo.errore();
    // Exceptions from opening the archive or from the backtest become an Errore carrying their
    // message.
    try {
        const MotoreStatisticoBackend motore(db_path);
        const auto backtest = interno::backtest_senza_soglia(
            motore, interno::parametri_storico_completo(ruota, *profilo, colpi));
        if (!backtest) return backtest.errore();
        return backtest->max_stasi_colpi;
    } catch (const std::exception& e) {
        return Errore{e.what()};
    }
}

}  // namespace quirenza
