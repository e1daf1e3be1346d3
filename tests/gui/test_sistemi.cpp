// SPDX-License-Identifier: GPL-3.0-or-later
// The systems screen: the typed numbers and the 1-90 grid follow each other, the numbers of the
// wizard's slip, an integral system with its money line, a reduced search stopped early that
// still shows a verified system, refused input, the copy and CSV of what is shown, and the
// system checked on an evening, replayed over the archive and booked in the register.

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
#include "schermate/SchermataRegistro.h"

namespace {

// Longer timeout for searches that run in the background: the systems computation and the wizard's
// slip.
constexpr int ATTESA_MS = 60000;

// 05, 17 and 42 on Bari on 10/03: the four terzine of 05 17 42 90 win six ambi and a terno.
void archivio_di_marzo(const std::string& db) {
    // Only 10/03 pays for 05 17 42 90: Bari draws 05, 17 and 42 and Roma draws 90. The 7th matches
    // none of these, and the 12th has Bari only, with no Roma row.
    QVERIFY(quirenza::inizializza_schema(db));
    quirenza::prova::scrivi_righe(db, {{"2026-03-07", "Bari", {1, 2, 3, 4, 6}},
                                       {"2026-03-07", "Roma", {1, 2, 3, 4, 6}},
                                       {"2026-03-10", "Bari", {5, 17, 42, 1, 2}},
                                       {"2026-03-10", "Roma", {90, 61, 62, 63, 64}},
                                       {"2026-03-12", "Bari", {7, 8, 9, 10, 11}}});
}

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
        // Unlike the slip screen, the systems field lists grid picks in ascending order: 42 then 7
        // gives "7 42".
        QCOMPARE(c.numeri->text(), QStringLiteral("7 42"));
        QCOMPARE(c.conteggio->text(), QStringLiteral("2 numeri scelti"));
        // Text typed at the end of the field presses the matching grid button.
        QTest::keyClicks(c.numeri, QStringLiteral(" 90"));
        QVERIFY(banco.trova<QPushButton>("btn_numero_90")->isChecked());
        banco.trova<QPushButton>("btn_numero_7")->click();
        QCOMPARE(c.numeri->text(), QStringLiteral("42 90"));
    }

    void integrale_con_il_suo_costo() {
        BancoProva banco;
        banco.app().mostra_sistemi();
        ComandiSistemi c(banco);
        // Four numbers taken two at a time give C(4,2) = 6 tickets, listed with their numbers in
        // ascending order.
        c.numeri->setText(QStringLiteral("90 5 42 17"));
        c.tipo->setCurrentIndex(1);
        c.classe->setCurrentIndex(0);  // 2 numbers a ticket
        // The guarantee choice is disabled for this type, since an integral system covers every
        // combination anyway.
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
        // One header line plus the 6 tickets.
        QCOMPARE(righe.size(), 7);
        // Each row starts with the ticket's index, its numbers and its wheels, with ';' as
        // separator and comma decimals.
        QVERIFY2(righe[1].startsWith(QStringLiteral("1;5 17;Bari Cagliari")), qPrintable(righe[1]));
        QVERIFY(righe[1].endsWith(QStringLiteral(";0,00;1,00;0,00;0,00;0,00;1,00")));
    }

    void ricerca_fermata_mostra_un_sistema_verificato() {
        BancoProva banco;
        banco.app().mostra_sistemi();
        ComandiSistemi c(banco);
        // Twenty numbers have C(20,3) = 1.140 terne, the figure the summary reports once it has
        // checked them.
        c.numeri->setText(QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20"));
        c.classe->setCurrentIndex(1);  // 3 numbers a ticket
        // Ambo if 3 come out: 34 tickets, above the bound of 30, so the search runs until stopped.
        c.se_escono->setCurrentIndex(1);
        c.secondi->setValue(120);
        c.calcola->click();
        QVERIFY(!c.barra->isHidden());
        QVERIFY(!c.calcola->isEnabled());
        // The test waits for the progress bar to move before stopping, so the search has surely
        // started and produced something to show.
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
        // Every one of the 1.140 triples a < b < d must share at least two numbers with some
        // listed ticket.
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

    // The slip's mass, as the wizard printed it, becomes the system's numbers.
    void numeri_dalla_distinta_del_wizard() {
        BancoProva banco(archivio_breve);
        banco.app().mostra_sistemi();
        auto* dal_wizard = banco.trova<QPushButton>("btn_numeri_wizard");
        // Before the wizard has built a slip, the button is disabled and says so in its text and
        // tooltip.
        QVERIFY(!dal_wizard->isEnabled());
        QCOMPARE(dal_wizard->text(), QStringLiteral("🎯 Nessuna distinta del wizard"));
        QVERIFY(dal_wizard->toolTip().contains(QStringLiteral("non ha ancora composto")));

        banco.app().mostra_wizard_giocata();
        QVERIFY(banco.attendi_wizard());
        banco.trova<QPushButton>("btn_genera")->click();
        QTRY_VERIFY_WITH_TIMEOUT(banco.trova<QPushButton>("btn_si")->isEnabled(), ATTESA_MS);
        const QString distinta = banco.trova<QPlainTextEdit>("txt_distinta")->toPlainText();
        // The slip prints the mass as "[ a, b, … ]". The captured list is split on ", " and
        // sorted, because the systems field lists numbers in ascending order.
        const auto trovata =
            QRegularExpression(QStringLiteral("MASSA NUMERICA \\(10 Num\\): \\[ ([^\\]]+) \\]"))
                .match(distinta);
        QVERIFY2(trovata.hasMatch(), qPrintable(distinta));
        std::vector<int> massa;
        for (const QString& numero : trovata.captured(1).split(QStringLiteral(", ")))
            massa.push_back(numero.toInt());
        std::ranges::sort(massa);

        banco.app().mostra_sistemi();
        ComandiSistemi c(banco);
        // mostra_sistemi builds the screen again, so the button is looked up anew and its enabled
        // state now reflects the wizard's slip.
        dal_wizard = banco.trova<QPushButton>("btn_numeri_wizard");
        QVERIFY(dal_wizard->isEnabled());
        QVERIFY2(dal_wizard->toolTip().startsWith(QStringLiteral("I 10 numeri della massa")),
                 qPrintable(dal_wizard->toolTip()));
        dal_wizard->click();
        QStringList attesi;
        for (const int n : massa)
            attesi << QString::number(n);
        QCOMPARE(c.numeri->text(), attesi.join(u' '));
        QCOMPARE(c.conteggio->text(), QStringLiteral("10 numeri scelti"));
    }

    void verificato_rigiocato_e_registrato() {
        BancoProva banco(archivio_di_marzo);
        banco.app().mostra_sistemi();
        ComandiSistemi c(banco);
        auto* esito = banco.trova<QPlainTextEdit>("txt_esito_sistema");
        auto* registra = banco.trova<QPushButton>("btn_registra_sistema");
        // Booking stays disabled until a system has been computed.
        QVERIFY(!registra->isEnabled());
        c.numeri->setText(QStringLiteral("90 5 42 17"));
        c.tipo->setCurrentIndex(1);
        banco.trova<QLineEdit>("entry_posta_terno")->setText(QStringLiteral("1"));
        banco.trova<QCheckBox>("check_ruota_Roma")->setChecked(true);
        c.calcola->click();
        QVERIFY(c.attendi_fine());
        // Four numbers taken three at a time (the default class here) give C(4,3) = 4 terzine.
        QCOMPARE(c.letti().size(), std::size_t{4});
        // The newest evening is offered; it pays nothing.
        auto* data = banco.trova<QLineEdit>("entry_data_sistema");
        QCOMPARE(data->text(), QStringLiteral("12/03/2026"));

        // The check accepts both GG/MM/AAAA and AAAA-MM-GG and must give the same result for
        // either.
        for (const QString& giorno : {QStringLiteral("10/03/2026"), QStringLiteral("2026-03-10")}) {
            data->setText(giorno);
            banco.trova<QPushButton>("btn_verifica_sistema")->click();
            QVERIFY2(esito->toPlainText().endsWith(QStringLiteral(
                         "Vincita: 2.500,00 € lordi, 2.300,00 € netti (costo 8,00 €)")),
                     qPrintable(esito->toPlainText()));
        }
        QVERIFY(esito->toPlainText().contains(QStringLiteral("Terno 05-17-42 su BARI")));
        data->setText(QStringLiteral("31/02/2026"));
        banco.trova<QPushButton>("btn_verifica_sistema")->click();
        QVERIFY(esito->toPlainText().startsWith(QStringLiteral("Data non valida")));

        banco.trova<QPushButton>("btn_storico_sistema")->click();
        // The replay runs in the background and shows a "⏳" placeholder until it finishes.
        QTRY_VERIFY_WITH_TIMEOUT(!esito->toPlainText().startsWith(QStringLiteral("⏳")), ATTESA_MS);
        // 12/03 has no draw on Roma: two evenings played.
        QVERIFY2(esito->toPlainText().startsWith(QStringLiteral(
                     "Se l'avessi giocata dal 07/03/2026 al 10/03/2026: 2 estrazioni")),
                 qPrintable(esito->toPlainText()));

        // 3 draws at the 8,00 € cost of each draw gives the "al più 24,00 €" ceiling in the
        // question.
        banco.trova<QSpinBox>("spin_colpi_sistema")->setValue(3);
        registra->click();
        // As in the slip test, the first click is answered no and books nothing.
        QCOMPARE(banco.domande.size(), std::size_t{1});
        QVERIFY2(banco.domande.back().testo.contains(QStringLiteral(
                     "Estrazioni: 3 · ogni colpo 8,00 € (poste fisse) · al più 24,00 € in tutto")),
                 qPrintable(banco.domande.back().testo));
        const quirenza::Strategy72Engine motore(banco.db());
        QVERIFY(motore.elenca_giocate_crm(true).valore().empty());
        banco.risposta_alle_domande = true;
        registra->click();
        const auto giocate = motore.elenca_giocate_crm(true).valore();
        QCOMPARE(giocate.size(), std::size_t{1});
        // The profile name carries the numbers in ascending order and the ticket class.
        QVERIFY(giocate.front().profilo == std::string("Sistema integrale 05-17-42-90 a 3"));
        QVERIFY(banco.schermata<SchermataRegistro>());

        // The same system again while it is open: refused before any question.
        banco.app().mostra_sistemi();
        ComandiSistemi di_nuovo(banco);
        // The same four numbers in another order still count as the open system. Booking is
        // refused with a warning, and the unchanged question count shows no question was asked.
        di_nuovo.numeri->setText(QStringLiteral("5 17 42 90"));
        di_nuovo.tipo->setCurrentIndex(1);
        di_nuovo.calcola->click();
        QVERIFY(di_nuovo.attendi_fine());
        const auto domande = banco.domande.size();
        banco.trova<QPushButton>("btn_registra_sistema")->click();
        QCOMPARE(banco.domande.size(), domande);
        QVERIFY(!banco.avvisi.empty());
        QVERIFY2(banco.avvisi.back().testo.contains(QStringLiteral("POSIZIONE GIÀ ATTIVA")),
                 qPrintable(banco.avvisi.back().testo));
    }

    // Each row gives one input fault and the part of the error text it must produce.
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
        // The "senza ruote" row relies on Bari being the only wheel ticked when the screen opens.
        if (senza_ruote) banco.trova<QCheckBox>("check_ruota_Bari")->setChecked(false);
        c.calcola->click();
        // The compute button stays enabled and no ticket is listed, which shows a refused request
        // never starts a search.
        QVERIFY(c.calcola->isEnabled());
        QVERIFY(!c.errore->isHidden());
        QVERIFY2(c.errore->text().contains(motivo), qPrintable(c.errore->text()));
        QVERIFY(c.biglietti->toPlainText().isEmpty());
    }
};

QTEST_MAIN(TestSistemi)
#include "test_sistemi.moc"
