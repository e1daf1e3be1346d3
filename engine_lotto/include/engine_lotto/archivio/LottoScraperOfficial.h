#pragma once
// Import of the official draw archive: HTTPS download of the ZIP (or a file on disk),
// line parsing, incremental write, cache reload and leaderboard stamp refresh.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine_lotto/esito.h"

namespace quirenza {

// Wheels of the most recent accepted date, in order of first appearance.
using UltimeEstrazioni = std::vector<std::pair<std::string, std::array<int, 5>>>;

// Called from the downloading thread with the bytes received so far and the bytes announced by
// the server (0 while unknown); returning false stops the download.
using AvanzamentoScaricamento = std::function<bool(std::uint64_t ricevuti, std::uint64_t attesi)>;

// Where the archive is downloaded from and how long the server may stay silent.
struct ImpostazioniScaricamento {
    std::string url;        // the archive ZIP's address
    std::string ca_bundle;  // PEM certificates trusted instead of the system's; empty: the system's
    std::chrono::seconds attesa{25};      // connection time-out and longest silence of the server
    AvanzamentoScaricamento avanzamento;  // optional

    // ZIP_URL with the system's trust store.
    static ImpostazioniScaricamento predefinite();
    // The defaults with the overrides of the environment: QUIRENZA_ARCHIVIO_URL (the whole
    // address), QUIRENZA_CA_BUNDLE (a PEM file) and QUIRENZA_TIMEOUT_SECONDI (meant for tests).
    static ImpostazioniScaricamento da_ambiente();
};

struct RisultatoImportazione {
    UltimeEstrazioni ultime;
    std::size_t righe_scritte = 0;
    // Draw lines skipped because they are not newer than the newest stored draw.
    std::size_t righe_gia_presenti = 0;
    // False when the archive holds no .txt/.csv/.dat entry or its text is empty: then the
    // database was not touched.
    bool testo_trovato = true;
};

class LottoScraperOfficial {
public:
    LottoScraperOfficial() = delete;

    // https://{build-time host}/STORICO_ESTRAZIONI_LOTTO/storico.zip
    static const std::string ZIP_URL;
    static const std::array<std::pair<std::string_view, std::string_view>, 24> RUOTE_STANDARDIZED;

    // Never fails towards the caller: a failure prints the sync error line and gives an
    // empty record. An empty db_path means DB_PATH.
    static UltimeEstrazioni scarica_ultime_estrazioni(const std::string& db_path = "",
                                                      bool solo_incrementale = true);

    // The same import with its outcome: the error (already printed as the sync error line)
    // or what was read and written. A text holding no readable draw line at all is an error;
    // a download stopped through `avanzamento` is an error marked `interrotto`.
    static Esito<RisultatoImportazione> importa_da_web(
        const std::string& db_path, bool solo_incrementale,
        const ImpostazioniScaricamento& impostazioni);
    // The archive from disk: a .zip (read as the download) or a plain text archive.
    static Esito<RisultatoImportazione> importa_da_file(const std::filesystem::path& file,
                                                        const std::string& db_path = "",
                                                        bool solo_incrementale = true);

    static std::optional<std::string> _parse_date(std::string_view d_raw);
    // After stored draws changed: the leaderboard recomputed from them, in one transaction.
    static void _aggiorna_leaderboard_incrementale(const std::string& target_db);
};

}  // namespace quirenza
