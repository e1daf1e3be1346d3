// SPDX-License-Identifier: GPL-3.0-or-later
// The archive statistics screen: reached from the strategy menu, the 90 numbers sorted as the
// user asks, the pairs, a slip checked against a day's draws, the CSV export, and an empty
// archive that says so.

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "banco_prova.h"
#include "base/tema.h"
#include "schermate/SchermataStatisticheArchivio.h"

using namespace Qt::StringLiterals;

using namespace quirenza;

namespace {

// Bari: 1 2 3 4 5 on the 10th, then 1 6 7 8 9 on the 12th; Venezia on the 12th.
void archivio_minimo(const std::string& db) {
    QVERIFY(inizializza_schema(db));
    // Two Bari days give three delay levels: numbers seen on neither day have delay 2, numbers 2
    // to 5 delay 1, and the second day's numbers delay 0.
    prova::scrivi_righe(db, {{"2026-12-10", "Bari", {1, 2, 3, 4, 5}},
                             {"2026-12-12", "Bari", {1, 6, 7, 8, 9}},
                             {"2026-12-12", "Venezia", {40, 41, 42, 43, 44}}});
}

// Two-number bets of 2,00 € on each wheel plus a three-number Bari ticket split between ambo and
// terno. The fixture's newest day hits 06 on Bari, 40 on Venezia and 07-08 on Bari.
const QString DISTINTA = QStringLiteral(
    "Ruota: BARI (Paracadute: VENEZIA)\n"
    "👑 PERNI FISSI: F1=06 | F2=40\n"
    "   • 2,00 € su BARI -> [ 06, 40 ]\n"
    "   • 2,00 € su VENEZIA -> [ 06, 40 ]\n"
    "   • Ticket 3: 1,00 € su BARI -> Ambo (0,50€), Terno (0,50€): [ 07 - 08 - 50 ]\n");

// Reads one column's display text top to bottom through the model, so the list follows whatever
// sort and draw count the view currently shows.
QStringList colonna(QTableView* tabella, int indice) {
    QStringList testi;
    for (int riga = 0; riga < tabella->model()->rowCount(); ++riga)
        testi << tabella->model()->index(riga, indice).data().toString();
    return testi;
}

// Opens the screen as a user would, through the strategy menu entry, and fails the calling test if
// no statistics screen is then shown.
void apri(BancoProva& banco) {
    banco.app().gestisci_menu_strategia(QStringLiteral("📊 Statistiche Archivio"));
    QVERIFY(banco.schermata<SchermataStatisticheArchivio>());
}

}  // namespace

