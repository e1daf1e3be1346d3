// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen at 1600x900, 1366x768, 1280x720 and 1024x640 (the smallest window): no text cut
// by a widget too small for it, no widget outside its parent, no screen that needs scrolling,
// every control inside the window.
// With QUIRENZA_CARTELLA_SCHERMATE set, each screen is also saved there as a PNG
// (scripts/screenshot-main runs this under a virtual X server).

#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "banco_prova.h"
#include "base/tema.h"
#include "emoji_a_colori.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "lavori/SincronizzazioneArchivio.h"
#include "schermate_di_prova.h"
#include "zip_prova.h"

namespace {

// How much wider than the space inside its border and padding the button's text is when drawn
// with its emoji in colour (0 when it fits).
int testo_oltre_il_bordo(const QPushButton* pulsante) {
    // The option is filled as the style would fill it to paint this button: initFrom takes the
    // widget's rect, state, palette and font metrics. The text and the HasMenu feature are then
    // set so that the contents rectangle leaves room for a menu arrow when the button has a menu.
    QStyleOptionButton opzione;
    opzione.initFrom(pulsante);
    opzione.text = pulsante->text();
    if (pulsante->menu()) opzione.features = QStyleOptionButton::HasMenu;
    // SE_PushButtonContents is the area left inside the button's frame and padding. The drawn text
    // has to fit in its width.
    const QRect contenuto =
        pulsante->style()->subElementRect(QStyle::SE_PushButtonContents, &opzione, pulsante);
    // A doubled "&&" in a button's text is drawn as a single "&". Measuring the raw string would
    // add the width of a character that never appears on screen.
    const QString visibile =
        QString(pulsante->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
    // The text's advance is measured with its emoji drawn in colour. For example, a 130 px text in
    // a 118 px contents area gives 12, and a 100 px text gives 0.
    return std::max(0,
                    caratteri::larghezza_con_emoji(pulsante->font(), visibile) - contenuto.width());
}

// The same for a one-line plain-text label.
int etichetta_oltre_il_bordo(const QLabel* etichetta) {
    const QString testo = etichetta->text();
    // Wrapped, multi-line or rich-text labels have no single-line width to compare against, so
    // they count as fitting here. Wrapped labels are checked by height in widget_tagliati instead.
    if (etichetta->wordWrap() || testo.contains(u'\n') || Qt::mightBeRichText(testo)) return 0;
    // contentsRect leaves out the label's margins and frame, which is the width actually available
    // for the text.
    return std::max(0, caratteri::larghezza_con_emoji(etichetta->font(), testo) -
                           etichetta->contentsRect().width());
}

// Widgets whose own content does not fit in the space the layout gave them.
QStringList widget_tagliati(QWidget* radice) {
    QStringList tagliati;
    // findChildren is recursive, so every widget under the root is checked, however deeply it is
    // nested.
    for (QWidget* widget : radice->findChildren<QWidget*>()) {
        // Widgets hidden relative to the root are skipped, such as those on tab pages that are not
        // shown. Their geometry is not laid out for the current screen.
        if (!widget->isVisibleTo(radice)) continue;
        auto* etichetta = qobject_cast<QLabel*>(widget);
        const bool con_testo = etichetta != nullptr || qobject_cast<QAbstractButton*>(widget) ||
                               qobject_cast<QComboBox*>(widget);
        // Only labels, buttons and combo boxes carry text that can be cut. Every other widget is
        // passed over.
        if (!con_testo) continue;
        // A word-wrapped label may be as narrow as the layout makes it, because its text wraps. It
        // only needs the height its text takes at its current width, so the needed width is 0.
        // Every other widget must reach its sizeHint in both dimensions.
        const QSize serve = etichetta && etichetta->wordWrap()
                                ? QSize(0, etichetta->heightForWidth(etichetta->width()))
                                : widget->sizeHint();
        const QWidget* genitore = widget->parentWidget();
        // The geometry is in the parent's coordinates, so it is compared with the parent's own
        // rect. A widget without a parent widget counts as inside.
        const bool dentro = genitore == nullptr || genitore->rect().contains(widget->geometry());
        const auto* pulsante = qobject_cast<QAbstractButton*>(widget);
        const auto* pulsante_testo = qobject_cast<QPushButton*>(widget);
        // Only push buttons and labels get the pixel check of their drawn text. Other buttons and
        // combo boxes rely on the size-hint comparison alone.
        const int oltre = pulsante_testo ? testo_oltre_il_bordo(pulsante_testo)
                          : etichetta    ? etichetta_oltre_il_bordo(etichetta)
                                         : 0;
        // A widget is reported on any one of four failures: narrower than it needs, shorter than
        // it needs, sticking out of its parent, or text running past its border.
        if (widget->width() < serve.width() || widget->height() < serve.height() || !dentro ||
            oltre > 0) {
            // Each entry reads, for example, "QLabel 'Totale' 80x20 < 95x20 (testo 15 px oltre il
            // bordo)". The text part is empty for widgets that are neither labels nor buttons.
            tagliati << QStringLiteral("%1 '%2' %3x%4 < %5x%6")
                                .arg(QString::fromLatin1(widget->metaObject()->className()),
                                     etichetta  ? etichetta->text()
                                     : pulsante ? pulsante->text()
                                                : QString())
                                .arg(widget->width())
                                .arg(widget->height())
                                .arg(serve.width())
                                .arg(serve.height()) +
                            (oltre > 0 ? QStringLiteral(" (testo %1 px oltre il bordo)").arg(oltre)
                                       : QString());
        }
    }
    return tagliati;
}

// A screen that fits shows without scroll bars, and each of its controls lies inside the window
// (controls inside lists and tables of their own scroll with them and are left out).
QStringList fuori_misura(QWidget* finestra) {
    QStringList problemi;
    auto* area = finestra->findChild<QScrollArea*>(QStringLiteral("scorrimento_contenuto"));
    // Windows without the content scroll area named here add no problems, for example dialogs,
    // message boxes and menus.
    if (area == nullptr) return problemi;
    // A scroll bar's maximum above 0 means the bar can move. That only happens when the content is
    // larger than the viewport in that direction.
    if (area->horizontalScrollBar()->maximum() > 0 || area->verticalScrollBar()->maximum() > 0) {
        // The message compares the content's minimum size hint with the viewport size, for example
        // "serve 1100x700, c'è 1000x640".
        problemi << QStringLiteral("la schermata scorre: serve %1x%2, c'è %3x%4")
                        .arg(area->widget()->minimumSizeHint().width())
                        .arg(area->widget()->minimumSizeHint().height())
                        .arg(area->viewport()->width())
                        .arg(area->viewport()->height());
    }
    // The part of the scroll area's content that is on screen, in window coordinates, so that it
    // can be compared directly with each control's position.
    const QRect visibile(area->viewport()->mapTo(finestra, QPoint()), area->viewport()->size());
    for (QWidget* widget : finestra->findChildren<QWidget*>()) {
        // Only controls the user acts on are checked: buttons, combo boxes and line edits.
        const bool comando = qobject_cast<QAbstractButton*>(widget) ||
                             qobject_cast<QComboBox*>(widget) || qobject_cast<QLineEdit*>(widget);
        if (!comando || !widget->isVisibleTo(finestra)) continue;
        bool in_un_elenco = false;
        // The walk goes up the parents and stops at the content scroll area. Any scroll area met
        // before it, such as a list, table or text view, scrolls its own children, so they may lie
        // outside the window legitimately.
        for (QWidget* su = widget->parentWidget(); su && su != area; su = su->parentWidget())
            in_un_elenco = in_un_elenco || qobject_cast<QAbstractScrollArea*>(su) != nullptr;
        if (in_un_elenco) continue;
        // The control's rectangle is mapped into window coordinates, which the window rect and the
        // visible viewport are also in.
        const QRect dove(widget->mapTo(finestra, QPoint()), widget->size());
        const bool nel_contenuto = area->isAncestorOf(widget);
        // Every control must lie within the window. Controls inside the scrolled content must also
        // lie in the part of the viewport that is showing, so a control that has scrolled out of
        // view is reported.
        if (!finestra->rect().contains(dove) || (nel_contenuto && !visibile.contains(dove))) {
            const auto* pulsante = qobject_cast<QAbstractButton*>(widget);
            problemi << QStringLiteral("%1 '%2' fuori dalla finestra")
                            .arg(QString::fromLatin1(widget->metaObject()->className()),
                                 pulsante ? pulsante->text() : widget->objectName());
        }
    }
    return problemi;
}

// Runs both checks on a window or widget and fails the test with every problem found in one
// message.
void controlla(QWidget* finestra, const QString& nome) {
    // Pending layout and paint events are processed first, so sizes and scroll-bar ranges match
    // what the screen actually shows.
    QCoreApplication::processEvents();
    // The name is built from the top-level window's size, for example "wizard_1366x768". Dialogs
    // and menus are measured on their own window.
    const QString etichetta = nome + QLatin1Char('_') +
                              QString::number(finestra->window()->width()) + QLatin1Char('x') +
                              QString::number(finestra->window()->height());
    // Saving comes before the verification, so the picture of a failing screen is written too.
    salva_se_richiesto(finestra, etichetta);
    // Cut text and out-of-bounds controls are joined into one list, and then into one message
    // separated by "; ".
    const QStringList tagliati = widget_tagliati(finestra) + fuori_misura(finestra);
    QVERIFY2(tagliati.isEmpty(),
             qPrintable(etichetta + QStringLiteral(": ") + tagliati.join(QStringLiteral("; "))));
}

// The month labels under the audit chart stand apart: each narrower than the gap between two
// ticks, with room to spare.
void date_distanziate(BancoProva& banco) {
    // Finds the chart view, its first horizontal axis and the axis as a date axis. The test fails
    // at the first one missing.
    auto* vista = banco.trova<QChartView>("grafico_audit");
    QVERIFY(vista);
    const auto assi = vista->chart()->axes(Qt::Horizontal);
    QVERIFY(!assi.isEmpty());
    auto* asse = qobject_cast<QDateTimeAxis*>(assi.front());
    QVERIFY(asse);
    const QFontMetrics metriche(asse->labelsFont());
    // The widest label is taken from the first and last dates, each formatted with the axis's own
    // format and measured in the axis's label font.
    const int etichetta =
        std::max(metriche.horizontalAdvance(asse->min().toString(asse->format())),
                 metriche.horizontalAdvance(asse->max().toString(asse->format())));
    // The gap between ticks is the plot width divided by the number of intervals. For example, 800
    // px and 5 ticks give 200 px. A 70 px label needs 105 px, which is under 200, so it passes.
    const double intervallo = vista->chart()->plotArea().width() / (asse->tickCount() - 1);
    QVERIFY2(
        etichetta * 1.5 < intervallo,
        qPrintable(QStringLiteral("etichette di %1 px ogni %2 px").arg(etichetta).arg(intervallo)));
}

// The short archive with its leaderboard computed, and a few bets.
void prepara_archivio_e_registro(const std::string& db) {
    // The schema and the leaderboard are computed on top of the short archive, and each step has
    // to succeed before any bets are recorded.
    archivio_breve(db);
    QVERIFY(quirenza::inizializza_schema(db));
    QVERIFY(quirenza::ricalcola_leaderboard(db));
    // Three bets on different wheels: one recorded with a stop-loss loss, one with a win and an
    // amount, and one with no outcome argument.
    registra_giocata(db, giocata("Nazionale", 6, 6, 123.5, "PERSA (STOP-LOSS)"));
    registra_giocata(db, giocata("Milano", 2, 4, 17.0, "VINTA (Colpo 2)", 4370.0));
    registra_giocata(db, giocata("Bari", 3, 5, 1234.5));
}

// The archive the maximised screens are photographed on: the synthetic one with a few bets, or
// what QUIRENZA_ARCHIVIO_SCHERMATE names: "vuoto" for an empty archive, otherwise a database
// file (a player's real archive), of which the test uses a copy.
std::function<void(const std::string&)> archivio_da_fotografare() {
    const QString scelta = qEnvironmentVariable("QUIRENZA_ARCHIVIO_SCHERMATE");
    // When the variable is unset or empty, the synthetic archive with its bets is used.
    if (scelta.isEmpty()) return prepara_archivio_e_registro;
    // "vuoto" returns an empty std::function, so the test bench gets no preparation step.
    if (scelta == QStringLiteral("vuoto")) return {};
    // Any other value is taken as a file path and captured by value. copy_file copies it onto the
    // test database, so the original file is never written. With default options, copy_file throws
    // if the destination already exists.
    return [origine = scelta.toStdString()](const std::string& db) {
        std::filesystem::copy_file(origine, db);
    };
}

}  // namespace

// Qt Test class that measures every screen at several window sizes and, when asked, photographs
// them maximised on a real screen.
class TestAspetto : public QObject {
    Q_OBJECT
    static void misure() {
        // The data function's single column is the window size, and each row runs the whole test
        // body once at that size.
        QTest::addColumn<QSize>("misura");
        // Four sizes, each row named after its dimensions, for example "1280x720". The last size
        // is the smallest window.
        for (const QSize misura :
             {QSize(1600, 900), QSize(1366, 768), QSize(1280, 720), QSize(1024, 640)}) {
            QTest::newRow(
                qPrintable(QStringLiteral("%1x%2").arg(misura.width()).arg(misura.height())))
                << misura;
        }
    }

private slots:
    // The theme is applied once before any test. Fonts and palette then match the real
    // application, and every measurement depends on them.
    void initTestCase() { tema::applica(*qApp); }

