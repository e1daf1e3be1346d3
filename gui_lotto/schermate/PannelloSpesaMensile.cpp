// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermate/PannelloSpesaMensile.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

#include "base/ContestoSchermata.h"
#include "base/tema.h"
#include "elementi/elementi_schermata.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/importi.h"
#include "engine_lotto/pianificazione/testi_wizard.h"
#include "engine_lotto/registro/spesa_mensile.h"

using namespace quirenza;
using elementi::testo_qt;

namespace {

// Today's year and month in yyyy-MM form, the month key that `riepilogo_spesa` is asked about.
std::string mese_corrente() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM")).toStdString();
}

}  // namespace

// Lays out the summary label above a row with the limit field and the save button. Pressing Enter
// in the field and clicking the button both call `salva_limite`. The closing `aggiorna` fills both
// widgets from the database straight away.
PannelloSpesaMensile::PannelloSpesaMensile(ContestoSchermata& app, QWidget* genitore)
    : QFrame(genitore), app_(app) {
    setObjectName(QStringLiteral("pannello_spesa_mensile"));
    tema::imposta_sfondo(this, tema::Sfondo::Riquadro);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(10, 6, 10, 6);
    colonna->setSpacing(4);

    lbl_riepilogo_spesa = tema::etichetta({}, 12, false);
    lbl_riepilogo_spesa->setObjectName(QStringLiteral("lbl_riepilogo_spesa"));
    lbl_riepilogo_spesa->setWordWrap(true);
    colonna->addWidget(lbl_riepilogo_spesa);

    auto* riga = new QHBoxLayout;
    riga->setSpacing(8);
    riga->addWidget(
        tema::etichetta(QStringLiteral("🛡️ Limite di spesa mensile (€):"), 12, true));
    entry_limite_mensile = new QLineEdit;
    entry_limite_mensile->setObjectName(QStringLiteral("entry_limite_mensile"));
    entry_limite_mensile->setPlaceholderText(QStringLiteral("nessun limite"));
    entry_limite_mensile->setFixedWidth(110);
    connect(entry_limite_mensile, &QLineEdit::returnPressed, this,
            &PannelloSpesaMensile::salva_limite);
    riga->addWidget(entry_limite_mensile);
    auto* salva = tema::pulsante(QStringLiteral("💾 Salva Limite"), tema::Tinta::Verde);
    salva->setObjectName(QStringLiteral("btn_salva_limite"));
    connect(salva, &QPushButton::clicked, this, &PannelloSpesaMensile::salva_limite);
    riga->addWidget(salva);
    riga->addStretch(1);
    colonna->addLayout(riga);
    aggiorna();
}

void PannelloSpesaMensile::aggiorna() {
    // Reads the limit and this month's summary. If either read fails, only the reason of the first
    // failure is shown, checking the limit first, and the field keeps whatever it held.
    const auto limite = leggi_limite_mensile(app_.db_path());
    const auto riepilogo = riepilogo_spesa(app_.db_path(), mese_corrente());
    if (!limite || !riepilogo) {
        lbl_riepilogo_spesa->setText(
            QStringLiteral("❌ Impossibile leggere la spesa del registro: ") +
            testo_qt(!limite ? limite.errore().errore : riepilogo.errore().errore));
        return;
    }
    lbl_riepilogo_spesa->setText(
        testo_qt(testo_riepilogo_spesa(riepilogo.valore(), limite.valore())));
    // The stored limit is written back with two decimals, so 50 shows as "50.00"; with no limit
    // the field is emptied and shows its placeholder.
    entry_limite_mensile->setText(limite.valore() ? QString::number(*limite.valore(), 'f', 2)
                                                  : QString());
}

// A field that is empty after trimming means "no limit" and saves an empty optional. Any other
// text must pass `leggi_importo`; if it does not, a warning is shown and nothing is saved.
void PannelloSpesaMensile::salva_limite() {
    const QString testo = entry_limite_mensile->text().trimmed();
    std::optional<double> limite;
    if (!testo.isEmpty()) {
        limite = leggi_importo(testo.toStdString());
        if (!limite) {
            app_.avvisa(ContestoSchermata::TipoAvviso::Avvertimento,
                        QStringLiteral("Limite di spesa"),
                        testo_qt(messaggio_importo_non_valido(testo.toStdString())));
            return;
        }
    }
    const auto esito = salva_limite_mensile(app_.db_path(), limite);
    if (!esito) {
        app_.avvisa(ContestoSchermata::TipoAvviso::Avvertimento, QStringLiteral("Limite di spesa"),
                    testo_qt(esito.errore().errore));
        return;
    }
    // Refreshing after the save measures the summary against the new limit and rewrites the field
    // in its two-decimal form.
    aggiorna();
    app_.notifica(limite ? QStringLiteral("✅ Limite di spesa mensile salvato: %1 €")
                               .arg(testo_qt(format_eur(*limite)))
                         : QStringLiteral("✅ Limite di spesa mensile tolto."));
}
