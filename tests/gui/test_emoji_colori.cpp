// SPDX-License-Identifier: GPL-3.0-or-later
// Emoji that the text font also carries (ℹ️ ⚙️ ✍️ ⚠️ ⚡) are drawn in colour by
// the emoji font, while letters, digits, the euro sign and text arrows stay with the text font.
#include <QFontDatabase>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <utility>

#include "base/tema.h"
#include "emoji_a_colori.h"

using caratteri::Pezzo;

namespace {

// How many pixels of the widget are clearly coloured (not grey, not the dark background).
int pixel_colorati(QWidget* widget, QRect zona) {
    const QImage immagine = widget->grab().toImage();
    zona = zona.intersected(immagine.rect());
    int colorati = 0;
    for (int y = zona.top(); y <= zona.bottom(); ++y) {
        for (int x = zona.left(); x <= zona.right(); ++x) {
            const QColor colore = immagine.pixelColor(x, y);
            if (colore.hsvSaturation() > 100 && colore.value() > 100) ++colorati;
        }
    }
    return colorati;
}

}  // namespace

class ProvaEmojiAColori : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { tema::applica(*qApp); }

    void divisione_in_pezzi() {
        using Pezzi = std::vector<Pezzo>;
        QCOMPARE(
            caratteri::dividi_emoji(u"ℹ️ Info & Sistema"),
            (Pezzi{{QStringLiteral("ℹ️"), true}, {QStringLiteral(" Info & Sistema"), false}}));
        QCOMPARE(caratteri::dividi_emoji(u"Totale 12,50 € ➔ 🎯🏆!"),
                 (Pezzi{{QStringLiteral("Totale 12,50 € ➔ "), false},
                        {QStringLiteral("🎯🏆"), true},
                        {QStringLiteral("!"), false}}));
        QCOMPARE(caratteri::dividi_emoji(u"senza simboli"),
                 (Pezzi{{QStringLiteral("senza simboli"), false}}));
        QVERIFY(caratteri::dividi_emoji(u"").empty());
    }

    void pulsanti_con_emoji_a_colori_data() {
        QTest::addColumn<QString>("testo");
        // (The colour font's gear ⚙️ is grey itself, so it cannot be told apart this way.)
        for (const char* testo : {"ℹ️ Info & Sistema", "⚠️ Minimo 1ª Giocata",
                                  "✍️ Inserimento Manuale Guidato", "⚡ Genera Distinta"}) {
            QTest::newRow(testo) << QString::fromUtf8(testo);
        }
    }
    void pulsanti_con_emoji_a_colori() {
        if (!QFontDatabase::families().contains(QString::fromLatin1(caratteri::FAMIGLIA_EMOJI)))
            QSKIP("Noto Color Emoji non installato");
        QFETCH(QString, testo);
        // A grey button with white text: only the emoji can bring colour.
        QPushButton pulsante(tema::testo_letterale(testo));
        pulsante.setStyleSheet(QStringLiteral("background: #1E293B; color: #FFFFFF;"));
        pulsante.resize(pulsante.sizeHint());
        const int colorati = pixel_colorati(&pulsante, pulsante.rect());
        QVERIFY2(colorati > 4, qPrintable(QString::number(colorati)));

        QPushButton senza(tema::testo_letterale(testo.mid(testo.indexOf(u' ') + 1)));
        senza.setStyleSheet(pulsante.styleSheet());
        senza.resize(senza.sizeHint());
        QCOMPARE(pixel_colorati(&senza, senza.rect()), 0);
    }

    // Menu entries are painted by the style sheet, which never asks the style: the menu draws
    // their texts itself, the emoji in colour and the letters still plainly visible.
    void voci_di_menu_con_emoji_a_colori() {
        if (!QFontDatabase::families().contains(QString::fromLatin1(caratteri::FAMIGLIA_EMOJI)))
            QSKIP("Noto Color Emoji non installato");
        // (coloured pixels, bright pixels of the light text on the dark menu)
        const auto disegnata = [](const char* testo) {
            std::unique_ptr<QMenu> menu(tema::menu_a_tendina(nullptr));
            menu->addAction(tema::testo_letterale(QString::fromUtf8(testo)));
            menu->adjustSize();
            const QImage immagine = menu->grab().toImage();
            std::pair<int, int> conteggi;
            for (int y = 0; y < immagine.height(); ++y) {
                for (int x = 0; x < immagine.width(); ++x) {
                    const QColor colore = immagine.pixelColor(x, y);
                    if (colore.hsvSaturation() > 100 && colore.value() > 100) {
                        ++conteggi.first;
                    } else if (colore.value() > 180) {
                        ++conteggi.second;
                    }
                }
            }
            return conteggi;
        };
        const auto [colorati, chiari] = disegnata("✍️ Inserimento Manuale Guidato");
        QVERIFY2(colorati > 4, qPrintable(QString::number(colorati)));
        QVERIFY2(chiari > 40, qPrintable(QString::number(chiari)));
        const auto [senza_emoji_colorati, senza_emoji_chiari] =
            disegnata("Inserimento Manuale Guidato");
        QCOMPARE(senza_emoji_colorati, 0);
        QVERIFY2(senza_emoji_chiari > 40, qPrintable(QString::number(senza_emoji_chiari)));
    }

    // The monospaced text boxes (slips, reports) lay their text out themselves: the emoji that
    // the monospaced font also carries come in colour all the same.
    void emoji_a_colori_nelle_caselle_di_testo() {
        if (!QFontDatabase::families().contains(QString::fromLatin1(caratteri::FAMIGLIA_EMOJI)))
            QSKIP("Noto Color Emoji non installato");
        const auto colorati = [](const QString& testo) {
            std::unique_ptr<QPlainTextEdit> casella(tema::casella_testo_monospazio(14));
            casella->setStyleSheet(QStringLiteral("background: #1E293B; color: #FFFFFF;"));
            casella->setPlainText(testo);
            casella->resize(400, 80);
            return pixel_colorati(casella.get(), casella->viewport()->geometry());
        };
        const int con_emoji = colorati(QStringLiteral("⚠️ ARCHIVIO VUOTO\n⚡ Processa"));
        QVERIFY2(con_emoji > 10, qPrintable(QString::number(con_emoji)));
        QCOMPARE(colorati(QStringLiteral("ARCHIVIO VUOTO\nProcessa")), 0);
    }
};

QTEST_MAIN(ProvaEmojiAColori)
#include "test_emoji_colori.moc"
