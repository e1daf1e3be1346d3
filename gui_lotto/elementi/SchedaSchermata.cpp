// SPDX-License-Identifier: GPL-3.0-or-later
#include "elementi/SchedaSchermata.h"

#include "base/tema.h"

// Holds the context by reference, so the context must outlive the card.
SchedaSchermata::SchedaSchermata(ContestoSchermata& app, QWidget* genitore)
    : QFrame(genitore), app_(app) {
    setObjectName(QStringLiteral("scheda"));
    // The "sfondo" property gives the card the Scheda fill and its rounded corners.
    tema::imposta_sfondo(this, tema::Sfondo::Scheda);
}
