// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>

#include "contenuto_manuale.h"

class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tavenor {

class MenuOpzioni;

struct Avviso {
    enum class Tipo { informazione, avvertimento };
    Tipo tipo;
    QString titolo;
    QString testo;
};

// Every message of the window goes through this, so that a caller can show it differently
// (the tests record it instead of opening a modal box).
using MostraAvviso = std::function<void(QWidget* genitore, const Avviso& avviso)>;
void mostra_avviso_in_message_box(QWidget* genitore, const Avviso& avviso);

// The manual reader's window: topic menus, system menu, search, copy and the text shown.
class ManualiLottoApp : public QMainWindow {
    Q_OBJECT
public:
    explicit ManualiLottoApp(MostraAvviso mostra_avviso = mostra_avviso_in_message_box,
                             QWidget* parent = nullptr);

    void carica_da_combo_quick(const QString& scelta);
    void carica_da_combo_integrale(const QString& scelta);
    void gestisci_menu_sistema(const QString& scelta);
    void carica_testo(const QString& titolo, const QString& contenuto);
    // Both search the whole manual, from the section shown on, and say on the status bar where
    // the term is (or that the search went round past the last section).
    void esegui_ricerca();
    // The occurrence after the one highlighted last, in this section or the next that has it.
    void trova_successivo();
    void copia_testo();
    void chiudi_applicazione();

private:
    QFrame* crea_top_navbar();
    QFrame* crea_main_content();
    QString testo_mostrato() const;
    void scorri_alla_riga(int linea);
    // Highlights the occurrence at `posizione` and brings it into view; returns its line.
    int evidenzia_occorrenza(qsizetype posizione, qsizetype lunghezza);
    void cerca_da(qsizetype da);
    struct SezioneTrovata {
        std::size_t posto;  // 0 for the welcome text, then the sections in reading order
        bool ripresa;       // reached by going round past the last section
    };
    // The first text after the one shown that holds `query`, in the order welcome text, then
    // the sections, round to the shown one.
    std::optional<SezioneTrovata> sezione_seguente_con(const QString& query) const;
    void mostra_posto(std::size_t posto);
    void mostra_benvenuto();
    void mostra_voce(MenuOpzioni* menu, std::span<const VoceManuale> voci, std::size_t primo_indice,
                     const QString& scelta);
    void mostra_sezione(std::size_t indice);
    void segna_argomento(MenuOpzioni* menu, const QString& scelta);

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void disponi_barra();

    MostraAvviso mostra_avviso_;
    QFrame* top_navbar = nullptr;
    MenuOpzioni* combo_quick = nullptr;
    MenuOpzioni* combo_integrale = nullptr;
    MenuOpzioni* combo_sistema = nullptr;
    QLineEdit* entry_search = nullptr;
    QFrame* main_content = nullptr;
    QLabel* lbl_titolo = nullptr;
    QPlainTextEdit* txt_display = nullptr;
    QBoxLayout* righe_barra_ = nullptr;  // one row when wide enough, two when narrow
    QWidget* gruppo_menu_ = nullptr;
    QWidget* gruppo_ricerca_ = nullptr;
    qsizetype ultima_occorrenza_ = -1;
    int sezione_mostrata_ = -1;  // in the manual's reading order; -1 for the welcome text
    QString titolo_mostrato_;    // empty for the welcome text
};

}  // namespace tavenor
