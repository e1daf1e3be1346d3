// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/tema.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>

#include <array>

#include <utility>
#include "emoji_a_colori.h"

namespace tema {

namespace {

// One button tint: the key looked up by `colori`, plus the name and the two fills that the style
// sheet writes for that tint.
struct ColoriTinta {
    Tinta chiave;
    // This is both the value of the button's "tinta" property and the value in the style sheet's
    // `[tinta="..."]` selector, so the two must match.
    const char* nome;
    const char* riempimento;
    const char* passaggio;  // fill under the mouse; for the menus, the arrow's part
};

// Holds one entry per `Tinta` value. The order only sets the order of the generated rules and
// which entry `colori` falls back to.
constexpr std::array<ColoriTinta, 9> TINTE = {{
    {Tinta::Blu, "blu", "#0284C7", "#0369A1"},
    {Tinta::Viola, "viola", "#8B5CF6", "#7C3AED"},
    {Tinta::Ambra, "ambra", "#F59E0B", "#D97706"},
    {Tinta::Verde, "verde", "#10B981", "#059669"},
    {Tinta::Rosso, "rosso", "#EF4444", "#DC2626"},
    {Tinta::Arancio, "arancio", "#D97706", "#B45309"},
    {Tinta::Menu, "menu", "#1E293B", "#334155"},
    {Tinta::MenuInfo, "menu_info", "#1E293B", "#475569"},
    {Tinta::Indaco, "indaco", "#7C3AED", "#6D28D9"},
}};

// One background kind: its "sfondo" property value, its fill, and its corner radius in pixels.
struct ColoriSfondo {
    Sfondo chiave;
    const char* nome;
    const char* colore;
    int raggio;
};

// Holds one entry per `Sfondo` value. The "transparent" fill is a colour name that both the style
// sheet and `QColor` accept, as alpha zero.
constexpr std::array<ColoriSfondo, 9> SFONDI = {{
    {Sfondo::Barra, "barra", "#0F172A", 0},
    {Sfondo::Contenuto, "contenuto", "#0B1324", 10},
    {Sfondo::Scheda, "scheda", "#131D30", 10},
    {Sfondo::Banner, "banner", "#064E3B", 8},
    {Sfondo::Sezione, "sezione", "#1E293B", 8},
    {Sfondo::Riquadro, "riquadro", "#0F172A", 6},
    {Sfondo::Intestazione, "intestazione", "#334155", 6},
    {Sfondo::RigaChiusa, "riga_chiusa", "#1E293B", 6},
    {Sfondo::Trasparente, "trasparente", "transparent", 0},
}};

const QColor SFONDO_FINESTRA("#020617");
const QColor TESTO("#E2E8F0");
// Used for disabled text, placeholder text and the text of disabled buttons.
const QColor TESTO_SPENTO("#64748B");
const QColor BASE("#0F172A");
const QColor BORDO("#334155");
const QColor PULSANTE("#1E293B");
// The toolkit's blue theme: buttons and menus that choose no colour of their own.
const QColor EVIDENZA("#1F6AA5");
// The hover fill of buttons that set no tint (`%6` in the sheet).
const QColor EVIDENZA_PASSAGGIO("#144870");
const QColor COLLEGAMENTO("#38BDF8");

// The application's default text size, in pixels rather than points.
constexpr int PIXEL_PREDEFINITI = 13;
// Where the text of a menu entry starts: the entry's left padding in the style sheet.
constexpr int RIENTRO_VOCI_MENU = 18;
// Fills every `%1` of the focus rules, since `QString::arg` replaces each occurrence of the lowest
// placeholder.
constexpr const char* COLORE_FUOCO = "#FBBF24";

// Linear search for `chiave`. For example, `colori(TINTE, Tinta::Verde)` returns the fourth entry,
// named "verde". A key absent from the table would get the first entry.
template <class Tabella, class Chiave>
const auto& colori(const Tabella& tabella, Chiave chiave) {
    for (const auto& voce : tabella) {
        if (voce.chiave == chiave) return voce;
    }
    return tabella.front();
}

// Builds the palette that untinted widgets draw with; the style sheet also reads its colours back.
QPalette palette_scura() {
    QPalette palette;
    const std::pair<QPalette::ColorRole, QColor> ruoli[] = {
        {QPalette::Window, SFONDO_FINESTRA},
        {QPalette::WindowText, TESTO},
        {QPalette::Base, BASE},
        {QPalette::AlternateBase, PULSANTE},
        {QPalette::Text, TESTO},
        {QPalette::Button, PULSANTE},
        {QPalette::ButtonText, TESTO},
        {QPalette::BrightText, QColor("#FFFFFF")},
        {QPalette::Highlight, EVIDENZA},
        {QPalette::HighlightedText, QColor("#FFFFFF")},
        {QPalette::ToolTipBase, PULSANTE},
        {QPalette::ToolTipText, TESTO},
        {QPalette::PlaceholderText, TESTO_SPENTO},
        {QPalette::Link, COLLEGAMENTO},
        {QPalette::Light, BORDO},
        {QPalette::Midlight, BORDO},
        {QPalette::Mid, PULSANTE},
        {QPalette::Dark, BASE},
        {QPalette::Shadow, QColor("#000000")},
    };
    // The two-argument `setColor` sets the role in every colour group. That is why the disabled
    // overrides below must come after it.
    for (const auto& [ruolo, colore] : ruoli)
        palette.setColor(ruolo, colore);
    // Only these three text roles dim when disabled; every other role keeps the same colour in
    // every group.
    for (const auto ruolo : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, ruolo, TESTO_SPENTO);
    }
    return palette;
}

// The control that has the keyboard focus carries an amber ring, whatever its fill; the
// navigation button of the screen shown is underlined in white. Each ring or line takes its
// width from the padding, so that no control changes size when it gets the focus.
QString regole_fuoco_e_navigazione() {
    // Each focus rule keeps the same outer size. A button's 0 + 6/14 px padding becomes a 2 px
    // border + 4/12 px; a compact one goes from 4/6 to 2 + 2/4. A menu button's right side goes
    // from 34 to 2 + 32. The current page's bottom line is 3 + 3 = 6. A line edit's 1 + 4/6
    // becomes 2 + 3/5.
    return QStringLiteral(
               "QPushButton:focus { border: 2px solid %1; padding: 4px 12px; }"
               "QPushButton[compatto=\"true\"]:focus { padding: 2px 4px; }"
               "QPushButton[tinta=\"menu\"]:focus, QPushButton[tinta=\"menu_info\"]:focus {"
               " padding-right: 32px; }"
               "QPushButton[corrente=\"true\"] { border-bottom: 3px solid #F8FAFC;"
               " padding-bottom: 3px; }"
               "QPushButton[corrente=\"true\"]:focus { border: 2px solid %1;"
               " border-bottom: 3px solid #F8FAFC; padding-top: 4px; padding-bottom: 3px; }"
               "QComboBox:focus { border: 2px solid %1; padding: 2px 6px; }"
               "QLineEdit:focus { border: 2px solid %1; padding: 3px 5px; }"
               "QPlainTextEdit:focus { border: 2px solid %1; padding: 5px; }"
               "QTableView:focus { border: 1px solid %1; }"
               "QRadioButton:focus, QCheckBox:focus { background-color: #334155;"
               " border-radius: 4px; }"
               "QStatusBar { color: #A7F3D0; font-weight: bold; }"
               "QTableView { background-color: #0F172A; alternate-background-color: #1E293B;"
               " gridline-color: #334155; border: 1px solid #334155; border-radius: 6px; }"
               "QHeaderView::section { background-color: #334155; color: #E2E8F0;"
               " font-weight: bold; padding: 4px 6px; border: none; }")
        .arg(QString::fromLatin1(COLORE_FUOCO));
}

// Drop-down lists open as a plain list under the box, long enough for every entry. (Fusion's
// menu-like popup, which lines the current entry up with the box, sizes itself without the
// margins this sheet gives menus and scrolled the first or last entries out of view.)
QString foglio_di_stile(const QPalette& palette) {
    // Gives the role's colour as "#rrggbb", as the style sheet expects.
    const auto nome = [&](QPalette::ColorRole ruolo) { return palette.color(ruolo).name(); };
    // `%1`..`%7` take the palette's border, base, text, highlight and button colours, then the
    // hover and dimmed colours. The separate `.arg(int)` then fills the only placeholder left,
    // `%8`, so menu entries get "padding: 6px 18px".
    QString foglio =
        QStringLiteral(
            "QPushButton { background-color: %4; color: #FFFFFF; border: none;"
            " border-radius: 6px; padding: 6px 14px; }"
            "QPushButton:hover { background-color: %6; }"
            "QPushButton:disabled { background-color: %1; color: %7; }"
            "QPushButton[compatto=\"true\"] { padding: 4px 6px; }"
            "QPushButton[tinta=\"menu\"], QPushButton[tinta=\"menu_info\"] {"
            " padding-right: 34px; text-align: left; }"
            "QPushButton[tinta=\"menu\"]::menu-indicator,"
            " QPushButton[tinta=\"menu_info\"]::menu-indicator { subcontrol-origin: padding;"
            " subcontrol-position: center right; right: 9px; }"
            "QLineEdit { background-color: %2; color: %3; border: 1px solid %1;"
            " border-radius: 6px; padding: 4px 6px; }"
            "QPlainTextEdit { background-color: %2; color: %3; border: 1px solid %1;"
            " border-radius: 6px; padding: 6px; }"
            "QComboBox { background-color: %4; color: #FFFFFF; border: none;"
            " border-radius: 6px; padding: 4px 8px; combobox-popup: 0;"
            " qproperty-maxVisibleItems: 24; }"
            "QComboBox QAbstractItemView { background-color: %5; color: %3;"
            " selection-background-color: %4; border: 1px solid %1; }"
            "QComboBox QAbstractItemView::item { min-height: 24px; padding: 0 6px; }"
            "QMenu { background-color: %5; color: %3; selection-color: #FFFFFF;"
            " border: 1px solid %1; padding: 4px; }"
            "QMenu::item { padding: 6px %8px; border-radius: 4px; }"
            "QMenu::item:selected { background-color: %4; color: #FFFFFF; }"
            "QScrollArea { border: none; }"
            "QRadioButton::indicator { width: 12px; height: 12px; border-radius: 8px;"
            " border: 2px solid %4; background-color: transparent; }"
            "QRadioButton::indicator:hover { border-color: #38BDF8; }"
            "QRadioButton::indicator:checked { border: 5px solid %4; width: 6px; height: 6px; }"
            "QScrollBar:vertical { background: %2; width: 12px; margin: 0; }"
            "QScrollBar:horizontal { background: %2; height: 12px; margin: 0; }"
            "QScrollBar::handle { background: %1; border-radius: 5px;"
            " min-height: 24px; min-width: 24px; margin: 2px; }"
            "QScrollBar::handle:hover { background: #475569; }"
            "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
            "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(nome(QPalette::Light), nome(QPalette::Base), nome(QPalette::Text),
                 nome(QPalette::Highlight), nome(QPalette::Button), EVIDENZA_PASSAGGIO.name(),
                 TESTO_SPENTO.name())
            .arg(RIENTRO_VOCI_MENU);
    // The menus keep their dark fill and show their second colour behind the arrow; under the
    // mouse the whole menu takes that colour.
    const auto menu = [](const QString& corpo, const QString& freccia) {
        // A horizontal gradient with a hard edge: the left 86% is the body and the rest is the
        // arrow's colour. On a 200 px button, the last 28 px carry the arrow colour.
        return QStringLiteral(
                   "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:0.86 %1,"
                   " stop:0.861 %2, stop:1 %2)")
            .arg(corpo, freccia);
    };
    // Adds three rules per tint (fill, hover, disabled), 27 in all. An attribute selector outranks
    // the plain `QPushButton` rules, so these override their background.
    for (const auto& voce : TINTE) {
        const QString riempimento = QString::fromLatin1(voce.riempimento);
        const QString passaggio = QString::fromLatin1(voce.passaggio);
        // Only the two menu tints get the two-colour gradient. Their hover rule still uses the
        // plain `passaggio`, so the whole button changes colour.
        const bool con_freccia = voce.chiave == Tinta::Menu || voce.chiave == Tinta::MenuInfo;
        foglio += QStringLiteral(
                      "QPushButton[tinta=\"%1\"] { background: %2; }"
                      "QPushButton[tinta=\"%1\"]:hover { background: %3; }"
                      "QPushButton[tinta=\"%1\"]:disabled { background: %4; color: %5; }")
                      .arg(QString::fromLatin1(voce.nome),
                           con_freccia ? menu(riempimento, passaggio) : riempimento, passaggio,
                           nome(QPalette::Light), TESTO_SPENTO.name());
    }
    // Uses the universal selector, so any widget carrying the property matches. For example,
    // Scheda gives `*[sfondo="scheda"] { background-color: #131D30; border-radius: 10px; }`.
    for (const auto& voce : SFONDI) {
        foglio += QStringLiteral("*[sfondo=\"%1\"] { background-color: %2; border-radius: %3px; }")
                      .arg(QString::fromUtf8(voce.nome), QString::fromUtf8(voce.colore))
                      .arg(voce.raggio);
    }
    // The focus rules come after the base rules, so where two rules are equally specific (such as
    // `:focus` against `[compatto="true"]`), the focus rule wins.
    return foglio + regole_fuoco_e_navigazione() + caratteri::regole_menu_emoji();
}

}  // namespace

