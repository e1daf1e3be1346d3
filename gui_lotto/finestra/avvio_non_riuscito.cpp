// SPDX-License-Identifier: GPL-3.0-or-later
#include "finestra/avvio_non_riuscito.h"

#include <QMessageBox>

int mostra_avvio_non_riuscito(const QString& testo) {
    QMessageBox avviso(QMessageBox::Critical,
                       QStringLiteral("Quirenza Manager: avvio non riuscito"), testo,
                       QMessageBox::Ok);
    // The object name makes the box findable by that name; exec blocks until the player closes it,
    // and only then is 1 returned.
    avviso.setObjectName(QStringLiteral("avviso_avvio_non_riuscito"));
    avviso.exec();
    return 1;
}
