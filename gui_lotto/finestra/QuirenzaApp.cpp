// SPDX-License-Identifier: GPL-3.0-or-later
#include "finestra/QuirenzaApp.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "base/tema.h"
#include "base/versione.h"
#include "elementi/colori.h"
#include "elementi/elementi_schermata.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/schema/schema.h"
#include "lavori/RicalcoloStatistiche.h"
#include "lavori/SincronizzazioneArchivio.h"
#include "lavori/avanzamento_registro.h"
#include "schermate/FinestraQuickstart.h"
#include "schermate/SchermataAggiornamentoWeb.h"
#include "schermate/SchermataAudit.h"
#include "schermate/SchermataBasket.h"
#include "schermate/SchermataInfo.h"
#include "schermate/SchermataInserimento.h"
#include "schermate/SchermataLeaderboard.h"
#include "schermate/SchermataRegistro.h"
#include "schermate/SchermataStatisticheArchivio.h"
#include "schermate/SchermataTargetProfit.h"
#include "schermate/SchermataWizard.h"
#include "schermate/dialogo_aggiornamento_automatico.h"
#include "schermate/schermata_schedina.h"
#include "schermate/schermata_sistemi.h"

using elementi::testo_qt;

namespace {

// A control the user fills or picks from, reached with Tab; buttons that act are left out, and
// of a group of choices only the chosen one counts, as Tab goes to it.
bool campo(const QWidget* widget) {
    const auto* scelta = qobject_cast<const QRadioButton*>(widget);
    // QAbstractSpinBox also covers date and time editors, and QAbstractItemView covers tables and
    // lists, so these count as fields too.
    const bool di_inserimento =
        qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
        qobject_cast<const QAbstractSpinBox*>(widget) ||
        qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
        (scelta && scelta->isChecked());
    // A widget set to click-only or no focus is skipped even when it is an input, and so is a
    // disabled one, since it cannot take the focus.
    return di_inserimento && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled();
}

// The keyboard starts on the screen's first field in Tab order, or on the screen itself when it
// has none; the screen is shown first, so the focus lands there at once.
void fuoco_sul_primo_campo(QWidget* schermata) {
    schermata->show();
    // The focus chain is a ring over the whole window, so walking it from the screen ends at the
    // latest when it comes back round to the screen.
    for (QWidget* w = schermata->nextInFocusChain(); w != schermata; w = w->nextInFocusChain()) {
        // The screen's descendants come together in the chain; the first widget outside it means
        // they are all seen, and the rest belong to the bar or elsewhere.
        if (!schermata->isAncestorOf(w)) break;
        // isVisibleTo skips fields hidden inside the screen, such as those on a tab page that is
        // not current.
        if (campo(w) && w->isVisibleTo(schermata)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Focus on the screen itself keeps it away from the navigation bar's buttons.
    schermata->setFocus(Qt::OtherFocusReason);
}

// The content frame inside a scroll area: it fills the visible part and grows past it only to
// the screen's minimum size, where the scroll bars appear. (A resizable scroll area would
// grow it to the preferred height of any screen with word-wrapped labels.)
class ContenutoScorrevole : public QScrollArea {
public:
    // The area is not made resizable, so the content's size is set only by adatta, from the
    // viewport and the content's minimum size hint.
    explicit ContenutoScorrevole(QWidget* contenuto) {
        setObjectName(QStringLiteral("scorrimento_contenuto"));
        setFrameShape(QFrame::NoFrame);
        setWidget(contenuto);
        // Watching the content lets a change of its layout, such as a new screen placed in it,
        // refit the frame even when the viewport keeps its size.
        contenuto->installEventFilter(this);
    }

protected:
    void resizeEvent(QResizeEvent* evento) override {
        QScrollArea::resizeEvent(evento);
        adatta();
    }
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        // LayoutRequest arrives when the content's layout is invalidated, so its minimum size may
        // have changed; the event still goes on to QScrollArea.
        if (oggetto == widget() && evento->type() == QEvent::LayoutRequest) adatta();
        return QScrollArea::eventFilter(oggetto, evento);
    }

private:
    // Example: viewport 1000×600, minimum 1200×500. The width is short, so a horizontal bar takes
    // its height (say 15) from the 600, giving 1000×585. 500 fits in 585, so no vertical bar. The
    // content becomes 1200×585.
    void adatta() {
        const QSize minimo = widget()->minimumSizeHint();
        // The viewport's size with no scroll bars shown, which the two checks below then cut down.
        QSize disponibile = maximumViewportSize();
        // A scroll bar on one side takes room from the other.
        if (minimo.width() > disponibile.width())
            disponibile.rheight() -= horizontalScrollBar()->sizeHint().height();
        if (minimo.height() > disponibile.height())
            disponibile.rwidth() -= verticalScrollBar()->sizeHint().width();
        // Each side takes the larger of room and minimum, so the content fills the viewport and
        // goes past it only where it must.
        widget()->resize(disponibile.expandedTo(minimo));
    }
};

// Five seconds on the status line; a newer message replaces the one shown.
constexpr int DURATA_NOTIFICA_MS = 5000;
// QSettings keys under the "finestra" group, read at start and written by ricorda_stato.
const QString CHIAVE_GEOMETRIA = QStringLiteral("finestra/geometria");
const QString CHIAVE_SCHERMATA = QStringLiteral("finestra/ultima_schermata");
// One row of the bar is 50 px high; two rows are 92, not 100, as the bar's 8 px top and bottom
// margins are counted once.
constexpr int ALTEZZA_RIGA_NAVBAR = 50;
// Room left for the window manager's borders (four times as much for the title bar) before the
// frame is known.
constexpr int CORNICE_STIMATA = 12;

}  // namespace

// Real dialogs and the desktop's URL handler. The constructor takes an Interazioni as a parameter,
// so a caller may pass others. The lambdas fill its members by position: alert, open address, open
// file, confirm, save file.
QuirenzaApp::Interazioni QuirenzaApp::interazioni_di_sistema() {
    return {
        [](QWidget* genitore, TipoAvviso tipo, const QString& titolo, const QString& testo) {
            switch (tipo) {
                case TipoAvviso::Informazione:
                    QMessageBox::information(genitore, titolo, testo);
                    break;
                case TipoAvviso::Avvertimento:
                    QMessageBox::warning(genitore, titolo, testo);
                    break;
                case TipoAvviso::Errore:
                    QMessageBox::critical(genitore, titolo, testo);
                    break;
            }
        },
        [](const QUrl& indirizzo) { return QDesktopServices::openUrl(indirizzo); },
        [](QWidget* genitore, const QString& titolo, const QString& filtro) {
            return QFileDialog::getOpenFileName(genitore, titolo, QString(), filtro);
        },
        [](QWidget* genitore, const QString& titolo, const QString& testo) {
            // No is the default button, so pressing Enter answers No.
            return QMessageBox::question(genitore, titolo, testo,
                                         QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes;
        },
        [](QWidget* genitore, const QString& titolo, const QString& proposto,
           const QString& filtro) {
            return QFileDialog::getSaveFileName(genitore, titolo, proposto, filtro);
        },
    };
}

// The schema is set up and the archive cache reloaded before any screen is built. The bar is built
// before apri_prima_schermata, which looks up the buttons and menus it creates.
QuirenzaApp::QuirenzaApp(std::string db_path, Interazioni interazioni)
    : db_path_(std::move(db_path)), interazioni_(std::move(interazioni)) {
    setWindowTitle(QStringLiteral("Quirenza Manager (%1)").arg(QString::fromUtf8(VERSIONE_GUI)));
    // Small laptops: the navigation bar wraps and the screens scroll below this size.
    setMinimumSize(1024, 640);
    inizializza_db_giocate();
    // A temporary manager, used here only to reload the cache for this database path.
    quirenza::LottoCacheManager().ricarica_cache(db_path_);
    // The constructor never shows the window; showing it is left to the event loop, after the
    // first screen is already in place.
    QTimer::singleShot(10, this, &QuirenzaApp::ripristina_o_massimizza);

    auto* centrale = new QWidget;
    auto* colonna = new QVBoxLayout(centrale);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    costruisci_barra_navigazione();
    colonna->addWidget(top_navbar);

    main_frame = tema::riquadro(tema::Sfondo::Contenuto);
    main_frame->setObjectName(QStringLiteral("main_frame"));
    // One cell that takes all spare room: each screen goes in row 0, column 0, and the margins
    // change with the screen.
    griglia_contenuto_ = new QGridLayout(main_frame);
    griglia_contenuto_->setRowStretch(0, 1);
    griglia_contenuto_->setColumnStretch(0, 1);
    // A screen taller or wider than the window scrolls instead of pushing the window out.
    auto* scorrimento = new ContenutoScorrevole(main_frame);
    tema::imposta_sfondo(scorrimento, tema::Sfondo::Trasparente);
    // Without this the viewport would paint its own background over the frame's.
    scorrimento->viewport()->setAutoFillBackground(false);
    // 15 px around the scroll area, and stretch 1, so it takes all height below the bar.
    tema::aggiungi(colonna, scorrimento, {15, 15, 15, 15}, 1);
    setCentralWidget(centrale);
    // The status line keeps its room even when empty: appearing, it would move every button
    // above it under the pointer.
    QStatusBar* stato = statusBar();
    stato->setObjectName(QStringLiteral("barra_stato"));
    stato->setSizeGripEnabled(false);
    // Built before the first screen, so the shortcuts work on whatever screen opens.
    aggiungi_scorciatoie();

    // Last step: the screen it opens reads the bar's buttons and menus, and through ricorda_stato
    // it writes the current screen back to the settings.
    apri_prima_schermata();
}

// Each call builds a new QSettings object on the same per-user store, in the platform's native
// format, under organisation "Quirenza" and application "main".
QSettings QuirenzaApp::impostazioni() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quirenza"),
                     QStringLiteral("main"));
}

