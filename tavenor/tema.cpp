// SPDX-License-Identifier: GPL-3.0-or-later
#include "tema.h"

#include <QApplication>
#include <QStyleFactory>

#include "emoji_a_colori.h"

namespace tavenor {

namespace {

// Where the text of a menu entry starts: the entry's left padding in the style sheet.
constexpr int RIENTRO_VOCI_MENU = 18;

// Returns the colour of the role in the palette's current group as "#rrggbb" text, the form the
// style sheet rules below expect.
QString esadecimale(const QPalette& palette, QPalette::ColorRole ruolo) {
    return palette.color(ruolo).name();
}

// Fill, hover and arrow-segment colours of one option menu of the navigation bar.
QString regole_menu(const QString& nome, const QString& riempimento, const QString& freccia) {
    // %1 is the button's object name, %2 its fill and %3 the arrow colour, which doubles as the
    // hover and open background. The 34px right padding leaves room for the arrow,
    // qproperty-coloreFreccia hands %3 to the widget's coloreFreccia property, and the stock menu
    // indicator is hidden.
    return QStringLiteral(
               "QPushButton#%1 { background: %2; text-align: left; padding: 6px 34px 6px 10px;"
               " qproperty-coloreFreccia: %3; }\n"
               "QPushButton#%1:hover, QPushButton#%1:open { background: %3; }\n"
               "QPushButton#%1::menu-indicator { image: none; width: 0px; }\n")
        .arg(nome, riempimento, freccia);
}

// Plain two-state rule: fill %2 normally, %3 under the mouse, for the button whose object name is
// %1.
QString regole_pulsante(const QString& nome, const QString& riempimento, const QString& hover) {
    return QStringLiteral(
               "QPushButton#%1 { background: %2; }\n"
               "QPushButton#%1:hover { background: %3; }\n")
        .arg(nome, riempimento, hover);
}

}  // namespace

// Button and Highlight share one blue. Only Text, ButtonText and WindowText get a separate
// Disabled colour, a muted grey; every other role is the same in all groups.
QPalette palette_scura() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x0B, 0x11, 0x20));
    palette.setColor(QPalette::WindowText, QColor(0xE2, 0xE8, 0xF0));
    palette.setColor(QPalette::Base, QColor(0x0F, 0x17, 0x2A));
    palette.setColor(QPalette::AlternateBase, QColor(0x1E, 0x29, 0x3B));
    palette.setColor(QPalette::Text, QColor(0xE2, 0xE8, 0xF0));
    palette.setColor(QPalette::PlaceholderText, QColor(0x94, 0xA3, 0xB8));
    palette.setColor(QPalette::Button, QColor(0x1F, 0x6A, 0xA5));
    palette.setColor(QPalette::ButtonText, QColor(0xDC, 0xE4, 0xEE));
    palette.setColor(QPalette::BrightText, QColor(0xFF, 0xFF, 0xFF));
    palette.setColor(QPalette::Highlight, QColor(0x1F, 0x6A, 0xA5));
    palette.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
    palette.setColor(QPalette::Mid, QColor(0x33, 0x41, 0x55));
    palette.setColor(QPalette::Dark, QColor(0x02, 0x06, 0x17));
    palette.setColor(QPalette::ToolTipBase, QColor(0x1E, 0x29, 0x3B));
    palette.setColor(QPalette::ToolTipText, QColor(0xE2, 0xE8, 0xF0));
    palette.setColor(QPalette::Link, QColor(0x38, 0xBD, 0xF8));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x64, 0x74, 0x8B));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x64, 0x74, 0x8B));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x64, 0x74, 0x8B));
    return palette;
}

