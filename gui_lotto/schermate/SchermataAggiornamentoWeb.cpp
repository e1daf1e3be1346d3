// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermate/SchermataAggiornamentoWeb.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>
#include <string>
#include <utility>

#include "base/stato_schermate.h"
#include "base/tema.h"
#include "elementi/colori.h"
#include "elementi/elementi_schermata.h"
#include "engine_lotto/acquisizione/testi_aggiornamento_web.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/schema/schema.h"

using elementi::con_nome;
using elementi::testo_qt;
using quirenza::AvanzamentoScaricamento;
using quirenza::ImpostazioniScaricamento;

namespace {

using colori::AMBRA;
using colori::AZZURRO;
using colori::ROSSO;
using colori::VERDE;

// The label text for the date of the latest draw held in the database.
QString testo_data(const std::string& data) {
    return QStringLiteral("📅 Ultima Estrazione in DB: ") + testo_qt(quirenza::data_leggibile(data));
}

// The server named in the connection line; the whole address when it names none.
QString host_archivio(const std::string& url) {
    // The host part of the address; a string in which QUrl finds no host is shown whole.
    const QString host = QUrl(testo_qt(url)).host();
    return host.isEmpty() ? testo_qt(url) : host;
}

}  // namespace

// Stacks the title, the date of the latest draw, the status row and the log. The sync job belongs
// to the app context, not to this screen. Its signals reach whichever instance is built, and the
// log kept in `StatoSchermate` lets a screen built again show the earlier lines.
SchermataAggiornamentoWeb::SchermataAggiornamentoWeb(ContestoSchermata& app, QWidget* genitore)
    : SchedaSchermata(app, genitore) {
    const SincronizzazioneArchivio& sincronizzazione = app.sincronizzazione_archivio();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tema::aggiungi(
        layout,
        tema::etichetta(QStringLiteral("🌐 SCARICA ESTRAZIONI WEB (IN-MEMORY SYNC)"), 20, true),
        {20, 10, 20, 2});
    lbl_data_db = con_nome(
        tema::etichetta(testo_data(quirenza::get_data_ultima_estrazione(app.db_path())), 14, true),
        "lbl_data_db");
    tema::colora_testo(lbl_data_db, AMBRA);
    tema::aggiungi(layout, lbl_data_db, {20, 0, 20, 10});
    tema::aggiungi(layout, costruisci_riga_stato(sincronizzazione), {20, 0, 20, 10});

    txt_log = con_nome(tema::casella_testo_monospazio(13), "txt_log");
    txt_log->setReadOnly(true);
    // A log line with a long reason wraps instead of hiding behind a sideways scroll.
    txt_log->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The log of this run of the program, kept across visits.
    mostra_log_registrato();
    tema::aggiungi(layout, txt_log, {20, 0, 20, 20}, 1);

    // An import or download may finish after this screen is gone, so both handlers check
    // `parentWidget()` first.
    connect(&sincronizzazione, &SincronizzazioneArchivio::conclusa, this,
            &SchermataAggiornamentoWeb::mostra_esito);
    connect(&sincronizzazione, &SincronizzazioneArchivio::avanzamento, this,
            &SchermataAggiornamentoWeb::mostra_avanzamento);
}

// The status label starts with the running job's text if there is one, otherwise with a ready
// message.
QWidget* SchermataAggiornamentoWeb::costruisci_riga_stato(
    const SincronizzazioneArchivio& sincronizzazione) {
    auto* riga = tema::riquadro(tema::Sfondo::Trasparente);
    auto* celle = new QHBoxLayout(riga);
    celle->setContentsMargins(0, 0, 0, 0);
    celle->setSpacing(10);

    // An import started from an earlier instance of this screen may still be running.
    lbl_download_status = con_nome(
        tema::etichetta(
            sincronizzazione.in_corso().value_or(QStringLiteral("Pronto al download manuale.")), 14,
            false),
        "lbl_download_status");
    lbl_download_status->setWordWrap(true);  // a failure's reason may be long
    const StatoSchermate::AggiornamentoWeb& stato = app_.stato_schermate().aggiornamento_web;
    // A running job wins and is shown in amber. Otherwise the last recorded outcome is shown with
    // its colour. If there is neither, the ready text stays uncoloured.
    if (sincronizzazione.in_corso()) {
        tema::colora_testo(lbl_download_status, AMBRA);
    } else if (stato.esito) {
        imposta_stato(*stato.esito, stato.colore_esito);
    }
    btn_importa_file =
        con_nome(tema::pulsante(QStringLiteral("📂 Importa da File..."), tema::Tinta::Blu),
                 "btn_importa_file");
    btn_avvia_download =
        con_nome(tema::pulsante(QStringLiteral("🚀 Avvia Download"), tema::Tinta::Verde),
                 "btn_avvia_download");
    btn_annulla_download = con_nome(tema::pulsante(QStringLiteral("⛔ Annulla"), tema::Tinta::Rosso),
                                    "btn_annulla_download");
    // Cancel is enabled only when a job is running and that job can be cancelled.
    btn_annulla_download->setEnabled(sincronizzazione.annullabile());
    connect(btn_annulla_download, &QPushButton::clicked, this,
            &SchermataAggiornamentoWeb::annulla_download);
    connect(btn_importa_file, &QPushButton::clicked, this,
            &SchermataAggiornamentoWeb::importa_da_file);
    connect(btn_avvia_download, &QPushButton::clicked, this,
            &SchermataAggiornamentoWeb::avvia_download);

    celle->addWidget(lbl_download_status, 1);
    celle->addWidget(btn_importa_file);
    celle->addWidget(btn_avvia_download);
    celle->addWidget(btn_annulla_download);
    return riga;
}

