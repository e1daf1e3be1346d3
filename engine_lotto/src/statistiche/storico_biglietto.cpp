// SPDX-License-Identifier: GPL-3.0-or-later
// The replay walks the cached histories of the ticket's wheels together, oldest evening first;
// an evening is played when every wheel has its draw, as a bet waits for every wheel it plays.
#include "engine_lotto/statistiche/storico_biglietto.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "archivio/filtro_estrazioni.h"
#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/quote_biglietto.h"

namespace quirenza {

namespace {

using Giorno = std::chrono::sys_days;

// One wheel's history read from its oldest draw on; draws on no calendar day are left out.
class Cursore {
public:
    // Starts with every draw unread, then skips any trailing draws with no valid calendar day, so
    // a new cursor already stands on a usable draw or is finished.
    Cursore(Ruota ruota, StoricoCondiviso storico)
        : ruota_(ruota), storico_(std::move(storico)), resto_(storico_->size()) {
        salta_date_non_valide();
    }

    bool finito() const { return resto_ == 0; }
    // Like attuale(), this needs finito() to be false; callers check it first.
    Giorno giorno() const { return Giorno(attuale().data); }
    // The history is read from its end backwards, so the last element is the oldest draw and each
    // avanza() moves one draw towards the newest.
    const Estrazione& attuale() const { return (*storico_)[resto_ - 1]; }
    Ruota ruota() const { return ruota_; }
    void avanza() {
        --resto_;
        salta_date_non_valide();
    }

private:
    // Runs after every step as well as at construction, so giorno() never sees a date that fails
    // ok().
    void salta_date_non_valide() {
        while (resto_ > 0 && !attuale().data.ok())
            --resto_;
    }

    Ruota ruota_;
    StoricoCondiviso storico_;
    std::size_t resto_;  // draws not read yet; the next one is at resto_ - 1
};

// Zero-padded year-month-day, ten characters, which is the shape giorno_mese_anno in the text
// module expects before it reorders the parts.
std::string testo_data(Giorno giorno) {
    const std::chrono::year_month_day data(giorno);
    char testo[16];
    std::snprintf(testo, sizeof testo, "%04d-%02u-%02u", static_cast<int>(data.year()),
                  static_cast<unsigned>(data.month()), static_cast<unsigned>(data.day()));
    return testo;
}

// Adds one played evening. An evening counts once in serate_vincenti however many combinations
// won, while each sort tallies both its winning combinations and the evenings where it had at
// least one.
void conta_serata(const PagamentoBiglietto& pagamento, StoricoBiglietto& storico) {
    storico.vinto_lordo += pagamento.lordo;
    storico.vinto_netto += pagamento.netto;
    if (pagamento.vinto()) ++storico.serate_vincenti;
    for (const Sorte sorte : SORTI) {
        const int vinte = pagamento.vincenti(sorte);
        storico.combinazioni_vincenti[indice_sorte(sorte)] += vinte;
        if (vinte > 0) ++storico.serate_vincenti_sorte[indice_sorte(sorte)];
    }
}

}  // namespace

// Percent of the stake: 100 played and 80 won net gives (80 - 100) / 100 * 100 = -20. With nothing
// played it is 0, so there is no division by zero.
double StoricoBiglietto::roi() const {
    return giocato > 0.0 ? (vinto_netto - giocato) / giocato * 100.0 : 0.0;
}

double StoricoBiglietto::roi_atteso() const {
    return giocato > 0.0 ? (atteso_netto - giocato) / giocato * 100.0 : 0.0;
}

Esito<StoricoBiglietto> storico_biglietto(const Biglietto& biglietto,
                                          std::optional<std::string_view> dal,
                                          const std::string& db_path) {
    // The ticket is checked before any history is loaded.
    if (auto problema = problema_biglietto(biglietto)) return Errore{*problema};
    std::optional<Giorno> primo;
    if (dal) {
        const auto giorno = giorno_della_chiave(*dal);
        if (!giorno.ok()) return Errore{"data non valida: \"" + std::string(*dal) + "\""};
        primo = Giorno(giorno);
    }

    // One cursor per wheel the ticket plays.
    std::vector<Cursore> cursori;
    for (const Ruota ruota : biglietto.ruote())
        cursori.emplace_back(ruota, LottoCacheManager().get_estrazioni_ruota(ruota, db_path));

    StoricoBiglietto storico;
    std::optional<Giorno> primo_giocato;
    std::optional<Giorno> ultimo_giocato;
    EstrazioniSerata serata;
    while (true) {
        // The next evening is the earliest day among the cursors not yet finished. The loop ends
        // once every cursor is finished.
        std::optional<Giorno> prossimo;
        for (const Cursore& cursore : cursori)
            if (!cursore.finito() && (!prossimo || cursore.giorno() < *prossimo))
                prossimo = cursore.giorno();
        if (!prossimo) break;
        bool completa = true;
        // Every cursor on that day gives its numbers and moves on. A wheel with no draw that day
        // makes the evening incomplete, but the other wheels still advance past it.
        for (Cursore& cursore : cursori) {
            if (cursore.finito() || cursore.giorno() != *prossimo) {
                completa = false;
                continue;
            }
            serata.imposta(cursore.ruota(), cursore.attuale().numeri);
            cursore.avanza();
        }
        // Evenings before the start are consumed so the cursors keep in step, but they count
        // neither as played nor as incomplete.
        if (primo && *prossimo < *primo) continue;
        if (!completa) {
            ++storico.serate_incomplete;
            continue;
        }
        ++storico.estrazioni;
        if (!primo_giocato) primo_giocato = prossimo;
        ultimo_giocato = prossimo;
        conta_serata(paga_biglietto(biglietto, serata), storico);
    }

    // Per-evening figures scale with the number of evenings. The spread grows with the square
    // root, as for independent evenings: 100 evenings at a deviation of 2 give 20.
    const QuoteBiglietto quote = quote_biglietto(biglietto);
    storico.giocato = storico.estrazioni * quote.costo;
    storico.atteso_netto = storico.estrazioni * quote.vincita_netta_attesa;
    storico.deviazione_netta =
        std::sqrt(static_cast<double>(storico.estrazioni)) * quote.deviazione_netta;
    storico.attese_esatte = quote.esatte;
    // The dates are set only when at least one evening was played.
    if (primo_giocato) {
        storico.dal = testo_data(*primo_giocato);
        storico.al = testo_data(*ultimo_giocato);
    }
    return storico;
}

}  // namespace quirenza
