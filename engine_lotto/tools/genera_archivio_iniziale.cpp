// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the archive that ships beside the programs: the schema, the official draws of the
// compressed copy kept in the repository, read by the program's own importer, and the
// leaderboard recomputed from them. It also writes a header that tells the programs what was
// shipped, so that no screen states a figure typed by hand.
#include <fstream>
#include <iostream>
#include <string>

#include "engine_lotto/acquisizione/LottoScraperOfficial.h"
#include "engine_lotto/schema/schema.h"

namespace {

bool scrivi_descrizione(const std::string& percorso, const quirenza::RisultatoImportazione& r) {
    std::ofstream uscita(percorso, std::ios::trunc);
    uscita << "// SPDX-License-Identifier: GPL-3.0-or-later\n"
              "#pragma once\n"
              "// Generated at build time from the draws of the shipped archive.\n"
              "#include <cstddef>\n\n"
              "namespace archivio_spedito {\n"
           << "inline constexpr std::size_t ESTRAZIONI = " << r.righe_scritte << ";\n"
           << "inline constexpr const char* DAL = \"" << r.dal << "\";  // YYYY-MM-DD\n"
           << "inline constexpr const char* AL = \"" << r.al << "\";\n"
           << "}  // namespace archivio_spedito\n";
    return static_cast<bool>(uscita.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "uso: genera_archivio_iniziale FILE.db ARCHIVIO.zip DESCRIZIONE.h\n";
        return 2;
    }
    const std::string database = argv[1];
    if (const auto schema = quirenza::inizializza_schema(database); !schema) {
        std::cerr << schema.errore().errore << '\n';
        return 1;
    }
    // A full import, so that the shipped file holds every line of the archive as it is.
    const auto importate =
        quirenza::LottoScraperOfficial::importa_da_file(argv[2], database, false);
    if (!importate) {
        std::cerr << importate.errore().errore << '\n';
        return 1;
    }
    if (importate->righe_scritte == 0 || importate->scartate.totale() > 0) {
        std::cerr << "l'archivio " << argv[2] << " ha " << importate->scartate.totale()
                  << " righe scartate e " << importate->righe_scritte << " estrazioni\n";
        return 1;
    }
    if (!scrivi_descrizione(argv[3], *importate)) {
        std::cerr << "impossibile scrivere " << argv[3] << '\n';
        return 1;
    }
    return 0;
}
