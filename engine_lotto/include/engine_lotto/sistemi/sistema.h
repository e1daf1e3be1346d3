// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A system over the player's chosen numbers: every ticket of k of them (integral), or a
// reduced set of tickets with a guarantee "P if M come out", checked over every M of them
// before it is handed out.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/esito.h"
#include "engine_lotto/sistemi/copertura.h"

namespace quirenza::sistemi {

inline constexpr int CLASSE_MINIMA = 2;
inline constexpr int CLASSE_MASSIMA = 10;
inline constexpr int SORTE_MASSIMA_GARANZIA = 4;
inline constexpr int ESTRATTI_PER_RUOTA = 5;
// An integral system is listed ticket by ticket: beyond this it is no longer a play.
inline constexpr std::uint64_t BIGLIETTI_MASSIMI_INTEGRALE = 50000;

struct RichiestaSistema {
    std::vector<int> numeri;
    int classe = 3;
    std::optional<Garanzia> garanzia;  // none: the integral system
};

struct Sistema {
    std::vector<int> numeri;  // ascending
    int classe = 0;
    std::optional<Garanzia> garanzia;
    std::vector<std::vector<int>> biglietti;  // each ascending, in ascending order
    // The guarantee checked over every M-subset; for an integral system every M-subset of
    // up to k numbers lies in a ticket by construction, so nothing is checked.
    std::optional<EsitoVerifica> verifica;
    std::uint64_t limite_inferiore = 0;  // the integral's own size for an integral system
};

// "1 2 15, 42": the numbers as a ticket's are typed; an empty text is an empty list. Range,
// repeats and count are the request's check.
Esito<std::vector<int>> leggi_numeri(std::string_view testo);

// The request's faults in Italian: numbers outside 1..90 or repeated, a ticket size outside
// 2..10 or above the numbers, a guarantee that cannot be asked for.
EsitoVuoto controlla_richiesta(const RichiestaSistema& richiesta);

// The system asked for. A reduced one is searched within `opzioni` (seed, time, stop flag,
// progress) and handed out only once its guarantee is verified; stopped early, it is the
// smallest verified system found so far.
Esito<Sistema> costruisci_sistema(const RichiestaSistema& richiesta, const OpzioniRicerca& opzioni);

// "[ 01 - 15 - 42 ]", the way tickets are written for the shop.
std::string testo_biglietto(std::span<const int> biglietto);
// One ticket a line.
std::string testo_biglietti(const Sistema& sistema);

// "verificata su tutte le 1.140 terne dei 20 numeri"
std::string testo_verifica(const Sistema& sistema);

}  // namespace quirenza::sistemi
