// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermate/dialogo_aggiornamento_automatico.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/tema.h"
#include "elementi/colori.h"
#include "lavori/aggiornamento_automatico.h"

DialogoAggiornamentoAutomatico::DialogoAggiornamentoAutomatico(QWidget* genitore)
    : QDialog(genitore) {
    setWindowTitle(QStringLiteral("🕗 Aggiornamento automatico"));
    auto* colonna = new QVBoxLayout(this);
    lbl_stato_ = tema::etichetta({}, 14, true);
    lbl_stato_->setObjectName(QStringLiteral("lbl_stato_aggiornamento"));
    lbl_stato_->setWordWrap(true);
    lbl_errore_ = tema::etichetta({}, 13, false);
    lbl_errore_->setObjectName(QStringLiteral("lbl_errore_aggiornamento"));
    lbl_errore_->setWordWrap(true);
    tema::colora_testo(lbl_errore_, colori::ROSSO);
    btn_cambia_ = tema::pulsante({}, tema::Tinta::Blu);
    btn_cambia_->setObjectName(QStringLiteral("btn_cambia_aggiornamento"));
    connect(btn_cambia_, &QPushButton::clicked, this, &DialogoAggiornamentoAutomatico::cambia);
    colonna->addWidget(lbl_stato_);
    colonna->addWidget(lbl_errore_);
    colonna->addWidget(btn_cambia_);
    resize(560, sizeHint().height());
    mostra_stato();
}

void DialogoAggiornamentoAutomatico::mostra_stato() {
    const StatoAggiornamentoAutomatico stato = leggi_aggiornamento_automatico();
    attivo_ = stato.attivo;
    lbl_stato_->setText(testo_aggiornamento_automatico(stato));
    btn_cambia_->setText(stato.attivo ? QStringLiteral("⏹️ Disattiva")
                                      : QStringLiteral("▶️ Attiva"));
    btn_cambia_->setEnabled(stato.systemctl_presente);
}

void DialogoAggiornamentoAutomatico::cambia() {
    lbl_errore_->setText(imposta_aggiornamento_automatico(!attivo_));
    mostra_stato();
}
