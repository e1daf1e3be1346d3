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
    std::vector<std::string> non_numeri;  // the pieces ignored, in typed order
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

// A wheel whose stored draw a save would replace: the numbers stored and the ones typed.
struct RuotaDaSostituire {
    std::string ruota;
    std::vector<int> salvati;
    std::vector<int> nuovi;
    bool operator==(const RuotaDaSostituire&) const = default;
};

// The wheels among `ruote` that the save would write (five valid numbers) and whose draw of
// `data` the archive already holds, so that the save would replace it. Empty when the date does
// not read or the file does not exist (the save itself says so).
Esito<std::vector<RuotaDaSostituire>> ruote_gia_in_archivio(const std::string& db_path,
                                                            std::string_view data,
                                                            std::span<const RuotaDigitata> ruote);

// Whether a change of the stored draws recomputes the leaderboard before it returns, or leaves
// that to the caller (the desktop runs it on its own worker, one run at a time).
enum class RicalcoloClassifica { Subito, DalChiamante };

// Writes every complete wheel as the draw of `data` (insert or replace per date and wheel) in
// one transaction; empty wheels are skipped, invalid ones are skipped and named. After a save the
// draw cache is reloaded and, unless the caller takes it, the leaderboard recomputed, even when no
// wheel was written. A
// database failure rolls the whole save back and comes back as Errore.
Esito<SalvataggioManuale> salva_estrazione_manuale(
    const std::string& db_path, std::string_view data, std::span<const RuotaDigitata> ruote,
    RicalcoloClassifica ricalcolo = RicalcoloClassifica::Subito);

// Removes the draw of `data` (as leggi_data_estrazione reads it, or any YYYY-MM-DD shape as
// data_eliminabile says, so that a mistyped future or impossible date can go) on one wheel, or on
// every wheel when none is given, and reloads the draw cache. Gives the number of rows removed; an
// invalid date, a missing file or a database failure come back as Errore with nothing removed.
Esito<int> elimina_estrazione(const std::string& db_path, std::string_view data,
                              std::optional<Ruota> ruota,
                              RicalcoloClassifica ricalcolo = RicalcoloClassifica::Subito);

// How many stored draws elimina_estrazione would remove, with the same errors, so that the
// question before a deletion is asked only when there is something to delete.
Esito<int> estrazioni_da_eliminare(const std::string& db_path, std::string_view data,
                                   std::optional<Ruota> ruota);

}  // namespace quirenza
