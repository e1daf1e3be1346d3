// SPDX-License-Identifier: GPL-3.0-or-later
// The register screen: rows, colours by state and profit, the next-shot window, and the
// advancement run with its summary.

#include <QBrush>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "banco_prova.h"
#include "base/tema.h"
#include "db/database.h"
#include "engine_lotto/archivio/calendario_estrazioni.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/registro/distinta_letta.h"
#include "engine_lotto/registro/poste_colpo.h"
#include "engine_lotto/registro/spesa_mensile.h"
#include "engine_lotto/registro/tabella_giocate.h"
#include "lavori/avanzamento_registro.h"
#include "schermate/ModelloRegistro.h"
#include "schermate/SchermataAggiornamentoWeb.h"
#include "schermate/SchermataInfo.h"
#include "schermate/SchermataRegistro.h"

using namespace Qt::StringLiterals;

using namespace quirenza;

namespace {

// The register table; every helper below reads it through its model.
QTableView* tabella(BancoProva& banco) {
    return banco.trova<QTableView>("tabella_giocate");
}

// The row shown for a bet, -1 when it is not shown.
int riga_con_id(BancoProva& banco, std::int64_t id) {
    // Scans the model's rows in the view's current order, comparing the Id column's value; after a
    // sort or a filter the same bet can be at a different row.
    QAbstractItemModel* modello = tabella(banco)->model();
    for (int riga = 0; riga < modello->rowCount(); ++riga) {
        if (modello->index(riga, ModelloRegistro::Id).data().toLongLong() == id) return riga;
    }
    return -1;
}

QString cella(BancoProva& banco, std::int64_t id, int colonna) {
    const int riga = riga_con_id(banco, id);
    // A missing row becomes a readable text, so a comparison with it fails with a clear message
    // rather than reading an invalid index.
    if (riga < 0) return QStringLiteral("<assente>");
    return tabella(banco)->model()->index(riga, colonna).data().toString();
}

// QColor::name() returns "#rrggbb" in lower case, which is why the expected colours in these tests
// are written in lower case.
QString colore_cella(BancoProva& banco, std::int64_t id, int colonna, int ruolo) {
    const QModelIndex indice = tabella(banco)->model()->index(riga_con_id(banco, id), colonna);
    return indice.data(ruolo).value<QBrush>().color().name();
}

// Display texts of one column, top to bottom in the current sort and filter.
QStringList colonna_mostrata(BancoProva& banco, int colonna) {
    QStringList valori;
    QAbstractItemModel* modello = tabella(banco)->model();
    for (int riga = 0; riga < modello->rowCount(); ++riga)
        valori << modello->index(riga, colonna).data().toString();
    return valori;
}

// The next-shot buttons are children of the table, each tagged with its bet's id in the id_giocata
// property; nullptr means the bet has no button, which the tests use to check that closed bets get
// none.
QPushButton* pulsante_prossimo(BancoProva& banco, std::int64_t id) {
    for (QPushButton* pulsante :
         tabella(banco)->findChildren<QPushButton*>(QStringLiteral("btn_prossimo_colpo"))) {
        if (pulsante->property("id_giocata").toLongLong() == id) return pulsante;
    }
    return nullptr;
}

// Selects the bet's row, the step the annul and stop buttons need before they enable.
void seleziona(BancoProva& banco, std::int64_t id) {
    tabella(banco)->selectRow(riga_con_id(banco, id));
}

// Presses "⚡ Processa" and waits for the run on the worker to tell its outcome.
const AvvisoRicevuto& processa(BancoProva& banco) {
    // Counts the alerts first, so the wait is for exactly one more, the run's outcome.
    const std::size_t prima = banco.avvisi.size();
    banco.trova<QPushButton>("btn_processa")->click();
    // A failing QTRY macro returns from the function it is in, so it needs one returning void; the
    // lambda, called at once, gives it that inside a function that returns a reference.
    [&] { QTRY_COMPARE_WITH_TIMEOUT(banco.avvisi.size(), prima + 1, 20000); }();
    return banco.avvisi.back();
}

// Looks for the popups among the window's descendants, so they are found whichever screen is
// showing.
QList<QDialog*> popup_aperti(BancoProva& banco) {
    return banco.app().findChildren<QDialog*>(QStringLiteral("popup_prossimo_colpo"));
}

// A slip whose fixed numbers are F1 and F2, with no tickets.
// A slip of one ambata and one ticket between two lines of text.
const std::string DISTINTA_DUE_RIGHE =
    "riga uno\n   • 1,00 € su BARI -> [ 07, 38 ]\n"
    "   • Ticket 3: 1,00 € su BARI -> Ambo (0,50€), Terno (0,50€): [ 12 - 23 - 34 ]\nriga due";

// Example: (7, 38) gives the header "F1=7 | F2=38" and two 1,00 € lines, on Bari and on Venezia,
// each playing "[ 7, 38 ]", without the zero padding DISTINTA_DUE_RIGHE uses.
std::string distinta_con_fissi(int f1, int f2) {
    const std::string numeri = std::to_string(f1) + ", " + std::to_string(f2);
    return "👑 PERNI FISSI: F1=" + std::to_string(f1) + " | F2=" + std::to_string(f2) + "\n" +
           "   • 1,00 € su BARI -> [ " + numeri + " ]\n   • 1,00 € su VENEZIA -> [ " + numeri +
           " ]\n";
}

}  // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name without it.
class TestRegistro : public QObject {
    Q_OBJECT
private slots:
    // Applies the theme to the application once, before any test slot runs.
    void initTestCase() { tema::applica(*qApp); }

    // Each row gives a state, its spending and winnings, the expected winnings and state colours,
    // and whether a next-shot button shows. A win that only breaks even gets the same winnings
    // colour as a state in lower case with no money, and only the exact text "IN CORSO" gets a
    // button.
    void righe_colorate_per_stato_e_utile_data() {
        QTest::addColumn<QString>("stato");
        QTest::addColumn<double>("spesa");
        QTest::addColumn<double>("incasso");
        QTest::addColumn<QString>("colore_incasso");
        QTest::addColumn<QString>("colore_stato");
        QTest::addColumn<bool>("con_pulsante");
        QTest::newRow("aperta") << "IN CORSO" << 12.0 << 0.0 << "#ef4444"
                                << "#38bdf8" << true;
        QTest::newRow("vinta in utile") << "VINTA (Colpo 2)" << 17.0 << 4370.0 << "#10b981"
                                        << "#10b981" << false;
        // A win that did not pay back the bet is no gain: amber, not green.
        QTest::newRow("vinta in perdita") << "VINTA (Colpo 1)" << 17.0 << 10.33 << "#ef4444"
                                          << "#f59e0b" << false;
        QTest::newRow("persa") << "PERSA (STOP-LOSS)" << 123.5 << 0.0 << "#ef4444"
                               << "#ef4444" << false;
        QTest::newRow("in pari") << "VINTA (Colpo 3)" << 20.0 << 20.0 << "#94a3b8"
                                 << "#10b981" << false;
        QTest::newRow("stato diverso") << "in corso" << 0.0 << 0.0 << "#94a3b8"
                                       << "#38bdf8" << false;
    }

