#include "ordine_piani.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace quirenza::prove {

namespace fs = std::filesystem;

namespace {

// Folders whose files sit on a floor of another name.
const std::map<std::string, std::string, std::less<>> CARTELLE_DI_ALTRO_NOME = {
    {"db", "archivio"},
};

constexpr std::string_view FACCIATA = "Strategy72Engine";

int livello(std::string_view piano) {
    return static_cast<int>(std::ranges::find(PIANI, piano) - std::begin(PIANI));
}

struct Radici {
    fs::path pubblica;  // include/engine_lotto
    fs::path privata;   // src

    // A file's path below the root it sits under.
    fs::path relativo(const fs::path& file) const {
        const bool pubblico = file.lexically_normal().string().starts_with(pubblica.string());
        return file.lexically_normal().lexically_relative(pubblico ? pubblica : privata);
    }
};

// The included file relative to its root, when it is an engine file: "engine_lotto/..." names
// a public header, any other name a private one, from src/ or beside the including file.
std::optional<fs::path> risolvi(const Radici& radici, const fs::path& includente,
                                const std::string& incluso) {
    constexpr std::string_view PUBBLICO = "engine_lotto/";
    if (incluso.starts_with(PUBBLICO)) return fs::path(incluso.substr(PUBBLICO.size()));
    if (fs::exists(radici.privata / incluso)) return fs::path(incluso);
    const fs::path accanto = includente.parent_path() / incluso;
    if (fs::exists(accanto)) return radici.relativo(accanto);
    return std::nullopt;  // a system or generated header
}

struct Lettura {
    std::set<std::pair<std::string, std::string>> archi;
    EsitoControllo esito;
};

void leggi_file(const Radici& radici, const fs::path& file, const fs::path& cartella_motore,
                Lettura& lettura) {
    EsitoControllo& esito = lettura.esito;
    const auto piano_file = piano_di(radici.relativo(file));
    const std::string nome =
        (cartella_motore.filename() / file.lexically_relative(cartella_motore)).generic_string();
    if (!piano_file) {
        esito.senza_piano.push_back(nome);
        return;
    }
    static const std::regex INCLUDE(R"re(^\s*#\s*include\s*[<"]([^">]+)[">])re");
    std::ifstream in(file);
    std::string riga;
    for (int numero = 1; std::getline(in, riga); ++numero) {
        std::smatch trovato;
        if (!std::regex_search(riga, trovato, INCLUDE)) continue;
        const std::string incluso = trovato[1];
        const auto bersaglio = risolvi(radici, file, incluso);
        if (!bersaglio) continue;
        const auto piano_incluso = piano_di(*bersaglio);
        if (!piano_incluso || *piano_incluso == *piano_file) continue;
        lettura.archi.emplace(*piano_file, *piano_incluso);
        if (livello(*piano_incluso) > livello(*piano_file)) {
            esito.verso_l_alto.push_back({nome, numero, incluso, *piano_file, *piano_incluso});
        }
    }
}

}  // namespace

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

EsitoControllo controlla_ordine(const fs::path& cartella_motore) {
    const fs::path motore = cartella_motore.lexically_normal();
    const Radici radici{motore / "include" / "engine_lotto", motore / "src"};
    Lettura lettura;
    std::vector<fs::path> file;
    for (const fs::path& radice : {radici.pubblica, radici.privata}) {
        if (!fs::is_directory(radice)) continue;
        for (const auto& voce : fs::recursive_directory_iterator(radice)) {
            const auto estensione = voce.path().extension();
            if (voce.is_regular_file() && (estensione == ".h" || estensione == ".cpp")) {
                file.push_back(voce.path());
            }
        }
    }
    std::ranges::sort(file);  // findings in a stable order
    for (const fs::path& percorso : file)
        leggi_file(radici, percorso, motore, lettura);
    EsitoControllo& esito = lettura.esito;
    for (const auto& [da, a] : lettura.archi) {
        if (livello(da) < livello(a) && lettura.archi.contains({a, da}))
            esito.reciproche.emplace_back(da, a);
    }
    return esito;
}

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
        righe.push_back(file + ": its folder is no floor of the engine");
    }
    return righe;
}

}  // namespace quirenza::prove
