// SPDX-License-Identifier: GPL-3.0-or-later
// Opening of the main window: the wizard on the proposed configuration with its plan and
// traffic light, the navigation titles, and a database that cannot be prepared.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include "banco_prova.h"
#include "base/tema.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/pianificazione/testi_wizard.h"
#include "finestra/avvio_non_riuscito.h"
#include "impostazioni_build.h"
#include "schermate/SchermataWizard.h"

using namespace quirenza;

namespace {

QString qt(const std::string& testo) {
    return QString::fromStdString(testo);
}
QColor colore(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

}  // namespace

class TestAvvio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { tema::applica(*qApp); }

    void apre_il_wizard_sulla_configurazione_proposta_data() {
        QTest::addColumn<bool>("archivio_pieno");
        QTest::newRow("archivio vuoto") << false;
        QTest::newRow("archivio sintetico") << true;
    }

    void apre_il_wizard_sulla_configurazione_proposta() {
        QFETCH(bool, archivio_pieno);
        BancoProva banco(archivio_pieno ? archivio_breve
                                        : std::function<void(const std::string&)>());
        QuirenzaApp& app = banco.app();
        QCOMPARE(app.windowTitle(), QStringLiteral("Quirenza Manager (v" QUIRENZA_VERSIONE
                                                   " Enterprise AI Quantitative ZENTARO)"));
        QVERIFY(banco.schermata<SchermataWizard>() != nullptr);
        QVERIFY(banco.avvisi.empty());

        // Nothing has run the event loop yet: the searches are still running, the choices locked.
        QCOMPARE(banco.trova<QLabel>("lbl_banner_ai")->text(),
                 QStringLiteral("⏳ Ricerca della configurazione migliore in corso..."));
        QVERIFY(!banco.trova<QPushButton>("btn_genera")->isEnabled());
        QVERIFY(banco.attendi_wizard());
        auto* semaforo = banco.trova<QLabel>("lbl_semaforo");

        const Strategy72Engine motore = banco.motore();
        const Configurazione proposta = motore.trova_configurazione_globale_ottimale();
        const Configurazione scelta = motore.trova_configurazione_globale_ottimale(proposta.colpi);
        const std::string profilo(profilo_da_chiave(chiave_profilo_da_metodo(scelta.metodo)));
        const int colpi = proposta.colpi;

        QCOMPARE(banco.trova<QLabel>("lbl_banner_ai")->text(),
                 QStringLiteral("🤖 PILOTA AUTOMATICO ATTIVO: ") + qt(scelta.messaggio));
        for (int valore = 2; valore <= 6; ++valore) {
            const auto* radio =
                banco.trova<QRadioButton>(qPrintable(QStringLiteral("radio_colpi_%1").arg(valore)));
            QCOMPARE(radio->isChecked(), valore == colpi);
            QCOMPARE(radio->font().bold(), valore == colpi);
        }
        QCOMPARE(banco.trova<QComboBox>("combo_colpi_wiz")->currentText(),
                 QStringLiteral("%1 Colpi").arg(colpi));
        QCOMPARE(banco.trova<QComboBox>("combo_ruota_wiz")->currentText(), qt(scelta.ruota));
        // The chance comparison beside the score arrives from a worker; an archive without
        // statistics shows neither.
        const QString metodo = banco.trova<QLabel>("lbl_metodo_suggerito_info")->text();
        if (archivio_pieno) {
            QVERIFY2(metodo.startsWith(qt(testo_metodo_suggerito(scelta)) + QStringLiteral(" | ")),
                     qPrintable(metodo));
            QVERIFY2(
                metodo.contains(
                    QStringLiteral("SCORE AI: %1 pts").arg(QString::number(scelta.score, 'f', 1))),
                qPrintable(metodo));
        } else {
            QCOMPARE(metodo, QStringLiteral("🤖 METODO AI SUGGERITO: %1 | nessuna statistica")
                                 .arg(qt(scelta.metodo)));
        }
        // The refresh at the end of the build writes the form without the score.
        const QString prestazioni = banco.trova<QLabel>("lbl_performance_live")->text();
        // The figures are the leaderboard's, over every wheel; the archive here may be too short.
        QVERIFY2(prestazioni.startsWith(QStringLiteral("📊 PERFORMANCE STORICHE (@ %1 Colpi, tutte "
                                                       "le ruote): Win Rate: ")
                                            .arg(colpi)) ||
                     prestazioni.startsWith(QStringLiteral("📊 Nessuna statistica")),
                 qPrintable(prestazioni));
        QVERIFY(!prestazioni.contains(QStringLiteral("Score AI")));

        const PianoSpesa piano = motore.calcola_piano_spesa_minima(
            Ruota::da_testo(scelta.ruota).value(), profilo, colpi);
        QCOMPARE(banco.trova<QLineEdit>("entry_budget_wiz")->text(),
                 QString::number(piano.costo_totale_assoluto, 'f', 2));
        QCOMPARE(banco.trova<QLabel>("lbl_budget_info")->text(),
                 QStringLiteral("⚠️ Minimo 1ª Giocata: %1 € | Totale %2 Colpi: %3 € | "
                                "Cassa Consigliata: %4 €")
                     .arg(qt(format_eur(piano.costo_base_assoluto)))
                     .arg(colpi)
                     .arg(qt(format_eur(piano.costo_totale_assoluto)),
                          qt(format_eur(piano.cassa_sicurezza_consigliata))));

        const Semaforo atteso =
            motore.calcola_stato_semaforo(Ruota::da_testo(scelta.ruota).value(), profilo, colpi);
        // The wizard opens on the search's pick, the best of many: the light's own chance line
        // would judge it as if it had not been chosen.
        QTRY_COMPARE_WITH_TIMEOUT(semaforo->text(), qt(testo_semaforo(atteso, true)), 30000);
        QVERIFY(!semaforo->text().contains(QStringLiteral("un semaforo così esce")));
        QCOMPARE(colore(semaforo), QColor(qt(atteso.colore_hex)));

        QCOMPARE(banco.testo_pulsante("opt_strategia"),
                 QStringLiteral("🚀 Strategia & Simulazioni"));
        QCOMPARE(banco.testo_pulsante("opt_tools"), QStringLiteral("⚙️ Strumenti Sistema"));
        QCOMPARE(banco.testo_pulsante("opt_info_sistema"), QStringLiteral("ℹ️ Info & Sistema"));
        QTRY_VERIFY(app.isMaximized());
    }

