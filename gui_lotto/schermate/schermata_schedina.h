// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "🎫 La Mia Schedina": the player's own numbers, typed or clicked on the 1-90 grid, with a
// stake for each bet type and the wheels; the cost, the exact odds and the expected return
// follow every change, and the ticket is checked on an evening or replayed over the archive.

#include <QMargins>

#include <array>

#include "elementi/SchedaSchermata.h"
#include "engine_lotto/biglietto.h"
#include "engine_lotto/esito.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

class SchermataSchedina : public SchedaSchermata {
    Q_OBJECT
public:
    SchermataSchedina(ContestoSchermata& app, QWidget* genitore);
    static QMargins margini() { return {15, 10, 15, 10}; }

    // The ticket the fields describe, or why it cannot be played.
    quirenza::Esito<quirenza::Biglietto> biglietto() const;
    void aggiorna_quote();
    void verifica();
    void mostra_storico();
    // Books the ticket for the chosen draws, after the player's yes (and a second one past the
    // month's spending limit), and opens the register.
    void registra();

private:
    QWidget* costruisci_numeri();
    QWidget* costruisci_giocata();
    QWidget* costruisci_risultati();
    void numero_cliccato(int numero, bool scelto);
    void numeri_scritti();
    void tutte_cliccata(bool scelta);
    void ruota_cliccata();

    QLineEdit* campo_numeri = nullptr;
    std::array<QPushButton*, 90> pulsanti_numeri{};
    std::array<QLineEdit*, 5> campi_poste{};
    QComboBox* combo_posizione = nullptr;
    std::array<QCheckBox*, 11> check_ruote{};
    QCheckBox* check_tutte = nullptr;
    QLabel* lbl_quote = nullptr;
    QLineEdit* campo_data_verifica = nullptr;
    QPushButton* btn_verifica = nullptr;
    QLineEdit* campo_dal = nullptr;
    QPushButton* btn_storico = nullptr;
    QPlainTextEdit* txt_esito = nullptr;
    QSpinBox* spin_colpi = nullptr;
    QCheckBox* check_progressione = nullptr;
    QPushButton* btn_registra = nullptr;
};
