#pragma once
// Guided manual entry of one evening's draw: reading the numbers typed for a wheel, the state
// the entry shows beside each wheel, and the save of the valid wheels.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// True for a real calendar date written YYYY-MM-DD (blanks around it allowed): the form every
// other writer of the archive uses, so stored dates keep sorting as text.
bool data_estrazione_valida(std::string_view data);

// The form the screens name and show draw dates in; a typed YYYY-MM-DD is accepted as well.
inline constexpr std::string_view FORMATO_DATA_ESTRAZIONE = "GG/MM/AAAA";

// A typed draw date as the archive stores it (YYYY-MM-DD): a real calendar day written
// GG/MM/AAAA (day and month of one or two digits) or YYYY-MM-DD, blanks around it allowed;
// nothing for any other text.
std::optional<std::string> leggi_data_estrazione(std::string_view data);

// True for a date a deletion may name: YYYY-MM-DD in shape (digits and dashes, blanks around
// allowed), the day existing or not, so that a row an older import stored under 2026-13-45 or
// 9999-99-99 can go.
bool data_eliminabile(std::string_view data);

// The date a deletion names, as the archive stores it: a day as leggi_data_estrazione reads it,
// or any YYYY-MM-DD shape (data_eliminabile); nothing for any other text.
std::optional<std::string> leggi_data_da_eliminare(std::string_view data);

// The first day the archive format holds draws for.
inline constexpr std::string_view PRIMA_DATA_ARCHIVIO = "1871-01-01";

// Why `data` cannot be stored as the date of a draw, or nothing when it can: it must read with
// leggi_data_estrazione, not after `oggi` (YYYY-MM-DD) and not before PRIMA_DATA_ARCHIVIO. A date
// in the future would hold back every later import, which skips dates up to the newest stored.
std::optional<std::string> problema_data_estrazione(std::string_view data, std::string_view oggi);

struct RuotaDigitata {
    std::string ruota;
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
