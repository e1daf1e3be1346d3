// SPDX-License-Identifier: GPL-3.0-or-later
// The advancement run: every bet that is not annulled is replayed from the stored draws that
// count for it, so a draw stored late, corrected or deleted changes its books; the bets whose
// booked history changed are listed with the reason.
#include <algorithm>
#include <cmath>

#include "engine_lotto/costanti.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/registro/motore_registro.h"
#include "engine_lotto/registro/rigioco.h"
#include "engine_lotto/registro/spesa_mensile.h"
#include "engine_lotto/registro/tabella_giocate.h"
#include "registro/registro_interno.h"
#include "registro/tabella_sql_giocate.h"

namespace quirenza {

namespace {

using registro::GiocataDaRigiocare;

// The twin of a row whose stored wheel names no wheel (a hand-edited file).
constexpr Ruota GEMELLA_PREDEFINITA = Ruota::di("Venezia");

// The wheel's name as RUOTE writes it, or the text as stored when it names no wheel.
std::string nome_ruota(std::string_view ruota) {
    const auto letta = Ruota::da_testo(ruota);
    return std::string(letta ? letta->nome() : ruota);
}

// A wheel's draw missing on a date the bet plays: the bet waits for it.
struct EstrazioneMancante {
    Ruota ruota;
    std::string chiave_data;
};

// The draws that count for a bet, and what stopped the list when another wheel's draw of the
// same date is missing.
struct EstrazioniDellaGiocata {
    std::vector<EstrazioneDelColpo> contate;
    std::optional<EstrazioneMancante> mancante;
};

// The ticket's wheels other than the bet's own, whose draws of each date the bet needs too.
std::vector<Ruota> altre_ruote(const BigliettoGiocata& biglietto, Ruota ruota) {
    std::vector<Ruota> altre = biglietto.biglietto.ruote();
    std::erase(altre, ruota);
    return altre;
}

// The draws the bet plays, in date order: its wheel's draws from the first day on (never one
// whose date is no calendar day), each with the other wheels' draws of the same date, up to
// the first date one of them lacks.
EstrazioniDellaGiocata estrazioni_della_giocata(registro::EstrazioniDatate& estrazioni,
                                                const registro::InizioGiocata& inizio,
                                                std::optional<Ruota> ruota,
                                                std::span<const Ruota> altre) {
    EstrazioniDellaGiocata risultato;
    if (!ruota) return risultato;
    const bool salta_il_primo_giorno = registro::giorno_escluso(estrazioni, inizio, *ruota);
    for (auto& estrazione : estrazioni.successive(*ruota, inizio.giorno)) {
        if (!giorno_della_chiave(estrazione.chiave_data).ok()) continue;
        if (salta_il_primo_giorno && estrazione.chiave_data == inizio.giorno) continue;
        EstrazioneDelColpo colpo{std::move(estrazione.chiave_data), {}};
        colpo.serata.imposta(*ruota, estrazione.numeri);
        for (const Ruota altra : altre) {
            const auto della_altra = estrazioni.del_giorno(altra, colpo.chiave_data);
            if (!della_altra) {
                risultato.mancante = EstrazioneMancante{altra, std::move(colpo.chiave_data)};
                return risultato;
            }
            colpo.serata.imposta(altra, *della_altra);
        }
        risultato.contate.push_back(std::move(colpo));
    }
    return risultato;
}

// Bets of older versions kept no first cost: it is what was spent less the later shots they
// paid, at the base stake times the multiplier for each line; the ticket's own cost when
// that fails.
double costo_iniziale(const GiocataDaRigiocare& giocata, const BigliettoGiocata& biglietto) {
    if (giocata.costo_iniziale && *giocata.costo_iniziale > 0) return *giocata.costo_iniziale;
    double costo = giocata.spesa_accumulata;
    const auto righe = static_cast<double>(biglietto.biglietto.righe.size());
    for (int colpo = 2; colpo <= registro::colpo_limitato(giocata.colpo_attuale); ++colpo)
        costo -= MotorePianificazione::posta_del_colpo(colpo) * righe;
    return costo > 0 ? costo : biglietto.biglietto.costo();
}

std::string numeri_in_testo(std::span<const std::uint8_t> numeri) {
    std::string testo;
    for (const auto numero : numeri) {
        if (!testo.empty()) testo += ' ';
        testo += std::to_string(numero);
    }
    return testo;
}

// One line per draw played: "YYYY-MM-DD;wheel numbers;numbers of each other wheel", the
// bet's own wheel first (so the program's slip writes "date;wheel;twin").
std::vector<std::string> righe_storico(std::span<const EstrazioneDelColpo> giocate, Ruota ruota,
                                       std::span<const Ruota> altre) {
    std::vector<std::string> righe;
    for (const EstrazioneDelColpo& estrazione : giocate) {
        std::string riga =
            estrazione.chiave_data + ';' + numeri_in_testo(*estrazione.serata.della(ruota));
        for (const Ruota altra : altre)
            riga += ';' + numeri_in_testo(*estrazione.serata.della(altra));
        righe.push_back(std::move(riga));
    }
    return righe;
}

std::string storico_in_testo(std::span<const std::string> righe) {
    std::string testo;
    for (const std::string& riga : righe)
        testo += riga + '\n';
    return testo;
}

std::vector<std::string> righe_di(std::string_view testo) {
    std::vector<std::string> righe;
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        auto fine = testo.find('\n', inizio);
        if (fine == std::string_view::npos) fine = testo.size();
        if (fine > inizio) righe.emplace_back(testo.substr(inizio, fine - inizio));
        inizio = fine + 1;
    }
    return righe;
}

std::string data_della_riga(std::string_view riga) {
    return data_leggibile(riga.substr(0, riga.find(';')));
}

// Why the draws a bet had played are not the ones it plays now: the first date that differs.
std::string motivo_correzione(const std::optional<std::string>& storico_registrato,
                              std::span<const std::string> storico_nuovo) {
    if (!storico_registrato) return "i conti sono stati rifatti dalle estrazioni in archivio";
    const auto vecchio = righe_di(*storico_registrato);
    const std::size_t comuni = std::min(vecchio.size(), storico_nuovo.size());
    for (std::size_t i = 0; i <= comuni; ++i) {
        const bool c_e_vecchio = i < vecchio.size();
        const bool c_e_nuovo = i < storico_nuovo.size();
        if (!c_e_vecchio && !c_e_nuovo) break;
        if (c_e_vecchio && c_e_nuovo && vecchio[i] == storico_nuovo[i]) continue;
        const std::string data_vecchia = c_e_vecchio ? data_della_riga(vecchio[i]) : "";
        const std::string data_nuova = c_e_nuovo ? data_della_riga(storico_nuovo[i]) : "";
        if (c_e_vecchio && c_e_nuovo && data_vecchia == data_nuova) {
            return "l'estrazione del " + data_vecchia + " è cambiata";
        }
        const bool tolta = c_e_vecchio && (!c_e_nuovo || vecchio[i] < storico_nuovo[i]);
        if (tolta) return "l'estrazione del " + data_vecchia + " non è più in archivio";
        return "è stata aggiunta l'estrazione del " + data_nuova;
    }
    return "i conti sono stati rifatti con le poste della distinta";
}

bool stessi_centesimi(double a, double b) {
    return std::llround(a * 100.0) == std::llround(b * 100.0);
}

bool conti_cambiati(const GiocataDaRigiocare& registrata, const ContiGiocata& conti) {
    return registrata.stato != conti.stato || registrata.colpo_attuale != conti.colpo_attuale ||
           !stessi_centesimi(registrata.spesa_accumulata, conti.spesa) ||
           !stessi_centesimi(registrata.incasso, conti.incasso);
}

// What an open bet that played no new draw is waiting for.
std::string motivo_attesa(registro::EstrazioniDatate& estrazioni, const GiocataDaRigiocare& giocata,
                          const registro::InizioGiocata& inizio,
                          const EstrazioniDellaGiocata& contate, Ruota gemella) {
    const std::string ruota = nome_ruota(giocata.ruota);
    if (contate.mancante) {
        return "manca l'estrazione di " + std::string(contate.mancante->ruota.nome()) + " del " +
               data_leggibile(contate.mancante->chiave_data);
    }
    // The last date the bet is past: its last played draw, or a first day it does not play.
    std::optional<std::string> ultima;
    if (!contate.contate.empty()) {
        ultima = contate.contate.back().chiave_data;
    } else if (const auto ruota = Ruota::da_testo(giocata.ruota);
               ruota && registro::giorno_escluso(estrazioni, inizio, *ruota)) {
        ultima = inizio.giorno;
    }
    const auto della_gemella = estrazioni.ultima(gemella);
    if (ultima && della_gemella && della_gemella->chiave_data > *ultima) {
        return "manca l'estrazione di " + ruota + " del " +
               data_leggibile(della_gemella->chiave_data);
    }
    if (ultima)
        return "manca l'estrazione di " + ruota + " successiva al " + data_leggibile(*ultima);
    return "manca l'estrazione di " + ruota + " dal " + data_leggibile(giocata.data_inizio);
}

struct Rigioco {
    ContiGiocata conti;
    bool nuove_estrazioni = false;
    std::optional<NotaGiocata> correzione;
    std::string storico;
};

// The bet's own wheel and the ticket's other wheels, which every played draw holds.
struct RuoteGiocate {
    Ruota ruota;
    std::vector<Ruota> altre;
};

// The books as they stood at the last booked draw: the draws up to the last one played.
ContiGiocata conti_registrati(const GiocataDaRigiocare& giocata, const DatiGiocata& dati,
                              std::span<const EstrazioneDelColpo> contate) {
    const auto gia_contate =
        giocata.ultima_verifica
            ? std::ranges::count_if(contate,
                                    [&](const EstrazioneDelColpo& e) {
                                        return e.chiave_data <= *giocata.ultima_verifica;
                                    })
            : 0;
    return rigioca_giocata(dati, contate.first(static_cast<std::size_t>(gia_contate)));
}

DatiGiocata dati_della_giocata(const GiocataDaRigiocare& giocata,
                               const BigliettoGiocata& biglietto) {
    return {biglietto, registro::colpo_limitato(giocata.max_colpi),
            costo_iniziale(giocata, biglietto)};
}

Rigioco rigioca(const GiocataDaRigiocare& giocata, const BigliettoGiocata& biglietto,
                const RuoteGiocate& ruote, std::span<const EstrazioneDelColpo> contate) {
    const DatiGiocata dati = dati_della_giocata(giocata, biglietto);
    const ContiGiocata prima = conti_registrati(giocata, dati, contate);
    Rigioco esito{rigioca_giocata(dati, contate), false, std::nullopt, {}};
    esito.nuove_estrazioni = esito.conti.estrazioni_contate > prima.estrazioni_contate;
    const auto giocate_prima =
        righe_storico(contate.first(static_cast<std::size_t>(prima.estrazioni_contate)),
                      ruote.ruota, ruote.altre);
    // A changed draw is a correction even when the money it booked stays the same.
    const bool storico_cambiato =
        giocata.storico && *giocata.storico != storico_in_testo(giocate_prima);
    if (conti_cambiati(giocata, prima) || storico_cambiato) {
        esito.correzione =
            NotaGiocata{giocata.id, motivo_correzione(giocata.storico, giocate_prima)};
    }
    esito.storico = storico_in_testo(
        righe_storico(contate.first(static_cast<std::size_t>(esito.conti.estrazioni_contate)),
                      ruote.ruota, ruote.altre));
    return esito;
}

// A bet of an older version kept no record of the draws its first day had when it was
// recorded. Its start is the one whose replay, up to the last draw it booked, gives its booked
// figures: with the first day's stored draws played, or skipped. When both agree the
// previous version's reference decides (a draw of that day already stored means skipped);
// when neither does, there is no start to trust.
std::optional<registro::InizioGiocata> inizio_derivato(registro::EstrazioniDatate& estrazioni,
                                                       const GiocataDaRigiocare& giocata,
                                                       const BigliettoGiocata& biglietto,
                                                       std::optional<Ruota> ruota,
                                                       const RuoteGiocate& ruote) {
    std::vector<Ruota> tutte = {ruote.ruota};
    tutte.insert(tutte.end(), ruote.altre.begin(), ruote.altre.end());
    const registro::InizioGiocata giocato{giocata.data_inizio, {}};
    const registro::InizioGiocata saltato{
        giocata.data_inizio,
        registro::estrazioni_del_giorno(estrazioni, giocata.data_inizio, tutte)};
    const DatiGiocata dati = dati_della_giocata(giocata, biglietto);
    const auto concorda = [&](const registro::InizioGiocata& inizio) {
        const auto contate = estrazioni_della_giocata(estrazioni, inizio, ruota, ruote.altre);
        return !conti_cambiati(giocata, conti_registrati(giocata, dati, contate.contate));
    };
    const bool saltava = giocata.riferimento && *giocata.riferimento >= giocata.data_inizio;
    const auto preferito = saltava ? saltato : giocato;
    const auto altro = saltava ? giocato : saltato;
    if (concorda(preferito)) return preferito;
    if (concorda(altro)) return altro;
    return std::nullopt;
}

// The start stored with the bet; for a bet of an older version, the one derived from its books.
std::optional<registro::InizioGiocata> inizio_della_giocata(registro::EstrazioniDatate& estrazioni,
                                                            const GiocataDaRigiocare& giocata,
                                                            const BigliettoGiocata& biglietto,
                                                            std::optional<Ruota> ruota,
                                                            const RuoteGiocate& ruote) {
    if (giocata.estrazioni_alla_registrazione) {
        auto tenute = registro::tenute_da_testo(*giocata.estrazioni_alla_registrazione);
        if (tenute) return registro::InizioGiocata{giocata.data_inizio, std::move(*tenute)};
    }
    return inizio_derivato(estrazioni, giocata, biglietto, ruota, ruote);
}

constexpr const char* NESSUN_INIZIO =
    "nessuna data d'inizio spiega i colpi e i soldi registrati: conti lasciati come erano";

double giocato_di(const GiocataDaRigiocare& giocata, const ContiGiocata& conti,
                  const BigliettoGiocata& biglietto) {
    GiocataCrm righe;
    righe.max_colpi = giocata.max_colpi;
    righe.colpo_attuale = conti.colpo_attuale;
    righe.spesa_accumulata = conti.spesa;
    righe.stato = conti.stato;
    return denaro_della_giocata(righe, biglietto).giocato;
}

// This month's played money before and after the run, for the monthly limit.
struct GiocatoDelMese {
    std::string mese = data_locale_oggi().substr(0, 7);
    double prima = 0.0;
    double dopo = 0.0;
};

std::optional<std::string> avviso_mese_oltre_il_limite(const GiocatoDelMese& mese,
                                                       std::optional<double> limite) {
    if (!limite || mese.prima > *limite || mese.dopo <= *limite) return std::nullopt;
    return "con le nuove estrazioni il giocato di questo mese sale a " + format_eur(mese.dopo) +
           " €, oltre il limite mensile di " + format_eur(*limite) + " €";
}

// The bet's stored ticket, or why it cannot be replayed (the bet is then left as booked).
Esito<BigliettoGiocata> biglietto_della_giocata(const GiocataDaRigiocare& giocata) {
    if (giocata.da_controllare) return Errore{*giocata.da_controllare};
    if (!giocata.biglietto) return Errore{"la giocata non ha il biglietto registrato"};
    return biglietto_da_json(*giocata.biglietto);
}

}  // namespace

