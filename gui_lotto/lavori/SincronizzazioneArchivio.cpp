#include "lavori/SincronizzazioneArchivio.h"

#include <system_error>
#include <utility>

#include "engine_lotto/archivio/schema.h"

using quirenza::LottoScraperOfficial;

namespace {

template <class Importa>
EsitoSincronizzazione confronta_date_intorno(const std::string& db_path, Importa importa) {
    const std::string data_prima = quirenza::get_data_ultima_estrazione(db_path);
    std::optional<std::string> guasto = importa();
    std::string data_dopo = quirenza::get_data_ultima_estrazione(db_path);
    const bool nuove = data_dopo != data_prima;
    return {std::move(data_dopo), nuove, std::move(guasto)};
}

}  // namespace

SincronizzazioneArchivio::SincronizzazioneArchivio(std::string db_path, QObject* genitore)
    : QObject(genitore), db_path_(std::move(db_path)) {}

bool SincronizzazioneArchivio::avvia(const QString& stato, Lavoro lavoro) {
    std::error_code ignorato;
    if (stato_in_corso_ || !std::filesystem::exists(db_path_, ignorato)) return false;
    stato_in_corso_ = stato;
    canale_.avvia(std::move(lavoro),
                  [this](const EsitoSincronizzazione& esito) { concludi(esito); });
    return true;
}

void SincronizzazioneArchivio::concludi(const EsitoSincronizzazione& esito) {
    stato_in_corso_.reset();
    emit conclusa(esito);
}

EsitoSincronizzazione SincronizzazioneArchivio::esegui_download_web_estrazioni(
    const std::string& db_path, const quirenza::ImpostazioniScaricamento& impostazioni) {
    return confronta_date_intorno(db_path, [&]() -> std::optional<std::string> {
        // The importer has already written its failure line; the unchanged dates say the rest.
        LottoScraperOfficial::importa_da_web(db_path, true, impostazioni);
        return std::nullopt;
    });
}

EsitoSincronizzazione SincronizzazioneArchivio::esegui_importazione_file(
    const std::string& db_path, const std::filesystem::path& file) {
    return confronta_date_intorno(db_path, [&]() -> std::optional<std::string> {
        const auto esito = LottoScraperOfficial::importa_da_file(file, db_path, true);
        if (!esito) return esito.errore().errore;
        if (!esito->testo_trovato) {
            return std::string("il file non contiene un elenco di estrazioni da leggere");
        }
        return std::nullopt;
    });
}