    // Both screen tests share the same four sizes through misure.
    void ogni_schermata_entra_nella_finestra_data() { misure(); }
    void ogni_schermata_entra_nella_finestra() {
        QFETCH(QSize, misura);
        // Each row builds a fresh bench on the archive with bets, so every size starts from the
        // same data.
        BancoProva banco(prepara_archivio_e_registro);
        QuirenzaApp& app = banco.app();
        // The window is brought to the row's size before any screen is measured.
        banco.a_misura(misura);

        // The wizard is waited for first, then the traffic-light label, for up to 30 seconds.
        // While the label still starts with the hourglass, its final text and size are unknown.
        QVERIFY(banco.attendi_wizard());
        auto* semaforo = banco.trova<QLabel>("lbl_semaforo");
        QTRY_VERIFY_WITH_TIMEOUT(!semaforo->text().startsWith(QStringLiteral("⏳")), 30000);
        // The method line grows by the chance comparison when its worker ends; measured
        // before that, its height would follow a text about to change.
        auto* metodo = banco.trova<QLabel>("lbl_metodo_suggerito_info");
        QTRY_VERIFY_WITH_TIMEOUT(!metodo->text().contains(QStringLiteral("⏳")), 30000);
        // Generating a ticket changes the wizard's content. The screen is measured once the
        // "btn_si" button becomes enabled.
        banco.trova<QPushButton>("btn_genera")->click();
        QTRY_VERIFY_WITH_TIMEOUT(banco.trova<QPushButton>("btn_si")->isEnabled(), 30000);
        controlla(&app, QStringLiteral("wizard"));

        app.mostra_crm_giocate();
        controlla(&app, QStringLiteral("registro"));
        banco.trova<QPushButton>("btn_prossimo_colpo")->click();
        // The next-shot popup is a separate dialog. It is measured as its own window only after it
        // is exposed, so its layout has been done.
        auto* popup = banco.trova<QDialog>("popup_prossimo_colpo");
        QVERIFY(popup);
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        controlla(popup, QStringLiteral("popup_prossimo_colpo"));
        popup->close();

        app.mostra_info();
        controlla(&app, QStringLiteral("info"));

        app.mostra_leaderboard_statistiche();
        controlla(&app, QStringLiteral("leaderboard"));
        app.mostra_statistiche_archivio();
        controlla(&app, QStringLiteral("statistiche_archivio"));
        banco.app().mostra_la_mia_schedina();
        // The ticket screen is filled in before measuring, so its results take up their real room.
        compila_e_verifica_schedina(banco);
        controlla(&app, QStringLiteral("schedina"));
        banco.trova<QPushButton>("btn_storico")->click();
        controlla(&app, QStringLiteral("schedina_storico"));
        app.mostra_sistemi();
        // Twenty numbers and a one-second limit give the systems screen a full result. The
        // calculate button becoming enabled again marks the end of the calculation.
        banco.trova<QLineEdit>("entry_numeri_sistema")
            ->setText(QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20"));
        banco.trova<QSpinBox>("spin_secondi_sistema")->setValue(1);
        banco.trova<QPushButton>("btn_calcola_sistema")->click();
        QTRY_VERIFY_WITH_TIMEOUT(banco.trova<QPushButton>("btn_calcola_sistema")->isEnabled(),
                                 30000);
        controlla(&app, QStringLiteral("sistemi"));
        banco.trova<QPushButton>("btn_storico_sistema")->click();
        // The history is loaded when its text no longer starts with the hourglass. The second tab
        // is then shown, so the history page itself is measured.
        QTRY_VERIFY_WITH_TIMEOUT(!banco.trova<QPlainTextEdit>("txt_esito_sistema")
                                      ->toPlainText()
                                      .startsWith(QStringLiteral("⏳")),
                                 30000);
        banco.trova<QTabWidget>("schede_sistema")->setCurrentIndex(1);
        controlla(&app, QStringLiteral("sistemi_storico"));
        app.mostra_audit_suggeritore();
        // The audit screen is measured with both chart kinds: the default one, then index 1 of the
        // chart-kind combo. Each time, the date labels are also checked after the success message.
        banco.trova<QPushButton>("btn_genera_grafico")->click();
        QTRY_COMPARE_WITH_TIMEOUT(banco.trova<QLabel>("lbl_status_audit")->text(),
                                  QStringLiteral("✅ Grafico Generato con Successo!"), 30000);
        controlla(&app, QStringLiteral("audit"));
        date_distanziate(banco);
        banco.trova<QComboBox>("var_tipo_grafico")->setCurrentIndex(1);
        banco.trova<QPushButton>("btn_genera_grafico")->click();
        QTRY_COMPARE_WITH_TIMEOUT(banco.trova<QLabel>("lbl_status_audit")->text(),
                                  QStringLiteral("✅ Grafico Generato con Successo!"), 30000);
        controlla(&app, QStringLiteral("audit_stasi"));
        date_distanziate(banco);

        // The web update screen after a file import that brought one newer draw.
        app.aggiorna_db_web();
        // The import file sits next to the test database. Its single line holds a date, a wheel
        // code and five numbers, separated by tabs.
        banco.file_scelto = QString::fromStdString(banco.db() + ".storico.txt");
        quirenza::prova::scrivi_file(banco.file_scelto.toStdString(),
                                     "2026/12/15\tBA\t1\t2\t3\t4\t5\n");
        banco.trova<QPushButton>("btn_importa_file")->click();
        // The screen is measured only after the archive synchronisation has stopped running, so
        // the import's outcome is on screen.
        QTRY_VERIFY_WITH_TIMEOUT(!app.sincronizzazione_archivio().in_corso(), 30000);
        controlla(&app, QStringLiteral("aggiornamento_web"));

        // The quick-start guide opens as its own dialog. It is checked once exposed and then
        // closed.
        app._apri_manuali();
        auto* guida = banco.trova<QDialog>("finestra_quickstart");
        QVERIFY(guida);
        QVERIFY(QTest::qWaitForWindowExposed(guida));
        controlla(guida, QStringLiteral("quickstart"));
        guida->close();

        // Message boxes and the navigation menus share the dark palette.
        QMessageBox avviso(QMessageBox::Information, QStringLiteral("CRM Aggiornato"),
                           QStringLiteral("Verificate ed elaborate 3 schedine con l'ultima "
                                          "estrazione.\n1 schedine in attesa di una nuova "
                                          "estrazione."),
                           QMessageBox::Ok, &app);
        avviso.show();
        QVERIFY(QTest::qWaitForWindowExposed(&avviso));
        controlla(&avviso, QStringLiteral("avviso"));
        avviso.close();
        // The strategy button's menu pops up at the top-left of the screen and is measured as a
        // window of its own.
        QMenu* menu = banco.trova<QPushButton>("opt_strategia")->menu();
        menu->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        controlla(menu, QStringLiteral("menu_strategia"));
        menu->close();
    }

    void schermate_di_basket_target_e_inserimento_data() { misure(); }
    // Screens that need no recorded bets, built on the short archive alone.
    void schermate_di_basket_target_e_inserimento() {
        QFETCH(QSize, misura);
        BancoProva banco(archivio_breve);
        QuirenzaApp& app = banco.app();
        banco.a_misura(misura);

        app.mostra_basket_portfolio();
        auto* basket = banco.trova<QPlainTextEdit>("txt_distinta_basket");
        banco.trova<QPushButton>("btn_genera_basket")->click();
        // The basket is ready when its text no longer starts with the hourglass. The target plan
        // is ready once its output box is not empty.
        QTRY_VERIFY_WITH_TIMEOUT(!basket->toPlainText().startsWith(QStringLiteral("⏳")), 30000);
        controlla(&app, QStringLiteral("basket"));

        app.mostra_target_profit_engine();
        auto* piano = banco.trova<QPlainTextEdit>("txt_output_target");
        banco.trova<QPushButton>("btn_calcola_piano")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!piano->toPlainText().isEmpty(), 30000);
        controlla(&app, QStringLiteral("target"));

        app.mostra_inserimento_manuale();
        // Text typed into five wheels, in several shapes: five numbers, three numbers, a repeated
        // number, and a comma-separated six. The entry screen is then measured with its fields
        // filled in.
        const std::pair<const char*, const char*> digitati[] = {{"Bari", "10 78 17 3 2"},
                                                                {"Cagliari", "5 91 7"},
                                                                {"Firenze", "4 4 5"},
                                                                {"Genova", "1 2 3"},
                                                                {"Milano", "1,2,3,4,5,6"}};
        for (const auto& [ruota, testo] : digitati) {
            // The field names are built from the wheel names, for example "entry_ruota_Bari".
            QTest::keyClicks(banco.trova<QLineEdit>((std::string("entry_ruota_") + ruota).c_str()),
                             QString::fromLatin1(testo));
        }
        QTest::qWait(100);  // the scroll area settles its bars after the first layout
        controlla(&app, QStringLiteral("inserimento"));
    }

