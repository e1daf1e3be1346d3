// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card every screen builds itself into: a rounded frame filling the window's content frame.
// A screen is one such card; swapping screens destroys the card with everything in it.

#include <QFrame>

#include "base/ContestoSchermata.h"

class SchedaSchermata : public QFrame {
    Q_OBJECT
public:
    SchedaSchermata(ContestoSchermata& app, QWidget* genitore);

protected:
    using TipoAvviso = ContestoSchermata::TipoAvviso;
    using Schermo = ContestoSchermata::Schermo;

    ContestoSchermata& app_;  // the window around the screen
};
