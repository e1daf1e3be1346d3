// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Guided manual entry of one evening's draw: reading the numbers typed for a wheel, the state
// the entry shows beside each wheel, and the save of the valid wheels.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/archivio/date_estrazione.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/esito.h"
#include "engine_lotto/ruota.h"

namespace quirenza {

// The numbers of a wheel's text in typed order. Pieces between blanks, commas and hyphens
// count only when made of decimal digits alone; anything else is ignored.
std::vector<int> leggi_numeri_ruota(std::string_view testo);

// First matching condition wins, in this order.
enum class StatoRuota {
    Vuota,       // nothing but blanks
    FuoriRange,  // some number below 1 or above 90
    Duplicati,   // some number twice
    Completa,    // five valid numbers: the wheel can be saved
    Incompleta,  // any other count of numbers, none included
};

struct ValidazioneRuota {
    StatoRuota stato = StatoRuota::Vuota;
    int numeri_letti = 0;
    std::vector<int> numeri;
};

ValidazioneRuota valida_ruota(std::string_view testo);

// The badge shown beside a wheel's field.
struct BadgeRuota {
    std::string testo;
    std::string colore_hex;
};
BadgeRuota badge_ruota(const ValidazioneRuota& validazione);

struct RuotaDigitata {
    Ruota ruota;
    std::string testo;
};

enum class EsitoSalvataggioManuale {
    Salvato,          // `ruote_salvate` may be 0 when no wheel was valid
    DataNonValida,    // nothing written; `motivo` says why
    DatabaseAssente,  // the file does not exist: nothing written
};

struct SalvataggioManuale {
    EsitoSalvataggioManuale esito = EsitoSalvataggioManuale::Salvato;
    int ruote_salvate = 0;
    std::string motivo;                  // for DataNonValida
    std::string data;                    // the date stored, YYYY-MM-DD
    std::vector<std::string> salvate;    // the wheels written, in the order given
    std::vector<std::string> rifiutate;  // wheels with text that is not five valid numbers
};

// The wheels among `ruote` that the save would write (five valid numbers) and whose draw of
// `data` the archive already holds, so that the save would replace it. Empty when the date does
// not read or the file does not exist (the save itself says so).
Esito<std::vector<std::string>> ruote_gia_in_archivio(const std::string& db_path,
                                                      std::string_view data,
                                                      std::span<const RuotaDigitata> ruote);

// Writes every complete wheel as the draw of `data` (insert or replace per date and wheel) in
// one transaction; empty wheels are skipped, invalid ones are skipped and named. After a save the
// draw cache is reloaded and the leaderboard stamps refreshed, even when no wheel was written. A
// database failure rolls the whole save back and comes back as Errore.
Esito<SalvataggioManuale> salva_estrazione_manuale(const std::string& db_path,
                                                   std::string_view data,
                                                   std::span<const RuotaDigitata> ruote);

// Removes the draw of `data` (as leggi_data_estrazione reads it, or any YYYY-MM-DD shape as
// data_eliminabile says, so that a mistyped future or impossible date can go) on one wheel, or on
// every wheel when none is given, and reloads the draw cache. Gives the number of rows removed; an
// invalid date, a missing file or a database failure come back as Errore with nothing removed.
Esito<int> elimina_estrazione(const std::string& db_path, std::string_view data,
                              std::optional<Ruota> ruota);

}  // namespace quirenza
