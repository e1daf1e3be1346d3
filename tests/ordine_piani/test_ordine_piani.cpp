// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's includes follow its floor order; the check itself is proved on small trees.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ordine_piani.h"

using namespace quirenza::prove;
namespace fs = std::filesystem;

namespace {

// Joins the findings one per line, so a failure prints them readably.
std::string righe(const std::vector<std::string>& elenco) {
    std::string testo;
    for (const auto& riga : elenco)
        testo += riga + "\n";
    return testo;
}

TEST(OrdinePiani, OgniIncludeDelMotoreScendeONonCambiaPiano) {
    const fs::path motore = QUIRENZA_CARTELLA_MOTORE;
    // The paths are checked first because sorgenti skips missing folders: a wrong folder would
    // read nothing and pass with no findings.
    ASSERT_TRUE(fs::exists(motore / "include/engine_lotto/Strategy72Engine.h")) << motore;
    ASSERT_TRUE(fs::exists(motore / "src/archivio")) << motore;
    const auto trovati = descrivi(controlla_ordine(motore));
    EXPECT_TRUE(trovati.empty()) << righe(trovati);
}

TEST(OrdinePiani, OgniIncludeDelDesktopScendeONonCambiaPiano) {
    const fs::path desktop = QUIRENZA_CARTELLA_DESKTOP;
    // Same guard as for the engine: without it a wrong path would pass silently.
    ASSERT_TRUE(fs::exists(desktop / "finestra")) << desktop;
    const auto trovati = descrivi(controlla_ordine_desktop(desktop));
    EXPECT_TRUE(trovati.empty()) << righe(trovati);
}

struct File {
    std::string percorso;  // below the engine folder
    std::string testo;
};

// A small tree of files and the faults the check must report in it.
struct Caso {
    const char* nome;
    std::vector<File> file;
    std::vector<std::string> attesi;
};

// Writes a case's files into a fresh folder under the temporary directory, named from a
// steady-clock tick count. The files sit inside a subfolder named cartella_, so findings start
// with engine_lotto/ or gui_lotto/. The destructor removes the whole root and ignores errors;
// copying is deleted so only one object removes it.
class AlberoDiProva {
public:
    explicit AlberoDiProva(const std::vector<File>& file,
                           std::string nome_cartella = "engine_lotto")
        : cartella_(std::move(nome_cartella)),
          radice_(fs::temp_directory_path() /
                  ("ordine_piani_" +
                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
        // Parent folders are created first, since a path like src/archivio/a.cpp needs them.
        for (const File& f : file) {
            const fs::path percorso = cartella() / f.percorso;
            fs::create_directories(percorso.parent_path());
            std::ofstream(percorso) << f.testo;
        }
    }
    ~AlberoDiProva() {
        std::error_code ignorato;
        fs::remove_all(radice_, ignorato);
    }
    AlberoDiProva(const AlberoDiProva&) = delete;
    AlberoDiProva& operator=(const AlberoDiProva&) = delete;

    // The folder handed to the checks; controlla_ordine looks for include/engine_lotto and src
    // below it.
    fs::path cartella() const { return radice_ / cartella_; }

private:
    std::string cartella_;
    fs::path radice_;
};

TEST(OrdinePiani, IlControlloTrovaOgniIncludeControLOrdine) {
    const Caso casi[] = {
        {"un piano alto include uno piu basso",
         {{"src/statistiche/a.cpp", "#include \"engine_lotto/strategia/b.h\"\n"},
          {"include/engine_lotto/strategia/b.h", "#pragma once\n"}},
         {}},
        {"un header pubblico di un piano piu alto",
         {{"src/archivio/a.cpp", "// why\n\n#include \"engine_lotto/registro/b.h\"\n"},
          {"include/engine_lotto/registro/b.h", "#pragma once\n"}},
         {"engine_lotto/src/archivio/a.cpp:3: includes \"engine_lotto/registro/b.h\": floor "
          "archivio reaches up to floor registro"}},
        {"un header privato di un piano piu alto",
         {{"src/archivio/a.cpp", "#include \"registro/interno.h\"\n"},
          {"src/registro/interno.h", "#pragma once\n"}},
         {"engine_lotto/src/archivio/a.cpp:1: includes \"registro/interno.h\": floor archivio "
          "reaches up to floor registro"}},
        {"il vocabolario non vede la facciata",
         {{"include/engine_lotto/costanti.h", "#include <engine_lotto/Strategy72Engine.h>\n"},
          {"include/engine_lotto/Strategy72Engine.h", "#include \"engine_lotto/costanti.h\"\n"}},
         {"engine_lotto/include/engine_lotto/costanti.h:1: includes "
          "\"engine_lotto/Strategy72Engine.h\": floor vocabolario reaches up to floor motore",
          "floors vocabolario and motore include each other"}},
        {"db sta nell'archivio; header di sistema e generati non contano",
         {{"src/db/database.h", "#include <vector>\n#include \"engine_lotto/esito.h\"\n"},
          {"src/archivio/a.cpp", "#include \"db/database.h\"\n#include \"impostazioni_build.h\"\n"},
          {"include/engine_lotto/esito.h", "#pragma once\n"}},
         {}},
        {"due piani che si includono a vicenda",
         {{"src/strategia/a.cpp", "#include \"engine_lotto/archivio/c.h\"\n"},
          {"include/engine_lotto/archivio/c.h", "#pragma once\n#include \"strategia/b.h\"\n"},
          {"src/strategia/b.h", "#pragma once\n"}},
         {"engine_lotto/include/engine_lotto/archivio/c.h:2: includes \"strategia/b.h\": floor "
          "archivio reaches up to floor strategia",
          "floors archivio and strategia include each other"}},
        {"una cartella che non e un piano",
         {{"src/varie/a.cpp", "#include \"engine_lotto/esito.h\"\n"},
          {"include/engine_lotto/esito.h", "#pragma once\n"}},
         {"engine_lotto/src/varie/a.cpp: its folder is no floor of the engine"}},
    };
    // Each case builds its own tree, which is removed at the end of its iteration; SCOPED_TRACE
    // names the case in any failure.
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const AlberoDiProva albero(caso.file);
        // EXPECT_EQ compares whole vectors, so wording and order must match descrivi exactly.
        EXPECT_EQ(descrivi(controlla_ordine(albero.cartella())), caso.attesi);
    }
}

// In the first case "a.h" resolves beside its includer to the same floor, while <QLabel> and the
// engine header resolve to nothing, so none of them is reported.
TEST(OrdinePiani, IlControlloDelDesktopTrovaOgniIncludeControLOrdine) {
    const Caso casi[] = {
        {"una schermata include elementi e base; motore e Qt non contano",
         {{"schermate/a.cpp",
           "#include \"elementi/b.h\"\n#include \"base/c.h\"\n#include <QLabel>\n"
           "#include \"engine_lotto/ruota.h\"\n#include \"a.h\"\n"},
          {"schermate/a.h", "#pragma once\n"},
          {"elementi/b.h", "#pragma once\n"},
          {"base/c.h", "#pragma once\n"}},
         {}},
        {"un elemento che include una schermata",
         {{"elementi/b.cpp", "#include \"elementi/b.h\"\n#include \"schermate/a.h\"\n"},
          {"elementi/b.h", "#pragma once\n"},
          {"schermate/a.h", "#pragma once\n"}},
         {"gui_lotto/elementi/b.cpp:2: includes \"schermate/a.h\": floor elementi reaches up to "
          "floor schermate"}},
        {"la base che include la finestra, che la include",
         {{"base/c.h", "#include \"finestra/f.h\"\n"}, {"finestra/f.h", "#include \"base/c.h\"\n"}},
         {"gui_lotto/base/c.h:1: includes \"finestra/f.h\": floor base reaches up to floor "
          "finestra",
          "floors base and finestra include each other"}},
        {"una cartella che non e un piano",
         {{"varie/a.cpp", "#include \"base/c.h\"\n"}, {"base/c.h", "#pragma once\n"}},
         {"gui_lotto/varie/a.cpp: its folder is no floor of the desktop"}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // gui_lotto as the folder name gives findings the desktop's prefix.
        const AlberoDiProva albero(caso.file, "gui_lotto");
        EXPECT_EQ(descrivi(controlla_ordine_desktop(albero.cartella())), caso.attesi);
    }
}

}  // namespace
