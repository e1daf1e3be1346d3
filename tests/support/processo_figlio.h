// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A helper program a test starts (a server, a bus), whose first line of standard output tells
// where it listens; killed when the object goes.

#include <sys/types.h>

#include <string>
#include <vector>

namespace quirenza::prova {

class ProcessoFiglio {
public:
    // `argomenti[0]` is looked up on PATH; no shell is involved.
    explicit ProcessoFiglio(const std::vector<std::string>& argomenti);
    ~ProcessoFiglio();
    ProcessoFiglio(const ProcessoFiglio&) = delete;
    ProcessoFiglio& operator=(const ProcessoFiglio&) = delete;

    // The first line the program printed; ten seconds is far beyond a normal start, after
    // that it throws.
    std::string prima_riga() const;

private:
    pid_t pid_ = -1;
    int uscita_ = -1;  // the read end of its standard output
};

}  // namespace quirenza::prova
