// SPDX-License-Identifier: GPL-3.0-or-later
// The systems screen: the typed numbers and the 1-90 grid follow each other, an integral system
// with its money line, a reduced search stopped early that still shows a verified system,
// refused input, and the copy and CSV of what is shown.

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include <set>
#include <vector>

#include "banco_prova.h"
#include "base/tema.h"

namespace {

constexpr int ATTESA_MS = 60000;

struct ComandiSistemi {
    explicit ComandiSistemi(BancoProva& banco)
        : numeri(banco.trova<QLineEdit>("entry_numeri_sistema")),
          tipo(banco.trova<QComboBox>("combo_tipo_sistema")),
          classe(banco.trova<QComboBox>("combo_classe_sistema")),
          sorte(banco.trova<QComboBox>("combo_sorte_garanzia")),
          se_escono(banco.trova<QComboBox>("combo_se_escono")),
          secondi(banco.trova<QSpinBox>("spin_secondi_sistema")),
          calcola(banco.trova<QPushButton>("btn_calcola_sistema")),
          ferma(banco.trova<QPushButton>("btn_ferma_sistema")),
          barra(banco.trova<QProgressBar>("barra_sistema")),
          errore(banco.trova<QLabel>("lbl_errore_sistema")),
          riepilogo(banco.trova<QLabel>("lbl_riepilogo_sistema")),
          biglietti(banco.trova<QPlainTextEdit>("txt_biglietti_sistema")),
          conteggio(banco.trova<QLabel>("lbl_conteggio_sistema")) {}

    bool attendi_fine() const {
        return QTest::qWaitFor([&] { return calcola->isEnabled(); }, ATTESA_MS);
    }
    // The tickets as listed: "[ 01 - 15 - 42 ]" a line.
    std::vector<std::vector<int>> letti() const {
        std::vector<std::vector<int>> elenco;
        static const QRegularExpression cifre(QStringLiteral("\\d+"));
        for (const QString& riga : biglietti->toPlainText().split(u'\n', Qt::SkipEmptyParts)) {
            std::vector<int> numeri;
            for (const auto& trovato : cifre.globalMatch(riga))
                numeri.push_back(trovato.captured().toInt());
            elenco.push_back(numeri);
        }
        return elenco;
    }

    QLineEdit* numeri;
    QComboBox* tipo;
    QComboBox* classe;
    QComboBox* sorte;
    QComboBox* se_escono;
    QSpinBox* secondi;
    QPushButton* calcola;
    QPushButton* ferma;
    QProgressBar* barra;
    QLabel* errore;
    QLabel* riepilogo;
    QPlainTextEdit* biglietti;
    QLabel* conteggio;
};

}  // namespace

