#pragma once
// The archive import of the web update screen, owned by the main window: it runs on a detached
// worker, survives the screen that started it and hands its outcome through its signal to the
// web update screen shown when it ends, if any. Only one import runs at a time, since two would
// write the same rows and both reload the draw cache.

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine_lotto/archivio/LottoScraperOfficial.h"
#include "lavori/CanaleRisultati.h"

// What one import left behind, as the screen reports it.
struct EsitoSincronizzazione {
    std::string data;  // the newest stored draw after the import
    bool nuove_estrazioni = false;
    std::optional<std::string> guasto;  // why nothing was imported, when the user must know
};

class SincronizzazioneArchivio : public QObject {
    Q_OBJECT
public:
    using Lavoro = std::function<EsitoSincronizzazione()>;

    SincronizzazioneArchivio(std::string db_path, QObject* genitore);

    // The status text of the running import; nothing when none runs.
    const std::optional<QString>& in_corso() const { return stato_in_corso_; }
    // Starts `lavoro` on a worker unless an import already runs or the database file is
    // missing; tells whether it started.
    bool avvia(const QString& stato, Lavoro lavoro);

    // The workers: both read the newest stored date before and after the import. A failed
    // download leaves the dates equal and is not reported; a failed file import is.
    static EsitoSincronizzazione esegui_download_web_estrazioni(
        const std::string& db_path, const quirenza::ImpostazioniScaricamento& impostazioni);
    static EsitoSincronizzazione esegui_importazione_file(const std::string& db_path,
                                                          const std::filesystem::path& file);

signals:
    void conclusa(const EsitoSincronizzazione& esito);

private:
    void concludi(const EsitoSincronizzazione& esito);

    std::string db_path_;
    std::optional<QString> stato_in_corso_;
    CanaleRisultati canale_{this};  // last: closes first
};
