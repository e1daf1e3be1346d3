// SPDX-License-Identifier: GPL-3.0-or-later
// The basket screen: its first state, the wheels and budget it passes on, a refused empty
// selection, and overlapping presses where only the newest result may stay.

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "banco_prova.h"
#include "base/tema.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/pianificazione/probabilita.h"
#include "engine_lotto/registro/spesa_mensile.h"
#include "schermate/SchermataBasket.h"
#include "schermate/SchermataRegistro.h"

using namespace Qt::StringLiterals;

using namespace quirenza;

namespace {

constexpr int ATTESA_MS = 60000;
const QString IN_CORSO =
    QStringLiteral("⏳ Generazione portafoglio multiruota con rispetto budget in corso...");

// Looks up the basket screen's controls by object name once. Build it only after
// mostra_basket_portfolio, and build a new one after any later call to it, because each call can
// put up a fresh screen with its own widgets.
struct ComandiBasket {
    explicit ComandiBasket(BancoProva& banco)
        : genera(banco.trova<QPushButton>("btn_genera_basket")),
          metodo(banco.trova<QComboBox>("combo_metodo_basket")),
          colpi(banco.trova<QComboBox>("combo_colpi_basket")),
          budget(banco.trova<QLineEdit>("entry_budget_basket")),
          distinta(banco.trova<QPlainTextEdit>("txt_distinta_basket")) {
        // One lookup per entry of RUOTE, in that order, so caselle[i] belongs to RUOTE[i]. A wheel
        // with no box leaves a null pointer, as stato_iniziale checks for the last entry.
        for (const auto ruota : RUOTE) {
            caselle.push_back(
                banco.trova<QCheckBox>(("check_ruota_" + std::string(ruota)).c_str()));
        }
    }
    // Checks each box whose wheel is in the list and unchecks the rest. The loop stops before the
    // last RUOTE entry because its pointer is null. Names that are not wheels are ignored, and an
    // empty list unchecks every box.
    void scegli(const std::vector<std::string>& ruote) const {
        for (std::size_t i = 0; i + 1 < RUOTE.size(); ++i) {
            caselle[i]->setChecked(std::find(ruote.begin(), ruote.end(), RUOTE[i]) != ruote.end());
        }
    }
    // Returns once the slip shows anything but IN_CORSO, or false after ATTESA_MS. If the press
    // never wrote IN_CORSO, it returns at once.
    bool attendi_risultato() const {
        return QTest::qWaitFor([&] { return distinta->toPlainText() != IN_CORSO; }, ATTESA_MS);
    }

    QPushButton* genera;
    QComboBox* metodo;
    QComboBox* colpi;
    QLineEdit* budget;
    QPlainTextEdit* distinta;
    std::vector<QCheckBox*> caselle;  // RUOTE order; Nazionale has none
};

// Recomputes through the engine what the screen should show for the same wheels, profile, budget
// and colpi. Each name must parse, since value() is taken unchecked. The call also blocks the test
// thread for as long as the worker's own run, which later tests use as a wait.
QString basket_atteso(const BancoProva& banco, const std::vector<std::string>& nomi,
                      const std::string& profilo, double budget, int colpi) {
    std::vector<Ruota> ruote;
    for (const std::string& nome : nomi)
        ruote.push_back(Ruota::da_testo(nome).value());
    const Basket basket = banco.motore().genera_basket_portfolio(ruote, profilo, budget, colpi);
    // The expected loss of what the basket proposes closes the text.
    return QString::fromStdString(basket.spiegazione_testuale + "\n" +
                                  testo_perdita_attesa_basket(basket, colpi));
}

}  // namespace

class TestBasket : public QObject {
    Q_OBJECT
private slots:
    // The theme is applied once, before any test, so every widget is checked under the same
    // styling.
    void initTestCase() { tema::applica(*qApp); }

