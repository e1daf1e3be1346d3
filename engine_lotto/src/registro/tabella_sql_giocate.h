#pragma once
// The bet register table's SQL, all of it: its creation, the recording of a bet, the reads of
// the register operations and the advancement's updates. Everything runs on the caller's
// connection, so inside the caller's transaction when there is one; failures throw
// db::ErroreDatabase.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "engine_lotto/registro/giocate.h"

namespace quirenza::registro {

// Creates the table when missing and adds the column that older registers lack.
void prepara_tabella_giocate(db::Connessione& connessione);

// --- recording a bet

struct PosizioneAperta {
    std::int64_t id = 0;
    std::int64_t colpo_attuale = 0;
    std::int64_t max_colpi = 0;
};

// The oldest open bet on exactly this wheel and profile.
std::optional<PosizioneAperta> cerca_posizione_aperta(const db::Connessione& connessione,
                                                      std::string_view ruota,
                                                      std::string_view profilo);

struct NuovaGiocata {
    std::string_view data_inizio;
    std::string_view ruota;
    std::string_view profilo;
    int max_colpi = 0;
    double costo_iniziale = 0.0;
    std::string_view distinta;
    // The date key of the newest stored draw, which the bet must not count.
    std::optional<std::string_view> ultima_verifica;
};

// Stores an open bet at its first shot with nothing won yet: its id, or nothing when a
// constraint of the table refuses the row.
std::optional<std::int64_t> inserisci_giocata(const db::Connessione& connessione,
                                              const NuovaGiocata& giocata);

// --- the register operations

struct GiocataPerIstruzioni {
    std::string ruota;
    std::string profilo;
    std::int64_t max_colpi = 0;
    std::int64_t colpo_attuale = 0;
    double spesa_accumulata = 0.0;
    std::string distinta;
};

std::optional<GiocataPerIstruzioni> leggi_per_istruzioni(const db::Connessione& connessione,
                                                         std::int64_t id);

// The bet's stored state (empty when it has none), or nothing when no bet has that id.
std::optional<std::string> leggi_stato(const db::Connessione& connessione, std::int64_t id);

void segna_annullata(const db::Connessione& connessione, std::int64_t id);

// Every bet in id order, the newest first when asked.
std::vector<GiocataCrm> elenca_giocate(const db::Connessione& connessione, bool piu_recenti_prima);

// --- the advancement

struct GiocataAperta {
    std::int64_t id = 0;
    std::string ruota;
    std::int64_t colpo = 0;
    std::int64_t max_colpi = 0;
    std::string distinta;
    std::optional<std::string> ultima_verifica;
};

// Every open bet in id order.
std::vector<GiocataAperta> leggi_giocate_aperte(const db::Connessione& connessione);

// The three ways an open bet changes, each on a statement prepared once for the whole run.
// Every update also stores the date key of the draw it counted, so that draw never counts again.
class AggiornamentiRegistro {
public:
    explicit AggiornamentiRegistro(const db::Connessione& connessione);

    void chiudi_vinta(const GiocataAperta& giocata, double incasso, std::string_view chiave);
    // The cost of the next shot is paid in advance and added to the stored total.
    void passa_al_colpo(const GiocataAperta& giocata, std::int64_t colpo, double costo,
                        std::string_view chiave);
    void chiudi_persa(const GiocataAperta& giocata, std::string_view chiave);

private:
    static void esegui(db::Istruzione& aggiornamento);

    db::Istruzione vinta_;
    db::Istruzione avanzata_;
    db::Istruzione persa_;
};

}  // namespace quirenza::registro
