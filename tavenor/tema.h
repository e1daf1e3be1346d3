// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The manual reader's dark look: Fusion style, a dark palette and one style sheet whose
// colours come from that palette, plus the fixed fills of the navigation bar's controls.

#include <QPalette>
#include <QString>

class QApplication;
class QMenu;
class QWidget;

namespace tavenor {

QPalette palette_scura();
QString foglio_di_stile(const QPalette& palette);
// A drop-down menu, its emoji in colour.
QMenu* menu_a_tendina(QWidget* genitore);
void applica_tema_scuro(QApplication& applicazione);

}  // namespace tavenor
