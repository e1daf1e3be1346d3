#pragma once
// The bet register: every recorded bet, newest first, with its progress, money and state; the
// advancement run; and for each open bet a window with the instructions of its next shot.

#include <QMargins>

#include <cstdint>

#include "elementi/SchedaSchermata.h"
#include "engine_lotto/Strategy72Engine.h"

class QGridLayout;
class QVBoxLayout;

class SchermataRegistro : public SchedaSchermata {
    Q_OBJECT
public:
    SchermataRegistro(ContestoSchermata& app, QWidget* genitore);
    static QMargins margini() { return {15, 15, 15, 15}; }

    void mostra_dettagli_prossimo_colpo_popup(std::int64_t g_id);

private:
    QWidget* costruisci_barra_superiore();
    // Moves every open bet on by the draws stored since, then shows the register anew.
    void processa_avanzamento_automatico();
    void aggiungi_intestazione(QVBoxLayout* elenco);
    void aggiungi_riga(QVBoxLayout* elenco, const quirenza::GiocataCrm& giocata);
};
