#pragma once
// The leaderboard recomputation, owned by the main window: it runs on a detached worker,
// outlives the screen that started it and reports to whichever leaderboard screen is shown.
// One run at a time: two would each empty the table and drive the same progress display.

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include "engine_lotto/esito.h"
#include "lavori/CanaleRisultati.h"

class QuirenzaApp;
class SchermataLeaderboard;

class RicalcoloStatistiche : public QObject {
    Q_OBJECT
public:
    explicit RicalcoloStatistiche(QuirenzaApp& app);

    bool in_corso() const { return in_corso_; }
    // Starts the worker unless a run is already going; the shown screen says which.
    void avvia_ricalcolo_statistiche_background();
    // A newly built leaderboard screen becomes the one the run reports to.
    void collega(SchermataLeaderboard* schermata);

private:
    struct Avanzamento {
        int numero = 0;
        int totale = 0;
        QString testo;
    };

    SchermataLeaderboard* schermata_mostrata() const;
    void _update_ui(const Avanzamento& avanzamento);
    void concludi(const quirenza::EsitoVuoto& esito);

    QuirenzaApp& app_;
    QPointer<SchermataLeaderboard> schermata_;
    bool in_corso_ = false;
    std::optional<Avanzamento> ultimo_avanzamento_;
    CanaleRisultati canale_{this};  // last: closes first
};