    void righe_colorate_per_stato_e_utile() {
        QFETCH(QString, stato);
        QFETCH(double, spesa);
        QFETCH(double, incasso);
        QFETCH(QString, colore_incasso);
        QFETCH(QString, colore_stato);
        QFETCH(bool, con_pulsante);
        BancoProva banco;
        // Each bet is at shot 2 of 4 on Roma, recorded with the row's spending, state and
        // winnings.
        const auto id = registra_giocata(
            banco.db(), giocata("Roma", 2, 4, spesa, stato.toStdString(), incasso));
        banco.app().mostra_crm_giocate();

        QVERIFY(riga_con_id(banco, id) >= 0);
        QCOMPARE(cella(banco, id, ModelloRegistro::Id), QString::number(id));
        QCOMPARE(cella(banco, id, ModelloRegistro::Data), QStringLiteral("01/12/2026"));
        QCOMPARE(cella(banco, id, ModelloRegistro::Ruota), QStringLiteral("ROMA"));
        QCOMPARE(cella(banco, id, ModelloRegistro::Progressione), QStringLiteral("Colpo 2 di 4"));
        // An open bet at shot 2 has not bought that shot yet (1,00 € x 1,5): it is not played.
        const double giocato = stato == QStringLiteral("IN CORSO") ? spesa - 1.5 : spesa;
        QCOMPARE(cella(banco, id, ModelloRegistro::Spesa),
                 QString::fromStdString(format_eur(giocato)) + QStringLiteral(" €"));
        QCOMPARE(cella(banco, id, ModelloRegistro::Incasso),
                 QString::fromStdString(format_eur(incasso)) + QStringLiteral(" €"));
        QCOMPARE(cella(banco, id, ModelloRegistro::Netto),
                 QString::fromStdString(format_eur(incasso - giocato)) + QStringLiteral(" €"));
        QCOMPARE(colore_cella(banco, id, ModelloRegistro::Incasso, Qt::ForegroundRole),
                 colore_incasso);
        QCOMPARE(cella(banco, id, ModelloRegistro::Stato), stato);
        QCOMPARE(colore_cella(banco, id, ModelloRegistro::Stato, Qt::ForegroundRole), colore_stato);
        // Only the open state gives the row a next-shot button.
        QCOMPARE(pulsante_prossimo(banco, id) != nullptr, con_pulsante);
        // The wheel cell's background tells open bets from all the others.
        QCOMPARE(colore_cella(banco, id, ModelloRegistro::Ruota, Qt::BackgroundRole),
                 stato == QStringLiteral("IN CORSO") ? QStringLiteral("#0f172a")
                                                     : QStringLiteral("#1e293b"));
    }

    // On the narrowest window the state and the actions' buttons stay in sight with no
    // sideways scroll: the method's name gives way, elided, whole in its tooltip.
    void colonne_chiave_in_vista_in_una_finestra_stretta() {
        // The first bet has the longest method name, the one that must elide in the narrow window.
        BancoProva banco([](const std::string& db) {
            registra_giocata(db, giocata("Nazionale", 6, 6, 123.5, "INTERROTTA (Colpo 5)")
                                     .con_profilo("TDA Vietoris-Rips Persistence"));
            registra_giocata(db, giocata("Bari", 3, 5, 1234.5));
            registra_giocata(db, giocata("Milano", 6, 6, 123.5, "PERSA (STOP-LOSS)"));
        });
        QuirenzaApp& app = banco.app();
        // The bench's window starts maximized; showNormal is needed first or setGeometry would not
        // take effect, and QTRY waits for the window system to apply the new size.
        QTRY_VERIFY(app.isMaximized());
        app.showNormal();
        app.setGeometry(QRect(0, 0, 1024, 640));
        QTRY_COMPARE(app.size(), QSize(1024, 640));
        app.mostra_crm_giocate();
        QCoreApplication::processEvents();
        QTableView* vista = tabella(banco);
        const QHeaderView* intestazione = vista->horizontalHeader();
        // A column counts as in view when its left edge is not scrolled off and its right edge
        // does not pass the viewport's width.
        const auto in_vista = [&](int colonna) {
            const int inizio = intestazione->sectionViewportPosition(colonna);
            return inizio >= 0 &&
                   inizio + intestazione->sectionSize(colonna) <= vista->viewport()->width();
        };
        // No sideways scroll inside the table at all.
        QTRY_COMPARE(vista->horizontalScrollBar()->maximum(), 0);
        // Called through the QAbstractItemView base, where sizeHintForColumn is public; the
        // virtual call still reaches the table's own version.
        const QAbstractItemView* elenco = vista;
        for (const int colonna : {int{ModelloRegistro::Stato}, int{ModelloRegistro::Azioni}})
            QVERIFY2(in_vista(colonna), qPrintable(QString::number(colonna)));
        // A state wraps before its detail, never cut: "INTERROTTA" over "(Colpo 5)".
        const QFontMetrics grassetto(tema::carattere(12, true));
        // The state column is wider than the longest state word in bold at 12 points.
        QVERIFY(intestazione->sectionSize(ModelloRegistro::Stato) >
                grassetto.horizontalAdvance(QStringLiteral("INTERROTTA")));
        // Every next-shot button lies fully inside the viewport.
        for (QPushButton* pulsante :
             vista->findChildren<QPushButton*>(QStringLiteral("btn_prossimo_colpo"))) {
            const QRect dove(pulsante->mapTo(vista->viewport(), QPoint(0, 0)), pulsante->size());
            QVERIFY(vista->viewport()->rect().contains(dove));
        }
        QCOMPARE(
            banco.trova<QScrollArea>("scorrimento_contenuto")->horizontalScrollBar()->maximum(), 0);
        // Id 1 is the first bet the setup records, the one with the long method name; the cell
        // keeps the whole name and the eliding happens only when it is drawn.
        QCOMPARE(cella(banco, 1, ModelloRegistro::Metodo),
                 QStringLiteral("TDA Vietoris-Rips Persistence"));
        QCOMPARE(vista->model()
                     ->index(riga_con_id(banco, 1), ModelloRegistro::Metodo)
                     .data(Qt::ToolTipRole)
                     .toString(),
                 QStringLiteral("TDA Vietoris-Rips Persistence"));
        // Saves a screenshot only when the variable names a folder; otherwise the step is skipped.
        if (const QByteArray cartella = qgetenv("QUIRENZA_CARTELLA_SCHERMATE"); !cartella.isEmpty())
            app.grab().save(QString::fromLocal8Bit(cartella) +
                            QStringLiteral("/registro_1024x640.png"));

        // On a wide window the method column takes the room left, no gap at the right.
        app.setGeometry(QRect(0, 0, 1600, 900));
        QTRY_COMPARE(app.size(), QSize(1600, 900));
        // The columns together fill the viewport exactly, with no gap at the right.
        QTRY_COMPARE(intestazione->length(), vista->viewport()->width());
        QVERIFY(intestazione->sectionSize(ModelloRegistro::Metodo) >=
                elenco->sizeHintForColumn(ModelloRegistro::Metodo));
    }

