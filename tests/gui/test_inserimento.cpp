// SPDX-License-Identifier: GPL-3.0-or-later
// Manual draw entry as a user drives it: the badges while typing, the save with its message
// boxes, a refused date and a database that fails half-way.

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "banco_prova.h"
#include "base/tema.h"
#include "db/database.h"
#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/schema/schema.h"
#include "lavori/RicalcoloStatistiche.h"
#include "schermate/SchermataInserimento.h"

using namespace Qt::StringLiterals;

using namespace quirenza;

namespace {

// Badge text of a wheel field with nothing in it; tests use it for the starting state, for a field
// of spaces only, and to check that a saved field was reset.
const QString INCOMPLETO = QStringLiteral("🟡 Incompleto (0/5)");

// One stored draw, so that saving the same date and wheel has something to replace.
void archivio_con_una_estrazione(const std::string& db) {
    inizializza_schema(db);
    // The date is stored year-month-day, while the screen shows day/month/year: the question in
    // salvataggio_parziale shows this same draw as 10/12/2026.
    prova::scrivi_righe(db, {{"2026-12-10", "Bari", {1, 2, 3, 4, 5}}});
}

// Looks up the screen's widgets by object name through BancoProva::trova; data and salva are found
// once, in the constructor, so every test builds it only after the screen has been put on view.
struct Inserimento {
    explicit Inserimento(BancoProva& banco)
        : banco_(banco),
          data(banco.trova<QLineEdit>("entry_data_estrazione")),
          salva(banco.trova<QPushButton>("btn_salva_estrazione")) {}

    // The object name is built from the wheel name, e.g. "Roma" gives "entry_ruota_Roma"; it is
    // looked up again on each call rather than kept.
    QLineEdit* campo(const char* ruota) const {
        return banco_.trova<QLineEdit>((std::string("entry_ruota_") + ruota).c_str());
    }
    // Same naming as campo: "Roma" gives "badge_ruota_Roma".
    QLabel* badge(const char* ruota) const {
        return banco_.trova<QLabel>((std::string("badge_ruota_") + ruota).c_str());
    }
    // Types as the user does, so the field's own key handling runs.
    void digita(const char* ruota, const QString& testo) const {
        // Clearing first makes the typed text replace what the field held instead of being
        // appended to it.
        campo(ruota)->clear();
        QTest::keyClicks(campo(ruota), testo);
    }

    // Presses the button and waits for the work it starts on a worker to be delivered.
    bool premi_e_attendi(QPushButton* pulsante) const {
        pulsante->click();
        // The only sign that the work is done is the button being enabled again, so this relies on
        // the click disabling it; after 30 s it returns false and the caller's QVERIFY fails.
        return QTest::qWaitFor([pulsante] { return pulsante->isEnabled(); }, 30000);
    }
    bool salva_e_attendi() const { return premi_e_attendi(salva); }

    // A reference: the BancoProva must outlive this object, which every test keeps by declaring
    // both in the same scope.
    BancoProva& banco_;
    QLineEdit* data;
    QPushButton* salva;
};

// Badges are coloured through their palette, so the test reads WindowText and compares it with the
// expected hex colour.
QColor colore(const QLabel* etichetta) {
    return etichetta->palette().color(QPalette::WindowText);
}

// The defaulted == lets QCOMPARE on a QList of rows compare date, wheel and all five numbers field
// by field.
struct RigaSalvata {
    QString data;
    QString ruota;
    QList<int> numeri;
    bool operator==(const RigaSalvata&) const = default;
};

// Opens its own connection and reads every row, sorted by date then wheel, so expected lists must
// follow that order (Bari, Nazionale, Roma).
QList<RigaSalvata> righe_salvate(const std::string& db) {
    db::Connessione connessione(db);
    db::Istruzione leggi(connessione,
                         "SELECT data_estrazione, ruota, n1, n2, n3, n4, n5 FROM estrazioni_lotto "
                         "ORDER BY data_estrazione, ruota");
    QList<RigaSalvata> righe;
    while (leggi.passo()) {
        RigaSalvata riga{
            QString::fromStdString(leggi.testo(0)), QString::fromStdString(leggi.testo(1)), {}};
        // Columns 2 to 6 are n1 to n5, in the order the numbers were stored.
        for (int i = 2; i < 7; ++i)
            riga.numeri << static_cast<int>(leggi.intero(i));
        righe << riga;
    }
    return righe;
}

}  // namespace

