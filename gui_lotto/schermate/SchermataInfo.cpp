// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermate/SchermataInfo.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

#include "archivio_spedito.h"
#include "base/tema.h"
#include "base/versione.h"
#include "elementi/colori.h"
#include "engine_lotto/acquisizione/testi_aggiornamento_web.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/schema/schema.h"
#include "impostazioni_build.h"

namespace {

// Width every label is padded to in riga_dato; with the monospaced font the colons then fall in
// one column. leftJustified does not cut a longer label, so a label over 21 characters would push
// its colon out of line.
constexpr int LARGHEZZA_ETICHETTE = 21;

// One row of the info text: a leading space, the label padded to LARGHEZZA_ETICHETTE, ": ", the
// value and a newline. For example, "Società" has 7 characters, so it gets 14 spaces of padding
// before ": ".
QString riga_dato(const QString& etichetta, const QString& valore) {
    return QLatin1Char(' ') + etichetta.leftJustified(LARGHEZZA_ETICHETTE) + QStringLiteral(": ") +
           valore + QLatin1Char('\n');
}

// What the installed program brought with it, as the build read it from the shipped draws.
QString archivio_incluso() {
    // The draw count is grouped in thousands and both dates go through data_leggibile, so the row
    // reads "<count> estrazioni ufficiali dal <first> al <last>".
    return QString::fromStdString(quirenza::intero_con_migliaia(archivio_spedito::ESTRAZIONI) +
                                  " estrazioni ufficiali dal " +
                                  quirenza::data_leggibile(archivio_spedito::DAL) + " al " +
                                  quirenza::data_leggibile(archivio_spedito::AL));
}

}  // namespace

// One stretching text panel holds the information. Below it come a centred button to the site and
// a red label that starts hidden and is shown only when no browser opens.
SchermataInfo::SchermataInfo(ContestoSchermata& app, QWidget* genitore)
    : SchedaSchermata(app, genitore) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* testo = new QPlainTextEdit;
    testo->setObjectName(QStringLiteral("txt_info"));
    // Monospaced, so that the padded labels line up their colons.
    testo->setFont(tema::carattere_monospazio(14));
    // The newest draw date is read from the database once, while the screen is built, so the text
    // does not follow later saves or deletions.
    testo->setPlainText(testo_informazioni(
        QString::fromStdString(quirenza::get_data_ultima_estrazione(app_.db_path()))));
    tema::aggiungi(layout, testo, {20, 10, 20, 10}, 1);

    // The button text shows only the host, while a failed open shows the full address.
    const QUrl sito(QString::fromUtf8(impostazioni::SITO_WEB));
    auto* visita = tema::pulsante(
        QStringLiteral("🌐 Visita il Sito Ufficiale (%1)").arg(sito.host()), tema::Tinta::Blu);
    visita->setObjectName(QStringLiteral("btn_sito"));
    // Without a browser the address is there to be copied by hand; nothing to say otherwise.
    auto* senza_browser = new QLabel;
    senza_browser->setObjectName(QStringLiteral("lbl_sito_non_aperto"));
    senza_browser->setTextInteractionFlags(Qt::TextSelectableByMouse);
    senza_browser->setWordWrap(true);
    senza_browser->setAlignment(Qt::AlignCenter);
    tema::colora_testo(senza_browser, colori::ROSSO);
    senza_browser->hide();
    // Each click sets the label again. It is cleared and hidden when the browser opens and filled
    // and shown when it does not, so an old failure message goes away after a later success.
    connect(visita, &QPushButton::clicked, this, [this, sito, senza_browser] {
        const bool aperto = app_.apri_indirizzo(sito);
        senza_browser->setText(aperto ? QString()
                                      : QStringLiteral("❌ Nessun browser si è aperto: visita a "
                                                       "mano l'indirizzo %1")
                                            .arg(sito.toString()));
        senza_browser->setVisible(!aperto);
    });
    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(20, 15, 20, 5);
    riga->addStretch(1);
    riga->addWidget(visita);
    riga->addStretch(1);
    layout->addLayout(riga);
    tema::aggiungi(layout, senza_browser, {20, 0, 20, 10});
}

// Static, with the date passed in, so the text can be built without a screen. It holds a title and
// subtitle, a rule of 73 '=', a heading, another rule, the five padded rows in array order, and a
// closing rule.
QString SchermataInfo::testo_informazioni(const QString& ultima_estrazione) {
    const QString riga_di_uguali = QString(73, QLatin1Char('=')) + QLatin1Char('\n');
    const std::pair<const char*, QString> dati[] = {
        {"Società", QString::fromUtf8(impostazioni::EDITORE_NOME)},
        {"Sede Legale", QString::fromUtf8(impostazioni::EDITORE_SEDE)},
        {"Sito Web Ufficiale", QString::fromUtf8(impostazioni::SITO_WEB)},
        {"Ultima Estrazione DB", ultima_estrazione},
        {"Archivio Incluso", archivio_incluso()},
    };
    QString testo = QStringLiteral("QUIRENZA MANAGER %1\n").arg(QString::fromUtf8(VERSIONE_GUI)) +
                    QStringLiteral("Suite Direzionale Quantitativa v" QUIRENZA_VERSIONE
                                   " per Gestione Giocate e CRM.\n\n") +
                    riga_di_uguali +
                    QStringLiteral(" INFORMAZIONI SOCIETARIE E PROPRIETÀ INTELLETTUALE\n") +
                    riga_di_uguali;
    for (const auto& [etichetta, valore] : dati) {
        testo += riga_dato(QString::fromUtf8(etichetta), valore);
    }
    return testo + riga_di_uguali;
}
