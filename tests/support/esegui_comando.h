// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a program (the command line under test) and collects its exit status and output.

#include <string>
#include <vector>

namespace quirenza::prova {

struct EsitoComando {
    int stato = -1;
    std::string uscita;  // standard output
    std::string errori;  // standard error
};

// No shell is involved: the arguments reach the program as they are.
EsitoComando esegui_comando(const std::string& programma,
                            const std::vector<std::string>& argomenti);

}  // namespace quirenza::prova
