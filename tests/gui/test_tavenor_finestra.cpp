// SPDX-License-Identifier: GPL-3.0-or-later
// The manual reader's window driven as a user would: menus, search, copy, release box, exit.
// Message boxes go to a recorder instead of blocking the test.

#include <QAction>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <span>
#include <vector>

#include "ManualiLottoApp.h"
#include "MenuOpzioni.h"
#include "contenuto_manuale.h"
#include "impostazioni_build.h"
#include "voci_qt.h"

using namespace tavenor;
using namespace Qt::StringLiterals;

namespace {

// A shown window whose messages are recorded.
class Banco {
public:
    // The recorder lambda appends every message the window raises to avvisi. Members are built in
    // declaration order, so avvisi already exists when the window is constructed and can take a
    // message at any point from then on.
    Banco() : finestra([this](QWidget*, const Avviso& avviso) { avvisi.push_back(avviso); }) {
        finestra.show();
        // The result is stored instead of checked here, so a window that never gets exposed shows
        // up as a failed QVERIFY in the test rather than aborting inside the constructor.
        esposta = QTest::qWaitForWindowExposed(&finestra);
    }

    // Looks the menu up by object name, so nome must match the name the window gives it exactly.
    // It returns nullptr when no child matches, and callers dereference the result without
    // checking.
    MenuOpzioni* menu(const char* nome) {
        return finestra.findChild<MenuOpzioni*>(QString::fromUtf8(nome));
    }
    // With no name given, findChild returns the first QPlainTextEdit Qt finds under the window.
    QPlainTextEdit* testo() { return finestra.findChild<QPlainTextEdit*>(); }
    QLabel* titolo() { return finestra.findChild<QLabel*>(QStringLiteral("lbl_titolo")); }
    QLineEdit* ricerca() { return finestra.findChild<QLineEdit*>(); }
    // Compares the full button text, emoji included. It returns the first match in findChildren
    // order, or nullptr when no button carries that text.
    QPushButton* pulsante(const QString& scritta) {
        for (QPushButton* pulsante : finestra.findChildren<QPushButton*>()) {
            if (pulsante->text() == scritta) return pulsante;
        }
        return nullptr;
    }

    // Chooses an entry the way a click in the drop-down list does.
    void scegli(const char* nome_menu, const QString& voce) {
        // The position of voce in voci() is used as the index into the drop-down's action list, so
        // both lists must keep the same order.
        MenuOpzioni* opzioni = menu(nome_menu);
        const qsizetype indice = opzioni->voci().indexOf(voce);
        // On failure, QVERIFY2 only returns from this helper, and the calling test goes on to its
        // next statement.
        QVERIFY2(indice >= 0, qPrintable(voce));
        // trigger() runs the action's handlers directly, just as a click on the opened list would,
        // but without showing the popup.
        opzioni->elenco()->actions().at(indice)->trigger();
    }

    // The term reaches the window the same way typing does: the field is filled, then Return is
    // pressed on it.
    void cerca_con_invio(const QString& termine) {
        ricerca()->setText(termine);
        QTest::keyClick(ricerca(), Qt::Key_Return);
    }

    // Returns the message the status bar shows now, or an empty string when it shows none.
    QString stato() { return finestra.statusBar()->currentMessage(); }
    // Where the search highlights, -1 when nothing is.
    qsizetype evidenziata() {
        // A highlight counts only when there is exactly one extra selection. None, or several,
        // gives -1.
        const auto selezioni = testo()->extraSelections();
        // selectionStart is a character offset into the whole document, so it can be compared
        // directly with indexOf on toPlainText().
        return selezioni.size() == 1 ? selezioni.front().cursor.selectionStart() : -1;
    }

    std::pair<int, int> righe_visibili() {
        QPlainTextEdit* box = testo();
        const int prima = box->cursorForPosition(QPoint(0, 0)).blockNumber();
        // Uses height() - 1 because the last pixel row still lies inside the viewport. height()
        // itself would fall just below it.
        const int ultima =
            box->cursorForPosition(QPoint(0, box->viewport()->height() - 1)).blockNumber();
        return {prima, ultima};
    }

