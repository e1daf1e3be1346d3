#pragma once
// Small widget helpers shared by the screens' builders.

#include <QColor>
#include <QLabel>
#include <QString>
#include <QVBoxLayout>

#include <string_view>

#include "finestra/tema.h"

namespace elementi {

inline QString testo_qt(std::string_view testo) {
    return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
}

// The screens' members carry their names as object names, so they can be found by name.
template <class Widget>
Widget* con_nome(Widget* widget, const QString& nome) {
    widget->setObjectName(nome);
    return widget;
}

inline QLabel* etichetta_colorata(const QString& testo, int pixel, bool grassetto,
                                  const char* colore) {
    auto* etichetta = tema::etichetta(testo, pixel, grassetto);
    tema::colora_testo(etichetta, QColor(colore));
    return etichetta;
}

// The screen's column of sections, edge to edge: each section brings its own margins.
inline QVBoxLayout* colonna_senza_margini(QWidget* scheda) {
    auto* colonna = new QVBoxLayout(scheda);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    return colonna;
}

inline QLabel* etichetta_a_destra(const QString& testo) {
    auto* etichetta = new QLabel(testo);
    etichetta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return etichetta;
}

}  // namespace elementi
