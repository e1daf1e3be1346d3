// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What players look up in an archive, each figure beside what chance alone gives: how long each
// number and each pair has been missing on a wheel, its longest absence and how often it came
// out. Computed from the draw cache in one pass over a wheel's draws.

#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/esito.h"
#include "engine_lotto/numeri_lotto.h"
#include "engine_lotto/ruota.h"

namespace quirenza {

// Chance that a given number is missing from one draw: 85 of the 90 numbers stay in the urn.
inline constexpr double PROBABILITA_ASSENZA_NUMERO = 85.0 / 90.0;
// Chance that a given pair is missing from one draw: 1 - (5·4)/(90·89) = 799/801.
inline constexpr double PROBABILITA_ASSENZA_AMBO = 799.0 / 801.0;

struct RitardoNumero {
    int numero = 0;
    int ritardo = 0;                // draws after the latest one that holds it
    int ritardo_max = 0;            // longest run of draws without it, the current one included
    int frequenza = 0;              // draws that hold it
    double probabilita_caso = 1.0;  // (85/90)^ritardo
};

struct RitardoAmbo {
    std::array<int, 2> ambo{};  // smaller number first
    int ritardo = 0;
    int ritardo_max = 0;
    int frequenza = 0;
    double probabilita_caso = 1.0;  // (799/801)^ritardo
};

// A wheel's last `estrazioni` valid draws (all of them, or the last N asked for).
struct RitardiRuota {
    std::string ruota;
    int estrazioni = 0;
    std::chrono::year_month_day ultima{};  // newest draw's day; not `ok()` when unknown
    std::array<RitardoNumero, NUMERO_MASSIMO> numeri{};  // in number order
};

struct AmbiRitardatari {
    std::string ruota;
    int estrazioni = 0;
    std::vector<RitardoAmbo> ambi;  // most delayed first, ties: smaller pair first
};

// `storico` is most recent first, as the cache holds it; `ultime` keeps only its first N draws.
RitardiRuota calcola_ritardi(std::string_view ruota, std::span<const Estrazione> storico,
                             std::optional<int> ultime = std::nullopt);
AmbiRitardatari calcola_ambi_ritardatari(std::string_view ruota,
                                         std::span<const Estrazione> storico, int primi,
                                         std::optional<int> ultime = std::nullopt);

// The same from the process-wide cache, loading it from `db_path` if needed.
Esito<RitardiRuota> ritardi_ruota(Ruota ruota, const std::string& db_path,
                                  std::optional<int> ultime = std::nullopt);
Esito<AmbiRitardatari> ambi_ritardatari(Ruota ruota, const std::string& db_path, int primi,
                                        std::optional<int> ultime = std::nullopt);

// What chance alone does to the 90 current delays of a wheel with `estrazioni` draws: entry k
// is the delay that the (k+1)-th most delayed number reaches or passes half of the time
// (entry 0: the most delayed of all). Exact: the count of numbers seen in the last d draws is
// a Markov chain over 0..90 (each draw takes 5 of 90 without replacement), and "at least k+1
// numbers have a delay of d or more" is "at most 89-k numbers were seen in the last d draws".
std::array<int, NUMERO_MASSIMO> curva_ritardi_caso(int estrazioni);

// "2026-12-12", or empty for a day that is not known.
std::string testo_giorno(std::chrono::year_month_day giorno);

// Semicolon-separated, decimal comma, UTF-8 with a byte-order mark, CRLF line ends, one header
// line: what Italian spreadsheets open with the right numbers, as the register's export.
std::string ritardi_in_csv(const RitardiRuota& ritardi);
std::string ambi_in_csv(const AmbiRitardatari& ambi);

}  // namespace quirenza
