// SPDX-License-Identifier: GPL-3.0-or-later
#include "emoji_a_colori.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include <utility>

namespace caratteri {

namespace {

// Code points that the colour emoji font draws and that text fonts also carry as plain
// symbols: letter-like ℹ, technical ⌚⏳, geometric ▶◀, miscellaneous symbols and dingbats
// ☀⚙⚠⚡✅✍❌, arrows and stars ⬅⭐, and every pictograph from U+1F000 on. Text arrows (↔ ↩ ➔)
// and the bullet stay with the text font.
constexpr std::pair<char32_t, char32_t> PUNTI_EMOJI[] = {
    {0x2139, 0x2139}, {0x231A, 0x231B}, {0x2328, 0x2328}, {0x23CF, 0x23CF},   {0x23E9, 0x23F3},
    {0x23F8, 0x23FA}, {0x24C2, 0x24C2}, {0x25AA, 0x25AB}, {0x25B6, 0x25B6},   {0x25C0, 0x25C0},
    {0x25FB, 0x25FE}, {0x2600, 0x2793}, {0x2795, 0x27BF}, {0x2934, 0x2935},   {0x2B05, 0x2B07},
    {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}, {0x1F000, 0x1FAFF},
};

bool emoji(char32_t punto) {
    for (const auto& [da, a] : PUNTI_EMOJI) {
        if (punto >= da && punto <= a) return true;
    }
    return false;
}

// Selectors, joiners and skin tones belong to the emoji before them.
bool modificatore(char32_t punto) {
    return punto == 0xFE0F || punto == 0xFE0E || punto == 0x200D || punto == 0x20E3 ||
           (punto >= 0x1F3FB && punto <= 0x1F3FF);
}

// What drawItemText shows for a text with mnemonic marks: "&&" is one "&", a lone "&" nothing.
QString senza_mnemonici(const QString& testo) {
    QString risultato;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo[i] == u'&' && i + 1 < testo.size()) ++i;
        risultato += testo[i];
    }
    return risultato;
}

QFont carattere_emoji(const QFont& testuale) {
    QFont colorato = testuale;
    colorato.setFamilies({QString::fromLatin1(FAMIGLIA_EMOJI)});
    return colorato;
}

// Draws the pieces of a one-line text from `x` on: emoji with the colour font, the rest with the
// painter's font.
void disegna_in_riga(QPainter& pittore, const QRect& rettangolo, int x, int verticale,
                     const std::vector<Pezzo>& pezzi) {
    const QFont testuale = pittore.font();
    const QFont colorato = carattere_emoji(testuale);
    for (const Pezzo& p : pezzi) {
        const QFont& carattere = p.emoji ? colorato : testuale;
        pittore.setFont(carattere);
        const int ampiezza = QFontMetrics(carattere).horizontalAdvance(p.testo);
        pittore.drawText(QRect(x, rettangolo.top(), ampiezza + 1, rettangolo.height()),
                         verticale | Qt::AlignLeft | Qt::TextSingleLine, p.testo);
        x += ampiezza;
    }
    pittore.setFont(testuale);
}

}  // namespace

std::vector<Pezzo> dividi_emoji(QStringView testo) {
    std::vector<Pezzo> pezzi;
    for (qsizetype i = 0; i < testo.size();) {
        const char32_t punto =
            QChar::surrogateToUcs4(testo[i], i + 1 < testo.size() ? testo[i + 1] : QChar());
        const qsizetype lunghezza =
            QChar::isHighSurrogate(testo[i].unicode()) && i + 1 < testo.size() ? 2 : 1;
        const char32_t vero = lunghezza == 2 ? punto : testo[i].unicode();
        const bool di_emoji =
            emoji(vero) || (modificatore(vero) && !pezzi.empty() && pezzi.back().emoji);
        if (pezzi.empty() || pezzi.back().emoji != di_emoji) pezzi.push_back({{}, di_emoji});
        pezzi.back().testo += testo.mid(i, lunghezza);
        i += lunghezza;
    }
    return pezzi;
}

int larghezza_con_emoji(const QFont& carattere, QStringView testo) {
    const QFontMetrics testuale(carattere);
    const QFontMetrics colorato(carattere_emoji(carattere));
    int larghezza = 0;
    for (const Pezzo& p : dividi_emoji(testo))
        larghezza += (p.emoji ? colorato : testuale).horizontalAdvance(p.testo);
    return larghezza;
}

