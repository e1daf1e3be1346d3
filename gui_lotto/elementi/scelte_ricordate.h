// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ties a choice of a screen to where the window keeps it: the widget takes back the value kept
// from an earlier visit, and every change the user makes is kept for the next one. The place
// belongs to the window and outlives the widget.

#include <QComboBox>
#include <QSpinBox>
#include <QString>
#include <QTabWidget>

#include <optional>

namespace elementi {

inline void ricorda_scelta(QComboBox* menu, std::optional<QString>& memoria) {
    if (memoria && menu->findText(*memoria) >= 0) menu->setCurrentText(*memoria);
    QObject::connect(menu, &QComboBox::currentTextChanged, menu,
                     [&memoria](const QString& testo) { memoria = testo; });
}

inline void ricorda_scelta(QSpinBox* campo, std::optional<int>& memoria) {
    if (memoria) campo->setValue(*memoria);
    QObject::connect(campo, &QSpinBox::valueChanged, campo,
                     [&memoria](int valore) { memoria = valore; });
}

inline void ricorda_scheda(QTabWidget* schede, int& memoria) {
    if (memoria >= 0 && memoria < schede->count()) schede->setCurrentIndex(memoria);
    QObject::connect(schede, &QTabWidget::currentChanged, schede,
                     [&memoria](int scheda) { memoria = scheda; });
}

}  // namespace elementi
