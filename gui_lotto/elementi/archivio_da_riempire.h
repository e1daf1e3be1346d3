// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen shows before its first result when the archive gives no statistics: the advice
// the wizard gives, on how to fill it, instead of an empty box.

#include <QPlainTextEdit>
#include <QString>

#include <string>

#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "engine_lotto/strategia/figure_metodo.h"

namespace elementi {

// True when `casella` now holds the advice.
inline bool annuncia_archivio_da_riempire(QPlainTextEdit* casella, const std::string& db_path) {
    if (quirenza::statistiche_calcolabili(db_path)) return false;
    casella->setPlainText(
        QString::fromUtf8(quirenza::NESSUNA_STATISTICA.data(),
                          static_cast<qsizetype>(quirenza::NESSUNA_STATISTICA.size())));
    return true;
}

}  // namespace elementi