// The settings come from the environment. The connection line names the host of the first address.
// The job copies the settings and adds the progress callback that the sync passes in, then runs
// the web download.
void SchermataAggiornamentoWeb::avvia_download() {
    if (!libero_per_avviare()) return;
    const ImpostazioniScaricamento impostazioni = ImpostazioniScaricamento::da_ambiente();
    avvia(
        QStringLiteral(
            "⏳ Download archivio ZIP, importazione e ricalcolo della classifica in corso..."),
        QStringLiteral("📡 Connessione al repository ufficiale (%1)...")
            .arg(host_archivio(impostazioni.indirizzi.front())),
        [db_path = app_.db_path(), impostazioni](const AvanzamentoScaricamento& avanzamento) {
            // A copy, because the captured settings cannot be changed inside the lambda.
            ImpostazioniScaricamento con_avanzamento = impostazioni;
            con_avanzamento.avanzamento = avanzamento;
            return SincronizzazioneArchivio::esegui_download_web_estrazioni(db_path,
                                                                            con_avanzamento);
        },
        SincronizzazioneArchivio::Annullamento::Possibile);
}

// Only asks for cancellation. The button is disabled at once so it cannot be clicked twice, and
// the real outcome arrives later through `conclusa`.
void SchermataAggiornamentoWeb::annulla_download() {
    app_.sincronizzazione_archivio().annulla();
    btn_annulla_download->setEnabled(false);
    aggiungi_al_log(QStringLiteral("⛔ Annullamento richiesto...\n"));
}

// Checks for a running job before opening the file dialog, so the user does not pick a file for
// nothing. An empty choice means the dialog was cancelled. The path goes through UTF-16 so
// non-ASCII file names survive. Progress is ignored and the import cannot be cancelled.
void SchermataAggiornamentoWeb::importa_da_file() {
    if (!libero_per_avviare()) return;
    const QString scelto = app_.scegli_file(
        QStringLiteral("Importa archivio estrazioni"),
        QStringLiteral("Archivi estrazioni (*.zip *.txt *.csv *.dat);;Tutti i file (*)"));
    if (scelto.isEmpty()) return;
    avvia(
        QStringLiteral("⏳ Importazione archivio da file e ricalcolo della classifica in corso..."),
        QStringLiteral("📂 Lettura archivio locale (%1)...").arg(QFileInfo(scelto).fileName()),
        [db_path = app_.db_path(),
         file = std::filesystem::path(scelto.toStdU16String())](const AvanzamentoScaricamento&) {
            return SincronizzazioneArchivio::esegui_importazione_file(db_path, file);
        },
        SincronizzazioneArchivio::Annullamento::Impossibile);
}

// Only one sync at a time; a refused request leaves a note in the log instead of a warning dialog.
bool SchermataAggiornamentoWeb::libero_per_avviare() {
    if (!app_.sincronizzazione_archivio().in_corso()) return true;
    aggiungi_al_log(QStringLiteral("⏳ Sincronizzazione già in corso, attendere...\n"));
    return false;
}

// When the sync refuses to start, the screen reports the database as not found. Otherwise it shows
// the status in amber, logs the opening line and enables cancel to match the job.
void SchermataAggiornamentoWeb::avvia(const QString& stato, const QString& riga_avvio,
                                      SincronizzazioneArchivio::Lavoro lavoro,
                                      SincronizzazioneArchivio::Annullamento annullamento) {
    SincronizzazioneArchivio& sincronizzazione = app_.sincronizzazione_archivio();
    if (!sincronizzazione.avvia(stato, std::move(lavoro), annullamento)) {
        imposta_stato(QStringLiteral("❌ Database non trovato: ") + testo_qt(app_.db_path()), ROSSO);
        return;
    }
    imposta_stato(stato, AMBRA);
    aggiungi_al_log(riga_avvio + QLatin1Char('\n'));
    btn_annulla_download->setEnabled(sincronizzazione.annullabile());
}

