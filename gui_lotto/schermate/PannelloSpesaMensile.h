// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The register's money at a glance, kept apart from the table of bets: spent, won, net and ROI
// of this month and of all time, and the optional monthly spending limit.

#include <QFrame>

class QLabel;
class QLineEdit;
class ContestoSchermata;

class PannelloSpesaMensile : public QFrame {
    Q_OBJECT
public:
    PannelloSpesaMensile(ContestoSchermata& app, QWidget* genitore = nullptr);

    // Reads the figures and the limit again from the database.
    void aggiorna();
    // Stores the typed limit; an empty field removes it.
    void salva_limite();

private:
    ContestoSchermata& app_;
    QLabel* lbl_riepilogo_spesa = nullptr;
    QLineEdit* entry_limite_mensile = nullptr;
};
