// SPDX-License-Identifier: GPL-3.0-or-later
// The play wizard as a user drives it: generate, copy, confirm or decline, other shot counts,
// typed budgets, refusals and failures of the recording.

#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <chrono>

#include "banco_prova.h"
#include "base/tema.h"
#include "db/database.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/importi.h"
#include "engine_lotto/pianificazione/probabilita.h"
#include "engine_lotto/pianificazione/testi_wizard.h"
#include "engine_lotto/registro/spesa_mensile.h"
#include "engine_lotto/schema/schema.h"
#include "impostazioni_build.h"
#include "schermate/ModelloRegistro.h"
#include "schermate/SchermataRegistro.h"
#include "schermate/SchermataWizard.h"

using namespace quirenza;

Q_DECLARE_METATYPE(QuirenzaApp::TipoAvviso)

namespace {

QString qt(const std::string& testo) {
    return QString::fromStdString(testo);
}

constexpr int ATTESA_MS = 30000;

// What the wizard chose for a shot count: the best configuration and its profile name.
struct Scelta {
    Configurazione configurazione;
    std::string profilo;
};

Scelta scelta_per(const Strategy72Engine& motore, int colpi) {
    const Configurazione configurazione = motore.trova_configurazione_globale_ottimale(colpi);
    return {configurazione,
            std::string(profilo_da_chiave(chiave_profilo_da_metodo(configurazione.metodo)))};
}

int colpi_proposti(const Strategy72Engine& motore) {
    return motore.trova_configurazione_globale_ottimale().colpi;
}

// The wizard's widgets, found by their names.
struct Wizard {
    explicit Wizard(BancoProva& banco)
        : genera(banco.trova<QPushButton>("btn_genera")),
          copia(banco.trova<QPushButton>("btn_copia_appunti")),
          si(banco.trova<QPushButton>("btn_si")),
          no(banco.trova<QPushButton>("btn_no")),
          distinta(banco.trova<QPlainTextEdit>("txt_distinta")),
          budget(banco.trova<QLineEdit>("entry_budget_wiz")),
          ruota(banco.trova<QComboBox>("combo_ruota_wiz")),
          colpi(banco.trova<QComboBox>("combo_colpi_wiz")),
          semaforo(banco.trova<QLabel>("lbl_semaforo")),
          budget_info(banco.trova<QLabel>("lbl_budget_info")) {
        if (!banco.attendi_wizard()) QTest::qFail("searches never done", __FILE__, __LINE__);
    }

    bool conferma_abilitata() const {
        return si->isEnabled() && no->isEnabled() && copia->isEnabled();
    }
    bool tutto_disabilitato() const {
        return !si->isEnabled() && !no->isEnabled() && !copia->isEnabled();
    }

    QPushButton* genera;
    QPushButton* copia;
    QPushButton* si;
    QPushButton* no;
    QPlainTextEdit* distinta;
    QLineEdit* budget;
    QComboBox* ruota;
    QComboBox* colpi;
    QLabel* semaforo;
    QLabel* budget_info;
};

// Presses "Genera", once the figures of the last change are in, and waits for the slip; false if
// it never came.
bool genera_e_attendi(const Wizard& wizard) {
    if (!QTest::qWaitFor([&] { return wizard.genera->isEnabled(); }, ATTESA_MS)) return false;
    wizard.genera->click();
    return QTest::qWaitFor([&] { return wizard.si->isEnabled(); }, ATTESA_MS);
}

QString distinta_attesa(const Strategy72Engine& motore, const Scelta& scelta, double budget,
                        int colpi) {
    const auto suggerimento = motore.genera_suggerimento_completo_ponderato(
        Ruota::da_testo(scelta.configurazione.ruota).value(), scelta.profilo, budget, colpi);
    return qt(suggerimento ? suggerimento->spiegazione_testuale : suggerimento.errore().errore);
}

}  // namespace