Esito<EsitoAvanzamento> MotoreRegistro::avanza_giocate_aperte(
    const std::function<void(int fatte, int totali)>& progresso) const {
    try {
        db::Connessione connessione(db_path_, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        // Reads and writes in one transaction: a failure anywhere leaves the register as it was.
        db::Transazione transazione(connessione);
        registro::aggiungi_colonne_mancanti(connessione);
        registro::EstrazioniDatate estrazioni(connessione);
        registro::ScritturaConti scrittura(connessione);
        EsitoAvanzamento esito;
        GiocatoDelMese mese;
        const auto giocate = registro::leggi_giocate_da_rigiocare(connessione);
        const int totali = static_cast<int>(giocate.size());
        int fatte = 0;
        for (const GiocataDaRigiocare& giocata : giocate) {
            if (progresso) progresso(fatte++, totali);
            if (giocata.stato == STATO_IN_CORSO) ++esito.giocate_aperte;
            const bool del_mese = giocata.data_inizio.starts_with(mese.mese);
            const auto biglietto = biglietto_della_giocata(giocata);
            if (!biglietto) {
                if (!giocata.da_controllare)
                    registro::segna_da_controllare(connessione, giocata.id,
                                                   biglietto.errore().errore);
                esito.da_controllare.push_back({giocata.id, biglietto.errore().errore});
                continue;
            }
            const auto ruota = Ruota::da_testo(giocata.ruota);
            const Ruota gemella = ruota ? ruota->gemella() : GEMELLA_PREDEFINITA;
            const RuoteGiocate ruote{ruota.value_or(GEMELLA_PREDEFINITA),
                                     altre_ruote(biglietto.valore(), ruota.value_or(gemella))};
            const auto inizio =
                inizio_della_giocata(estrazioni, giocata, biglietto.valore(), ruota, ruote);
            if (!inizio) {
                registro::segna_da_controllare(connessione, giocata.id, NESSUN_INIZIO);
                esito.da_controllare.push_back({giocata.id, NESSUN_INIZIO});
                continue;
            }
            const auto contate = estrazioni_della_giocata(estrazioni, *inizio, ruota, ruote.altre);
            const Rigioco rigiocata = rigioca(giocata, biglietto.valore(), ruote, contate.contate);
            if (rigiocata.correzione) esito.corrette.push_back(*rigiocata.correzione);
            if (rigiocata.nuove_estrazioni) {
                ++esito.elaborate;
            } else if (rigiocata.conti.stato == STATO_IN_CORSO) {
                ++esito.in_attesa;
                esito.attese.push_back(
                    {giocata.id, motivo_attesa(estrazioni, giocata, *inizio, contate, gemella)});
            }
            const ContiGiocata& conti = rigiocata.conti;
            if (del_mese) {
                mese.prima += giocato_di(
                    giocata,
                    {registro::colpo_limitato(giocata.colpo_attuale), giocata.spesa_accumulata,
                     giocata.incasso, giocata.stato, 0, std::nullopt},
                    biglietto.valore());
                mese.dopo += giocato_di(giocata, conti, biglietto.valore());
            }
            scrittura.scrivi(giocata.id, {conti.colpo_attuale, conti.spesa, conti.incasso,
                                          conti.stato, conti.ultima_contata, rigiocata.storico,
                                          costo_iniziale(giocata, biglietto.valore()),
                                          registro::tenute_in_testo(inizio->tenute)});
        }
        transazione.commit();
        if (progresso) progresso(totali, totali);
        const auto limite = leggi_limite_mensile(db_path_);
        if (limite) esito.limite_superato = avviso_mese_oltre_il_limite(mese, limite.valore());
        return esito;
    } catch (const db::ErroreDatabase& e) {
        return Errore{e.what()};
    }
}

std::string testo_riepilogo_avanzamento(const EsitoAvanzamento& esito) {
    std::string testo = "Verificate ed elaborate " + std::to_string(esito.elaborate) +
                        (esito.elaborate == 1 ? " schedina" : " schedine") +
                        " con le nuove estrazioni.";
    for (const NotaGiocata& corretta : esito.corrette) {
        testo +=
            "\n🔁 Giocata #" + std::to_string(corretta.id) + " corretta: " + corretta.motivo + ".";
    }
    for (const NotaGiocata& attesa : esito.attese) {
        testo += "\n⏳ Giocata #" + std::to_string(attesa.id) + " in attesa: " + attesa.motivo + ".";
    }
    if (esito.limite_superato) testo += "\n⚠️ Limite di spesa: " + *esito.limite_superato + ".";
    for (const NotaGiocata& marcata : esito.da_controllare) {
        testo += "\n⚠️ Giocata #" + std::to_string(marcata.id) +
                 " lasciata com'era registrata, da controllare: " + marcata.motivo + ".";
    }
    return testo;
}

}  // namespace quirenza