    void database_non_preparabile_mostra_errore_db() {
        // A plain file where the database folder should be: the folder cannot be made.
        BancoProva banco(
            [](const std::string& db) {
                std::ofstream(std::filesystem::path(db).parent_path()) << "non una cartella";
            },
            "bloccata/archivio_lotto.db");
        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        const AvvisoRicevuto& avviso = banco.avvisi.front();
        QCOMPARE(avviso.tipo, QuirenzaApp::TipoAvviso::Errore);
        QCOMPARE(avviso.titolo, QStringLiteral("Errore DB"));
        const QString prefisso = QStringLiteral("Impossibile inizializzare il DB:\n");
        QVERIFY2(avviso.testo.startsWith(prefisso) && avviso.testo.size() > prefisso.size(),
                 qPrintable(avviso.testo));
        // The window still opens on the wizard.
        QVERIFY(banco.schermata<SchermataWizard>() != nullptr);
    }

    // The box a failed start shows: an error with the reason, and status 1 once it is closed.
    void avvio_non_riuscito_lo_dice_in_una_finestra() {
        QString titolo;
        QString testo;
        QMessageBox::Icon icona = QMessageBox::NoIcon;
        QTimer chiudi;
        QObject::connect(&chiudi, &QTimer::timeout, [&] {
            auto* avviso = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (avviso == nullptr) return;
            titolo = avviso->windowTitle();
            testo = avviso->text();
            icona = avviso->icon();
            avviso->button(QMessageBox::Ok)->click();
        });
        chiudi.start(20);
        QCOMPARE(mostra_avvio_non_riuscito(QStringLiteral("Quirenza Manager non può partire.")), 1);
        QCOMPARE(titolo, QStringLiteral("Quirenza Manager: avvio non riuscito"));
        QCOMPARE(testo, QStringLiteral("Quirenza Manager non può partire."));
        QCOMPARE(icona, QMessageBox::Critical);
    }

    // `main` started with APPDATA naming a file: it says why on standard error and waits in
    // the box for the player instead of vanishing, and opens no window on a missing archive.
    void main_con_cartella_dati_inutilizzabile_si_ferma_sulla_finestra_di_errore() {
        prova::CartellaTemporanea cartella;
        const QString file = QString::fromStdString(cartella.file("un-file"));
        std::ofstream(file.toStdString()) << "x";
        QProcess programma;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("APPDATA"), file);
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        programma.setProcessEnvironment(ambiente);
        programma.start(QCoreApplication::applicationDirPath() + QStringLiteral("/main"), {});
        QVERIFY(programma.waitForStarted());
        QByteArray errori;
        QTRY_VERIFY_WITH_TIMEOUT(
            (errori += programma.readAllStandardError()).contains("non può partire") ||
                programma.state() == QProcess::NotRunning,
            20000);
        QVERIFY2(QString::fromUtf8(errori).contains(
                     QStringLiteral("una parte del percorso è un file, non una cartella")),
                 errori.constData());
        // Still there: the box holds it until the player closes it.
        QVERIFY(!programma.waitForFinished(1500));
        programma.kill();
        programma.waitForFinished();
        QVERIFY(!std::filesystem::exists(file.toStdString() + "/QuirenzaEnterprise"));
    }
};

QTEST_MAIN(TestAvvio)
#include "test_avvio.moc"
