// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "impostazioni_build.h"

// Literal concatenation places the build's version string after the "v".
inline constexpr const char* VERSIONE_GUI =
    "v" QUIRENZA_VERSIONE " Enterprise AI Quantitative ZENTARO";
