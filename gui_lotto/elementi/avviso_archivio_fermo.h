// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line a screen shows above its figures when the archive misses draws or the computer's
// clock is behind it, with the way to the web update screen.

#include <QLabel>

#include "base/ContestoSchermata.h"

namespace elementi {

// A one-line label named "lbl_archivio_fermo": hidden when the archive misses no scheduled
// draw, else the engine's warning and a link "🌐 Aggiorna ora" that opens the web update screen.
QLabel* avviso_archivio_fermo(ContestoSchermata& app);

}  // namespace elementi