    void registro_vuoto_e_ordine_delle_righe() {
        BancoProva banco;
        banco.app().mostra_crm_giocate();
        QVERIFY(banco.schermata<SchermataRegistro>() != nullptr);
        QVERIFY(banco.trova<QPushButton>("btn_processa") != nullptr);
        // A fresh bench has no bets, yet the table already has its headers.
        QCOMPARE(tabella(banco)->model()->rowCount(), 0);
        QCOMPARE(tabella(banco)->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("ID"));

        for (const char* ruota : {"Bari", "Roma", "Milano"}) {
            registra_giocata(banco.db(), giocata(ruota, 1, 3, 5.0, "PERSA (STOP-LOSS)"));
        }
        registra_giocata(banco.db(), giocata("Napoli", 1, 3, 5.0));
        // Shown again so the screen reads the bets recorded after it was first built.
        banco.app().mostra_crm_giocate();
        // The rows read in the reverse of the order in which the bets were recorded.
        QCOMPARE(colonna_mostrata(banco, ModelloRegistro::Ruota),
                 (QStringList{u"NAPOLI"_s, u"MILANO"_s, u"ROMA"_s, u"BARI"_s}));
    }

    // An archive that stops before the draws of the calendar says so in the register and the
    // wizard, with the link to the web update screen; an archive up to today says nothing.
    void archivio_fermo_detto_con_il_link_per_aggiornare() {
        BancoProva banco;
        // An archive with a single old draw, which the calendar's later draws leave behind.
        prova::scrivi_righe(banco.db(), {{"2024-01-05", "Bari", {1, 2, 3, 4, 5}}});
        // The expected text comes from the engine for the current local time, so the test does not
        // depend on the day it runs; value() requires the engine to report a stale archive.
        const QString atteso = QString::fromStdString(
            avviso_archivio_fermo("2024-01-05", ora_locale_minuti()).value());
        // The same checks run on both screens through pointers to member functions.
        for (const auto mostra :
             {&QuirenzaApp::mostra_wizard_giocata, &QuirenzaApp::mostra_crm_giocate}) {
            (banco.app().*mostra)();
            auto* avviso = banco.trova<QLabel>("lbl_archivio_fermo");
            QVERIFY(avviso != nullptr);
            QVERIFY(!avviso->isHidden());
            QVERIFY2(avviso->text().contains(atteso), qPrintable(avviso->text()));
            QVERIFY(avviso->text().contains(QStringLiteral("🌐 Aggiorna ora")));
        }
        // Emitting linkActivated with "aggiorna" stands for a click on the link, which opens the
        // web update screen.
        emit banco.trova<QLabel>("lbl_archivio_fermo")->linkActivated(QStringLiteral("aggiorna"));
        QVERIFY(banco.schermata<SchermataAggiornamentoWeb>() != nullptr);

        // A draw dated today brings the archive up to date: the label is still built but hidden.
        prova::scrivi_righe(banco.db(), {{data_locale_oggi(), "Bari", {1, 2, 3, 4, 5}}});
        banco.app().mostra_crm_giocate();
        auto* nascosto = banco.trova<QLabel>("lbl_archivio_fermo");
        QVERIFY(nascosto != nullptr);
        QVERIFY(nascosto->isHidden());
    }

    // The money panel: this month and all time as the engine words them, and the limit.
    void spesa_del_mese_e_limite() {
        BancoProva banco;
        // Today's date in ISO form, so the bet falls in the current month.
        const std::string oggi = QDate::currentDate().toString(Qt::ISODate).toStdString();
        QVERIFY(banco.motore().inserisci_giocata_crm_sicura(oggi, Ruota::di("Roma"), "QMC", 3, 12.0,
                                                            distinta_con_fissi(7, 38)));
        banco.app().mostra_crm_giocate();
        auto* riepilogo = banco.trova<QLabel>("lbl_riepilogo_spesa");
        // Example: 12,00 € played and nothing won give a net of -12,00 € and an ROI of -100%.
        QVERIFY(riepilogo->text().startsWith(
            QStringLiteral("Questo mese: giocati 12,00 €, vinti 0,00 €, netto -12,00 €, ROI "
                           "-100.00%\nDa sempre: giocati 12,00 €")));
        auto* limite = banco.trova<QLineEdit>("entry_limite_mensile");
        QVERIFY(limite->text().isEmpty());

        // A decimal comma is accepted: "30,50" is stored as 30.5, and 30,50 - 12,00 leaves 18,50 €
        // to spend.
        limite->setText(QStringLiteral("30,50"));
        banco.trova<QPushButton>("btn_salva_limite")->click();
        QCOMPARE(leggi_limite_mensile(banco.db()).valore(), std::optional<double>(30.5));
        QVERIFY(riepilogo->text().contains(QStringLiteral("(limite 30,50 €, restano 18,50 €)")));

        // Text that is not a number raises one alert and leaves the stored limit unchanged.
        limite->setText(QStringLiteral("tanti"));
        banco.trova<QPushButton>("btn_salva_limite")->click();
        QCOMPARE(banco.avvisi_con_titolo(QStringLiteral("Limite di spesa")).size(), std::size_t{1});
        QCOMPARE(leggi_limite_mensile(banco.db()).valore(), std::optional<double>(30.5));

        // Enter saves too, and the status line confirms it; an absurd limit is refused.
        limite->setText(QStringLiteral("45"));
        QTest::keyClick(limite, Qt::Key_Return);
        QCOMPARE(leggi_limite_mensile(banco.db()).valore(), std::optional<double>(45.0));
        QCOMPARE(banco.app().statusBar()->currentMessage(),
                 QStringLiteral("✅ Limite di spesa mensile salvato: 45,00 €"));
        // A limit of five million is refused the same way: a second alert, and the limit stays at
        // 45.
        limite->setText(QStringLiteral("5000000"));
        QTest::keyClick(limite, Qt::Key_Return);
        QCOMPARE(banco.avvisi_con_titolo(QStringLiteral("Limite di spesa")).size(), std::size_t{2});
        QCOMPARE(leggi_limite_mensile(banco.db()).valore(), std::optional<double>(45.0));

        // An empty field removes the limit, and the summary no longer mentions one.
        limite->clear();
        banco.trova<QPushButton>("btn_salva_limite")->click();
        QVERIFY(!leggi_limite_mensile(banco.db()).valore());
        QVERIFY(!riepilogo->text().contains(QStringLiteral("limite")));
    }

