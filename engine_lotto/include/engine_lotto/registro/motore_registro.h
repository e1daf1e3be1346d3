// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The register layer of the engine: the bet register and its advancement, over the planning
// layer.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/esito.h"
#include "engine_lotto/pianificazione/motore_pianificazione.h"
#include "engine_lotto/registro/avanzamento.h"
#include "engine_lotto/registro/biglietto_giocata.h"
#include "engine_lotto/registro/distinta_letta.h"
#include "engine_lotto/registro/giocate.h"
#include "engine_lotto/registro/verifica_distinta.h"
#include "engine_lotto/ruota.h"

namespace quirenza {

// A bet as the register records it: the ticket of its first shot, how its stakes grow, and its
// stop-loss. The wheel is the one it is filed under (one open bet per wheel and method); its
// draw dates are the dates the bet plays, and the ticket must play it.
struct GiocataDaRegistrare {
    std::string data_inizio;  // YYYY-MM-DD
    Ruota ruota;
    std::string profilo;
    int max_colpi = 1;
    BigliettoGiocata biglietto;
    std::string distinta;  // the text the player copied, kept as printed
};

class MotoreRegistro : public MotorePianificazione {
public:
    using MotorePianificazione::MotorePianificazione;

    // Records an open bet at its first shot, its cost the ticket's. Database failures come
    // back as Errore with SQLite's text.
    Esito<EsitoInserimento> registra_giocata(const GiocataDaRegistrare& giocata) const;
    // The program's slip: its ticket is read from the text, every stake as printed; a slip
    // whose stakes cannot all be read is refused. The first shot is booked at
    // `costo_iniziale`, as the caller confirmed it. The wheel is stored under its canonical
    // name.
    Esito<EsitoInserimento> inserisci_giocata_crm_sicura(std::string_view data_inizio, Ruota ruota,
                                                         std::string_view profilo, int max_colpi,
                                                         double costo_iniziale,
                                                         std::string_view distinta_txt) const;
    // The message that refuses a second open bet on this wheel and profile, or nothing when
    // none is open; lets a caller ask it before anything else. A row stored by an older
    // version under another spelling of the wheel counts as the same wheel.
    Esito<std::optional<std::string>> posizione_gia_attiva(Ruota ruota,
                                                           std::string_view profilo) const;
    Esito<IstruzioniColpo> calcola_istruzioni_prossimo_colpo_crm(std::int64_t g_id) const;
    // What the bet's stored ticket paid on the draw of `data` it played, at that shot's
    // stakes: the same ticket and payment the register booked.
    Esito<VerificaDistinta> verifica_giocata(std::int64_t g_id, std::string_view data) const;
    Esito<std::vector<GiocataCrm>> elenca_giocate_crm(bool piu_recenti_prima) const;
    // Marks a bet recorded by mistake as annulled: the row stays, the advancement skips it and
    // the totals leave it out. The answer is the message for the user.
    Esito<std::string> annulla_giocata_crm(std::int64_t g_id) const;
    // Stops an open bet's progression: it closes as "INTERROTTA (Colpo N)", N the last shot
    // it played, keeps the money it played in every total and never advances again. The
    // answer is the message for the user.
    Esito<std::string> interrompi_giocata_crm(std::int64_t g_id) const;
    // Books every bet that is not annulled or stopped from the stored draws that count for it
    // (from its recording day on, without that day's draws stored when it was recorded, each
    // with the other wheels' draws of the same date). Open bets are replayed; a closed bet
    // only when the draws it played changed. The reads take no write lock; the updates go in
    // one short transaction at the end, so a failure leaves the register as it was.
    // `progresso`, when given, hears (bets done, bets to look at) as the run goes, on the
    // calling thread.
    Esito<EsitoAvanzamento> avanza_giocate_aperte(
        const std::function<void(int fatte, int totali)>& progresso = {}) const;
    static DistintaLetta leggi_distinta(std::string_view testo);

private:
    Esito<EsitoInserimento> registra_con_costo(const GiocataDaRegistrare& giocata,
                                               double costo_iniziale) const;
};

}  // namespace quirenza
