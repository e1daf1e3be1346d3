// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rules that turn the lines of the official archive text into draw records. Pure functions:
// every scan is hand-written and linear in the line's length, so a hostile line of megabytes
// costs no more than reading it.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/archivio/lettura_archivio.h"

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

// Why a line that carries a date gives no draw. A line without any date is no draw line at all
// (a header, a blank) and is not counted.
enum class MotivoScarto {
    DataNonValida,   // no calendar day, or before the first day of the archive
    DataFutura,      // after today: a typo that would otherwise hold back later imports
    SenzaRuota,      // no known wheel code
    NumeriMancanti,  // fewer than five numbers from 1 to 90
};

struct RigaAnalizzata {
    std::optional<RecordEstrazione> record;
    std::optional<MotivoScarto> scarto;  // set for a dated line that gives no draw
};

// One line through every rule; `oggi` is today's local date YYYY-MM-DD.
RigaAnalizzata analizza_riga(std::string_view riga, std::string_view oggi);

// Cuts a text that arrives in pieces at every line break (\n, \r, \r\n, \v, \f, \x1c-\x1e,
// U+0085, U+2028, U+2029), a break split across two pieces included, and calls `riga` with
// each line in order. Only the unfinished last line is kept between pieces.
class DivisioneRighe {
public:
    explicit DivisioneRighe(std::function<void(std::string_view)> riga);
    void aggiungi(std::string_view pezzo);
    // The text has ended: its last line, if any, goes out.
    void concludi();

private:
    void taglia(std::string_view testo, bool finale);

    std::function<void(std::string_view)> riga_;
    std::string resto_;
    std::string unito_;
};

// One more dated line skipped for `motivo`.
void conta_scarto(RigheScartate& scartate, MotivoScarto motivo);

struct LetturaArchivio {
    std::vector<RecordEstrazione> record;  // in file order
    UltimeEstrazioni ultime;               // the wheels of the most recent accepted date
    RigheScartate scartate;
};

// The wheels of the most recent date among the records given in order: a later date empties
// the record, the same date replaces the wheel's numbers.
class RaccoltaUltime {
public:
    void aggiungi(const RecordEstrazione& record);
    UltimeEstrazioni estrai() { return std::move(ultime_); }

private:
    UltimeEstrazioni ultime_;
    std::optional<std::string> data_ultima_;
};

// A whole text at once, every line through every rule.
LetturaArchivio leggi_archivio(std::string_view testo, std::string_view oggi);

}  // namespace quirenza::archivio
