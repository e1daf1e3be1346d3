// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The short quickstart guide, in a modal window of its own above the main window.

#include <QDialog>

class FinestraQuickstart : public QDialog {
    Q_OBJECT
public:
    explicit FinestraQuickstart(QWidget* genitore);

    static QString testo_guida();
};
