// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog of "🕗 Aggiornamento automatico": whether the nightly update is on, when it last
// ran, and the button that switches it. systemctl answers asynchronously; meanwhile the dialog
// says what it waits for and its button is off.

#include <QDialog>

class QLabel;
class QPushButton;
class TimerAggiornamento;
struct StatoAggiornamentoAutomatico;

class DialogoAggiornamentoAutomatico : public QDialog {
    Q_OBJECT
public:
    explicit DialogoAggiornamentoAutomatico(QWidget* genitore);

private:
    void attendi(const QString& testo);
    void leggi_stato();
    void mostra_stato(const StatoAggiornamentoAutomatico& stato);
    void cambia();
    void mostra_cambio(const QString& errore);

    TimerAggiornamento* timer_ = nullptr;
    QLabel* lbl_stato_ = nullptr;
    QLabel* lbl_errore_ = nullptr;
    QPushButton* btn_cambia_ = nullptr;
    bool attivo_ = false;
    QString errore_cambio_;  // kept across the reading that follows a switch
};
