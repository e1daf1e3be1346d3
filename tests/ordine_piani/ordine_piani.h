#pragma once
// The engine's floors, bottom to top, and the check that every include of an engine file points
// to its own floor or a lower one. A floor is named by the folder its files sit in, under
// include/engine_lotto/ and under src/ alike; the files at the top of both folders are the shared
// vocabulary, except the facade that gathers everything.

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
    "registro",        // bet register and its advancement
    "statistiche",     // leaderboard, audit, chance baseline, delays
    "schema",          // creates and upgrades the tables of the floors below
    "acquisizione",    // download, ZIP, file import, manual entry: they refresh the leaderboard
    "motore",          // Strategy72Engine, the facade over all of it
};

struct Inclusione {
    std::string file;     // relative to the engine folder
    int riga = 0;         // 1-based
    std::string incluso;  // as written between the quotes
    std::string piano_file;
    std::string piano_incluso;
};

struct EsitoControllo {
    // Includes that point to a higher floor.
    std::vector<Inclusione> verso_l_alto;
    // Pairs of floors that include each other, each named once, lower floor first.
    std::vector<std::pair<std::string, std::string>> reciproche;
    // Engine files in a folder that is no floor.
    std::vector<std::string> senza_piano;
};

// The floor of a file given relative to include/engine_lotto/ or to src/; nothing for a folder
// that is no floor.
std::optional<std::string> piano_di(const std::filesystem::path& relativo);

// Reads every .h and .cpp under `cartella_motore`/include/engine_lotto and `cartella_motore`/src.
EsitoControllo controlla_ordine(const std::filesystem::path& cartella_motore);

// One line per finding, "file:riga: ..." for an include; empty when the order holds.
std::vector<std::string> descrivi(const EsitoControllo& esito);

}  // namespace quirenza::prove
