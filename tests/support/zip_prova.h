// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ZIP archives built in memory with libzip, for the archive import tests and benchmark.

#include <string>
#include <vector>

namespace quirenza::prova {

struct VoceZip {
    std::string nome;
    std::string contenuto;
};

// The archive's bytes; entries deflated, in the given order.
std::string crea_zip(const std::vector<VoceZip>& voci);

// Writes `contenuto` to `percorso` as it is (binary).
void scrivi_file(const std::string& percorso, const std::string& contenuto);
// The bytes of `percorso`; empty when it cannot be read.
std::string leggi_file(const std::string& percorso);

}  // namespace quirenza::prova
