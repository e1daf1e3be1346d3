// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a screen books a bet the player composed himself (a ticket, a system): refused at once
// while the same bet is open, then the player's yes to what it costs, then the month's spending
// limit on the whole run; the register's answer is said where the player looks.

#include <QString>

#include "base/ContestoSchermata.h"
#include "engine_lotto/registro/motore_registro.h"

namespace elementi {

// True when the bet was booked; then the register is shown.
bool registra_dopo_conferma(ContestoSchermata& app, const quirenza::GiocataDaRegistrare& giocata,
                            const QString& titolo, const QString& domanda);

}  // namespace elementi
