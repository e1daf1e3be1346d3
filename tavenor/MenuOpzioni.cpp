// SPDX-License-Identifier: GPL-3.0-or-later
#include "MenuOpzioni.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include "tema.h"

namespace tavenor {

namespace {

constexpr int LARGHEZZA_FRECCIA = 26;
constexpr qreal RAGGIO_ANGOLI = 6.0;

// A lone "&" would become a keyboard mnemonic and vanish from the text ("Info & Sistema").
QString senza_mnemonici(QString testo) {
    return testo.replace(u'&', QStringLiteral("&&"));
}

}  // namespace

MenuOpzioni::MenuOpzioni(const QString& titolo, const QStringList& voci, QWidget* parent)
    : QPushButton(parent), titolo_(titolo), voci_(voci), menu_(menu_a_tendina(this)) {
    for (const QString& voce : voci_) {
        QAction* azione = menu_->addAction(senza_mnemonici(voce));
        azione->setData(voce);
        connect(azione, &QAction::triggered, this, [this, voce] {
            mostra_voce(voce);
            emit voce_scelta(voce);
        });
    }
    setMenu(menu_);
    mostra_voce(titolo_);
}

void MenuOpzioni::mostra_voce(const QString& voce) {
    voce_mostrata_ = voce;
    setToolTip(voce);
    aggiorna_testo_visibile();
}

// In bold rather than with a tick: a checkable entry makes the menu move every text right to
// leave room for the tick, and the toolkit's own (transparent) text then shows its colour
// emoji beside the ones drawn on top.
void MenuOpzioni::segna_voce(const QString& voce) {
    for (QAction* azione : menu_->actions()) {
        QFont carattere = azione->font();
        carattere.setBold(!voce.isEmpty() && azione->data().toString() == voce);
        azione->setFont(carattere);
    }
}

void MenuOpzioni::imposta_colore_freccia(const QColor& colore) {
    colore_freccia_ = colore;
    update();
}

void MenuOpzioni::resizeEvent(QResizeEvent* evento) {
    QPushButton::resizeEvent(evento);
    aggiorna_testo_visibile();
}

// Long chapter titles do not fit the fixed widths of the bar: they end in "…" and the tooltip
// keeps the whole title.
void MenuOpzioni::aggiorna_testo_visibile() {
    const int margini_testo = 24;
    const int larghezza_utile = width() - LARGHEZZA_FRECCIA - margini_testo;
    setText(
        senza_mnemonici(fontMetrics().elidedText(voce_mostrata_, Qt::ElideRight, larghezza_utile)));
}

void MenuOpzioni::paintEvent(QPaintEvent* evento) {
    QPushButton::paintEvent(evento);
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);

    const QRectF segmento(width() - LARGHEZZA_FRECCIA, 0, LARGHEZZA_FRECCIA, height());
    QPainterPath sfondo;
    sfondo.addRoundedRect(segmento, RAGGIO_ANGOLI, RAGGIO_ANGOLI);
    // Square off the left corners so the segment joins the body of the button.
    sfondo.addRect(segmento.adjusted(0, 0, -RAGGIO_ANGOLI, 0));
    sfondo.setFillRule(Qt::WindingFill);
    pittore.fillPath(sfondo, colore_freccia_);

    const QPointF centro = segmento.center();
    QPainterPath punta;
    punta.moveTo(centro + QPointF(-4.5, -2.0));
    punta.lineTo(centro + QPointF(4.5, -2.0));
    punta.lineTo(centro + QPointF(0.0, 3.0));
    punta.closeSubpath();
    pittore.fillPath(punta, palette().color(QPalette::ButtonText));
}

}  // namespace tavenor
