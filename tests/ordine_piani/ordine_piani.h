// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The floors of the engine and of the desktop program, bottom to top, and the check that every
// include of their files points to its own floor or a lower one.
//
// Engine: a floor is named by the folder its files sit in, under include/engine_lotto/ and
// under src/ alike; the files at the top of both folders are the shared vocabulary, except the
// facade that gathers everything.
// Desktop: a floor is a folder of gui_lotto/, whose includes name it from that root.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quirenza::prove {

// Bottom to top. A file may include its own floor and the floors below it.
inline constexpr std::string_view PIANI[] = {
    "vocabolario",     // numbers, wheels, game rules and payouts, formats, clock, paths, UTF-8
    "archivio",        // SQLite layer (the db folder), draw table, cache, archive text
    "strategia",       // selection, forecast, backtest, traffic light, best configuration
    "pianificazione",  // spending plan, slip, basket, target
    "sistemi",         // integral and reduced systems, their guarantee and odds
    "registro",        // bet register and its advancement
    "statistiche",     // leaderboard, audit, chance baseline, delays
    "schema",          // creates and upgrades the tables of the floors below
    "acquisizione",    // download, ZIP, file import, manual entry: they refresh the leaderboard
    "motore",          // Strategy72Engine, the facade over all of it
};

inline constexpr std::string_view PIANI_DESKTOP[] = {
    "base",       // theme, version text, ContestoSchermata: what a screen may ask of the window
    "lavori",     // background work: recomputation, archive sync, the results channel
    "elementi",   // widgets and helpers shared by the screens
    "schermate",  // one screen per file
    "finestra",   // the main window that holds the screens
};

struct Inclusione {
    std::string file;     // relative to the parent of the folder checked
    int riga = 0;         // 1-based
    std::string incluso;  // as written between the quotes
    std::string piano_file;
    std::string piano_incluso;
};

struct EsitoControllo {
    std::string_view di;  // "engine" or "desktop", for the findings' wording
    // Includes that point to a higher floor.
    std::vector<Inclusione> verso_l_alto;
    // Pairs of floors that include each other, each named once, lower floor first.
    std::vector<std::pair<std::string, std::string>> reciproche;
    // Files in a folder that is no floor.
    std::vector<std::string> senza_piano;
};

// The engine floor of a file given relative to include/engine_lotto/ or to src/; nothing for a
// folder that is no floor.
std::optional<std::string> piano_di(const std::filesystem::path& relativo);

// Reads every .h and .cpp under `cartella_motore`/include/engine_lotto and `cartella_motore`/src.
EsitoControllo controlla_ordine(const std::filesystem::path& cartella_motore);

// Reads every .h and .cpp under `cartella_desktop` (gui_lotto).
EsitoControllo controlla_ordine_desktop(const std::filesystem::path& cartella_desktop);

// One line per finding, "file:riga: ..." for an include; empty when the order holds.
std::vector<std::string> descrivi(const EsitoControllo& esito);

}  // namespace quirenza::prove
