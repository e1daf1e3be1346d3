// SPDX-License-Identifier: GPL-3.0-or-later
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

#include "engine_lotto/archivio/lettura_archivio.h"
#include "engine_lotto/esito.h"

namespace quirenza {

// Called from the downloading thread with the bytes received so far and the bytes announced by
// the server (0 while unknown); returning false stops the download.
using AvanzamentoScaricamento = std::function<bool(std::uint64_t ricevuti, std::uint64_t attesi)>;

// Where the archive is downloaded from and how long the server may stay silent.
struct ImpostazioniScaricamento {
    // The archive ZIP's addresses, tried in order until one gives an archive.
    std::vector<std::string> indirizzi;
    std::string ca_bundle;  // PEM certificates trusted instead of the system's; empty: the system's
    std::chrono::seconds attesa{25};      // connection time-out and longest silence of the server
    AvanzamentoScaricamento avanzamento;  // optional

    // The official addresses with the system's trust store.
    static ImpostazioniScaricamento predefinite();
    // The defaults with the overrides of the environment: QUIRENZA_ARCHIVIO_URL (the one
    // address tried), QUIRENZA_CA_BUNDLE (a PEM file) and QUIRENZA_TIMEOUT_SECONDI (meant for
    // tests).
    static ImpostazioniScaricamento da_ambiente();
};

// The draws one import stored on one wheel.
struct ImportateRuota {
    std::string ruota;  // a name of RUOTE
    std::size_t estrazioni = 0;
    std::string dal;  // YYYY-MM-DD, oldest and newest stored
    std::string al;
};

struct RisultatoImportazione {
    UltimeEstrazioni ultime;
    // Draws stored, one per date and wheel.
    std::size_t righe_scritte = 0;
    // Draw lines of a date and wheel the archive already held (incremental import only).
    std::size_t righe_gia_presenti = 0;
    // What was stored: the wheels in RUOTE order, and the whole span.
    std::vector<ImportateRuota> per_ruota;
    std::string dal;
    std::string al;
    RigheScartate scartate;
    // Dates stored earlier that lie in the future or on no calendar day, in date order, and
    // the number of rows that carry them: only a deletion mends them.
    std::vector<std::string> date_da_correggere;
    std::size_t righe_da_correggere = 0;
    // Of those, the rows on a real day after `oggi` (the local date the import took) and the
    // newest such day: real draws when the computer's clock is behind.
    std::size_t righe_future = 0;
    std::string ultima_data_futura;
    std::string oggi;
    // False when the archive holds no .txt/.csv/.dat entry or its text is empty: then the
    // database was not touched.
    bool testo_trovato = true;
    // A download: the address that gave the archive, and why the ones tried before it did not.
    std::string indirizzo;
    std::vector<std::string> indirizzi_non_riusciti;
    // The server said the archive is the one imported last time: nothing was downloaded or
    // written.
    bool non_modificato = false;
};

class LottoScraperOfficial {
public:
    LottoScraperOfficial() = delete;

    // https://{host}/STORICO_ESTRAZIONI_LOTTO/storico.zip for each build-time host, today's
    // first and the earlier ones after it.
    static const std::vector<std::string> INDIRIZZI_ARCHIVIO;
    static const std::string ZIP_URL;  // the first of them
    static constexpr const auto& RUOTE_STANDARDIZED = CODICI_RUOTE;

    // Never fails towards the caller: a failure prints the sync error line and gives an
    // empty record. An empty db_path means DB_PATH. The incremental import stores every date
    // and wheel the archive lacks and never replaces a stored one; the full import replaces.
    static UltimeEstrazioni scarica_ultime_estrazioni(const std::string& db_path = "",
                                                      bool solo_incrementale = true);

    // The same import with its outcome: the error (already printed as the sync error line)
    // or what was read and written. A text holding no readable draw line at all is an error;
    // a download stopped through `avanzamento` is an error marked `interrotto`. Each address
    // is tried in turn until one gives an archive. The incremental import asks the server for
    // the archive only when it changed since the one last imported from that address.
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
