// SPDX-License-Identifier: GPL-3.0-or-later
// The advancement run: the open bets, and the closed ones whose played draws changed, are
// replayed from the stored draws that count for them, so a draw stored late, corrected or
// deleted changes their books; the bets whose booked history changed are listed with the
// reason.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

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
    for (const auto& estrazione : estrazioni.successive(*ruota, inizio.giorno)) {
        if (!giorno_della_chiave(estrazione.chiave_data).ok()) continue;
        if (salta_il_primo_giorno && estrazione.chiave_data == inizio.giorno) continue;
        EstrazioneDelColpo colpo{estrazione.chiave_data, {}};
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
    return denaro_dai_conti(giocata.max_colpi, conti.colpo_attuale, conti.spesa, conti.stato,
                            biglietto)
        .giocato;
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

// A closed bet that still plays the draws it played: its books cannot change, so it is neither
// replayed nor rewritten.
bool chiusa_sulle_stesse_estrazioni(const GiocataDaRigiocare& giocata,
                                    std::span<const EstrazioneDelColpo> contate,
                                    const RuoteGiocate& ruote) {
    if (giocata.stato == STATO_IN_CORSO || !giocata.impronta_storico || !giocata.storico)
        return false;
    const std::size_t giocate = righe_di(*giocata.storico).size();
    if (contate.size() < giocate) return false;
    const std::string storico =
        storico_in_testo(righe_storico(contate.first(giocate), ruote.ruota, ruote.altre));
    return registro::impronta_del_testo(storico) == *giocata.impronta_storico &&
           storico == *giocata.storico;
}

// Whether the row already holds these books (then it is not rewritten).
bool gia_scritti(const GiocataDaRigiocare& giocata, const registro::ContiDaScrivere& conti) {
    return giocata.colpo_attuale == conti.colpo_attuale &&
           giocata.spesa_accumulata == conti.spesa && giocata.incasso == conti.incasso &&
           giocata.stato == conti.stato && giocata.ultima_verifica == conti.ultima_verifica &&
           giocata.storico == conti.storico && giocata.costo_iniziale == conti.costo_iniziale &&
           giocata.estrazioni_alla_registrazione == conti.estrazioni_alla_registrazione &&
           giocata.impronta_storico == conti.impronta_storico;
}

// What one reading of the register and the archive holds for a run, taken in one read
// transaction so that the two agree.
struct LetturaAvanzamento {
    explicit LetturaAvanzamento(const db::Connessione& connessione) : estrazioni(connessione) {}

    registro::EstrazioniDatate estrazioni;
    registro::ImpronteMensili attuali;  // the archive now
    registro::ImpronteMensili viste;    // the archive at the last run
    std::vector<GiocataDaRigiocare> giocate;
    // This month's money booked on the bets that are not read: they cannot change.
    double giocato_non_letto_del_mese = 0.0;
};

// The months whose draws of some wheel differ from those the last run saw, in order.
std::vector<std::string> mesi_cambiati(const registro::ImpronteMensili& prima,
                                       const registro::ImpronteMensili& ora) {
    std::vector<std::string> mesi;
    const auto cambiati = [&](const registro::ImpronteMensili& da,
                              const registro::ImpronteMensili& con) {
        for (const auto& [chiave, impronta] : da) {
            const auto altra = con.find(chiave);
            if (altra == con.end() || altra->second != impronta) mesi.push_back(chiave.second);
        }
    };
    cambiati(prima, ora);
    cambiati(ora, prima);
    std::ranges::sort(mesi);
    mesi.erase(std::unique(mesi.begin(), mesi.end()), mesi.end());
    return mesi;
}

// The bets a run reads: those replayed every time, and the closed ones whose dates, from the
// first day to the last draw played, reach a month whose draws changed.
std::vector<std::int64_t> giocate_da_leggere(const db::Connessione& connessione,
                                             std::span<const std::string> mesi) {
    std::vector<std::int64_t> id = registro::id_da_rigiocare_sempre(connessione);
    if (!mesi.empty()) {
        for (const registro::FinestraGiocata& finestra :
             registro::finestre_dal(connessione, mesi.front())) {
            const auto primo =
                std::ranges::lower_bound(mesi, std::string_view(finestra.data_inizio).substr(0, 7));
            if (primo != mesi.end() &&
                *primo <= std::string_view(finestra.ultima_verifica).substr(0, 7))
                id.push_back(finestra.id);
        }
    }
    std::ranges::sort(id);
    id.erase(std::unique(id.begin(), id.end()), id.end());
    return id;
}

void leggi_per_avanzamento(const db::Connessione& connessione, LetturaAvanzamento& lettura,
                           std::string_view mese) {
    lettura.attuali = lettura.estrazioni.impronte_mensili();
    lettura.viste = registro::leggi_estrazioni_viste(connessione);
    const auto id = giocate_da_leggere(connessione, mesi_cambiati(lettura.viste, lettura.attuali));
    lettura.giocate = registro::leggi_giocate_da_rigiocare(connessione, id);
    for (const registro::SpesaRegistrata& spesa : registro::spese_dal(connessione, mese)) {
        if (spesa.data_inizio.starts_with(mese) && !std::ranges::binary_search(id, spesa.id))
            lettura.giocato_non_letto_del_mese += spesa.spesa;
    }
}

// What a run books, worked out without holding the write lock.
struct PianoAvanzamento {
    EsitoAvanzamento esito;
    GiocatoDelMese mese;
    std::vector<std::pair<std::int64_t, registro::ContiDaScrivere>> conti;
    std::vector<NotaGiocata> da_segnare;
};

void rigioca_nel_piano(PianoAvanzamento& piano, registro::EstrazioniDatate& estrazioni,
                       const GiocataDaRigiocare& giocata) {
    EsitoAvanzamento& esito = piano.esito;
    if (giocata.stato == STATO_IN_CORSO) ++esito.giocate_aperte;
    const bool del_mese = giocata.data_inizio.starts_with(piano.mese.mese);
    const auto biglietto = biglietto_della_giocata(giocata);
    if (!biglietto) {
        if (!giocata.da_controllare)
            piano.da_segnare.push_back({giocata.id, biglietto.errore().errore});
        esito.da_controllare.push_back({giocata.id, biglietto.errore().errore});
        return;
    }
    const auto ruota = Ruota::da_testo(giocata.ruota);
    const Ruota gemella = ruota ? ruota->gemella() : GEMELLA_PREDEFINITA;
    const RuoteGiocate ruote{ruota.value_or(GEMELLA_PREDEFINITA),
                             altre_ruote(biglietto.valore(), ruota.value_or(gemella))};
    const auto inizio = inizio_della_giocata(estrazioni, giocata, biglietto.valore(), ruota, ruote);
    if (!inizio) {
        piano.da_segnare.push_back({giocata.id, NESSUN_INIZIO});
        esito.da_controllare.push_back({giocata.id, NESSUN_INIZIO});
        return;
    }
    const auto contate = estrazioni_della_giocata(estrazioni, *inizio, ruota, ruote.altre);
    if (chiusa_sulle_stesse_estrazioni(giocata, contate.contate, ruote)) {
        if (del_mese) {
            piano.mese.prima += giocata.spesa_accumulata;
            piano.mese.dopo += giocata.spesa_accumulata;
        }
        return;
    }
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
        piano.mese.prima +=
            giocato_di(giocata,
                       {registro::colpo_limitato(giocata.colpo_attuale), giocata.spesa_accumulata,
                        giocata.incasso, giocata.stato, 0, std::nullopt},
                       biglietto.valore());
        piano.mese.dopo += giocato_di(giocata, conti, biglietto.valore());
    }
    registro::ContiDaScrivere da_scrivere{conti.colpo_attuale,
                                          conti.spesa,
                                          conti.incasso,
                                          conti.stato,
                                          conti.ultima_contata,
                                          rigiocata.storico,
                                          costo_iniziale(giocata, biglietto.valore()),
                                          registro::tenute_in_testo(inizio->tenute),
                                          registro::impronta_del_testo(rigiocata.storico)};
    if (!gia_scritti(giocata, da_scrivere))
        piano.conti.emplace_back(giocata.id, std::move(da_scrivere));
}

