#pragma once
// Import of the official draw archive: HTTPS download of the ZIP (or a file on disk),
// line parsing, incremental write, cache reload and leaderboard stamp refresh.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine_lotto/esito.h"

namespace quirenza {

// Wheels of the most recent accepted date, in order of first appearance.
using UltimeEstrazioni = std::vector<std::pair<std::string, std::array<int, 5>>>;

class LottoScraperOfficial {
public:
    LottoScraperOfficial() = delete;

    // https://{build-time host}/STORICO_ESTRAZIONI_LOTTO/storico.zip
    static const std::string ZIP_URL;
    static const std::array<std::pair<std::string_view, std::string_view>, 24> RUOTE_STANDARDIZED;

    // Never fails towards the caller: a failure prints the sync error line and gives an
    // empty record. An empty db_path means DB_PATH.
    static UltimeEstrazioni scarica_ultime_estrazioni(const std::string& db_path = "",
                                                      bool solo_incrementale = true);
    static std::optional<std::string> _parse_date(std::string_view d_raw);
    static void _aggiorna_leaderboard_incrementale(const std::string& target_db);
};

}  // namespace quirenza
