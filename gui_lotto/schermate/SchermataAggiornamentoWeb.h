// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The web update screen: the newest stored draw, the download of the official archive or the
// import of an archive file, and a log of every import of this run of the program.
// The import itself belongs to the window (SincronizzazioneArchivio); the screen only starts
// it and shows its outcome.

#include <QMargins>

#include "base/stato_schermate.h"
#include "elementi/SchedaSchermata.h"
#include "lavori/SincronizzazioneArchivio.h"

class QColor;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class SchermataAggiornamentoWeb : public SchedaSchermata {
    Q_OBJECT
public:
    SchermataAggiornamentoWeb(ContestoSchermata& app, QWidget* genitore);
    static QMargins margini() { return {20, 20, 20, 20}; }

    void avvia_download();
    void annulla_download();
    void importa_da_file();

    // Writes an import's outcome into the log and status kept for the screen. The window calls
    // it for every import, whichever screen is shown when it ends; a screen shown then only
    // catches up with what was written.
    static void registra_esito(StatoSchermate::AggiornamentoWeb& stato,
                               const EsitoSincronizzazione& esito);

private:
    QWidget* costruisci_riga_stato(const SincronizzazioneArchivio& sincronizzazione);
    // False, with a line in the log, while another import runs.
    bool libero_per_avviare();
    void avvia(const QString& stato, const QString& riga_avvio,
               SincronizzazioneArchivio::Lavoro lavoro,
               SincronizzazioneArchivio::Annullamento annullamento);
    void mostra_avanzamento(quint64 ricevuti, quint64 attesi);
    void mostra_esito(const EsitoSincronizzazione& esito);
    void aggiungi_al_log(const QString& testo);
    // Shows the part of the kept log the box does not hold yet.
    void mostra_log_registrato();
    void imposta_stato(const QString& testo, const QColor& colore);

    QLabel* lbl_data_db = nullptr;
    QLabel* lbl_download_status = nullptr;
    QPushButton* btn_avvia_download = nullptr;
    QPushButton* btn_importa_file = nullptr;
    QPushButton* btn_annulla_download = nullptr;  // enabled while a download runs
    QPlainTextEdit* txt_log = nullptr;
    qsizetype log_mostrato_ = 0;  // characters of the kept log the box shows
};
