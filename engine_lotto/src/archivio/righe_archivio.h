#pragma once
// Rules that turn the lines of the official archive text into draw records. Pure functions:
// every scan is hand-written and linear in the line's length, so a hostile line of megabytes
// costs no more than reading it.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/archivio/LottoScraperOfficial.h"

namespace quirenza::archivio {

struct RecordEstrazione {
    std::string data;        // YYYY-MM-DD as converted
    std::string_view ruota;  // a name of RUOTE
    std::array<int, 5> numeri;
};

// Date text converted to YYYY-MM-DD (month and day are not range-checked), or nothing.
std::optional<std::string> converti_data(std::string_view testo);

// The leftmost date text of the line: YYYY?MM?DD, DD?MM?YYYY ("?" is "/" or "-") or eight
// digits standing alone, the forms tried in this order at each place.
std::optional<std::string_view> trova_data(std::string_view riga);

// The wheel of the first run of letters A-Z (any case) that is a known wheel code.
std::optional<std::string_view> ruota_della_riga(std::string_view riga);

// The last five standalone numbers 1..90 once every occurrence of the date text is blanked.
std::optional<std::array<int, 5>> numeri_della_riga(std::string_view riga,
                                                    std::string_view testo_data);

// One line through every rule; `soglia` is the incremental cutoff (lines dated on or before
// it are skipped, and counted in `fino_alla_soglia` when given), nothing for a full import.
std::optional<RecordEstrazione> analizza_riga(std::string_view riga,
                                              const std::optional<std::string>& soglia,
                                              std::size_t* fino_alla_soglia = nullptr);

struct LetturaArchivio {
    std::vector<RecordEstrazione> record;    // in file order
    UltimeEstrazioni ultime;                 // the wheels of the most recent accepted date
    std::size_t righe_fino_alla_soglia = 0;  // dated lines skipped by the cutoff
};

// Splits the text at every line break (\n, \r, \r\n, \v, \f, \x1c-\x1e, U+0085, U+2028,
// U+2029) and reads each line.
LetturaArchivio leggi_archivio(std::string_view testo, const std::optional<std::string>& soglia);

}  // namespace quirenza::archivio
