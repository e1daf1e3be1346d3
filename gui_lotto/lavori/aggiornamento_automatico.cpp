// SPDX-License-Identifier: GPL-3.0-or-later
#include "lavori/aggiornamento_automatico.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

constexpr int ATTESA_MS = 10000;

const QString& timer() {
    static const QString nome = QStringLiteral("quirenza-aggiorna.timer");
    return nome;
}

struct Risposta {
    bool avviato = false;
    int stato = -1;
    QString uscita;
    QString errori;
};

// systemctl --user with fixed arguments, never through a shell.
Risposta systemctl(const QStringList& argomenti) {
    QProcess processo;
    processo.start(QStringLiteral("systemctl"), QStringList{QStringLiteral("--user")} + argomenti);
    Risposta risposta;
    risposta.avviato = processo.waitForStarted(ATTESA_MS) && processo.waitForFinished(ATTESA_MS);
    risposta.stato = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    risposta.uscita = QString::fromUtf8(processo.readAllStandardOutput()).trimmed();
    risposta.errori = QString::fromUtf8(processo.readAllStandardError()).trimmed();
    return risposta;
}

bool systemctl_presente() {
    return !QStandardPaths::findExecutable(QStringLiteral("systemctl")).isEmpty();
}

}  // namespace

StatoAggiornamentoAutomatico leggi_aggiornamento_automatico() {
    StatoAggiornamentoAutomatico stato;
    stato.systemctl_presente = systemctl_presente();
    if (!stato.systemctl_presente) return stato;
    stato.attivo =
        systemctl({QStringLiteral("is-enabled"), timer()}).uscita == QStringLiteral("enabled");
    const QString ultima =
        systemctl({QStringLiteral("show"), timer(), QStringLiteral("--property=LastTriggerUSec"),
                   QStringLiteral("--value")})
            .uscita;
    if (ultima != QStringLiteral("n/a") && ultima != QStringLiteral("0")) {
        stato.ultima_esecuzione = ultima;
    }
    return stato;
}

QString imposta_aggiornamento_automatico(bool attivo) {
    if (!systemctl_presente()) {
        return QStringLiteral(
            "Il comando systemctl non c'è su questo computer: l'aggiornamento "
            "automatico richiede systemd.");
    }
    const Risposta risposta =
        systemctl({attivo ? QStringLiteral("enable") : QStringLiteral("disable"),
                   QStringLiteral("--now"), timer()});
    if (risposta.avviato && risposta.stato == 0) return {};
    return QStringLiteral("systemctl non è riuscito a %1 l'aggiornamento automatico: %2")
        .arg(attivo ? QStringLiteral("attivare") : QStringLiteral("disattivare"),
             risposta.errori.isEmpty() ? QStringLiteral("nessuna risposta") : risposta.errori);
}

QString testo_aggiornamento_automatico(const StatoAggiornamentoAutomatico& stato) {
    if (!stato.systemctl_presente) {
        return QStringLiteral(
            "🕗 Aggiornamento automatico non disponibile: il comando "
            "systemctl non c'è su questo computer (serve systemd).");
    }
    const QString ultima =
        stato.ultima_esecuzione.isEmpty()
            ? QStringLiteral("non è ancora partito")
            : QStringLiteral("ultima esecuzione: %1").arg(stato.ultima_esecuzione);
    return QStringLiteral(
               "🕗 Aggiornamento automatico %1 (martedì, giovedì, venerdì e sabato "
               "alle 21:30, con un nuovo tentativo il mattino dopo); %2.")
        .arg(stato.attivo ? QStringLiteral("ATTIVO") : QStringLiteral("DISATTIVATO"), ultima);
}
