// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog of "🕗 Aggiornamento automatico": whether the nightly update is on, when it last
// ran, and the button that switches it.

#include <QDialog>

class QLabel;
class QPushButton;

class DialogoAggiornamentoAutomatico : public QDialog {
    Q_OBJECT
public:
    explicit DialogoAggiornamentoAutomatico(QWidget* genitore);

private:
    void mostra_stato();
    void cambia();

    QLabel* lbl_stato_ = nullptr;
    QLabel* lbl_errore_ = nullptr;
    QPushButton* btn_cambia_ = nullptr;
    bool attivo_ = false;
};