    void registro_illeggibile_lo_dice_nella_schermata() {
        BancoProva banco;
        // With the table dropped the screen is still built, and one of its labels reports the
        // failure instead of the rows.
        db::Connessione(banco.db()).esegui("DROP TABLE giocate_crm");
        banco.app().mostra_crm_giocate();
        QVERIFY(banco.schermata<SchermataRegistro>() != nullptr);
        bool segnalato = false;
        for (const QLabel* etichetta : banco.main_frame()->findChildren<QLabel*>()) {
            segnalato = segnalato || etichetta->text().startsWith(
                                         QStringLiteral("❌ Impossibile leggere il registro: "));
        }
        QVERIFY(segnalato);
        QCOMPARE(tabella(banco)->model()->rowCount(), 0);
    }

    void istruzioni_del_prossimo_colpo() {
        BancoProva banco;
        // The slip plays 1,00 € on an ambata and 1,00 € on a ticket, 2,00 € per shot at the base
        // stake.
        const auto su_bari = registra_giocata(
            banco.db(), giocata("Bari", 3, 5, 1234.5).con_distinta(DISTINTA_DUE_RIGHE));
        // An unknown wheel name: the popup shows no backup wheel for it.
        const auto su_atlantide = registra_giocata(banco.db(), giocata("Atlantide", 1, 3, 4.0));
        banco.app().mostra_crm_giocate();

        pulsante_prossimo(banco, su_bari)->click();
        QCOMPARE(popup_aperti(banco).size(), 1);
        QPointer<QDialog> popup = popup_aperti(banco).front();
        QCOMPARE(popup->windowTitle(),
                 QStringLiteral("🎯 ISTRUZIONI PROSSIMO CONCORSO - TICKET #%1").arg(su_bari));
        // A fixed size and not modal, so the register stays usable while the popup is open.
        QCOMPARE(popup->size(), QSize(750, 520));
        QVERIFY(!popup->isModal());
        const QString testo = popup->findChild<QPlainTextEdit*>()->toPlainText();
        for (const QString& parte :
             {QStringLiteral("• Ruota Target: BARI (Paracadute: VENEZIA)"),
              QStringLiteral("• STATO PROGRESSIONE: DA GIOCARE IL COLPO 3 DI 5"),
              // Shot 3 (4,00 €) is still to buy: played are the first two.
              QStringLiteral("• Spesa Cumulata Sostenuta Finora: 1.230,50 € giocati | Impegnati "
                             "fino allo stop-loss: 19,00 €"),
              QStringLiteral("• POSTA SUGGERITA: Ambata a 2,00 € | Ticket Terzine a 2,00 €"),
              QStringLiteral("\n\nDISTINTA DA GIOCARE AL COLPO 3:\nriga uno\n   • 2,00 € su BARI "
                             "-> [ 07, 38 ]\n")}) {
            QVERIFY2(testo.contains(parte), qPrintable(parte));
        }

        // The long money line wraps inside the window rather than running past its edge.
        QTRY_COMPARE(popup->findChild<QPlainTextEdit*>()->horizontalScrollBar()->maximum(), 0);

        // Popups are windows of their own: a second one opens beside the first, and both
        // outlive the screen that opened them.
        pulsante_prossimo(banco, su_atlantide)->click();
        QCOMPARE(popup_aperti(banco).size(), 2);
        QVERIFY(popup_aperti(banco).back()->findChild<QPlainTextEdit*>()->toPlainText().contains(
            QStringLiteral("(Paracadute: N/D)")));
        banco.app().mostra_info();
        // Runs the pending deleteLater calls, so the register screen is really destroyed before
        // checking that the popup survived it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(popup);
        QCOMPARE(popup_aperti(banco).size(), 2);
    }

    void istruzioni_di_una_giocata_inesistente() {
        BancoProva banco;
        banco.app().mostra_crm_giocate();
        // Asks for an id no bet has: one error alert, and no popup opens.
        banco.schermata<SchermataRegistro>()->mostra_dettagli_prossimo_colpo_popup(999);
        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        QCOMPARE(banco.avvisi.front().tipo, QuirenzaApp::TipoAvviso::Errore);
        QCOMPARE(banco.avvisi.front().titolo, QStringLiteral("Errore"));
        QCOMPARE(banco.avvisi.front().testo, QStringLiteral("Giocata non trovata"));
        QVERIFY(popup_aperti(banco).isEmpty());
    }