// The screen the user left the program on; the play wizard the first time.
void QuirenzaApp::apri_prima_schermata() {
    // An empty string when nothing was stored, which matches no entry and so leads to the wizard.
    const QString ultima = impostazioni().value(CHIAVE_SCHERMATA).toString();
    for (const auto& pulsante : pulsanti_schermate_) {
        // pulsanti_schermate_ holds only bar buttons that open a screen; the Quickstart button is
        // not among them.
        if (ultima == QLatin1String(pulsante.schermata)) return (this->*pulsante.apri)();
    }
    // Entries with no screen name (automatic update, exit) are skipped, so neither the dialog nor
    // an exit is repeated at start.
    for (const auto* menu : {&opt_strategia, &opt_tools, &opt_info_sistema}) {
        for (const auto& voce : menu->voci) {
            if (voce.schermata && ultima == QLatin1String(voce.schermata))
                return (this->*voce.apri)();
        }
    }
    // Also reached when a stored name matches no entry.
    mostra_wizard_giocata();
}

void QuirenzaApp::ricorda_stato() {
    // Called after every screen change and on exit, so the screen stored is the last one shown
    // even if the process ends abruptly.
    QSettings archivio = impostazioni();
    // Before the window first shows, its geometry is not the user's yet.
    if (isVisible()) archivio.setValue(CHIAVE_GEOMETRIA, saveGeometry());
    // The screen's class name, as set by segna_schermata_corrente; apri_prima_schermata compares
    // it against the name tables.
    archivio.setValue(CHIAVE_SCHERMATA, schermata_corrente_);
    archivio.sync();
}