class TestSistemi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { tema::applica(*qApp); }

    void numeri_scritti_e_griglia() {
        BancoProva banco;
        banco.app().mostra_sistemi();
        ComandiSistemi c(banco);
        QVERIFY(c.numeri);
        banco.trova<QPushButton>("btn_numero_42")->click();
        banco.trova<QPushButton>("btn_numero_7")->click();
        QCOMPARE(c.numeri->text(), QStringLiteral("7 42"));
        QCOMPARE(c.conteggio->text(), QStringLiteral("2 numeri scelti"));
        QTest::keyClicks(c.numeri, QStringLiteral(" 90"));
        QVERIFY(banco.trova<QPushButton>("btn_numero_90")->isChecked());
        banco.trova<QPushButton>("btn_numero_7")->click();
        QCOMPARE(c.numeri->text(), QStringLiteral("42 90"));
    }

    void integrale_con_il_suo_costo() {
        BancoProva banco;
        banco.app().mostra_sistemi();
        ComandiSistemi c(banco);
        c.numeri->setText(QStringLiteral("90 5 42 17"));
        c.tipo->setCurrentIndex(1);
        c.classe->setCurrentIndex(0);  // 2 numbers a ticket
        QVERIFY(!c.sorte->isEnabled());
        banco.trova<QCheckBox>("check_ruote_tutte")->click();
        c.calcola->click();
        QVERIFY(c.attendi_fine());
        QCOMPARE(c.letti().size(), std::size_t{6});
        QVERIFY(c.biglietti->toPlainText().startsWith(QStringLiteral("[ 05 - 17 ]\n")));
        QVERIFY2(c.riepilogo->text().contains(QStringLiteral("Costo 6,00 €")),
                 qPrintable(c.riepilogo->text()));
        QVERIFY(c.riepilogo->text().contains(QStringLiteral("su 10 ruote")));

        banco.trova<QPushButton>("btn_copia_sistema")->click();
        const QString copiato = QGuiApplication::clipboard()->text();
        QVERIFY2(copiato.contains(QStringLiteral("Costo totale: 6,00 €")), qPrintable(copiato));
        QVERIFY(copiato.contains(QStringLiteral("[ 42 - 90 ]")));

        banco.file_da_salvare = QString::fromStdString(banco.db() + ".sistema.csv");
        banco.trova<QPushButton>("btn_esporta_sistema")->click();
        QFile csv(banco.file_da_salvare);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList righe = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(righe.size(), 7);
        QVERIFY2(righe[1].startsWith(QStringLiteral("1;5 17;Bari Cagliari")), qPrintable(righe[1]));
        QVERIFY(righe[1].endsWith(QStringLiteral(";0,00;1,00;0,00;0,00;0,00;1,00")));
    }

    void ricerca_fermata_mostra_un_sistema_verificato() {
        BancoProva banco;
        banco.app().mostra_sistemi();
        ComandiSistemi c(banco);
        c.numeri->setText(QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20"));
        c.classe->setCurrentIndex(1);  // 3 numbers a ticket
        // Ambo if 3 come out: 34 tickets, above the bound of 30, so the search runs until stopped.
        c.se_escono->setCurrentIndex(1);
        c.secondi->setValue(120);
        c.calcola->click();
        QVERIFY(!c.barra->isHidden());
        QVERIFY(!c.calcola->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(c.barra->value() > 0, ATTESA_MS);
        c.ferma->click();
        QVERIFY(c.attendi_fine());
        QVERIFY(c.barra->isHidden());
        QVERIFY2(c.riepilogo->text().contains(QStringLiteral("Ricerca fermata")),
                 qPrintable(c.riepilogo->text()));
        QVERIFY(c.riepilogo->text().contains(
            QStringLiteral("verificata su tutte le 1.140 terne dei 20 numeri")));
        // Whatever the search had reached, two numbers of any three drawn are on one ticket.
        const auto elenco = c.letti();
        QVERIFY(!elenco.empty());
        for (int a = 1; a <= 20; ++a)
            for (int b = a + 1; b <= 20; ++b)
                for (int d = b + 1; d <= 20; ++d) {
                    const bool coperta = std::ranges::any_of(elenco, [&](const auto& t) {
                        const std::set<int> s(t.begin(), t.end());
                        return s.count(a) + s.count(b) + s.count(d) >= 2;
                    });
                    QVERIFY2(coperta, qPrintable(QStringLiteral("%1-%2-%3").arg(a).arg(b).arg(d)));
                }
    }

    void richieste_rifiutate_data() {
        QTest::addColumn<QString>("numeri");
        QTest::addColumn<bool>("senza_ruote");
        QTest::addColumn<QString>("posta_ambo");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("ripetuto") << QStringLiteral("1 1 2 3") << false << QStringLiteral("1")
                                  << QStringLiteral("il numero 1 è ripetuto");
        QTest::newRow("fuori") << QStringLiteral("1 2 99") << false << QStringLiteral("1")
                               << QStringLiteral("non è fra 1 e 90");
        QTest::newRow("senza ruote") << QStringLiteral("1 2 3 4") << true << QStringLiteral("1")
                                     << QStringLiteral("Scegli almeno una ruota");
        QTest::newRow("posta") << QStringLiteral("1 2 3 4") << false << QStringLiteral("0,30")
                               << QStringLiteral("multiplo di 0,50");
    }
    void richieste_rifiutate() {
        QFETCH(QString, numeri);
        QFETCH(bool, senza_ruote);
        QFETCH(QString, posta_ambo);
        QFETCH(QString, motivo);
        BancoProva banco;
        banco.app().mostra_sistemi();
        ComandiSistemi c(banco);
        c.numeri->setText(numeri);
        banco.trova<QLineEdit>("entry_posta_ambo")->setText(posta_ambo);
        if (senza_ruote) banco.trova<QCheckBox>("check_ruota_Bari")->setChecked(false);
        c.calcola->click();
        QVERIFY(c.calcola->isEnabled());
        QVERIFY(!c.errore->isHidden());
        QVERIFY2(c.errore->text().contains(motivo), qPrintable(c.errore->text()));
        QVERIFY(c.biglietti->toPlainText().isEmpty());
    }
};

QTEST_MAIN(TestSistemi)
#include "test_sistemi.moc"
