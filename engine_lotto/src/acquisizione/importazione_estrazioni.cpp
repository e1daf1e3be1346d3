// SPDX-License-Identifier: GPL-3.0-or-later
#include "acquisizione/importazione_estrazioni.h"

#include <algorithm>
#include <map>
#include <utility>

#include "archivio/filtro_estrazioni.h"
#include "archivio/tabella_sql_estrazioni.h"
#include "engine_lotto/acquisizione/InserimentoManuale.h"
#include "engine_lotto/ruota.h"

namespace quirenza::acquisizione {

namespace {

// Records a statement batch writes at a time: small beside the archive, large enough that the
// per-batch cost vanishes.
constexpr std::size_t RECORD_PER_LOTTO = 4096;

std::chrono::sys_days primo_giorno() {
    return std::chrono::sys_days(giorno_della_chiave(PRIMA_DATA_ARCHIVIO));
}

std::optional<std::size_t> indice_ruota(std::string_view ruota) {
    const auto letta = Ruota::da_testo(ruota);
    if (!letta) return std::nullopt;
    return letta->indice();
}

}  // namespace

GiorniERuote::GiorniERuote(std::chrono::year_month_day oggi)
    : primo_(primo_giorno()),
      giorni_(oggi.ok() && std::chrono::sys_days(oggi) >= primo_
                  ? static_cast<std::size_t>((std::chrono::sys_days(oggi) - primo_).count()) + 1
                  : 0),
      bit_(giorni_ * RUOTE.size(), false) {}

std::optional<std::size_t> GiorniERuote::posizione(std::chrono::year_month_day giorno,
                                                   std::string_view ruota) const {
    if (!giorno.ok()) return std::nullopt;
    const auto scarto = (std::chrono::sys_days(giorno) - primo_).count();
    if (scarto < 0 || static_cast<std::size_t>(scarto) >= giorni_) return std::nullopt;
    const auto indice = indice_ruota(ruota);
    if (!indice) return std::nullopt;
    return static_cast<std::size_t>(scarto) * RUOTE.size() + *indice;
}

ImportazioneEstrazioni::ImportazioneEstrazioni(db::Connessione& connessione, bool solo_incrementale,
                                               std::string oggi)
    : connessione_(connessione),
      solo_incrementale_(solo_incrementale),
      oggi_(std::move(oggi)),
      memorizzate_(giorno_della_chiave(oggi_)),
      scritte_(giorno_della_chiave(oggi_)) {
    lotto_.reserve(RECORD_PER_LOTTO);
    carica_memorizzate();
}

// Stored rows count under their day and wheel whatever the form: 05/01/2024 is 2024-01-05 and
// " bari " is Bari, so a draw stored either way is not stored twice. The same reading finds
// the rows no draw can carry; the import never writes nor replaces one of those, so what it
// finds before the import still holds after it.
void ImportazioneEstrazioni::carica_memorizzate() {
    db::Istruzione chiavi = archivio::chiavi_memorizzate(connessione_);
    while (chiavi.passo()) {
        const std::string_view chiave = chiavi.testo_vista(0);
        const auto giorno = giorno_della_chiave(chiave);
        if (!giorno.ok() || chiave > oggi_ || chiave < PRIMA_DATA_ARCHIVIO) {
            ++da_correggere_[chiavi.nullo(0) ? std::string("(vuota)") : std::string(chiave)];
            continue;
        }
        const auto posizione = memorizzate_.posizione(giorno, chiavi.testo_vista(1));
        if (posizione) memorizzate_.segna(*posizione);
    }
}

void ImportazioneEstrazioni::leggi_riga(std::string_view riga) {
    archivio::RigaAnalizzata analizzata = archivio::analizza_riga(riga, oggi_);
    if (analizzata.scarto) archivio::conta_scarto(scartate_, *analizzata.scarto);
    if (!analizzata.record) return;
    ++righe_lette_;
    memorizza(std::move(*analizzata.record));
}

void ImportazioneEstrazioni::memorizza(archivio::RecordEstrazione record) {
    // The line rules only let through days of the range and names of RUOTE.
    const auto trovata = scritte_.posizione(giorno_della_chiave(record.data), record.ruota);
    if (!trovata) return;
    const std::size_t posizione = *trovata;
    if (solo_incrementale_ && memorizzate_.contiene(posizione)) {
        ++gia_presenti_;
        return;
    }
    if (!scritte_.contiene(posizione)) {
        scritte_.segna(posizione);
        ++righe_scritte_;
        StoricoRuota& storico = per_ruota_[posizione % RUOTE.size()];
        ++storico.estrazioni;
        if (storico.dal.empty() || record.data < storico.dal) storico.dal = record.data;
        if (record.data > storico.al) storico.al = record.data;
    }
    ultime_.aggiungi(record);
    lotto_.push_back(std::move(record));
    if (lotto_.size() == RECORD_PER_LOTTO) scrivi_lotto();
}

// In file order, so a later line of the same date and wheel replaces an earlier one.
void ImportazioneEstrazioni::scrivi_lotto() {
    archivio::scrivi_estrazioni(connessione_, lotto_);
    lotto_.clear();
}

bool ImportazioneEstrazioni::data_futura(std::string_view data) const {
    return data > oggi_ && giorno_della_chiave(data).ok();
}

bool ImportazioneEstrazioni::qualcosa_letto() const {
    return righe_lette_ > 0 || scartate_.data_futura > 0 || scartate_.data_non_valida > 0;
}

RisultatoImportazione ImportazioneEstrazioni::concludi() {
    if (!lotto_.empty()) scrivi_lotto();
    RisultatoImportazione risultato;
    risultato.ultime = ultime_.estrai();
    risultato.righe_scritte = righe_scritte_;
    risultato.righe_gia_presenti = gia_presenti_;
    for (std::size_t r = 0; r < RUOTE.size(); ++r) {
        const StoricoRuota& storico = per_ruota_[r];
        if (storico.estrazioni == 0) continue;
        risultato.per_ruota.push_back(
            {std::string(RUOTE[r]), storico.estrazioni, storico.dal, storico.al});
        if (risultato.dal.empty() || storico.dal < risultato.dal) risultato.dal = storico.dal;
        risultato.al = std::max(risultato.al, storico.al);
    }
    risultato.scartate = scartate_;
    risultato.oggi = oggi_;
    for (const auto& [data, righe] : da_correggere_) {
        risultato.date_da_correggere.push_back(data);
        risultato.righe_da_correggere += righe;
        if (data_futura(data)) {
            risultato.righe_future += righe;
            risultato.ultima_data_futura = std::max(risultato.ultima_data_futura, data);
        }
    }
    return risultato;
}

}  // namespace quirenza::acquisizione
