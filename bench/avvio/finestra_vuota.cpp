// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the desktop start-up measurement (scripts/misura-avvio): an empty Qt window,
// maximised like the program's own, timed the same way from launch to painted on screen.
#include <QApplication>
#include <QWidget>

#include "sonda_avvio.h"

int main(int argc, char** argv) {
    QApplication applicazione(argc, argv);
    QWidget finestra;
    finestra.setWindowTitle(QStringLiteral("Finestra vuota"));
    finestra.showMaximized();
    sonda_avvio::segnala_quando_dipinto(finestra, [] { return true; });
    return applicazione.exec();
}
