// The advancement run: every open bet is checked once against each new draw of its wheel and
// twin wheel, then marked won, moved to its next shot or closed at its stop-loss.
#include <algorithm>

#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/pianificazione/pagamento_colpo.h"
#include "registro/registro_interno.h"

namespace quirenza {

namespace {

constexpr std::string_view GEMELLA_PREDEFINITA = "Venezia";
constexpr std::string_view STATO_PERSA = "PERSA (STOP-LOSS)";

constexpr const char* LEGGI_APERTE =
    "SELECT id, ruota, colpo_attuale, max_colpi, dettagli_distinta, data_ultima_verifica "
    "FROM giocate_crm WHERE stato = ? ORDER BY id";

// Each update also stores the date key of the draw it counted, so that draw never counts again.
constexpr const char* SEGNA_VINTA =
    "UPDATE giocate_crm SET stato = ?, incasso = ?, data_ultima_verifica = ? WHERE id = ?";
// The cost of the next shot is paid in advance and added to the stored total by the database.
constexpr const char* SEGNA_AVANZATA =
    "UPDATE giocate_crm SET colpo_attuale = ?, "
    "spesa_accumulata = COALESCE(spesa_accumulata, 0.0) + ?, data_ultima_verifica = ? "
    "WHERE id = ?";
constexpr const char* SEGNA_PERSA =
    "UPDATE giocate_crm SET stato = ?, data_ultima_verifica = ? WHERE id = ?";

struct GiocataAperta {
    std::int64_t id = 0;
    std::string ruota;
    std::int64_t colpo = 0;
    std::int64_t max_colpi = 0;
    std::string distinta;
    std::optional<std::string> ultima_verifica;
};

// The two draws that decide the shot now being played.
struct EstrazioniDelColpo {
    std::string chiave_data;
    Cinquina ruota;
    Cinquina gemella;
};

std::vector<GiocataAperta> leggi_aperte(const db::Connessione& connessione) {
    db::Istruzione righe(connessione, LEGGI_APERTE);
    righe.lega(1, registro::STATO_IN_CORSO);
    std::vector<GiocataAperta> aperte;
    while (righe.passo()) {
        aperte.push_back({righe.intero(0), righe.testo(1), righe.intero(2), righe.intero(3),
                          righe.testo(4), righe.testo_o_nullo(5)});
    }
    return aperte;
}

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

class AggiornamentiRegistro {
public:
    explicit AggiornamentiRegistro(const db::Connessione& connessione)
        : vinta_(connessione, SEGNA_VINTA),
          avanzata_(connessione, SEGNA_AVANZATA),
          persa_(connessione, SEGNA_PERSA) {}

    void chiudi_vinta(const GiocataAperta& giocata, double incasso, std::string_view chiave) {
        const std::string stato = "VINTA (Colpo " + std::to_string(giocata.colpo) + ")";
        esegui(vinta_.lega(1, std::string_view(stato))
                   .lega(2, incasso)
                   .lega(3, chiave)
                   .lega(4, giocata.id));
    }

    void passa_al_colpo(const GiocataAperta& giocata, std::int64_t colpo, double costo,
                        std::string_view chiave) {
        esegui(avanzata_.lega(1, colpo).lega(2, costo).lega(3, chiave).lega(4, giocata.id));
    }

    void chiudi_persa(const GiocataAperta& giocata, std::string_view chiave) {
        esegui(persa_.lega(1, STATO_PERSA).lega(2, chiave).lega(3, giocata.id));
    }

private:
    static void esegui(db::Istruzione& aggiornamento) {
        aggiornamento.esegui();
        aggiornamento.reimposta();
    }

    db::Istruzione vinta_;
    db::Istruzione avanzata_;
    db::Istruzione persa_;
};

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
        const auto aperte = leggi_aperte(connessione);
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