class TestInserimento : public QObject {
    Q_OBJECT
private slots:
    // Applied once for the whole run, so badge colours and palettes come out as the app sets them.
    void initTestCase() { tema::applica(*qApp); }

    void schermata_iniziale() {
        BancoProva banco(archivio_con_una_estrazione);
        // Reaches the screen through the tools menu entry, by its visible text, rather than
        // calling mostra_inserimento_manuale directly.
        banco.app().gestisci_menu_tools(QStringLiteral("✍️ Inserimento Manuale Guidato"));
        QVERIFY(banco.schermata<SchermataInserimento>() != nullptr);
        const Inserimento schermata(banco);
        // The date field starts filled with today's date, as day/month/year.
        QCOMPARE(schermata.data->text(),
                 QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // The label names the one format the messages name.
        bool etichetta_trovata = false;
        // Scans every label under the main frame; the OR keeps the result true once one matches.
        for (const QLabel* etichetta : banco.main_frame()->findChildren<QLabel*>()) {
            etichetta_trovata =
                etichetta_trovata ||
                etichetta->text() == QStringLiteral("Data Estrazione (GG/MM/AAAA):");
        }
        QVERIFY(etichetta_trovata);
        int riga_precedente = -1;
        // One row per wheel, in RUOTE order; each row is checked for its field, placeholder,
        // width, starting badge and colour, and its label.
        for (const auto ruota : RUOTE) {
            const std::string nome(ruota);
            QLineEdit* campo = schermata.campo(nome.c_str());
            QVERIFY2(campo, nome.c_str());
            QCOMPARE(campo->placeholderText(), QStringLiteral("Es: 10 78 17 3 2"));
            QCOMPARE(campo->width(), 280);
            QCOMPARE(schermata.badge(nome.c_str())->text(), INCOMPLETO);
            QCOMPARE(colore(schermata.badge(nome.c_str())), QColor("#F59E0B"));
            // The row container's top-left corner mapped into main-frame coordinates; its y must
            // grow strictly from one wheel to the next.
            const int riga = campo->parentWidget()->mapTo(banco.main_frame(), QPoint()).y();
            QVERIFY2(riga > riga_precedente, nome.c_str());  // rows in the order of the wheels
            riga_precedente = riga;
            const auto* etichetta = campo->parentWidget()->findChild<QLabel*>();
            // The wheel name is padded to 12 characters before the colon: "Bari" becomes "Bari"
            // plus 8 spaces, then ":".
            QCOMPARE(etichetta->text(), QString::fromStdString(nome).leftJustified(12) + u':');
        }
    }

    // Each row gives typed text, expected badge and colour: green #10B981 for five valid numbers,
    // amber #F59E0B for a wrong count, red #EF4444 for range or duplicate errors.
    void badge_mentre_si_digita_data() {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("colore");
        const QString ok = QStringLiteral("🟢 OK (5/5 Validi)");
        const QString fuori = QStringLiteral("🔴 Errore: Num. Fuori Range (1-90)");
        QTest::newRow("spazi") << "10 78 17 3 2" << ok << "#10B981";
        QTest::newRow("virgole") << "10,78,17,3,2" << ok << "#10B981";
        QTest::newRow("trattini") << "10-78-17-3-2" << ok << "#10B981";
        // Spaces, commas and hyphens are all separators, in any mix or run, with leading blanks
        // ignored.
        QTest::newRow("separatori misti") << " 10 ,-78, 17--3 2" << ok << "#10B981";
        QTest::newRow("sei numeri") << "1 2 3 4 5 6"
                                    << "🟡 Inseriti 6/5 numeri"
                                    << "#F59E0B";
        // When nothing is a number, only the first three bad tokens are named, followed by an
        // ellipsis.
        QTest::newRow("solo lettere")
            << "a b c d e"
            << "🟡 Inseriti 0/5 numeri · «a», «b», «c»… non sono numeri"
            << "#F59E0B";
        // 91 and a repeated 4 in the same text: the range error is the one shown, not the
        // duplicate.
        QTest::newRow("91 e un doppione") << "91 4 4 5 6" << fuori << "#EF4444";
        QTest::newRow("zero") << "0 1 2 3 4" << fuori << "#EF4444";
        QTest::newRow("doppione") << "7 7 1 2 3"
                                  << "🔴 Errore: Num. Duplicati"
                                  << "#EF4444";
        // "5x" is not read as 5: it is named as a non-number and the other four still count as
        // valid.
        QTest::newRow("cifra e lettera") << "5x 1 2 3 4"
                                         << "🟡 Inseriti 4/5 numeri · «5x» non è un numero"
                                         << "#F59E0B";
        QTest::newRow("solo spazi") << "   " << INCOMPLETO << "#F59E0B";
    }

    void badge_mentre_si_digita() {
        QFETCH(QString, testo);
        QFETCH(QString, badge);
        QFETCH(QString, colore);
        // A fresh BancoProva for each data row, so no typing or saved state carries over from the
        // previous row.
        BancoProva banco(archivio_con_una_estrazione);
        banco.app().mostra_inserimento_manuale();
        const Inserimento schermata(banco);
        schermata.digita("Roma", testo);
        QCOMPARE(schermata.badge("Roma")->text(), badge);
        QCOMPARE(::colore(schermata.badge("Roma")), QColor(colore));
        // Bari is checked to prove typing in Roma's field leaves the other badges alone.
        QCOMPARE(schermata.badge("Bari")->text(), INCOMPLETO);  // other wheels untouched
    }

    // Tab from the date reaches the first wheel's field: no stop in between that would swallow
    // the numbers typed next.
    void tab_dalla_data_alla_prima_ruota() {
        BancoProva banco(archivio_con_una_estrazione);
        // The window is shown and exposed because Qt gives keyboard focus only to visible widgets,
        // and the Tab check reads QApplication::focusWidget.
        banco.app().show();
        QVERIFY(QTest::qWaitForWindowExposed(&banco.app()));
        banco.app().mostra_inserimento_manuale();
        const Inserimento schermata(banco);
        schermata.data->setFocus();
        QTest::keyClick(schermata.data, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), schermata.campo("Bari"));
        // Types into whatever has focus, so a stop between the date and Bari would leave Bari's
        // field empty.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1 2 3 4 5"));
        QCOMPARE(schermata.campo("Bari")->text(), QStringLiteral("1 2 3 4 5"));
    }

