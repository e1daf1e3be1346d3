// SPDX-License-Identifier: GPL-3.0-or-later
// The leaderboard screen: empty table, seeded rows, a full recomputation driven from the screen,
// and a recomputation that outlives the screen it was started from.

#include <QBrush>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include "banco_prova.h"
#include "base/tema.h"
#include "db/database.h"
#include "elementi/colori.h"
#include "engine_lotto/statistiche/confronto_caso_leaderboard.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "lavori/RicalcoloStatistiche.h"
#include "schermate/SchermataInfo.h"
#include "schermate/SchermataLeaderboard.h"

using namespace Qt::StringLiterals;

using namespace quirenza;

namespace {

// Upper bound for each timed wait in these tests, in milliseconds; a QTRY wait ends as soon as its
// condition holds, so a fast run returns early and this only sets when the test gives up.
constexpr int ATTESA_RICALCOLO_MS = 50000;
// Exact status text a successful recomputation leaves in lbl_stat_status; the tests wait for a
// full match, so any change to the wording must be made here too.
const QString COMPLETATO = QStringLiteral("✅ Ricalcolo completato con successo!");

// Reads the palette's WindowText colour, the role the screen's labels are expected to set, so
// colour checks compare against that role and not against a style sheet.
QColor colore(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

// findChildren searches recursively, so rows nested at any depth under the main frame are found;
// the tests take the list's order as the on-screen order, front() being the first row and back()
// the last.
QList<QFrame*> righe(BancoProva& banco) {
    return banco.main_frame()->findChildren<QFrame*>(QStringLiteral("riga_leaderboard"));
}

// Finds a label inside one row by object name; findChild gives nullptr when no such label exists.
QLabel* cella(QFrame* riga, const char* nome) {
    return riga->findChild<QLabel*>(QString::fromLatin1(nome));
}

// One text per row, taken in the order righe returns them, so the expected lists are written top
// row first.
QStringList colonna(BancoProva& banco, const char* nome) {
    QStringList testi;
    for (QFrame* riga : righe(banco))
        testi << cella(riga, nome)->text();
    return testi;
}

// Text of the header banner; the tests check only its ending, where the last recomputation time is
// shown.
QString banner(BancoProva& banco) {
    return banco.trova<QLabel>("lbl_banner_leaderboard")->text();
}

// Opens a connection of its own that lives only for this call; several statements separated by
// semicolons are passed in one string, as righe_calcolate_una_per_stop_loss does.
void esegui_sql(const std::string& db, const char* sql) {
    db::Connessione connessione(db);
    connessione.esegui(sql);
}

// Eleven short histories: a whole recomputation takes about a second.
void archivio_leaderboard(const std::string& db) {
    // Two hundred draws for each group of wheels keep the archive small; archivio_lungo below
    // passes no options and so gets the default sizes.
    prova::OpzioniArchivio opzioni;
    opzioni.estrazioni_per_ruota = 200;
    opzioni.estrazioni_cagliari_genova = 200;
    opzioni.estrazioni_nazionale = 200;
    prova::scrivi_archivio_sintetico(db, opzioni);
}

// Full-size histories: a run lasts long enough to leave the screen and come back during it.
void archivio_lungo(const std::string& db) {
    // No options: scrivi_archivio_sintetico writes its default, full-size archive.
    prova::scrivi_archivio_sintetico(db);
}

// Holds the archive's write lock from the test while it lives, and lets the program's writers
// wait for it as long as a test may take.
class ScritturaTrattenuta {
public:
    // The variable is set before the lock is taken, so any writer that starts after construction
    // already sees the longer wait; BEGIN IMMEDIATE reserves the write lock when the transaction
    // starts, not at its first write.
    explicit ScritturaTrattenuta(const std::string& db) : connessione_(db) {
        qputenv("QUIRENZA_ATTESA_DB_MS", "120000");
        connessione_.esegui("BEGIN IMMEDIATE");
    }
    // Only removes the variable; ending the transaction is left to rilascia.
    ~ScritturaTrattenuta() { qunsetenv("QUIRENZA_ATTESA_DB_MS"); }
    // Copying is deleted: one object stands for one held transaction.
    ScritturaTrattenuta(const ScritturaTrattenuta&) = delete;
    ScritturaTrattenuta& operator=(const ScritturaTrattenuta&) = delete;

    // The test wrote nothing, so rolling back only gives up the lock and lets the program's
    // waiting writer go on.
    void rilascia() { connessione_.esegui("ROLLBACK"); }

private:
    // Connection that holds the open transaction for the object's whole life.
    db::Connessione connessione_;
};

// Text of the status line under the buttons, the one the recomputation and the chance comparison
// write to.
QString stato(BancoProva& banco) {
    return banco.trova<QLabel>("lbl_stat_status")->text();
}

}  // namespace

// Each private slot is one test; QTEST_MAIN below runs initTestCase first and then the slots in
// the order they are declared.
class TestLeaderboard : public QObject {
    Q_OBJECT
private slots:
    // Applies the theme to the application once, before any test slot runs, so every screen built
    // later uses it.
    void initTestCase() { tema::applica(*qApp); }

