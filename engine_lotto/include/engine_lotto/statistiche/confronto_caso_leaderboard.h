// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where each leaderboard row's ROI falls among chance: the same full-history backtests over
// every wheel with each cycle's numbers drawn at random, as the chance baseline draws them.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/esito.h"
#include "engine_lotto/statistiche/baseline_caso.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"

namespace quirenza {

struct PosizioneRispettoAlCaso {
    double percentile = 0.0;  // share of random runs below the row's ROI, ties half, 0 to 100
    std::string_view esito;   // "in linea con il caso", "sopra il caso" or "sotto il caso"
    // Half the 5th-95th spread of the random runs' ROI at the row's shot count, in points.
    double fascia_caso = 0.0;
};

// The verdict of a percentile. Chance alone puts a row outside the 5th-95th band one time in
// ten, so only a ROI beyond it is called different from chance; a narrower band would call
// luck skill too often, a wider one would hide a real difference with 200 runs.
std::string_view esito_del_percentile(double percentile);

// "42° percentile": a row singled out from many is judged only with the others, below.
std::string testo_rispetto_al_caso(const PosizioneRispettoAlCaso& posizione);

// How many of the rows lie above the 95th percentile and below the 5th against how many
// chance alone puts there (one in twenty each): "1 riga su 50 sopra il 95° percentile e 0
// sotto il 5°: col caso se ne aspettano 2,5 per parte".
std::string testo_righe_oltre_la_fascia(std::span<const PosizioneRispettoAlCaso> posizioni);

// For each shot count of `righe` (with `posizioni` in the same order), ascending: whether the
// best row by ROI leads the next one (the next that picks other numbers) by more than chance's
// spread at that count: "2 Colpi: Conway Knot 4D Engine precede TDA Vietoris-Rips Persistence
// di 0,80 punti di ROI, dentro la fascia del caso (±9,00 punti)".
std::vector<std::string> testi_distacco_dal_secondo(
    std::span<const RigaLeaderboard> righe, std::span<const PosizioneRispettoAlCaso> posizioni);

// For each row of `righe` (all wheels, full history, as a recomputation writes them), in
// order: its ROI against `prove` random runs (seed `seme`) of the same backtests at its shot
// count. The random numbers stand for any profile's, so the runs of one shot count serve
// every row with that count; all counts share each cycle's random numbers. The runs' ROIs are
// kept in memory until the archive is reloaded. `progresso` is told (runs done, runs in all)
// one call at a time; `annulla` is asked before each run and ends the work with `interrotto`.
// NESSUNA_STATISTICA when no wheel has the history a backtest needs.
Esito<std::vector<PosizioneRispettoAlCaso>> confronta_leaderboard_col_caso(
    const std::string& db_path, std::span<const RigaLeaderboard> righe,
    const std::function<void(int, int)>& progresso = {}, const std::function<bool()>& annulla = {},
    int prove = PROVE_CASO_PREDEFINITE, std::uint64_t seme = SEME_CASO_PREDEFINITO);

}  // namespace quirenza