void SchermataAggiornamentoWeb::mostra_avanzamento(quint64 ricevuti, quint64 attesi) {
    // A screen already taken out of the window ignores progress.
    if (parentWidget() == nullptr) return;
    imposta_stato(testo_qt(quirenza::testo_avanzamento_download(ricevuti, attesi)), AMBRA);
}

// Writes the outcome into the shared `StatoSchermate` rather than into widgets, so it is kept even
// when no screen is showing. The cases are checked in order: cancelled, then failed, then new
// draws, else already aligned. The engine's report lines follow in every case.
void SchermataAggiornamentoWeb::registra_esito(StatoSchermate::AggiornamentoWeb& stato,
                                               const EsitoSincronizzazione& esito) {
    const auto concludi = [&stato](const QString& righe, const QString& testo,
                                   const QColor& colore) {
        stato.log += righe;
        stato.esito = testo;
        stato.colore_esito = colore;
    };
    const QString data = testo_qt(quirenza::data_leggibile(esito.data));
    if (esito.annullato) {
        concludi(QStringLiteral("⛔ DOWNLOAD ANNULLATO.\n"
                                "Nessuna estrazione importata, archivio invariato.\n"),
                 QStringLiteral("⛔ Download annullato: archivio invariato."), AMBRA);
    } else if (esito.guasto) {
        const QString motivo = testo_qt(*esito.guasto);
        concludi(QStringLiteral("❌ IMPORTAZIONE NON RIUSCITA!\nMotivo: %1\n"
                                "Nessuna estrazione importata, archivio invariato.\n")
                     .arg(motivo),
                 QStringLiteral("❌ Importazione non riuscita: %1").arg(motivo), ROSSO);
    } else if (esito.nuove_estrazioni) {
        concludi(QStringLiteral("✅ NUOVE ESTRAZIONI IMPORTATE CON SUCCESSO!\n"
                                "Archivio aggiornato fino alla data: %1.\n"
                                "Classifica dei metodi ricalcolata dalle estrazioni.\n")
                     .arg(data),
                 QStringLiteral("✅ Archivio aggiornato al %1 · classifica ricalcolata").arg(data),
                 VERDE);
    } else {
        concludi(QStringLiteral("ℹ️ ARCHIVIO GIÀ ALLINEATO!\n"
                                "L'estrazione del %1 è già presente nel database.\n"
                                "Nessun nuovo record da importare.\n")
                     .arg(data),
                 QStringLiteral("ℹ️ Archivio già aggiornato al %1").arg(data), AZZURRO);
    }
    for (const std::string& riga : esito.resoconto)
        stato.log += testo_qt(riga) + QLatin1Char('\n');
}

// Shows the outcome as recorded in `StatoSchermate`: new log lines, the status with its colour,
// and the date of the latest draw taken from the result.
void SchermataAggiornamentoWeb::mostra_esito(const EsitoSincronizzazione& esito) {
    // A screen already taken out of the window waits only for its deletion.
    if (parentWidget() == nullptr) return;
    btn_annulla_download->setEnabled(false);
    const StatoSchermate::AggiornamentoWeb& stato = app_.stato_schermate().aggiornamento_web;
    mostra_log_registrato();
    if (stato.esito) imposta_stato(*stato.esito, stato.colore_esito);
    lbl_data_db->setText(testo_data(esito.data));
}

// Every log line goes into the shared log first, so it survives the screen, and then only the new
// part is displayed.
void SchermataAggiornamentoWeb::aggiungi_al_log(const QString& testo) {
    app_.stato_schermate().aggiornamento_web.log += testo;
    mostra_log_registrato();
}

// `log_mostrato_` counts the characters already in the box, so only the tail is inserted: with a
// log of 120 characters and 100 shown, the last 20 are added and the count becomes 120. The cursor
// is moved to the end first because `insertPlainText` writes at the cursor.
void SchermataAggiornamentoWeb::mostra_log_registrato() {
    const QString& log = app_.stato_schermate().aggiornamento_web.log;
    txt_log->moveCursor(QTextCursor::End);
    txt_log->insertPlainText(log.mid(log_mostrato_));
    txt_log->ensureCursorVisible();
    log_mostrato_ = log.size();
}

// Sets the status text and its colour together, so the two always match.
void SchermataAggiornamentoWeb::imposta_stato(const QString& testo, const QColor& colore) {
    lbl_download_status->setText(testo);
    tema::colora_testo(lbl_download_status, colore);
}