    void stato_iniziale() {
        BancoProva banco(archivio_breve);
        banco.app().mostra_basket_portfolio();
        QVERIFY(banco.schermata<SchermataBasket>() != nullptr);
        const ComandiBasket basket(banco);
        QVERIFY(basket.caselle.back() == nullptr);  // Nazionale is never offered
        auto* griglia =
            qobject_cast<QGridLayout*>(basket.caselle.front()->parentWidget()->layout());
        QVERIFY(griglia);
        // The ten offered wheels sit in a grid five to a row, so index = row * 5 + column. For
        // example, Roma at i = 7 is row 1, column 2.
        for (int i = 0; i < 10; ++i) {
            QCheckBox* casella = basket.caselle[static_cast<std::size_t>(i)];
            QVERIFY(casella);
            QCOMPARE(casella->text(), QString::fromUtf8(RUOTE[static_cast<std::size_t>(i)].data()));
            QCOMPARE(casella->isChecked(), i == 0 || i == 4 || i == 7);  // Bari, Milano, Roma
            QCOMPARE(casella->width(), 80);
            int riga = 0, colonna = 0, righe = 0, colonne = 0;
            griglia->getItemPosition(griglia->indexOf(casella), &riga, &colonna, &righe, &colonne);
            QCOMPARE(riga * 5 + colonna, i);
        }
        QStringList profili;
        for (int i = 0; i < basket.metodo->count(); ++i)
            profili << basket.metodo->itemText(i);
        QCOMPARE(profili,
                 (QStringList{u"Kinetic Momentum Rotation"_s, u"Thermodynamic Risk Guard"_s,
                              u"QMC Phase Rotation"_s, u"TDA Vietoris-Rips Persistence"_s,
                              u"Conway Knot 4D Engine"_s}));
        // Defaults: first method, ten entries from "1 Colpi" to "10 Colpi" with "3 Colpi" (index
        // 2) selected, and a budget of 120.00.
        QCOMPARE(basket.metodo->currentIndex(), 0);
        QCOMPARE(basket.colpi->count(), 10);
        QCOMPARE(basket.colpi->itemText(9), QStringLiteral("10 Colpi"));
        QCOMPARE(basket.colpi->currentText(), QStringLiteral("3 Colpi"));
        QCOMPARE(basket.budget->text(), QStringLiteral("120.00"));
        QVERIFY(basket.distinta->font().families().startsWith(QStringLiteral("Consolas")));
        QCOMPARE(basket.genera->text(), QStringLiteral("⚡ Genera Basket Portfolio"));
    }

    // Each row gives the budget as typed and the number it must reach the engine as. "250,5" takes
    // a comma decimal, and "1.234,50" a dot for thousands, giving 1234.5. indice_colpi is a combo
    // index, so the engine gets indice_colpi + 1 colpi.
    void scelte_passate_al_calcolo_data() {
        QTest::addColumn<QStringList>("ruote");
        QTest::addColumn<QString>("budget_digitato");
        QTest::addColumn<double>("budget");
        QTest::addColumn<int>("indice_colpi");
        QTest::addColumn<int>("indice_metodo");
        QTest::newRow("scelta iniziale") << QStringList{u"Bari"_s, u"Milano"_s, u"Roma"_s}
                                         << QStringLiteral("120.00") << 120.0 << 2 << 0;
        QTest::newRow("una ruota, virgola decimale")
            << QStringList{u"Venezia"_s} << QStringLiteral("250,5") << 250.5 << 4 << 2;
        QTest::newRow("migliaia col punto, ruote corte")
            << QStringList{u"Cagliari"_s, u"Genova"_s, u"Torino"_s} << QStringLiteral("1.234,50")
            << 1234.5 << 0 << 4;
    }

    void scelte_passate_al_calcolo() {
        QFETCH(QStringList, ruote);
        QFETCH(QString, budget_digitato);
        QFETCH(double, budget);
        QFETCH(int, indice_colpi);
        QFETCH(int, indice_metodo);
        BancoProva banco(archivio_con_ruote_corte);
        banco.app().mostra_basket_portfolio();
        const ComandiBasket basket(banco);
        std::vector<std::string> scelte;
        for (const QString& ruota : ruote)
            scelte.push_back(ruota.toStdString());
        basket.scegli(scelte);
        basket.budget->setText(budget_digitato);
        basket.colpi->setCurrentIndex(indice_colpi);
        basket.metodo->setCurrentIndex(indice_metodo);

        // The press writes IN_CORSO synchronously and leaves the button enabled. A second press is
        // allowed while a worker runs, which vale_solo_l_ultima_richiesta relies on.
        basket.genera->click();
        QCOMPARE(basket.distinta->toPlainText(), IN_CORSO);
        QVERIFY(basket.genera->isEnabled());
        QVERIFY(basket.attendi_risultato());
        // The method text doubles as the profile. In row two, index 4 gives 5 colpi, so the text
        // must contain "STOP LOSS: 5 COLPI".
        const QString atteso = basket_atteso(
            banco, scelte, basket.metodo->currentText().toStdString(), budget, indice_colpi + 1);
        QCOMPARE(basket.distinta->toPlainText(), atteso);
        QVERIFY(atteso.contains(QStringLiteral("€ | STOP LOSS: %1 COLPI").arg(indice_colpi + 1)));
    }