    // Every message the window raised, in order. Tests expect it to stay empty, except where a
    // copy or info box must produce exactly one entry.
    std::vector<Avviso> avvisi;
    ManualiLottoApp finestra;
    bool esposta = false;
};

// Checks kind, title and body of one recorded message. A failing QCOMPARE returns only from this
// helper.
void verifica_avviso(const Avviso& avviso, Avviso::Tipo tipo, const QString& titolo,
                     const QString& testo) {
    QCOMPARE(avviso.tipo, tipo);
    QCOMPARE(avviso.titolo, titolo);
    QCOMPARE(avviso.testo, testo);
}

// The captions the three menus show while none of their entries is the current topic, emoji
// included.
const QString TITOLO_QUICK = QStringLiteral("🚀 Quick Start Guide (Passo-Passo)");
const QString TITOLO_INTEGRALE = QStringLiteral("📘 Capitoli Integrali (1-12)");
const QString TITOLO_SISTEMA = QStringLiteral("ℹ️ Info & Sistema");
const QString VOCE_INFO = QStringLiteral("ℹ️ Info Release & Disclaimer");
const QString VOCE_USCITA = QStringLiteral("❌ Uscita");

// The manual in the order the search walks it: the quick-start sections, then the chapters.
std::vector<VoceManuale> manuale_in_ordine() {
    // The welcome text is not in this list. The tests that walk the round of sections use list
    // indices, so quick-start sections come first and the chapters follow.
    std::vector<VoceManuale> voci(SEZIONI_QUICK_START.begin(), SEZIONI_QUICK_START.end());
    voci.insert(voci.end(), SEZIONI_MANUALE_INTEGRALE.begin(), SEZIONI_MANUALE_INTEGRALE.end());
    return voci;
}

qsizetype occorrenze(const VoceManuale& voce, const QString& query) {
    // The section text is lowercased before counting, so query must already be lowercase.
    // QString::count also counts overlapping matches.
    return da_utf8(voce.testo).toLower().count(query);
}

}  // namespace

// Each private slot is a test case run by QtTest; a slot with a _data twin runs once per row.
// Every case builds its own Banco, so no window state carries over between cases.
class ProvaFinestraManuali : public QObject {
    Q_OBJECT
private slots:
    void all_avvio_benvenuto_e_titoli_dei_menu() {
        Banco banco;
        QVERIFY(banco.esposta);
        // QUIRENZA_VERSIONE is a string-literal macro. Adjacent literals are joined at compile
        // time, so the expected title follows the build's version.
        QCOMPARE(banco.finestra.windowTitle(),
                 QStringLiteral("Suite Manualistica Ufficiale v" QUIRENZA_VERSIONE
                                " - Quirenza Manager Enterprise"));
        QCOMPARE(banco.titolo()->text(),
                 QStringLiteral("🌟 Quirenza Manager Enterprise v" QUIRENZA_VERSIONE " ZENTARO"));
        // Until a topic is chosen, the box holds exactly the welcome text.
        QCOMPARE(banco.testo()->toPlainText(), QString::fromStdString(TESTO_BENVENUTO_INIZIALE));
        QCOMPARE(banco.menu("combo_quick")->voce_mostrata(), TITOLO_QUICK);
        QCOMPARE(banco.menu("combo_integrale")->voce_mostrata(), TITOLO_INTEGRALE);
        QCOMPARE(banco.menu("combo_sistema")->voce_mostrata(), TITOLO_SISTEMA);
        QCOMPARE(banco.ricerca()->placeholderText(), QStringLiteral("🔍 Cerca nel manuale..."));
        // Startup must not raise any message box.
        QVERIFY(banco.avvisi.empty());
    }

    void voci_dei_menu_nell_ordine_delle_tabelle() {
        Banco banco;
        const QStringList quick = banco.menu("combo_quick")->voci();
        const QStringList integrale = banco.menu("combo_integrale")->voci();
        // The counts are fixed here, so adding a section to either table makes this test fail
        // until these numbers are updated.
        QCOMPARE(quick.size(), 4);
        QCOMPARE(integrale.size(), 12);
        // titoli() gives the table's titles in table order, so the menu entries must follow that
        // order.
        QCOMPARE(quick, titoli(SEZIONI_QUICK_START));
        QCOMPARE(integrale, titoli(SEZIONI_MANUALE_INTEGRALE));
        QCOMPARE(banco.menu("combo_sistema")->voci(), (QStringList{VOCE_INFO, VOCE_USCITA}));
        // What the drop-down lists hold, not just what the buttons remember.
        QCOMPARE(banco.menu("combo_quick")->elenco()->actions().size(), 4);
        QCOMPARE(banco.menu("combo_integrale")->elenco()->actions().size(), 12);
        // The menu caption stays out of the entry list, so it can never be chosen as a topic.
        QVERIFY(!quick.contains(TITOLO_QUICK));
        QVERIFY(!integrale.contains(TITOLO_INTEGRALE));
    }

