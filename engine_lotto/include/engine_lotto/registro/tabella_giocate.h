// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The register as a table: which bets a filter keeps, the totals of the bets shown, dates as
// people read them, and the CSV that spreadsheets open with the right numbers.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/orologio.h"
#include "engine_lotto/registro/biglietto_giocata.h"
#include "engine_lotto/registro/giocate.h"

namespace quirenza {

// The state of a bet still being played; the advancement only ever looks at these.
inline constexpr std::string_view STATO_IN_CORSO = "IN CORSO";
// The state of a bet recorded by mistake: kept in the register, never advanced, never counted.
inline constexpr std::string_view STATO_ANNULLATA = "ANNULLATA";

enum class FiltroGiocate { Tutte, Aperte, Chiuse };

// Open is exactly "IN CORSO"; every other state (won, lost, annulled) is closed.
bool giocata_aperta(const GiocataCrm& giocata);
bool giocata_annullata(const GiocataCrm& giocata);
bool giocata_nel_filtro(const GiocataCrm& giocata, FiltroGiocate filtro);
std::vector<GiocataCrm> filtra_giocate(std::span<const GiocataCrm> giocate, FiltroGiocate filtro);

// The bet's money from its booked figures and its ticket: an open bet at shot N has played
// shots 1 to N-1 (shot 1 once recorded) and has shot N to buy.
DenaroGiocata denaro_della_giocata(const GiocataCrm& giocata, const BigliettoGiocata& biglietto);
// The same from the four booked figures it reads, for callers that hold them outside a row.
DenaroGiocata denaro_dai_conti(std::int64_t max_colpi, std::int64_t colpo_attuale, double spesa,
                               std::string stato, const BigliettoGiocata& biglietto);
// What the bet played: its computed money, or what it booked when that is missing.
double giocato(const GiocataCrm& giocata);
double impegnato(const GiocataCrm& giocata);

struct TotaliGiocate {
    double spesa = 0.0;      // played
    double impegnato = 0.0;  // still to buy on the open bets
    double incasso = 0.0;
    double utile = 0.0;
    double roi = 0.0;  // per cent of the spending; 0 when nothing was spent
};

// Annulled bets were never played: their money stays out of the totals.
TotaliGiocate totali_giocate(std::span<const GiocataCrm> giocate);

// The progression cell: "Colpo 2 di 5".
std::string progressione_giocata(const GiocataCrm& giocata);

// Semicolon-separated, decimal comma without grouping, UTF-8 with a byte-order mark, CRLF line
// ends, one header line and a last line with the totals of the bets listed; a field holding a
// separator, quote or line break is quoted, a text that a spreadsheet would run as a formula
// starts with an apostrophe, and an annulled bet's money cells are empty.
std::string giocate_in_csv(std::span<const GiocataCrm> giocate);

}  // namespace quirenza
