// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "ManualiLottoApp.h"
#include "opzioni_avvio.h"
#include "tema.h"
#include "traduzione_qt.h"

int main(int argc, char** argv) {
    // When the startup-options helper returns an exit code, the program ends with it before any
    // QApplication exists.
    if (const auto esito = avvio_qt::rispondi_alle_opzioni(
            argc, argv, QStringLiteral("Quirenza Manuali: manuale utente di Quirenza Manager."))) {
        return *esito;
    }
    QApplication applicazione(argc, argv);
    avvio_qt::installa_traduzione_qt(applicazione);
    // The theme is applied before the window is built, so the window starts out with the dark
    // style and palette already installed.
    tavenor::applica_tema_scuro(applicazione);
    tavenor::ManualiLottoApp finestra;
    finestra.show();
    return applicazione.exec();
}
