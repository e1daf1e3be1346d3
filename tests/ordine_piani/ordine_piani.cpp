// SPDX-License-Identifier: GPL-3.0-or-later
#include "ordine_piani.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <span>

namespace quirenza::prove {

namespace fs = std::filesystem;

namespace {

// Folders whose files sit on a floor of another name.
const std::map<std::string, std::string, std::less<>> CARTELLE_DI_ALTRO_NOME = {
    {"db", "archivio"},
};

// Stem of the one top-level engine file that piano_di places on the motore floor; every other file
// at the top of either root is vocabolario.
constexpr std::string_view FACCIATA = "Strategy72Engine";

// How to read one tree: its floors, the folders read, the floor of a file and of an include.
struct Pianta {
    std::string_view di;
    std::span<const std::string_view> piani;  // bottom to top
    std::vector<fs::path> radici;
    // A file this gives nothing for is listed in senza_piano, and its includes are not read.
    std::function<std::optional<std::string>(const fs::path& file)> piano_del_file;
    // Nothing for a header outside the tree: a system, generated or other library's header.
    std::function<std::optional<std::string>(const fs::path& file, const std::string& incluso)>
        piano_dell_incluso;

    // A floor's level is its index in piani; a name absent from piani gets piani.size(), above
    // every floor.
    int livello(std::string_view piano) const {
        return static_cast<int>(std::ranges::find(piani, piano) - piani.begin());
    }
};

// archi gathers every distinct (including floor, included floor) pair across all files read, so
// that controlla can look for mutual includes once the last file is done.
struct Lettura {
    std::set<std::pair<std::string, std::string>> archi;
    EsitoControllo esito;
};

// Reads one file's include lines. Each include that resolves to another floor adds an edge to
// archi, and a finding with its 1-based line when that floor is higher. nome starts at the checked
// folder's own name, e.g. engine_lotto/src/archivio/a.cpp for a cartella ending in engine_lotto.
void leggi_file(const Pianta& pianta, const fs::path& file, const fs::path& cartella,
                Lettura& lettura) {
    EsitoControllo& esito = lettura.esito;
    const auto piano_file = pianta.piano_del_file(file);
    const std::string nome =
        (cartella.filename() / file.lexically_relative(cartella)).generic_string();
    if (!piano_file) {
        esito.senza_piano.push_back(nome);
        return;
    }
    // Catches #include at the start of a line, with spaces allowed around the hash, and captures
    // the name between its opening < or quote and the next > or quote.
    static const std::regex INCLUDE(R"re(^\s*#\s*include\s*[<"]([^">]+)[">])re");
    std::ifstream in(file);
    std::string riga;
    for (int numero = 1; std::getline(in, riga); ++numero) {
        std::smatch trovato;
        if (!std::regex_search(riga, trovato, INCLUDE)) continue;
        const std::string incluso = trovato[1];
        const auto piano_incluso = pianta.piano_dell_incluso(file, incluso);
        // Unresolved headers and same-floor includes are skipped, so archi never pairs a floor
        // with itself; downward edges are kept because a mutual pair needs both directions.
        if (!piano_incluso || *piano_incluso == *piano_file) continue;
        lettura.archi.emplace(*piano_file, *piano_incluso);
        if (pianta.livello(*piano_incluso) > pianta.livello(*piano_file)) {
            esito.verso_l_alto.push_back({nome, numero, incluso, *piano_file, *piano_incluso});
        }
    }
}

std::vector<fs::path> sorgenti(std::span<const fs::path> radici) {
    std::vector<fs::path> file;
    for (const fs::path& radice : radici) {
        if (!fs::is_directory(radice)) continue;
        for (const auto& voce : fs::recursive_directory_iterator(radice)) {
            const auto estensione = voce.path().extension();
            if (voce.is_regular_file() && (estensione == ".h" || estensione == ".cpp")) {
                file.push_back(voce.path());
            }
        }
    }
    std::ranges::sort(file);  // findings in a stable order
    return file;
}

// Every file is read before mutual pairs are sought, since the two directions may come from
// different files. Each pair is met once from each of its edges, and only the visit from the lower
// floor reports it: edges archivio to strategia and strategia to archivio give the single entry
// (archivio, strategia).
EsitoControllo controlla(const Pianta& pianta, const fs::path& cartella) {
    Lettura lettura;
    lettura.esito.di = pianta.di;
    for (const fs::path& percorso : sorgenti(pianta.radici))
        leggi_file(pianta, percorso, cartella, lettura);
    EsitoControllo& esito = lettura.esito;
    for (const auto& [da, a] : lettura.archi) {
        if (pianta.livello(da) < pianta.livello(a) && lettura.archi.contains({a, da}))
            esito.reciproche.emplace_back(da, a);
    }
    return esito;
}

struct RadiciMotore {
    fs::path pubblica;  // include/engine_lotto
    fs::path privata;   // src