    void salvataggio_parziale_data() {
        QTest::addColumn<QString>("data");
        // The first two rows write the same date in both accepted formats and say yes to
        // replacing; the third says no.
        QTest::addColumn<bool>("risposta");  // to the question about the stored draw of Bari
        QTest::newRow("giorno/mese/anno, sostituisce") << "10/12/2026" << true;
        QTest::newRow("anno-mese-giorno, sostituisce") << "2026-12-10" << true;
        QTest::newRow("l'utente tiene quella salvata") << "10/12/2026" << false;
    }
    // Names the wheels saved and those refused; the refused keep their numbers to be mended.
    void salvataggio_parziale() {
        QFETCH(QString, data);
        QFETCH(bool, risposta);
        BancoProva banco(archivio_con_una_estrazione);
        // BancoProva answers every question box with this value and records the question in
        // domande.
        banco.risposta_alle_domande = risposta;
        banco.app().mostra_inserimento_manuale();
        const Inserimento schermata(banco);
        schermata.data->setText(data);
        schermata.digita("Bari", QStringLiteral("10-78,17 3 2"));  // Bari of that day is stored
        // Milano has only four numbers and Napoli repeats 5, so both must be refused; Roma and
        // Nazionale are valid and have nothing stored that day.
        schermata.digita("Milano", QStringLiteral("1 2 3 4"));
        schermata.digita("Roma", QStringLiteral("90 89 88 87 86"));
        schermata.digita("Napoli", QStringLiteral("5 5 6 7 8"));
        schermata.digita("Nazionale", QStringLiteral("11 22 33 44 55"));
        QVERIFY(schermata.salva_e_attendi());

        // Only one question, even with three valid wheels: only Bari clashes with a stored draw.
        QCOMPARE(banco.domande.size(), std::size_t{1});
        QCOMPARE(banco.domande.front().titolo, QStringLiteral("Estrazione già in archivio"));
        // The question shows what is stored and what would replace it.
        QCOMPARE(banco.domande.front().testo,
                 QStringLiteral("L'archivio ha già l'estrazione del 10/12/2026 per:\n"
                                "BARI: salvati 01 02 03 04 05 → nuovi 10 78 17 03 02\n"
                                "Sostituire i numeri salvati con quelli inseriti?"));
        // Saying no saves nothing at all, not even Roma and Nazionale, shows no message and leaves
        // the typed numbers in place.
        if (!risposta) {
            QVERIFY(banco.avvisi.empty());
            QCOMPARE(righe_salvate(banco.db()),
                     (QList<RigaSalvata>{{u"2026-12-10"_s, u"Bari"_s, {1, 2, 3, 4, 5}}}));
            QCOMPARE(schermata.campo("Roma")->text(), QStringLiteral("90 89 88 87 86"));
            return;
        }
        // Saying yes gives a single warning, not a success message, because some wheels were
        // refused.
        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        QCOMPARE(banco.avvisi.front().tipo, QuirenzaApp::TipoAvviso::Avvertimento);
        QCOMPARE(banco.avvisi.front().titolo, QStringLiteral("Salvataggio Parziale"));
        QCOMPARE(
            banco.avvisi.front().testo,
            QStringLiteral("✅ Registrate 3 ruote per la data 10/12/2026: Bari, Roma, "
                           "Nazionale.\n⚠️ Da correggere, non registrate: Milano, Napoli."));
        // Bari appears once with the new numbers: the stored row is replaced, not kept alongside.
        const QList<RigaSalvata> attese = {
            {u"2026-12-10"_s, u"Bari"_s, {10, 78, 17, 3, 2}},
            {u"2026-12-10"_s, u"Nazionale"_s, {11, 22, 33, 44, 55}},
            {u"2026-12-10"_s, u"Roma"_s, {90, 89, 88, 87, 86}},
        };
        QCOMPARE(righe_salvate(banco.db()), attese);
        // Saved fields are emptied and their badges reset, while refused ones keep their text and
        // the badge that explains the refusal.
        for (const char* ruota : {"Bari", "Roma", "Nazionale"}) {
            QVERIFY2(schermata.campo(ruota)->text().isEmpty(), ruota);
            QCOMPARE(schermata.badge(ruota)->text(), INCOMPLETO);
        }
        QCOMPARE(schermata.campo("Milano")->text(), QStringLiteral("1 2 3 4"));
        QCOMPARE(schermata.badge("Milano")->text(), QStringLiteral("🟡 Inseriti 4/5 numeri"));
        QCOMPARE(schermata.campo("Napoli")->text(), QStringLiteral("5 5 6 7 8"));
        QCOMPARE(schermata.badge("Napoli")->text(), QStringLiteral("🔴 Errore: Num. Duplicati"));
        // The date field keeps exactly what was typed, in either format.
        QCOMPARE(schermata.data->text(), data);
        // The other screens see the new draw at once.
        const auto storico =
            LottoCacheManager().get_estrazioni_ruota(Ruota::di("Nazionale"), banco.db());
        QVERIFY(storico && storico->size() == 1);
        // A new LottoCacheManager reads the database here; one Nazionale draw whose first number
        // is 11 shows the typed order survived the save.
        QCOMPARE(int(storico->front().numeri[0]), 11);
    }

