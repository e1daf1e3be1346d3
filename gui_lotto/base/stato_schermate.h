// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the screens remember while the program runs: each screen is rebuilt whenever it is
// shown, and reads back here the choices it had and its last result, so that leaving it and
// coming back finds it as it was. The window owns it.

#include <QColor>
#include <QString>
#include <Qt>

#include <optional>
#include <vector>

#include "engine_lotto/statistiche/AuditMetodo.h"

struct StatoSchermate {
    struct Audit {
        std::optional<QString> profilo;
        std::optional<QString> ruota;
        std::optional<QString> colpi;
        std::optional<QString> grafico;
        // The last report shown and the wheel it was for.
        std::optional<quirenza::ReportAudit> report;
        QString ruota_report;
    };
    struct Statistiche {
        int scheda = 0;
        std::optional<QString> ruota;
        std::optional<int> ultime;
        std::optional<int> primi_ambi;
    };
    struct Leaderboard {
        int scheda = 0;
        std::optional<int> colonna_ordine;
        Qt::SortOrder ordine = Qt::DescendingOrder;
    };
    struct AggiornamentoWeb {
        // Every import of this run, also those that ended while another screen was shown.
        QString log;
        // The outcome of the last import, for the status line of a screen built after it.
        std::optional<QString> esito;
        QColor colore_esito;
    };
    // The slip the wizard composed last: the numbers of its mass, best first, and its wheel;
    // the systems screen offers them as a system's numbers.
    struct DistintaWizard {
        std::vector<int> massa;
        QString ruota;
    };

    Audit audit;
    Statistiche statistiche;
    Leaderboard leaderboard;
    AggiornamentoWeb aggiornamento_web;
    DistintaWizard distinta_wizard;
};