using Progresso = std::function<void(int fatte, int totali)>;

PianoAvanzamento piano_di(LetturaAvanzamento& lettura, const Progresso& progresso) {
    PianoAvanzamento piano;
    piano.mese.prima = piano.mese.dopo = lettura.giocato_non_letto_del_mese;
    const int totali = static_cast<int>(lettura.giocate.size());
    int fatte = 0;
    for (const GiocataDaRigiocare& giocata : lettura.giocate) {
        if (progresso) progresso(fatte++, totali);
        rigioca_nel_piano(piano, lettura.estrazioni, giocata);
    }
    if (progresso) progresso(totali, totali);
    return piano;
}

void scrivi_piano(const db::Connessione& connessione, const LetturaAvanzamento& lettura,
                  const PianoAvanzamento& piano) {
    registro::ScritturaConti scrittura(connessione);
    for (const auto& [id, conti] : piano.conti)
        scrittura.scrivi(id, conti);
    for (const NotaGiocata& segnata : piano.da_segnare)
        registro::segna_da_controllare(connessione, segnata.id, segnata.motivo);
    registro::scrivi_estrazioni_viste(connessione, lettura.viste, lettura.attuali);
}

}  // namespace

Esito<EsitoAvanzamento> MotoreRegistro::avanza_giocate_aperte(
    const std::function<void(int fatte, int totali)>& progresso) const {
    try {
        db::Connessione connessione(db_path_, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        {
            db::Transazione aggiornamento(connessione);
            registro::aggiungi_colonne_mancanti(connessione);
            aggiornamento.commit();
        }
        const std::string mese = GiocatoDelMese{}.mese;
        // Read in one read transaction, so that the register and the archive agree, and
        // replayed after it, so that no lock is held meanwhile.
        std::optional<LetturaAvanzamento> lettura(std::in_place, connessione);
        std::int64_t versione = 0;
        {
            db::Transazione transazione(connessione, db::Blocco::AllaPrimaScrittura);
            leggi_per_avanzamento(connessione, *lettura, mese);
            versione = registro::versione_dei_dati(connessione);
            transazione.commit();
        }
        PianoAvanzamento piano = piano_di(*lettura, progresso);
        // One short write transaction for every update: a failure leaves the register as it
        // was. When another program wrote in the meantime the run is read again under the
        // lock, so that no bet is booked from what was read before.
        db::Transazione scrittura(connessione);
        if (registro::versione_dei_dati(connessione) != versione) {
            lettura.emplace(connessione);
            leggi_per_avanzamento(connessione, *lettura, mese);
            piano = piano_di(*lettura, progresso);
        }
        scrivi_piano(connessione, *lettura, piano);
        scrittura.commit();
        const auto limite = leggi_limite_mensile(db_path_);
        if (limite)
            piano.esito.limite_superato = avviso_mese_oltre_il_limite(piano.mese, limite.valore());
        return piano.esito;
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
