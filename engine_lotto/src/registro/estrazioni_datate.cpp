// SPDX-License-Identifier: GPL-3.0-or-later
// Valid draws with their date keys, straight from the archive table.
#include <algorithm>

#include "archivio/tabella_sql_estrazioni.h"
#include "engine_lotto/ruota.h"
#include "registro/registro_interno.h"

namespace quirenza::registro {

EstrazioniDatate::EstrazioniDatate(const db::Connessione& connessione)
    : per_ruota_(archivio::estrazioni_datate_della_ruota(connessione)),
      per_giorno_(archivio::estrazioni_del_giorno(connessione)) {}

std::optional<EstrazioneDatata> EstrazioniDatate::ultima(Ruota ruota) {
    if (const auto trovata = ultime_.find(ruota); trovata != ultime_.end()) {
        return trovata->second;
    }
    std::optional<EstrazioneDatata> risposta;
    per_ruota_.reimposta();
    per_ruota_.lega(1, ruota.nome());
    while (!risposta && per_ruota_.passo()) {
        if (const auto numeri = cinquina_valida(per_ruota_, 1)) {
            risposta = EstrazioneDatata{per_ruota_.testo(0), *numeri};
        }
    }
    per_ruota_.reimposta();
    ultime_.emplace(ruota, risposta);
    return risposta;
}

std::vector<EstrazioneDatata> EstrazioniDatate::successive(Ruota ruota,
                                                           const std::string& dal_giorno) {
    std::vector<EstrazioneDatata> trovate;
    per_ruota_.reimposta();
    per_ruota_.lega(1, ruota.nome());
    // Newest first: the first date that does not count ends the reading.
    while (per_ruota_.passo()) {
        std::string data = per_ruota_.testo(0);
        if (data < dal_giorno) break;
        if (!trovate.empty() && trovate.back().chiave_data == data) continue;
        if (const auto numeri = cinquina_valida(per_ruota_, 1)) {
            trovate.push_back({std::move(data), *numeri});
        }
    }
    per_ruota_.reimposta();
    std::ranges::reverse(trovate);
    return trovate;
}

std::optional<Cinquina> EstrazioniDatate::del_giorno(Ruota ruota, const std::string& chiave_data) {
    auto indice = std::make_pair(ruota, chiave_data);
    if (const auto trovata = del_giorno_.find(indice); trovata != del_giorno_.end()) {
        return trovata->second;
    }
    std::optional<Cinquina> risposta;
    per_giorno_.reimposta();
    per_giorno_.lega(1, ruota.nome()).lega(2, std::string_view(chiave_data));
    while (!risposta && per_giorno_.passo())
        risposta = cinquina_valida(per_giorno_, 0);
    per_giorno_.reimposta();
    del_giorno_.emplace(std::move(indice), risposta);
    return risposta;
}

}  // namespace quirenza::registro
