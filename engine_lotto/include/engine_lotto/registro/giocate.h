// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rows of the bet register and the answers of its operations.

#include <cstdint>
#include <optional>
#include <string>

namespace quirenza {

// Answer of the recording; `new_id` only on success.
struct EsitoInserimento {
    bool success = false;
    bool duplicato = false;
    std::optional<std::int64_t> new_id;
    std::string msg;
};

struct IstruzioniColpo {
    std::int64_t id = 0;
    std::string ruota;
    std::string ruota_gemella;
    std::string profilo;
    int colpo_da_giocare = 0;
    int max_colpi = 0;
    double costo_ambata = 0.0;
    double costo_ticket = 0.0;
    double spesa_accumulata = 0.0;  // booked, the shot to buy now included
    double giocato = 0.0;
    double impegnato = 0.0;           // the rest of the progression, the shot to buy now included
    std::string dettagli_distinta;    // the slip as recorded, at the first shot's stakes
    std::string distinta_da_giocare;  // the same slip at the stakes of `colpo_da_giocare`
};

// A bet's money as the player sees it: what was played (the shots whose draw is past, and the
// first shot once recorded), the shot to buy now, and the most the rest of the progression can
// still cost (that shot included). Closed bets have nothing left to buy.
struct DenaroGiocata {
    double giocato = 0.0;
    double da_giocare = 0.0;
    double impegnato = 0.0;

    friend bool operator==(const DenaroGiocata&, const DenaroGiocata&) = default;
};

// One row of `giocate_crm`, every column.
struct GiocataCrm {
    std::int64_t id = 0;
    std::optional<std::string> data_inizio;
    std::optional<std::string> ruota;
    std::optional<std::string> profilo;
    std::optional<std::int64_t> max_colpi;
    std::optional<std::int64_t> colpo_attuale;
    std::optional<double> spesa_accumulata;
    std::optional<double> incasso;
    std::optional<std::string> stato;
    std::optional<std::string> dettagli_distinta;
    std::optional<std::string> data_ultima_verifica;
    // Why the bet is kept as booked and left alone until the player checks it (a slip whose
    // stakes cannot be read, a history no start date explains); nothing for a sound bet.
    std::optional<std::string> da_controllare;
    // Computed from the stored ticket when the register is listed; nothing for a row whose
    // ticket cannot be read, which counts what it booked as played.
    std::optional<DenaroGiocata> denaro;
};

}  // namespace quirenza
