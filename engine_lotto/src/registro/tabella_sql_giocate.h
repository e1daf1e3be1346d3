// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bet register table's SQL, all of it: its creation, the recording of a bet, the reads of
// the register operations and the advancement's updates. Everything runs on the caller's
// connection, so inside the caller's transaction when there is one; failures throw
// db::ErroreDatabase.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "engine_lotto/registro/giocate.h"
#include "engine_lotto/ruota.h"

namespace quirenza::registro {

// Creates the table when missing and adds the columns that older registers lack, deriving
// what it can for the rows already there; no row is lost or rewritten otherwise.
void prepara_tabella_giocate(db::Connessione& connessione);
// The same upgrade on an existing table, for operations that must not create one; a missing
// table throws.
void aggiungi_colonne_mancanti(db::Connessione& connessione);

// Rows that have no stored ticket yet and are not marked: those of older versions.
struct DistintaSenzaBiglietto {
    std::int64_t id = 0;
    std::string distinta;
    std::string ruota;
};
std::vector<DistintaSenzaBiglietto> leggi_senza_biglietto(const db::Connessione& connessione);
void scrivi_biglietto(const db::Connessione& connessione, std::int64_t id,
                      std::string_view biglietto);
// Marks the bet for the player to check: the advancement leaves it as booked.
void segna_da_controllare(const db::Connessione& connessione, std::int64_t id,
                          std::string_view motivo);

// --- recording a bet

struct PosizioneAperta {
    std::int64_t id = 0;
    std::int64_t colpo_attuale = 0;
    std::int64_t max_colpi = 0;
};

// The oldest open bet on this wheel (stored in any spelling) and exactly this profile.
std::optional<PosizioneAperta> cerca_posizione_aperta(const db::Connessione& connessione,
                                                      Ruota ruota, std::string_view profilo);

struct NuovaGiocata {
    std::string_view data_inizio;
    std::string_view ruota;
    std::string_view profilo;
    int max_colpi = 0;
    double costo_iniziale = 0.0;
    std::string_view distinta;
    std::string_view biglietto;  // the stored ticket's JSON
    // The recording day's draws already stored (tenute_in_testo): the bet does not play them.
    std::string_view estrazioni_alla_registrazione;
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
    std::optional<std::string> biglietto;
    std::optional<std::string> da_controllare;
    std::string storico;  // one line per draw played, "YYYY-MM-DD;..." in order
    std::optional<std::string> stato;
};

std::optional<GiocataPerIstruzioni> leggi_per_istruzioni(const db::Connessione& connessione,
                                                         std::int64_t id);

// The bet's stored state (empty when it has none), or nothing when no bet has that id.
std::optional<std::string> leggi_stato(const db::Connessione& connessione, std::int64_t id);

// Annuls the bet when it is open; false when it is not (or no longer) open.
bool segna_annullata(const db::Connessione& connessione, std::int64_t id);
// Closes the open bet as stopped at shot `colpo`, booked at what it played; false when it is
// not (or no longer) open.
bool segna_interrotta(const db::Connessione& connessione, std::int64_t id, std::string_view stato,
                      std::int64_t colpo, double giocato);

// Every bet in id order, the newest first when asked.
struct GiocataElencata {
    GiocataCrm giocata;
    std::optional<std::string> biglietto;  // the stored ticket's JSON
};
std::vector<GiocataElencata> elenca_giocate(const db::Connessione& connessione,
                                            bool piu_recenti_prima);

// --- the advancement

// A bet that is not annulled, as the advancement replays it; missing numbers read as the
// recording leaves them (shot 1, nothing spent or won).
struct GiocataDaRigiocare {
    std::int64_t id = 0;
    std::string data_inizio;
    std::string ruota;
    std::int64_t max_colpi = 1;
    std::int64_t colpo_attuale = 1;
    double spesa_accumulata = 0.0;
    double incasso = 0.0;
    std::string stato;
    std::string distinta;
    std::optional<std::string> ultima_verifica;
    // Newest draw stored at recording, kept by bets of the previous version.
    std::optional<std::string> riferimento;
    std::optional<double> costo_iniziale;  // missing in bets of older versions
    std::optional<std::string> storico;    // the draws played so far, missing in older bets
    std::optional<std::string> biglietto;  // the stored ticket's JSON
    std::optional<std::string> da_controllare;
    // The recording day's draws the bet does not play; missing in bets of older versions.
    std::optional<std::string> estrazioni_alla_registrazione;
    // impronta_del_testo of `storico` as the advancement last wrote it; missing until then.
    std::optional<std::string> impronta_storico;
};

// The bets of `id` that are neither annulled nor stopped, in the order given.
std::vector<GiocataDaRigiocare> leggi_giocate_da_rigiocare(const db::Connessione& connessione,
                                                           std::span<const std::int64_t> id);
// The bets every advancement replays: open, or not yet booked by one that kept the archive it
// saw, or marked for the player to check.
std::vector<std::int64_t> id_da_rigiocare_sempre(const db::Connessione& connessione);

// The dates a bet's books depend on: from its first day to the last draw it played.
struct FinestraGiocata {
    std::int64_t id = 0;
    std::string data_inizio;
    std::string ultima_verifica;
};
// The bets whose last played draw is not dated before `dal`.
std::vector<FinestraGiocata> finestre_dal(const db::Connessione& connessione, std::string_view dal);

struct SpesaRegistrata {
    std::int64_t id = 0;
    std::string data_inizio;
    double spesa = 0.0;
};
// The money booked on the bets recorded from `dal` on, annulled and stopped ones left out.
std::vector<SpesaRegistrata> spese_dal(const db::Connessione& connessione, std::string_view dal);

// Each wheel's month fingerprints of the archive (EstrazioniDatate::impronte_mensili).
using ImpronteMensili = std::map<std::pair<Ruota, std::string>, std::uint64_t>;
// The archive as the last advancement saw it, and its replacement by what this one saw.
ImpronteMensili leggi_estrazioni_viste(const db::Connessione& connessione);
void scrivi_estrazioni_viste(const db::Connessione& connessione, const ImpronteMensili& prima,
                             const ImpronteMensili& ora);

// Changes when another connection commits to the file (SQLite's data_version).
std::int64_t versione_dei_dati(const db::Connessione& connessione);

struct ContiDaScrivere {
    std::int64_t colpo_attuale = 1;
    double spesa = 0.0;
    double incasso = 0.0;
    std::string stato;
    std::optional<std::string> ultima_verifica;
    std::string storico;
    double costo_iniziale = 0.0;
    std::string estrazioni_alla_registrazione;
    std::string impronta_storico;
};

// The replayed books of a bet, on a statement prepared once for the whole run.
class ScritturaConti {
public:
    explicit ScritturaConti(const db::Connessione& connessione);
    void scrivi(std::int64_t id, const ContiDaScrivere& conti);

private:
    db::Istruzione scrivi_;
};

}  // namespace quirenza::registro