    // A file's path below the root it sits under.
    fs::path relativo(const fs::path& file) const {
        // A plain string-prefix test on the normalized path; anything not starting with the public
        // root is taken relative to src/.
        const bool pubblico = file.lexically_normal().string().starts_with(pubblica.string());
        return file.lexically_normal().lexically_relative(pubblico ? pubblica : privata);
    }
};

// The included file relative to its root, when it is an engine file: "engine_lotto/..." names
// a public header, any other name a private one, from src/ or beside the including file.
std::optional<fs::path> risolvi(const RadiciMotore& radici, const fs::path& includente,
                                const std::string& incluso) {
    // Tried in order. A name starting with engine_lotto/ loses that prefix, and its existence is
    // not checked. Next comes a path under src/, then one beside the including file, made relative
    // to its root. "db/database.h" found under src/ gives db/database.h; "impostazioni_build.h",
    // found nowhere, gives nothing and is not counted.
    constexpr std::string_view PUBBLICO = "engine_lotto/";
    if (incluso.starts_with(PUBBLICO)) return fs::path(incluso.substr(PUBBLICO.size()));
    if (fs::exists(radici.privata / incluso)) return fs::path(incluso);
    const fs::path accanto = includente.parent_path() / incluso;
    if (fs::exists(accanto)) return radici.relativo(accanto);
    return std::nullopt;
}

// The first folder of a path below the desktop's root, when it is one of its floors.
std::optional<std::string> piano_desktop(const fs::path& relativo) {
    // A file directly at the desktop root has one component and so no floor.
    if (std::distance(relativo.begin(), relativo.end()) < 2) return std::nullopt;
    const std::string cartella = relativo.begin()->string();
    if (std::ranges::find(PIANI_DESKTOP, cartella) == std::end(PIANI_DESKTOP)) return std::nullopt;
    return cartella;
}

}  // namespace

// A one-component path is a top-level file: vocabolario, or motore for the facade. Folders named
// vocabolario or motore are refused, since those floors hold only top-level files, and db maps to
// archivio. E.g. costanti.h gives vocabolario, db/x.h gives archivio, varie/a.cpp gives nothing.
std::optional<std::string> piano_di(const fs::path& relativo) {
    const auto primo = relativo.begin();
    if (primo == relativo.end()) return std::nullopt;
    if (std::next(primo) == relativo.end()) {
        if (relativo.stem() == FACCIATA) return "motore";
        return "vocabolario";
    }
    const std::string cartella = primo->string();
    if (const auto altro = CARTELLE_DI_ALTRO_NOME.find(cartella);
        altro != CARTELLE_DI_ALTRO_NOME.end()) {
        return altro->second;
    }
    if (cartella == "vocabolario" || cartella == "motore" ||
        std::ranges::find(PIANI, cartella) == std::end(PIANI)) {
        return std::nullopt;
    }
    return cartella;
}

// Both roots come from the normalized folder, so relativo's prefix test matches the paths the
// iterator yields below them. The lambdas refer to the local radici, so pianta must not outlive
// this call.
EsitoControllo controlla_ordine(const fs::path& cartella_motore) {
    const fs::path motore = cartella_motore.lexically_normal();
    const RadiciMotore radici{motore / "include" / "engine_lotto", motore / "src"};
    const Pianta pianta{
        "engine",
        PIANI,
        {radici.pubblica, radici.privata},
        [&](const fs::path& file) { return piano_di(radici.relativo(file)); },
        [&](const fs::path& file, const std::string& incluso) -> std::optional<std::string> {
            const auto bersaglio = risolvi(radici, file, incluso);
            if (!bersaglio) return std::nullopt;
            return piano_di(*bersaglio);
        },
    };
    return controlla(pianta, motore);
}

// An include is looked up first from the desktop root, then beside the including file. "a.h" in
// schermate/a.cpp is found beside it, so it resolves to schermate and is skipped as the same
// floor.
EsitoControllo controlla_ordine_desktop(const fs::path& cartella_desktop) {
    const fs::path desktop = cartella_desktop.lexically_normal();
    const Pianta pianta{
        "desktop",
        PIANI_DESKTOP,
        {desktop},
        [&](const fs::path& file) {
            return piano_desktop(file.lexically_normal().lexically_relative(desktop));
        },
        [&](const fs::path& file, const std::string& incluso) -> std::optional<std::string> {
            if (fs::exists(desktop / incluso)) return piano_desktop(fs::path(incluso));
            const fs::path accanto = file.parent_path() / incluso;
            if (!fs::exists(accanto)) return std::nullopt;
            return piano_desktop(accanto.lexically_normal().lexically_relative(desktop));
        },
    };
    return controlla(pianta, desktop);
}

// Upward includes come first, then mutual pairs, then floorless files, each in the order found;
// the tests compare whole vectors, so this order is part of the result.
std::vector<std::string> descrivi(const EsitoControllo& esito) {
    std::vector<std::string> righe;
    for (const Inclusione& inclusione : esito.verso_l_alto) {
        righe.push_back(inclusione.file + ":" + std::to_string(inclusione.riga) + ": includes \"" +
                        inclusione.incluso + "\": floor " + inclusione.piano_file +
                        " reaches up to floor " + inclusione.piano_incluso);
    }
    for (const auto& [basso, alto] : esito.reciproche) {
        righe.push_back("floors " + basso + " and " + alto + " include each other");
    }
    for (const std::string& file : esito.senza_piano) {
        righe.push_back(file + ": its folder is no floor of the " + std::string(esito.di));
    }
    return righe;
}

}  // namespace quirenza::prove