// Builds the sheet in chunks. Each multi-argument arg() fills its placeholders in a single pass,
// so a substituted colour is never scanned again for further %n markers.
QString foglio_di_stile(const QPalette& palette) {
    const auto colore = [&palette](QPalette::ColorRole ruolo) {
        return esadecimale(palette, ruolo);
    };
    // darker(125) divides the colour's value by 1.25 and keeps its hue, e.g. the blue's value 0xA5
    // = 165 becomes 132.
    const QString pulsante_hover = palette.color(QPalette::Button).darker(125).name();
    QString foglio =
        QStringLiteral(
            "QMainWindow { background: %1; }\n"
            "QLabel { color: %2; }\n"
            "QPushButton { background: %3; color: %4; border: none;"
            " border-radius: 6px; padding: 6px 10px; }\n"
            "QPushButton:hover { background: %5; }\n"
            "QLineEdit { background: %6; color: %7; border: 2px solid %8;"
            " border-radius: 6px; padding: 4px 8px; }\n"
            "QLineEdit:focus { border-color: %9; }\n")
            .arg(colore(QPalette::Window), colore(QPalette::WindowText), colore(QPalette::Button),
                 colore(QPalette::ButtonText), pulsante_hover, colore(QPalette::Base),
                 colore(QPalette::Text), colore(QPalette::Mid), colore(QPalette::Highlight));
    // The six-string arg() fills %1 to %6. The following arg(int) then fills the lowest number
    // left, %7, so menu items get "padding: 6px 18px". The menu background is written literally
    // and matches AlternateBase.
    foglio += QStringLiteral(
                  "QPlainTextEdit { background: %1; color: %2; border: 1px solid %3;"
                  " border-radius: 6px; padding: 6px; selection-background-color: %4;"
                  " selection-color: %5; }\n"
                  "QMenu { background: #1E293B; color: %2; selection-color: %5;"
                  " border: 1px solid %3; padding: 4px; }\n"
                  "QMenu::item { padding: 6px %7px; border-radius: 4px; }\n"
                  "QMenu::item:selected { background: %4; color: %5; }\n"
                  "QToolTip { background: %6; color: %2; border: 1px solid %3; }\n"
                  "QFrame#main_content { background: %6; border-radius: 10px; }\n"
                  "QScrollBar:vertical { background: %1; width: 12px; margin: 0; }\n"
                  "QScrollBar:horizontal { background: %1; height: 12px; margin: 0; }\n"
                  "QScrollBar::handle { background: %3; border-radius: 4px; margin: 2px; }\n"
                  "QScrollBar::handle:vertical { min-height: 30px; }\n"
                  "QScrollBar::handle:horizontal { min-width: 30px; }\n"
                  "QScrollBar::handle:hover { background: %4; }\n"
                  "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }\n"
                  "QScrollBar::add-page, QScrollBar::sub-page { background: none; }\n")
                  .arg(colore(QPalette::Base), colore(QPalette::Text), colore(QPalette::Mid),
                       colore(QPalette::Highlight), colore(QPalette::HighlightedText),
                       colore(QPalette::AlternateBase))
                  .arg(RIENTRO_VOCI_MENU);
    // These navbar and label colours are fixed literals and do not follow the palette passed in.
    foglio += QStringLiteral(
        "QFrame#top_navbar { background: #0F172A; border-radius: 0; }\n"
        "QLabel#lbl_marchio { color: #38BDF8; font-size: 15px; font-weight: bold; }\n"
        "QLabel#lbl_titolo { color: #10B981; font-size: 22px; font-weight: bold; }\n");
    // The object names must match the widgets' names; schermata looks the menus up as "combo_"
    // plus quick or integrale.
    foglio += regole_menu(QStringLiteral("combo_quick"), QStringLiteral("#0284C7"),
                          QStringLiteral("#0369A1"));
    foglio += regole_menu(QStringLiteral("combo_integrale"), QStringLiteral("#1E293B"),
                          QStringLiteral("#334155"));
    foglio += regole_menu(QStringLiteral("combo_sistema"), QStringLiteral("#334155"),
                          QStringLiteral("#475569"));
    foglio += regole_pulsante(QStringLiteral("btn_trova"), QStringLiteral("#334155"),
                              QStringLiteral("#475569"));
    foglio += regole_pulsante(QStringLiteral("btn_copia"), QStringLiteral("#10B981"),
                              QStringLiteral("#059669"));
    // The emoji rules go last, so on equal specificity they override anything earlier in the
    // sheet.
    return foglio + caratteri::regole_menu_emoji();
}

// The menu gets the same indent as the QMenu::item padding, so its own drawing and the style sheet
// agree on where the text starts. The parent owns the returned menu.
QMenu* menu_a_tendina(QWidget* genitore) {
    return new caratteri::MenuEmoji(RIENTRO_VOCI_MENU, genitore);
}

// Fusion is wrapped by the emoji style, and QApplication takes ownership of the style object. The
// sheet is built from the same palette that is installed, so both use one set of colours.
void applica_tema_scuro(QApplication& applicazione) {
    applicazione.setStyle(
        new caratteri::StileEmojiAColori(QStyleFactory::create(QStringLiteral("Fusion"))));
    const QPalette palette = palette_scura();
    applicazione.setPalette(palette);
    applicazione.setStyleSheet(foglio_di_stile(palette));
}

}  // namespace tavenor