    // One row per section of both tables. Each row is named after its title and carries the menu
    // to use, the entry text and the expected body.
    void scelta_di_una_sezione_data() {
        QTest::addColumn<QByteArray>("menu");
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QString>("contenuto");
        for (const VoceManuale& voce : SEZIONI_QUICK_START) {
            QTest::newRow(voce.titolo.data())
                << QByteArray("combo_quick") << da_utf8(voce.titolo) << da_utf8(voce.testo);
        }
        for (const VoceManuale& voce : SEZIONI_MANUALE_INTEGRALE) {
            QTest::newRow(voce.titolo.data())
                << QByteArray("combo_integrale") << da_utf8(voce.titolo) << da_utf8(voce.testo);
        }
    }
    void scelta_di_una_sezione() {
        QFETCH(QByteArray, menu);
        QFETCH(QString, voce);
        QFETCH(QString, contenuto);
        Banco banco;
        banco.scegli(menu.constData(), voce);
        // A chosen section's heading is its title prefixed by the page emoji and a space.
        QCOMPARE(banco.titolo()->text(), QStringLiteral("📄 ") + voce);
        QCOMPARE(banco.testo()->toPlainText(), contenuto);
        // Every section body begins with a rule of 80 '=' characters followed by a line break.
        QVERIFY(banco.testo()->toPlainText().startsWith(QString(80, u'=') + u'\n'));
        // The topic menu keeps showing the choice; the other menus keep their titles.
        QCOMPARE(banco.menu(menu.constData())->voce_mostrata(), voce);
        QCOMPARE(banco.menu("combo_sistema")->voce_mostrata(), TITOLO_SISTEMA);
        // A newly opened section is shown from its first line.
        QCOMPARE(banco.righe_visibili().first, 0);
    }

    // Uses chapter index 5. The scroll-bar check below confirms it is longer than the viewport,
    // since otherwise scrolling to the end would prove nothing.
    void stessa_sezione_due_volte_riparte_dalla_prima_riga() {
        Banco banco;
        const QString capitolo = da_utf8(SEZIONI_MANUALE_INTEGRALE[5].titolo);
        banco.scegli("combo_integrale", capitolo);
        QScrollBar* barra = banco.testo()->verticalScrollBar();
        QVERIFY(barra->maximum() > 0);
        barra->setValue(barra->maximum());
        QVERIFY(banco.righe_visibili().first > 0);
        // Choosing the entry that is already shown must still reload and scroll back to the top,
        // not be skipped as a no-op.
        banco.scegli("combo_integrale", capitolo);
        QCOMPARE(barra->value(), 0);
        QCOMPARE(banco.righe_visibili().first, 0);
    }

    void voce_sconosciuta_ignorata() {
        Banco banco;
        // The handlers are called directly with texts that no menu holds. Each must leave the
        // welcome text and its heading in place.
        banco.finestra.carica_da_combo_quick(QStringLiteral("Cap 1"));
        // A chapter title is not a quick-start entry, and the other way round.
        banco.finestra.carica_da_combo_quick(da_utf8(SEZIONI_MANUALE_INTEGRALE[0].titolo));
        banco.finestra.carica_da_combo_integrale(da_utf8(SEZIONI_QUICK_START[0].titolo));
        // The bare word, without the emoji, is not the exit entry, so the window must stay
        // visible.
        banco.finestra.gestisci_menu_sistema(QStringLiteral("Uscita"));
        QCOMPARE(banco.testo()->toPlainText(), QString::fromStdString(TESTO_BENVENUTO_INIZIALE));
        QCOMPARE(banco.titolo()->text(),
                 QStringLiteral("🌟 Quirenza Manager Enterprise v" QUIRENZA_VERSIONE " ZENTARO"));
        QVERIFY(banco.finestra.isVisible());
        QVERIFY(banco.avvisi.empty());
    }

    void ricerca_trovata_data() {
        // termine is what the user types. query is the form the status bar must quote: trimmed and
        // lowercased, so "  ZENTARO EDITION " becomes "zentaro edition". The "69%" row checks that
        // a percent sign comes through as typed.
        QTest::addColumn<int>("capitolo");  // -1: the welcome text
        QTest::addColumn<QString>("termine");
        QTest::addColumn<QString>("query");
        QTest::newRow("benvenuto, maiuscole") << -1 << "  ZENTARO EDITION "
                                              << "zentaro edition";
        QTest::newRow("regole, minuscole nel testo") << 6 << "MARTINGALA"
                                                     << "martingala";
        QTest::newRow("in fondo al capitolo") << 5 << "Bilancio Di Un Ciclo"
                                              << "bilancio di un ciclo";
        QTest::newRow("percentuale") << 2 << "69%"
                                     << "69%";
    }
    void ricerca_trovata() {
        QFETCH(int, capitolo);
        QFETCH(QString, termine);
        QFETCH(QString, query);
        Banco banco;
        if (capitolo >= 0) {
            banco.scegli("combo_integrale", da_utf8(SEZIONI_MANUALE_INTEGRALE[capitolo].titolo));
        }
        QPlainTextEdit* box = banco.testo();
        // Saved so the test can show that the search moves only the view and the highlight, never
        // the insertion cursor.
        const int cursore_prima = box->textCursor().position();

        // The status bar names the place: the chapter title, or "Benvenuto" for the welcome text.
        const QString dove = capitolo >= 0 ? da_utf8(SEZIONI_MANUALE_INTEGRALE[capitolo].titolo)
                                           : QStringLiteral("Benvenuto");

        banco.cerca_con_invio(termine);

        // On the status bar, no box to close.
        QVERIFY(banco.avvisi.empty());
        // Group 1 is the quoted term, group 2 the 1-based line number, and group 3 the section
        // name between guillemets.
        const QRegularExpression forma(
            QStringLiteral("^Termine '(.*)' trovato alla riga (\\d+) di «(.*)»\\.$"));
        const QRegularExpressionMatch trovato = forma.match(banco.stato());
        QVERIFY2(trovato.hasMatch(), qPrintable(banco.stato()));
        QCOMPARE(trovato.captured(1), query);
        QCOMPARE(trovato.captured(3), dove);
        const int linea = trovato.captured(2).toInt();

        // The reported line is the first that holds the term, and it is on screen.
        const QStringList righe = box->toPlainText().split(u'\n');
        for (int i = 0; i < linea - 1; ++i)
            QVERIFY(!righe[i].toLower().contains(query));
        QVERIFY(righe[linea - 1].toLower().contains(query));
        // Blocks are zero-based and reported lines are one-based, so linea - 1 must fall inside
        // the visible range.
        const auto [prima, ultima] = banco.righe_visibili();
        QVERIFY2(prima <= linea - 1 && linea - 1 <= ultima,
                 qPrintable(
                     QStringLiteral("riga %1, visibili %2-%3").arg(linea).arg(prima).arg(ultima)));
        // Nothing selected, insertion cursor where it was.
        QCOMPARE(box->textCursor().position(), cursore_prima);
        QVERIFY(!box->textCursor().hasSelection());
    }

