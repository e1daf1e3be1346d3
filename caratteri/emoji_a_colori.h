// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colour emoji in both desktop programs. The toolkit draws each character with the widget's
// font when that font has a glyph for it, so symbols that the text fonts also carry (ℹ️ ⚙️
// ✍️ ⚠️ ⚡) came out as plain black glyphs even when written with the emoji selector. This
// style draws the emoji of a one-line text (buttons, labels, menus, option lists) with the colour
// emoji font and the rest with the widget's font.

#include <QMenu>
#include <QProxyStyle>
#include <QPushButton>
#include <QString>
#include <QStringView>
#include <QSyntaxHighlighter>

#include <vector>

namespace caratteri {

inline constexpr const char* FAMIGLIA_EMOJI = "Noto Color Emoji";

// A piece of text to draw with one font: emoji or not.
struct Pezzo {
    QString testo;
    bool emoji = false;
    bool operator==(const Pezzo&) const = default;
};

// The text cut into runs of emoji (with their selectors and joiners) and of other characters.
std::vector<Pezzo> dividi_emoji(QStringView testo);

// The width of a one-line text as this style draws it: emoji with the colour font, the rest
// with `carattere`. Colour emoji are wider than the plain glyphs of text fonts (ℹ ⚡ ✍), which
// are what the toolkit measures.
int larghezza_con_emoji(const QFont& carattere, QStringView testo);

// A push button with room for its colour emoji: the toolkit sizes buttons by the text font's
// glyphs, and the style sheet's sizes never ask the style, so the size hint adds here what
// the emoji take beyond those glyphs.
class PulsanteEmoji : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override;  // the minimum size hint follows it
};

// Emoji in colour in a text box: text boxes lay their text out without asking the style, so
// each run of emoji gets the colour font as a format of the document.
class EmojiAColoriNelTesto : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& testo) override;
};

// A drop-down menu whose entries show their emoji in colour. The style sheet paints menu entries
// itself and never asks the application style, so here the sheet paints each entry's box and
// selection with its text made transparent (the rules of `regole_menu_emoji`), and the menu
// draws the texts on top: in the sheet's `color` (`selection-color` when selected), from the
// entry's left padding `rientro_testo`.
class MenuEmoji : public QMenu {
public:
    explicit MenuEmoji(int rientro_testo, QWidget* genitore = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    int rientro_testo_;
};

// The style-sheet rules a theme adds for MenuEmoji.
QString regole_menu_emoji();

class StileEmojiAColori : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawItemText(QPainter* pittore, const QRect& rettangolo, int allineamento,
                      const QPalette& palette, bool abilitato, const QString& testo,
                      QPalette::ColorRole ruolo = QPalette::NoRole) const override;
};

}  // namespace caratteri
