// SPDX-License-Identifier: GPL-3.0-or-later
#include "lavori/aggiornamento_automatico.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

// This is the time limit for each systemctl call; the timeout message shows it divided by 1000, as
// 10 seconds.
constexpr int ATTESA_MS = 10000;

// One unit name serves every call, built once on first use.
const QString& timer() {
    static const QString nome = QStringLiteral("quirenza-aggiorna.timer");
    return nome;
}

// This searches PATH; leggi and imposta check it before each call, so a missing command gets its
// own message instead of a failed start.
bool systemctl_presente() {
    return !QStandardPaths::findExecutable(QStringLiteral("systemctl")).isEmpty();
}

QString testo_senza_systemctl() {
    return QStringLiteral(
        "Il comando systemctl non c'è su questo computer: l'aggiornamento "
        "automatico richiede systemd.");
}

// Why a call gave no usable answer, in Italian; empty when it ran to its end.
QString motivo_mancata_risposta(const TimerAggiornamento::Risposta& risposta) {
    using Esito = TimerAggiornamento::Risposta::Esito;
    switch (risposta.esito) {
        case Esito::Finita:
            return {};
        case Esito::NonAvviata:
            return QStringLiteral("il comando systemctl non è partito");
        case Esito::Scaduta:
            return QStringLiteral("systemctl non ha risposto entro %1 secondi ed è stato fermato")
                .arg(ATTESA_MS / 1000);
        case Esito::Interrotta:
            return QStringLiteral("systemctl si è interrotto prima di rispondere");
    }
    return {};
}

}  // namespace

TimerAggiornamento::TimerAggiornamento(QObject* genitore) : QObject(genitore) {}

TimerAggiornamento::~TimerAggiornamento() {
    // The process outlives this object's members while QObject deletes its children: cut its
    // signals first, so its end reaches no callback of a half-destroyed object.
    if (processo_ != nullptr) processo_->disconnect(this);
}

// systemctl --user with fixed arguments, never through a shell. `poi` gets exactly one answer:
// the end of the process, its failure to start, or the time limit, after which it is killed.
void TimerAggiornamento::esegui(const QStringList& argomenti,
                                std::function<void(const Risposta&)> poi) {
    // One call at a time is tracked in processo_. The timer is the process's child, so it is
    // deleted with it; `scaduta` is shared by the timer and the finished handler, and is set
    // before the kill so the end reads as a timeout. Example: systemctl hangs, after 10 s the
    // timer kills it, finished arrives with a crash exit, and the answer is Scaduta with status
    // -1.
    auto* processo = new QProcess(this);
    processo_ = processo;
    auto scaduta = std::make_shared<bool>(false);
    auto* limite = new QTimer(processo);
    limite->setSingleShot(true);
    connect(limite, &QTimer::timeout, processo, [processo, scaduta] {
        *scaduta = true;
        processo->kill();
    });
    // Disconnecting first keeps any later signal of this process from answering twice; deleteLater
    // is used because this runs inside the process's own signal. processo_ is cleared before
    // `poi`, since `poi` may start the next call (leggi chains into leggi_ultima) and set it anew.
    const auto rispondi = [this, processo, poi = std::move(poi)](const Risposta& risposta) {
        processo->disconnect(this);
        processo->deleteLater();
        processo_ = nullptr;
        poi(risposta);
    };
    connect(processo, &QProcess::errorOccurred, this, [rispondi](QProcess::ProcessError errore) {
        // The other errors end in `finished`, which answers for them.
        if (errore == QProcess::FailedToStart) rispondi(Risposta{});
    });
    connect(processo, &QProcess::finished, this,
            [rispondi, processo, scaduta](int codice, QProcess::ExitStatus uscita) {
                Risposta risposta;
                // The timeout flag is tested first, since a killed process ends with a crash exit
                // that would otherwise read as Interrotta. The status is kept only for a normal
                // end and is -1 otherwise, and trimming drops the final newline of the output.
                risposta.esito = *scaduta                         ? Risposta::Esito::Scaduta
                                 : uscita == QProcess::NormalExit ? Risposta::Esito::Finita
                                                                  : Risposta::Esito::Interrotta;
                risposta.stato = risposta.esito == Risposta::Esito::Finita ? codice : -1;
                risposta.uscita = QString::fromUtf8(processo->readAllStandardOutput()).trimmed();
                risposta.errori = QString::fromUtf8(processo->readAllStandardError()).trimmed();
                rispondi(risposta);
            });
    // The timer starts before the process, so the limit also covers a slow start.
    limite->start(ATTESA_MS);
    processo->start(QStringLiteral("systemctl"), QStringList{QStringLiteral("--user")} + argomenti);
}