    // Uses quick-start section 2. "SÌ" has an accented capital, so this checks that lowercasing
    // covers non-ASCII letters.
    void ricerca_dal_pulsante_trova_la_stessa_prima_occorrenza() {
        Banco banco;
        banco.scegli("combo_quick", da_utf8(SEZIONI_QUICK_START[2].titolo));
        banco.ricerca()->setText(QStringLiteral("SÌ"));  // accented capital, lower case in the text
        QPushButton* trova = banco.pulsante(QStringLiteral("Trova"));
        QVERIFY(trova);
        QTest::mouseClick(trova, Qt::LeftButton);
        const QString prima = banco.stato();
        const qsizetype dove = banco.evidenziata();
        // A second click on "Trova" must give the same status and the same highlight offset.
        // Unlike F3, the button does not advance.
        QTest::mouseClick(trova, Qt::LeftButton);
        QVERIFY2(prima.startsWith(QStringLiteral("Termine 'sì' trovato alla riga ")),
                 qPrintable(prima));
        QCOMPARE(banco.stato(), prima);
        QCOMPARE(banco.evidenziata(), dove);
        QVERIFY(banco.avvisi.empty());
    }

    // A term missing from the section shown is looked for in the following ones, in reading
    // order; the section that has it opens with the term highlighted.
    void ricerca_in_tutto_il_manuale() {
        Banco banco;
        const QString query = QStringLiteral("martingala");
        const auto manuale = manuale_in_ordine();
        // Preconditions: the first quick-start section lacks the term, and some later section has
        // it. prima_con is that first later section.
        QCOMPARE(occorrenze(manuale[0], query), 0);
        const auto prima_con = std::ranges::find_if(
            manuale, [&](const VoceManuale& voce) { return occorrenze(voce, query) > 0; });
        QVERIFY(prima_con != manuale.end());
        banco.scegli("combo_quick", da_utf8(manuale[0].titolo));

        banco.cerca_con_invio(QStringLiteral("Martingala"));

        const QString titolo = da_utf8(prima_con->titolo);
        QCOMPARE(banco.titolo()->text(), QStringLiteral("📄 ") + titolo);
        QCOMPARE(banco.testo()->toPlainText(), da_utf8(prima_con->testo));
        // The highlight must sit at the first lowercase occurrence in the section that was opened.
        QCOMPARE(banco.evidenziata(), banco.testo()->toPlainText().toLower().indexOf(query));
        QVERIFY2(banco.stato().endsWith(QStringLiteral(" di «%1».").arg(titolo)),
                 qPrintable(banco.stato()));
        // The match came from further on in the manual, so the status must not carry the
        // wrap-around notice.
        QVERIFY(!banco.stato().contains(QStringLiteral("ripresa")));
        QVERIFY(banco.avvisi.empty());
    }