QSize PulsanteEmoji::sizeHint() const {
    QSize misura = QPushButton::sizeHint();
    const int misurata = fontMetrics().size(Qt::TextShowMnemonic, text()).width();
    const int disegnata = larghezza_con_emoji(font(), senza_mnemonici(text()));
    misura.rwidth() += std::max(0, disegnata - misurata);
    return misura;
}

void EmojiAColoriNelTesto::highlightBlock(const QString& testo) {
    QTextCharFormat colorato;
    colorato.setFontFamilies({QString::fromLatin1(FAMIGLIA_EMOJI)});
    int inizio = 0;
    for (const Pezzo& p : dividi_emoji(testo)) {
        const int lunghezza = static_cast<int>(p.testo.size());
        if (p.emoji) setFormat(inizio, lunghezza, colorato);
        inizio += lunghezza;
    }
}

MenuEmoji::MenuEmoji(int rientro_testo, QWidget* genitore)
    : QMenu(genitore), rientro_testo_(rientro_testo) {
    // Set before the first polish, so that the sheet's rules for these menus apply.
    setProperty("testo_a_colori", true);
}

void MenuEmoji::paintEvent(QPaintEvent* evento) {
    QMenu::paintEvent(evento);
    QPainter pittore(this);
    for (QAction* azione : actions()) {
        const QRect voce = actionGeometry(azione);
        if (!azione->isVisible() || azione->isSeparator() || !evento->rect().intersects(voce))
            continue;
        const QPalette::ColorGroup gruppo =
            azione->isEnabled() ? QPalette::Active : QPalette::Disabled;
        pittore.setPen(palette().color(
            gruppo, azione == activeAction() ? QPalette::HighlightedText : QPalette::WindowText));
        pittore.setFont(azione->font().resolve(font()));
        // The text may run past its measured width by what the colour emoji add: the right
        // padding holds it.
        disegna_in_riga(pittore, voce, voce.left() + rientro_testo_, Qt::AlignVCenter,
                        dividi_emoji(senza_mnemonici(azione->text())));
    }
}

QString regole_menu_emoji() {
    return QStringLiteral(
        "QMenu[testo_a_colori=\"true\"]::item,"
        " QMenu[testo_a_colori=\"true\"]::item:selected { color: transparent; }");
}

void StileEmojiAColori::drawItemText(QPainter* pittore, const QRect& rettangolo, int allineamento,
                                     const QPalette& palette, bool abilitato, const QString& testo,
                                     QPalette::ColorRole ruolo) const {
    const bool mnemonici = allineamento & (Qt::TextShowMnemonic | Qt::TextHideMnemonic);
    const QString visibile = mnemonici ? senza_mnemonici(testo) : testo;
    const auto pezzi = dividi_emoji(visibile);
    const bool una_riga = !(allineamento & Qt::TextWordWrap) && !visibile.contains(u'\n');
    const bool con_emoji =
        std::any_of(pezzi.begin(), pezzi.end(), [](const Pezzo& p) { return p.emoji; });
    if (!una_riga || !con_emoji) {
        QProxyStyle::drawItemText(pittore, rettangolo, allineamento, palette, abilitato, testo,
                                  ruolo);
        return;
    }
    const int larghezza = larghezza_con_emoji(pittore->font(), visibile);

    int x = rettangolo.left();
    if (allineamento & Qt::AlignHCenter) x += (rettangolo.width() - larghezza) / 2;
    if (allineamento & Qt::AlignRight) x = rettangolo.right() + 1 - larghezza;
    const int verticale = allineamento & Qt::AlignVertical_Mask
                              ? allineamento & Qt::AlignVertical_Mask
                              : int(Qt::AlignVCenter);
    pittore->save();
    if (ruolo != QPalette::NoRole)
        pittore->setPen(QPen(palette.brush(ruolo), pittore->pen().widthF()));
    pittore->setClipRect(rettangolo, Qt::IntersectClip);
    disegna_in_riga(*pittore, rettangolo, x, verticale, pezzi);
    pittore->restore();
    (void)abilitato;  // the pen already carries the disabled colour of the palette group
}

}  // namespace caratteri