    // Under a real window manager on a 1366x768 screen (scripts/screenshot-main): the window
    // maximised as the user gets it, each screen photographed whole, title bar included, and
    // every control inside the screen's usable area.
    void ogni_schermata_massimizzata_sullo_schermo() {
        // Without the variable the test is skipped, because maximising needs a window manager.
        if (qEnvironmentVariableIsEmpty("QUIRENZA_SCHERMO_REALE"))
            QSKIP("solo con un server X e un window manager (scripts/screenshot-main)");
        // The archive is chosen by archivio_da_fotografare, so an empty function means no
        // preparation.
        BancoProva banco(archivio_da_fotografare());
        QuirenzaApp& app = banco.app();
        // QTRY_VERIFY retries with its default timeout until the window manager has maximised the
        // window.
        QTRY_VERIFY(app.isMaximized());
        QScreen* schermo = app.screen();
        // availableGeometry is the screen minus panels and taskbars. Every visible button has to
        // lie within it.
        const QRect utile = schermo->availableGeometry();
        // A screen to photograph: its name, the QuirenzaApp method that opens it, and optionally
        // the button whose result is photographed as well.
        struct Schermata {
            const char* nome;
            void (QuirenzaApp::*apri)();
            const char* pulsante_calcolo = nullptr;  // photographed again with its result
        };
        const Schermata schermate[] = {
            {"wizard", &QuirenzaApp::mostra_wizard_giocata, "btn_genera"},
            {"basket", &QuirenzaApp::mostra_basket_portfolio, "btn_genera_basket"},
            {"registro", &QuirenzaApp::mostra_crm_giocate},
            {"leaderboard", &QuirenzaApp::mostra_leaderboard_statistiche},
            {"statistiche_archivio", &QuirenzaApp::mostra_statistiche_archivio},
            {"schedina", &QuirenzaApp::mostra_la_mia_schedina},
            {"sistemi", &QuirenzaApp::mostra_sistemi, "btn_calcola_sistema"},
            {"audit", &QuirenzaApp::mostra_audit_suggeritore, "btn_genera_grafico"},
            {"target", &QuirenzaApp::mostra_target_profit_engine, "btn_calcola_piano"},
            {"aggiornamento_web", &QuirenzaApp::aggiorna_db_web},
            {"inserimento", &QuirenzaApp::mostra_inserimento_manuale},
            {"info", &QuirenzaApp::mostra_info},
        };
        // With no folder set, the lambda returns true, so the QVERIFY around it passes without
        // saving. grabWindow(0) takes the whole screen, and the file is named, for example,
        // "wizard_schermo_1366x768.png".
        const auto fotografa = [schermo](const QString& nome) {
            const QString cartella = qEnvironmentVariable("QUIRENZA_CARTELLA_SCHERMATE");
            if (cartella.isEmpty()) return true;
            return schermo->grabWindow(0).save(
                QDir(cartella).filePath(QStringLiteral("%1_schermo_%2x%3.png")
                                            .arg(nome)
                                            .arg(schermo->geometry().width())
                                            .arg(schermo->geometry().height())));
        };
        // Work a screen starts on opening says "⏳" until its result is in: the photograph
        // shows the screen once it is, as the user reads it.
        const auto lavoro_in_corso = [&app] {
            // True while any visible label of the window shows the hourglass.
            const auto etichette = app.findChildren<QLabel*>();
            return std::any_of(etichette.begin(), etichette.end(), [](const QLabel* etichetta) {
                return etichetta->isVisible() && etichetta->text().contains(QStringLiteral("⏳"));
            });
        };
        // For each screen: open it through its member pointer, give it 300 ms to start its work,
        // and wait up to two minutes for every hourglass to clear. Then wait one more second
        // before the photograph.
        for (const auto& [nome, apri, pulsante_calcolo] : schermate) {
            (app.*apri)();
            QTest::qWait(300);
            QVERIFY(QTest::qWaitFor([&lavoro_in_corso] { return !lavoro_in_corso(); }, 120000));
            // The photograph reads the X server's picture: the last text set needs a moment to
            // be painted there.
            QTest::qWait(1000);
            QVERIFY(fotografa(QString::fromLatin1(nome)));
            // Screens with a calculate button are photographed a second time, after clicking it
            // and waiting for its result.
            if (pulsante_calcolo != nullptr) {
                auto* calcola = banco.trova<QPushButton>(pulsante_calcolo);
                QVERIFY(calcola);
                // A screen may open on work of its own, its button locked until it is done.
                QVERIFY(QTest::qWaitFor([calcola] { return calcola->isEnabled(); }, 180000));
                calcola->click();
                QTest::qWait(300);
                // Long work disables its button or shows a progress bar until its result is on
                // screen.
                const auto finito = [&app, calcola] {
                    const auto barre = app.findChildren<QProgressBar*>();
                    // Finished means the button is enabled again and no progress bar of the window
                    // is visible.
                    return calcola->isEnabled() &&
                           std::none_of(barre.begin(), barre.end(), [](const QProgressBar* barra) {
                               return barra->isVisible();
                           });
                };
                QVERIFY(QTest::qWaitFor(finito, 180000));
                // After the work ends, any hourglass it set must also clear before the
                // "_risultato" photograph is taken.
                QTest::qWait(300);
                QVERIFY(QTest::qWaitFor([&lavoro_in_corso] { return !lavoro_in_corso(); }, 120000));
                QVERIFY(fotografa(QString::fromLatin1(nome) + QStringLiteral("_risultato")));
            }
            for (QWidget* widget : app.findChildren<QAbstractButton*>()) {
                // Buttons that are hidden, or that have no visible region because they are covered
                // or clipped, are not checked.
                if (!widget->isVisible() || widget->visibleRegion().isEmpty()) continue;
                // The button's rectangle is mapped to global coordinates, which availableGeometry
                // also uses. Failures name the screen and the button's text.
                const QRect dove(widget->mapToGlobal(QPoint()), widget->size());
                QVERIFY2(utile.contains(dove),
                         qPrintable(QString::fromLatin1(nome) + QStringLiteral(": ") +
                                    qobject_cast<QAbstractButton*>(widget)->text()));
            }
        }
    }
};

QTEST_MAIN(TestAspetto)
#include "test_aspetto.moc"