    void avanzamento_aggiorna_le_righe_e_riassume() {
        // Newest stored draws on 12/12/2026; the bets count the draws after them.
        BancoProva banco([](const std::string& db) {
            // The stored history for Bari and Venezia, with the last dates written ending the
            // stored draws.
            prova::scrivi_storici(db, {{"Bari", {{1, 2, 3, 4, 5}, {11, 12, 13, 14, 15}}},
                                       {"Venezia", {{6, 7, 8, 9, 10}, {16, 17, 18, 19, 20}}}});
        });
        // Records a 4,00 € bet on Bari with the given profile, number of shots and fixed numbers;
        // it gives 0 when recording fails or returns no id.
        const auto registra = [&](const char* profilo, int max_colpi, int f1, int f2) {
            const auto esito = banco.motore().inserisci_giocata_crm_sicura(
                "2026-12-12", Ruota::di("Bari"), profilo, max_colpi, 4.0,
                distinta_con_fissi(f1, f2));
            return esito && esito->new_id ? *esito->new_id : 0;
        };
        // The new Bari draw plays 1 to 5: vince, on 1 and 50, wins at once; avanza, on 60 and 70,
        // misses and moves to shot 2 of 3; perde, with a single shot, misses and is lost.
        const auto vince = registra("A", 3, 1, 50);
        const auto avanza = registra("B", 3, 60, 70);
        const auto perde = registra("C", 1, 60, 70);
        prova::scrivi_righe(banco.db(), {{"2026-12-15", "Bari", {1, 2, 3, 4, 5}},
                                         {"2026-12-15", "Venezia", {6, 7, 8, 9, 10}}});
        banco.app().mostra_crm_giocate();
        // Kept in a QPointer so the card built after the run can be told apart from this one.
        QPointer<QFrame> prima = banco.schede().front();

        processa(banco);
        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        QCOMPARE(banco.avvisi.back().titolo, QStringLiteral("CRM Aggiornato"));
        QCOMPARE(banco.avvisi.back().testo,
                 QStringLiteral("Verificate ed elaborate 3 schedine con le nuove estrazioni."));
        // The screen was rebuilt: a new card, the old one on its way out.
        QCOMPARE(banco.schede().size(), 1);
        QVERIFY(banco.schede().front() != prima);

        QCOMPARE(cella(banco, vince, ModelloRegistro::Stato), QStringLiteral("VINTA (Colpo 1)"));
        QCOMPARE(cella(banco, avanza, ModelloRegistro::Progressione),
                 QStringLiteral("Colpo 2 di 3"));
        // Shot 1 played (4,00 €); shot 2 (3,00 €) is still to buy.
        QCOMPARE(cella(banco, avanza, ModelloRegistro::Spesa), QStringLiteral("4,00 €"));
        QCOMPARE(cella(banco, perde, ModelloRegistro::Stato), QStringLiteral("PERSA (STOP-LOSS)"));
        for (const auto id : {vince, perde})
            QVERIFY(!pulsante_prossimo(banco, id));

        // No new draw since: the open bet waits, and the summary says for which draw.
        QCOMPARE(processa(banco).testo,
                 QStringLiteral("Verificate ed elaborate 0 schedine con le nuove estrazioni.\n"
                                "⏳ Giocata #%1 in attesa: manca l'estrazione di Bari successiva "
                                "al 15/12/2026.")
                     .arg(avanza));

        // The draw of the 15th was mistyped: corrected, the books follow and say why.
        db::Connessione(banco.db())
            .esegui(
                "UPDATE estrazioni_lotto SET n1 = 60 WHERE data_estrazione = '2026-12-15' "
                "AND ruota = 'Bari'");
        const QString riepilogo = processa(banco).testo;
        for (const auto id : {vince, avanza, perde}) {
            QVERIFY2(riepilogo.contains(
                         QStringLiteral("🔁 Giocata #%1 corretta: l'estrazione del 15/12/2026 "
                                        "è cambiata.")
                             .arg(id)),
                     qPrintable(riepilogo));
        }
        QCOMPARE(cella(banco, vince, ModelloRegistro::Progressione),
                 QStringLiteral("Colpo 2 di 3"));
        QCOMPARE(cella(banco, avanza, ModelloRegistro::Stato), QStringLiteral("VINTA (Colpo 1)"));
        QCOMPARE(cella(banco, perde, ModelloRegistro::Stato), QStringLiteral("VINTA (Colpo 1)"));
    }

    // The run goes on the window's worker: while it waits for another program's write lock the
    // window keeps answering and shows the run, a second run cannot start, a register screen
    // built meanwhile shows the same run, and the summary comes once the lock is gone.
    void avanzamento_lascia_libera_la_finestra() {
        // One draw on each wheel before the bet is recorded.
        BancoProva banco([](const std::string& db) {
            prova::scrivi_storici(db,
                                  {{"Bari", {{1, 2, 3, 4, 5}}}, {"Venezia", {{6, 7, 8, 9, 10}}}});
        });
        const auto esito = banco.motore().inserisci_giocata_crm_sicura(
            "2026-12-12", Ruota::di("Bari"), "A", 3, 4.0, distinta_con_fissi(1, 50));
        QVERIFY(esito && esito->new_id);
        prova::scrivi_righe(banco.db(), {{"2026-12-15", "Bari", {1, 2, 3, 4, 5}},
                                         {"2026-12-15", "Venezia", {6, 7, 8, 9, 10}}});
        // The narrowest window, for the check that the progress bar fits without sideways scroll.
        QuirenzaApp& app = banco.app();
        QTRY_VERIFY(app.isMaximized());
        app.showNormal();
        app.setGeometry(QRect(0, 0, 1024, 640));
        QTRY_COMPARE(app.size(), QSize(1024, 640));
        app.mostra_crm_giocate();

        // Held in a unique_ptr so the lock can be closed at a chosen moment with reset.
        auto blocco = std::make_unique<db::Connessione>(banco.db());
        blocco->esegui("BEGIN IMMEDIATE");
        // The click returns at once without an alert: the run waits for the lock on the worker.
        banco.trova<QPushButton>("btn_processa")->click();
        QVERIFY(banco.avvisi.empty());
        // Counts 5 ms ticks; twenty of them prove that the window's event loop kept running while
        // the run waited.
        int giri = 0;
        QTimer orologio;
        connect(&orologio, &QTimer::timeout, [&giri] { ++giri; });
        orologio.start(5);
        QTRY_VERIFY(giri >= 20);
        QVERIFY(banco.avvisi.empty());
        // avvia refuses a second run while the first is still going.
        QVERIFY(!banco.app().avanzamento_registro().avvia());

        // A register screen built meanwhile shows the same run: the button disabled and the bar
        // visible.
        banco.app().mostra_info();
        banco.app().mostra_crm_giocate();
        QVERIFY(!banco.trova<QPushButton>("btn_processa")->isEnabled());
        QVERIFY(!banco.trova<QProgressBar>("barra_avanzamento_registro")->isHidden());
        // The bar finds room on the narrowest window: nothing scrolls sideways.
        QCoreApplication::processEvents();
        QCOMPARE(
            banco.trova<QScrollArea>("scorrimento_contenuto")->horizontalScrollBar()->maximum(), 0);

        // COMMIT ends the transaction and reset closes the connection, so the waiting run can
        // write and report.
        blocco->esegui("COMMIT");
        blocco.reset();
        QTRY_COMPARE_WITH_TIMEOUT(banco.avvisi.size(), std::size_t{1}, 20000);
        QVERIFY2(banco.avvisi.front().titolo == QStringLiteral("CRM Aggiornato"),
                 qPrintable(banco.avvisi.front().testo));
        QCOMPARE(cella(banco, *esito->new_id, ModelloRegistro::Stato),
                 QStringLiteral("VINTA (Colpo 1)"));
        QVERIFY(banco.trova<QPushButton>("btn_processa")->isEnabled());
        QVERIFY(banco.trova<QProgressBar>("barra_avanzamento_registro")->isHidden());
    }

