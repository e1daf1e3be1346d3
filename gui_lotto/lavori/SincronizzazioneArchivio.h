// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The archive import of the web update screen, owned by the main window: it runs on a detached
// worker, survives the screen that started it and hands its outcome through its signal to the
// web update screen shown when it ends, if any. Only one import runs at a time, since two would
// write the same rows and both reload the draw cache.

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine_lotto/acquisizione/LottoScraperOfficial.h"
#include "lavori/CanaleRisultati.h"

// What one import left behind, as the screen reports it.
struct EsitoSincronizzazione {
    std::string data;  // the newest stored draw after the import
    bool nuove_estrazioni = false;
    // What the import stored, skipped and found to mend, one line each, for the log.
    std::vector<std::string> resoconto;
    std::optional<std::string> guasto;  // why nothing was imported
    bool annullato = false;             // the user stopped the download
};

class SincronizzazioneArchivio : public QObject {
    Q_OBJECT
public:
    // The import's work; a download reports its progress through the function it is given.
    using Lavoro = std::function<EsitoSincronizzazione(const quirenza::AvanzamentoScaricamento&)>;
    enum class Annullamento { Possibile, Impossibile };

    SincronizzazioneArchivio(std::string db_path, QObject* genitore);

    // The status text of the running import; nothing when none runs.
    const std::optional<QString>& in_corso() const { return stato_in_corso_; }
    // Starts `lavoro` on a worker unless an import already runs or the database file is
    // missing; tells whether it started.
    bool avvia(const QString& stato, Lavoro lavoro,
               Annullamento annullamento = Annullamento::Impossibile);
    // Whether the running import can be stopped, and the request to stop it: the download
    // ends at its next progress report.
    bool annullabile() const { return stato_in_corso_ && annullabile_; }
    void annulla();

    // The workers: both read the newest stored date before and after the import and report
    // why an import failed, so that only an archive that was read and held nothing newer
    // counts as already aligned.
    static EsitoSincronizzazione esegui_download_web_estrazioni(
        const std::string& db_path, const quirenza::ImpostazioniScaricamento& impostazioni);
    static EsitoSincronizzazione esegui_importazione_file(const std::string& db_path,
                                                          const std::filesystem::path& file);

signals:
    void conclusa(const EsitoSincronizzazione& esito);
    void avanzamento(quint64 ricevuti, quint64 attesi);

private:
    void concludi(const EsitoSincronizzazione& esito);

    quirenza::AvanzamentoScaricamento riporta_avanzamento();

    std::string db_path_;
    std::optional<QString> stato_in_corso_;
    bool annullabile_ = false;
    std::shared_ptr<std::atomic<bool>> da_annullare_;
    CanaleRisultati canale_{this};  // last: closes first
};