void QuirenzaApp::notifica(const QString& testo) {
    // A notice replaces any message shown and clears itself after DURATA_NOTIFICA_MS.
    statusBar()->showMessage(testo, DURATA_NOTIFICA_MS);
}

void QuirenzaApp::aggiungi_scorciatoie() {
    // Ctrl+Q quits the same way as the exit entry; F1 opens the quick guide, the same as its bar
    // button.
    const std::pair<QKeySequence, void (QuirenzaApp::*)()> scorciatoie[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Q), &QuirenzaApp::uscita_applicazione},
        {QKeySequence(Qt::Key_F1), &QuirenzaApp::_apri_manuali},
    };
    for (const auto& [tasti, azione] : scorciatoie) {
        // Parented to the window, so each shortcut lives as long as the window and works while it
        // is active.
        auto* scorciatoia = new QShortcut(tasti, this);
        connect(scorciatoia, &QShortcut::activated, this, azione);
    }
}

void QuirenzaApp::avvisa(TipoAvviso tipo, const QString& titolo, const QString& testo) {
    interazioni_.avvisa(this, tipo, titolo, testo);
}

bool QuirenzaApp::apri_indirizzo(const QUrl& indirizzo) {
    // With no callback set, no address is opened and the answer is false.
    return interazioni_.apri_indirizzo && interazioni_.apri_indirizzo(indirizzo);
}

QString QuirenzaApp::scegli_file(const QString& titolo, const QString& filtro) {
    // With no callback set, the empty string reads as a cancelled choice.
    return interazioni_.scegli_file ? interazioni_.scegli_file(this, titolo, filtro) : QString();
}

