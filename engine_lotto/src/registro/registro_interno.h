// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces shared by the bet register's operations: the open state, the stored-number reads
// that tolerate hand-edited rows, and the draws read with their dates straight from the
// database (the cache keeps no dates, and the register must know which draw it counted).

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archivio/filtro_estrazioni.h"
#include "db/database.h"
#include "engine_lotto/esito.h"
#include "engine_lotto/registro/biglietto_giocata.h"
#include "engine_lotto/ruota.h"

namespace quirenza::registro {

// A shot number as the stake rules take it; rows edited by hand may hold anything.
inline int colpo_limitato(std::int64_t colpo) {
    return static_cast<int>(std::clamp<std::int64_t>(colpo, 0, 1'000'000));
}

// Reads the ticket of the rows that have none from their slip text, or marks them; runs in
// the caller's transaction.
void converti_distinte_vecchie(const db::Connessione& connessione);
// The stored ticket, or for a row not yet converted the one its slip text prints, played on
// the row's wheel.
Esito<BigliettoGiocata> biglietto_registrato(const std::optional<std::string>& biglietto,
                                             std::string_view distinta, std::string_view ruota);

// The shot (1-based) on which a bet played the draw of `data`, from its played-draws history;
// nothing when it did not play it.
std::optional<int> colpo_della_data(std::string_view storico, std::string_view data);

struct EstrazioneDatata {
    std::string chiave_data;  // the draw-date order's key: DD/MM/YYYY reads as YYYY-MM-DD
    Cinquina numeri;
};

// Valid draws of each wheel with their date keys, read on the caller's connection (so inside
// its transaction). Stored wheel names match as in the draw cache: any case, blanks around
// them. The whole archive is read once, at the first question that needs more than one day.
class EstrazioniDatate {
public:
    explicit EstrazioniDatate(const db::Connessione& connessione);

    // The wheel's newest valid draw in the draw-date order.
    std::optional<EstrazioneDatata> ultima(Ruota ruota);
    // The wheel's valid draws not dated before `dal_giorno`, oldest first, one per date (the
    // last stored one if several).
    std::span<const EstrazioneDatata> successive(Ruota ruota, std::string_view dal_giorno);
    // The wheel's valid draw whose date key is `chiave_data` (the last stored one if several).
    std::optional<Cinquina> del_giorno(Ruota ruota, const std::string& chiave_data);
    // A fingerprint of each wheel's draws of each month (the first seven characters of the
    // date key): two archives with the same fingerprint for a month give every bet the same
    // draws in it.
    std::map<std::pair<Ruota, std::string>, std::uint64_t> impronte_mensili();

private:
    using PerRuota = std::vector<std::vector<EstrazioneDatata>>;  // indexed as Ruota::tutte()
    const PerRuota& tutte();

    const db::Connessione& connessione_;
    db::Istruzione per_giorno_;
    std::optional<PerRuota> per_ruota_;
    std::map<std::pair<Ruota, std::string>, std::optional<Cinquina>> del_giorno_;
};

// A short fixed-size fingerprint of a text (16 hex digits), kept with each bet for the draws it
// played.
std::string impronta_del_testo(std::string_view testo);

// A draw of the recording day already stored when the bet was recorded.
struct EstrazioneTenuta {
    Ruota ruota;
    Cinquina numeri;
};

// The first day a bet plays and the draws of that day it does not: those already stored, with
// the same numbers, when it was recorded. A row later deleted or corrected no longer counts
// as stored, so the bet then plays the day's real draw.
struct InizioGiocata {
    std::string giorno;  // YYYY-MM-DD
    std::vector<EstrazioneTenuta> tenute;
};

std::string tenute_in_testo(std::span<const EstrazioneTenuta> tenute);
// Nothing when the text is not one written by tenute_in_testo.
std::optional<std::vector<EstrazioneTenuta>> tenute_da_testo(std::string_view testo);
// The stored draws of `giorno` of the given wheels, each wheel once.
std::vector<EstrazioneTenuta> estrazioni_del_giorno(EstrazioniDatate& estrazioni,
                                                    const std::string& giorno,
                                                    std::span<const Ruota> ruote);
// Whether the bet on `ruota` skips the draws of its first day: the row of `ruota` kept at
// recording is still stored with the same numbers (or, when none of `ruota` was kept, one of
// the other wheels' kept rows is).
bool giorno_escluso(EstrazioniDatate& estrazioni, const InizioGiocata& inizio, Ruota ruota);

}  // namespace quirenza::registro
