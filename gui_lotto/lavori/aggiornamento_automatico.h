// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The nightly update's systemd user timer, read and switched through systemctl with fixed
// arguments.

#include <QString>

// What systemctl says of quirenza-aggiorna.timer.
struct StatoAggiornamentoAutomatico {
    bool systemctl_presente = false;
    bool attivo = false;
    QString ultima_esecuzione;  // as systemctl prints it; empty when it never ran
};

StatoAggiornamentoAutomatico leggi_aggiornamento_automatico();

// Switches the timer on (`enable --now`) or off (`disable --now`); the reason in Italian when
// it did not work, empty when it did.
QString imposta_aggiornamento_automatico(bool attivo);

// "🕗 Aggiornamento automatico attivo: ..." as the dialog shows it.
QString testo_aggiornamento_automatico(const StatoAggiornamentoAutomatico& stato);