    // The player left the register while the run went on: the summary still reaches them,
    // and the screen they are on stays.
    void avanzamento_finito_altrove() {
        BancoProva banco;
        // One open bet, so the run has something to process once the lock is gone.
        registra_giocata(banco.db(), giocata("Bari", 1, 3, 5.0));
        banco.app().mostra_crm_giocate();
        auto blocco = std::make_unique<db::Connessione>(banco.db());
        blocco->esegui("BEGIN IMMEDIATE");
        banco.trova<QPushButton>("btn_processa")->click();
        // Leaves the register while the run waits for the lock.
        banco.app().mostra_info();
        blocco->esegui("COMMIT");
        blocco.reset();
        QTRY_COMPARE_WITH_TIMEOUT(banco.avvisi.size(), std::size_t{1}, 20000);
        QCOMPARE(banco.avvisi.front().titolo, QStringLiteral("CRM Aggiornato"));
        // Processes pending events so a screen change, had there been one, would already have
        // happened.
        QCoreApplication::processEvents();
        QVERIFY(banco.schermata<SchermataInfo>() != nullptr);
    }

    // The wizard's slip for 300 € over 3 shots, recorded and played once without a win: the
    // next-shot window gives the slip's stakes times 1,5, on playable 0,50 € steps.
    void distinta_del_wizard_al_secondo_colpo() {
        // Built with archivio_breve, the history the wizard generates its slip from.
        BancoProva banco(archivio_breve);
        banco.app().mostra_wizard_giocata();
        QVERIFY(banco.attendi_wizard());
        auto* colpi = banco.trova<QComboBox>("combo_colpi_wiz");
        colpi->setCurrentIndex(colpi->findText(QStringLiteral("3 Colpi")));
        banco.trova<QLineEdit>("entry_budget_wiz")->setText(QStringLiteral("300"));
        banco.trova<QPushButton>("btn_genera")->click();
        auto* si = banco.trova<QPushButton>("btn_si");
        // Waits up to 30 seconds for the slip to be generated, which is when the button enables.
        QVERIFY(QTest::qWaitFor([&] { return si->isEnabled(); }, 30000));
        const std::string slip =
            banco.trova<QPlainTextEdit>("txt_distinta")->toPlainText().toStdString();
        // The slip is parsed back into its stakes, fixed numbers and tickets, the values the later
        // checks scale and compare.
        const DistintaLetta letta = Strategy72Engine::leggi_distinta(slip);
        QVERIFY(letta.posta_ambata && letta.posta_ticket);
        const std::string ruota =
            banco.trova<QComboBox>("combo_ruota_wiz")->currentText().toStdString();

        // Answers yes to the confirmation question, so the click records the bet.
        banco.risposta_alle_domande = true;
        si->click();
        const auto giocate = banco.motore().elenca_giocate_crm(true);
        QVERIFY(giocate && giocate->size() == 1);
        const GiocataCrm& registrata = giocate->front();
        // The slip is stored exactly as the wizard showed it.
        QCOMPARE(registrata.dettagli_distinta, std::optional<std::string>(slip));

        // A draw after the recording that the slip does not win.
        std::array<int, 5> nulla{};
        int prossimo = 1;
        // True when n is one of the slip's fixed numbers or in any of its tickets.
        const auto nel_gioco = [&](int n) {
            bool giocato = std::ranges::find(letta.fissi, n) != letta.fissi.end();
            for (const Terzina& t : letta.ticket)
                giocato = giocato || std::ranges::find(t, n) != t.end();
            return giocato;
        };
        // Takes the five lowest numbers the slip does not play: with fixed numbers 1 and 3 and no
        // ticket holding 2, 4, 5, 6 or 7, the draw is {2, 4, 5, 6, 7}.
        for (int& numero : nulla) {
            while (nel_gioco(prossimo))
                ++prossimo;
            numero = prossimo++;
        }
        // Dated tomorrow, so the draw comes after the recording and counts as the bet's next draw.
        const std::string domani =
            QDate::currentDate().addDays(1).toString(Qt::ISODate).toStdString();
        // The same losing numbers go on the twin wheel too, so neither wheel wins.
        const std::string gemella(Ruota::da_testo(ruota).value().gemella().nome());
        prova::scrivi_righe(banco.db(), {{domani, ruota, nulla}, {domani, gemella, nulla}});
        banco.app().mostra_crm_giocate();
        processa(banco);
        QCOMPARE(cella(banco, registrata.id, ModelloRegistro::Progressione),
                 QStringLiteral("Colpo 2 di 3"));

        pulsante_prossimo(banco, registrata.id)->click();
        const QString testo =
            popup_aperti(banco).front()->findChild<QPlainTextEdit*>()->toPlainText();
        // The expected stakes are the slip's own scaled to shot 2 by posta_scalata, the same
        // function the popup is checked against.
        const QString ambata =
            QString::fromStdString(format_eur(posta_scalata(*letta.posta_ambata, 2)));
        const QString ticket =
            QString::fromStdString(format_eur(posta_scalata(*letta.posta_ticket, 2)));
        qInfo("posta della distinta %.2f, al secondo colpo %s", *letta.posta_ambata,
              qPrintable(ambata));
        QVERIFY2(
            testo.contains(QStringLiteral("• POSTA SUGGERITA: Ambata a %1 € | Ticket Terzine a "
                                          "%2 €")
                               .arg(ambata, ticket)),
            qPrintable(testo));
        // Example: an ambata stake of 11,00 € becomes 11 × 1,5 = 16,50 €, already a multiple of
        // 0,50.
        if (*letta.posta_ambata == 11.0) QCOMPARE(ambata, QStringLiteral("16,50"));

        // The slip to play now is the recorded one at the second shot's stakes, ready to copy.
        QVERIFY(testo.contains(QStringLiteral("DISTINTA DA GIOCARE AL COLPO 2:\n")));
        // The copy button puts the slip to play on the clipboard; the popup's text ends with that
        // slip, with or without a final newline.
        popup_aperti(banco)
            .front()
            ->findChild<QPushButton*>(QStringLiteral("btn_copia_prossimo_colpo"))
            ->click();
        const std::string copiata = QGuiApplication::clipboard()->text().toStdString();
        QVERIFY(testo.endsWith(QString::fromStdString(copiata) + u'\n') ||
                testo.endsWith(QString::fromStdString(copiata)));
        const DistintaLetta da_giocare = Strategy72Engine::leggi_distinta(copiata);
        QCOMPARE(da_giocare.fissi, letta.fissi);
        QCOMPARE(da_giocare.ticket, letta.ticket);
        QCOMPARE(QString::fromStdString(format_eur(da_giocare.posta_ambata.value_or(0))), ambata);
        QCOMPARE(QString::fromStdString(format_eur(da_giocare.posta_ticket.value_or(0))), ticket);
        // The slip's printed ticket, priced at shot 2 by costo_del_colpo on the piano progression;
        // the copied slip must state that cost.
        const auto biglietto = leggi_biglietto_stampato(slip);
        QVERIFY(biglietto);
        const QString costo = QString::fromStdString(format_eur(
                                  costo_del_colpo({biglietto.valore(), Progressione::piano}, 2))) +
                              QStringLiteral(" €");
        QVERIFY2(
            copiata.find("💳 COSTO EFFETTIVO COLPO 2: " + costo.toStdString()) != std::string::npos,
            copiata.c_str());
    }

