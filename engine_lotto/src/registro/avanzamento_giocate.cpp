// The advancement run: every open bet is checked once against each new draw of its wheel and
// twin wheel, then marked won, moved to its next shot or closed at its stop-loss.
#include <algorithm>

#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/pianificazione/pagamento_colpo.h"
#include "registro/registro_interno.h"
#include "registro/tabella_sql_giocate.h"

namespace quirenza {

namespace {

using registro::AggiornamentiRegistro;
using registro::GiocataAperta;

constexpr std::string_view GEMELLA_PREDEFINITA = "Venezia";

// The two draws that decide the shot now being played.
struct EstrazioniDelColpo {
    std::string chiave_data;
    Cinquina ruota;
    Cinquina gemella;
};

// The wheel's newest draw and the twin's draw of the same day, when both exist and that
// day was not counted for this bet yet.
std::optional<EstrazioniDelColpo> estrazioni_da_contare(registro::EstrazioniDatate& estrazioni,
                                                        const GiocataAperta& giocata) {
    const auto ultima = estrazioni.ultima(giocata.ruota);
    if (!ultima) return std::nullopt;
    if (giocata.ultima_verifica && *giocata.ultima_verifica >= ultima->chiave_data) {
        return std::nullopt;
    }
    const std::string_view gemella = ruota_gemella(giocata.ruota).value_or(GEMELLA_PREDEFINITA);
    const auto della_gemella = estrazioni.del_giorno(gemella, ultima->chiave_data);
    if (!della_gemella) return std::nullopt;
    return EstrazioniDelColpo{ultima->chiave_data, ultima->numeri, *della_gemella};
}

// Two single-number stakes and one stake per ticket, at the next shot's stake.
double costo_del_colpo(int colpo, const DistintaLetta& distinta) {
    const double posta = Strategy72Engine::posta_del_colpo(colpo);
    return posta * 2 + posta * static_cast<double>(distinta.ticket.size());
}

void avanza(const GiocataAperta& giocata, const EstrazioniDelColpo& estrazioni,
            AggiornamentiRegistro& aggiornamenti) {
    const DistintaLetta distinta = Strategy72Engine::leggi_distinta(giocata.distinta);
    // A win is paid at the stake actually played on this shot, for both ticket kinds.
    const double posta = Strategy72Engine::posta_del_colpo(registro::colpo_limitato(giocata.colpo));
    const double vincita =
        paga_colpo(distinta.fissi, distinta.ticket, NumeriEstratti(estrazioni.ruota),
                   NumeriEstratti(estrazioni.gemella), posta, posta)
            .incasso;
    if (vincita > 0.0) {
        aggiornamenti.chiudi_vinta(giocata, vincita, estrazioni.chiave_data);
    } else if (giocata.colpo < giocata.max_colpi) {
        const std::int64_t prossimo = giocata.colpo + 1;
        aggiornamenti.passa_al_colpo(giocata, prossimo,
                                     costo_del_colpo(registro::colpo_limitato(prossimo), distinta),
                                     estrazioni.chiave_data);
    } else {
        aggiornamenti.chiudi_persa(giocata, estrazioni.chiave_data);
    }
}

}  // namespace

Esito<EsitoAvanzamento> Strategy72Engine::avanza_giocate_aperte() const {
    try {
        db::Connessione connessione(db_path_, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        // Reads and writes in one transaction: a failure anywhere leaves the register as it was.
        db::Transazione transazione(connessione);
        const auto aperte = registro::leggi_giocate_aperte(connessione);
        EsitoAvanzamento esito;
        esito.giocate_aperte = static_cast<int>(aperte.size());
        registro::EstrazioniDatate estrazioni(connessione);
        AggiornamentiRegistro aggiornamenti(connessione);
        for (const GiocataAperta& giocata : aperte) {
            if (const auto da_contare = estrazioni_da_contare(estrazioni, giocata)) {
                avanza(giocata, *da_contare, aggiornamenti);
                ++esito.elaborate;
            } else {
                ++esito.in_attesa;
            }
        }
        transazione.commit();
        return esito;
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

std::string testo_riepilogo_avanzamento(const EsitoAvanzamento& esito) {
    std::string testo = "Verificate ed elaborate " + std::to_string(esito.elaborate) +
                        " schedine con l'ultima estrazione.";
    if (esito.in_attesa > 0) {
        testo += '\n';
        testo += std::to_string(esito.in_attesa);
        testo += " schedine in attesa di una nuova estrazione.";
    }
    return testo;
}

}  // namespace quirenza