    void ricerca_senza_risultati_data() {
        QTest::addColumn<QString>("termine");
        QTest::addColumn<QString>("query");
        // The second row checks that Qt-style %1 and %2 placeholders are quoted as typed, not
        // filled in when the status message is built.
        QTest::newRow("in nessun capitolo") << "Quirenzaxyz"
                                            << "quirenzaxyz";
        QTest::newRow("segnaposto lasciati come scritti") << "%1 e %2"
                                                          << "%1 e %2";
    }
    void ricerca_senza_risultati() {
        QFETCH(QString, termine);
        QFETCH(QString, query);
        Banco banco;
        banco.scegli("combo_quick", da_utf8(SEZIONI_QUICK_START[0].titolo));
        banco.cerca_con_invio(termine);
        QVERIFY(banco.avvisi.empty());
        // A term found nowhere produces only a status message, not a box, and the shown section
        // stays as it was.
        QCOMPARE(banco.stato(), QStringLiteral("Nessun risultato per '") + query +
                                    QStringLiteral("' nel manuale."));
        QCOMPARE(banco.testo()->toPlainText(), da_utf8(SEZIONI_QUICK_START[0].testo));
        QCOMPARE(banco.evidenziata(), -1);
    }

    void ricerca_vuota_non_mostra_nulla() {
        Banco banco;
        // A blank and an empty search must both do nothing: no message and no scrolling. Only
        // these two effects are checked.
        banco.cerca_con_invio(QStringLiteral("   "));
        banco.cerca_con_invio(QString());
        QVERIFY(banco.avvisi.empty());
        QCOMPARE(banco.testo()->verticalScrollBar()->value(), 0);
    }

    void copia_subito_dopo_l_avvio() {
        Banco banco;
        // Preset so that a copy which left the clipboard alone would fail the comparison.
        QGuiApplication::clipboard()->setText(QStringLiteral("vecchio contenuto"));
        QPushButton* copia = banco.pulsante(QStringLiteral("📋 Copia"));
        QVERIFY(copia);
        QTest::mouseClick(copia, Qt::LeftButton);
        // Copying the whole text adds one trailing line break after the shown body.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromStdString(TESTO_BENVENUTO_INIZIALE) + u'\n');
        // A successful copy raises exactly one information message.
        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        verifica_avviso(banco.avvisi.front(), Avviso::Tipo::informazione, QStringLiteral("Copiato"),
                        QStringLiteral("Testo del capitolo copiato negli appunti!"));
    }

