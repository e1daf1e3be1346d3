// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Guided manual entry of one evening's draw: a date, the five numbers of each wheel checked
// as they are typed, and the save of the valid wheels (asking before a stored draw is replaced).

#include <QMargins>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "elementi/SchedaSchermata.h"
#include "engine_lotto/acquisizione/InserimentoManuale.h"
#include "lavori/CanaleRisultati.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class SchermataInserimento : public SchedaSchermata {
    Q_OBJECT
public:
    SchermataInserimento(ContestoSchermata& app, QWidget* genitore);
    static QMargins margini() { return {20, 20, 20, 20}; }

    // The number field of each wheel, in the order of the wheels.
    using CampiRuote = std::vector<std::pair<quirenza::Ruota, QLineEdit*>>;

    void _valida_ruota_live(quirenza::Ruota ruota);
    void salva_estrazione_manuale_db(const QString& data_str, const CampiRuote& entries_dict);
    // Removes the draw of the typed date on the chosen wheel (or on all), after asking.
    void elimina_estrazione_db();

private:
    QWidget* costruisci_riga_data();
    QWidget* costruisci_elenco_ruote();
    QWidget* costruisci_riga_ruota(quirenza::Ruota ruota);
    QWidget* costruisci_barra_salvataggio();
    void mostra_badge(quirenza::Ruota ruota, const quirenza::BadgeRuota& badge);
    // False when the archive cannot be read or the user keeps the draws already stored.
    bool sostituzione_accettata(const std::string& data,
                                const std::vector<quirenza::RuotaDigitata>& ruote);
    void ricevi_salvataggio(const quirenza::Esito<quirenza::SalvataggioManuale>& esito);
    void mostra_esito_salvataggio(const quirenza::SalvataggioManuale& esito);
    void ricevi_eliminazione(const quirenza::Esito<int>& eliminate, const QString& data,
                             const QString& dove);
    // While a save or a deletion runs on its worker, neither can start again.
    void segna_lavoro_in_corso(const QString& testo);
    void concludi_lavoro();
    // "❌ {cosa}:" and the database's reason, in an error box.
    void avvisa_errore_database(const QString& cosa, const quirenza::Errore& guasto);
    void svuota_ruote(const std::vector<std::string>& ruote);

    QLineEdit* entry_data = nullptr;
    QComboBox* combo_ruota_elimina = nullptr;
    QPushButton* btn_salva_ = nullptr;
    QPushButton* btn_elimina_ = nullptr;
    QLabel* lbl_lavoro_ = nullptr;  // what runs on the worker; its line is always reserved
    CampiRuote entries_ruote_guidate;
    std::map<quirenza::Ruota, QLabel*> badges_status_guidati;
    CanaleRisultati canale_{this};  // last: closes first
};
