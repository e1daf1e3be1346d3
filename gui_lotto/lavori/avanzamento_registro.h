// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The register's advancement, owned by the main window: it replays the open bets on a detached
// worker, outlives the screen that started it and reports through its signals. One run at a
// time: two would book the same bets twice over.

#include <QObject>

#include <optional>
#include <string>

#include "engine_lotto/esito.h"
#include "engine_lotto/registro/avanzamento.h"
#include "lavori/CanaleRisultati.h"

class AvanzamentoRegistro : public QObject {
    Q_OBJECT
public:
    struct Passo {
        int fatte = 0;
        int totali = 0;
    };

    AvanzamentoRegistro(std::string db_path, QObject* genitore);

    bool in_corso() const { return in_corso_; }
    // Starts the worker unless a run is already going; tells whether it started.
    bool avvia();
    // The last step of the run going on, for a screen built while it runs.
    const std::optional<Passo>& ultimo_passo() const { return ultimo_passo_; }

signals:
    void avviato();
    void avanzato(int fatte, int totali);
    // Emitted once the run is over (`in_corso()` is false by then).
    void concluso(const quirenza::Esito<quirenza::EsitoAvanzamento>& esito);

private:
    void segna_passo(Passo passo);
    void concludi(const quirenza::Esito<quirenza::EsitoAvanzamento>& esito);

    std::string db_path_;
    bool in_corso_ = false;
    std::optional<Passo> ultimo_passo_;
    CanaleRisultati canale_{this};  // last: closes first
};
