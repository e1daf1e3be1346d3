// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Responsible play: an optional monthly spending limit kept in the database, and what the
// register has spent and won this month and since the first bet.

#include <optional>
#include <string>
#include <string_view>

#include "engine_lotto/esito.h"
#include "engine_lotto/registro/tabella_giocate.h"

namespace quirenza {

// A bet counts in the month of its start date, with everything paid and won on it so far;
// annulled bets count nowhere.
struct RiepilogoSpesa {
    TotaliGiocate mese;
    TotaliGiocate sempre;
};

// `mese` is "YYYY-MM" (the first seven characters of an ISO date).
Esito<RiepilogoSpesa> riepilogo_spesa(const std::string& db_path, std::string_view mese);

// The limit in euro, or nothing when none is set.
Esito<std::optional<double>> leggi_limite_mensile(const std::string& db_path);
// Nothing removes the limit. A limit that is not a positive finite amount is refused.
Esito<bool> salva_limite_mensile(const std::string& db_path, std::optional<double> limite);

// The money a new bet is checked with: what this month has played, what the open bets' rest
// of their progressions commits, and the new bet's whole progression.
struct ImpegnoMensile {
    double giocato_nel_mese = 0.0;
    double impegnato_aperte = 0.0;
    double nuova_giocata = 0.0;

    double totale() const { return giocato_nel_mese + impegnato_aperte + nuova_giocata; }
};

// The question to ask before recording a bet when the money it commits would take the month
// past the limit, saying by how much; nothing when it stays within it or no limit is set.
std::optional<std::string> avviso_limite_mensile(std::optional<double> limite,
                                                 const ImpegnoMensile& impegno);

// The stored limit and this month's money (`data` is the play's ISO date) checked against a
// new bet whose whole progression costs `progressione` euro: the question to ask, or nothing.
Esito<std::optional<std::string>> verifica_limite_mensile(const std::string& db_path,
                                                          std::string_view data,
                                                          double progressione);

// "Questo mese: giocati X €, vinti Y €, netto Z €, ROI R%" and the same for all time, with the
// limit when one is set.
std::string testo_riepilogo_spesa(const RiepilogoSpesa& riepilogo, std::optional<double> limite);

}  // namespace quirenza
