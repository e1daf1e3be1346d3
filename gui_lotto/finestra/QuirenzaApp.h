// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window of the desktop program: navigation bar, option menus, the content frame that
// holds one screen at a time, and the exit.

#include <QMainWindow>
#include <QMargins>
#include <QSettings>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "base/ContestoSchermata.h"
#include "base/stato_schermate.h"
#include "base/tema.h"
#include "engine_lotto/percorsi.h"

class QBoxLayout;
class QFrame;
class QGridLayout;
class QPushButton;
class QUrl;
class SincronizzazioneArchivio;
class RicalcoloStatistiche;
class AvanzamentoRegistro;

class QuirenzaApp : public QMainWindow, public ContestoSchermata {
    Q_OBJECT
public:
    // Everything the window hands to the desktop outside itself. Tests replace it, so that
    // message boxes and the browser never block or leave the test.
    struct Interazioni {
        std::function<void(QWidget* genitore, TipoAvviso, const QString& titolo,
                           const QString& testo)>
            avvisa;
        // False when no browser could be started.
        std::function<bool(const QUrl&)> apri_indirizzo;
        // The path of the file the user picked, empty when the choice was cancelled.
        std::function<QString(QWidget* genitore, const QString& titolo, const QString& filtro)>
            scegli_file;
        // A yes/no question; true for yes.
        std::function<bool(QWidget* genitore, const QString& titolo, const QString& testo)>
            conferma;
        // Where to write a new file, empty when cancelled; `proposto` is the suggested name.
        std::function<QString(QWidget* genitore, const QString& titolo, const QString& proposto,
                              const QString& filtro)>
            scegli_file_da_salvare;
    };
    static Interazioni interazioni_di_sistema();

    explicit QuirenzaApp(std::string db_path = quirenza::DB_PATH(),
                         Interazioni interazioni = interazioni_di_sistema());

    const std::string& db_path() const override { return db_path_; }
    void avvisa(TipoAvviso tipo, const QString& titolo, const QString& testo) override;
    bool apri_indirizzo(const QUrl& indirizzo) override;
    QString scegli_file(const QString& titolo, const QString& filtro) override;
    void mostra(Schermo schermo) override;
    QString scegli_file_da_salvare(const QString& titolo, const QString& proposto,
                                   const QString& filtro) override;
    bool conferma(const QString& titolo, const QString& testo) override;
    void notifica(const QString& testo) override;
    // The archive import started from the web update screen: it belongs to the window so that
    // it outlives the screen.
    SincronizzazioneArchivio& sincronizzazione_archivio() override;
    // The leaderboard recomputation, likewise the window's: it outlives the leaderboard screen.
    RicalcoloStatistiche& ricalcolo_statistiche() override;
    // The register's advancement, likewise: its summary reaches the player wherever they are.
    AvanzamentoRegistro& avanzamento_registro() override;
    StatoSchermate& stato_schermate() override { return stato_schermate_; }

    void _apri_manuali();
    void svuota_main_frame();
    void inizializza_db_giocate();
    void gestisci_menu_strategia(const QString& scelta);
    void gestisci_menu_tools(const QString& scelta);
    void gestisci_menu_info_sistema(const QString& scelta);

    void mostra_wizard_giocata();
    void mostra_basket_portfolio();
    void mostra_crm_giocate();
    void mostra_leaderboard_statistiche();
    void mostra_statistiche_archivio();
    void mostra_la_mia_schedina();
    void mostra_sistemi();
    void mostra_audit_suggeritore();
    void mostra_target_profit_engine();
    void aggiorna_db_web();
    void mostra_inserimento_manuale();
    // The nightly update's switch, in a dialog over the screen shown.
    void mostra_aggiornamento_automatico();
    void mostra_info();

    [[noreturn]] void uscita_applicazione();

    // Where the window keeps its size and last screen between runs.
    static QSettings impostazioni();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    struct VoceMenu {
        QString testo;
        std::vector<QString> parole_chiave;  // the first entry whose keyword the text holds wins
        void (QuirenzaApp::*apri)();
        const char* schermata = nullptr;  // class of the screen it opens, if it opens one
    };
    struct MenuNavigazione {
        QPushButton* pulsante = nullptr;
        QString titolo;
        std::vector<VoceMenu> voci;
    };

    // Empties the content frame and builds a new screen of the given kind into it.
    template <class Schermata>
    void mostra_schermata();
    // The screen of the given kind now in the content frame, if that is the one shown.
    template <class Schermata>
    Schermata* schermata_mostrata() const;
    void mostra_massimizzata();
    void ripristina_o_massimizza();
    void apri_prima_schermata();
    void ricorda_stato();
    void segna_schermata_corrente(const char* schermata);
    void disponi_barra_navigazione();
    void aggiungi_scorciatoie();
    void costruisci_barra_navigazione();
    void prepara_menu(MenuNavigazione& menu, const char* nome_oggetto, tema::Tinta tinta,
                      void (QuirenzaApp::*gestore)(const QString&));
    void smista(MenuNavigazione& menu, const QString& scelta);

    std::string db_path_;
    Interazioni interazioni_;
    QFrame* top_navbar = nullptr;
    QBoxLayout* righe_navbar_ = nullptr;  // one row when wide enough, two when narrow
    QWidget* gruppo_pulsanti_ = nullptr;
    QWidget* gruppo_menu_ = nullptr;
    struct PulsanteSchermata {
        QPushButton* pulsante;
        const char* schermata;
        void (QuirenzaApp::*apri)();
    };
    std::vector<PulsanteSchermata> pulsanti_schermate_;
    QString schermata_corrente_;
    MenuNavigazione opt_strategia;
    MenuNavigazione opt_tools;
    MenuNavigazione opt_info_sistema;
    QFrame* main_frame = nullptr;
    QGridLayout* griglia_contenuto_ = nullptr;
    SincronizzazioneArchivio* sincronizzazione_archivio_ = nullptr;  // child, made on first use
    RicalcoloStatistiche* ricalcolo_statistiche_ = nullptr;          // child, made on first use
    AvanzamentoRegistro* avanzamento_registro_ = nullptr;            // child, made on first use
    StatoSchermate stato_schermate_;
};
