// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the commands that download or read the archive share: the import's record and the
// guard that keeps the importer's failure line off standard output.

#include <iostream>

#include "contesto.h"
#include "engine_lotto/acquisizione/LottoScraperOfficial.h"

namespace quirenza::cli {

Json record_importazione(const RisultatoImportazione& risultato);

// The importer writes its failure line on standard output; here standard output carries the
// command's JSON object alone, so that line goes to standard error for the time of the import.
class UscitaSuErrori {
public:
    UscitaSuErrori() : originale_(std::cout.rdbuf(std::cerr.rdbuf())) {}
    ~UscitaSuErrori() { std::cout.rdbuf(originale_); }
    UscitaSuErrori(const UscitaSuErrori&) = delete;
    UscitaSuErrori& operator=(const UscitaSuErrori&) = delete;

private:
    std::streambuf* originale_;
};

}  // namespace quirenza::cli
