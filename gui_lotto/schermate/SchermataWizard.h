// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The play wizard: proposes method, wheel and shots, shows the spending plan and the traffic
// light, writes the bet slip on a worker and records the play once the user has placed it.

#include <QMargins>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "elementi/SchedaSchermata.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/ruota.h"
#include "lavori/CanaleRisultati.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QVBoxLayout;

class SchermataWizard : public SchedaSchermata {
    Q_OBJECT
public:
    SchermataWizard(ContestoSchermata& app, QWidget* genitore);
    static QMargins margini() { return {15, 10, 15, 10}; }

    // The play the last generation produced, waiting for the user's confirmation.
    struct DistintaCorrente {
        quirenza::Ruota ruota;
        std::string profilo;
        int max_colpi = 0;
        std::string distinta_txt;
        double costo_iniziale = 0.0;
        std::string quote_txt;   // expected return, chance of no prize, expected loss
        std::vector<int> massa;  // the slip's number mass, best first
    };

    void on_colpi_selezionati_cambiati();
    void on_colpi_manuali_cambiati(const QString& scelta);
    void _aggiorna_budget_e_semaforo();
    void genera_distinta_wizard();
    void annulla_conferma_giocata();
    void salva_distinta_crm();
    void _copia_distinta_negli_appunti();
    std::string _mappa_profilo_selezionato() const;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    // What a generation worker hands back: a real slip, the new pending play, or the text
    // shown instead (an error record, an archive to fill, a failure), which can never be
    // copied or confirmed.
    struct EsitoGenerazione {
        std::optional<DistintaCorrente> distinta;
        std::string testo;
    };

    // The searches the wizard opens on: the best configuration over every shot count, and the
    // best for each count with a radio button with the text of its button.
    struct RicercheApertura {
        quirenza::Configurazione globale;
        std::map<int, quirenza::Configurazione> migliori;
        std::vector<std::string> voci;
    };

    void avvia_ricerche_di_apertura();
    void mostra_ricerche_di_apertura(const quirenza::Esito<RicercheApertura>& ricerche);
    void mostra_ricerca_fallita(const quirenza::Errore& errore);
    // The search's pick for the shot count, with its figures, plan and traffic light.
    void mostra_migliore(const quirenza::Configurazione& migliore, int colpi);
    // The choices are locked until the searches the wizard opens on are done.
    void abilita_scelte(bool abilitate);
    void costruisci_sezione_colpi(QVBoxLayout* layout);
    void costruisci_sezione_asset(QVBoxLayout* layout);
    void costruisci_azioni(QVBoxLayout* layout);
    void costruisci_area_distinta(QWidget* scelte);
    void mostra_tutta_la_distinta();
    void mostra_tutte_le_scelte();
    void disponi_divisore();
    int altezza_del_testo() const;
    void imposta_colpi_scelti(int colpi);
    int colpi_del_menu() const;
    void mostra_nella_distinta(const QString& testo);
    void abilita_conferma(bool abilitati);
    // The user changed an input the slip depends on: the slip shown no longer matches it.
    void invalida_distinta();
    void ricevi_distinta(EsitoGenerazione esito);
    // The suggested method with its score and, computed on a worker, how often chance scores
    // as well; only the method's name when the archive gives no statistics.
    void mostra_metodo_suggerito(const quirenza::Configurazione& migliore, int colpi,
                                 bool archivio_misurato);
    // What the wizard shows beside the pick for the wheel, profile and shot count chosen: the
    // spending plan, the method's figures over every wheel and its stasis on this one.
    struct FigureScelta {
        quirenza::Ruota ruota;
        int colpi = 0;
        quirenza::PianoSpesa piano;
        quirenza::Esito<quirenza::PerformanceMetodo> figure;
        quirenza::Esito<int> stasi;
        bool estrazioni_sufficienti = false;  // for a slip on the wheel
    };
    // A new pick also renews the method's line; a change of wheel only the figures.
    enum class Aggiornamento { NuovaProposta, AltraRuota };
    static FigureScelta calcola_figure(const quirenza::Strategy72Engine& motore,
                                       quirenza::Ruota ruota, const std::string& profilo,
                                       int colpi);
    void richiedi_figure(int colpi, Aggiornamento aggiornamento);
    void mostra_figure(const FigureScelta& scelta, Aggiornamento aggiornamento);
    void avvia_semaforo(quirenza::Ruota ruota, const std::string& profilo, int colpi);
    // The method's figures over every wheel, in red when they show a loss.
    void mostra_performance(const FigureScelta& scelta);
    // True when the wheel, profile and shot count are the search's pick for the shot count.
    bool scelta_della_ricerca(quirenza::Ruota ruota, std::string_view profilo, int colpi) const;
    // A budget the wizard makes no slip for is said in red under the field (text still being
    // typed only once the slip is asked for); the reason is returned.
    std::optional<std::string> segnala_minimo_oltre_budget();
    // Asks for a second, explicit confirmation when the play passes the monthly limit.

    const quirenza::Strategy72Engine motore_;
    int var_colpi_scelti = 3;
    std::string var_profilo_algoritmico = "thermo";
    QButtonGroup* gruppo_colpi_ = nullptr;
    QComboBox* combo_ruota_wiz = nullptr;
    QComboBox* combo_colpi_wiz = nullptr;
    QLineEdit* entry_budget_wiz = nullptr;
    QLabel* lbl_errore_budget_wiz = nullptr;  // why the typed budget was refused
    QLabel* lbl_banner_ai = nullptr;
    QLabel* lbl_metodo_suggerito_info = nullptr;
    QLabel* lbl_performance_live = nullptr;
    QLabel* lbl_budget_info = nullptr;
    QLabel* lbl_semaforo = nullptr;
    QPushButton* btn_genera = nullptr;
    QPushButton* btn_copia_appunti = nullptr;
    QPushButton* btn_si = nullptr;
    QPushButton* btn_no = nullptr;
    QPlainTextEdit* txt_distinta = nullptr;
    QSplitter* divisore_ = nullptr;   // the choices above, the buttons and the slip below
    bool divisore_spostato_ = false;  // by the user
    QLabel* lbl_quote_distinta = nullptr;
    std::optional<DistintaCorrente> distinta_corrente;
    quirenza::Configurazione proposta_corrente_;        // the search's pick for the shot count
    std::map<int, quirenza::Configurazione> migliori_;  // the searches done, by shot count
    quirenza::PianoSpesa piano_corrente_;               // the minimum plan shown
    bool budget_digitato_ = false;                      // the user typed the budget shown
    // Only the newest traffic light and the newest generation are shown; a result of an
    // earlier request that finishes later is dropped.
    bool generazione_in_corso_ = false;  // the slip area shows the waiting text
    // Last: they close first. Each kind of request has its own, where only the newest counts.
    CanaleRisultati canale_apertura_{this};
    CanaleRisultati canale_ricerca_{this};
    CanaleRisultati canale_figure_{this};
    CanaleRisultati canale_semaforo_{this};
    CanaleRisultati canale_distinta_{this};
    CanaleRisultati canale_caso_{this};
};