    // One question, then each wheel's slip is its own bet; the wheel with an open bet of the
    // method is named and left out, and the monthly limit is checked on what the others commit.
    void registra_il_basket_nel_crm() {
        // First an open bet on Milano with the same profile, then a monthly limit of 1.0. Milano
        // must then be left out, and the two new bets are bound to exceed the limit.
        BancoProva banco(archivio_breve);
        const std::string oggi = QDate::currentDate().toString(Qt::ISODate).toStdString();
        const std::string profilo = "Kinetic Momentum Rotation";
        const auto aperta = banco.motore().inserisci_giocata_crm_sicura(
            oggi, Ruota::di("Milano"), profilo, 3, 2.0,
            "👑 PERNI FISSI: F1=07 | F2=38\n   • 1,00 € su MILANO -> [ 07, 38 ]\n"
            "   • 1,00 € su ROMA -> [ 07, 38 ]\n");
        QVERIFY(aperta && aperta->new_id);
        QVERIFY(salva_limite_mensile(banco.db(), 1.0));
        banco.app().mostra_basket_portfolio();
        const ComandiBasket basket(banco);
        auto* registra = banco.trova<QPushButton>("btn_registra_basket");
        // The register button stays disabled until a basket result has arrived, including while
        // one is being computed.
        QVERIFY(!registra->isEnabled());  // no basket yet
        basket.genera->click();
        QVERIFY(!registra->isEnabled());
        QVERIFY(basket.attendi_risultato());
        QVERIFY(registra->isEnabled());

        // Answering no: exactly one question, and the CRM still holds only the bet opened above.
        banco.risposta_alle_domande = false;
        registra->click();
        QCOMPARE(banco.domande.size(), std::size_t{1});
        QCOMPARE(banco.domande.front().titolo, QStringLiteral("Registra Basket"));
        QVERIFY2(banco.domande.front().testo.startsWith(QStringLiteral(
                     "Registrare nel CRM il basket come 2 giocate, una per ruota (BARI, ROMA)?")),
                 qPrintable(banco.domande.front().testo));
        QVERIFY(banco.domande.front().testo.contains(QStringLiteral("• MILANO non registrata")));
        QCOMPARE(banco.motore().elenca_giocate_crm(true)->size(), std::size_t{1});

        // Answering yes adds two questions, the last being the monthly limit warning. The CRM then
        // holds the first bet plus one each for Bari and Roma.
        banco.risposta_alle_domande = true;
        registra->click();
        QCOMPARE(banco.domande.size(), std::size_t{3});
        QCOMPARE(banco.domande.back().titolo,
                 QStringLiteral("⚠️ Limite di spesa mensile superato"));
        const auto giocate = banco.motore().elenca_giocate_crm(false);
        QVERIFY(giocate && giocate->size() == 3);
        // Each bet keeps its wheel's whole slip, as the basket made it.
        const std::vector<Ruota> scelte = {Ruota::di("Bari"), Ruota::di("Milano"),
                                           Ruota::di("Roma")};
        // Same inputs as the screen's defaults (120.0, 3 colpi, Kinetic Momentum Rotation).
        // risultati_ruote follows the order Bari, Milano, Roma, so the second stored bet maps to
        // index 0 and the third to index 2, skipping Milano.
        const Basket atteso = banco.motore().genera_basket_portfolio(scelte, profilo, 120.0, 3);
        QCOMPARE(atteso.risultati_ruote.size(), std::size_t{3});
        QStringList ruote;
        // Starts at 1 to skip the bet opened before the basket. The test expects the list to hold
        // the three bets in the order they were made.
        for (std::size_t i = 1; i < giocate->size(); ++i) {
            const GiocataCrm& nuova = (*giocate)[i];
            ruote << QString::fromStdString(nuova.ruota.value_or(""));
            QCOMPARE(nuova.profilo, std::optional<std::string>(profilo));
            QCOMPARE(nuova.max_colpi, std::optional<std::int64_t>(3));
            QCOMPARE(nuova.dettagli_distinta,
                     std::optional<std::string>(
                         atteso.risultati_ruote[i == 1 ? 0 : 2].second.spiegazione_testuale));
        }
        QCOMPARE(ruote, (QStringList{u"Bari"_s, u"Roma"_s}));
        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        QCOMPARE(banco.avvisi.front().titolo, QStringLiteral("Controllo CRM"));
        QVERIFY2(banco.avvisi.front().testo.startsWith(
                     QStringLiteral("✅ Basket registrato nel CRM: 2 giocate (#%1 BARI, #%2 ROMA).")
                         .arg((*giocate)[1].id)
                         .arg((*giocate)[2].id)),
                 qPrintable(banco.avvisi.front().testo));
        QVERIFY(banco.avvisi.front().testo.contains(
            QStringLiteral("• MILANO non registrata — ⚠️ POSIZIONE GIÀ ATTIVA!")));
        // Lets the queued switch to the register screen run before checking for it.
        QCoreApplication::processEvents();
        QVERIFY(banco.schermata<SchermataRegistro>() != nullptr);
    }