// The way a screen asks for another by name, as registra_dopo_conferma does to show the register.
// With no default case, each enumerator needs its own line.
void QuirenzaApp::mostra(Schermo schermo) {
    switch (schermo) {
        case Schermo::Wizard:
            return mostra_wizard_giocata();
        case Schermo::Basket:
            return mostra_basket_portfolio();
        case Schermo::Registro:
            return mostra_crm_giocate();
        case Schermo::Leaderboard:
            return mostra_leaderboard_statistiche();
        case Schermo::StatisticheArchivio:
            return mostra_statistiche_archivio();
        case Schermo::Schedina:
            return mostra_la_mia_schedina();
        case Schermo::Audit:
            return mostra_audit_suggeritore();
        case Schermo::TargetProfit:
            return mostra_target_profit_engine();
        case Schermo::AggiornamentoWeb:
            return aggiorna_db_web();
        case Schermo::Inserimento:
            return mostra_inserimento_manuale();
        case Schermo::Info:
            return mostra_info();
    }
}

bool QuirenzaApp::conferma(const QString& titolo, const QString& testo) {
    // With no callback set, the answer is No, so a caller such as registra_dopo_conferma stops
    // there.
    return interazioni_.conferma && interazioni_.conferma(this, titolo, testo);
}

QString QuirenzaApp::scegli_file_da_salvare(const QString& titolo, const QString& proposto,
                                            const QString& filtro) {
    // With no callback set, the empty string reads as a cancelled save.
    return interazioni_.scegli_file_da_salvare
               ? interazioni_.scegli_file_da_salvare(this, titolo, proposto, filtro)
               : QString();
}

SincronizzazioneArchivio& QuirenzaApp::sincronizzazione_archivio() {
    // Created on first use, with the window as parent, so the same worker and its single
    // connection serve every visit to the download screen.
    if (sincronizzazione_archivio_ == nullptr) {
        sincronizzazione_archivio_ = new SincronizzazioneArchivio(db_path_, this);
        // Connected before any screen: the outcome is kept before the screen shown reads it.
        connect(sincronizzazione_archivio_, &SincronizzazioneArchivio::conclusa, this,
                [this](const EsitoSincronizzazione& esito) {
                    // The outcome goes to state the window keeps, so it survives the download
                    // screen being replaced while the run goes on.
                    SchermataAggiornamentoWeb::registra_esito(stato_schermate_.aggiornamento_web,
                                                              esito);
                });
    }
    return *sincronizzazione_archivio_;
}

// The size and place the user left the window in, maximised or not; maximised the first time.
void QuirenzaApp::ripristina_o_massimizza() {
    const QByteArray geometria = impostazioni().value(CHIAVE_GEOMETRIA).toByteArray();
    // restoreGeometry fails on data it cannot read, and then the window opens maximised as on a
    // first start.
    if (!geometria.isEmpty() && restoreGeometry(geometria)) {
        show();
        return;
    }
    mostra_massimizzata();
}

void QuirenzaApp::mostra_massimizzata() {
    // The normal size, centred, is what remains where no window manager honours the maximised
    // state, and what the window returns to when the user restores it: never larger than the
    // screen's free area, title bar and borders included.
    QSize normale(1280, 820);
    if (const QScreen* schermo = screen()) {
        const QRect libero = schermo->availableGeometry();
        // On a screen smaller than the minimum, expandedTo keeps the minimum, and the window is
        // then larger than the free area.
        normale = normale.boundedTo(libero.size() - QSize(CORNICE_STIMATA, CORNICE_STIMATA * 4))
                      .expandedTo(minimumSize());
        resize(normale);
        // Centred in the free area, not the whole screen, so a taskbar or panel is left clear.
        move(libero.center() - rect().center());
    } else {
        resize(normale);
    }
    showMaximized();
}

