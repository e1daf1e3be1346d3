// SPDX-License-Identifier: GPL-3.0-or-later
// The yearly target planner screen: its controls, the plan for typed targets, a wheel that
// cannot be played, and overlapping presses where only the newest plan may stay.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "banco_prova.h"
#include "base/tema.h"
#include "engine_lotto/pianificazione/probabilita.h"
#include "engine_lotto/pianificazione/target_profit.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "schermate/SchermataTargetProfit.h"

using namespace quirenza;

namespace {

// Upper bound, in milliseconds, on waiting for a plan. QTest::qWaitFor keeps processing events
// while it polls, so the result can arrive during the wait.
constexpr int ATTESA_MS = 60000;

// Looks up the planner's five controls by object name once, at construction. It must be built
// after the screen is shown, and a screen shown anew needs a new instance, as the closed-screen
// test does.
struct Pianificatore {
    explicit Pianificatore(BancoProva& banco)
        : profilo(banco.trova<QComboBox>("combo_profilo_target")),
          ruota(banco.trova<QComboBox>("combo_ruota_target")),
          target(banco.trova<QLineEdit>("entry_target_annuo")),
          calcola(banco.trova<QPushButton>("btn_calcola_piano")),
          uscita(banco.trova<QPlainTextEdit>("txt_output_target")) {}

    // True as soon as the output box holds any text, false once the bound passes. It relies on a
    // press emptying the box first, which piano_per_il_target_digitato checks straight after the
    // click.
    bool attendi_piano() const {
        return QTest::qWaitFor([&] { return !uscita->toPlainText().isEmpty(); }, ATTESA_MS);
    }

    QComboBox* profilo;
    QComboBox* ruota;
    QLineEdit* target;
    QPushButton* calcola;
    QPlainTextEdit* uscita;
};

// The plan as the engine gives it: head, then the slip for six shots at six stakes.
QString piano_atteso(const BancoProva& banco, const std::string& nome, const std::string& profilo,
                     double target) {
    const Ruota ruota = Ruota::da_testo(nome).value();
    // The expected text comes from the same engine calls rather than a stored copy, so it follows
    // any change in the engine's wording or figures.
    const TargetProfit piano = Strategy72Engine::calcola_target_profit_annuo(target);
    // The budget is six times the effective stake per shot, spread over six shots. On a wheel
    // short of draws the suggestion is computed but not used.
    const auto suggerimento = banco.motore().genera_suggerimento_completo_ponderato(
        ruota, profilo, 6 * piano.spesa_effettiva_colpo, 6);
    // A wheel with too few draws yields only the head, with no yearly loss, followed by the
    // no-statistics text and a line break.
    if (!banco.motore().estrazioni_sufficienti(ruota)) {
        return QString::fromStdString(testo_intestazione_target_profit(piano, ruota.nome()) + "\n" +
                                      std::string(NESSUNA_STATISTICA) + "\n");
    }
    // An empty expected plan could never match, because attendi_piano only succeeds once the
    // output is non-empty.
    if (!suggerimento) return {};
    // One yearly loss, the slip's, in the head.
    return QString::fromStdString(
        testo_intestazione_target_profit(piano, ruota.nome(),
                                         perdita_attesa_annua_target(piano, *suggerimento, 6)) +
        testo_perdita_attesa_target(*suggerimento, 6) + suggerimento->spiegazione_testuale);
}

}  // namespace

