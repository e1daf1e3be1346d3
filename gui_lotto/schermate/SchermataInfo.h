// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Release information: product and version, publisher, newest stored draw, and a button to the
// product's web site.

#include <QMargins>
#include <QString>

#include "elementi/SchedaSchermata.h"

class SchermataInfo : public SchedaSchermata {
    Q_OBJECT
public:
    SchermataInfo(ContestoSchermata& app, QWidget* genitore);
    static QMargins margini() { return {20, 20, 20, 20}; }

    static QString testo_informazioni(const QString& ultima_estrazione);
};
