// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen shows before its first result when the archive gives no statistics: the advice
// the wizard gives, on how to fill it, instead of an empty box.

#include <QObject>
#include <QPlainTextEdit>
#include <QString>

#include <memory>
#include <string>

#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "engine_lotto/strategia/figure_metodo.h"

namespace elementi {

// True when `casella` now holds the advice. The advice is prose, so it wraps at the box's width
// even in a box whose reports keep their columns unwrapped; the box's own wrapping comes back
// with the first report written after it.
inline bool annuncia_archivio_da_riempire(QPlainTextEdit* casella, const std::string& db_path) {
    if (quirenza::statistiche_calcolabili(db_path)) return false;
    const auto a_capo_dei_resoconti = casella->lineWrapMode();
    casella->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    casella->setPlainText(
        QString::fromUtf8(quirenza::NESSUNA_STATISTICA.data(),
                          static_cast<qsizetype>(quirenza::NESSUNA_STATISTICA.size())));
    auto connessione = std::make_shared<QMetaObject::Connection>();
    *connessione = QObject::connect(casella, &QPlainTextEdit::textChanged, casella, [=] {
        QObject::disconnect(*connessione);
        casella->setLineWrapMode(a_capo_dei_resoconti);
    });
    return true;
}

}  // namespace elementi
