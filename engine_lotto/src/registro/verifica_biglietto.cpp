// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/registro/verifica_biglietto.h"

#include <algorithm>

#include "archivio/filtro_estrazioni.h"
#include "engine_lotto/archivio/LottoCacheManager.h"

namespace quirenza {

namespace {

// A linear search returns the first draw dated on that day. The pointer refers into storico, so it
// is valid only while the caller holds that history.
const Estrazione* estrazione_del_giorno(const Storico& storico,
                                        std::chrono::year_month_day giorno) {
    const auto trovata = std::ranges::find(storico, giorno, &Estrazione::data);
    return trovata == storico.end() ? nullptr : &*trovata;
}

// The names are joined with ", ", and an empty list gives an empty string.
std::string elenco(const std::vector<Ruota>& ruote) {
    std::string testo;
    for (const Ruota ruota : ruote)
        testo += (testo.empty() ? "" : ", ") + std::string(ruota.nome());
    return testo;
}

}  // namespace

// The ticket is checked before the date, and both checks come before any archive is read. Each
// wheel the ticket plays is then looked up for that day.
Esito<VerificaBiglietto> verifica_biglietto(const Biglietto& biglietto, std::string_view data,
                                            const std::string& db_path) {
    if (auto problema = problema_biglietto(biglietto)) return Errore{*problema};
    const auto giorno = giorno_della_chiave(data);
    if (!giorno.ok()) return Errore{"data non valida: \"" + std::string(data) + "\""};

    VerificaBiglietto verifica;
    verifica.data = std::string(data);
    verifica.costo = biglietto.costo();
    EstrazioniSerata serata;
    std::vector<Ruota> senza;
    for (const Ruota ruota : biglietto.ruote()) {
        // storico keeps this wheel's history alive for the iteration; the draw's numbers are
        // copied into serata and verifica before the pointer into it goes out of scope.
        const StoricoCondiviso storico = LottoCacheManager().get_estrazioni_ruota(ruota, db_path);
        const Estrazione* estrazione = estrazione_del_giorno(*storico, giorno);
        if (estrazione == nullptr) {
            senza.push_back(ruota);
            continue;
        }
        serata.imposta(ruota, estrazione->numeri);
        verifica.estrazioni.emplace_back(ruota, estrazione->numeri);
    }
    // Every wheel lacking a draw is named at once, for example two wheels as "A, B", rather than
    // stopping at the first one.
    if (!senza.empty())
        return Errore{"nessuna estrazione di " + elenco(senza) + " il " + verifica.data +
                      " nell'archivio: il biglietto non si può verificare"};

    const PagamentoBiglietto pagamento = paga_biglietto(biglietto, serata);
    verifica.dettaglio = dettaglio_vincite(biglietto, serata);
    verifica.vincita_lorda = pagamento.lordo;
    verifica.vincita_netta = pagamento.netto;
    // If the per-combination gross wins add up to more than the ticket's payment, a cap reduced
    // it. The 1e-6 margin keeps rounding in the sum from flagging it; for example, combinations
    // summing to 6000 against a lordo of 5000 set tetto_applicato.
    double combinazioni = 0.0;
    for (const VincitaCombinazione& vincita : verifica.dettaglio)
        combinazioni += vincita.lordo;
    verifica.tetto_applicato = combinazioni > pagamento.lordo + 1e-6;
    return verifica;
}

}  // namespace quirenza