    void copia_della_sezione_mostrata() {
        Banco banco;
        // Uses chapter 7 and calls the copy slot directly rather than through the button.
        banco.scegli("combo_integrale", da_utf8(SEZIONI_MANUALE_INTEGRALE[7].titolo));
        banco.finestra.copia_testo();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 da_utf8(SEZIONI_MANUALE_INTEGRALE[7].testo) + u'\n');
    }

    void info_release_lascia_il_testo_e_torna_al_titolo() {
        Banco banco;
        banco.scegli("combo_integrale", da_utf8(SEZIONI_MANUALE_INTEGRALE[1].titolo));
        const QString testo_prima = banco.testo()->toPlainText();
        const QString titolo_prima = banco.titolo()->text();
        banco.scegli("combo_sistema", VOCE_INFO);

        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        // The expected info box body, one entry per line, joined with '\n' below. It includes a
        // rule of 66 '-' characters and the publisher values from the build settings.
        const QStringList righe_attese = {
            QStringLiteral("QUIRENZA MANAGER ENTERPRISE v" QUIRENZA_VERSIONE " ZENTARO"),
            QString(66, u'-'),
            u"SOCIETÀ DISTRIBUTRICE & PROPRIETARIA:"_s,
            QString::fromUtf8(impostazioni::EDITORE_NOME) + u" - "_s +
                QString::fromUtf8(impostazioni::EDITORE_SEDE),
            u"Sito Ufficiale: "_s + QString::fromUtf8(impostazioni::SITO_WEB),
            QString::fromUtf8(impostazioni::PREZZO_LISTINO),
            u""_s,
            u"ARCHITETTURA QUANTITATIVA A 10 MODELLI:"_s,
            u"• Kinetic Momentum Rotation (2 Colpi)"_s,
            u"• Thermodynamic Risk Guard (3 Colpi)"_s,
            u"• QMC Phase Rotation (4 Colpi)"_s,
            u"• TDA Vietoris-Rips Persistence (5 Colpi)"_s,
            u"• Conway Knot 4D Engine (6 Colpi)"_s,
            u"• Harmonic Wavelet, Markov Chain, Volatility Breakout,"_s,
            u"  Fractal Dimension Rescale & Multi-Wheel Cluster."_s,
            u""_s,
            u"DISCLAIMER SUI RENDIMENTI:"_s,
            u"Software di calcolo probabilistico su serie storiche (1939-Oggi)."_s,
            u"I risultati passati non dicono nulla delle estrazioni future."_s,
            u"Uso strettamente riservato ai maggiori di 18 anni (18+)."_s,
            u"Aiuto: Telefono Verde Nazionale Gioco d'Azzardo 800 558 822."_s};
        verifica_avviso(banco.avvisi.front(), Avviso::Tipo::informazione,
                        QStringLiteral("Info Release & Disclaimer"), righe_attese.join(u'\n'));
        // The info box must leave the shown section and heading untouched. The system menu returns
        // to its caption, while the chapter menu still shows the chapter.
        QCOMPARE(banco.testo()->toPlainText(), testo_prima);
        QCOMPARE(banco.titolo()->text(), titolo_prima);
        QCOMPARE(banco.menu("combo_sistema")->voce_mostrata(), TITOLO_SISTEMA);
        QCOMPARE(banco.menu("combo_integrale")->voce_mostrata(),
                 da_utf8(SEZIONI_MANUALE_INTEGRALE[1].titolo));
    }

    void uscita_chiude_con_stato_zero() {
        Banco banco;
        // Both timers are parented to custode. When it is destroyed at the end of the test, any
        // timer that has not fired is dropped, so neither lambda can run after banco is gone.
        QObject custode;  // cancels the guard timer when the test ends
        // Delay 0 fires once the event loop below is running, so the exit entry is chosen from
        // inside exec().
        QTimer::singleShot(0, &custode, [&banco] { banco.scegli("combo_sistema", VOCE_USCITA); });
        // If the exit entry does not end the loop within 5 seconds, the loop ends with 99. That
        // differs from the expected 0, so the test fails instead of hanging.
        QTimer::singleShot(5000, &custode, [] { QCoreApplication::exit(99); });
        // exec() returns the code the loop was told to exit with, so 0 means the exit entry ended
        // it with status zero.
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!banco.finestra.isVisible());
    }

    void solo_l_argomento_mostrato_e_segnato() {
        Banco banco;
        // Collects, across both topic menus, the data() of every bold action, which is how the
        // current topic is marked. Any checkable action adds a marker string, so the comparisons
        // fail if ticks appear.
        const auto segnate = [&banco] {
            QStringList voci;
            for (const char* nome : {"combo_quick", "combo_integrale"}) {
                for (const QAction* azione : banco.menu(nome)->elenco()->actions()) {
                    // No tick: it would shift every entry's text off its colour emoji.
                    if (azione->isCheckable()) voci << QStringLiteral("con spunta");
                    if (azione->font().bold()) voci << azione->data().toString();
                }
            }
            return voci;
        };
        QVERIFY(segnate().isEmpty());
        const QString sezione = da_utf8(SEZIONI_QUICK_START[1].titolo);
        const QString capitolo = da_utf8(SEZIONI_MANUALE_INTEGRALE[3].titolo);
        banco.scegli("combo_quick", sezione);
        // After a quick-start choice, only that entry is bold.
        QCOMPARE(segnate(), QStringList{sezione});
        banco.scegli("combo_integrale", capitolo);
        // Choosing a chapter moves the mark, so the quick-start entry loses its bold. The
        // quick-start menu goes back to its caption.
        QCOMPARE(segnate(), QStringList{capitolo});
        QCOMPARE(banco.menu("combo_quick")->voce_mostrata(), TITOLO_QUICK);
        QCOMPARE(banco.menu("combo_integrale")->voce_mostrata(), capitolo);
    }

    // F3 walks the occurrences of the section, then goes on to the next section that has the
    // term; past the last section it starts again from the first and says so.
    void trova_successivo_evidenzia_avanza_e_riparte_con_f3() {
        Banco banco;
        const QString query = QStringLiteral("stop-loss");
        const auto manuale = manuale_in_ordine();
        std::vector<std::size_t> con_termine;
        // Collects the manual indices of the sections that hold the term, in reading order.
        for (std::size_t i = 0; i < manuale.size(); ++i) {
            if (occorrenze(manuale[i], query) > 0) con_termine.push_back(i);
        }
        // The walk below needs a section holding the term twice, followed by another one.
        const auto doppia = std::ranges::find_if(
            con_termine, [&](std::size_t i) { return occorrenze(manuale[i], query) >= 2; });
        // doppia is the first section with two or more occurrences, and a later section with the
        // term must exist.
        QVERIFY(doppia != con_termine.end() && std::next(doppia) != con_termine.end());
        const VoceManuale& prima = manuale[*doppia];
        const auto scegli_sezione = [&](std::size_t indice) {
            // Indices below the quick-start count belong to the quick-start menu, and the rest to
            // the chapter menu.
            banco.scegli(indice < SEZIONI_QUICK_START.size() ? "combo_quick" : "combo_integrale",
                         da_utf8(manuale[indice].titolo));
        };
        scegli_sezione(*doppia);
        QPlainTextEdit* box = banco.testo();
        const QString testo = box->toPlainText().toLower();
        QList<qsizetype> attese;
        // Restarting from i + 1 also finds overlapping matches, in line with occorrenze.
        for (qsizetype i = testo.indexOf(query); i >= 0; i = testo.indexOf(query, i + 1))
            attese << i;

        banco.ricerca()->setText(QStringLiteral("STOP-LOSS"));
        // F3 is sent to the window, not to the search field, so the window must be active for the
        // key press to be delivered to it.
        banco.finestra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&banco.finestra));
        for (const qsizetype attesa : attese) {
            QTest::keyClick(&banco.finestra, Qt::Key_F3);
            QCOMPARE(banco.evidenziata(), attesa);
            const int linea = static_cast<int>(testo.left(attesa).count(u'\n')) + 1;
            QCOMPARE(banco.stato(),
                     QStringLiteral("Termine 'stop-loss' trovato alla riga %1 di «%2».")
                         .arg(linea)
                         .arg(da_utf8(prima.titolo)));
            const auto [dalla, alla] = banco.righe_visibili();
            QVERIFY(dalla <= linea - 1 && linea - 1 <= alla);
        }
        // Past the last one: the next section that has the term.
        QTest::keyClick(&banco.finestra, Qt::Key_F3);
        const VoceManuale& seconda = manuale[*std::next(doppia)];
        QCOMPARE(banco.titolo()->text(), QStringLiteral("📄 ") + da_utf8(seconda.titolo));
        QCOMPARE(banco.evidenziata(), da_utf8(seconda.testo).toLower().indexOf(query));

        // From the last section that has it, F3 goes round to the first and says so.
        const VoceManuale& ultima = manuale[con_termine.back()];
        scegli_sezione(con_termine.back());
        // Pressing F3 once per occurrence walks every match of the last section without leaving
        // it, so no wrap notice may appear yet.
        for (qsizetype volte = occorrenze(ultima, query); volte > 0; --volte)
            QTest::keyClick(&banco.finestra, Qt::Key_F3);
        QVERIFY(!banco.stato().contains(QStringLiteral("ripresa")));
        // The next press goes past the end of the manual and must land on the first section in
        // con_termine, with the wrap notice as the status prefix.
        QTest::keyClick(&banco.finestra, Qt::Key_F3);
        const VoceManuale& giro = manuale[con_termine.front()];
        QCOMPARE(banco.titolo()->text(), QStringLiteral("📄 ") + da_utf8(giro.titolo));
        QCOMPARE(banco.evidenziata(), da_utf8(giro.testo).toLower().indexOf(query));
        QVERIFY2(banco.stato().startsWith(
                     QStringLiteral("🔁 Fine del manuale, ricerca ripresa dall'inizio. ")),
                 qPrintable(banco.stato()));
        QVERIFY(banco.avvisi.empty());

        // "Trova" highlights the section's first occurrence too; a new topic clears the
        // highlight.
        scegli_sezione(*doppia);
        // Two presses reach the second occurrence, so the "Trova" click that follows shows it goes
        // back to the first.
        QTest::keyClick(&banco.finestra, Qt::Key_F3);
        QTest::keyClick(&banco.finestra, Qt::Key_F3);
        QTest::mouseClick(banco.pulsante(QStringLiteral("Trova")), Qt::LeftButton);
        QCOMPARE(banco.evidenziata(), attese.front());
        // Opening another topic must drop the highlight entirely, not just move it.
        banco.scegli("combo_quick", da_utf8(SEZIONI_QUICK_START[0].titolo));
        QVERIFY(box->extraSelections().isEmpty());
    }

    // The welcome text is part of the manual's round: past the last occurrence in the last
    // section the search goes on there. A term found nowhere leaves no highlight of the search
    // before.
    void ricerca_passa_dal_benvenuto_e_pulisce_l_evidenziato() {
        Banco banco;
        // Preconditions: the welcome text holds the term, and the last chapter holds it exactly
        // once. A single step past that match then goes past the end of the manual.
        const QString query = QStringLiteral("garanzia verificata");
        const QString benvenuto = QString::fromStdString(TESTO_BENVENUTO_INIZIALE).toLower();
        const VoceManuale& ultima = SEZIONI_MANUALE_INTEGRALE.back();
        QVERIFY(benvenuto.contains(query));
        QCOMPARE(occorrenze(ultima, query), 1);
        banco.scegli("combo_integrale", da_utf8(ultima.titolo));

        // The search starts in the shown section, so the match in the last chapter is highlighted
        // first.
        banco.cerca_con_invio(query);
        QCOMPARE(banco.evidenziata(), da_utf8(ultima.testo).toLower().indexOf(query));
        // Stepping on past the manual's last match opens the welcome text, with its own heading
        // and the match highlighted. The chapter menu goes back to its caption.
        banco.finestra.trova_successivo();
        QCOMPARE(banco.titolo()->text(),
                 QStringLiteral("🌟 Quirenza Manager Enterprise v" QUIRENZA_VERSIONE " ZENTARO"));
        QCOMPARE(banco.testo()->toPlainText(), QString::fromStdString(TESTO_BENVENUTO_INIZIALE));
        QCOMPARE(banco.evidenziata(), benvenuto.indexOf(query));
        QVERIFY2(banco.stato().startsWith(QStringLiteral("🔁 Fine del manuale")) &&
                     banco.stato().endsWith(QStringLiteral("di «Benvenuto».")),
                 qPrintable(banco.stato()));
        QCOMPARE(banco.menu("combo_integrale")->voce_mostrata(), TITOLO_INTEGRALE);

        // A search that fails after a successful one must leave no extra selection behind.
        banco.cerca_con_invio(QStringLiteral("parola che il manuale non ha"));
        QCOMPARE(banco.evidenziata(), qsizetype{-1});
        QVERIFY(banco.testo()->extraSelections().isEmpty());
    }

    // With a selection, "Copia" takes just that, lines joined by plain line breaks.
    void copia_della_selezione() {
        Banco banco;
        banco.scegli("combo_integrale", da_utf8(SEZIONI_MANUALE_INTEGRALE[0].titolo));
        QPlainTextEdit* box = banco.testo();
        const QStringList righe = box->toPlainText().split(u'\n');
        QTextCursor cursore(box->document());
        cursore.movePosition(QTextCursor::NextBlock);
        cursore.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 2);
        cursore.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        box->setTextCursor(cursore);
        QTest::mouseClick(banco.pulsante(QStringLiteral("📋 Copia")), Qt::LeftButton);
        // QTextCursor::selectedText separates lines with U+2029, so the copy must turn those into
        // '\n'. Unlike a whole-text copy, no trailing break is added.
        QCOMPARE(QGuiApplication::clipboard()->text(), righe.mid(1, 3).join(u'\n'));
        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        // A selection copy reports with its own message text.
        QCOMPARE(banco.avvisi.front().testo,
                 QStringLiteral("Testo selezionato copiato negli appunti!"));
    }

    void barra_su_due_righe_quando_stretta_data() {
        QTest::addColumn<QSize>("misura");
        // Two window sizes narrower than a common full-HD screen.
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }
    void barra_su_due_righe_quando_stretta() {
        QFETCH(QSize, misura);
        Banco banco;
        // The window maximises itself just after it shows: on a busy machine that may come
        // after the resize below, unless awaited.
        QTRY_VERIFY(banco.finestra.isMaximized());
        banco.finestra.showNormal();
        banco.finestra.resize(misura);
        // Resizing may reach the window system asynchronously, so the size is polled until it
        // matches.
        QTRY_COMPARE(banco.finestra.size(), misura);
        const QLineEdit* campo = banco.ricerca();
        const MenuOpzioni* sistema = banco.menu("combo_sistema");
        // A search field lower than the system menu means the bar has wrapped onto a second row.
        QVERIFY(campo->mapTo(&banco.finestra, QPoint()).y() >
                sistema->mapTo(&banco.finestra, QPoint()).y());
        for (const QPushButton* widget : banco.finestra.findChildren<QPushButton*>()) {
            const QRect dove(widget->mapTo(&banco.finestra, QPoint()), widget->size());
            // Every button must lie fully inside the window, so none is cut off at this width.
            QVERIFY2(banco.finestra.rect().contains(dove), qPrintable(widget->text()));
        }
        // Every text of the manual reads whole, with no sideways scrolling.
        QCOMPARE(banco.testo()->horizontalScrollBar()->maximum(), 0);
        for (const VoceManuale& voce : manuale_in_ordine()) {
            // A section belongs to the quick-start menu when its title appears in the quick-start
            // table.
            const bool rapida = std::ranges::any_of(SEZIONI_QUICK_START, [&](const auto& altra) {
                return altra.titolo == voce.titolo;
            });
            banco.scegli(rapida ? "combo_quick" : "combo_integrale", da_utf8(voce.titolo));
            // With line wrapping off, any line wider than the viewport would give the horizontal
            // bar a maximum above zero.
            QVERIFY2(banco.testo()->horizontalScrollBar()->maximum() == 0,
                     qPrintable(da_utf8(voce.titolo)));
        }
    }

    void testo_in_carattere_monospazio() {
        Banco banco;
        const QFont carattere = banco.testo()->font();
        // Checks the requested family and style hint. The machine may substitute another family,
        // which the check below allows.
        QCOMPARE(carattere.families().value(0), QStringLiteral("Consolas"));
        QCOMPARE(carattere.styleHint(), QFont::Monospace);
        // Whatever family the machine has, the framed layout needs fixed-width glyphs.
        QVERIFY(QFontInfo(carattere).fixedPitch());
        // Wrapping is off, so each text line stays one block. righe_visibili and the reported line
        // numbers rely on this.
        QCOMPARE(banco.testo()->lineWrapMode(), QPlainTextEdit::NoWrap);
    }
};

// QTEST_MAIN creates the application object and runs every slot. The class with Q_OBJECT is
// defined in this file, so the generated moc file must be included after it.
QTEST_MAIN(ProvaFinestraManuali)
#include "test_tavenor_finestra.moc"
