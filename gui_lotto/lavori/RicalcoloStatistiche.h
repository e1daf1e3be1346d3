// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The leaderboard recomputation, owned by the main window: it runs on a detached worker,
// outlives the screen that started it and reports through its signals to whoever listens.
// One run at a time: two would each empty the table and drive the same progress display.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "engine_lotto/esito.h"
#include "lavori/CanaleRisultati.h"

class RicalcoloStatistiche : public QObject {
    Q_OBJECT
public:
    struct Avanzamento {
        int numero = 0;
        int totale = 0;
        QString testo;
    };

    RicalcoloStatistiche(std::string db_path, QObject* genitore);

    bool in_corso() const { return in_corso_; }
    // Starts the worker unless a run is already going; tells whether it started.
    bool avvia_ricalcolo_statistiche_background();
    // After a change of the stored draws: starts a run, or, while one goes on (it may have read
    // the draws before the change), one more once it ends.
    void richiedi_ricalcolo();
    // The same request made from a worker thread: queued on this object, dropped once it is gone.
    std::function<void()> richiesta_da_lavoratore();
    // The last step of the run going on, for a screen built while it runs.
    const std::optional<Avanzamento>& ultimo_avanzamento() const { return ultimo_avanzamento_; }

signals:
    void avanzato(int numero, int totale, const QString& testo);
    void completato();
    // `da_avvisare` is false for an archive too short after a change the player did not mean
    // as a request for the figures (a manual save).
    void interrotto(const QString& testo, bool da_avvisare);

private:
    void _update_ui(const Avanzamento& avanzamento);
    void concludi(const quirenza::EsitoVuoto& esito);

    std::string db_path_;
    bool in_corso_ = false;
    bool da_ripetere_ = false;        // a change came in while the run went on
    bool dopo_una_modifica_ = false;  // the run going on follows a change, not the player
    std::optional<Avanzamento> ultimo_avanzamento_;
    CanaleRisultati canale_{this};  // last: closes first
};
