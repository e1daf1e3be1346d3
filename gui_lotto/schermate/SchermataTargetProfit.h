// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The yearly target planner: a yearly net-profit target turned into a stake per draw, and the
// bet slip of a six-shot progression on that stake, computed on a worker.

#include <QMargins>

#include <string>

#include "elementi/SchedaSchermata.h"
#include "engine_lotto/ruota.h"
#include "lavori/CanaleRisultati.h"

class QLabel;
class QPlainTextEdit;

class SchermataTargetProfit : public SchedaSchermata {
    Q_OBJECT
public:
    SchermataTargetProfit(ContestoSchermata& app, QWidget* genitore);
    static QMargins margini() { return {15, 15, 15, 15}; }

    void esegui_calcolo_target_profit_async(const QString& profilo, quirenza::Ruota ruota,
                                            double target_annuo, QPlainTextEdit* uscita);
    // The worker: the plan's head followed by the bet slip, or the head alone when the wheel
    // cannot be played.
    static std::string _esegui_calcolo_target_profit_thread(const std::string& db_path,
                                                            const std::string& profilo,
                                                            quirenza::Ruota ruota,
                                                            double target_annuo);

private:
    QWidget* costruisci_controlli(QPlainTextEdit* uscita);

    QLabel* lbl_errore_target = nullptr;  // why the typed target was refused

    // Only the newest press is shown; an older plan that finishes later is dropped.
    CanaleRisultati canale_{this};  // last: closes first
};