void QuirenzaApp::costruisci_barra_navigazione() {
    top_navbar = tema::riquadro(tema::Sfondo::Barra);
    top_navbar->setObjectName(QStringLiteral("top_navbar"));
    // A box layout, not a fixed row, so disponi_barra_navigazione can turn the two groups from
    // side by side to one above the other.
    righe_navbar_ = new QBoxLayout(QBoxLayout::LeftToRight, top_navbar);
    righe_navbar_->setContentsMargins(0, 8, 0, 8);
    righe_navbar_->setSpacing(0);
    // Each group is its own widget with a row inside, so the whole row moves as one when the bar's
    // direction changes.
    const auto nuovo_gruppo = [this](QWidget** gruppo) {
        *gruppo = new QWidget;
        auto* riga = new QHBoxLayout(*gruppo);
        riga->setContentsMargins(0, 0, 0, 0);
        riga->setSpacing(0);
        righe_navbar_->addWidget(*gruppo);
        return riga;
    };

    QHBoxLayout* riga = nuovo_gruppo(&gruppo_pulsanti_);
    auto* marchio = tema::etichetta(QStringLiteral("QUIRENZA CRM"), 14, true);
    tema::colora_testo(marchio, colori::AZZURRO);
    riga->addSpacing(15);
    riga->addWidget(marchio);
    riga->addSpacing(10);

    // One line per bar button. The screen name must equal the screen's class name, which
    // segna_schermata_corrente and apri_prima_schermata compare; a null name means the button
    // opens no screen.
    const struct {
        const char* testo;
        tema::Tinta tinta;
        void (QuirenzaApp::*apri)();
        const char* schermata;
        const char* suggerimento;
    } pulsanti[] = {
        {"🎯 Wizard Nuova Giocata", tema::Tinta::Blu, &QuirenzaApp::mostra_wizard_giocata,
         "SchermataWizard", nullptr},
        {"💼 Basket Portfolio Multiruota", tema::Tinta::Viola, &QuirenzaApp::mostra_basket_portfolio,
         "SchermataBasket", nullptr},
        {"📊 Gestione Cassa & CRM", tema::Tinta::Ambra, &QuirenzaApp::mostra_crm_giocate,
         "SchermataRegistro", nullptr},
        {"🚀 Quickstart Guide", tema::Tinta::Verde, &QuirenzaApp::_apri_manuali, nullptr,
         "Guida rapida (F1)"},
    };
    for (const auto& voce : pulsanti) {
        auto* pulsante = tema::pulsante(QString::fromUtf8(voce.testo), voce.tinta);
        // Reached with Tab; a click leaves the focus on the screen it opens.
        pulsante->setFocusPolicy(Qt::TabFocus);
        connect(pulsante, &QPushButton::clicked, this, voce.apri);
        if (voce.suggerimento) pulsante->setToolTip(QString::fromUtf8(voce.suggerimento));
        // Only buttons that name a screen are recorded; these are the ones marked current and
        // reopened at start.
        if (voce.schermata) pulsanti_schermate_.push_back({pulsante, voce.schermata, voce.apri});
        riga->addSpacing(5);
        riga->addWidget(pulsante);
        riga->addSpacing(5);
    }
    riga->addStretch(1);

    // Each entry: text, keywords that smista looks for in the chosen text, the method that opens
    // it, and the class name of its screen, if any. The first entry whose keyword matches wins, so
    // a keyword shared by two entries always picks the earlier one.
    opt_strategia = {nullptr,
                     QStringLiteral("🚀 Strategia & Simulazioni"),
                     {{QStringLiteral("🔍 Audit Globale & Stasi Charts"),
                       {QStringLiteral("Audit")},
                       &QuirenzaApp::mostra_audit_suggeritore,
                       "SchermataAudit"},
                      {QStringLiteral("🏆 Leaderboard Statistiche"),
                       {QStringLiteral("Leaderboard")},
                       &QuirenzaApp::mostra_leaderboard_statistiche,
                       "SchermataLeaderboard"},
                      {QStringLiteral("📊 Statistiche Archivio"),
                       {QStringLiteral("Statistiche Archivio")},
                       &QuirenzaApp::mostra_statistiche_archivio,
                       "SchermataStatisticheArchivio"},
                      {QStringLiteral("🎫 La Mia Schedina"),
                       {QStringLiteral("Schedina")},
                       &QuirenzaApp::mostra_la_mia_schedina,
                       "SchermataSchedina"},
                      {QStringLiteral("🧮 Sistemi"),
                       {QStringLiteral("Sistemi")},
                       &QuirenzaApp::mostra_sistemi,
                       "SchermataSistemi"},
                      {QStringLiteral("🎯 Target Profit 10k"),
                       {QStringLiteral("Target Profit")},
                       &QuirenzaApp::mostra_target_profit_engine,
                       "SchermataTargetProfit"}}};
    // The automatic update entry has no screen name: it opens a dialog, so it is never marked
    // current or reopened at start.
    opt_tools = {nullptr,
                 QStringLiteral("⚙️ Strumenti Sistema"),
                 {{QStringLiteral("🌐 Scarica Estrazioni Web"),
                   {QStringLiteral("Scarica")},
                   &QuirenzaApp::aggiorna_db_web,
                   "SchermataAggiornamentoWeb"},
                  {QStringLiteral("✍️ Inserimento Manuale Guidato"),
                   {QStringLiteral("Inserimento"), QStringLiteral("Manuale")},
                   &QuirenzaApp::mostra_inserimento_manuale,
                   "SchermataInserimento"},
                  {QStringLiteral("🕗 Aggiornamento automatico"),
                   {QStringLiteral("Aggiornamento automatico")},
                   &QuirenzaApp::mostra_aggiornamento_automatico}}};
    opt_info_sistema = {nullptr,
                        QStringLiteral("ℹ️ Info & Sistema"),
                        {{QStringLiteral("ℹ️ Release Info"),
                          {QStringLiteral("Release"), QStringLiteral("Info")},
                          &QuirenzaApp::mostra_info,
                          "SchermataInfo"},
                         {QStringLiteral("❌ Uscita"),
                          {QStringLiteral("Uscita")},
                          &QuirenzaApp::uscita_applicazione}}};

    // Must run after the three menus are filled: prepara_menu adds one action per entry, in order,
    // and segna_schermata_corrente relies on that order.
    prepara_menu(opt_strategia, "opt_strategia", tema::Tinta::Menu,
                 &QuirenzaApp::gestisci_menu_strategia);
    prepara_menu(opt_tools, "opt_tools", tema::Tinta::Menu, &QuirenzaApp::gestisci_menu_tools);
    prepara_menu(opt_info_sistema, "opt_info_sistema", tema::Tinta::MenuInfo,
                 &QuirenzaApp::gestisci_menu_info_sistema);
    // The two left menus, then a stretch that pushes the info menu to the far right of its group.
    QHBoxLayout* menu = nuovo_gruppo(&gruppo_menu_);
    for (const auto* voce : {&opt_strategia, &opt_tools}) {
        menu->addSpacing(5);
        menu->addWidget(voce->pulsante);
        menu->addSpacing(5);
    }
    menu->addStretch(1);
    menu->addSpacing(5);
    menu->addWidget(opt_info_sistema.pulsante);
    menu->addSpacing(15);
    // Spare width goes to the menu group, so in one row it fills the bar to the right of the
    // buttons.
    righe_navbar_->setStretchFactor(gruppo_menu_, 1);
    // Run once here for the starting width; resizeEvent runs it again on every resize.
    disponi_barra_navigazione();
}

