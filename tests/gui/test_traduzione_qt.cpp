// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in the user's language: the system's when Qt ships it, Italian otherwise. Needs
// Qt's translations installed (qt6-translations-l10n); without them these tests fail.

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include "traduzione_qt.h"

namespace {

QString testo_annulla() {
    QMessageBox finestra;
    finestra.setStandardButtons(QMessageBox::Cancel);
    return finestra.button(QMessageBox::Cancel)->text();
}

}  // namespace

class TestTraduzioneQt : public QObject {
    Q_OBJECT
private slots:
    void pulsanti_nella_lingua_scelta_data() {
        QTest::addColumn<QLocale>("lingua");
        QTest::addColumn<QString>("annulla");
        QTest::newRow("italiano") << QLocale(QLocale::Italian, QLocale::Switzerland) << "Annulla";
        QTest::newRow("tedesco") << QLocale(QLocale::German, QLocale::Germany) << "Abbrechen";
        QTest::newRow("lingua senza traduzione: italiano")
            << QLocale(QLocale::Swahili, QLocale::Kenya) << "Annulla";
        QTest::newRow("locale C: italiano") << QLocale::c() << "Annulla";
    }
    void pulsanti_nella_lingua_scelta() {
        QFETCH(QLocale, lingua);
        QFETCH(QString, annulla);
        const auto traduzione = avvio_qt::traduzione_qt(lingua);
        QVERIFY(traduzione);
        QCoreApplication::installTranslator(traduzione.get());
        QCOMPARE(testo_annulla(), annulla);
    }

    // The programs install it for the default locale and keep it for their whole run.
    void installata_per_la_lingua_predefinita() {
        QCOMPARE(testo_annulla(), QStringLiteral("Cancel"));
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        avvio_qt::installa_traduzione_qt(*QCoreApplication::instance());
        QCOMPARE(testo_annulla(), QStringLiteral("Annuler"));
    }
};

QTEST_MAIN(TestTraduzioneQt)
#include "test_traduzione_qt.moc"