class TestTarget : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test slot, so every screen built afterwards carries the theme.
    void initTestCase() { tema::applica(*qApp); }

    void controlli_iniziali() {
        BancoProva banco(archivio_breve);
        banco.app().gestisci_menu_strategia(QStringLiteral("🎯 Target Profit 10k"));
        QVERIFY(banco.schermata<SchermataTargetProfit>() != nullptr);
        const Pianificatore schermata(banco);
        // The profile list holds five entries and the wheel list eleven, ending with Nazionale.
        // The indexes in the data rows below refer to these orders.
        QCOMPARE(schermata.profilo->count(), 5);
        QCOMPARE(schermata.profilo->currentText(), QStringLiteral("Kinetic Momentum Rotation"));
        QCOMPARE(schermata.profilo->itemText(4), QStringLiteral("Conway Knot 4D Engine"));
        QCOMPARE(schermata.ruota->count(), 11);
        QCOMPARE(schermata.ruota->currentText(), QStringLiteral("Bari"));
        QCOMPARE(schermata.ruota->itemText(10), QStringLiteral("Nazionale"));
        QCOMPARE(schermata.target->text(), QStringLiteral("10000.00"));
        // Widths are checked as exact pixel values, and the output font as the first family in its
        // list.
        QCOMPARE(schermata.profilo->width(), 250);
        QCOMPARE(schermata.ruota->width(), 130);
        QCOMPARE(schermata.target->width(), 100);
        QVERIFY(schermata.uscita->font().families().startsWith(QStringLiteral("Consolas")));
        QVERIFY(schermata.uscita->toPlainText().isEmpty());
    }

    void piano_per_il_target_digitato_data() {
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<double>("letto");
        QTest::addColumn<int>("indice_ruota");
        QTest::addColumn<int>("indice_profilo");
        QTest::addColumn<QString>("riga_puntata");
        // Each row gives the typed text, the value it must be read as, the wheel and profile
        // indexes, and the fair-stake line. 10000 gives 59,00 and 5000 exactly half, 29,50.
        QTest::newRow("predefinito")
            << QStringLiteral("10000.00") << 10000.0 << 0 << 0
            << QStringLiteral(" 💳 PUNTATA CHE SERVIREBBE SE IL GIOCO FOSSE EQUO: 59,00 €\n");
        QTest::newRow("virgola decimale")
            << QStringLiteral("5000,00") << 5000.0 << 7 << 1
            << QStringLiteral(" 💳 PUNTATA CHE SERVIREBBE SE IL GIOCO FOSSE EQUO: 29,50 €\n");
        // 1000 scaled the same way would give 5,90, yet the line reads 10,00: the stake is raised
        // to a floor.
        QTest::newRow("puntata alzata al minimo")
            << QStringLiteral("1000") << 1000.0 << 4 << 3
            << QStringLiteral(" 💳 PUNTATA CHE SERVIREBBE SE IL GIOCO FOSSE EQUO: 10,00 €\n");
        // The dot groups thousands here, so 10.000 reads as ten thousand, not ten.
        QTest::newRow("migliaia col punto")
            << QStringLiteral("10.000") << 10000.0 << 2 << 4
            << QStringLiteral(" 💳 PUNTATA CHE SERVIREBBE SE IL GIOCO FOSSE EQUO: 59,00 €\n");
        // Index 1 in the wheel list is the wheel whose draws fall short in
        // archivio_con_ruote_corte.
        QTest::newRow("ruota senza estrazioni sufficienti")
            << QStringLiteral("10000") << 10000.0 << 1 << 2
            << QStringLiteral(" 💳 PUNTATA CHE SERVIREBBE SE IL GIOCO FOSSE EQUO: 59,00 €\n");
    }

    void piano_per_il_target_digitato() {
        QFETCH(QString, digitato);
        QFETCH(double, letto);
        QFETCH(int, indice_ruota);
        QFETCH(int, indice_profilo);
        QFETCH(QString, riga_puntata);
        BancoProva banco(archivio_con_ruote_corte);
        // Opened directly rather than through the menu, unlike controlli_iniziali.
        banco.app().mostra_target_profit_engine();
        const Pianificatore schermata(banco);
        schermata.target->setText(digitato);
        schermata.ruota->setCurrentIndex(indice_ruota);
        schermata.profilo->setCurrentIndex(indice_profilo);
        // Stale text placed before the press, so the empty check right after the click proves the
        // press clears the old plan before the new one arrives.
        schermata.uscita->setPlainText(QStringLiteral("piano precedente"));

        schermata.calcola->click();
        QVERIFY(schermata.uscita->toPlainText().isEmpty());
        QVERIFY(schermata.attendi_piano());
        // Built from the combos' current text, so it uses whatever wheel and profile the indexes
        // selected.
        const QString atteso = piano_atteso(banco, schermata.ruota->currentText().toStdString(),
                                            schermata.profilo->currentText().toStdString(), letto);
        QCOMPARE(schermata.uscita->toPlainText(), atteso);
        QVERIFY(atteso.contains(riga_puntata));
        // The yearly loss line appears once whether the plan is whole or stops at the head.
        QCOMPARE(atteso.count(QStringLiteral("Perdita attesa in un anno")), 1);
        // Only Cagliari lacks draws: its plan stops after the head and says how to fill them.
        QCOMPARE(atteso.contains(QString::fromUtf8(
                     NESSUNA_STATISTICA.data(), static_cast<qsizetype>(NESSUNA_STATISTICA.size()))),
                 indice_ruota == 1);
    }

    // A target of 0 or below asks for no plan: refused beside the field, nothing computed.
    void target_non_positivo_rifiutato() {
        BancoProva banco(archivio_breve);
        banco.app().mostra_target_profit_engine();
        const Pianificatore schermata(banco);
        auto* errore = banco.trova<QLabel>("lbl_errore_target");
        // Both a bare 0 and its comma-decimal form are refused.
        for (const QString& digitato : {QStringLiteral("0"), QStringLiteral("0,00")}) {
            schermata.uscita->setPlainText(QStringLiteral("piano precedente"));
            schermata.target->setText(digitato);
            schermata.calcola->click();
            // isVisibleTo checks the label shows whenever the main frame does, without needing the
            // window on screen.
            QVERIFY(errore->isVisibleTo(banco.main_frame()));
            QVERIFY2(errore->text().startsWith(QStringLiteral("Il target annuo deve essere "
                                                              "maggiore di 0 €")),
                     qPrintable(errore->text()));
            // A short pause lets any computation started by mistake deliver. The box was seeded
            // with stale text and must now be empty, so a refusal still clears it.
            QTest::qWait(100);
            QVERIFY(schermata.uscita->toPlainText().isEmpty());
        }
    }

    // A stake no shop takes on one ticket is said as such, under the one yearly loss.
    void target_enorme_oltre_il_limite_del_biglietto() {
        BancoProva banco(archivio_breve);
        banco.app().mostra_target_profit_engine();
        const Pianificatore schermata(banco);
        // Dots group thousands, so this is five million.
        schermata.target->setText(QStringLiteral("5.000.000"));
        schermata.calcola->click();
        QVERIFY(schermata.attendi_piano());
        const QString piano = schermata.uscita->toPlainText();
        QCOMPARE(piano, piano_atteso(banco, "Bari", "Kinetic Momentum Rotation", 5000000.0));
        QVERIFY2(piano.contains(QStringLiteral("oltre i 200,00 € che un biglietto può portare")),
                 qPrintable(piano));
        QCOMPARE(piano.count(QStringLiteral("Perdita attesa in un anno")), 1);
    }

    void vale_solo_l_ultimo_piano() {
        BancoProva banco(archivio_con_ruote_corte);
        banco.app().mostra_target_profit_engine();
        const Pianificatore schermata(banco);
        // A whole plan first, then a quick one: Cagliari stops at the head.
        schermata.target->setText(QStringLiteral("20000"));
        schermata.calcola->click();
        schermata.target->setText(QStringLiteral("40000"));
        // setCurrentText selects the wheel entry by its visible text.
        schermata.ruota->setCurrentText(QStringLiteral("Cagliari"));
        schermata.calcola->click();
        // Cagliari's plan takes the short branch, so the second press can finish before the first.
        const QString ultimo =
            piano_atteso(banco, "Cagliari", "Kinetic Momentum Rotation", 40000.0);
        QVERIFY(schermata.attendi_piano());
        QCOMPARE(schermata.uscita->toPlainText(), ultimo);
        // The same computation as the first press: once it is done here, that one is too.
        piano_atteso(banco, "Bari", "Kinetic Momentum Rotation", 20000.0);
        // Once the first press's computation has been repeated, 300 ms more give its result time
        // to arrive. The box must still hold the last plan, so an earlier press's late result is
        // dropped.
        QTest::qWait(300);
        QCOMPARE(schermata.uscita->toPlainText(), ultimo);
    }

    void piano_di_una_schermata_chiusa_non_arriva() {
        BancoProva banco(archivio_breve);
        banco.app().mostra_target_profit_engine();
        // A temporary Pianificatore presses compute on the first screen. Showing the screen again
        // then replaces that screen before its plan arrives.
        Pianificatore(banco).calcola->click();
        banco.app().mostra_target_profit_engine();
        const Pianificatore nuova(banco);
        // Repeats the closed screen's computation so its result is ready before the wait.
        piano_atteso(banco, "Bari", "Kinetic Momentum Rotation", 10000.0);
        QTest::qWait(300);
        // The closed screen's plan never reaches its replacement's box.
        QVERIFY(nuova.uscita->toPlainText().isEmpty());
        // Showing the screen twice still leaves a single entry in banco.schede().
        QCOMPARE(banco.schede().size(), 1);
    }
};

// QTEST_MAIN builds a full application object, which the real widgets shown here require.
QTEST_MAIN(TestTarget)
#include "test_target.moc"
