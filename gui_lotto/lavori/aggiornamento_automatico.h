// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The nightly update's systemd user timer, read and switched through systemctl with fixed
// arguments. The calls run asynchronously, one at a time, so a slow systemd never holds up
// the window that asked.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QProcess;

// What systemctl says of quirenza-aggiorna.timer.
struct StatoAggiornamentoAutomatico {
    bool systemctl_presente = false;
    bool letto = false;  // whether systemctl told if the timer is on
    bool attivo = false;
    QString ultima_esecuzione;  // as systemctl prints it; empty when it never ran
    QString errore;             // in Italian when a call gave no answer
};

class TimerAggiornamento : public QObject {
    Q_OBJECT
public:
    // One systemctl call's answer.
    struct Risposta {
        enum class Esito { Finita, NonAvviata, Scaduta, Interrotta } esito = Esito::NonAvviata;
        int stato = -1;
        QString uscita;
        QString errori;
    };

    explicit TimerAggiornamento(QObject* genitore);
    ~TimerAggiornamento() override;

    bool occupato() const { return processo_ != nullptr; }
    // Both ignore a request while a call is going on: the caller disables its buttons then.
    void leggi();
    // Switches the timer on (`enable --now`) or off (`disable --now`).
    void imposta(bool attivo);

signals:
    void letto(const StatoAggiornamentoAutomatico& stato);
    // `errore` is the reason in Italian, empty when the switch worked.
    void impostato(const QString& errore);

private:
    void esegui(const QStringList& argomenti, std::function<void(const Risposta&)> poi);
    void leggi_ultima(bool attivo);

    QProcess* processo_ = nullptr;
};

// "🕗 Aggiornamento automatico attivo: ..." as the dialog shows it.
QString testo_aggiornamento_automatico(const StatoAggiornamentoAutomatico& stato);