// The menus move under the buttons when the window is too narrow for one row.
void QuirenzaApp::disponi_barra_navigazione() {
    // Example: buttons needing 700 px and menus 400 px call for 1100 px, so at 1024 px the menus
    // go to a second row and the bar is 92 px high.
    const int serve =
        gruppo_pulsanti_->minimumSizeHint().width() + gruppo_menu_->minimumSizeHint().width();
    const bool una_riga = width() >= serve;
    righe_navbar_->setDirection(una_riga ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    top_navbar->setFixedHeight(una_riga ? ALTEZZA_RIGA_NAVBAR : 2 * ALTEZZA_RIGA_NAVBAR - 8);
}

void QuirenzaApp::resizeEvent(QResizeEvent* evento) {
    QMainWindow::resizeEvent(evento);
    disponi_barra_navigazione();
}

// The button of the screen shown, or the menu that opened it with its entry ticked.
void QuirenzaApp::segna_schermata_corrente(const char* schermata) {
    schermata_corrente_ = QString::fromLatin1(schermata);
    // A stylesheet reads a dynamic property only when the widget is polished again, so the button
    // is unpolished and repolished to take the new look.
    const auto segna = [](QPushButton* pulsante, bool corrente) {
        pulsante->setProperty("corrente", corrente);
        pulsante->style()->unpolish(pulsante);
        pulsante->style()->polish(pulsante);
    };
    for (const auto& pulsante : pulsanti_schermate_)
        segna(pulsante.pulsante, schermata_corrente_ == QLatin1String(pulsante.schermata));
    for (auto* menu : {&opt_strategia, &opt_tools, &opt_info_sistema}) {
        bool nel_menu = false;
        // Entries and actions match by index, because prepara_menu added one action per entry in
        // the same order.
        const auto azioni = menu->pulsante->menu()->actions();
        for (std::size_t i = 0; i < menu->voci.size(); ++i) {
            const bool corrente = menu->voci[i].schermata != nullptr &&
                                  schermata_corrente_ == QLatin1String(menu->voci[i].schermata);
            // Only the current entry is made checkable, so the others show no check box at all.
            azioni[static_cast<qsizetype>(i)]->setCheckable(corrente);
            azioni[static_cast<qsizetype>(i)]->setChecked(corrente);
            nel_menu = nel_menu || corrente;
        }
        // The menu button is marked when any of its entries is the current screen.
        segna(menu->pulsante, nel_menu);
    }
}

void QuirenzaApp::prepara_menu(MenuNavigazione& menu, const char* nome_oggetto, tema::Tinta tinta,
                               void (QuirenzaApp::*gestore)(const QString&)) {
    menu.pulsante = tema::pulsante(menu.titolo, tinta);
    menu.pulsante->setObjectName(QString::fromLatin1(nome_oggetto));
    auto* tendina = tema::menu_a_tendina(menu.pulsante);
    for (const auto& voce : menu.voci) {
        // The entry text is copied into the callback, so the menu works on text that stays valid
        // whatever happens to the entry later.
        connect(tendina->addAction(tema::testo_letterale(voce.testo)), &QAction::triggered, this,
                [this, gestore, testo = voce.testo] { (this->*gestore)(testo); });
    }
    menu.pulsante->setMenu(tendina);
}

void QuirenzaApp::smista(MenuNavigazione& menu, const QString& scelta) {
    for (const auto& voce : menu.voci) {
        // A match needs only a keyword contained in the chosen text; for example "✍️ Inserimento
        // Manuale Guidato" matches through "Inserimento".
        const bool riconosciuta =
            std::any_of(voce.parole_chiave.begin(), voce.parole_chiave.end(),
                        [&](const QString& parola) { return scelta.contains(parola); });
        if (riconosciuta) {
            (this->*voce.apri)();
            break;
        }
    }
    // Runs whether or not an entry matched, so a choice that matches nothing leaves only the
    // button text set again.
    menu.pulsante->setText(tema::testo_letterale(menu.titolo));
}

void QuirenzaApp::gestisci_menu_strategia(const QString& scelta) {
    smista(opt_strategia, scelta);
}

void QuirenzaApp::gestisci_menu_tools(const QString& scelta) {
    smista(opt_tools, scelta);
}

void QuirenzaApp::gestisci_menu_info_sistema(const QString& scelta) {
    smista(opt_info_sistema, scelta);
}

void QuirenzaApp::mostra_aggiornamento_automatico() {
    // Freed when closed; while open it blocks every other window of the program. show returns at
    // once.
    auto* dialogo = new DialogoAggiornamentoAutomatico(this);
    dialogo->setObjectName(QStringLiteral("dialogo_aggiornamento_automatico"));
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setWindowModality(Qt::ApplicationModal);
    dialogo->show();
}

void QuirenzaApp::_apri_manuali() {
    auto* finestra = new FinestraQuickstart(this);
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    finestra->setWindowModality(Qt::ApplicationModal);
    finestra->show();
    // Brought to the front and given the keyboard, so F1 puts the guide in front even over another
    // window.
    finestra->raise();
    finestra->activateWindow();
}

void QuirenzaApp::svuota_main_frame() {
    // Only direct children: the screen shown is the frame's single child widget, and its own
    // widgets go with it.
    const auto figli = main_frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* figlio : figli) {
        // The screen being replaced may be the one whose button asked for the swap: it leaves
        // the frame now and is destroyed when control is back in the event loop.
        figlio->hide();
        // Without a parent it is no longer found by schermata_mostrata, even before deleteLater
        // destroys it.
        figlio->setParent(nullptr);
        figlio->deleteLater();
    }
}

