// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The archive's figures that players look up, each beside what chance alone gives: delays,
// longest absences and frequencies of the 90 numbers (table and chart), the most delayed pairs,
// and the check of a bet slip against one day's draws.

#include <QMargins>
#include <QString>

#include <optional>

#include "elementi/SchedaSchermata.h"
#include "engine_lotto/statistiche/ritardi.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;
class QTableView;

class SchermataStatisticheArchivio : public SchedaSchermata {
    Q_OBJECT
public:
    SchermataStatisticheArchivio(ContestoSchermata& app, QWidget* genitore);
    static QMargins margini() { return {15, 15, 15, 15}; }

    // Recomputes the tables and the chart for the chosen wheel and number of draws.
    void aggiorna();
    void verifica_distinta();

private:
    QWidget* costruisci_comandi();
    QWidget* costruisci_scheda_numeri();
    QWidget* costruisci_scheda_ambi();
    QWidget* costruisci_scheda_verifica();
    void mostra_numeri(const quirenza::RitardiRuota& ritardi);
    void mostra_ambi();
    void disegna_grafico(const quirenza::RitardiRuota& ritardi,
                         const std::array<int, quirenza::NUMERO_MASSIMO>& caso);
    void scegli_file_distinta();
    void carica_giocata_registro(int indice);
    void esporta_csv();
    std::optional<int> ultime() const;

    QComboBox* combo_ruota_statistiche = nullptr;
    QSpinBox* spin_ultime = nullptr;
    QPushButton* btn_esporta_csv = nullptr;
    QTabWidget* schede = nullptr;
    QLabel* lbl_stato_statistiche = nullptr;
    QLabel* lbl_caso = nullptr;
    QStandardItemModel* modello_numeri = nullptr;
    QTableView* tabella_numeri = nullptr;
    QFrame* riquadro_grafico = nullptr;
    QSpinBox* spin_primi_ambi = nullptr;
    QStandardItemModel* modello_ambi = nullptr;
    QTableView* tabella_ambi = nullptr;
    QLineEdit* campo_data_verifica = nullptr;
    QComboBox* combo_ruota_verifica = nullptr;
    QComboBox* combo_giocate = nullptr;
    QPlainTextEdit* txt_distinta = nullptr;
    QPlainTextEdit* txt_esito_verifica = nullptr;
    QLabel* lbl_vincita = nullptr;
    std::optional<quirenza::RitardiRuota> ritardi_;
    std::optional<quirenza::AmbiRitardatari> ambi_;
};
