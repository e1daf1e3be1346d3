// SPDX-License-Identifier: GPL-3.0-or-later
#include "lavori/SincronizzazioneArchivio.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "engine_lotto/acquisizione/testi_aggiornamento_web.h"
#include "engine_lotto/schema/schema.h"

using quirenza::LottoScraperOfficial;

namespace {

// At most this often the status line learns the bytes received: enough to see it move.
constexpr std::chrono::milliseconds INTERVALLO_AVANZAMENTO{150};

// Runs `importa` between two readings of the newest stored date. On success the earlier reading
// goes unused: a file with no list of draws becomes a failure that keeps the later date, and
// anything else counts as new exactly when rows were written.
template <class Importa>
EsitoSincronizzazione confronta_date_intorno(const std::string& db_path, Importa importa) {
    const std::string data_prima = quirenza::get_data_ultima_estrazione(db_path);
    const auto esito = importa();
    std::string data_dopo = quirenza::get_data_ultima_estrazione(db_path);
    if (esito) {
        if (!esito->testo_trovato) {
            return {std::move(data_dopo),
                    false,
                    {},
                    std::string("il file non contiene un elenco di estrazioni da leggere")};
        }
        // Older missing draws stored count as new, though the newest date stays the same.
        return {std::move(data_dopo), esito->righe_scritte > 0,
                quirenza::resoconto_importazione(*esito), std::nullopt};
    }
    // A failed import may have stored some draws before it stopped, and only a change of the
    // newest date shows that; the error's text and stop flag pass on unchanged.
    const bool nuove = data_dopo != data_prima;
    return {std::move(data_dopo), nuove, {}, esito.errore().errore, esito.errore().interrotto};
}

}  // namespace

SincronizzazioneArchivio::SincronizzazioneArchivio(std::string db_path, QObject* genitore)
    : QObject(genitore), db_path_(std::move(db_path)) {}

bool SincronizzazioneArchivio::avvia(const QString& stato, Lavoro lavoro,
                                     Annullamento annullamento) {
    std::error_code ignorato;
    // The error_code form of exists turns a filesystem error into false, so a path that cannot be
    // checked refuses the start instead of throwing.
    if (stato_in_corso_ || !std::filesystem::exists(db_path_, ignorato)) return false;
    stato_in_corso_ = stato;
    annullabile_ = annullamento == Annullamento::Possibile;
    // Each run gets a new flag, made before riporta_avanzamento copies it: a worker of an earlier
    // run keeps its own flag, so a stop request reaches only the current run.
    da_annullare_ = std::make_shared<std::atomic<bool>>(false);
    canale_.avvia([lavoro = std::move(lavoro),
                   avanzamento = riporta_avanzamento()] { return lavoro(avanzamento); },
                  [this](const EsitoSincronizzazione& esito) { concludi(esito); });
    return true;
}

void SincronizzazioneArchivio::annulla() {
    if (annullabile()) da_annullare_->store(true);
}

// Progress is sent at most every 150 ms, and only when the byte count changed. Example: calls at
// 100 ms (4000 bytes), 200 ms (8000) and 260 ms (12000) post the first and the third; a first call
// with 0 bytes posts nothing, since it matches the starting count.
quirenza::AvanzamentoScaricamento SincronizzazioneArchivio::riporta_avanzamento() {
    return [this, posta = canale_.posta_da_lavoratore(), da_annullare = da_annullare_,
            ultimo = std::chrono::steady_clock::time_point{}, ultimi_ricevuti = std::uint64_t{0}](
               std::uint64_t ricevuti, std::uint64_t attesi) mutable {
        const auto adesso = std::chrono::steady_clock::now();
        if (ricevuti != ultimi_ricevuti && adesso - ultimo >= INTERVALLO_AVANZAMENTO) {
            ultimo = adesso;
            ultimi_ricevuti = ricevuti;
            // Runs on the window's thread, and only while this object exists.
            posta([this, ricevuti, attesi] { emit avanzamento(ricevuti, attesi); });
        }
        // This is checked on every call, throttled or not; false tells the download to stop.
        return !da_annullare->load();
    };
}

void SincronizzazioneArchivio::concludi(const EsitoSincronizzazione& esito) {
    // The running state is cleared before the signal, so a listener may start the next import at
    // once.
    stato_in_corso_.reset();
    annullabile_ = false;
    emit conclusa(esito);
}

EsitoSincronizzazione SincronizzazioneArchivio::esegui_download_web_estrazioni(
    const std::string& db_path, const quirenza::ImpostazioniScaricamento& impostazioni) {
    return confronta_date_intorno(
        db_path, [&] { return LottoScraperOfficial::importa_da_web(db_path, true, impostazioni); });
}

EsitoSincronizzazione SincronizzazioneArchivio::esegui_importazione_file(
    const std::string& db_path, const std::filesystem::path& file) {
    return confronta_date_intorno(
        db_path, [&] { return LottoScraperOfficial::importa_da_file(file, db_path, true); });
}
