// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The multi-wheel basket: one global budget spread over the checked wheels, computed on a
// worker and shown as one text.

#include <QMargins>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "elementi/SchedaSchermata.h"
#include "engine_lotto/pianificazione/basket.h"
#include "engine_lotto/ruota.h"
#include "lavori/CanaleRisultati.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class SchermataBasket : public SchedaSchermata {
    Q_OBJECT
public:
    SchermataBasket(ContestoSchermata& app, QWidget* genitore);
    static QMargins margini() { return {20, 20, 20, 20}; }

    void genera_distinta_basket();
    // After one question, each wheel's slip of the basket shown becomes its own bet in the
    // register; the wheels that cannot be recorded are named.
    void registra_basket_nel_crm();

private:
    // What the worker hands back: the basket text, or a message saying why there is none, and
    // the verdict shown in red under it when the slips do not fit the budget.
    struct EsitoBasket {
        std::string testo;
        std::string verdetto_in_rosso;  // empty when the basket conforms
        quirenza::Basket basket;        // no wheels when there is none
    };
    // The basket on screen, as it would be recorded.
    struct BasketMostrato {
        quirenza::Basket basket;
        std::string profilo;
        int colpi = 1;
    };
    static EsitoBasket elabora(const std::string& db_path,
                               const std::vector<quirenza::Ruota>& ruote,
                               const std::string& profilo, double budget, int colpi);

    void costruisci_impostazioni(QVBoxLayout* layout);
    QWidget* costruisci_scelta_ruote();
    void costruisci_azioni(QVBoxLayout* layout);
    std::vector<quirenza::Ruota> ruote_selezionate() const;
    void mostra_nella_distinta(const QString& testo, const QString& verdetto_in_rosso = {});
    void mostra_basket(std::optional<BasketMostrato> basket);

    std::map<std::string, QCheckBox*> vars_ruote_basket;
    QComboBox* combo_metodo_basket = nullptr;
    QComboBox* combo_colpi_basket = nullptr;
    QLineEdit* entry_budget_basket = nullptr;
    QLabel* lbl_errore_budget_basket = nullptr;  // why the typed budget was refused
    QPlainTextEdit* txt_distinta_basket = nullptr;
    QLabel* lbl_verdetto_basket = nullptr;
    QPushButton* btn_registra_basket_ = nullptr;
    std::optional<BasketMostrato> basket_mostrato_;
    // Only the newest press is shown; an older basket that finishes later is dropped.
    CanaleRisultati canale_{this};  // last: closes first
};
