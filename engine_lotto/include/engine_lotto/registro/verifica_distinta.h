// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checking a bet slip against the draws of one day: what the slip pays as it is printed, on its
// wheel and the twin wheel, by the register's reading of the slip and its payment of a shot.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/biglietto.h"
#include "engine_lotto/esito.h"
#include "engine_lotto/ruota.h"

namespace quirenza {

struct VerificaDistinta {
    std::string data;  // YYYY-MM-DD
    std::string ruota;
    std::string ruota_gemella;
    double vincita = 0.0;
    std::vector<std::string> dettaglio;  // one line per paying leg
    // What the check read and used, for the screens.
    std::array<std::uint8_t, 5> estratti_ruota{};
    std::array<std::uint8_t, 5> estratti_gemella{};
    double costo = 0.0;     // the printed stakes of every leg read
    int giocate_lette = 0;  // legs with a stake and numbers
};

// The wheel named by the slip's "Ruota:" line; nothing when the slip names none or a name that
// is not a wheel.
std::optional<Ruota> ruota_della_distinta(std::string_view testo);

// `ruota` replaces the slip's own wheel when given. Fails with an Italian reason when neither
// names a wheel, when either wheel has no draw on `data`, or when the slip holds nothing to play.
Esito<VerificaDistinta> verifica_distinta(std::string_view testo, std::string_view data,
                                          std::optional<Ruota> ruota, const std::string& db_path);

// What the ticket pays on the draws of `data`; the check needs the draws of `ruota` and of
// every wheel the ticket plays. The twin's draw is read when stored (all zeros otherwise), and
// needed only when the ticket plays the twin.
Esito<VerificaDistinta> verifica_biglietto(const Biglietto& biglietto, Ruota ruota,
                                           std::string_view data, const std::string& db_path);

}  // namespace quirenza