void QuirenzaApp::inizializza_db_giocate() {
    // A failure is only reported; the window is still built and shown on the same path.
    const auto esito = quirenza::inizializza_schema(db_path_);
    if (!esito) {
        avvisa(
            TipoAvviso::Errore, QStringLiteral("Errore DB"),
            QStringLiteral("Impossibile inizializzare il DB:\n") + testo_qt(esito.errore().errore));
    }
}

// Order: release focus, empty the frame, set the screen's margins, build and place it, focus its
// first field, mark its button or menu, store the state. Each screen needs a static margini(), a
// constructor taking the window and the frame, and a meta-object.
template <class Schermata>
void QuirenzaApp::mostra_schermata() {
    // A screen hidden while it holds the focus passes it on to the next control in Tab order,
    // a button of the bar, which would then wear the focus ring: the old screen lets it go.
    if (QWidget* fuoco = focusWidget(); fuoco && main_frame->isAncestorOf(fuoco))
        fuoco->clearFocus();
    svuota_main_frame();
    griglia_contenuto_->setContentsMargins(Schermata::margini());
    auto* schermata = new Schermata(*this, main_frame);
    griglia_contenuto_->addWidget(schermata, 0, 0);
    // Run after the screen is in the grid, so the Tab order walked is the one inside the frame.
    fuoco_sul_primo_campo(schermata);
    // The class name from the meta-object, which the name tables and the stored setting must
    // match.
    segna_schermata_corrente(Schermata::staticMetaObject.className());
    // Stored at every switch, so the next start reopens this screen.
    ricorda_stato();
}

