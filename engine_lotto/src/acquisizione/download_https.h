// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One HTTPS GET whose whole body is kept in memory, optionally conditional on what the server
// said of the copy already held.

#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "acquisizione/tabella_sql_scaricamento.h"
#include "engine_lotto/acquisizione/LottoScraperOfficial.h"
#include "impostazioni_build.h"

namespace quirenza::acquisizione {

inline constexpr std::string_view USER_AGENT =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) Quirenza-Engine/" QUIRENZA_VERSIONE;

struct RichiestaHttps {
    std::string url;
    std::string ca_bundle;  // PEM file trusted instead of the system's store; empty: the system's
    // Longest wait for the connection and longest silence of the server once connected.
    std::chrono::seconds attesa{25};
    std::size_t limite_corpo = 64u << 20;
    AvanzamentoScaricamento avanzamento;  // optional; false stops the transfer
    // The validators of the copy already held; when either is set the request is conditional
    // (If-None-Match, If-Modified-Since) and the server may answer 304 without a body.
    ValidatoriArchivio gia_ricevuto;
};

struct RispostaHttps {
    bool non_modificato = false;  // 304: the copy already held is current, no body came
    std::string corpo;
    ValidatoriArchivio validatori;  // what the server said of this body, for the next request
};

// The transfer was stopped by the caller's progress function.
class DownloadAnnullato : public std::runtime_error {
public:
    DownloadAnnullato() : std::runtime_error("download annullato dall'utente") {}
};

// The response. Throws std::runtime_error with an Italian description when the transfer
// fails (network, time-out, certificate, body over the limit) or the status is 400 or more;
// DownloadAnnullato when the progress function stopped it.
RispostaHttps scarica_https(const RichiestaHttps& richiesta);

}  // namespace quirenza::acquisizione
