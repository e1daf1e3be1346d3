// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: navigation buttons and menus, one screen at a time, the quickstart window,
// the release information and the exit (run in a child process, since it ends the process).

#include <QAbstractItemView>
#include <QChartView>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "banco_prova.h"
#include "base/tema.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "frasi_smentite.h"
#include "impostazioni_build.h"
#include "lavori/CanaleRisultati.h"
#include "lavori/SincronizzazioneArchivio.h"
#include "schermate/FinestraQuickstart.h"
#include "schermate/SchermataAggiornamentoWeb.h"
#include "schermate/SchermataAudit.h"
#include "schermate/SchermataBasket.h"
#include "schermate/SchermataInfo.h"
#include "schermate/SchermataInserimento.h"
#include "schermate/SchermataLeaderboard.h"
#include "schermate/SchermataRegistro.h"
#include "schermate/SchermataTargetProfit.h"
#include "schermate/SchermataWizard.h"
#include "zip_prova.h"

using namespace Qt::StringLiterals;

using namespace quirenza;

namespace {

// The screen a choice is expected to show. Niente means it shows nothing new, so
// verifica_apertura's default branch expects the wizard still in place, the same as for Wizard.
enum class Apre {
    Wizard,
    Registro,
    Info,
    AggiornamentoWeb,
    Leaderboard,
    Audit,
    Basket,
    TargetProfit,
    Inserimento,
    Niente
};

// In button and action texts Qt writes a literal ampersand as "&&". Collapsing it lets the tests
// compare against readable text: "🚀 Strategia && Simulazioni" becomes "🚀 Strategia & Simulazioni".
QString senza_scorciatoie(QString testo) {
    return testo.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Collects the action texts of a bar button's menu in the order the menu holds them, with
// ampersands unescaped.
QStringList voci(BancoProva& banco, const char* menu) {
    QStringList testi;
    for (const QAction* azione : banco.trova<QPushButton>(menu)->menu()->actions()) {
        testi << senza_scorciatoie(azione->text());
    }
    return testi;
}

// Returns the first action whose unescaped text equals testo exactly, or nullptr if none does.
QAction* voce(BancoProva& banco, const char* menu, const QString& testo) {
    for (QAction* azione : banco.trova<QPushButton>(menu)->menu()->actions()) {
        if (senza_scorciatoie(azione->text()) == testo) return azione;
    }
    return nullptr;
}

// Searches every push button under top_navbar, nested ones included, and returns the first whose
// unescaped text matches exactly, or nullptr.
QPushButton* pulsante_della_barra(BancoProva& banco, const QString& testo) {
    for (QPushButton* pulsante : banco.trova<QFrame>("top_navbar")->findChildren<QPushButton*>()) {
        if (senza_scorciatoie(pulsante->text()) == testo) return pulsante;
    }
    return nullptr;
}

// Checks that exactly one screen is shown, without any message box, and that it is the
// expected one; a choice that opens nothing leaves the previous one (here the wizard) in place.
void verifica_apertura(BancoProva& banco, Apre attesa) {
    // One screen at a time: the previous one must already be removed from the main area.
    QCOMPARE(banco.schede().size(), 1);
    // An opening must not raise any message box on its way.
    QVERIFY(banco.avvisi.empty());
    switch (attesa) {
        case Apre::Registro:
            QVERIFY(banco.schermata<SchermataRegistro>() != nullptr);
            break;
        case Apre::Info:
            QVERIFY(banco.schermata<SchermataInfo>() != nullptr);
            break;
        case Apre::AggiornamentoWeb:
            QVERIFY(banco.schermata<SchermataAggiornamentoWeb>() != nullptr);
            break;
        case Apre::Leaderboard:
            QVERIFY(banco.schermata<SchermataLeaderboard>() != nullptr);
            break;
        case Apre::Audit:
            QVERIFY(banco.schermata<SchermataAudit>() != nullptr);
            break;
        case Apre::Basket:
            QVERIFY(banco.schermata<SchermataBasket>() != nullptr);
            break;
        case Apre::TargetProfit:
            QVERIFY(banco.schermata<SchermataTargetProfit>() != nullptr);
            break;
        case Apre::Inserimento:
            QVERIFY(banco.schermata<SchermataInserimento>() != nullptr);
            break;
        // Covers both Wizard and Niente: a choice that opens nothing leaves the starting wizard.
        default:
            QVERIFY(banco.schermata<SchermataWizard>() != nullptr);
    }
}

// Called after an opening, so a choice that relabelled one of the three menu buttons would fail
// here.
void verifica_titoli(BancoProva& banco) {
    QCOMPARE(banco.testo_pulsante("opt_strategia"), QStringLiteral("🚀 Strategia & Simulazioni"));
    QCOMPARE(banco.testo_pulsante("opt_tools"), QStringLiteral("⚙️ Strumenti Sistema"));
    QCOMPARE(banco.testo_pulsante("opt_info_sistema"), QStringLiteral("ℹ️ Info & Sistema"));
}

// Child-process mode of the exit test: a worker that would run for a minute, the wizard's own
// workers, then the exit. Getting past the event loop means the exit did not end the process.
constexpr int USCITA_NON_AVVENUTA = 3;

// Child-process mode, entered from main when QUIRENZA_PROVA_USCITA is set. It builds the full
// window on the archive named by QUIRENZA_PROVA_DB, with callbacks that show nothing and report a
// browser as opened. The parent expects exit code 0, so only an exit that ends the process by
// itself passes. If exec ever returns, USCITA_NON_AVVENUTA (3) is returned instead.
int figlio_che_esce(int argc, char** argv, const QString& modo) {
    QApplication applicazione(argc, argv);
    tema::applica(applicazione);
    QuirenzaApp app(qEnvironmentVariable("QUIRENZA_PROVA_DB").toStdString(),
                    {[](QWidget*, QuirenzaApp::TipoAvviso, const QString&, const QString&) {},
                     [](const QUrl&) { return true; },
                     [](QWidget*, const QString&, const QString&) { return QString(); },
                     {},
                     {}});
    // The receiver that the worker's result would be delivered to; the result handler does nothing
    // with it.
    QObject ricevente;
    const CanaleRisultati canale(&ricevente);
    canale.avvia(
        [] {
            // A minute is far longer than the parent's 20 s wait, so an exit that joined this
            // worker would make the parent fail.
            std::this_thread::sleep_for(std::chrono::minutes(1));
            return 0;
        },
        [](int) {});
    // Starts the wizard's own background work as well, so the exit happens with more than one job
    // running.
    app.findChild<QPushButton*>(QStringLiteral("btn_genera"))->click();
    app.show();
    app.activateWindow();
    // A key reaches the window's shortcuts only once it is active, which a loaded machine may
    // take a while to report.
    if (!QTest::qWaitForWindowActive(&app, 15000)) return USCITA_NON_AVVENUTA;
    // The exit is fired 100 ms after the loop starts, from inside exec, as a user action would be.
    // Using &app as context drops the call if the window is gone.
    QTimer::singleShot(100, &app, [&] {
        // The modes match the data rows: "chiusura" closes the window and "ctrl+q" sends the
        // shortcut. Anything else, here "menu", goes through the Uscita menu entry.
        if (modo == QStringLiteral("chiusura")) {
            app.close();
        } else if (modo == QStringLiteral("ctrl+q")) {
            QTest::keyClick(&app, Qt::Key_Q, Qt::ControlModifier);
        } else {
            app.gestisci_menu_info_sistema(QStringLiteral("❌ Uscita"));
        }
    });
    // Reached only while the exit has not ended the process. Returning from exec falls through to
    // exit code 3.
    QApplication::exec();
    return USCITA_NON_AVVENUTA;
}

// One screen with an output box: the QuirenzaApp member that opens it, the box's object name, and
// the wrap mode the box must use for reports.
struct SchermataConCasella {
    void (QuirenzaApp::*apri)();
    const char* casella;
    QPlainTextEdit::LineWrapMode a_capo_dei_resoconti;
};
// Indexed 0 to 2 by archivio_vuoto_detto_prima_del_calcolo_data, whose loop bound of 3 must match
// this table's length.
constexpr SchermataConCasella SCHERMATE_CON_CASELLA[] = {
    {&QuirenzaApp::mostra_audit_suggeritore, "txt_out_audit", QPlainTextEdit::NoWrap},
    {&QuirenzaApp::mostra_basket_portfolio, "txt_distinta_basket", QPlainTextEdit::NoWrap},
    // The plan's sentences wrap too.
    {&QuirenzaApp::mostra_target_profit_engine, "txt_output_target", QPlainTextEdit::WidgetWidth},
};

// A systemctl on PATH that records its arguments and keeps the timer's state in a file; a file
// "lento" beside it makes every call take 2 s, a file "rifiuta" makes enable and disable fail.
struct SystemctlFinto {
    // Declared before dir, so the folder exists when dir reads its path. percorso saves the PATH
    // as it was before the constructor replaces it.
    prova::CartellaTemporanea cartella;
    QString dir = QString::fromStdString(cartella.percorso().string());
    QByteArray percorso = qgetenv("PATH");

    // The script sees "--user" as $1 and the verb as $2, and appends every full argument line to
    // chiamate.txt. The file "acceso" stands for the timer being enabled: is-enabled and show
    // answer from it, enable creates it and disable removes it. With "rifiuta", enable and disable
    // exit 1 before the file is touched. The script resets its own PATH because the outer PATH
    // holds only this folder.
    SystemctlFinto() {
        const QString finto = dir + QStringLiteral("/systemctl");
        prova::scrivi_file(
            finto.toStdString(),
            "#!/bin/sh\nPATH=/usr/bin:/bin\n"
            "qui=\"$(dirname \"$0\")\"\n"
            "echo \"$*\" >> \"$qui/chiamate.txt\"\n"
            "[ -f \"$qui/lento\" ] && sleep 2\n"
            "case \"$2\" in enable|disable) if [ -f \"$qui/rifiuta\" ]; then\n"
            "  echo \"Failed to $2 unit: Access denied\" >&2; exit 1; fi ;; esac\n"
            "case \"$2\" in\n"
            "  is-enabled) [ -f \"$qui/acceso\" ] && echo enabled || echo disabled ;;\n"
            "  show) [ -f \"$qui/acceso\" ] && echo 'Fri 2026-12-18 21:30:01 CET' "
            "|| echo n/a ;;\n"
            "  enable) touch \"$qui/acceso\" ;;\n"
            "  disable) rm -f \"$qui/acceso\" ;;\n"
            "esac\n");
        QFile::setPermissions(finto, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", dir.toUtf8());
    }
    // Puts the saved PATH back. Copying is deleted so two objects cannot restore PATH twice or
    // share one folder.
    ~SystemctlFinto() { qputenv("PATH", percorso); }
    SystemctlFinto(const SystemctlFinto&) = delete;
    SystemctlFinto& operator=(const SystemctlFinto&) = delete;

    void crea(const QString& nome) const {
        prova::scrivi_file((dir + QLatin1Char('/') + nome).toStdString(), "");
    }
    // One entry per call. The trailing newline adds a final empty entry, and no call yet means no
    // file and an empty list.
    QStringList chiamate() const {
        QFile file(dir + QStringLiteral("/chiamate.txt"));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }
};

// Opens the automatic-update dialog from the tools menu and returns its status label.
QLabel* apri_aggiornamento_automatico(BancoProva& banco) {
    voce(banco, "opt_tools", QStringLiteral("🕗 Aggiornamento automatico"))->trigger();
    return banco.trova<QLabel>("lbl_stato_aggiornamento");
}

}  // namespace

// Needed so Apre can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Apre)

class TestFinestra : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { tema::applica(*qApp); }

    // Order matters: entries must appear exactly in this sequence, with nothing between them.
    void voci_dei_menu_nell_ordine() {
        BancoProva banco;
        QCOMPARE(voci(banco, "opt_strategia"),
                 (QStringList{u"🔍 Audit Globale & Stasi Charts"_s, u"🏆 Leaderboard Statistiche"_s,
                              u"📊 Statistiche Archivio"_s, u"🎫 La Mia Schedina"_s,
                              u"🧮 Sistemi"_s, u"🎯 Target Profit 10k"_s}));
        QCOMPARE(voci(banco, "opt_tools"), (QStringList{u"🌐 Scarica Estrazioni Web"_s,
                                                        u"✍️ Inserimento Manuale Guidato"_s,
                                                        u"🕗 Aggiornamento automatico"_s}));
        QCOMPARE(voci(banco, "opt_info_sistema"),
                 (QStringList{u"ℹ️ Release Info"_s, u"❌ Uscita"_s}));
    }

    // Before their first result, the screens whose figures come from backtests say on an
    // empty archive what the wizard says: no statistics, and how to fill the archive.
    void archivio_vuoto_detto_prima_del_calcolo_data() {
        // Six rows, each of the three screens with an empty and with a filled archive, named by
        // box and state, e.g. "txt_out_audit vuoto".
        QTest::addColumn<int>("schermata");
        QTest::addColumn<bool>("vuoto");
        for (const bool vuoto : {true, false}) {
            for (int schermata = 0; schermata < 3; ++schermata) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(
                    QString::fromLatin1(SCHERMATE_CON_CASELLA[schermata].casella),
                    vuoto ? QStringLiteral("vuoto") : QStringLiteral("pieno"))))
                    << schermata << vuoto;
            }
        }
    }
    void archivio_vuoto_detto_prima_del_calcolo() {
        QFETCH(int, schermata);
        QFETCH(bool, vuoto);
        // An empty callback leaves the archive empty; archivio_breve fills it with a short
        // synthetic history.
        BancoProva banco(vuoto ? std::function<void(const std::string&)>{} : archivio_breve);
        const auto& [apri, casella, a_capo_dei_resoconti] = SCHERMATE_CON_CASELLA[schermata];
        (banco.app().*apri)();
        auto* uscita = banco.trova<QPlainTextEdit>(casella);
        QVERIFY(uscita);
        // An empty archive must show NESSUNA_STATISTICA; a filled one must leave the box empty
        // until the first calculation. The size is passed explicitly because a string_view carries
        // no terminating null.
        const std::string_view atteso = vuoto ? quirenza::NESSUNA_STATISTICA : std::string_view();
        QCOMPARE(uscita->toPlainText(),
                 QString::fromUtf8(atteso.data(), static_cast<qsizetype>(atteso.size())));
        // The advice wraps instead of running past the box; a report written after it keeps
        // the box's own columns.
        if (!vuoto) return;
        // The advice wraps at the box width. Replacing the text must switch the box back to its
        // own report mode, so the mode follows the content.
        QCOMPARE(uscita->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        uscita->setPlainText(QStringLiteral("resoconto"));
        QCOMPARE(uscita->lineWrapMode(), a_capo_dei_resoconti);
    }

    // The nightly update's switch runs systemctl --user with fixed arguments: here a stand-in
    // on PATH that records them. The dialog waits for each answer without blocking, says what
    // it waits for, and without systemctl says so.
    void aggiornamento_automatico_con_systemctl() {
        BancoProva banco;
        // Built after banco, so it is destroyed first and PATH is restored before the window is
        // torn down.
        const SystemctlFinto finto;
        auto* stato = apri_aggiornamento_automatico(banco);
        auto* cambia = banco.trova<QPushButton>("btn_cambia_aggiornamento");
        // Right after opening, the status says it is waiting and the switch stays disabled until
        // systemctl answers.
        QVERIFY2(stato->text().startsWith(QStringLiteral("⏳")), qPrintable(stato->text()));
        QVERIFY(!cambia->isEnabled());
        QTRY_VERIFY2(stato->text().contains(QStringLiteral("DISATTIVATO")),
                     qPrintable(stato->text()));
        QVERIFY(stato->text().contains(QStringLiteral("non è ancora partito")));
        QCOMPARE(cambia->text(), QStringLiteral("▶️ Attiva"));
        QVERIFY(cambia->isEnabled());
        cambia->click();
        // The click returns before the answer arrives, so the waiting text shows at once: the call
        // does not block.
        QVERIFY(stato->text().startsWith(QStringLiteral("⏳ Attivazione")));
        QVERIFY(!cambia->isEnabled());
        QTRY_VERIFY2(stato->text().contains(QStringLiteral("ATTIVO (")), qPrintable(stato->text()));
        QVERIFY(stato->text().contains(
            QStringLiteral("ultima esecuzione: Fri 2026-12-18 21:30:01 CET")));
        QCOMPARE(cambia->text(), QStringLiteral("⏹️ Disattiva"));
        QVERIFY(finto.chiamate().contains(
            QStringLiteral("--user enable --now quirenza-aggiorna.timer")));
        // Deferred deletes are flushed so the closed dialog and its label are gone before the next
        // lookup by object name.
        banco.trova<QDialog>("dialogo_aggiornamento_automatico")->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QFile::remove(finto.dir + QStringLiteral("/systemctl"));
        stato = apri_aggiornamento_automatico(banco);
        QTRY_VERIFY2(stato->text().contains(QStringLiteral("il comando systemctl non c'è")),
                     qPrintable(stato->text()));
        QVERIFY(!banco.trova<QPushButton>("btn_cambia_aggiornamento")->isEnabled());
    }

    // A slow systemctl leaves the window's event loop turning while the dialog says it waits,
    // and its answer arrives afterwards; a refusal is said in Italian with systemctl's reason.
    void aggiornamento_automatico_lento_o_rifiutato() {
        BancoProva banco;
        const SystemctlFinto finto;
        auto* stato = apri_aggiornamento_automatico(banco);
        auto* cambia = banco.trova<QPushButton>("btn_cambia_aggiornamento");
        // Waits for the first answer, which is what enables the switch.
        QTRY_VERIFY(cambia->isEnabled());

        finto.crea(QStringLiteral("lento"));
        int giri_in_attesa = 0;
        QTimer orologio;
        // The timer fires only while the event loop turns. Counting its 100 ms ticks that see the
        // waiting text shows the loop kept running during the slow calls.
        connect(&orologio, &QTimer::timeout, this, [&] {
            if (stato->text().startsWith(QStringLiteral("⏳"))) ++giri_in_attesa;
        });
        orologio.start(100);
        cambia->click();
        // 20 s leaves room for several 2 s calls on a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(stato->text().contains(QStringLiteral("ATTIVO (")), 20000);
        orologio.stop();
        // Five ticks are at least half a second of turning loop while the dialog waited.
        QVERIFY2(giri_in_attesa >= 5, qPrintable(QString::number(giri_in_attesa)));
        QCOMPARE(cambia->text(), QStringLiteral("⏹️ Disattiva"));

        QFile::remove(finto.dir + QStringLiteral("/lento"));
        finto.crea(QStringLiteral("rifiuta"));
        cambia->click();
        auto* errore = banco.trova<QLabel>("lbl_errore_aggiornamento");
        // The switch is enabled again once the failed answer is handled.
        QTRY_VERIFY2(cambia->isEnabled(), qPrintable(stato->text()));
        // The Italian sentence must end with systemctl's own stderr line.
        QCOMPARE(errore->text(),
                 QStringLiteral("systemctl non è riuscito a disattivare l'aggiornamento "
                                "automatico: Failed to disable unit: Access denied"));
        // The failed disable left "acceso" in place, so the status still reads active.
        QVERIFY(stato->text().contains(QStringLiteral("ATTIVO (")));
        banco.trova<QDialog>("dialogo_aggiornamento_automatico")->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void scelte_dei_menu_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("scelta");
        QTest::addColumn<Apre>("attesa");
        // Rows are named by the choice text; the menu name is Latin-1 and the choice UTF-8 because
        // it holds emoji.
        const auto riga = [](const char* menu, const char* scelta, Apre attesa) {
            QTest::newRow(scelta) << QString::fromLatin1(menu) << QString::fromUtf8(scelta)
                                  << attesa;
        };
        riga("opt_strategia", "🔍 Audit Globale & Stasi Charts", Apre::Audit);
        riga("opt_strategia", "🏆 Leaderboard Statistiche", Apre::Leaderboard);
        riga("opt_strategia", "🎯 Target Profit 10k", Apre::TargetProfit);
        riga("opt_tools", "🌐 Scarica Estrazioni Web", Apre::AggiornamentoWeb);
        riga("opt_tools", "✍️ Inserimento Manuale Guidato", Apre::Inserimento);
        riga("opt_info_sistema", "ℹ️ Release Info", Apre::Info);
    }

    void scelte_dei_menu() {
        QFETCH(QString, menu);
        QFETCH(QString, scelta);
        QFETCH(Apre, attesa);
        BancoProva banco;
        // qPrintable's buffer lives only until the end of this statement, which is enough because
        // voce uses the name only during the call.
        QAction* azione = voce(banco, qPrintable(menu), scelta);
        QVERIFY(azione);
        azione->trigger();
        verifica_apertura(banco, attesa);
        verifica_titoli(banco);
    }

    void smistamento_per_parola_chiave_data() {
        QTest::addColumn<QString>("scelta");
        QTest::addColumn<Apre>("attesa");
        // Dispatch goes by keyword: any text containing Info, or Release, opens Info, while
        // unknown text opens nothing and the wizard stays.
        QTest::newRow("Info in un altro testo") << QStringLiteral("Info qualsiasi") << Apre::Info;
        QTest::newRow("Release") << QStringLiteral("Release") << Apre::Info;
        QTest::newRow("nessuna parola") << QStringLiteral("Niente di noto") << Apre::Niente;
    }

    void smistamento_per_parola_chiave() {
        QFETCH(QString, scelta);
        QFETCH(Apre, attesa);
        BancoProva banco;
        banco.app().gestisci_menu_info_sistema(scelta);
        verifica_apertura(banco, attesa);
        // "Manuale" alone is enough for the tools menu to open manual entry.
        banco.app().gestisci_menu_tools(QStringLiteral("Manuale"));
        verifica_apertura(banco, Apre::Inserimento);
        verifica_titoli(banco);
    }

    void pulsanti_della_barra() {
        BancoProva banco;
        const struct {
            QString testo;
            Apre attesa;
        } casi[] = {
            {QStringLiteral("📊 Gestione Cassa & CRM"), Apre::Registro},
            {QStringLiteral("💼 Basket Portfolio Multiruota"), Apre::Basket},
            {QStringLiteral("🎯 Wizard Nuova Giocata"), Apre::Wizard},
        };
        // The buttons are clicked in turn on one window, so each click must also remove the screen
        // the previous one opened.
        for (const auto& caso : casi) {
            QPushButton* pulsante = pulsante_della_barra(banco, caso.testo);
            QVERIFY2(pulsante, qPrintable(caso.testo));
            pulsante->click();
            verifica_apertura(banco, caso.attesa);
        }
    }

    void ogni_apertura_ricostruisce_da_zero() {
        BancoProva banco(archivio_breve);
        // A value typed into the first wizard, which must not survive its rebuilding.
        banco.trova<QLineEdit>("entry_budget_wiz")->setText(QStringLiteral("777"));
        QPointer<QFrame> primo_wizard = banco.schede().front();

        banco.app().gestisci_menu_info_sistema(QStringLiteral("ℹ️ Release Info"));
        QPointer<QFrame> prima_info = banco.schede().front();
        // Opening the same screen again still builds a new frame, not the old one shown again.
        banco.app().gestisci_menu_info_sistema(QStringLiteral("ℹ️ Release Info"));
        QCOMPARE(banco.schede().size(), 1);
        QVERIFY(banco.schede().front() != prima_info);

        banco.app().mostra_wizard_giocata();
        // The old frames are deleted deferred; flushing the queue lets the QPointers turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(primo_wizard.isNull());
        QVERIFY(prima_info.isNull());
        QCOMPARE(banco.schede().size(), 1);
        QVERIFY(banco.attendi_wizard());
        // The budget field is back to its default, not 777, so the wizard keeps no typed value
        // across rebuilds.
        QVERIFY(banco.trova<QLineEdit>("entry_budget_wiz")->text() != QStringLiteral("777"));
    }

    // Leaving a screen and coming back finds its choices and its last result as they were,
    // though the screen itself is built anew.
    void scelte_e_risultati_restano_tornando() {
        BancoProva banco(archivio_breve);
        QuirenzaApp& app = banco.app();

        app.mostra_audit_suggeritore();
        banco.trova<QComboBox>("combo_ruota_audit")->setCurrentText(u"Milano"_s);
        banco.trova<QComboBox>("combo_colpi_audit")->setCurrentText(u"4 Colpi"_s);
        banco.trova<QComboBox>("var_tipo_grafico")->setCurrentIndex(1);
        banco.trova<QPushButton>("btn_genera_grafico")->click();
        // The chart comes from a background calculation, hence the 60 s limit.
        QTRY_VERIFY_WITH_TIMEOUT(banco.trova<QChartView>("grafico_audit") != nullptr, 60000);
        const QString titolo_grafico = banco.trova<QChartView>("grafico_audit")->chart()->title();
        const QString report = banco.trova<QPlainTextEdit>("txt_out_audit")->toPlainText();

        app.mostra_statistiche_archivio();
        banco.trova<QTabWidget>("schede_statistiche")->setCurrentIndex(1);
        banco.trova<QComboBox>("combo_ruota_statistiche")->setCurrentText(u"Roma"_s);
        banco.trova<QSpinBox>("spin_ultime")->setValue(200);

        app.mostra_leaderboard_statistiche();
        banco.trova<QTabWidget>("schede_leaderboard")->setCurrentIndex(1);
        banco.trova<QTableView>("tabella_leaderboard")->sortByColumn(0, Qt::AscendingOrder);

        // A path that does not exist makes the import fail quickly while still writing to the log,
        // which gives a result to remember.
        banco.file_scelto = u"/percorso/che/non/esiste.txt"_s;
        app.aggiorna_db_web();
        banco.trova<QPushButton>("btn_importa_file")->click();
        // Waits for the synchronisation job to finish, so the log is complete before it is read.
        QTRY_VERIFY_WITH_TIMEOUT(!app.sincronizzazione_archivio().in_corso(), 30000);
        const QString registro = banco.trova<QPlainTextEdit>("txt_log")->toPlainText();
        QVERIFY(!registro.isEmpty());

        // Leaving through Info and coming back rebuilds the audit screen, which must restore every
        // choice and result read above.
        app.mostra_info();
        app.mostra_audit_suggeritore();
        QCOMPARE(banco.trova<QComboBox>("combo_ruota_audit")->currentText(), u"Milano"_s);
        QCOMPARE(banco.trova<QComboBox>("combo_colpi_audit")->currentText(), u"4 Colpi"_s);
        QCOMPARE(banco.trova<QComboBox>("var_tipo_grafico")->currentIndex(), 1);
        QVERIFY(banco.trova<QChartView>("grafico_audit") != nullptr);
        QCOMPARE(banco.trova<QChartView>("grafico_audit")->chart()->title(), titolo_grafico);
        QCOMPARE(banco.trova<QPlainTextEdit>("txt_out_audit")->toPlainText(), report);

        app.mostra_statistiche_archivio();
        QCOMPARE(banco.trova<QTabWidget>("schede_statistiche")->currentIndex(), 1);
        QCOMPARE(banco.trova<QComboBox>("combo_ruota_statistiche")->currentText(), u"Roma"_s);
        QCOMPARE(banco.trova<QSpinBox>("spin_ultime")->value(), 200);

        app.mostra_leaderboard_statistiche();
        QCOMPARE(banco.trova<QTabWidget>("schede_leaderboard")->currentIndex(), 1);
        const QHeaderView* intestazione =
            banco.trova<QTableView>("tabella_leaderboard")->horizontalHeader();
        QCOMPARE(intestazione->sortIndicatorSection(), 0);
        QCOMPARE(intestazione->sortIndicatorOrder(), Qt::AscendingOrder);

        app.aggiorna_db_web();
        // The import log, too, must come back exactly as it was left.
        QCOMPARE(banco.trova<QPlainTextEdit>("txt_log")->toPlainText(), registro);
    }

    void quickstart_modale_sopra_la_schermata() {
        BancoProva banco;
        // The guide opens over the current screen without replacing it: the wizard must still be
        // there below.
        pulsante_della_barra(banco, QStringLiteral("🚀 Quickstart Guide"))->click();
        QPointer<FinestraQuickstart> guida = banco.app().findChild<FinestraQuickstart*>();
        QVERIFY(guida);
        QCOMPARE(
            guida->windowTitle(),
            QStringLiteral("🚀 Quickstart Guide - Quirenza Manager Enterprise v" QUIRENZA_VERSIONE));
        QCOMPARE(guida->size(), QSize(850, 580));
        QCOMPARE(guida->windowModality(), Qt::ApplicationModal);
        // Application-modal, so it is the active modal widget while it is open.
        QCOMPARE(QApplication::activeModalWidget(), guida.data());
        const QString guida_mostrata = guida->findChild<QPlainTextEdit*>()->toPlainText();
        QCOMPARE(guida_mostrata, FinestraQuickstart::testo_guida());
        // The guide explains the light as a record of the past set against chance, never as a
        // call to play.
        QVERIFY(guida_mostrata.contains(QStringLiteral("numeri scelti a caso")));
        QVERIFY(!guida_mostrata.contains(QStringLiteral("Condizione ideale")));
        QVERIFY(!guida_mostrata.contains(QStringLiteral("GIOCA REALE")));
        // It says what the manual says: no phrase the program contradicts, and where to get
        // help.
        for (const auto& [frase, perche] : quirenza::prova::FRASI_SMENTITE) {
            QVERIFY2(!guida_mostrata.contains(QString::fromUtf8(frase.data(), frase.size())),
                     perche.data());
        }
        QVERIFY(guida_mostrata.contains(QStringLiteral("maggiorenni (18+)")));
        QVERIFY(
            guida_mostrata.contains(QStringLiteral("Telefono Verde Nazionale per le problematiche "
                                                   "legate\n   al Gioco d'Azzardo, 800 558 822")));
        QVERIFY(banco.schermata<SchermataWizard>() != nullptr);

        guida->close();
        // After close, once deferred deletions have run, the guide must be destroyed and no modal
        // widget left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guida.isNull());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // Shortcuts reach the window only while it is active, so the test waits for that before
    // sending F1.
    void f1_apre_la_guida_rapida() {
        BancoProva banco;
        banco.app().show();
        banco.app().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&banco.app()));
        QTest::keyClick(&banco.app(), Qt::Key_F1);
        QPointer<FinestraQuickstart> guida = banco.app().findChild<FinestraQuickstart*>();
        QVERIFY(guida);
        guida->close();
    }

    // At start, and after a screen is opened from the bar, the keyboard is on the screen's first
    // field, not on a button of the bar with its focus ring.
    void all_avvio_il_fuoco_sul_primo_campo() {
        BancoProva banco(archivio_breve);
        QuirenzaApp& app = banco.app();
        // On first start the window opens maximised.
        QTRY_VERIFY(app.isMaximized());
        app.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&app));
        auto* navigazione = banco.trova<QFrame>("top_navbar");
        // Fails when nothing has focus or when the focused widget sits inside the navigation bar,
        // naming its class and object name.
        const auto fuoco_fuori_dalla_barra = [&] {
            QWidget* fuoco = QApplication::focusWidget();
            QVERIFY2(fuoco != nullptr, "nessun fuoco");
            QVERIFY2(!navigazione->isAncestorOf(fuoco),
                     qPrintable(QString::fromUtf8(fuoco->metaObject()->className()) + u' ' +
                                fuoco->objectName()));
        };
        fuoco_fuori_dalla_barra();
        // The wizard's first field is the checked stop-loss choice, once its searches are done.
        QVERIFY(banco.attendi_wizard());
        // Only after attendi_wizard is the wizard's focused widget its checked stop-loss choice.
        auto* scelta = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        QVERIFY(scelta);
        QVERIFY(scelta->isChecked());

        pulsante_della_barra(banco, QStringLiteral("📊 Gestione Cassa & CRM"))->click();
        fuoco_fuori_dalla_barra();
        // After a bar click the focus must be inside the new screen, not left on the clicked
        // button.
        QVERIFY(banco.schermata<SchermataRegistro>()->isAncestorOf(QApplication::focusWidget()));
        // Tab from the screen's first field moves on inside the screen.
        QWidget* primo = QApplication::focusWidget();
        QTest::keyClick(primo, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != primo);
    }

    void la_barra_segna_la_schermata_corrente() {
        BancoProva banco;
        // Collects the texts of bar buttons whose "corrente" property is true, in raw form with
        // doubled ampersands.
        const auto segnati = [&banco] {
            QStringList nomi;
            for (const QPushButton* pulsante :
                 banco.trova<QFrame>("top_navbar")->findChildren<QPushButton*>()) {
                if (pulsante->property("corrente").toBool()) nomi << pulsante->text();
            }
            return nomi;
        };
        QCOMPARE(segnati(), QStringList{QStringLiteral("🎯 Wizard Nuova Giocata")});
        banco.app().mostra_crm_giocate();
        QCOMPARE(segnati(), QStringList{QStringLiteral("📊 Gestione Cassa && CRM")});

        // A menu choice marks its menu button as current and checks only that one entry.
        banco.app().gestisci_menu_strategia(QStringLiteral("🏆 Leaderboard Statistiche"));
        QCOMPARE(segnati(), QStringList{QStringLiteral("🚀 Strategia && Simulazioni")});
        QStringList spuntate;
        for (const QAction* azione : banco.trova<QPushButton>("opt_strategia")->menu()->actions()) {
            if (azione->isChecked()) spuntate << azione->text();
        }
        QCOMPARE(spuntate, QStringList{QStringLiteral("🏆 Leaderboard Statistiche")});
    }

    void ricorda_dimensioni_e_ultima_schermata() {
        BancoProva banco;
        QuirenzaApp* app = &banco.app();
        // The first start is maximised; leaving that state and setting an explicit size gives
        // something to remember.
        QTRY_VERIFY(app->isMaximized());
        app->showNormal();
        app->setGeometry(40, 40, 1100, 700);
        QTRY_COMPARE(app->size(), QSize(1100, 700));
        banco.app().mostra_audit_suggeritore();

        // riapri builds a new window on the same settings, which must restore the last screen, the
        // normal state and the exact size.
        banco.riapri();
        QVERIFY(banco.schermata<SchermataAudit>() != nullptr);
        QTRY_VERIFY(banco.app().isVisible());
        QVERIFY(!banco.app().isMaximized());
        QCOMPARE(banco.app().size(), QSize(1100, 700));
    }

    void stretta_la_barra_va_su_due_righe() {
        BancoProva banco;
        QuirenzaApp& app = banco.app();
        QTRY_VERIFY(app.isMaximized());
        app.showNormal();
        // The minimum size; at that width the bar cannot fit on one row.
        QCOMPARE(app.minimumSize(), QSize(1024, 640));
        app.setGeometry(0, 0, 1024, 640);
        QTRY_COMPARE(app.size(), QSize(1024, 640));
        QPushButton* info = banco.trova<QPushButton>("opt_info_sistema");
        QPushButton* wizard = pulsante_della_barra(banco, QStringLiteral("🎯 Wizard Nuova Giocata"));
        // The Info button lying lower than the wizard button means the bar wrapped onto a second
        // row.
        QVERIFY(info->mapTo(&app, QPoint()).y() > wizard->mapTo(&app, QPoint()).y());
        for (const QPushButton* pulsante :
             banco.trova<QFrame>("top_navbar")->findChildren<QPushButton*>()) {
            // Every bar button must lie fully inside the window, so none is cut off at the minimum
            // size.
            const QRect dove(pulsante->mapTo(&app, QPoint()), pulsante->size());
            QVERIFY2(app.rect().contains(dove), qPrintable(pulsante->text()));
        }
        app.setGeometry(0, 0, 1600, 900);
        // At 1600 px the bar must return to a single row.
        QTRY_COMPARE(info->mapTo(&app, QPoint()).y(), wizard->mapTo(&app, QPoint()).y());
    }

    // Restored from the maximised state of the first start, the window fits the screen's
    // free area (only its minimum width may exceed a screen narrower than that).
    void ripristinata_entra_nello_schermo() {
        BancoProva banco;
        QuirenzaApp& app = banco.app();
        QTRY_VERIFY(app.isMaximized());
        const QRect libero = app.screen()->availableGeometry();
        app.showNormal();
        QTRY_VERIFY(!app.isMaximized());
        // frameGeometry includes the title bar, so this compares the whole window with the free
        // area.
        QVERIFY2(
            app.frameGeometry().height() <= libero.height(),
            qPrintable(
                QStringLiteral("%1 su %2").arg(app.frameGeometry().height()).arg(libero.height())));
        // The width may exceed the free area only when the window's minimum width forces it.
        QVERIFY(app.width() <= std::max(libero.width(), app.minimumWidth()));
    }

    // Every drop-down list of every screen opens with all its entries in view, none scrolled
    // away above or below.
    void elenchi_a_discesa_con_tutte_le_voci() {
        BancoProva banco(archivio_breve);
        QuirenzaApp& app = banco.app();
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        using Schermo = QuirenzaApp::Schermo;
        int elenchi = 0;
        // Every screen that holds drop-down lists is opened in turn on the same window.
        for (const Schermo schermo : {Schermo::Wizard, Schermo::Basket, Schermo::Registro,
                                      Schermo::Leaderboard, Schermo::Audit, Schermo::TargetProfit,
                                      Schermo::AggiornamentoWeb, Schermo::Inserimento}) {
            app.mostra(schermo);
            // Lets the new screen lay itself out before its lists are measured.
            QCoreApplication::processEvents();
            for (QComboBox* elenco : banco.main_frame()->findChildren<QComboBox*>()) {
                // Hidden lists are skipped, as they cannot open a popup.
                if (!elenco->isVisible()) continue;
                ++elenchi;
                elenco->showPopup();
                QAbstractItemView* vista = elenco->view();
                QTRY_VERIFY(vista->isVisible());
                QCoreApplication::processEvents();
                // Each row's rectangle must lie fully within the popup's viewport, top and bottom.
                for (int riga = 0; riga < elenco->count(); ++riga) {
                    const QRect voce = vista->visualRect(vista->model()->index(riga, 0));
                    const QRect visibile = vista->viewport()->rect();
                    QVERIFY2(voce.top() >= visibile.top() && voce.bottom() <= visibile.bottom(),
                             qPrintable(QStringLiteral("%1: \"%2\" fuori vista")
                                            .arg(elenco->objectName(), elenco->itemText(riga))));
                }
                elenco->hidePopup();
                // Waits for the popup to close before the next one is opened.
                QTRY_VERIFY(!vista->isVisible());
            }
        }
        // At least four visible lists must have been checked, so the loop cannot pass by finding
        // none.
        QVERIFY(elenchi >= 4);
    }

    void informazioni_di_rilascio_data() {
        QTest::addColumn<bool>("archivio_pieno");
        QTest::addColumn<QString>("data");
        QTest::newRow("archivio vuoto") << false << QStringLiteral("Nessuna estrazione salvata");
        QTest::newRow("archivio sintetico") << true << QStringLiteral("2026-12-12");
    }

    // Rows follow a fixed layout: title and subtitle first, rules of 73 '=' at rows 3, 5 and 11,
    // company fields at rows 6 to 8, last draw at 9 and shipped archive at 10.
    void informazioni_di_rilascio() {
        QFETCH(bool, archivio_pieno);
        QFETCH(QString, data);
        BancoProva banco(archivio_pieno ? archivio_breve
                                        : std::function<void(const std::string&)>());
        banco.app().mostra_info();
        const QStringList righe =
            banco.trova<QPlainTextEdit>("txt_info")->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(righe.value(0), QStringLiteral("QUIRENZA MANAGER v" QUIRENZA_VERSIONE
                                                " Enterprise AI Quantitative ZENTARO"));
        QCOMPARE(righe.value(1),
                 QStringLiteral("Suite Direzionale Quantitativa v" QUIRENZA_VERSIONE " per "
                                "Gestione Giocate e CRM."));
        QCOMPARE(righe.value(4),
                 QStringLiteral(" INFORMAZIONI SOCIETARIE E PROPRIETÀ INTELLETTUALE"));
        for (const int rigo : {3, 5, 11})
            QCOMPARE(righe.value(rigo), QString(73, QLatin1Char('=')));
        // The padding lines up the colons: "Società" is 7 characters plus 14 spaces, "Sede Legale"
        // 11 plus 10 and "Sito Web Ufficiale" 18 plus 3, 21 each.
        const QRegularExpression campo(
            QStringLiteral("^ (Società {14}|Sede Legale {10}|"
                           "Sito Web Ufficiale {3}): \\S.*$"));
        for (const int rigo : {6, 7, 8}) {
            QVERIFY2(campo.match(righe.value(rigo)).hasMatch(), qPrintable(righe.value(rigo)));
        }
        QCOMPARE(righe.value(9), QStringLiteral(" Ultima Estrazione DB : ") + data);
        // What the program shipped with, whatever the archive holds now.
        QVERIFY2(QRegularExpression(QStringLiteral("^ Archivio Incluso {5}: \\d{1,3}(\\.\\d{3})* "
                                                   "estrazioni ufficiali dal \\d\\d/\\d\\d/\\d{4} "
                                                   "al \\d\\d/\\d\\d/\\d{4}$"))
                     .match(righe.value(10))
                     .hasMatch(),
                 qPrintable(righe.value(10)));

        // The button names the site's host and opens the address of the site row.
        const QUrl sito(righe.value(8).section(QStringLiteral(": "), 1));
        auto* visita = banco.trova<QPushButton>("btn_sito");
        QCOMPARE(visita->text(),
                 QStringLiteral("🌐 Visita il Sito Ufficiale (%1)").arg(sito.host()));
        visita->click();
        // Exactly one address, the site row's, must be opened, with no notice.
        QCOMPARE(banco.indirizzi_aperti, std::vector<QUrl>{sito});
        QVERIFY(banco.avvisi.empty());
        auto* non_aperto = banco.trova<QLabel>("lbl_sito_non_aperto");
        QVERIFY(non_aperto->isHidden());

        // Without a browser the screen says so and gives the address to type by hand.
        banco.browser_disponibile = false;
        visita->click();
        QVERIFY(!non_aperto->isHidden());
        QCOMPARE(non_aperto->text(),
                 QStringLiteral("❌ Nessun browser si è aperto: visita a mano l'indirizzo ") +
                     sito.toString());

        // Reopened after a newer draw was stored, it shows that draw's date.
        prova::scrivi_righe(banco.db(), {{"2027-01-05", "Bari", {1, 2, 3, 4, 5}}});
        banco.app().mostra_info();
        QVERIFY(banco.trova<QPlainTextEdit>("txt_info")
                    ->toPlainText()
                    .contains(QStringLiteral(" Ultima Estrazione DB : 2027-01-05\n")));
    }

    void uscita_immediata_con_lavori_in_corso_data() {
        QTest::addColumn<QString>("modo");
        QTest::newRow("pulsante di chiusura") << QStringLiteral("chiusura");
        QTest::newRow("voce Uscita") << QStringLiteral("menu");
        QTest::newRow("Ctrl+Q") << QStringLiteral("ctrl+q");
    }

    void uscita_immediata_con_lavori_in_corso() {
        QFETCH(QString, modo);
        prova::CartellaTemporanea cartella;
        const std::string db = cartella.file("archivio_lotto.db");
        // The child opens the window on a short archive, so the wizard has work to start.
        archivio_breve(db);

        QProcess figlio;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QUIRENZA_PROVA_USCITA"), modo);
        ambiente.insert(QStringLiteral("QUIRENZA_PROVA_DB"), QString::fromStdString(db));
        // offscreen lets the child run without a display, and XDG_CONFIG_HOME sends its settings
        // into the temporary folder.
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"),
                        QString::fromStdString(cartella.file("impostazioni")));
        figlio.setProcessEnvironment(ambiente);
        QElapsedTimer tempo;
        tempo.start();
        // The child is this same test binary; the environment variable makes main run
        // figlio_che_esce.
        figlio.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(figlio.waitForStarted());
        // The worker sleeps for a minute: an exit that waited for it would not be done here.
        QVERIFY2(figlio.waitForFinished(20000), "l'uscita non ha chiuso il processo");
        QCOMPARE(figlio.exitStatus(), QProcess::NormalExit);
        // Code 0 can only come from the exit itself, since getting past the event loop returns 3.
        QCOMPARE(figlio.exitCode(), 0);
        QVERIFY(tempo.elapsed() < 20000);
    }
};

// QUIRENZA_PROVA_USCITA selects the child-process mode; otherwise the test slots run under a full
// QApplication.
int main(int argc, char** argv) {
    const QString modo = qEnvironmentVariable("QUIRENZA_PROVA_USCITA");
    if (!modo.isEmpty()) return figlio_che_esce(argc, argv, modo);
    QApplication applicazione(argc, argv);
    TestFinestra prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "test_finestra.moc"
