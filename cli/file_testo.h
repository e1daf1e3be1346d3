// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A slip read from a file, for the commands that take one (register-add, verifica).

#include <string>

#include "engine_lotto/esito.h"

namespace quirenza::cli {

// The slip's text, or why it cannot be one: a missing, special or oversized file is refused
// before anything is read.
Esito<std::string> leggi_distinta_da_file(const std::string& percorso);

}  // namespace quirenza::cli
