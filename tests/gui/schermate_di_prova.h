// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests that look at whole screens share: the photograph each screen leaves when asked
// for, and the ticket screen filled with its longest texts.

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>

#include "banco_prova.h"

// With QUIRENZA_CARTELLA_SCHERMATE set, saves the window there as NOME.png.
inline void salva_se_richiesto(QWidget* finestra, const QString& nome) {
    const QString cartella = qEnvironmentVariable("QUIRENZA_CARTELLA_SCHERMATE");
    if (cartella.isEmpty()) return;
    QDir().mkpath(cartella);
    QVERIFY(finestra->grab().save(QDir(cartella).filePath(nome + QStringLiteral(".png"))));
}

// The player's ticket screen, open, with ten numbers on all wheels, every bet type played,
// checked on the newest evening: its longest texts on screen.
inline void compila_e_verifica_schedina(BancoProva& banco) {
    QTest::keyClicks(banco.trova<QLineEdit>("campo_numeri"),
                     QStringLiteral("3 11 19 27 35 44 52 61 73 88"));
    for (const char* sorte : {"estratto", "ambo", "terno", "quaterna", "cinquina"})
        QTest::keyClicks(banco.trova<QLineEdit>((std::string("campo_posta_") + sorte).c_str()),
                         QStringLiteral("10"));
    banco.trova<QCheckBox>("check_tutte")->click();
    banco.trova<QPushButton>("btn_verifica")->click();
}
