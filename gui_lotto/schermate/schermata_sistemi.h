// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Systems over the player's numbers: typed, clicked on the 1-90 grid or taken from the mass of
// the wizard's last slip, integral or reduced with a guarantee, searched on a worker that can
// be stopped and keeps the smallest verified system; the chances and money line above the
// tickets, copy for the shop and CSV export, the system booked in the register as one bet,
// checked on an evening and replayed over the archive.

#include <QMargins>

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "elementi/SchedaSchermata.h"
#include "engine_lotto/biglietto.h"
#include "engine_lotto/esito.h"
#include "engine_lotto/ruota.h"
#include "engine_lotto/sistemi/quote_sistema.h"
#include "engine_lotto/sistemi/sistema.h"
#include "lavori/CanaleRisultati.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;

class SchermataSistemi : public SchedaSchermata {
    Q_OBJECT
public:
    SchermataSistemi(ContestoSchermata& app, QWidget* genitore);
    ~SchermataSistemi() override;
    static QMargins margini() { return {12, 12, 12, 12}; }

    void calcola();
    void ferma();
    void copia_per_ricevitoria();
    void esporta_csv();
    // The numbers of the mass of the slip the wizard composed last.
    void prendi_dal_wizard();
    // Books the system shown for the chosen draws after the player's yes (and a second one past
    // the month's spending limit), and opens the register.
    void registra();
    void verifica();
    // On a worker: a few seconds for a large system over the whole archive.
    void mostra_storico();

private:
    void costruisci_numeri(QVBoxLayout* layout);
    void costruisci_scelte(QVBoxLayout* layout);
    void costruisci_poste_e_ruote(QVBoxLayout* layout);
    void costruisci_azioni(QVBoxLayout* layout);
    void costruisci_esportazione(QVBoxLayout* layout);
    QWidget* costruisci_verifica();
    QPushButton* costruisci_pulsante_wizard();
    void abilita_uso(bool sistema_mostrato);
    // The system shown as the one ticket of many lines it is played as.
    quirenza::Biglietto biglietto_mostrato() const;
    void numeri_scritti();
    void numero_cliccato();
    void aggiorna_conteggio();
    void tipo_cambiato();
    std::optional<quirenza::sistemi::RichiestaSistema> richiesta();
    std::optional<quirenza::sistemi::Poste> poste_lette();
    std::vector<quirenza::Ruota> ruote_scelte() const;
    void in_corso(bool ricerca);
    void mostra_progresso(const quirenza::sistemi::ProgressoRicerca& progresso);
    void mostra(const quirenza::Esito<quirenza::sistemi::Sistema>& esito);
    void rifiuta(const QString& motivo);

    QLineEdit* entry_numeri_ = nullptr;
    std::array<QPushButton*, 90> griglia_{};
    QLabel* lbl_conteggio_ = nullptr;
    QComboBox* combo_classe_ = nullptr;
    QComboBox* combo_tipo_ = nullptr;
    QComboBox* combo_sorte_ = nullptr;
    QComboBox* combo_se_escono_ = nullptr;
    QSpinBox* spin_secondi_ = nullptr;
    std::array<QLineEdit*, quirenza::SORTI.size()> poste_{};
    std::vector<QCheckBox*> caselle_ruote_;
    QCheckBox* casella_tutte_ = nullptr;
    QPushButton* btn_calcola_ = nullptr;
    QPushButton* btn_ferma_ = nullptr;
    QPushButton* btn_copia_ = nullptr;
    QPushButton* btn_esporta_ = nullptr;
    QPushButton* btn_wizard_ = nullptr;
    QSpinBox* spin_colpi_ = nullptr;
    QPushButton* btn_registra_ = nullptr;
    QLineEdit* entry_data_ = nullptr;
    QPushButton* btn_verifica_ = nullptr;
    QLineEdit* entry_dal_ = nullptr;
    QPushButton* btn_storico_ = nullptr;
    QPlainTextEdit* txt_esito_ = nullptr;
    QProgressBar* barra_ = nullptr;
    QLabel* lbl_errore_ = nullptr;
    QLabel* lbl_riepilogo_ = nullptr;
    QPlainTextEdit* txt_biglietti_ = nullptr;
    QTabWidget* schede_ = nullptr;  // the tickets, and their check and history

    // What is shown, with the stakes and wheels it was computed for.
    std::optional<quirenza::sistemi::Sistema> sistema_;
    quirenza::sistemi::Poste poste_sistema_{};
    std::vector<quirenza::Ruota> ruote_sistema_;
    // Raised by "Ferma" and when the screen goes: the search ends and hands back its best.
    std::shared_ptr<std::atomic<bool>> ferma_ = std::make_shared<std::atomic<bool>>(false);
    // Last: they close first.
    CanaleRisultati canale_{this};
    CanaleRisultati canale_storico_{this};
};
