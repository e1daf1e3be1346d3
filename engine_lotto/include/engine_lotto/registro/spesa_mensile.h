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

// The question to ask before recording a play of `costo` euro when it would take the month's
// spending past the limit; nothing when it stays within it or no limit is set.
std::optional<std::string> avviso_limite_mensile(std::optional<double> limite,
                                                 double speso_nel_mese, double costo);

// The stored limit and this month's spending (`data` is the play's ISO date) checked against a
// play of `costo` euro: the question to ask, or nothing when the play stays within the limit.
Esito<std::optional<std::string>> verifica_limite_mensile(const std::string& db_path,
                                                          std::string_view data, double costo);

// "Questo mese: spesi X €, vinti Y €, netto Z €, ROI R%" and the same for all time, with the
// limit when one is set.
std::string testo_riepilogo_spesa(const RiepilogoSpesa& riepilogo, std::optional<double> limite);

}  // namespace quirenza