    // Two cases: no open bet, and a register table that cannot be read.
    void avanzamento_senza_giocate_aperte_o_con_registro_rotto_data() {
        QTest::addColumn<bool>("registro_rotto");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("inizio_testo");
        QTest::newRow("nessuna aperta") << false << QStringLiteral("CRM")
                                        << QStringLiteral(
                                               "Nessuna schedina attiva 'IN CORSO' da "
                                               "verificare.");
        QTest::newRow("registro illeggibile")
            << true << QStringLiteral("Errore CRM")
            << QStringLiteral("❌ Aggiornamento delle giocate non riuscito:\n");
    }

    void avanzamento_senza_giocate_aperte_o_con_registro_rotto() {
        QFETCH(bool, registro_rotto);
        QFETCH(QString, titolo);
        QFETCH(QString, inizio_testo);
        BancoProva banco(archivio_breve);
        // The only bet is annulled, so no open bet remains to process.
        registra_giocata(banco.db(), giocata("Bari", 1, 3, 5.0, "ANNULLATA"));
        banco.app().mostra_crm_giocate();
        QFrame* scheda = banco.schede().front();
        // Dropped after the screen is built, so the failure shows only in the run's outcome.
        if (registro_rotto) db::Connessione(banco.db()).esegui("DROP TABLE giocate_crm");

        processa(banco);
        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        QCOMPARE(banco.avvisi.front().titolo, titolo);
        QVERIFY2(banco.avvisi.front().testo.startsWith(inizio_testo),
                 qPrintable(banco.avvisi.front().testo));
        // The screen is left as it was.
        QCOMPARE(banco.schede().size(), 1);
        // The same card: an outcome with nothing processed does not rebuild the screen.
        QCOMPARE(banco.schede().front(), scheda);
    }

    void filtro_ordinamento_e_totali() {
        BancoProva banco;
        const auto aperta = registra_giocata(banco.db(), giocata("Bari", 2, 4, 12.5));
        const auto vinta =
            registra_giocata(banco.db(), giocata("Roma", 2, 3, 1234.5, "VINTA (Colpo 2)", 2000.0));
        const auto persa =
            registra_giocata(banco.db(), giocata("Napoli", 3, 3, 40.0, "PERSA (STOP-LOSS)"));
        const auto annullata =
            registra_giocata(banco.db(), giocata("Milano", 1, 3, 99.0, "ANNULLATA"));
        banco.app().mostra_crm_giocate();
        auto* totali = banco.trova<QLabel>("lbl_totali_registro");
        // Example: played 11,00 (the open bet, 12,50 less the unbought 1,50) + 1.234,50 + 40,00 =
        // 1.285,50; net 2.000,00 - 1.285,50 = +714,50; ROI 714,50 / 1.285,50 = 55,58%. The
        // annulled bet counts among the rows shown but not in the money.
        QCOMPARE(totali->text(),
                 QStringLiteral("Totali (4 giocate mostrate, 1 annullata esclusa): Giocato "
                                "1.285,50 € | Impegnato 6,50 € | Vinto 2.000,00 € | Netto "
                                "+714,50 € | ROI +55.58%"));
        // The open bet at shot 2 of 4 still commits shots 2 to 4: 1,50 + 2,00 + 3,00 €.
        QCOMPARE(cella(banco, aperta, ModelloRegistro::Impegnato), QStringLiteral("6,50 €"));
        QCOMPARE(cella(banco, vinta, ModelloRegistro::Impegnato), QStringLiteral("0,00 €"));
        // An annulled bet shows no money, greyed.
        QCOMPARE(cella(banco, annullata, ModelloRegistro::Spesa), QStringLiteral("—"));
        QCOMPARE(cella(banco, annullata, ModelloRegistro::Netto), QStringLiteral("—"));
        QCOMPARE(colore_cella(banco, annullata, ModelloRegistro::Ruota, Qt::ForegroundRole),
                 QStringLiteral("#94a3b8"));

        auto* filtro = banco.trova<QComboBox>("combo_filtro_registro");
        // The combo's index is the FiltroGiocate value, so the entries must stay in the enum's
        // order.
        filtro->setCurrentIndex(static_cast<int>(FiltroGiocate::Aperte));
        QCOMPARE(colonna_mostrata(banco, ModelloRegistro::Id),
                 QStringList{QString::number(aperta)});
        // Only the open bet: 11,00 € played and nothing won give -100%.
        QCOMPARE(totali->text(),
                 QStringLiteral("Totali (1 giocata mostrata): Giocato 11,00 € | Impegnato 6,50 € "
                                "| Vinto 0,00 € | Netto -11,00 € | ROI -100.00%"));
        QVERIFY(pulsante_prossimo(banco, aperta));

        filtro->setCurrentIndex(static_cast<int>(FiltroGiocate::Chiuse));
        // The closed filter keeps the won, lost and annulled bets: 1.234,50 + 40,00 = 1.274,50
        // played, net +725,50, ROI 56,92%.
        QCOMPARE(tabella(banco)->model()->rowCount(), 3);
        // The totals are those of the rows shown.
        QCOMPARE(totali->text(),
                 QStringLiteral("Totali (3 giocate mostrate, 1 annullata esclusa): Giocato "
                                "1.274,50 € | Impegnato 0,00 € | Vinto 2.000,00 € | Netto "
                                "+725,50 € | ROI +56.92%"));
        // Sorting by money sorts by the amount, not by its text.
        tabella(banco)->sortByColumn(ModelloRegistro::Spesa, Qt::AscendingOrder);
        // By amount, 40,00 comes before 1.234,50, where a sort by text would put it after; the
        // annulled dash comes first.
        QCOMPARE(colonna_mostrata(banco, ModelloRegistro::Spesa),
                 (QStringList{u"—"_s, u"40,00 €"_s, u"1.234,50 €"_s}));
        tabella(banco)->sortByColumn(ModelloRegistro::Netto, Qt::DescendingOrder);
        // By net, descending: the win (+765,50), then the annulled bet, then the loss (-40,00).
        QCOMPARE(colonna_mostrata(banco, ModelloRegistro::Id),
                 (QStringList{QString::number(vinta), QString::number(annullata),
                              QString::number(persa)}));
    }

