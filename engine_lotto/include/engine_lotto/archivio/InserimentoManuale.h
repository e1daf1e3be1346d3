#pragma once
// Guided manual entry of one evening's draw: reading the numbers typed for a wheel, the state
// the entry shows beside each wheel, and the save of the valid wheels.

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

struct RuotaDigitata {
    std::string ruota;
    std::string testo;
};

enum class EsitoSalvataggioManuale {
    Salvato,          // `ruote_salvate` may be 0 when no wheel was valid
    DataNonValida,    // nothing written
    DatabaseAssente,  // the file does not exist: nothing written
};

struct SalvataggioManuale {
    EsitoSalvataggioManuale esito = EsitoSalvataggioManuale::Salvato;
    int ruote_salvate = 0;
};

// Writes every complete wheel as the draw of `data` (insert or replace per date and wheel) in
// one transaction; empty and invalid wheels are skipped. After a save the draw cache is
// reloaded and the leaderboard stamps refreshed, even when no wheel was written. A database
// failure rolls the whole save back and comes back as Errore.
Esito<SalvataggioManuale> salva_estrazione_manuale(const std::string& db_path,
                                                   std::string_view data,
                                                   std::span<const RuotaDigitata> ruote);

}  // namespace quirenza
