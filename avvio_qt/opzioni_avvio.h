// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Command-line options a desktop program answers before it opens any window.

#include <QString>
#include <optional>

namespace avvio_qt {

// With `--help` (or `-h`) prints the usage on standard output and gives the exit status 0;
// otherwise gives nothing and the program starts. Needs no display: call it before QApplication
// exists. Qt's own options (-platform, -style...) are left to QApplication.
std::optional<int> rispondi_alle_opzioni(int argc, char** argv, const QString& descrizione);

}  // namespace avvio_qt
