// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The storing side of an archive import: each line read goes through the line rules, and the
// draws are written in batches inside the caller's transaction, so the archive is never held
// whole in memory.

#include <array>
#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archivio/righe_archivio.h"
#include "db/database.h"
#include "engine_lotto/acquisizione/LottoScraperOfficial.h"
#include "engine_lotto/costanti.h"

namespace quirenza::acquisizione {

// One bit for each day from the archive's first day up to today and each wheel: whether the
// pair holds a draw.
class GiorniERuote {
public:
    explicit GiorniERuote(std::chrono::year_month_day oggi);
    // The pair's place, or nothing for a day out of the range or a name that is no wheel.
    std::optional<std::size_t> posizione(std::chrono::year_month_day giorno,
                                         std::string_view ruota) const;
    bool contiene(std::size_t posizione) const { return bit_[posizione]; }
    void segna(std::size_t posizione) { bit_[posizione] = true; }

private:
    std::chrono::sys_days primo_;
    std::size_t giorni_;
    std::vector<bool> bit_;
};

class ImportazioneEstrazioni {
public:
    // `oggi` is today's local date YYYY-MM-DD. The incremental import stores only the date and
    // wheel pairs the table lacks now; the full one writes every draw, replacing.
    ImportazioneEstrazioni(db::Connessione& connessione, bool solo_incrementale, std::string oggi);

    void leggi_riga(std::string_view riga);
    // Writes what is left and gives the outcome; `qualcosa_letto` tells whether the text held
    // any draw line at all.
    RisultatoImportazione concludi();
    bool qualcosa_letto() const;

private:
    struct StoricoRuota {
        std::size_t estrazioni = 0;
        std::string dal;
        std::string al;
    };

    void memorizza(archivio::RecordEstrazione record);
    // A real calendar day after today.
    bool data_futura(std::string_view data) const;
    void carica_memorizzate();
    void scrivi_lotto();

    db::Connessione& connessione_;
    const bool solo_incrementale_;
    const std::string oggi_;
    GiorniERuote memorizzate_;  // before the import: the incremental import leaves them alone
    GiorniERuote scritte_;      // by this import, each counted once
    std::vector<archivio::RecordEstrazione> lotto_;
    std::array<StoricoRuota, RUOTE.size()> per_ruota_;
    archivio::RaccoltaUltime ultime_;
    RigheScartate scartate_;
    std::map<std::string, std::size_t> da_correggere_;  // date key: rows, in date order
    std::size_t righe_scritte_ = 0;
    std::size_t gia_presenti_ = 0;
    std::size_t righe_lette_ = 0;
};

}  // namespace quirenza::acquisizione