template <class Schermata>
Schermata* QuirenzaApp::schermata_mostrata() const {
    // A replaced screen leaves the content frame at once and is destroyed a little later.
    return main_frame->findChild<Schermata*>(QString(), Qt::FindDirectChildrenOnly);
}

void QuirenzaApp::mostra_wizard_giocata() {
    mostra_schermata<SchermataWizard>();
}

void QuirenzaApp::mostra_basket_portfolio() {
    mostra_schermata<SchermataBasket>();
}

void QuirenzaApp::mostra_crm_giocate() {
    mostra_schermata<SchermataRegistro>();
}

void QuirenzaApp::mostra_leaderboard_statistiche() {
    mostra_schermata<SchermataLeaderboard>();
}

void QuirenzaApp::mostra_statistiche_archivio() {
    mostra_schermata<SchermataStatisticheArchivio>();
}

void QuirenzaApp::mostra_la_mia_schedina() {
    mostra_schermata<SchermataSchedina>();
}

void QuirenzaApp::mostra_sistemi() {
    mostra_schermata<SchermataSistemi>();
}

RicalcoloStatistiche& QuirenzaApp::ricalcolo_statistiche() {
    // Created once; later calls return the same worker, so the connections below are made only
    // once.
    if (ricalcolo_statistiche_ != nullptr) return *ricalcolo_statistiche_;
    ricalcolo_statistiche_ = new RicalcoloStatistiche(db_path_, this);
    // A leaderboard screen shown when the run ends is rebuilt on the new figures; a failure
    // it cannot show, since the user has moved on, becomes a notice.
    connect(ricalcolo_statistiche_, &RicalcoloStatistiche::completato, this, [this] {
        // When the user has moved to another screen, the finished run changes nothing on screen.
        if (schermata_mostrata<SchermataLeaderboard>() == nullptr) return;
        // This replaces the leaderboard, so the earlier screen is gone from the frame and is
        // looked up again below.
        mostra_leaderboard_statistiche();
        if (auto* ricostruita = schermata_mostrata<SchermataLeaderboard>()) {
            ricostruita->mostra_ricalcolo_completato();
        }
    });
    connect(ricalcolo_statistiche_, &RicalcoloStatistiche::interrotto, this,
            [this](const QString& testo, bool da_avvisare) {
                // Alerted only when the run asks for it and no leaderboard is shown; when one is
                // shown, nothing is done here.
                if (da_avvisare && schermata_mostrata<SchermataLeaderboard>() == nullptr) {
                    avvisa(TipoAvviso::Errore, QStringLiteral("Errore Statistiche"), testo);
                }
            });
    return *ricalcolo_statistiche_;
}

AvanzamentoRegistro& QuirenzaApp::avanzamento_registro() {
    if (avanzamento_registro_ != nullptr) return *avanzamento_registro_;
    // Created once with the window as parent, like the other workers, so one connection serves
    // every visit to the register.
    avanzamento_registro_ = new AvanzamentoRegistro(db_path_, this);
    connect(avanzamento_registro_, &AvanzamentoRegistro::concluso, this,
            [this](const quirenza::Esito<quirenza::EsitoAvanzamento>& esito) {
                // The register screen shown, or null when the user is elsewhere;
                // annuncia_avanzamento gets both cases.
                SchermataRegistro::annuncia_avanzamento(
                    *this, schermata_mostrata<SchermataRegistro>(), esito);
            });
    return *avanzamento_registro_;
}

void QuirenzaApp::mostra_audit_suggeritore() {
    mostra_schermata<SchermataAudit>();
}

void QuirenzaApp::mostra_target_profit_engine() {
    mostra_schermata<SchermataTargetProfit>();
}

void QuirenzaApp::aggiorna_db_web() {
    mostra_schermata<SchermataAggiornamentoWeb>();
}

void QuirenzaApp::mostra_inserimento_manuale() {
    mostra_schermata<SchermataInserimento>();
}

void QuirenzaApp::mostra_info() {
    mostra_schermata<SchermataInfo>();
}

void QuirenzaApp::uscita_applicazione() {
    // First, because nothing after _Exit runs: no destructors, no atexit handlers, no Qt cleanup.
    ricorda_stato();
    // Ending the process here drops every pending callback and window at once and does not
    // wait for the detached workers, whatever they are computing.
    std::fflush(nullptr);
    std::_Exit(0);
}

void QuirenzaApp::closeEvent(QCloseEvent* evento) {
    // The event is accepted, but the call below ends the process, so Qt's own close handling never
    // runs.
    evento->accept();
    uscita_applicazione();
}
