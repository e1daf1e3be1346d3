// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts and readings of the play wizard and of the basket, composed from engine figures so that
// the screens only display them.

#include <optional>
#include <string>
#include <string_view>

#include "engine_lotto/esito.h"
#include "engine_lotto/pianificazione/piano_spesa.h"
#include "engine_lotto/ruota.h"
#include "engine_lotto/strategia/configurazione.h"
#include "engine_lotto/strategia/performance.h"
#include "engine_lotto/strategia/semaforo.h"

namespace quirenza {

// Profile keys of the play wizard: the key chosen for a configuration's method and the profile
// name every computation of the wizard uses for a key ("thermo" for anything unknown).
std::string_view chiave_profilo_da_metodo(std::string_view metodo);
std::string_view profilo_da_chiave(std::string_view chiave);

// "3 Colpi" -> 3: the whole number before the first blank, `predefinito` otherwise.
int leggi_numero_colpi(std::string_view testo, int predefinito = 3);

std::string testo_pilota_automatico(const Configurazione& configurazione);
// The banner for the wheel the user chose: the search's own message when it is the proposed
// wheel, otherwise the proposal's method and shot count on the chosen wheel.
std::string testo_pilota_automatico(const Configurazione& configurazione, Ruota ruota_scelta);
// The search's method, the criterion it ranks by and its score; a method that picks the same
// numbers as another leaderboard profile says so.
std::string testo_metodo_suggerito(const Configurazione& configurazione);
// Beside the score: how often a search over random numbers scores as well, and whether the
// lead over the runner-up is wider than chance's spread of the best score.
std::string testo_scelta_contro_caso(const SceltaControCaso& confronto);
// A shot option: its count, the method the search really picks for it and that method's
// computed ROI over every wheel, or that there is no figure.
std::string testo_voce_colpi(int colpi, std::string_view metodo,
                             const Esito<PerformanceMetodo>& figure);
// Historical figures of a method over every wheel and the whole archive (the leaderboard's
// row), or what the error says, then the longest losing streak on the wheel shown, from that
// wheel's own history (`stasi_ruota`, see `stasi_della_ruota`); the score appears only when
// given.
std::string testo_performance_storiche(const Esito<PerformanceMetodo>& statistiche, int colpi,
                                       Ruota ruota, const Esito<int>& stasi_ruota,
                                       std::optional<double> score = std::nullopt);
std::string testo_budget_minimo(const PianoSpesa& piano, int colpi);
// Why the wizard makes no slip for the typed budget `testo` and the plan `piano` of `colpi`
// shots: text that does not read as an amount, an amount not above 0, one above the planner's
// cap, or one below the plan's minimum (the message says which, and the minimum). Nothing
// when a slip can be made for it.
std::optional<std::string> problema_budget_wizard(std::string_view testo, const PianoSpesa& piano,
                                                  int colpi);
// The slip still shown after the wheel, the shots or the budget changed, marked at its top as
// belonging to the earlier choice.
std::string testo_distinta_superata(std::string_view distinta);
// The plan's total as the budget entry shows it ("36.00").
std::string testo_budget_proposto(const PianoSpesa& piano);
std::string_view simbolo_semaforo(std::string_view stato);
// The light's line: its message, or, for the combination the search picked as the best of
// many, its counts without the light's own chance line, which would judge one pick as if it
// had not been chosen; the search's share stands beside the score.
std::string testo_semaforo(const Semaforo& semaforo, bool scelta_della_ricerca);
// The wizard's slip area when the wheel's history is too short for a slip: the archive must be
// filled first, and where.
std::string testo_archivio_da_riempire(Ruota ruota);

}  // namespace quirenza