    // Empties the stored leaderboard before the screen is shown; the screen then shows no time in
    // the banner, no header, a progress bar at 0 and an empty status.
    void tabella_vuota_mostra_il_messaggio() {
        BancoProva banco;
        // Must come before mostra_leaderboard_statistiche, because the screen reads the table when
        // it is built.
        esegui_sql(banco.db(), "DELETE FROM statistiche_leaderboard_v2");
        banco.app().mostra_leaderboard_statistiche();
        QVERIFY(banner(banco).endsWith(QStringLiteral("| Ultimo Ricalcolo: N/A")));
        // Checked for existence first, since the next comparison dereferences the label.
        QVERIFY(banco.trova<QLabel>("lbl_nessuna_statistica"));
        // The archive is empty: the message says so and how to fill it.
        QCOMPARE(banco.trova<QLabel>("lbl_nessuna_statistica")->text(),
                 QString::fromUtf8(quirenza::NESSUNA_STATISTICA.data(),
                                   static_cast<int>(quirenza::NESSUNA_STATISTICA.size())));
        // Without rows there is no header frame either, only the message.
        QVERIFY(!banco.trova<QFrame>("intestazione_leaderboard"));
        QCOMPARE(banco.trova<QProgressBar>("pbar_stat")->value(), 0);
        QCOMPARE(stato(banco), QString());
    }

    // With the rows left exactly as the bench seeds them, the screen treats them as not measured:
    // the message shows, no header, and the sortable table holds no row, unlike the next test,
    // where changed figures count as computed.
    void righe_seminate_mai_mostrate_come_misure() {
        BancoProva banco;
        banco.app().mostra_leaderboard_statistiche();
        QVERIFY(!banco.trova<QFrame>("intestazione_leaderboard"));
        QVERIFY(banco.trova<QLabel>("lbl_nessuna_statistica"));
        QCOMPARE(banco.trova<QTableView>("tabella_leaderboard")->model()->rowCount(), 0);
    }

