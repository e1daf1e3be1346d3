#pragma once
// Colour emoji in both desktop programs. The toolkit draws each character with the widget's
// font when that font has a glyph for it, so symbols that the text fonts also carry (ℹ️ ⚙️
// ✍️ ⚠️ ⚡) came out as plain black glyphs even when written with the emoji selector. This
// style draws the emoji of a one-line text (buttons, labels, menus, option lists) with the colour
// emoji font and the rest with the widget's font.

#include <QProxyStyle>
#include <QString>
#include <QStringView>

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

class StileEmojiAColori : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawItemText(QPainter* pittore, const QRect& rettangolo, int allineamento,
                      const QPalette& palette, bool abilitato, const QString& testo,
                      QPalette::ColorRole ruolo = QPalette::NoRole) const override;
};

}  // namespace caratteri
