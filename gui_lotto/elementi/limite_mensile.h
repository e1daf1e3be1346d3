// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question every screen that records a bet asks when the bet would take the month's
// spending past the player's limit.

#include <QString>

#include <string>

#include "base/ContestoSchermata.h"
#include "elementi/elementi_schermata.h"
#include "engine_lotto/registro/spesa_mensile.h"

namespace elementi {

// True when a bet of `costo` euro dated `data` may be recorded: within the limit, or past it
// with the player's yes. A limit that cannot be read is reported and stops the recording.
inline bool entro_il_limite_mensile(ContestoSchermata& app, const std::string& data, double costo) {
    const auto avviso = quirenza::verifica_limite_mensile(app.db_path(), data, costo);
    if (!avviso) {
        app.avvisa(ContestoSchermata::TipoAvviso::Errore, QStringLiteral("Limite di spesa"),
                   QStringLiteral("❌ Impossibile leggere il limite di spesa mensile:\n") +
                       testo_qt(avviso.errore().errore));
        return false;
    }
    if (!avviso.valore()) return true;
    return app.conferma(QStringLiteral("⚠️ Limite di spesa mensile superato"),
                        testo_qt(*avviso.valore()));
}

}  // namespace elementi
