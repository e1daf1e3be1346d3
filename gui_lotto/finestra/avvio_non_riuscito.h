// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A start that fails is shown: started from the desktop menu, the player sees no terminal.

#include <QString>

// Shows `testo` (what failed, where, what to do) in an error box titled with the program's
// name, and once it is closed gives the exit status 1. Needs the QApplication.
int mostra_avvio_non_riuscito(const QString& testo);