    // A refused press writes its error at once, replacing earlier text without any wait.
    void nessuna_ruota_scelta() {
        BancoProva banco(archivio_breve);
        banco.app().mostra_basket_portfolio();
        const ComandiBasket basket(banco);
        basket.distinta->setPlainText(QStringLiteral("testo precedente"));
        basket.scegli({});
        basket.genera->click();
        QCOMPARE(basket.distinta->toPlainText(),
                 QStringLiteral("❌ Errore: Seleziona almeno una ruota."));
    }

    // Two overlapping requests: the ten-wheel basket is slower than the one-wheel basket, so its
    // result comes later and must be dropped.
    void vale_solo_l_ultima_richiesta() {
        BancoProva banco(archivio_breve);
        banco.app().mostra_basket_portfolio();
        const ComandiBasket basket(banco);
        const std::vector<std::string> lente = {"Bari",   "Cagliari", "Firenze", "Genova",
                                                "Milano", "Napoli",   "Palermo", "Roma",
                                                "Torino", "Venezia"};
        // A slow basket of ten wheels, then a quick one of a single wheel.
        basket.scegli(lente);
        basket.genera->click();
        basket.scegli({"Napoli"});
        basket.genera->click();
        QVERIFY(basket.attendi_risultato());
        const QString ultimo =
            basket_atteso(banco, {"Napoli"}, "Kinetic Momentum Rotation", 120.0, 3);
        QCOMPARE(basket.distinta->toPlainText(), ultimo);

        // Once the same ten-wheel basket is computed here, the first worker is done too.
        basket_atteso(banco, lente, "Kinetic Momentum Rotation", 120.0, 3);
        QTest::qWait(300);
        QCOMPARE(basket.distinta->toPlainText(), ultimo);

        // A refused press also outdates a basket still on its way.
        basket.scegli({"Bari"});
        basket.genera->click();
        basket.scegli({});
        basket.genera->click();
        basket_atteso(banco, {"Bari"}, "Kinetic Momentum Rotation", 120.0, 3);
        QTest::qWait(300);
        QCOMPARE(basket.distinta->toPlainText(),
                 QStringLiteral("❌ Errore: Seleziona almeno una ruota."));
    }

    // A worker started by a screen that has since been replaced must deliver nothing. The new
    // screen's slip stays empty and only one tab remains open.
    void risultato_di_una_schermata_chiusa_non_arriva() {
        BancoProva banco(archivio_breve);
        banco.app().mostra_basket_portfolio();
        // The temporary ComandiBasket only presses the button. Its pointers are not used after the
        // screen is replaced.
        ComandiBasket(banco).genera->click();
        banco.app().mostra_basket_portfolio();
        const ComandiBasket nuovo(banco);
        basket_atteso(banco, {"Bari", "Milano", "Roma"}, "Kinetic Momentum Rotation", 120.0, 3);
        QTest::qWait(300);
        QVERIFY(nuovo.distinta->toPlainText().isEmpty());
        QCOMPARE(banco.schede().size(), 1);
    }
};

QTEST_MAIN(TestBasket)
#include "test_basket.moc"