void TimerAggiornamento::leggi() {
    if (occupato()) return;
    if (!systemctl_presente()) {
        // Deferred like a real answer, so a caller sees the same order of events either way.
        QTimer::singleShot(0, this, [this] { emit letto(StatoAggiornamentoAutomatico{}); });
        return;
    }
    // A unit that is not enabled makes is-enabled exit with a nonzero status, yet the exit is
    // normal: the answer is Finita, and the chain goes on with attivo false.
    esegui({QStringLiteral("is-enabled"), timer()}, [this](const Risposta& risposta) {
        const QString motivo = motivo_mancata_risposta(risposta);
        // Here the second call is never made, and the state sent leaves letto unset.
        if (!motivo.isEmpty()) {
            StatoAggiornamentoAutomatico stato;
            stato.systemctl_presente = true;
            stato.errore = QStringLiteral("Stato non letto: %1.").arg(motivo);
            emit letto(stato);
            return;
        }
        leggi_ultima(risposta.uscita == QStringLiteral("enabled"));
    });
}

void TimerAggiornamento::leggi_ultima(bool attivo) {
    esegui({QStringLiteral("show"), timer(), QStringLiteral("--property=LastTriggerUSec"),
            QStringLiteral("--value")},
           [this, attivo](const Risposta& risposta) {
               StatoAggiornamentoAutomatico stato;
               stato.systemctl_presente = true;
               stato.letto = true;
               stato.attivo = attivo;
               const QString motivo = motivo_mancata_risposta(risposta);
               if (!motivo.isEmpty()) {
                   stato.errore = QStringLiteral("Ultima esecuzione non letta: %1.").arg(motivo);
               } else if (risposta.uscita != QStringLiteral("n/a") &&
                          risposta.uscita != QStringLiteral("0")) {
                   // Both n/a and 0 leave ultima_esecuzione empty, which the summary text shows as
                   // not yet started.
                   stato.ultima_esecuzione = risposta.uscita;
               }
               emit letto(stato);
           });
}

void TimerAggiornamento::imposta(bool attivo) {
    if (occupato()) return;
    if (!systemctl_presente()) {
        QTimer::singleShot(0, this, [this] { emit impostato(testo_senza_systemctl()); });
        return;
    }
    // With --now the timer unit is also started or stopped at once, besides being enabled or
    // disabled.
    esegui(
        {attivo ? QStringLiteral("enable") : QStringLiteral("disable"), QStringLiteral("--now"),
         timer()},
        [this, attivo](const Risposta& risposta) {
            // Success needs both a normal end and status 0. Otherwise the reason is the missing
            // answer, else systemctl's error output, else the code: status 1 with empty error
            // output gives "uscito con il codice 1".
            if (risposta.esito == Risposta::Esito::Finita && risposta.stato == 0) {
                emit impostato({});
                return;
            }
            QString motivo = motivo_mancata_risposta(risposta);
            if (motivo.isEmpty()) {
                motivo = risposta.errori.isEmpty()
                             ? QStringLiteral("uscito con il codice %1").arg(risposta.stato)
                             : risposta.errori;
            }
            emit impostato(
                QStringLiteral("systemctl non è riuscito %1 l'aggiornamento automatico: %2")
                    .arg(attivo ? QStringLiteral("ad attivare") : QStringLiteral("a disattivare"),
                         motivo));
        });
}

// The checks run in order: no systemctl, then state not read, then a read state. As leggi and
// leggi_ultima fill it, an errore with letto set can only be leggi_ultima's, so it is shown as the
// last run not read.
QString testo_aggiornamento_automatico(const StatoAggiornamentoAutomatico& stato) {
    if (!stato.systemctl_presente) {
        return QStringLiteral(
            "🕗 Aggiornamento automatico non disponibile: il comando "
            "systemctl non c'è su questo computer (serve systemd).");
    }
    if (!stato.letto) return QStringLiteral("🕗 Stato dell'aggiornamento automatico non letto.");
    const QString ultima =
        !stato.errore.isEmpty() ? QStringLiteral("ultima esecuzione non letta")
        : stato.ultima_esecuzione.isEmpty()
            ? QStringLiteral("non è ancora partito")
            : QStringLiteral("ultima esecuzione: %1").arg(stato.ultima_esecuzione);
    return QStringLiteral(
               "🕗 Aggiornamento automatico %1 (martedì, giovedì, venerdì e sabato "
               "alle 21:30, con un nuovo tentativo il mattino dopo); %2.")
        .arg(stato.attivo ? QStringLiteral("ATTIVO") : QStringLiteral("DISATTIVATO"), ultima);
}