    void esportazione_csv_delle_righe_mostrate() {
        BancoProva banco;
        registra_giocata(banco.db(), giocata("Bari", 2, 4, 12.5));
        registra_giocata(banco.db(), giocata("Roma", 2, 3, 1234.5, "VINTA (Colpo 2)", 2000.0));
        banco.app().mostra_crm_giocate();
        banco.trova<QComboBox>("combo_filtro_registro")
            ->setCurrentIndex(static_cast<int>(FiltroGiocate::Chiuse));

        // An empty file name stands for a cancelled save dialog.
        banco.file_da_salvare.clear();  // cancelled: nothing written, nothing said
        banco.trova<QPushButton>("btn_esporta_csv")->click();
        QVERIFY(banco.avvisi.empty());

        banco.file_da_salvare = QString::fromStdString(banco.db() + ".csv");
        banco.trova<QPushButton>("btn_esporta_csv")->click();
        QFile file(banco.file_da_salvare);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto elenco = banco.motore().elenca_giocate_crm(true);
        QVERIFY(elenco);
        const std::string atteso =
            giocate_in_csv(filtra_giocate(elenco.valore(), FiltroGiocate::Chiuse));
        // The file must equal the engine's CSV of the same filtered bets: semicolons between
        // fields, decimal commas, CRLF line ends and a total line that leaves annulled bets out.
        QCOMPARE(file.readAll(), QByteArray::fromStdString(atteso));
        QVERIFY(atteso.find("Colpo 2 di 3;1234,50;0,00;2000,00;765,50;VINTA (Colpo 2)\r\n"
                            "TOTALE;;;;;;1234,50;0,00;2000,00;765,50;annullate escluse\r\n") !=
                std::string::npos);
        QVERIFY(banco.avvisi.empty());
        QVERIFY(banco.app().statusBar()->currentMessage().startsWith(
            QStringLiteral("✅ Esportata 1 giocata in ")));

        // A path inside a folder that does not exist fails, and the failure raises one error
        // alert.
        banco.file_da_salvare = QStringLiteral("/cartella/che/non/esiste/registro.csv");
        banco.trova<QPushButton>("btn_esporta_csv")->click();
        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        QCOMPARE(banco.avvisi.front().tipo, QuirenzaApp::TipoAvviso::Errore);
    }

    void annullamento_con_conferma() {
        BancoProva banco;
        const auto id = registra_giocata(banco.db(), giocata("Bari", 2, 4, 12.5));
        banco.app().mostra_crm_giocate();
        auto* annulla = banco.trova<QPushButton>("btn_annulla_giocata");
        // With nothing selected the button stays disabled.
        QVERIFY(!annulla->isEnabled());  // nothing selected
        seleziona(banco, id);
        QVERIFY(annulla->isEnabled());

        // Answering no asks the question once, naming the bet's id, and leaves the bet open.
        banco.risposta_alle_domande = false;
        annulla->click();
        QCOMPARE(banco.domande.size(), std::size_t{1});
        QVERIFY(banco.domande.front().testo.contains(QStringLiteral("#%1").arg(id)));
        QCOMPARE(cella(banco, id, ModelloRegistro::Stato), QStringLiteral("IN CORSO"));

        banco.risposta_alle_domande = true;
        annulla->click();
        QCOMPARE(cella(banco, id, ModelloRegistro::Stato), QStringLiteral("ANNULLATA"));
        QVERIFY(!pulsante_prossimo(banco, id));
        QVERIFY(banco.app().statusBar()->currentMessage().contains(QStringLiteral("annullata")));
        QVERIFY(banco.avvisi.empty());
        seleziona(banco, id);
        QVERIFY(!banco.trova<QPushButton>("btn_annulla_giocata")->isEnabled());
        // The annulled bet stays in the register: it is marked, not deleted.
        QCOMPARE(banco.motore().elenca_giocate_crm(true)->size(), std::size_t{1});
    }

    // A stopped bet keeps what it played: shot 1 of a bet at shot 2 (1,50 € not bought).
    void interruzione_con_conferma() {
        BancoProva banco;
        const auto id = registra_giocata(banco.db(), giocata("Bari", 2, 4, 12.5));
        banco.app().mostra_crm_giocate();
        auto* interrompi = banco.trova<QPushButton>("btn_interrompi_giocata");
        QVERIFY(!interrompi->isEnabled());
        seleziona(banco, id);
        banco.risposta_alle_domande = true;
        interrompi->click();
        // A bet at shot 2 had played only shot 1, so the stop is recorded at shot 1, and 12,50 -
        // 1,50 = 11,00 € stays as played.
        QCOMPARE(cella(banco, id, ModelloRegistro::Stato), QStringLiteral("INTERROTTA (Colpo 1)"));
        QCOMPARE(cella(banco, id, ModelloRegistro::Spesa), QStringLiteral("11,00 €"));
        QVERIFY(!pulsante_prossimo(banco, id));
        QVERIFY(banco.avvisi.empty());
    }
};

// QTEST_MAIN creates the application and runs the class; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRegistro)
#include "test_registro.moc"