    void salvataggio_di_una_ruota_nuova() {
        BancoProva banco(archivio_con_una_estrazione);
        banco.app().mostra_inserimento_manuale();
        const Inserimento schermata(banco);
        schermata.data->setText(QStringLiteral("11/12/2026"));
        schermata.digita("Roma", QStringLiteral("1 2 3 4 5"));
        // Enter in a wheel's field saves like the button.
        QTest::keyClick(schermata.campo("Roma"), Qt::Key_Return);
        QVERIFY(!schermata.salva->isEnabled());  // no second save while this one runs
        // Waits up to 30 s for the save to finish and re-enable the button.
        QTRY_VERIFY_WITH_TIMEOUT(schermata.salva->isEnabled(), 30000);
        QVERIFY(banco.domande.empty());  // nothing stored to replace
        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        QCOMPARE(banco.avvisi.front().tipo, QuirenzaApp::TipoAvviso::Informazione);
        QCOMPARE(banco.avvisi.front().titolo, QStringLiteral("Salvataggio Riuscito"));
        // Singular wording for one wheel: "Registrata 1 ruota", against "Registrate 3 ruote" in
        // salvataggio_parziale.
        QCOMPARE(banco.avvisi.front().testo,
                 QStringLiteral("✅ Registrata 1 ruota per la data 11/12/2026: Roma."));
        QVERIFY(schermata.campo("Roma")->text().isEmpty());
    }

