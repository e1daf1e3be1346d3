// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the empty archive that ships beside the programs: the schema and the seed rows.
#include <iostream>

#include "engine_lotto/schema/schema.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "uso: genera_archivio_iniziale FILE.db\n";
        return 2;
    }
    const auto esito = quirenza::inizializza_schema(argv[1]);
    if (!esito) {
        std::cerr << esito.errore().errore << '\n';
        return 1;
    }
    return 0;
}
