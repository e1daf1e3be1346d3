// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManualiLottoApp.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "MenuOpzioni.h"
#include "contenuto_manuale.h"
#include "impostazioni_build.h"
#include "voci_qt.h"

namespace tavenor {

namespace {

const QString TITOLO_COMBO_QUICK = QStringLiteral("🚀 Quick Start Guide (Passo-Passo)");
const QString TITOLO_COMBO_SISTEMA = QStringLiteral("ℹ️ Info & Sistema");
const QString VOCE_INFO_RELEASE = QStringLiteral("ℹ️ Info Release & Disclaimer");
const QString VOCE_USCITA = QStringLiteral("❌ Uscita");
// Highlight fill for the match the search finds; evidenzia_occorrenza also sets the text over it
// to black so it stays readable on this colour.
constexpr const char* COLORE_EVIDENZIATO = "#F59E0B";
// How long each search message stays on the status bar, in milliseconds, before the status bar
// clears it.
constexpr int DURATA_MESSAGGIO_MS = 6000;
const QString TITOLO_INIZIALE =
    QStringLiteral("🌟 Quirenza Manager Enterprise v" QUIRENZA_VERSIONE " ZENTARO");
// Shown in the status message as the place of a match in the welcome text, because
// titolo_mostrato_ is empty there.
const QString NOME_BENVENUTO = QStringLiteral("Benvenuto");

// The whole manual in reading order, as the search walks it: the quick-start sections, then
// the chapters.
constexpr std::size_t SEZIONI_TOTALI =
    SEZIONI_QUICK_START.size() + SEZIONI_MANUALE_INTEGRALE.size();
// The places the search walks: the welcome text (place 0), then every section.
constexpr std::size_t POSTI_DELLA_RICERCA = SEZIONI_TOTALI + 1;

// Maps a reading-order index onto the two tables. With, say, 5 quick-start sections, index 3 is
// quick-start entry 3 and index 7 is chapter entry 2. Callers keep the index below SEZIONI_TOTALI;
// nothing here checks it.
const VoceManuale& sezione_del_manuale(std::size_t indice) {
    return indice < SEZIONI_QUICK_START.size()
               ? SEZIONI_QUICK_START[indice]
               : SEZIONI_MANUALE_INTEGRALE[indice - SEZIONI_QUICK_START.size()];
}

// The chapter number is the first run of digits of its title ("📖 Cap 1: ...").
QString numero_capitolo(std::string_view titolo) {
    // A title with no digit gives an empty number, and the range in the combo title then has an
    // empty end.
    const auto inizio = titolo.find_first_of("0123456789");
    if (inizio == std::string_view::npos) return {};
    // When the digits run to the end of the title, fine is npos. The huge count that follows is
    // clamped by substr, so the rest of the title is taken. For example, "Cap 12" gives "12".
    const auto fine = titolo.find_first_not_of("0123456789", inizio);
    return da_utf8(titolo.substr(inizio, fine - inizio));
}

// Derived from the table, so adding a chapter keeps the range in the title right.
QString titolo_combo_integrale() {
    // front() and back() need the chapter table to hold at least one entry.
    return QStringLiteral("📘 Capitoli Integrali (%1-%2)")
        .arg(numero_capitolo(SEZIONI_MANUALE_INTEGRALE.front().titolo),
             numero_capitolo(SEZIONI_MANUALE_INTEGRALE.back().titolo));
}

QFont carattere_monospazio() {
    QFont carattere;
    // Consolas where installed; elsewhere a monospace family, so the framed layout lines up.
    carattere.setFamilies({QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"),
                           QStringLiteral("Liberation Mono"), QStringLiteral("Noto Sans Mono")});
    carattere.setStyleHint(QFont::Monospace);
    carattere.setFixedPitch(true);
    carattere.setPixelSize(15);
    return carattere;
}

}  // namespace

// Only the warning kind opens a warning box; every other kind opens an information box.
void mostra_avviso_in_message_box(QWidget* genitore, const Avviso& avviso) {
    if (avviso.tipo == Avviso::Tipo::avvertimento) {
        QMessageBox::warning(genitore, avviso.titolo, avviso.testo);
    } else {
        QMessageBox::information(genitore, avviso.titolo, avviso.testo);
    }
}

// The navbar is built before the main content, and txt_display exists only after
// crea_main_content. The welcome text can therefore be loaded only at the end of the constructor.
ManualiLottoApp::ManualiLottoApp(MostraAvviso mostra_avviso, QWidget* parent)
    : QMainWindow(parent), mostra_avviso_(std::move(mostra_avviso)) {
    setWindowTitle(QStringLiteral("Suite Manualistica Ufficiale v" QUIRENZA_VERSIONE
                                  " - Quirenza Manager Enterprise"));
    // The size stays when the platform ignores the request to maximise.
    resize(1366, 850);
    // The maximise request runs from the event loop about 10 ms later, after the constructor has
    // returned, and is added to whatever window state is then set.
    QTimer::singleShot(10, this, [this] { setWindowState(windowState() | Qt::WindowMaximized); });

    auto* centrale = new QWidget(this);
    auto* colonna = new QVBoxLayout(centrale);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addWidget(crea_top_navbar());
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(15, 15, 15, 15);
    corpo->addWidget(crea_main_content());
    // Stretch 1 gives all spare height to the content. The navbar keeps the fixed height that
    // disponi_barra sets.
    colonna->addLayout(corpo, 1);
    setCentralWidget(centrale);

    // Set directly rather than through mostra_benvenuto. The menus keep the titles their
    // constructor shows, sezione_mostrata_ stays -1 and titolo_mostrato_ stays empty, matching
    // place 0. lbl_titolo already holds TITOLO_INIZIALE.
    txt_display->setPlainText(da_utf8(TESTO_BENVENUTO_INIZIALE));
}

void ManualiLottoApp::mostra_benvenuto() {
    // carica_testo also sets sezione_mostrata_ to -1 and titolo_mostrato_ to empty, which is place
    // 0 for the search. Its "📄 " label is replaced on the next line.
    carica_testo({}, da_utf8(TESTO_BENVENUTO_INIZIALE));
    lbl_titolo->setText(TITOLO_INIZIALE);
    for (MenuOpzioni* menu : {combo_quick, combo_integrale}) {
        menu->mostra_titolo();
        menu->segna_voce({});
    }
}

QFrame* ManualiLottoApp::crea_top_navbar() {
    top_navbar = new QFrame;
    top_navbar->setObjectName(QStringLiteral("top_navbar"));
    righe_barra_ = new QBoxLayout(QBoxLayout::LeftToRight, top_navbar);
    righe_barra_->setContentsMargins(0, 12, 0, 12);
    righe_barra_->setSpacing(0);
    // Each group gets its own widget so that disponi_barra can stack the two groups as wholes. The
    // group's pointer is written into the member passed in, and its inner row is returned for
    // filling.
    const auto nuovo_gruppo = [this](QWidget** gruppo) {
        *gruppo = new QWidget;
        auto* riga = new QHBoxLayout(*gruppo);
        riga->setContentsMargins(0, 0, 0, 0);
        riga->setSpacing(0);
        righe_barra_->addWidget(*gruppo);
        return riga;
    };
    // A width of 0 or less leaves the widget at its natural size, as for the brand label and
    // "Trova successivo".
    const auto aggiungi = [](QHBoxLayout* riga, QWidget* widget, int sinistra, int destra,
                             int larghezza) {
        if (larghezza > 0) widget->setFixedWidth(larghezza);
        riga->addSpacing(sinistra);
        riga->addWidget(widget);
        riga->addSpacing(destra);
    };

    QHBoxLayout* menu = nuovo_gruppo(&gruppo_menu_);
    auto* marchio = new QLabel(QStringLiteral("📚 MANUALI v" QUIRENZA_VERSIONE));
    marchio->setObjectName(QStringLiteral("lbl_marchio"));
    aggiungi(menu, marchio, 15, 10, 0);

    combo_quick = new MenuOpzioni(TITOLO_COMBO_QUICK, titoli(SEZIONI_QUICK_START));
    combo_quick->setObjectName(QStringLiteral("combo_quick"));
    connect(combo_quick, &MenuOpzioni::voce_scelta, this, &ManualiLottoApp::carica_da_combo_quick);
    aggiungi(menu, combo_quick, 5, 5, 260);

    combo_integrale = new MenuOpzioni(titolo_combo_integrale(), titoli(SEZIONI_MANUALE_INTEGRALE));
    combo_integrale->setObjectName(QStringLiteral("combo_integrale"));
    connect(combo_integrale, &MenuOpzioni::voce_scelta, this,
            &ManualiLottoApp::carica_da_combo_integrale);
    aggiungi(menu, combo_integrale, 5, 5, 300);

    // gestisci_menu_sistema recognises these entries by exact text, so the same constants must be
    // used in both places.
    combo_sistema = new MenuOpzioni(TITOLO_COMBO_SISTEMA, {VOCE_INFO_RELEASE, VOCE_USCITA});
    combo_sistema->setObjectName(QStringLiteral("combo_sistema"));
    connect(combo_sistema, &MenuOpzioni::voce_scelta, this,
            &ManualiLottoApp::gestisci_menu_sistema);
    aggiungi(menu, combo_sistema, 5, 5, 200);
    menu->addStretch(1);

    QHBoxLayout* ricerca = nuovo_gruppo(&gruppo_ricerca_);
    entry_search = new QLineEdit;
    entry_search->setObjectName(QStringLiteral("entry_search"));
    entry_search->setPlaceholderText(QStringLiteral("🔍 Cerca nel manuale..."));
    // Enter in the field and the Trova button both search from offset 0 of the text shown.
    connect(entry_search, &QLineEdit::returnPressed, this, &ManualiLottoApp::esegui_ricerca);
    aggiungi(ricerca, entry_search, 15, 2, 190);

    auto* trova = new QPushButton(QStringLiteral("Trova"));
    trova->setObjectName(QStringLiteral("btn_trova"));
    connect(trova, &QPushButton::clicked, this, &ManualiLottoApp::esegui_ricerca);
    aggiungi(ricerca, trova, 2, 2, 65);

    auto* successivo = new QPushButton(QStringLiteral("Trova successivo"));
    successivo->setObjectName(QStringLiteral("btn_trova_successivo"));
    successivo->setToolTip(QStringLiteral("Trova successivo (F3)"));
    connect(successivo, &QPushButton::clicked, this, &ManualiLottoApp::trova_successivo);
    aggiungi(ricerca, successivo, 2, 2, 0);
    auto* tasto_f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    // With this context, F3 works whichever child of this window has focus.
    tasto_f3->setContext(Qt::WindowShortcut);
    connect(tasto_f3, &QShortcut::activated, this, &ManualiLottoApp::trova_successivo);

    auto* copia = new QPushButton(QStringLiteral("📋 Copia"));
    copia->setObjectName(QStringLiteral("btn_copia"));
    connect(copia, &QPushButton::clicked, this, &ManualiLottoApp::copia_testo);
    aggiungi(ricerca, copia, 10, 10, 80);
    ricerca->addStretch(1);

    righe_barra_->addStretch(1);
    // Sets the first arrangement; every later resize recomputes it in resizeEvent.
    disponi_barra();
    return top_navbar;
}

// The search group moves under the menus when the window is too narrow for one row.
void ManualiLottoApp::disponi_barra() {
    // Both widths come from the groups' size hints. For example, 900 + 450 = 1350: a window 1366
    // wide keeps one row, while one 1200 wide puts the search group below the menus. The bar's
    // height then grows by that group's height plus 8.
    const int serve = gruppo_menu_->sizeHint().width() + gruppo_ricerca_->sizeHint().width();
    const bool una_riga = width() >= serve;
    righe_barra_->setDirection(una_riga ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    top_navbar->setFixedHeight(una_riga ? 60 : 60 + gruppo_ricerca_->sizeHint().height() + 8);
}

void ManualiLottoApp::resizeEvent(QResizeEvent* evento) {
    // The base handler runs first, then the bar is rearranged for the new width().
    QMainWindow::resizeEvent(evento);
    disponi_barra();
}

QFrame* ManualiLottoApp::crea_main_content() {
    main_content = new QFrame;
    main_content->setObjectName(QStringLiteral("main_content"));
    auto* colonna = new QVBoxLayout(main_content);
    colonna->setContentsMargins(20, 15, 20, 15);
    colonna->setSpacing(10);

    lbl_titolo = new QLabel(TITOLO_INIZIALE);
    lbl_titolo->setObjectName(QStringLiteral("lbl_titolo"));
    lbl_titolo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    colonna->addWidget(lbl_titolo);

    txt_display = new QPlainTextEdit;
    txt_display->setObjectName(QStringLiteral("txt_display"));
    txt_display->setFont(carattere_monospazio());
    // The texts are laid out in columns for a monospace font; wrapping would break the frames.
    txt_display->setLineWrapMode(QPlainTextEdit::NoWrap);
    txt_display->setReadOnly(true);
    // The text is read-only but selectable by mouse and keyboard, so copia_testo can use a user
    // selection. Search highlights use extra selections, not this selection.
    txt_display->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    colonna->addWidget(txt_display, 1);
    return main_content;
}

void ManualiLottoApp::carica_da_combo_quick(const QString& scelta) {
    // Quick-start sections start the reading order at index 0.
    mostra_voce(combo_quick, SEZIONI_QUICK_START, 0, scelta);
}

void ManualiLottoApp::carica_da_combo_integrale(const QString& scelta) {
    // Chapters follow the quick-start sections, so their reading-order indices start at that
    // table's size.
    mostra_voce(combo_integrale, SEZIONI_MANUALE_INTEGRALE, SEZIONI_QUICK_START.size(), scelta);
}

void ManualiLottoApp::mostra_voce(MenuOpzioni* menu, std::span<const VoceManuale> voci,
                                  std::size_t primo_indice, const QString& scelta) {
    // The entry is found by its exact title, compared as UTF-8. An unknown title returns at once,
    // leaving the text, the menus and the search state unchanged.
    const std::string titolo = scelta.toStdString();
    const auto voce = std::ranges::find(voci, std::string_view(titolo), &VoceManuale::titolo);
    if (voce == voci.end()) return;
    carica_testo(scelta, da_utf8(voce->testo));
    // This must come after carica_testo, which resets sezione_mostrata_ to -1. For example,
    // chapter entry 2 after 5 quick-start sections gives 7.
    sezione_mostrata_ = static_cast<int>(primo_indice) + static_cast<int>(voce - voci.begin());
    segna_argomento(menu, scelta);
}

void ManualiLottoApp::mostra_posto(std::size_t posto) {
    // Place 0 is the welcome text; place n is reading-order section n-1.
    if (posto == 0) {
        mostra_benvenuto();
    } else {
        mostra_sezione(posto - 1);
    }
}

void ManualiLottoApp::mostra_sezione(std::size_t indice) {
    // Goes through the menu handlers by title, so the menus are marked exactly as if the user had
    // chosen this section.
    const QString titolo = da_utf8(sezione_del_manuale(indice).titolo);
    if (indice < SEZIONI_QUICK_START.size()) {
        carica_da_combo_quick(titolo);
    } else {
        carica_da_combo_integrale(titolo);
    }
}

// Only the topic shown is marked: the other topic menu goes back to its title.
void ManualiLottoApp::segna_argomento(MenuOpzioni* menu, const QString& scelta) {
    MenuOpzioni* altro = menu == combo_quick ? combo_integrale : combo_quick;
    altro->mostra_titolo();
    altro->segna_voce({});
    menu->segna_voce(scelta);
}

void ManualiLottoApp::gestisci_menu_sistema(const QString& scelta) {
    if (scelta == VOCE_INFO_RELEASE) {
        mostra_avviso_(this,
                       {Avviso::Tipo::informazione, QStringLiteral("Info Release & Disclaimer"),
                        QString::fromStdString(testo_info_release())});
        // The chosen entry replaced the button text when it was picked, so the button is put back
        // on its title.
        combo_sistema->mostra_titolo();
    } else if (scelta == VOCE_USCITA) {
        chiudi_applicazione();
    }
}

void ManualiLottoApp::carica_testo(const QString& titolo, const QString& contenuto) {
    txt_display->setPlainText(contenuto);
    // Loading any text drops the highlight and sets ultima_occorrenza_ to -1, so the next F3
    // searches from offset 0. Callers that show a section set sezione_mostrata_ again after this
    // call.
    txt_display->setExtraSelections({});
    ultima_occorrenza_ = -1;
    sezione_mostrata_ = -1;
    titolo_mostrato_ = titolo;
    // Each newly loaded text starts at its top-left corner.
    txt_display->verticalScrollBar()->setValue(0);
    txt_display->horizontalScrollBar()->setValue(0);
    lbl_titolo->setText(QStringLiteral("📄 ") + titolo);
}

void ManualiLottoApp::esegui_ricerca() {
    cerca_da(0);
}

void ManualiLottoApp::trova_successivo() {
    // One past the start of the last match, so overlapping matches are found: "aa" in "aaa" first
    // matches at 0, then at 1. With no match yet this starts at 0.
    cerca_da(ultima_occorrenza_ + 1);
}

// The text shown from `da` on, then the following sections of the manual in reading order,
// round to the first one after the last; the answer goes to the status bar, not a box.
void ManualiLottoApp::cerca_da(qsizetype da) {
    // Both the query and the text are lowercased, so the search ignores case. Spaces at the ends
    // do not count, and an empty query does nothing and shows no message.
    const QString query = entry_search->text().trimmed().toLower();
    if (query.isEmpty()) return;
    qsizetype posizione = testo_mostrato().toLower().indexOf(query, da);
    bool ripresa = false;
    // Only when nothing is found from `da` on in the text shown does the search move to another
    // place.
    if (posizione < 0) {
        const auto altra = sezione_seguente_con(query);
        if (!altra) {
            // The highlight of an earlier search would pass for a match of this one.
            txt_display->setExtraSelections({});
            ultima_occorrenza_ = -1;
            // One-pass arg(): a "%1" typed by the user must stay as typed.
            statusBar()->showMessage(
                QStringLiteral("Nessun risultato per '%1' nel manuale.").arg(query),
                DURATA_MESSAGGIO_MS);
            return;
        }
        // mostra_posto replaces the text and resets the search state. The search then starts from
        // the top of the new text, which was chosen because its lowercased text contains the
        // query.
        mostra_posto(altra->posto);
        ripresa = altra->ripresa;
        posizione = testo_mostrato().toLower().indexOf(query);
    }
    // The returned line is 1-based.
    const int linea = evidenzia_occorrenza(posizione, query.size());
    const QString dove = titolo_mostrato_.isEmpty() ? NOME_BENVENUTO : titolo_mostrato_;
    QString messaggio = QStringLiteral("Termine '%1' trovato alla riga %2 di «%3».")
                            .arg(query, QString::number(linea), dove);
    if (ripresa) {
        messaggio.prepend(QStringLiteral("🔁 Fine del manuale, ricerca ripresa dall'inizio. "));
    }
    statusBar()->showMessage(messaggio, DURATA_MESSAGGIO_MS);
}

std::optional<ManualiLottoApp::SezioneTrovata> ManualiLottoApp::sezione_seguente_con(
    const QString& query) const {
    // The welcome text (-1) is place 0; the sections follow it.
    const int posto = sezione_mostrata_ + 1;
    const auto posto_mostrato = static_cast<std::size_t>(posto);
    // The last step lands back on the place shown. A term found only earlier in the current text
    // is therefore still reached, from its top and marked as a wrap. For example, a term only in
    // the welcome text gives dopo = POSTI_DELLA_RICERCA and place 0.
    for (std::size_t passo = 1; passo <= POSTI_DELLA_RICERCA; ++passo) {
        const std::size_t dopo = posto_mostrato + passo;
        const std::size_t posto = dopo % POSTI_DELLA_RICERCA;
        const std::string_view testo = posto == 0
                                           ? std::string_view(TESTO_BENVENUTO_INIZIALE)
                                           : std::string_view(sezione_del_manuale(posto - 1).testo);
        // Each step converts and lowercases the whole text of that place.
        if (da_utf8(testo).toLower().contains(query)) {
            // ripresa is true when the count passed the last place and went round to the start.
            return SezioneTrovata{posto, dopo >= POSTI_DELLA_RICERCA};
        }
    }
    return std::nullopt;
}

int ManualiLottoApp::evidenzia_occorrenza(qsizetype posizione, qsizetype lunghezza) {
    // Stored so that trova_successivo resumes one character after this match.
    ultima_occorrenza_ = posizione;
    QTextCursor cursore(txt_display->document());
    cursore.setPosition(static_cast<int>(posizione));
    cursore.setPosition(static_cast<int>(posizione + lunghezza), QTextCursor::KeepAnchor);
    QTextEdit::ExtraSelection evidenziata;
    evidenziata.cursor = cursore;
    evidenziata.format.setBackground(QColor(COLORE_EVIDENZIATO));
    evidenziata.format.setForeground(QColor(Qt::black));
    txt_display->setExtraSelections({evidenziata});

    const int linea =
        static_cast<int>(QStringView(testo_mostrato()).left(posizione).count(u'\n')) + 1;
    // Must come before the horizontal adjustment, because scorri_alla_riga resets the horizontal
    // scroll bar to 0.
    scorri_alla_riga(linea);
    // A match far to the right of a long line is brought into view as well.
    const QRect riquadro = txt_display->cursorRect(cursore);
    // The rectangle is at the cursor position, which is the end of the match. With the horizontal
    // scroll just set to 0, the view scrolls to put that point 40 px in from the left edge.
    if (riquadro.right() > txt_display->viewport()->width()) {
        txt_display->horizontalScrollBar()->setValue(riquadro.left() - 40);
    }
    return linea;
}

// Scrolls without touching the insertion cursor: with wrapping off, one step of the vertical
// scroll bar is one line.
void ManualiLottoApp::scorri_alla_riga(int linea) {
    txt_display->horizontalScrollBar()->setValue(0);
    txt_display->verticalScrollBar()->setValue(linea - 1);
}

void ManualiLottoApp::copia_testo() {
    QClipboard* appunti = QGuiApplication::clipboard();
    appunti->clear();
    const QTextCursor selezione = txt_display->textCursor();
    // A selection is copied if there is one; otherwise the whole text shown is copied.
    if (selezione.hasSelection()) {
        // A selection across lines separates them with U+2029, which other programs don't read.
        appunti->setText(selezione.selectedText().replace(QChar::ParagraphSeparator, u'\n'));
        mostra_avviso_(this, {Avviso::Tipo::informazione, QStringLiteral("Copiato"),
                              QStringLiteral("Testo selezionato copiato negli appunti!")});
        return;
    }
    // The box always holds one line break after its content; the copy carries it too.
    appunti->setText(testo_mostrato() + u'\n');
    mostra_avviso_(this, {Avviso::Tipo::informazione, QStringLiteral("Copiato"),
                          QStringLiteral("Testo del capitolo copiato negli appunti!")});
}

void ManualiLottoApp::chiudi_applicazione() {
    close();
    // Ends the application's event loop with code 0 after closing this window.
    QCoreApplication::exit(0);
}

QString ManualiLottoApp::testo_mostrato() const {
    // Read afresh on each call, so search and copy always see the text loaded last.
    return txt_display->toPlainText();
}

}  // namespace tavenor
