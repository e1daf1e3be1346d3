#pragma once
// Guided manual entry of one evening's draw: reading the numbers typed for a wheel, the state
// the entry shows beside each wheel, and the save of the valid wheels.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/esito.h"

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

// True for a date a deletion may name: YYYY-MM-DD in shape (digits and dashes, blanks around
// allowed), the day existing or not, so that a row an older import stored under 2026-13-45 or
// 9999-99-99 can go.
bool data_eliminabile(std::string_view data);

// The first day the archive format holds draws for.
inline constexpr std::string_view PRIMA_DATA_ARCHIVIO = "1871-01-01";

// Why `data` cannot be stored as the date of a draw, or nothing when it can: it must be a real
// YYYY-MM-DD day, not after `oggi` (YYYY-MM-DD) and not before PRIMA_DATA_ARCHIVIO. A date in
// the future would hold back every later import, which skips dates up to the newest stored.
std::optional<std::string> problema_data_estrazione(std::string_view data, std::string_view oggi);

// The wheel of RUOTE that `nome` names, whatever its case and blanks; nothing for another name.
std::optional<std::string_view> ruota_conosciuta(std::string_view nome);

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
    std::string motivo;  // for DataNonValida
};

// Writes every complete wheel as the draw of `data` (insert or replace per date and wheel) in
// one transaction; empty and invalid wheels are skipped. After a save the draw cache is
// reloaded and the leaderboard stamps refreshed, even when no wheel was written. A database
// failure rolls the whole save back and comes back as Errore.
Esito<SalvataggioManuale> salva_estrazione_manuale(const std::string& db_path,
                                                   std::string_view data,
                                                   std::span<const RuotaDigitata> ruote);

// Removes the draw of `data` (see data_eliminabile: a mistyped future or impossible date can go) on
// one wheel, or on every wheel when none is given, and reloads the draw cache. Gives the number
// of rows removed; an invalid date, an unknown wheel, a missing file or a database failure come
// back as Errore with nothing removed.
Esito<int> elimina_estrazione(const std::string& db_path, std::string_view data,
                              std::optional<std::string_view> ruota);

}  // namespace quirenza
