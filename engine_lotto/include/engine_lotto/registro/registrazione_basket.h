// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A basket booked in the register: each wheel's slip becomes its own bet under the basket's
// method, so each wheel advances, wins and stops on its own. A wheel that already has an open
// bet with the method is left out and named, as for a single bet.

#include <cstdint>
#include <string>
#include <vector>

#include "engine_lotto/esito.h"
#include "engine_lotto/pianificazione/basket.h"
#include "engine_lotto/registro/motore_registro.h"
#include "engine_lotto/ruota.h"

namespace quirenza {

struct RuotaRifiutata {
    Ruota ruota;
    std::string motivo;
};

// The bets a basket would record, and the wheels it cannot record with the reason.
struct PianoBasket {
    std::vector<GiocataDaRegistrare> da_registrare;
    std::vector<RuotaRifiutata> rifiutate;

    // What the bets to record commit over their whole progressions: what the monthly limit
    // is checked with.
    double impegno() const;
};

// Reads each wheel's slip as its ticket and looks for an open bet on the wheel with the
// `profilo` method; the bets play `max_colpi` draws from `data_inizio` (YYYY-MM-DD).
// Database failures come back as Errore.
Esito<PianoBasket> prepara_registrazione_basket(const MotoreRegistro& motore, const Basket& basket,
                                                const std::string& profilo, int max_colpi,
                                                const std::string& data_inizio);

// The one question asked before recording: how many bets on which wheels, what they commit,
// and the wheels left out with the reason.
std::string domanda_registrazione_basket(const PianoBasket& piano);

struct RuotaRegistrata {
    Ruota ruota;
    std::int64_t id = 0;
};

struct EsitoRegistrazioneBasket {
    std::vector<RuotaRegistrata> registrate;
    std::vector<RuotaRifiutata> rifiutate;  // the plan's, then those refused while recording
};

// Records the plan's bets one by one; a wheel refused meanwhile (another program opened a bet
// on it, the database failed) joins the refused ones, the others stay recorded.
EsitoRegistrazioneBasket registra_basket(const MotoreRegistro& motore, const PianoBasket& piano);

// "✅ Basket registrato nel CRM: 2 giocate (#3 BARI, #4 MILANO)." and one line per refused
// wheel with its reason.
std::string testo_registrazione_basket(const EsitoRegistrazioneBasket& esito);

}  // namespace quirenza
