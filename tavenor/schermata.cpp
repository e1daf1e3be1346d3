// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the reader with one section chosen from its menu into a PNG file, for looking at the
// layout without a desktop: tavenor_schermata FILE.png [quick|integrale] [entry number from 1;
// 0 keeps the welcome text] [window size WIDTHxHEIGHT, default 1600x900].

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "ManualiLottoApp.h"
#include "MenuOpzioni.h"
#include "tema.h"

namespace {

int esci_con_errore(const char* messaggio) {
    std::fprintf(stderr, "%s\n", messaggio);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication applicazione(argc, argv);
    const QStringList argomenti = applicazione.arguments();
    if (argomenti.size() < 2) return esci_con_errore("uso: tavenor_schermata FILE.png [menu] [n]");
    const QString& file = argomenti.at(1);
    const QString nome_menu = argomenti.size() > 2 ? argomenti.at(2) : QStringLiteral("integrale");
    const int numero = argomenti.size() > 3 ? argomenti.at(3).toInt() : 1;
    const QStringList misura = argomenti.size() > 4 ? argomenti.at(4).split(u'x') : QStringList();
    const int larghezza = misura.size() == 2 ? misura.at(0).toInt() : 1600;
    const int altezza = misura.size() == 2 ? misura.at(1).toInt() : 900;
    if (larghezza <= 0 || altezza <= 0) return esci_con_errore("misura non valida: usa 1024x640");

    tavenor::applica_tema_scuro(applicazione);
    tavenor::ManualiLottoApp finestra;
    finestra.resize(larghezza, altezza);
    finestra.show();

    auto* menu = finestra.findChild<tavenor::MenuOpzioni*>(QStringLiteral("combo_") + nome_menu);
    if (menu == nullptr) return esci_con_errore("menu sconosciuto: usa quick o integrale");
    const QList<QAction*> voci = menu->menu()->actions();
    if (numero < 0 || numero > voci.size()) return esci_con_errore("voce fuori elenco");
    if (numero > 0) voci.at(numero - 1)->trigger();

    bool salvato = false;
    QTimer::singleShot(500, &finestra, [&] {
        salvato = finestra.grab().save(file);
        applicazione.quit();
    });
    applicazione.exec();
    return salvato ? 0 : esci_con_errore("salvataggio non riuscito");
}
