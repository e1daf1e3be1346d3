// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small widget helpers shared by the screens' builders.

#include <QAnyStringView>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QVBoxLayout>

#include <optional>
#include <string_view>

#include "engine_lotto/importi.h"
#include "engine_lotto/pianificazione/suggerimento.h"
#include "engine_lotto/ruota.h"

#include "base/tema.h"
#include "elementi/colori.h"

namespace elementi {

inline QString testo_qt(std::string_view testo) {
    return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
}

// The wheel shown by a menu filled with the names of RUOTE, which always shows one of them.
inline quirenza::Ruota ruota_del_menu(const QComboBox* menu) {
    return quirenza::Ruota::da_testo(menu->currentText().toStdString()).value();
}

// The wheel shown by a menu that lists "Tutte le Ruote" first, then the names of RUOTE;
// nothing for the first item.
inline std::optional<quirenza::Ruota> ruota_o_tutte(const QComboBox* menu) {
    if (menu->currentIndex() == 0) return std::nullopt;
    return ruota_del_menu(menu);
}

// The screens' members carry their names as object names, so they can be found by name.
template <class Widget>
Widget* con_nome(Widget* widget, QAnyStringView nome) {
    widget->setObjectName(nome);
    return widget;
}

inline QLabel* etichetta_colorata(const QString& testo, int pixel, bool grassetto,
                                  const QColor& colore) {
    auto* etichetta = tema::etichetta(testo, pixel, grassetto);
    tema::colora_testo(etichetta, colore);
    return etichetta;
}

// The screen's column of sections, edge to edge: each section brings its own margins.
inline QVBoxLayout* colonna_senza_margini(QWidget* scheda) {
    auto* colonna = new QVBoxLayout(scheda);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    return colonna;
}

// The place beside an amount field where a refused amount is explained; empty until then.
inline QLabel* avviso_importo(QAnyStringView nome) {
    auto* avviso = con_nome(new QLabel, nome);
    tema::colora_testo(avviso, colori::ROSSO);
    avviso->setWordWrap(true);
    avviso->hide();  // takes no room until there is something to say
    return avviso;
}

// The field's amount, or nothing with the reason written in `avviso`, which is emptied again
// once the amount reads.
inline std::optional<double> importo_del_campo(const QLineEdit* campo, QLabel* avviso) {
    const std::string testo = campo->text().toStdString();
    const std::optional<double> importo = quirenza::leggi_importo(testo);
    avviso->setText(importo ? QString() : testo_qt(quirenza::messaggio_importo_non_valido(testo)));
    avviso->setVisible(!importo);
    return importo;
}

// As `importo_del_campo`, for a budget: one above the planner's cap is refused the same way.
inline std::optional<double> budget_del_campo(const QLineEdit* campo, QLabel* avviso) {
    const std::optional<double> importo = importo_del_campo(campo, avviso);
    if (!importo) return importo;
    const auto problema = quirenza::problema_budget(*importo);
    avviso->setText(problema ? testo_qt(*problema) : QString());
    avviso->setVisible(problema.has_value());
    return problema ? std::nullopt : importo;
}

inline QLabel* etichetta_a_destra(const QString& testo) {
    auto* etichetta = new QLabel(testo);
    etichetta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return etichetta;
}

}  // namespace elementi
