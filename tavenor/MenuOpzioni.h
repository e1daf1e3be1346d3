// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>
#include <QStringList>

class QMenu;

namespace tavenor {

// An option menu whose title is not one of its entries: a button that opens a drop-down list,
// with an arrow segment at its right end. Choosing an entry shows it on the button and reports
// it; the owner decides whether the button keeps the entry or goes back to its title.
class MenuOpzioni : public QPushButton {
    Q_OBJECT
    // Set from the style sheet (qproperty-coloreFreccia), like the button's own fill.
    Q_PROPERTY(QColor coloreFreccia READ colore_freccia WRITE imposta_colore_freccia)
public:
    MenuOpzioni(const QString& titolo, const QStringList& voci, QWidget* parent = nullptr);

    const QString& titolo() const { return titolo_; }
    // The full text shown: the title or the last chosen entry (the button may shorten it).
    const QString& voce_mostrata() const { return voce_mostrata_; }
    const QStringList& voci() const { return voci_; }
    QMenu* elenco() const { return menu_; }

    void mostra_voce(const QString& voce);
    void mostra_titolo() { mostra_voce(titolo_); }
    // Marks the entry equal to `voce` in the drop-down list (in bold) and clears every other
    // mark; an empty text clears them all.
    void segna_voce(const QString& voce);

    QColor colore_freccia() const { return colore_freccia_; }
    void imposta_colore_freccia(const QColor& colore);

signals:
    void voce_scelta(const QString& voce);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void aggiorna_testo_visibile();

    QString titolo_;
    QStringList voci_;
    QString voce_mostrata_;
    QColor colore_freccia_;
    QMenu* menu_;
};

}  // namespace tavenor
