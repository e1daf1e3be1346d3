// SPDX-License-Identifier: GPL-3.0-or-later
// Each leaderboard row against chance: random runs of every wheel, shared among shot counts.
#include "engine_lotto/statistiche/confronto_caso_leaderboard.h"

#include <algorithm>
#include <map>

#include "engine_lotto/formato_euro.h"
#include "engine_lotto/strategia/figure_metodo.h"
#include "strategia/prove_caso_storico.h"
#include "testi.h"

namespace quirenza {

namespace {

// Edges of the chance band, in percentile units, shared by the verdict, the band width and the
// summary text.
constexpr double PERCENTILE_BASSO = 5.0;
constexpr double PERCENTILE_ALTO = 95.0;

// The ROI of every random run at each of `colpi`, summed over the wheels as a row sums them.
Esito<std::map<int, std::vector<double>>> roi_del_caso(
    const std::string& db_path, std::span<const int> colpi, int prove, std::uint64_t seme,
    const std::function<void(int, int)>& progresso, const std::function<bool()>& annulla) {
    // A single batch of random runs covers every requested shot count, so rows with the same count
    // are compared against the same runs.
    const auto prove_casuali =
        interno::prove_casuali_storico_completo(db_path, colpi, prove, seme, progresso, annulla);
    if (!prove_casuali) return prove_casuali.errore();
    std::map<int, std::vector<double>> roi;
    // For each shot count, one ROI per run, taken from the sums over all wheels.
    for (const auto& [c, del_colpo] : prove_casuali.valore()) {
        auto& valori = roi[c];
        for (const auto& prova : del_colpo)
            valori.push_back(interno::somme_delle_ruote(prova).roi());
    }
    return roi;
}

}  // namespace

// Strict comparisons: a percentile of exactly 95 or exactly 5 is "in linea con il caso".
std::string_view esito_del_percentile(double percentile) {
    if (percentile > PERCENTILE_ALTO) return "sopra il caso";
    if (percentile < PERCENTILE_BASSO) return "sotto il caso";
    return "in linea con il caso";
}

std::string testo_rispetto_al_caso(const PosizioneRispettoAlCaso& posizione) {
    return testi::numero("%.0f", posizione.percentile) + "° percentile";
}

// Counts the rows above and below the band. Under chance, 5% of the rows are expected on each
// side. Example: 30 rows give "1,5" and 20 rows give "1,0", which is trimmed to "1".
std::string testo_righe_oltre_la_fascia(std::span<const PosizioneRispettoAlCaso> posizioni) {
    const auto quante = [&posizioni](std::string_view esito) {
        return std::ranges::count_if(posizioni,
                                     [esito](const auto& p) { return p.esito == esito; });
    };
    // The labels are obtained from `esito_del_percentile` itself, so they always match the strings
    // stored in the rows.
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

// Groups rows by shot count and sorts each group by descending ROI, with ties keeping their input
// order. The runner-up is the first row whose method differs from the leader's and from the method
// `stessa_selezione_di` names for it. The gap is compared with the leader's half band.
std::vector<std::string> testi_distacco_dal_secondo(
    std::span<const RigaLeaderboard> righe, std::span<const PosizioneRispettoAlCaso> posizioni) {
    std::map<int, std::vector<std::size_t>> per_colpi;
    // Rows and positions are paired by index; rows beyond the shorter span are ignored.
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
        // A group with no distinct rival produces no text.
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
    // Shot counts are collected without duplicates, in order of first appearance.
    if (prove < 1) return Errore{"Numero di prove non valido (almeno 1)."};
    std::vector<int> colpi;
    for (const RigaLeaderboard& riga : righe)
        if (std::ranges::find(colpi, riga.colpi) == colpi.end()) colpi.push_back(riga.colpi);
    const auto roi = roi_del_caso(db_path, colpi, prove, seme, progresso, annulla);
    if (!roi) return roi.errore();
    std::vector<PosizioneRispettoAlCaso> posizioni;
    posizioni.reserve(righe.size());
    for (const RigaLeaderboard& riga : righe) {
        // `at` succeeds because every row's shot count was requested above.
        const std::vector<double>& del_colpo = roi->at(riga.colpi);
        const double percentile = quota_sotto(del_colpo, riga.roi);
        // Half the width of the 5–95 band. Example: p95 = 12 and p5 = -8 give 10 points.
        posizioni.push_back({percentile, esito_del_percentile(percentile),
                             (quirenza::percentile(del_colpo, PERCENTILE_ALTO) -
                              quirenza::percentile(del_colpo, PERCENTILE_BASSO)) /
                                 2});
    }
    return posizioni;
}

}  // namespace quirenza
