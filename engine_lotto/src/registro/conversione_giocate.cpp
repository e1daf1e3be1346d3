// SPDX-License-Identifier: GPL-3.0-or-later
// The one-time reading of the ticket of bets recorded before the register stored one: from
// their slip text, by the same reader that records a bet today. A slip that cannot be read
// leaves the bet as it was booked, marked for the player to check.
#include "engine_lotto/registro/biglietto_giocata.h"
#include "engine_lotto/registro/distinta_letta.h"
#include "registro/registro_interno.h"
#include "registro/tabella_sql_giocate.h"

namespace quirenza::registro {

Esito<BigliettoGiocata> biglietto_registrato(const std::optional<std::string>& biglietto,
                                             std::string_view distinta, std::string_view ruota) {
    if (biglietto) return biglietto_da_json(*biglietto);
    // Older versions played the slip on the row's wheel and its twin, whatever it printed.
    const auto letto = leggi_biglietto_stampato(distinta, Ruota::da_testo(ruota));
    if (!letto) return Errore{"distinta illeggibile: " + letto.errore().errore};
    return BigliettoGiocata{letto.valore(), Progressione::piano};
}

std::optional<int> colpo_della_data(std::string_view storico, std::string_view data) {
    int colpo = 0;
    std::size_t inizio = 0;
    while (inizio < storico.size()) {
        auto fine = storico.find('\n', inizio);
        if (fine == std::string_view::npos) fine = storico.size();
        const std::string_view riga = storico.substr(inizio, fine - inizio);
        if (!riga.empty()) {
            ++colpo;
            if (riga.substr(0, riga.find(';')) == data) return colpo;
        }
        inizio = fine + 1;
    }
    return std::nullopt;
}

void converti_distinte_vecchie(const db::Connessione& connessione) {
    for (const DistintaSenzaBiglietto& vecchia : leggi_senza_biglietto(connessione)) {
        const auto biglietto = biglietto_registrato(std::nullopt, vecchia.distinta, vecchia.ruota);
        if (biglietto) {
            scrivi_biglietto(connessione, vecchia.id, biglietto_in_json(biglietto.valore()));
        } else {
            segna_da_controllare(connessione, vecchia.id, biglietto.errore().errore);
        }
    }
}

}  // namespace quirenza::registro