    void salvataggio_rifiutato_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("roma");
        QTest::addColumn<QString>("testo");
        // Expected messages come from problema_data_estrazione with today's date, the function the
        // screen asks, and the optional is dereferenced, so every date listed below must be one it
        // refuses.
        const auto data_errata = [](const QString& data) {
            return QString::fromStdString(
                *problema_data_estrazione(data.toStdString(), data_locale_oggi()));
        };
        const QString domani = QDate::currentDate().addDays(1).toString(Qt::ISODate);
        // A valid date with only three numbers for Roma: the message adds the list of refused
        // wheels.
        QTest::newRow("nessuna ruota valida")
            << "2026-12-11"
            << "1 2 3"
            << "Nessuna ruota valida da salvare. Verifica i numeri inseriti.\n"
               "Da correggere, non registrate: Roma.";
        // A day missing from November, a day missing from February, an empty date, tomorrow, and
        // two more dates each expected to be refused.
        for (const QString& data :
             {QStringLiteral("31/11/2026"), QStringLiteral("2026-02-30"), QString(), domani,
              QStringLiteral("2062-03-03"), QStringLiteral("1870-12-31")}) {
            QTest::newRow(qPrintable(QStringLiteral("data rifiutata: ") + data))
                << data << "1 2 3 4 5" << data_errata(data);
        }
        // The generated messages are not checked word for word; this pins the wording for a future
        // date.
        QVERIFY(data_errata(domani).contains(QStringLiteral("successiva a oggi")));
    }

    void salvataggio_rifiutato() {
        QFETCH(QString, data);
        QFETCH(QString, roma);
        QFETCH(QString, testo);
        BancoProva banco(archivio_con_una_estrazione);
        banco.app().mostra_inserimento_manuale();
        const Inserimento schermata(banco);
        schermata.data->setText(data);
        schermata.digita("Roma", roma);
        // The badge is read before saving so the check at the end proves the refused save did not
        // reset it.
        const QString badge = schermata.badge("Roma")->text();
        QVERIFY(schermata.salva_e_attendi());

        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        QCOMPARE(banco.avvisi.front().tipo, QuirenzaApp::TipoAvviso::Avvertimento);
        QCOMPARE(banco.avvisi.front().titolo, QStringLiteral("Attenzione"));
        QCOMPARE(banco.avvisi.front().testo, testo);
        // Only the row written by archivio_con_una_estrazione remains: a refused save writes
        // nothing.
        QCOMPARE(righe_salvate(banco.db()).size(), 1);
        QCOMPARE(schermata.campo("Roma")->text(), roma);
        QCOMPARE(schermata.badge("Roma")->text(), badge);
    }

    void eliminazione_della_data_data() {
        QTest::addColumn<QString>("ruota");
        QTest::addColumn<bool>("risposta");
        QTest::addColumn<int>("rimaste");
        QTest::addColumn<QString>("domanda");
        QTest::addColumn<QString>("esito");
        // Three 2062 rows plus the stored 2026 row make four: deleting Roma leaves 3, deleting all
        // wheels leaves 1, saying no leaves 4.
        QTest::newRow("una ruota")
            << "Roma" << true << 3
            << "Eliminare l'estrazione del 03/03/2062 sulla ruota di Roma?\n"
               "L'operazione non si può annullare."
            << "🗑️ Estrazioni eliminate: 1 del 03/03/2062 sulla ruota di Roma.";
        QTest::newRow("tutte le ruote")
            << "Tutte le Ruote" << true << 1
            << "Eliminare l'estrazione del 03/03/2062 su tutte le "
               "ruote?\nL'operazione non si può annullare."
            << "🗑️ Estrazioni eliminate: 3 del 03/03/2062 su tutte le "
               "ruote.";
        // An empty expected outcome marks the row where the user says no, so no message follows
        // the question.
        QTest::newRow("l'utente ci ripensa") << "Tutte le Ruote" << false << 4
                                             << "Eliminare l'estrazione del 03/03/2062 su tutte le "
                                                "ruote?\nL'operazione non si può annullare."
                                             << QString();
    }
    // A draw with a mistyped future date, stored by an older version, goes away from here.
    void eliminazione_della_data() {
        QFETCH(QString, ruota);
        QFETCH(bool, risposta);
        QFETCH(int, rimaste);
        QFETCH(QString, domanda);
        QFETCH(QString, esito);
        BancoProva banco(archivio_con_una_estrazione);
        // Written straight into the database, past the date check that would refuse 2062 on a
        // save.
        prova::scrivi_righe(banco.db(), {{"2062-03-03", "Bari", {1, 2, 3, 4, 5}},
                                         {"2062-03-03", "Roma", {1, 2, 3, 4, 5}},
                                         {"2062-03-03", "Milano", {1, 2, 3, 4, 5}}});
        banco.risposta_alle_domande = risposta;
        banco.app().mostra_inserimento_manuale();
        const Inserimento schermata(banco);
        schermata.data->setText(QStringLiteral("2062-03-03"));
        // Picks one wheel, or "Tutte le Ruote" for every wheel stored that day.
        banco.trova<QComboBox>("combo_ruota_elimina")->setCurrentText(ruota);
        QVERIFY(schermata.premi_e_attendi(banco.trova<QPushButton>("btn_elimina_estrazione")));

        QCOMPARE(banco.domande.size(), std::size_t{1});
        QCOMPARE(banco.domande.front().testo, domanda);
        QCOMPARE(righe_salvate(banco.db()).size(), rimaste);
        if (esito.isEmpty()) {
            QVERIFY(banco.avvisi.empty());
            return;
        }
        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        QCOMPARE(banco.avvisi.front().testo, esito);
        const auto storico =
            LottoCacheManager().get_estrazioni_ruota(Ruota::di("Bari"), banco.db());
        // Bari keeps both its 2026 and 2062 draws when only Roma is deleted, and keeps only 2026
        // when all wheels are; a new LottoCacheManager reads this from the database.
        QCOMPARE(storico->size(), ruota == QStringLiteral("Roma") ? 2U : 1U);
    }

    void eliminazione_con_data_errata_non_chiede_nulla() {
        BancoProva banco(archivio_con_una_estrazione);
        banco.app().mostra_inserimento_manuale();
        const Inserimento schermata(banco);
        schermata.data->setText(QStringLiteral("31/11/2026"));
        // Clicks without waiting: the warning is checked right away, so a bad date has to be
        // reported during the click itself, before anything runs elsewhere.
        banco.trova<QPushButton>("btn_elimina_estrazione")->click();
        QVERIFY(banco.domande.empty());
        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        QCOMPARE(banco.avvisi.front().tipo, QuirenzaApp::TipoAvviso::Avvertimento);
        QCOMPARE(righe_salvate(banco.db()).size(), 1);
    }

    // The save and the leaderboard recomputation it calls for run off the window's thread: on
    // histories long enough for the recomputation to last a good while, the window's thread never
    // works longer than 50 ms between two beats of a heartbeat timer. Its time on a core is
    // measured, not the time between beats, which a busy machine stretches on its own.
    void salvataggio_lascia_la_finestra_libera() {
        // A synthetic archive, so the histories are long enough for the recomputation to take a
        // while.
        BancoProva banco([](const std::string& db) { prova::scrivi_archivio_sintetico(db); });
        // Yes to any question, so a draw already stored for that day cannot block the save.
        banco.risposta_alle_domande = true;
        banco.app().mostra_inserimento_manuale();
        const Inserimento schermata(banco);
        // Yesterday, so the date is never refused as lying in the future.
        schermata.data->setText(QDate::currentDate().addDays(-1).toString(u"dd/MM/yyyy"_s));
        schermata.digita("Roma", QStringLiteral("1 2 3 4 5"));
        RicalcoloStatistiche& ricalcolo = banco.app().ricalcolo_statistiche();
        // Counts completato signals; exactly one must arrive before the test ends.
        QSignalSpy concluso(&ricalcolo, &RicalcoloStatistiche::completato);

        // The player clicks a screen already on view: its first paint (some 30 ms for the window
        // and the new screen) is no part of the save.
        QTest::qWait(200);
        // Built after the 200 ms wait, so the heartbeat measures only the save and the
        // recomputation.
        const BattitoFinestra battito;
        schermata.salva->click();
        // Right after the click, either the recomputation is running or the save still holds the
        // button disabled.
        QVERIFY(ricalcolo.in_corso() || !schermata.salva->isEnabled());
        // Waits up to 120 s for both the save to finish and the recomputation to signal completion
        // once.
        QTRY_VERIFY_WITH_TIMEOUT(schermata.salva->isEnabled() && concluso.size() == 1, 120000);

        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        QCOMPARE(banco.avvisi.front().titolo, QStringLiteral("Salvataggio Riuscito"));
        QVERIFY2(battito.lavoro_massimo() < std::chrono::milliseconds(50),
                 battito.in_millisecondi().constData());
        // The recomputation saw the new draw: the leaderboard was written after the save.
        QVERIFY(!ricalcolo.in_corso());
    }

    // Nothing stored that day: said at once, with no question before it.
    void eliminazione_senza_nulla_da_eliminare_non_chiede() {
        BancoProva banco(archivio_con_una_estrazione);
        banco.risposta_alle_domande = true;
        banco.app().mostra_inserimento_manuale();
        const Inserimento schermata(banco);
        // Only 10/12/2026 is stored, so Bari has nothing on the 11th.
        schermata.data->setText(QStringLiteral("11/12/2026"));
        banco.trova<QComboBox>("combo_ruota_elimina")->setCurrentText(QStringLiteral("Bari"));
        QVERIFY(schermata.premi_e_attendi(banco.trova<QPushButton>("btn_elimina_estrazione")));
        QVERIFY(banco.domande.empty());
        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        QCOMPARE(banco.avvisi.front().testo,
                 QStringLiteral("Nessuna estrazione del 11/12/2026 sulla ruota di Bari da "
                                "eliminare."));
        QCOMPARE(righe_salvate(banco.db()).size(), 1);
    }

    void guasto_del_database_non_lascia_nulla_a_meta() {
        BancoProva banco(archivio_con_una_estrazione);
        banco.app().mostra_inserimento_manuale();
        // A separate, short-lived connection adds a trigger that aborts every insert for Roma,
        // after the screen is shown.
        db::Connessione(banco.db())
            .esegui(
                "CREATE TRIGGER rifiuta_roma BEFORE INSERT ON estrazioni_lotto "
                "WHEN NEW.ruota = 'Roma' BEGIN SELECT RAISE(ABORT, 'ruota bloccata'); END");
        const Inserimento schermata(banco);
        // Milano's insert would succeed alone; the row count staying at 1 shows it was undone
        // together with Roma's failure.
        schermata.digita("Milano", QStringLiteral("1 2 3 4 5"));
        schermata.digita("Roma", QStringLiteral("6 7 8 9 10"));
        QVERIFY(schermata.salva_e_attendi());

        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        QCOMPARE(banco.avvisi.front().tipo, QuirenzaApp::TipoAvviso::Errore);
        QCOMPARE(banco.avvisi.front().titolo, QStringLiteral("Errore Database"));
        // The database's own abort text reaches the error message; on failure the full text is
        // printed.
        QVERIFY2(banco.avvisi.front().testo.contains(QStringLiteral("ruota bloccata")),
                 qPrintable(banco.avvisi.front().testo));
        QCOMPARE(righe_salvate(banco.db()).size(), 1);
        // Both fields keep their numbers, so the user can retry without typing again.
        QCOMPARE(schermata.campo("Milano")->text(), QStringLiteral("1 2 3 4 5"));
        QCOMPARE(schermata.campo("Roma")->text(), QStringLiteral("6 7 8 9 10"));
    }
};

// QTEST_MAIN creates the application and runs the private slots; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestInserimento)
#include "test_inserimento.moc"
