// SPDX-License-Identifier: GPL-3.0-or-later
#include "elementi/registra_giocata.h"

#include "elementi/elementi_schermata.h"
#include "elementi/limite_mensile.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/registro/giocata_schedina.h"

namespace elementi {

// Returns false at the first refusal, with the player already told why by a warning or error; a
// declined question returns false with no notice from here. On success the register's message goes
// to the status line and the register screen replaces the current one.
bool registra_dopo_conferma(ContestoSchermata& app, const quirenza::GiocataDaRegistrare& giocata,
                            const QString& titolo, const QString& domanda) {
    using TipoAvviso = ContestoSchermata::TipoAvviso;
    const quirenza::Strategy72Engine motore(app.db_path());
    // Said before the question: the player need not weigh a cost that cannot be booked.
    const auto gia_attiva = motore.posizione_gia_attiva(giocata.ruota, giocata.profilo);
    // Only a lookup that succeeds and finds an open position stops the booking here; the message
    // found is what the player reads.
    if (gia_attiva && gia_attiva.valore()) {
        app.avvisa(TipoAvviso::Avvertimento, QStringLiteral("Controllo CRM"),
                   testo_qt(*gia_attiva.valore()));
        return false;
    }
    if (!app.conferma(titolo, domanda)) return false;
    if (!entro_il_limite_mensile(app, giocata.data_inizio, quirenza::costo_impegnato(giocata)))
        return false;
    const auto esito = motore.registra_giocata(giocata);
    // Two layers of failure: the call itself failing, and the register refusing the bet with
    // success false. Each gets its own dialog and title.
    if (!esito) {
        app.avvisa(TipoAvviso::Errore, QStringLiteral("Errore CRM"),
                   QStringLiteral("❌ Impossibile registrare la giocata nel CRM:\n") +
                       testo_qt(esito.errore().errore));
        return false;
    }
    if (!esito->success) {
        app.avvisa(TipoAvviso::Avvertimento, QStringLiteral("Controllo CRM"), testo_qt(esito->msg));
        return false;
    }
    app.notifica(testo_qt(esito->msg));
    app.mostra(ContestoSchermata::Schermo::Registro);
    return true;
}

}  // namespace elementi