class TestWizard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { tema::applica(*qApp); }

    void genera_copia_e_conferma() {
        BancoProva banco(archivio_breve);
        const Wizard wizard(banco);
        const Strategy72Engine motore = banco.motore();
        const int colpi = colpi_proposti(motore);
        const Scelta scelta = scelta_per(motore, colpi);

        wizard.genera->click();
        QCOMPARE(wizard.distinta->toPlainText(),
                 QStringLiteral("⏳ Elaborazione distinta proporzionale e calcolo Vantrel "
                                "v" QUIRENZA_VERSIONE " in corso..."));
        QVERIFY(wizard.tutto_disabilitato());
        QVERIFY(wizard.genera->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(wizard.conferma_abilitata(), ATTESA_MS);

        const double budget = wizard.budget->text().toDouble();
        const auto suggerimento = motore.genera_suggerimento_completo_ponderato(
            Ruota::da_testo(scelta.configurazione.ruota).value(), scelta.profilo, budget, colpi);
        QVERIFY(suggerimento);
        const QString slip = qt(suggerimento->spiegazione_testuale);
        QCOMPARE(wizard.distinta->toPlainText(), slip);
        // Under the slip, the odds of what it proposes, composed by the engine.
        const QString quote =
            qt(testo_quote_distinta(quote_suggerimento(suggerimento.valore(), colpi), colpi));
        QVERIFY(quote.startsWith(QStringLiteral("Rendimento atteso: ")));
        QVERIFY(quote.contains(QStringLiteral(" € ogni 100 € giocati\n")));
        QCOMPARE(banco.trova<QLabel>("lbl_quote_distinta")->text(), quote);

        // The copy takes what the box shows, without the blanks around it.
        wizard.distinta->setPlainText(QStringLiteral("  \n") + slip + QStringLiteral("\n\n  "));
        wizard.copia->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), slip.trimmed());
        // The confirmation goes to the status line, not to a box the user must close.
        QVERIFY(banco.avvisi.empty());
        QCOMPARE(banco.app().statusBar()->currentMessage(),
                 QStringLiteral("📋 Copiato! Distinta copiata negli appunti in formato standard!"));

        wizard.si->click();
        const auto conferme = banco.avvisi_con_titolo(QStringLiteral("CRM"));
        QCOMPARE(conferme.size(), std::size_t{1});
        QCOMPARE(conferme.front().tipo, QuirenzaApp::TipoAvviso::Informazione);
        QCOMPARE(conferme.front().testo,
                 QStringLiteral("✅ Giocata #1 registrata con successo nel CRM per %1 (%2 Colpi)!")
                     .arg(qt(scelta.configurazione.ruota).toUpper())
                     .arg(colpi));
        QVERIFY(banco.schermata<SchermataRegistro>() != nullptr);
        const QAbstractItemModel* righe = banco.trova<QTableView>("tabella_giocate")->model();
        QCOMPARE(righe->rowCount(), 1);
        QCOMPARE(righe->index(0, ModelloRegistro::Ruota).data().toString(),
                 qt(scelta.configurazione.ruota).toUpper());

        // The register holds the generated slip, not the edited box.
        const auto giocate = motore.elenca_giocate_crm(true);
        QVERIFY(giocate && giocate->size() == 1);
        const GiocataCrm& giocata = giocate->front();
        QCOMPARE(giocata.dettagli_distinta.value_or(""), suggerimento->spiegazione_testuale);
        QCOMPARE(giocata.spesa_accumulata.value_or(-1), suggerimento->costo_effettivo);
        QCOMPARE(giocata.profilo.value_or(""), scelta.profilo);
        QCOMPARE(giocata.max_colpi.value_or(0), colpi);
        QCOMPARE(qt(giocata.data_inizio.value_or("")),
                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }

    void conferma_rifiutata_lascia_riprovare_data() {
        QTest::addColumn<bool>("registro_rotto");
        QTest::addColumn<QuirenzaApp::TipoAvviso>("tipo");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("inizio_testo");
        QTest::newRow("giocata già aperta")
            << false << QuirenzaApp::TipoAvviso::Avvertimento << QStringLiteral("Controllo CRM")
            << QStringLiteral("⚠️ POSIZIONE GIÀ ATTIVA!\nEsiste già la giocata #1 su ");
        QTest::newRow("registro illeggibile")
            << true << QuirenzaApp::TipoAvviso::Errore << QStringLiteral("Errore CRM")
            << QStringLiteral("❌ Impossibile registrare la giocata nel CRM:\n");
    }

    void conferma_rifiutata_lascia_riprovare() {
        QFETCH(bool, registro_rotto);
        QFETCH(QuirenzaApp::TipoAvviso, tipo);
        QFETCH(QString, titolo);
        QFETCH(QString, inizio_testo);
        BancoProva banco(archivio_breve);
        const Wizard wizard(banco);
        const Strategy72Engine motore = banco.motore();
        const Scelta scelta = scelta_per(motore, colpi_proposti(motore));
        if (registro_rotto) {
            db::Connessione(banco.db()).esegui("DROP TABLE giocate_crm");
        } else {
            QVERIFY(motore.inserisci_giocata_crm_sicura(
                "2026-12-01", Ruota::da_testo(scelta.configurazione.ruota).value(), scelta.profilo,
                3, 5.0, "👑 PERNI FISSI: F1=07 | F2=38\n   • 1,00 € su BARI -> [ 07, 38 ]\n"));
            // Passed already: the refusal comes first, with no question about the limit.
            QVERIFY(salva_limite_mensile(banco.db(), 1.0));
        }

        QVERIFY(genera_e_attendi(wizard));
        wizard.si->click();
        QVERIFY(banco.domande.empty());
        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        QCOMPARE(banco.avvisi.front().tipo, tipo);
        QCOMPARE(banco.avvisi.front().titolo, titolo);
        QVERIFY2(banco.avvisi.front().testo.startsWith(inizio_testo),
                 qPrintable(banco.avvisi.front().testo));
        QVERIFY(wizard.si->isEnabled() && wizard.no->isEnabled());
        QVERIFY(banco.schermata<SchermataWizard>() != nullptr);
    }

    void rifiuto_della_giocata() {
        BancoProva banco(archivio_breve);
        const Wizard wizard(banco);
        QVERIFY(genera_e_attendi(wizard));
        wizard.no->click();
        QVERIFY(wizard.tutto_disabilitato());
        QCOMPARE(wizard.distinta->toPlainText(),
                 QStringLiteral("❌ Giocata non registrata. Clicca su 'Genera Distinta'."));
        wizard.si->click();  // disabled: nothing is recorded
        QVERIFY(banco.avvisi.empty());
        QVERIFY(banco.motore().elenca_giocate_crm(true)->empty());
    }

    void colpi_senza_pulsante_radio_data() {
        QTest::addColumn<int>("colpi");
        QTest::newRow("1 colpo") << 1;
        QTest::newRow("10 colpi") << 10;
    }

    void colpi_senza_pulsante_radio() {
        QFETCH(int, colpi);
        BancoProva banco(archivio_breve);
        const Wizard wizard(banco);
        const Strategy72Engine motore = banco.motore();

        wizard.colpi->setCurrentIndex(colpi - 1);
        emit wizard.colpi->textActivated(wizard.colpi->currentText());
        // No search was made for it when the wizard opened: one runs now, the choices locked.
        QVERIFY(!wizard.genera->isEnabled());
        QVERIFY(banco.attendi_wizard());
        for (const auto* radio : banco.app().findChildren<QRadioButton*>()) {
            QVERIFY2(!radio->isChecked(), qPrintable(radio->objectName()));
        }
        const Scelta scelta = scelta_per(motore, colpi);
        QCOMPARE(wizard.ruota->currentText(), qt(scelta.configurazione.ruota));
        const PianoSpesa piano = motore.calcola_piano_spesa_minima(
            Ruota::da_testo(scelta.configurazione.ruota).value(), scelta.profilo, colpi);
        QCOMPARE(wizard.budget->text(), QString::number(piano.costo_totale_assoluto, 'f', 2));
        QVERIFY(wizard.budget_info->text().contains(
            QStringLiteral("Totale %1 %2: ")
                .arg(colpi)
                .arg(colpi == 1 ? QStringLiteral("Colpo") : QStringLiteral("Colpi"))));

        QVERIFY(genera_e_attendi(wizard));
        QCOMPARE(wizard.distinta->toPlainText(),
                 distinta_attesa(motore, scelta, piano.costo_totale_assoluto, colpi));
    }

    void budget_digitato_data() {
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<double>("letto");
        QTest::newRow("virgola decimale") << QStringLiteral("290,50") << 290.5;
        QTest::newRow("migliaia col punto") << QStringLiteral("1.290,50") << 1290.5;
    }

    void budget_digitato() {
        QFETCH(QString, digitato);
        QFETCH(double, letto);
        BancoProva banco(archivio_breve);
        const Wizard wizard(banco);
        const Strategy72Engine motore = banco.motore();
        const int colpi = colpi_proposti(motore);

        const Scelta scelta = scelta_per(motore, colpi);
        const QString attesa = distinta_attesa(motore, scelta, letto, colpi);
        // A budget read as 0 would show the minimum stakes: the case must tell them apart.
        if (letto > 0) QVERIFY(attesa != distinta_attesa(motore, scelta, 0.0, colpi));

        wizard.budget->setText(digitato);
        QVERIFY(genera_e_attendi(wizard));
        QCOMPARE(wizard.distinta->toPlainText(), attesa);
    }

    void budget_illeggibile_rifiutato_accanto_al_campo() {
        BancoProva banco(archivio_breve);
        const Wizard wizard(banco);
        auto* avviso = banco.trova<QLabel>("lbl_errore_budget_wiz");
        QVERIFY(avviso->text().isEmpty());
        QVERIFY(genera_e_attendi(wizard));

        wizard.budget->setText(QStringLiteral("novanta"));
        wizard.genera->click();
        QCOMPARE(avviso->text(), qt(messaggio_importo_non_valido("novanta")));
        QVERIFY(wizard.tutto_disabilitato());
        QCOMPARE(wizard.distinta->toPlainText(), avviso->text());  // in view below the divider
        QTest::qWait(300);
        QVERIFY(wizard.tutto_disabilitato());

        wizard.budget->setText(QStringLiteral("90,50"));
        QVERIFY(genera_e_attendi(wizard));
        QVERIFY(avviso->text().isEmpty());
    }

    // A budget of 0 or below, or below the plan's minimum, makes no slip: the reason says
    // which, beside the field and in the slip's place below the divider.
    void budget_nullo_negativo_o_sotto_il_minimo_rifiutato() {
        BancoProva banco(archivio_breve);
        const Wizard wizard(banco);
        const Strategy72Engine motore = banco.motore();
        const int colpi = colpi_proposti(motore);
        const Scelta scelta = scelta_per(motore, colpi);
        const PianoSpesa piano = motore.calcola_piano_spesa_minima(
            Ruota::da_testo(scelta.configurazione.ruota).value(), scelta.profilo, colpi);
        auto* avviso = banco.trova<QLabel>("lbl_errore_budget_wiz");
        const QString sotto = QString::number(piano.costo_totale_assoluto - 0.5, 'f', 2);
        for (const auto& [digitato, inizio] :
             {std::pair{QStringLiteral("0"),
                        QStringLiteral("⛔ Il budget deve essere maggiore di 0 €")},
              std::pair{QStringLiteral("-50"),
                        QStringLiteral("⛔ Il budget deve essere maggiore di 0 €")},
              std::pair{sotto, QStringLiteral("⛔ Il budget di ")}}) {
            wizard.budget->setText(digitato);
            wizard.genera->click();
            QVERIFY2(avviso->text().startsWith(inizio), qPrintable(avviso->text()));
            QVERIFY(avviso->text().contains(qt(format_eur(piano.costo_totale_assoluto))));
            QCOMPARE(wizard.distinta->toPlainText(), avviso->text());
            QTest::qWait(200);
            QVERIFY(wizard.tutto_disabilitato());
        }
        wizard.budget->setText(QString::number(piano.costo_totale_assoluto, 'f', 2));
        QVERIFY(genera_e_attendi(wizard));
        QVERIFY(!avviso->isVisibleTo(banco.main_frame()));
    }

    // At the planner's cap a ticket would cost more than one ticket may carry: said under the
    // slip; at the plan's own minimum it is not.
    void biglietto_oltre_il_limite_detto_sotto_la_distinta() {
        BancoProva banco(archivio_breve);
        const Wizard wizard(banco);
        auto* quote = banco.trova<QLabel>("lbl_quote_distinta");
        const QString limite = QStringLiteral("oltre i 200,00 € che un biglietto può portare");
        QVERIFY(genera_e_attendi(wizard));
        QVERIFY2(!quote->text().contains(limite), qPrintable(quote->text()));
        wizard.budget->setText(QStringLiteral("100.000"));
        QVERIFY(genera_e_attendi(wizard));
        QVERIFY2(quote->text().contains(limite), qPrintable(quote->text()));
    }

    void cambio_ruota_rimette_il_piano_e_segna_la_distinta() {
        BancoProva banco(archivio_breve);
        const Wizard wizard(banco);
        const Strategy72Engine motore = banco.motore();
        const int colpi = colpi_proposti(motore);
        const Scelta scelta = scelta_per(motore, colpi);
        QVERIFY(genera_e_attendi(wizard));
        const QString slip = wizard.distinta->toPlainText();

        wizard.budget->setText(QStringLiteral("999"));
        const int altra = (wizard.ruota->currentIndex() + 1) % wizard.ruota->count();
        wizard.ruota->setCurrentIndex(altra);
        emit wizard.ruota->activated(altra);

        QCOMPARE(wizard.semaforo->text(), QStringLiteral("⏳ Analisi Trend in corso..."));
        // The slip shown no longer matches the wheel: it says so, and it cannot be copied or
        // recorded.
        QCOMPARE(wizard.distinta->toPlainText(), qt(testo_distinta_superata(slip.toStdString())));
        QVERIFY(wizard.tutto_disabilitato());
        // The wheel's plan comes from a worker, the choices locked meanwhile.
        QVERIFY(!wizard.genera->isEnabled());
        QVERIFY(banco.attendi_wizard());
        const PianoSpesa piano = motore.calcola_piano_spesa_minima(
            Ruota::da_testo(wizard.ruota->currentText().toStdString()).value(), scelta.profilo,
            colpi);
        QCOMPARE(wizard.budget->text(), QString::number(piano.costo_totale_assoluto, 'f', 2));
        QVERIFY(genera_e_attendi(wizard));
        QVERIFY(wizard.conferma_abilitata());
    }

    void budget_digitato_resta_ai_cambi_data() {
        QTest::addColumn<QString>("cambio");
        QTest::newRow("ruota") << "ruota";
        QTest::newRow("colpi dal pulsante") << "pulsante";
        QTest::newRow("colpi dal menu") << "menu";
    }

    // What the player typed is theirs: only the plan's own proposal follows the choices, and
    // the slip is scaled to the typed amount.
    void budget_digitato_resta_ai_cambi() {
        QFETCH(QString, cambio);
        BancoProva banco(archivio_breve);
        const Wizard wizard(banco);
        const Strategy72Engine motore = banco.motore();
        wizard.budget->selectAll();
        QTest::keyClicks(wizard.budget, QStringLiteral("300"));

        const int proposti = colpi_proposti(motore);
        const int altri = proposti == 4 ? 5 : 4;
        if (cambio == QStringLiteral("ruota")) {
            const int altra = (wizard.ruota->currentIndex() + 1) % wizard.ruota->count();
            wizard.ruota->setCurrentIndex(altra);
            emit wizard.ruota->activated(altra);
        } else if (cambio == QStringLiteral("pulsante")) {
            banco.trova<QRadioButton>(qPrintable(QStringLiteral("radio_colpi_%1").arg(altri)))
                ->click();
        } else {
            const QString voce = QStringLiteral("%1 Colpi").arg(altri);
            wizard.colpi->setCurrentText(voce);
            emit wizard.colpi->textActivated(voce);
        }
        QCOMPARE(wizard.budget->text(), QStringLiteral("300"));
        QVERIFY(genera_e_attendi(wizard));
        const int colpi = cambio == QStringLiteral("ruota") ? proposti : altri;
        const Ruota ruota = Ruota::da_testo(wizard.ruota->currentText().toStdString()).value();
        const std::string profilo = scelta_per(motore, colpi).profilo;
        const auto attesa =
            motore.genera_suggerimento_completo_ponderato(ruota, profilo, 300.0, colpi);
        QVERIFY(attesa);
        QCOMPARE(wizard.distinta->toPlainText(),
                 QString::fromStdString(attesa->spiegazione_testuale));

        // An emptied field takes the plan's total at the next change.
        wizard.budget->clear();
        emit wizard.ruota->activated(wizard.ruota->currentIndex());
        QVERIFY(banco.attendi_wizard());
        const PianoSpesa piano = motore.calcola_piano_spesa_minima(ruota, profilo, colpi);
        QCOMPARE(wizard.budget->text(), QString::number(piano.costo_totale_assoluto, 'f', 2));
    }

    void ogni_cambio_degli_ingressi_blocca_la_conferma_data() {
        QTest::addColumn<QString>("cambio");
        QTest::newRow("budget digitato") << "budget";
        QTest::newRow("menu dei colpi") << "colpi";
        QTest::newRow("pulsante dei colpi") << "radio";
        QTest::newRow("durante l'elaborazione") << "in corso";
    }
    void ogni_cambio_degli_ingressi_blocca_la_conferma() {
        QFETCH(QString, cambio);
        BancoProva banco(archivio_breve);
        const Wizard wizard(banco);
        if (cambio == QStringLiteral("in corso")) {
            wizard.genera->click();
        } else {
            QVERIFY(genera_e_attendi(wizard));
        }
        if (cambio == QStringLiteral("budget") || cambio == QStringLiteral("in corso")) {
            QTest::keyClicks(wizard.budget, QStringLiteral("0"));
        } else if (cambio == QStringLiteral("colpi")) {
            wizard.colpi->setCurrentIndex(4);
            emit wizard.colpi->textActivated(wizard.colpi->currentText());
        } else {
            auto* radio = banco.trova<QRadioButton>("radio_colpi_6");
            radio->click();
        }
        QVERIFY(wizard.tutto_disabilitato());
        banco.trova<QPushButton>("btn_si")->click();  // disabled: records nothing
        if (cambio == QStringLiteral("in corso")) {
            // The slip of the old inputs is dropped when it arrives.
            QTest::qWait(1500);
            QVERIFY(wizard.tutto_disabilitato());
            QVERIFY(wizard.distinta->toPlainText().startsWith(
                QStringLiteral("⚠️ Dati modificati")));
        }
        QVERIFY(genera_e_attendi(wizard));
    }

    // First start on an empty archive, and a wheel with too short a history: the slip area
    // says how to fill the archive, and nothing can be copied or recorded.
    void archivio_da_riempire_data() {
        QTest::addColumn<bool>("vuoto");
        QTest::newRow("archivio vuoto") << true;
        QTest::newRow("ruota con poche estrazioni") << false;
    }
    void archivio_da_riempire() {
        QFETCH(bool, vuoto);
        BancoProva banco(vuoto ? std::function<void(const std::string&)>{}
                               : archivio_con_ruote_corte);
        const Wizard wizard(banco);
        if (vuoto) {
            QCOMPARE(wizard.distinta->toPlainText(),
                     qt(testo_archivio_da_riempire(
                         Ruota::da_testo(wizard.ruota->currentText().toStdString()).value())));
            // No score and no comparison with chance are shown for an archive without figures.
            QTest::qWait(300);
            const QString metodo = banco.trova<QLabel>("lbl_metodo_suggerito_info")->text();
            QVERIFY2(metodo.endsWith(QStringLiteral("| nessuna statistica")), qPrintable(metodo));
        } else {
            wizard.ruota->setCurrentText(QStringLiteral("Cagliari"));
            emit wizard.ruota->activated(wizard.ruota->currentIndex());
        }
        wizard.genera->click();
        const QString atteso = qt(testo_archivio_da_riempire(
            Ruota::da_testo(wizard.ruota->currentText().toStdString()).value()));
        QTRY_COMPARE_WITH_TIMEOUT(wizard.distinta->toPlainText(), atteso, ATTESA_MS);
        QVERIFY(atteso.contains(QStringLiteral("🌐 Scarica Estrazioni Web")));
        QVERIFY(wizard.tutto_disabilitato());
        banco.app().findChild<SchermataWizard*>()->salva_distinta_crm();
        QVERIFY(banco.avvisi.empty());
        const auto giocate = banco.motore().elenca_giocate_crm(false);
        QVERIFY(giocate);
        QVERIFY(giocate->empty());
    }

    // The whole slip shows in a window maximised on a 1366x768 laptop screen (the title bar
    // takes the rest): every line, without scrolling the box or the page.
    void distinta_intera_su_un_portatile() {
        BancoProva banco(archivio_breve);
        QuirenzaApp& app = banco.app();
        QTRY_VERIFY(app.isMaximized());
        app.showNormal();
        app.setGeometry(QRect(0, 0, 1366, 740));
        QTRY_COMPARE(app.size(), QSize(1366, 740));
        const Wizard wizard(banco);
        QVERIFY(genera_e_attendi(wizard));
        QCoreApplication::processEvents();

        QPlainTextEdit* box = wizard.distinta;
        QVERIFY2(box->document()->blockCount() >= 19,
                 qPrintable(QString::number(box->document()->blockCount())));
        QCOMPARE(box->verticalScrollBar()->maximum(), 0);
        QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
        // Nothing of the box is hidden by the page's scrolling either.
        QCOMPARE(box->visibleRegion().boundingRect(), box->rect());
        // The buttons stay in view too.
        for (QPushButton* pulsante : {wizard.genera, wizard.copia, wizard.si, wizard.no})
            QCOMPARE(pulsante->visibleRegion().boundingRect(), pulsante->rect());
    }

    // The status line's message after a copy moves nothing: "Sì" stays under the pointer.
    void conferma_ferma_quando_appare_la_riga_di_stato() {
        BancoProva banco(archivio_breve);
        banco.app().show();
        QVERIFY(QTest::qWaitForWindowExposed(&banco.app()));
        const Wizard wizard(banco);
        QVERIFY(genera_e_attendi(wizard));
        QCoreApplication::processEvents();
        const QPoint prima = wizard.si->mapTo(&banco.app(), QPoint());
        wizard.copia->click();
        QVERIFY(!banco.app().statusBar()->currentMessage().isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(wizard.si->mapTo(&banco.app(), QPoint()), prima);
    }

    // The slip is shown, not edited: typing changes nothing and Tab moves on.
    void distinta_in_sola_lettura() {
        BancoProva banco(archivio_breve);
        banco.app().show();
        QVERIFY(QTest::qWaitForWindowExposed(&banco.app()));
        const Wizard wizard(banco);
        QVERIFY(genera_e_attendi(wizard));
        const QString slip = wizard.distinta->toPlainText();
        wizard.distinta->setFocus();
        QTRY_VERIFY(wizard.distinta->hasFocus());
        QTest::keyClicks(wizard.distinta, QStringLiteral("abc"));
        QTest::keyClick(wizard.distinta, Qt::Key_Delete);
        QTest::keyClick(wizard.distinta, Qt::Key_Tab);
        QCOMPARE(wizard.distinta->toPlainText(), slip);
        QVERIFY(!wizard.distinta->hasFocus());
        wizard.copia->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), slip.trimmed());
    }

    void copia_di_una_distinta_svuotata_non_fa_nulla() {
        BancoProva banco(archivio_breve);
        const Wizard wizard(banco);
        QVERIFY(genera_e_attendi(wizard));
        QGuiApplication::clipboard()->setText(QStringLiteral("prima"));
        wizard.distinta->setPlainText(QStringLiteral("  \n\t "));
        wizard.copia->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("prima"));
        QVERIFY(banco.avvisi.empty());
        QVERIFY(banco.app().statusBar()->currentMessage().isEmpty());
    }

    void scorciatoie_genera_e_copia() {
        BancoProva banco(archivio_breve);
        const Wizard wizard(banco);
        banco.app().show();
        banco.app().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&banco.app()));
        QGuiApplication::clipboard()->setText(QStringLiteral("prima"));
        // Nothing to copy yet: the key does what the disabled button would, nothing.
        QTest::keyClick(&banco.app(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("prima"));

        QTest::keyClick(&banco.app(), Qt::Key_G, Qt::ControlModifier);
        QVERIFY(wizard.distinta->toPlainText().startsWith(QStringLiteral("⏳")));
        QTRY_VERIFY_WITH_TIMEOUT(wizard.conferma_abilitata(), ATTESA_MS);
        QTest::keyClick(&banco.app(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), wizard.distinta->toPlainText().trimmed());
        QVERIFY(banco.app().statusBar()->currentMessage().startsWith(QStringLiteral("📋 Copiato!")));
    }

    // A play that passes the monthly limit needs a second, explicit yes; a no records nothing.
    void limite_mensile_chiede_una_seconda_conferma() {
        BancoProva banco(archivio_breve);
        const Wizard wizard(banco);
        const std::string oggi = QDate::currentDate().toString(Qt::ISODate).toStdString();
        QVERIFY(banco.motore().inserisci_giocata_crm_sicura(
            oggi, Ruota::di("Roma"), "QMC", 3, 9.0,
            "👑 PERNI FISSI: F1=07 | F2=38\n   • 1,00 € su BARI -> [ 07, 38 ]\n"));
        QVERIFY(salva_limite_mensile(banco.db(), 10.0));
        QVERIFY(genera_e_attendi(wizard));

        banco.risposta_alle_domande = false;
        wizard.si->click();
        QCOMPARE(banco.domande.size(), std::size_t{1});
        QCOMPARE(banco.domande.front().titolo,
                 QStringLiteral("⚠️ Limite di spesa mensile superato"));
        // The open bet's shots 2 and 3 (1,50 + 2,00 €) are committed as well as played money.
        QVERIFY2(banco.domande.front().testo.startsWith(
                     QStringLiteral("Questo mese hai già giocato 9,00 € e le giocate in corso "
                                    "impegnano ancora fino a 3,50 €.")),
                 qPrintable(banco.domande.front().testo));
        QCOMPARE(banco.motore().elenca_giocate_crm(true)->size(), std::size_t{1});
        QVERIFY(wizard.conferma_abilitata());

        banco.risposta_alle_domande = true;
        wizard.si->click();
        QCOMPARE(banco.domande.size(), std::size_t{2});
        QCOMPARE(banco.motore().elenca_giocate_crm(true)->size(), std::size_t{2});
    }

    // On a long archive with no leaderboard written, every figure the wizard shows is computed
    // on the spot. Opening it there costs the window's thread no more than on an empty archive
    // (building the screen, the same on both): the searches and figures run on workers, and
    // what they hand back keeps the window answering. Wizards left while theirs run take
    // nothing with them.
    void ricerche_lontano_dalla_finestra() {
        using std::chrono::milliseconds;
        using std::chrono::nanoseconds;
        BancoProva banco(inizializza_schema);
        // The first wizard shown loads the fonts and emoji glyphs once for the program's run.
        QVERIFY(banco.attendi_wizard());
        QTest::qWait(100);
        const auto apri = [&banco] {
            banco.app().mostra_info();
            QTest::qWait(20);  // each visit its own turn of the event loop, as the user's clicks
            const nanoseconds prima = lavoro_del_thread();
            banco.app().mostra_wizard_giocata();
            return lavoro_del_thread() - prima;
        };
        const nanoseconds su_archivio_vuoto = apri();
        QVERIFY(banco.attendi_wizard());
        banco.app().mostra_info();
        prova::scrivi_archivio_sintetico(banco.db());

        nanoseconds su_archivio_lungo{};
        for (int volta = 0; volta < 3; ++volta) {
            su_archivio_lungo = std::max(su_archivio_lungo, apri());
            QCOMPARE(banco.trova<QLabel>("lbl_banner_ai")->text(),
                     QStringLiteral("⏳ Ricerca della configurazione migliore in corso..."));
            QVERIFY(!banco.trova<QPushButton>("btn_genera")->isEnabled());
        }
        // What the last one's workers hand back, from now until it is filled in.
        const BattitoFinestra battito;
        // The wizards left are deleted while their searches still run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const Wizard wizard(banco);
        QVERIFY2(su_archivio_lungo < su_archivio_vuoto + milliseconds(25),
                 qPrintable(QStringLiteral("%1 ms, %2 ms")
                                .arg(static_cast<double>(su_archivio_lungo.count()) / 1e6)
                                .arg(static_cast<double>(su_archivio_vuoto.count()) / 1e6)));
        QVERIFY2(battito.lavoro_massimo() < milliseconds(50),
                 battito.in_millisecondi().constData());

        QCOMPARE(banco.schede().size(), 1);
        const QString banner = banco.trova<QLabel>("lbl_banner_ai")->text();
        QVERIFY2(banner.startsWith(QStringLiteral("🤖 PILOTA AUTOMATICO ATTIVO: ")),
                 qPrintable(banner));
        for (const auto* radio : banco.app().findChildren<QRadioButton*>())
            QVERIFY2(radio->text().contains(QStringLiteral(" - ROI ")), qPrintable(radio->text()));
    }

    // The lines the searches fill in have their room from the start: the options and the
    // buttons stay where they were when the figures arrive.
    void nulla_si_sposta_all_arrivo_delle_ricerche() {
        BancoProva banco(inizializza_schema);
        banco.app().show();
        QVERIFY(QTest::qWaitForWindowExposed(&banco.app()));
        QVERIFY(banco.attendi_wizard());
        banco.app().mostra_info();
        // A long archive with no leaderboard: the searches take a while.
        prova::scrivi_archivio_sintetico(banco.db());
        banco.app().mostra_wizard_giocata();
        QCoreApplication::processEvents();
        auto* banner = banco.trova<QLabel>("lbl_banner_ai");
        if (!banner->text().startsWith(QStringLiteral("⏳")))
            QSKIP("the searches ended before the screen was laid out");
        const auto posizioni = [&banco] {
            QList<QPoint> dove;
            for (const char* nome :
                 {"radio_colpi_2", "radio_colpi_6", "combo_ruota_wiz", "btn_genera", "btn_si"})
                dove.append(banco.trova<QWidget>(nome)->mapTo(&banco.app(), QPoint()));
            return dove;
        };
        const QList<QPoint> prima = posizioni();
        QVERIFY(banco.attendi_wizard());
        auto* semaforo = banco.trova<QLabel>("lbl_semaforo");
        QTRY_VERIFY_WITH_TIMEOUT(!semaforo->text().startsWith(QStringLiteral("⏳")), ATTESA_MS);
        QTest::qWait(100);
        QCOMPARE(posizioni(), prima);
    }

    void distinta_di_un_wizard_chiuso_non_arriva_al_nuovo() {
        BancoProva banco(archivio_breve);
        const Strategy72Engine motore = banco.motore();
        const int colpi = colpi_proposti(motore);
        Wizard(banco).genera->click();
        banco.app().mostra_info();
        banco.app().mostra_wizard_giocata();
        const Wizard nuovo(banco);

        // The same computation as the dropped worker's: once it is done here, that one is too.
        distinta_attesa(motore, scelta_per(motore, colpi), nuovo.budget->text().toDouble(), colpi);
        QTRY_VERIFY_WITH_TIMEOUT(!nuovo.semaforo->text().startsWith(QStringLiteral("⏳")),
                                 ATTESA_MS);
        QTest::qWait(200);
        QVERIFY(nuovo.distinta->toPlainText().isEmpty());
        QVERIFY(nuovo.tutto_disabilitato());
        QCOMPARE(banco.schede().size(), 1);
    }
};

QTEST_MAIN(TestWizard)
#include "test_wizard.moc"