class TestStatisticheArchivio : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any test slot, so every screen built afterwards carries the theme.
    void initTestCase() { tema::applica(*qApp); }

    void tabella_dei_numeri_ordinabile() {
        BancoProva banco(archivio_minimo);
        apri(banco);
        auto* tabella = banco.trova<QTableView>("tabella_numeri");
        // All 90 numbers get a row, even those that never came out in the archive.
        QCOMPARE(tabella->model()->rowCount(), 90);
        // Most delayed first: the 88 numbers missing from both draws (delay 2), smaller first.
        QCOMPARE(colonna(tabella, 0).mid(0, 3), (QStringList{u"10"_s, u"11"_s, u"12"_s}));
        // Column 1 is the delay. The default order puts delay 2 first, and a number from the
        // newest day, with delay 0, last.
        QCOMPARE(colonna(tabella, 1).first(), QStringLiteral("2"));
        QCOMPARE(colonna(tabella, 1).last(), QStringLiteral("0"));
        // Setting the indicator re-sorts, and ascending on column 0 lists 01 to 90, so row 0 below
        // is number 1 and row 1 is number 2.
        tabella->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
        QCOMPARE(colonna(tabella, 0).mid(0, 3), (QStringList{u"01"_s, u"02"_s, u"03"_s}));
        // 1: delay 0, longest absence 0, twice; 2: delay 1.
        QCOMPARE(tabella->model()->index(0, 3).data().toString(), QStringLiteral("2"));
        QCOMPARE(tabella->model()->index(1, 1).data().toString(), QStringLiteral("1"));
        // 94,4% is 85/90 rounded to one decimal and written with a comma.
        QCOMPARE(tabella->model()->index(1, 4).data().toString(), QStringLiteral("94,4%"));
        QVERIFY(
            banco.trova<QLabel>("lbl_caso")->text().contains(QStringLiteral("una volta su due")));
        QVERIFY(banco.trova<QWidget>("grafico_ritardi"));

        // Only the newest draw: the sort chosen stays.
        banco.trova<QSpinBox>("spin_ultime")->setValue(1);
        // Narrowing to the newest draw rebuilds the figures but keeps the ascending sort. Number 2
        // is absent from that draw, so its delay and longest absence (columns 1 and 2) are both 1.
        QCOMPARE(colonna(tabella, 0).first(), QStringLiteral("01"));
        QCOMPARE(tabella->model()->index(1, 1).data().toString(), QStringLiteral("1"));
        QCOMPARE(tabella->model()->index(1, 2).data().toString(), QStringLiteral("1"));

        auto* ambi = banco.trova<QTableView>("tabella_ambi");
        // The pair table shows 20 rows out of the 4005 possible pairs of 90 numbers.
        QCOMPARE(ambi->model()->rowCount(), 20);
        // In the newest draw alone 1-2 is missing, and is the smallest such pair.
        QCOMPARE(colonna(ambi, 0).first(), QStringLiteral("01-02"));
        // With 0 the ranking covers both days again. There, 1 paired with 2 to 5 on the first day
        // and with 6 to 9 on the second, so 01-10 leads.
        banco.trova<QSpinBox>("spin_ultime")->setValue(0);
        QCOMPARE(colonna(ambi, 0).first(), QStringLiteral("01-10"));
    }

    void verifica_di_una_distinta_incollata() {
        BancoProva banco(archivio_minimo);
        apri(banco);
        auto* data = banco.trova<QLineEdit>("campo_data_verifica");
        // The date field starts on the newest day in the archive, written day/month/year.
        QCOMPARE(data->text(), QStringLiteral("12/12/2026"));
        banco.trova<QPlainTextEdit>("txt_distinta")->setPlainText(DISTINTA);
        // The date as the player writes it and as the archive stores it give the same check.
        for (const QString& scritta : {QStringLiteral("12/12/2026"), QStringLiteral("2026-12-12"),
                                       QStringLiteral(" 12/12/2026 ")}) {
            // Each pass keeps the same pasted slip and changes only the date text, so all three
            // spellings, including one padded with spaces, must resolve to the same day.
            data->setText(scritta);
            banco.trova<QPushButton>("btn_verifica_distinta")->click();
            // 06 on Bari and 40 on Venezia: 10,334 × 2,00 / 2 each; ambo 07-08: 230/3 × 0,50.
            QCOMPARE(banco.trova<QLabel>("lbl_vincita")->text(),
                     QStringLiteral("🏆 Vincita: 59,00 €"));
            // 10,334 + 10,334 + 38,333 = 59,001, shown rounded as 59,00. The report then opens
            // with the day, lists each wheel's draw and gives a line per ticket naming what it
            // hit.
            const QString esito = banco.trova<QPlainTextEdit>("txt_esito_verifica")->toPlainText();
            QVERIFY2(esito.startsWith(QStringLiteral("Estrazioni del 12/12/2026\n")),
                     qPrintable(esito));
            QVERIFY2(esito.contains(QStringLiteral("BARI: 01 06 07 08 09")), qPrintable(esito));
            QVERIFY2(esito.contains(
                         QStringLiteral("Ticket [ 07 - 08 - 50 ] su BARI (1,00 €): ambo 07-08")),
                     qPrintable(esito));
        }

        // A day with no Bari draw puts the error in the win label and empties the report, even
        // though it still held the previous check's text.
        data->setText(QStringLiteral("11/12/2026"));
        banco.trova<QPushButton>("btn_verifica_distinta")->click();
        QCOMPARE(banco.trova<QLabel>("lbl_vincita")->text(),
                 QStringLiteral("❌ nessuna estrazione di Bari il 11/12/2026 nell'archivio"));
        QVERIFY(banco.trova<QPlainTextEdit>("txt_esito_verifica")->toPlainText().isEmpty());
    }

    void distinta_da_una_giocata_del_registro() {
        BancoProva banco([](const std::string& db) {
            archivio_minimo(db);
            // The registered play carries exactly DISTINTA, so loading it can be compared
            // character for character.
            registra_giocata(db, giocata("Bari", 1, 3, 6.0).con_distinta(DISTINTA.toStdString()));
        });
        apri(banco);
        auto* giocate = banco.trova<QComboBox>("combo_giocate");
        // One registered play gives two entries. Choosing the second fills the slip box with that
        // play's slip.
        QCOMPARE(giocate->count(), 2);
        giocate->setCurrentIndex(1);
        QCOMPARE(banco.trova<QPlainTextEdit>("txt_distinta")->toPlainText(), DISTINTA);
    }

    void esportazione_csv() {
        BancoProva banco(archivio_minimo);
        apri(banco);
        // The export writes to this path beside the test database, so the file can be read back
        // below.
        banco.file_da_salvare = QString::fromStdString(banco.db() + ".ritardi.csv");
        banco.trova<QPushButton>("btn_esporta_csv")->click();
        QFile file(banco.file_da_salvare);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray csv = file.readAll();
        // A few leading bytes precede a semicolon-separated header whose first four columns are
        // the table's first four: number, delay, longest absence, frequency.
        QVERIFY(csv.startsWith("\xEF\xBB\xBFNumero;Ritardo;Ritardo massimo;Frequenza;"));
        // 91 line breaks: one for the header and one for each of the 90 numbers, so the last row
        // also ends with a break.
        QCOMPARE(csv.count('\n'), 91);
        QVERIFY(banco.app().statusBar()->currentMessage().startsWith(
            QStringLiteral("✅ Esportate 90 righe")));
    }

    void archivio_vuoto_lo_dice() {
        // The schema exists but no draw is written, so every statistic has nothing to work on.
        BancoProva banco([](const std::string& db) { QVERIFY(inizializza_schema(db)); });
        apri(banco);
        QCOMPARE(banco.trova<QTableView>("tabella_numeri")->model()->rowCount(), 0);
        QCOMPARE(banco.trova<QTableView>("tabella_ambi")->model()->rowCount(), 0);
        QVERIFY(banco.trova<QLabel>("lbl_stato_statistiche")
                    ->text()
                    .startsWith(QStringLiteral("📭 Archivio vuoto: nessuna estrazione di Bari")));
        // With nothing to export, the status bar reports no rows and says the archive is empty
        // instead.
        banco.trova<QPushButton>("btn_esporta_csv")->click();
        QCOMPARE(banco.app().statusBar()->currentMessage(),
                 QStringLiteral("Nessuna statistica da esportare: l'archivio è vuoto."));
    }
};

// QTEST_MAIN builds a full application object, which the real widgets shown here require.
QTEST_MAIN(TestStatisticheArchivio)
#include "test_statistiche_archivio.moc"
