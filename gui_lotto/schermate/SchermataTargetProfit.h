#pragma once
// The yearly target planner: a yearly net-profit target turned into a stake per draw, and the
// bet slip of a six-shot progression on that stake, computed on a worker.

#include <QMargins>

#include <string>

#include "elementi/SchedaSchermata.h"
#include "lavori/CanaleRisultati.h"

class QPlainTextEdit;

class SchermataTargetProfit : public SchedaSchermata {
    Q_OBJECT
public:
    SchermataTargetProfit(ContestoSchermata& app, QWidget* genitore);
    static QMargins margini() { return {15, 15, 15, 15}; }

    void esegui_calcolo_target_profit_async(const QString& profilo, const QString& ruota,
                                            const QString& testo_target, QPlainTextEdit* uscita);
    // The worker: the plan's head followed by the bet slip, or the head alone when the wheel
    // cannot be played.
    static std::string _esegui_calcolo_target_profit_thread(const std::string& db_path,
                                                            const std::string& profilo,
                                                            const std::string& ruota,
                                                            const std::string& testo_target);

private:
    QWidget* costruisci_controlli(QPlainTextEdit* uscita);

    // Only the newest press is shown; an older plan that finishes later is dropped.
    CanaleRisultati canale_{this};  // last: closes first
};
