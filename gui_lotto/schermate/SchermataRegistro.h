// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bet register: every recorded bet in a sortable table (newest first at opening), filtered
// to the open, closed or all bets, with the totals of the bets shown, their export to CSV, the
// annulment of a bet recorded by mistake, the advancement run, and for each open bet a window
// with the instructions of its next shot.

#include <QMargins>

#include <cstdint>
#include <optional>

#include "elementi/SchedaSchermata.h"
#include "engine_lotto/Strategy72Engine.h"
#include "lavori/avanzamento_registro.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class ModelloRegistro;
class FiltroRegistro;

class SchermataRegistro : public SchedaSchermata {
    Q_OBJECT
public:
    SchermataRegistro(ContestoSchermata& app, QWidget* genitore);
    static QMargins margini() { return {15, 15, 15, 15}; }

    void mostra_dettagli_prossimo_colpo_popup(std::int64_t g_id);
    void esporta_csv();
    void annulla_giocata_selezionata();
    void interrompi_giocata_selezionata();
    // Tells the player how the advancement went. `mostrata` is the register screen shown, if
    // any: it stops showing the run and, when the books changed, is rebuilt on them.
    static void annuncia_avanzamento(ContestoSchermata& app, SchermataRegistro* mostrata,
                                     const quirenza::Esito<quirenza::EsitoAvanzamento>& esito);

private:
    // Asks `domanda` (%1 the bet, %2 its wheel, %3 its state) about the selected open bet and,
    // on yes, closes it with `chiudi`.
    using ChiusuraGiocata =
        quirenza::Esito<std::string> (quirenza::Strategy72Engine::*)(std::int64_t) const;
    void chiudi_giocata_selezionata(const QString& titolo, const QString& domanda,
                                    ChiusuraGiocata chiudi);
    QWidget* costruisci_barra_superiore();
    // Starts moving every open bet on by the draws stored since, on the window's worker.
    void processa_avanzamento_automatico();
    // The run going on, with its last step when one came in; nothing hides the display.
    void mostra_avanzamento(bool in_corso, std::optional<AvanzamentoRegistro::Passo> passo = {});
    QWidget* costruisci_comandi();
    void costruisci_tabella();
    void aggiorna_dopo_filtro();
    void aggiorna_totali();
    void aggiorna_pulsanti_azioni();
    void aggiorna_comandi_selezione();
    const quirenza::GiocataCrm* giocata_selezionata() const;

    ModelloRegistro* modello_ = nullptr;
    FiltroRegistro* filtro_ = nullptr;
    QTableView* tabella_giocate = nullptr;
    QComboBox* combo_filtro = nullptr;
    QLabel* lbl_totali = nullptr;
    QPushButton* btn_annulla_giocata = nullptr;
    QPushButton* btn_interrompi_giocata = nullptr;
    QPushButton* btn_processa_ = nullptr;
    QProgressBar* barra_avanzamento_ = nullptr;
};
