// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermate/dialogo_aggiornamento_automatico.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "base/tema.h"
#include "elementi/colori.h"
#include "lavori/aggiornamento_automatico.h"

// The timer belongs to the dialog. Its two signals are connected before the first reading starts,
// so even a quick answer reaches mostra_stato or mostra_cambio.
DialogoAggiornamentoAutomatico::DialogoAggiornamentoAutomatico(QWidget* genitore)
    : QDialog(genitore), timer_(new TimerAggiornamento(this)) {
    setWindowTitle(QStringLiteral("🕗 Aggiornamento automatico"));
    auto* colonna = new QVBoxLayout(this);
    lbl_stato_ = tema::etichetta({}, 14, true);
    lbl_stato_->setObjectName(QStringLiteral("lbl_stato_aggiornamento"));
    lbl_stato_->setWordWrap(true);
    lbl_errore_ = tema::etichetta({}, 13, false);
    lbl_errore_->setObjectName(QStringLiteral("lbl_errore_aggiornamento"));
    lbl_errore_->setWordWrap(true);
    tema::colora_testo(lbl_errore_, colori::ROSSO);
    btn_cambia_ = tema::pulsante(QStringLiteral("▶️ Attiva"), tema::Tinta::Blu);
    btn_cambia_->setObjectName(QStringLiteral("btn_cambia_aggiornamento"));
    connect(btn_cambia_, &QPushButton::clicked, this, &DialogoAggiornamentoAutomatico::cambia);
    // A reading ends in mostra_stato with the full state, and a switch ends in mostra_cambio with
    // only its error text. Both paths finish in mostra_stato.
    connect(timer_, &TimerAggiornamento::letto, this,
            &DialogoAggiornamentoAutomatico::mostra_stato);
    connect(timer_, &TimerAggiornamento::impostato, this,
            &DialogoAggiornamentoAutomatico::mostra_cambio);
    colonna->addWidget(lbl_stato_);
    colonna->addWidget(lbl_errore_);
    colonna->addWidget(btn_cambia_);
    resize(560, sizeHint().height());
    // The reading starts last, once every widget and connection exists. Until its answer arrives,
    // attendi keeps the button off.
    leggi_stato();
}

void DialogoAggiornamentoAutomatico::attendi(const QString& testo) {
    lbl_stato_->setText(testo);
    btn_cambia_->setEnabled(false);
}

void DialogoAggiornamentoAutomatico::leggi_stato() {
    attendi(QStringLiteral("⏳ Lettura dello stato dell'aggiornamento automatico…"));
    timer_->leggi();
}

// Shows the error of the switch just made (if any) above the error of this reading, one per line.
// The button is on only when systemctl exists and the state was actually read.
void DialogoAggiornamentoAutomatico::mostra_stato(const StatoAggiornamentoAutomatico& stato) {
    attivo_ = stato.attivo;
    lbl_stato_->setText(testo_aggiornamento_automatico(stato));
    QStringList errori;
    if (!errore_cambio_.isEmpty()) errori << errore_cambio_;
    if (!stato.errore.isEmpty()) errori << stato.errore;
    // Cleared so the switch error is shown by this reading alone, not by later ones.
    errore_cambio_.clear();
    lbl_errore_->setText(errori.join(QLatin1Char('\n')));
    btn_cambia_->setText(stato.attivo ? QStringLiteral("⏹️ Disattiva")
                                      : QStringLiteral("▶️ Attiva"));
    btn_cambia_->setEnabled(stato.systemctl_presente && stato.letto);
}

// Asks for the opposite of attivo_, the state from the last reading, not from the button label.
void DialogoAggiornamentoAutomatico::cambia() {
    lbl_errore_->clear();
    attendi(attivo_ ? QStringLiteral("⏳ Disattivazione dell'aggiornamento automatico…")
                    : QStringLiteral("⏳ Attivazione dell'aggiornamento automatico…"));
    timer_->imposta(!attivo_);
}

// After a switch, worked or not, the state is read again: it is what systemd now holds.
void DialogoAggiornamentoAutomatico::mostra_cambio(const QString& errore) {
    errore_cambio_ = errore;
    leggi_stato();
}