    void righe_calcolate_una_per_stop_loss() {
        BancoProva banco;
        // Rows whose figures differ from the seed's stand for computed ones.
        esegui_sql(banco.db(),
                   "UPDATE statistiche_leaderboard_v2 SET cicli = 1849;"
                   "UPDATE statistiche_leaderboard_v2 SET roi = 0 WHERE colpi = 6;"
                   "UPDATE statistiche_leaderboard_v2 SET data_calc = '2026-12-01 08:15' "
                   "WHERE colpi = 2");
        banco.app().mostra_leaderboard_statistiche();
        QVERIFY(banco.trova<QFrame>("intestazione_leaderboard"));
        // One card per stop-loss, from 2 to 6 shots, in ascending order.
        QCOMPARE(
            colonna(banco, "cella_colpi"),
            (QStringList{u"2 Colpi"_s, u"3 Colpi"_s, u"4 Colpi"_s, u"5 Colpi"_s, u"6 Colpi"_s}));
        QCOMPARE(colonna(banco, "cella_metodo").front(),
                 QStringLiteral("Kinetic Momentum Rotation"));
        QCOMPARE(colonna(banco, "cella_win_rate").front(), QStringLiteral("58.40%"));
        // The ROI shows with its sign and two decimals; the last value is the 0 set above, shown
        // as "+0.00%".
        QCOMPARE(colonna(banco, "cella_roi"), (QStringList{u"+44.10%"_s, u"+53.82%"_s, u"+58.50%"_s,
                                                           u"+60.39%"_s, u"+0.00%"_s}));
        QVERIFY(banner(banco).endsWith(QStringLiteral("| Ultimo Ricalcolo: 01/12/2026 08:15")));

        const auto prima = righe(banco).front();
        // The first card's positive ROI and the last card's ROI of zero get different colours, so
        // an ROI of zero is not shown as a gain.
        QCOMPARE(colore(cella(prima, "cella_roi")), QColor("#10B981"));
        QCOMPARE(colore(cella(righe(banco).back(), "cella_roi")), QColor("#EF4444"));
        // The shortest stasis and its wheel share one colour and the longest and its wheel the
        // other, with the arrow cell between them.
        QCOMPARE(cella(prima, "cella_stasi_min")->text(), QStringLiteral("18 Colpi"));
        QCOMPARE(cella(prima, "cella_ruota_min")->text(), QStringLiteral("Milano"));
        QCOMPARE(colore(cella(prima, "cella_ruota_min")), QColor("#10B981"));
        QCOMPARE(cella(prima, "cella_freccia")->text(), QStringLiteral("➔"));
        QCOMPARE(cella(prima, "cella_stasi_max")->text(), QStringLiteral("38 Colpi"));
        QCOMPARE(cella(prima, "cella_ruota_max")->text(), QStringLiteral("Torino"));
        QCOMPARE(colore(cella(prima, "cella_ruota_max")), QColor("#EF4444"));
        // The method cell has a fixed width; the mask drops the vertical alignment flags so that
        // only the horizontal alignment is compared.
        QCOMPARE(cella(prima, "cella_metodo")->width(), 230);
        QCOMPARE(cella(prima, "cella_roi")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }

    void tutte_le_righe_in_una_tabella_ordinabile() {
        // The lambda writes the archive for this bench: two draws on Bari.
        BancoProva banco([](const std::string& db) {
            prova::scrivi_righe(db, {{"05/01/1939", "Bari", {1, 2, 3, 4, 5}},
                                     {"12/12/2026", "Bari", {6, 7, 8, 9, 10}}});
        });
        // Adds a sixth row, a second method at 3 shots with a negative ROI; the thirteen values
        // follow the table's column order.
        esegui_sql(banco.db(),
                   "UPDATE statistiche_leaderboard_v2 SET cicli = 1849;"
                   "INSERT INTO statistiche_leaderboard_v2 VALUES ('Markov Chain', 3, 40.0, "
                   "-12.5, 1000.0, 875.0, -125.0, 5, 'Roma', 30, 'Bari', 900, '2026-12-01')");
        banco.app().mostra_leaderboard_statistiche();
        QCOMPARE(banco.trova<QLabel>("lbl_titolo_leaderboard")->text(),
                 QStringLiteral("🏆 LEADERBOARD QUANTITATIVA (Top Performer 1939-Oggi)"));
        // The cards still keep one row per stop-loss, so the second 3-shot row shows only in the
        // table.
        QCOMPARE(righe(banco).size(), 5);  // the best of each stop-loss, as before

        auto* tabella = banco.trova<QTableView>("tabella_leaderboard");
        QAbstractItemModel* modello = tabella->model();
        // All six rows are in the table: the five updated ones plus the inserted one.
        QCOMPARE(modello->rowCount(), 6);
        // Reads one column's display texts in the order the view's model presents them, so each
        // call reflects the current sort.
        const auto colonna_tabella = [modello](int colonna) {
            QStringList valori;
            for (int riga = 0; riga < modello->rowCount(); ++riga)
                valori << modello->index(riga, colonna).data().toString();
            return valori;
        };
        // Highest ROI first; the ROI sorts as a number, with its sign.
        QCOMPARE(colonna_tabella(3).front(), QStringLiteral("+64.20%"));
        QCOMPARE(colonna_tabella(3).back(), QStringLiteral("-12.50%"));
        // Sorting by the shot column keeps the two 3-shot rows next to each other.
        tabella->sortByColumn(1, Qt::AscendingOrder);
        QCOMPARE(colonna_tabella(1), (QStringList{u"2 Colpi"_s, u"3 Colpi"_s, u"3 Colpi"_s,
                                                  u"4 Colpi"_s, u"5 Colpi"_s, u"6 Colpi"_s}));
        // Ascending by ROI puts the inserted row, the only negative one, first.
        tabella->sortByColumn(3, Qt::AscendingOrder);
        QCOMPARE(colonna_tabella(0).front(), QStringLiteral("Markov Chain"));
        // The money of the chosen row, wherever sorting put it, under the table.
        tabella->selectRow(0);
        QCOMPARE(banco.trova<QLabel>("lbl_dettaglio_leaderboard")->text(),
                 QStringLiteral("Markov Chain, 3 Colpi: spesa 1.000,00 €, incasso 875,00 €, "
                                "utile -125,00 € su 900 cicli · calcolato il 01/12/2026"));
    }

    void ricalcolo_completo_dalla_schermata() {
        BancoProva banco(archivio_leaderboard);
        banco.app().mostra_leaderboard_statistiche();
        auto* pulsante = banco.trova<QPushButton>("btn_ricalcola_statistiche");
        // The first click starts a run and writes the start text to the status line.
        pulsante->click();
        QCOMPARE(stato(banco), QStringLiteral("Avvio screening 10 algoritmi..."));
        QCOMPARE(colore(banco.trova<QLabel>("lbl_stat_status")), QColor("#F59E0B"));
        // Started just before the second click, so elapsed() measures how long the refusal has
        // been on screen.
        QElapsedTimer da_rifiuto;
        da_rifiuto.start();
        // The refusal goes both to the screen's status line and to the window's status bar.
        pulsante->click();  // refused while the first run goes on
        QCOMPARE(stato(banco), SchermataLeaderboard::testo_rifiuto());
        QCOMPARE(banco.app().statusBar()->currentMessage(), SchermataLeaderboard::testo_rifiuto());
        // The refusal stays readable while the progress goes on behind it.
        auto* barra_in_corso = banco.trova<QProgressBar>("pbar_stat");
        // Waits until the bar moves or the run ends; the short archive may finish before any
        // progress is seen.
        QTRY_VERIFY_WITH_TIMEOUT(
            barra_in_corso->value() > 0 || !banco.app().ricalcolo_statistiche().in_corso(),
            ATTESA_RICALCOLO_MS);
        // The refusal is still checked only while the run goes on and it is more than half a
        // second short of DURATA_RIFIUTO_MS, so the check cannot race the moment the refusal is
        // taken down.
        if (banco.app().ricalcolo_statistiche().in_corso() &&
            da_rifiuto.elapsed() < SchermataLeaderboard::DURATA_RIFIUTO_MS - 500) {
            QCOMPARE(stato(banco), SchermataLeaderboard::testo_rifiuto());
        }

        QTRY_COMPARE_WITH_TIMEOUT(stato(banco), COMPLETATO, ATTESA_RICALCOLO_MS);
        QVERIFY(!banco.app().ricalcolo_statistiche().in_corso());
        QCOMPARE(colore(banco.trova<QLabel>("lbl_stat_status")), QColor("#10B981"));
        auto* barra = banco.trova<QProgressBar>("pbar_stat");
        // A finished run leaves the bar full, not reset.
        QCOMPARE(barra->value(), barra->maximum());

        // The stored table after the run holds 50 rows.
        const auto tabella = leggi_leaderboard(banco.db());
        QVERIFY(tabella);
        QCOMPARE(tabella.valore().size(), std::size_t{50});
        QStringList attesi;
        // For each stop-loss the expected card is the first stored row with that shot count; since
        // leggi_leaderboard lists the highest ROI first, that is the best method, and break keeps
        // only that one.
        for (int colpi = 2; colpi <= 6; ++colpi) {
            for (const auto& riga : tabella.valore()) {  // highest roi first
                if (riga.colpi == colpi) {
                    attesi << QString::fromStdString(riga.metodo);
                    break;
                }
            }
        }
        QCOMPARE(colonna(banco, "cella_metodo"), attesi);
        QCOMPARE(
            colonna(banco, "cella_colpi"),
            (QStringList{u"2 Colpi"_s, u"3 Colpi"_s, u"4 Colpi"_s, u"5 Colpi"_s, u"6 Colpi"_s}));
    }

    void confronto_col_caso_riempie_la_colonna() {
        // The table is filled by ricalcola_leaderboard directly, not through the screen, so all 50
        // rows exist before the screen is built.
        BancoProva banco(archivio_leaderboard);
        QVERIFY(ricalcola_leaderboard(banco.db()));
        banco.app().mostra_leaderboard_statistiche();
        auto* tabella = banco.trova<QTableView>("tabella_leaderboard");
        QAbstractItemModel* modello = tabella->model();
        const int colonna_caso = 4;  // beside the ROI
        QCOMPARE(modello->headerData(colonna_caso, Qt::Horizontal).toString(),
                 QStringLiteral("Rispetto\nal caso"));
        QCOMPARE(modello->rowCount(), 50);
        // Until a comparison is run, the column shows a dash.
        QCOMPARE(modello->index(0, colonna_caso).data().toString(), QStringLiteral("—"));

        auto* pulsante = banco.trova<QPushButton>("btn_confronto_caso");
        // While the comparison runs, its button is disabled and its bar shown; both return to rest
        // when the status reports the result.
        pulsante->click();
        QVERIFY(!pulsante->isEnabled());
        // isVisibleTo asks about visibility relative to the main frame, so the check does not
        // depend on whether the top-level window is on screen.
        QVERIFY(banco.trova<QProgressBar>("pbar_caso")->isVisibleTo(banco.main_frame()));
        QTRY_VERIFY_WITH_TIMEOUT(stato(banco).startsWith(QStringLiteral("✅ Confronto col caso")),
                                 ATTESA_RICALCOLO_MS);
        QVERIFY(pulsante->isEnabled());
        QVERIFY(!banco.trova<QProgressBar>("pbar_caso")->isVisibleTo(banco.main_frame()));

        // Each row shows what the engine gives for it, wherever sorting put it.
        const auto lette = leggi_leaderboard(banco.db());
        QVERIFY(lette);
        // The engine's results come in the same order as lette, so index i pairs a stored row with
        // its position.
        const auto posizioni = confronta_leaderboard_col_caso(banco.db(), lette.valore());
        QVERIFY(posizioni);
        // The model's UserRole data holds the raw method and shot count, so each row is matched by
        // that pair whatever the sort order, and its text is compared with the engine's text for
        // the same row.
        for (int r = 0; r < modello->rowCount(); ++r) {
            const QString metodo = modello->index(r, 0).data(Qt::UserRole).toString();
            const int colpi = modello->index(r, 1).data(Qt::UserRole).toInt();
            for (std::size_t i = 0; i < lette->size(); ++i) {
                if (QString::fromStdString((*lette)[i].metodo) == metodo &&
                    (*lette)[i].colpi == colpi) {
                    QCOMPARE(modello->index(r, colonna_caso).data().toString(),
                             QString::fromStdString(testo_rispetto_al_caso((*posizioni)[i])));
                }
            }
        }
        // No row is coloured for where it falls: fifty rows read together, in one line, with
        // what chance alone gives and each best row's lead against chance's spread.
        for (int r = 0; r < modello->rowCount(); ++r) {
            // Every row's text in this column has the same colour, colori::ARDESIA.
            QCOMPARE(
                modello->index(r, colonna_caso).data(Qt::ForegroundRole).value<QBrush>().color(),
                QColor(colori::ARDESIA));
        }
        // The summary starts with the die sign followed by the engine's own sentence about rows
        // beyond chance's spread.
        const QString riepilogo = banco.trova<QLabel>("lbl_confronto_caso")->text();
        QVERIFY2(
            riepilogo.startsWith(QStringLiteral("🎲 ") +
                                 QString::fromStdString(testo_righe_oltre_la_fascia(*posizioni))),
            qPrintable(riepilogo));
        QCOMPARE(riepilogo.count(QStringLiteral("\n• ")), 5);  // one line per shot count
        // Sorting this column uses the number kept under UserRole; with 50 rows, row 49 is the
        // last.
        tabella->sortByColumn(colonna_caso, Qt::AscendingOrder);
        QVERIFY(modello->index(0, colonna_caso).data(Qt::UserRole).toDouble() <=
                modello->index(49, colonna_caso).data(Qt::UserRole).toDouble());
    }

    // In the narrowest window, the status and progress of the chance comparison and of a
    // recomputation, a refused press and the results move nothing: the title keeps its lines
    // and the buttons, the tabs and the rows stay under the pointer.
    void nulla_si_sposta_quando_compare_lo_stato() {
        BancoProva banco(archivio_leaderboard);
        QVERIFY(ricalcola_leaderboard(banco.db()));
        // The narrowest window size the screen is checked at.
        banco.a_misura(QSize(1024, 640));
        QuirenzaApp& app = banco.app();
        app.mostra_leaderboard_statistiche();
        // Lets pending layout work finish before the baseline is taken.
        QCoreApplication::processEvents();
        // Rectangles of the title, buttons, tabs, banner, bar and two cells of the first row, each
        // mapped to window coordinates, so a move or a resize of any of them changes the list.
        const auto posizioni = [&banco, &app] {
            QList<const QWidget*> widget;
            for (const char* nome :
                 {"lbl_titolo_leaderboard", "btn_ricalcola_statistiche", "btn_confronto_caso",
                  "schede_leaderboard", "lbl_banner_leaderboard", "pbar_stat"})
                widget << banco.trova<QWidget>(nome);
            // The cells, not their row: a scroll bar coming narrows the row and no cell.
            for (const char* nome : {"cella_metodo", "cella_ruota_max"})
                widget << cella(righe(banco).front(), nome);
            QList<QRect> dove;
            for (const QWidget* uno : widget)
                dove << QRect(uno->mapTo(&app, QPoint()), uno->size());
            return dove;
        };
        const QList<QRect> prima = posizioni();
        // Processes events so the layout catches up with each change, then compares with the
        // baseline; the text passed in names the moment in the failure message.
        const auto fermo = [&](const char* momento) {
            QCoreApplication::processEvents();
            QVERIFY2(posizioni() == prima, momento);
        };

        // Each stage below changes status or progress: the comparison running, its summary, a run
        // starting, a refused second run, a long progress text and the end of the run.
        banco.trova<QPushButton>("btn_confronto_caso")->click();
        QVERIFY(banco.trova<QProgressBar>("pbar_caso")->isVisibleTo(banco.main_frame()));
        fermo("durante il confronto col caso");
        QTRY_VERIFY_WITH_TIMEOUT(stato(banco).startsWith(QStringLiteral("✅ Confronto col caso")),
                                 ATTESA_RICALCOLO_MS);
        QVERIFY(banco.trova<QLabel>("lbl_confronto_caso")->isVisibleTo(banco.main_frame()));
        fermo("col riepilogo del confronto");

        auto* ricalcola = banco.trova<QPushButton>("btn_ricalcola_statistiche");
        ricalcola->click();
        fermo("all'avvio del ricalcolo");
        ricalcola->click();
        QCOMPARE(stato(banco), SchermataLeaderboard::testo_rifiuto());
        fermo("col rifiuto di un secondo ricalcolo");
        // Writes a long progress text straight through the screen, to check that a status this
        // long moves nothing either.
        auto* schermata = banco.schermata<SchermataLeaderboard>();
        schermata->mostra_stato(QStringLiteral("⏳ Calcolo 12/50: Orthogonal Volatility Breakout a "
                                               "6 colpi, Multi-Wheel Cluster Coherence a 5 colpi"),
                                colori::AMBRA);
        fermo("con un avanzamento lungo");
        QTRY_COMPARE_WITH_TIMEOUT(stato(banco), COMPLETATO, ATTESA_RICALCOLO_MS);
        fermo("a ricalcolo finito");
    }

    void tornare_durante_il_ricalcolo_riprende_l_avanzamento() {
        // The full-size archive makes the run long, and the held lock below keeps it from
        // finishing.
        BancoProva banco(archivio_lungo);
        QuirenzaApp& app = banco.app();
        // However fast the rows are computed, the run cannot store them, and so stays in
        // progress, until the test lets go of the archive.
        ScritturaTrattenuta trattenuta(banco.db());
        // The lock is already held when the button is pressed, so the run can compute but not
        // store.
        app.mostra_leaderboard_statistiche();
        banco.trova<QPushButton>("btn_ricalcola_statistiche")->click();
        QTRY_VERIFY_WITH_TIMEOUT(app.ricalcolo_statistiche().in_corso() &&
                                     stato(banco).startsWith(QStringLiteral("⏳ Calcolo ")),
                                 ATTESA_RICALCOLO_MS);

        // Leaving for the info screen and coming back builds a new leaderboard screen; the run
        // belongs to the application (ricalcolo_statistiche), not to the screen, so it goes on.
        app.mostra_info();
        app.mostra_leaderboard_statistiche();
        // QPointer turns null if that screen is deleted, so the comparison after the run cannot be
        // fooled by a new screen at the same address.
        QPointer<SchermataLeaderboard> ritrovata = banco.schermata<SchermataLeaderboard>();
        QVERIFY(ritrovata);
        QVERIFY(stato(banco).startsWith(QStringLiteral("⏳ Calcolo ")));
        // The new screen picks up the run's progress instead of starting from zero.
        QVERIFY(banco.trova<QProgressBar>("pbar_stat")->value() > 0);

        // Giving up the lock lets the run store its rows and finish.
        trattenuta.rilascia();
        QTRY_COMPARE_WITH_TIMEOUT(stato(banco), COMPLETATO, ATTESA_RICALCOLO_MS);
        // At the end of the run the screen is built again, so it differs from the one found on
        // returning.
        QVERIFY(banco.schermata<SchermataLeaderboard>() != ritrovata.data());  // rebuilt
        QCOMPARE(righe(banco).size(), 5);
    }

    void ricalcolo_finisce_anche_fuori_dalla_schermata() {
        // The short archive finishes quickly, so the run ends while the info screen is showing.
        BancoProva banco(archivio_leaderboard);
        QuirenzaApp& app = banco.app();
        app.mostra_leaderboard_statistiche();
        banco.trova<QPushButton>("btn_ricalcola_statistiche")->click();
        // Leaves the leaderboard right after starting the run.
        app.mostra_info();
        auto* info = banco.schermata<SchermataInfo>();
        QVERIFY(info);
        QTRY_VERIFY_WITH_TIMEOUT(!app.ricalcolo_statistiche().in_corso(), ATTESA_RICALCOLO_MS);
        // The end of the run neither replaces the info screen nor switches back to the
        // leaderboard.
        QCOMPARE(banco.schermata<SchermataInfo>(), info);  // not replaced
        QCOMPARE(leggi_leaderboard(banco.db()).valore().size(), std::size_t{50});
        // The run finishing off-screen raises no alert.
        QVERIFY(banco.avvisi.empty());
    }
};

// QTEST_MAIN creates the application and runs the class; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestLeaderboard)
#include "test_leaderboard.moc"