// Must run before any widget is built, so that every widget gets this style, palette, font and
// sheet.
void applica(QApplication& applicazione) {
    // The Fusion style is wrapped and handed to the application, which takes ownership of it.
    applicazione.setStyle(
        new caratteri::StileEmojiAColori(QStyleFactory::create(QStringLiteral("Fusion"))));
    const QPalette palette = palette_scura();
    applicazione.setPalette(palette);
    // `carattere` reads the application font before it is replaced, so the family is kept and only
    // the size becomes 13 px.
    applicazione.setFont(carattere(PIXEL_PREDEFINITI));
    // Builds the sheet from the same palette just applied, so sheet and palette agree on every
    // colour.
    applicazione.setStyleSheet(foglio_di_stile(palette));
}

// Starts from the current application font, so after `applica` it keeps that family and only
// changes size and weight.
QFont carattere(int pixel, bool grassetto) {
    QFont font = QApplication::font();
    font.setPixelSize(pixel);
    font.setBold(grassetto);
    return font;
}

QFont carattere_monospazio(int pixel) {
    // The families are tried in order. The Monospace style hint lets the font system pick any
    // fixed-pitch font when none of them is installed.
    QFont font(QStringLiteral("Consolas"));
    font.setFamilies({QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"),
                      QStringLiteral("Noto Sans Mono"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(pixel);
    return font;
}

QString testo_letterale(QString testo) {
    // Taking the text by value lets the replacement work on the copy. For example, "A&B" becomes
    // "A&&B", which shows a literal ampersand instead of underlining "B".
    return testo.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QPushButton* pulsante(const QString& testo, Tinta tinta, QWidget* genitore) {
    auto* risultato = new caratteri::PulsanteEmoji(testo_letterale(testo), genitore);
    // The sheet picks the fill from this property's value. Changing it after the button is
    // polished would need a repolish to take effect.
    risultato->setProperty("tinta", QString::fromLatin1(colori(TINTE, tinta).nome));
    risultato->setCursor(Qt::PointingHandCursor);
    return risultato;
}

void rendi_compatto(QPushButton* pulsante) {
    // The bool property matches the sheet's `[compatto="true"]` selector, both for normal padding
    // and for focus padding.
    pulsante->setProperty("compatto", true);
}

QColor colore_sfondo(Sfondo sfondo) {
    // Reads the same table as the sheet, so a painted row matches a styled frame. Trasparente
    // gives a colour with alpha zero.
    return QColor(QString::fromLatin1(colori(SFONDI, sfondo).colore));
}

void imposta_sfondo(QWidget* widget, Sfondo sfondo) {
    widget->setProperty("sfondo", QString::fromLatin1(colori(SFONDI, sfondo).nome));
    // Without this attribute, a plain `QWidget` subclass ignores the style sheet's background.
    widget->setAttribute(Qt::WA_StyledBackground, true);
}

QMenu* menu_a_tendina(QWidget* genitore) {
    // Passes the same 18 px indent that the sheet gives `QMenu::item` as left padding.
    return new caratteri::MenuEmoji(RIENTRO_VOCI_MENU, genitore);
}

QFrame* riquadro(Sfondo sfondo, QWidget* genitore) {
    auto* risultato = new QFrame(genitore);
    imposta_sfondo(risultato, sfondo);
    return risultato;
}

QLabel* etichetta(const QString& testo, int pixel, bool grassetto, QWidget* genitore) {
    auto* risultato = new QLabel(testo, genitore);
    risultato->setFont(carattere(pixel, grassetto));
    return risultato;
}

// Sets both `WindowText` and `Text` so the colour reaches labels and editable text alike. Starting
// from the widget's own palette keeps every other role.
void colora_testo(QWidget* widget, const QColor& colore) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colore);
    palette.setColor(QPalette::Text, colore);
    widget->setPalette(palette);
}

QPlainTextEdit* casella_testo_monospazio(int pixel, QWidget* genitore) {
    auto* risultato = new QPlainTextEdit(genitore);
    risultato->setFont(carattere_monospazio(pixel));
    new caratteri::EmojiAColoriNelTesto(risultato->document());
    // No wrapping keeps the columns of slips and reports aligned; wide lines scroll sideways
    // instead.
    risultato->setLineWrapMode(QPlainTextEdit::NoWrap);
    return risultato;
}

// Layout margins apply to a whole layout, not to one item, so the widget gets its own inner
// layout. The outer layout takes that inner layout with the stretch factor `allungamento`.
void aggiungi(QBoxLayout* layout, QWidget* widget, QMargins margini, int allungamento) {
    auto* involucro = new QVBoxLayout;
    involucro->setContentsMargins(margini);
    involucro->addWidget(widget);
    layout->addLayout(involucro, allungamento);
}

}  // namespace tema
