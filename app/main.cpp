// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the desktop program: options, data folder, first-run copy and tables (or a box
// that says why they cannot be used), Qt's translation, main window.
#include <QApplication>
#include <iostream>

#include "base/tema.h"
#include "engine_lotto/percorsi.h"
#include "engine_lotto/schema/schema.h"
#include "finestra/QuirenzaApp.h"
#include "finestra/avvio_non_riuscito.h"
#include "opzioni_avvio.h"
#include "sonda_avvio.h"
#include "traduzione_qt.h"

int main(int argc, char** argv) {
    if (const auto esito = avvio_qt::rispondi_alle_opzioni(
            argc, argv,
            QStringLiteral("Quirenza Manager: pianificazione e registro delle giocate del Lotto.\n"
                           "I dati stanno nella cartella QuirenzaEnterprise sotto $APPDATA "
                           "(o sotto la cartella home)."))) {
        return *esito;
    }
    const auto archivio = quirenza::prepara_archivio_utente(quirenza::cartella_programma());
    QApplication applicazione(argc, argv);
    avvio_qt::installa_traduzione_qt(applicazione);
    tema::applica(applicazione);
    if (!archivio) {
        std::cerr << archivio.errore().errore << '\n';
        return mostra_avvio_non_riuscito(QString::fromStdString(archivio.errore().errore));
    }
    // The window loads the draw cache from this archive, opens itself maximised once the
    // event loop runs, and ends the process itself.
    QuirenzaApp finestra;
    if (sonda_avvio::attiva()) {
        // The wizard's traffic light is its last figure to arrive, from a worker.
        sonda_avvio::segnala_quando_dipinto(finestra, [&finestra] {
            const auto* luce = finestra.findChild<QLabel*>(QStringLiteral("lbl_semaforo"));
            return luce != nullptr && !luce->text().contains(QStringLiteral("Analisi Trend"));
        });
    }
    return applicazione.exec();
}
