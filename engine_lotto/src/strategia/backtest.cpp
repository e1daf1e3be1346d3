// SPDX-License-Identifier: GPL-3.0-or-later
// Replays a method profile on one wheel in cycles with a stop-loss and a rising stake.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine_lotto/pagamento_colpo.h"
#include "engine_lotto/progressione_poste.h"
#include "strategia/backtest_interno.h"
#include "strategia/selezione_numeri.h"

namespace quirenza {

namespace {

constexpr int STORICO_MINIMO = 100;
constexpr std::string_view MESSAGGIO_STORICO_INSUFFICIENTE = "Archivio storico insufficiente.";
constexpr int BASE_PRIMO_CICLO = 50;
constexpr int FINESTRA_FILTRO = 10;
constexpr int VITTORIE_MINIME_FILTRO = 2;
constexpr std::size_t PUNTI_CURVA = 100;

struct EsitoCiclo {
    bool vinto = false;
    double spesa = 0.0;
    double incasso = 0.0;
    int ambi = 0;
    int terni = 0;
};

// Everything the slip plays in a cycle: the fixed pair and both ticket families in one list.
struct GiocataCiclo {
    std::array<int, 2> fissi{};
    std::array<Terzina, 8> ticket{};
    std::size_t quanti_ticket = 0;

    explicit GiocataCiclo(const selezione::Selezione& scelta) : fissi{scelta.f1, scelta.f2} {
        for (const auto* lista : {&scelta.ambo, &scelta.terno}) {
            for (const Terzina& terzina : lista->vista())
                ticket[quanti_ticket++] = terzina;
        }
    }
    std::span<const Terzina> tutti_i_ticket() const { return {ticket.data(), quanti_ticket}; }
};

// The draws of one shot: the wheel's and the twin's at the same position.
struct Estratti {
    NumeriEstratti ruota;
    NumeriEstratti gemella;
};

// The draws of the shots of the cycle based at `base`, at most `colpi`, none past the end.
std::span<const Estratti> estratti_del_ciclo(const interno::StoriciAppaiati& storici, int base,
                                             std::vector<Estratti>& spazio) {
    std::size_t quanti = 0;
    for (; quanti < spazio.size(); ++quanti) {
        const int posizione = base + static_cast<int>(quanti);
        if (posizione >= storici.lunghezza) break;
        spazio[quanti] = {NumeriEstratti((*storici.ruota)[storici.indice(posizione)].numeri),
                          NumeriEstratti((*storici.gemella)[storici.indice(posizione)].numeri)};
    }
    return {spazio.data(), quanti};
}

// Plays the shots of one cycle, up to the first that pays, and writes into `dopo_colpo[k-1]`
// the cycle as it stands when its stop-loss is k shots. `poste[k-1]` is the stake of shot k.
void gioca_ciclo(const selezione::Selezione& scelta, std::span<const Estratti> estratti,
                 std::span<const double> poste, std::span<EsitoCiclo> dopo_colpo) {
    const GiocataCiclo giocata(scelta);
    const double biglietti = static_cast<double>(giocata.quanti_ticket);
    EsitoCiclo ciclo;
    std::size_t giocati = 0;
    for (; giocati < dopo_colpo.size() && giocati < estratti.size() && !ciclo.vinto; ++giocati) {
        const double posta = poste[giocati];
        ciclo.spesa += posta * 2 + biglietti * posta;
        const PagamentoColpo pagato =
            paga_colpo(giocata.fissi, giocata.tutti_i_ticket(), estratti[giocati].ruota,
                       estratti[giocati].gemella, posta, posta);
        ciclo.incasso += pagato.incasso;
        ciclo.ambi += pagato.ambi;
        ciclo.terni += pagato.terni;
        ciclo.vinto = pagato.vinto;
        dopo_colpo[giocati] = ciclo;
    }
    // A longer stop-loss would have played nothing more.
    std::fill(dopo_colpo.begin() + static_cast<std::ptrdiff_t>(giocati), dopo_colpo.end(), ciclo);
}

// Counts of the eighteen draws just before a cycle's base. Moving to a later base that keeps
// part of the window only takes out the draws that leave it and adds those that enter.
class FinestraMassa {
public:
    explicit FinestraMassa(const interno::StoriciAppaiati& storici) : storici_(storici) {}

    const selezione::Conteggi& prima_di(int base) {
        const int inizio = base - selezione::ESTRAZIONI_PER_MASSA;
        if (inizio < inizio_ || inizio >= fine_) {
            conteggi_ = selezione::Conteggi();
            inizio_ = fine_ = inizio;
        }
        for (; inizio_ < inizio; ++inizio_)
            cambia(inizio_, false);
        for (; fine_ < base; ++fine_)
            cambia(fine_, true);
        return conteggi_;
    }

private:
    void cambia(int posizione, bool entra) {
        for (const auto numero : (*storici_.ruota)[storici_.indice(posizione)].numeri) {
            if (entra) {
                conteggi_.aggiungi(numero);
            } else {
                conteggi_.togli(numero);
            }
        }
    }

    const interno::StoriciAppaiati& storici_;
    selezione::Conteggi conteggi_;
    int inizio_ = 0;  // positions [inizio_, fine_) are counted
    int fine_ = 0;
};

template <class T>
std::vector<T> diradata(const std::vector<T>& curva, std::size_t passo) {
    if (curva.size() <= PUNTI_CURVA) return curva;
    std::vector<T> risultato;
    risultato.reserve(curva.size() / passo + 1);
    for (std::size_t i = 0; i < curva.size(); i += passo)
        risultato.push_back(curva[i]);
    return risultato;
}

}  // namespace

std::vector<int> interno::stasi_diradata(const std::vector<int>& curva, std::size_t passo) {
    if (curva.size() <= PUNTI_CURVA || passo <= 1) return curva;
    std::vector<int> risultato;
    risultato.reserve(curva.size() / passo + 1);
    risultato.push_back(curva.front());
    for (std::size_t i = passo; i < curva.size(); i += passo) {
        // The last kept point also covers the tail after it.
        const std::size_t fine = i + passo < curva.size() ? i + 1 : curva.size();
        risultato.push_back(
            *std::max_element(curva.begin() + static_cast<std::ptrdiff_t>(i - passo + 1),
                              curva.begin() + static_cast<std::ptrdiff_t>(fine)));
    }
    return risultato;
}

namespace {

bool escluso_dal_filtro(const std::vector<int>& esiti, bool usa_filtro) {
    if (!usa_filtro || esiti.size() < FINESTRA_FILTRO) return false;
    int vittorie = 0;
    for (auto it = esiti.end() - FINESTRA_FILTRO; it != esiti.end(); ++it)
        vittorie += *it;
    return vittorie < VITTORIE_MINIME_FILTRO;
}

// The books of one backtest (one profile, one stop-loss), kept cycle by cycle.
class Conto {
public:
    // `inizio`: the day before the first cycle, where both curves start at zero.
    Conto(const ParametriBacktest& comuni, std::string_view profilo, int stop_loss, int cicli,
          std::chrono::year_month_day inizio)
        : colpi_(std::min(comuni.max_colpi, stop_loss)), usa_filtro_(comuni.usa_equity_filter) {
        r_.ruota = std::string(comuni.ruota.nome());
        r_.profilo_massa = std::string(profilo);
        r_.cicli_eseguiti = cicli;
        r_.max_colpi = comuni.max_colpi;
        r_.ruota_stasi = r_.ruota;
        r_.stake_base_simulato = "Multipli di 0,50 € / ticket";
        r_._storico_esiti_metodo.reserve(static_cast<std::size_t>(cicli));
        r_.equity_curve.reserve(static_cast<std::size_t>(cicli) + 1);
        r_.stasi_curve.reserve(static_cast<std::size_t>(cicli) + 1);
        r_.date_equity.reserve(static_cast<std::size_t>(cicli) + 1);
        r_.date_stasi.reserve(static_cast<std::size_t>(cicli) + 1);
        r_.equity_curve.push_back(0.0);
        r_.stasi_curve.push_back(0);
        r_.date_equity.push_back(inizio);
        r_.date_stasi.push_back(inizio);
    }

    // Shots played per cycle: the stop-loss, bounded by the cycle's length.
    int colpi() const { return colpi_; }

    // Books the next cycle, which ends on `fine`; the equity filter may keep its money out of
    // the accounts.
    void registra(const EsitoCiclo& ciclo, std::chrono::year_month_day fine) {
        const bool negoziato = !escluso_dal_filtro(r_._storico_esiti_metodo, usa_filtro_);
        r_._storico_esiti_metodo.push_back(ciclo.vinto ? 1 : 0);
        r_.ambi_totali += ciclo.ambi;
        r_.terni_totali += ciclo.terni;
        stasi_ = ciclo.vinto ? 0 : stasi_ + colpi_;
        stasi_massima_ = std::max(stasi_massima_, stasi_);
        r_.stasi_curve.push_back(stasi_);
        r_.date_stasi.push_back(fine);
        if (!negoziato) return;
        r_.spesa_totale += ciclo.spesa;
        r_.incasso_totale += ciclo.incasso;
        ++(ciclo.vinto ? r_.cicli_vinti : r_.cicli_stoppati);
        equity_ += ciclo.incasso - ciclo.spesa;
        picco_ = std::max(picco_, equity_);
        r_.max_drawdown = std::max(r_.max_drawdown, picco_ - equity_);
        r_.equity_curve.push_back(equity_);
        r_.date_equity.push_back(fine);
    }

    RisultatoBacktest chiudi() && {
        const std::size_t passo = std::max<std::size_t>(1, r_.equity_curve.size() / PUNTI_CURVA);
        r_.equity_curve = diradata(r_.equity_curve, passo);
        r_.stasi_curve = interno::stasi_diradata(r_.stasi_curve, passo);
        r_.date_equity = diradata(r_.date_equity, passo);
        if (passo > 1) r_.date_stasi = diradata(r_.date_stasi, passo);
        const int cicli = r_.cicli_eseguiti;
        r_.win_rate = cicli > 0 ? static_cast<double>(r_.cicli_vinti) / cicli * 100 : 0.0;
        r_.utile_netto = r_.incasso_totale - r_.spesa_totale;
        r_.roi = r_.spesa_totale > 0 ? (r_.incasso_totale - r_.spesa_totale) / r_.spesa_totale * 100
                                     : 0.0;
        r_.max_stasi_colpi = stasi_massima_;
        return std::move(r_);
    }

private:
    RisultatoBacktest r_;
    int colpi_;
    bool usa_filtro_;
    int stasi_ = 0;
    int stasi_massima_ = 0;
    double equity_ = 0.0;
    double picco_ = 0.0;
};

}  // namespace

namespace interno {

Esito<StoriciAppaiati> storici_appaiati(const MotoreStatisticoBackend& motore, Ruota ruota) {
    StoriciAppaiati storici;
    storici.ruota = motore._fetch_estrazioni_ruota(ruota);
    storici.gemella = motore._fetch_estrazioni_ruota(ruota.gemella());
    storici.lunghezza = static_cast<int>(std::min(storici.ruota->size(), storici.gemella->size()));
    if (storici.lunghezza < STORICO_MINIMO) {
        return Errore{std::string(MESSAGGIO_STORICO_INSUFFICIENTE)};
    }
    return storici;
}

std::vector<Esito<StoriciAppaiati>> storici_di_ogni_ruota(const MotoreStatisticoBackend& motore) {
    std::vector<Esito<StoriciAppaiati>> storici;
    storici.reserve(RUOTE.size());
    for (const Ruota ruota : Ruota::tutte())
        storici.push_back(storici_appaiati(motore, ruota));
    return storici;
}

}  // namespace interno

namespace {

// Replays every cycle of `storici` for every pair of `profili` and `stop_loss`. The profiles
// fall in `gruppi` that pick the same numbers; `scegli(g, base, scelta)` picks those of group
// g for the cycle based at `base`. Each group's shots are played once per cycle and booked
// for every profile of the group and every stop-loss.
template <class Scegli>
Esito<std::vector<RisultatoBacktest>> ripeti_cicli(
    const interno::StoriciAppaiati& storici, const ParametriBacktest& comuni,
    std::span<const std::string> profili, std::span<const int> stop_loss,
    const std::vector<std::vector<std::size_t>>& gruppi, Scegli&& scegli) {
    if (comuni.max_colpi < 1) return Errore{"Numero massimo di colpi non valido (almeno 1)."};
    const int possibili = (storici.lunghezza - BASE_PRIMO_CICLO) / comuni.max_colpi;
    const int cicli =
        (comuni.n_cicli <= 0 || comuni.n_cicli >= possibili) ? possibili : comuni.n_cicli;
    // A limited run covers the most recent cycles, so the traffic light follows new draws.
    const int primo_ciclo = possibili - cicli;
    const int prima_base = BASE_PRIMO_CICLO + primo_ciclo * comuni.max_colpi;
    // Cycles lie max_colpi draws apart, so each one ends just before the next one's base.
    const auto giorno = [&storici](int posizione) {
        return (*storici.ruota)[storici.indice(posizione)].data;
    };

    std::vector<Conto> conti;
    conti.reserve(profili.size() * stop_loss.size());
    int colpi_massimi = 0;
    for (const std::string& profilo : profili) {
        for (const int soglia : stop_loss) {
            conti.emplace_back(comuni, profilo, soglia, cicli, giorno(prima_base - 1));
            colpi_massimi = std::max(colpi_massimi, conti.back().colpi());
        }
    }
    std::vector<double> poste(static_cast<std::size_t>(colpi_massimi));
    for (int colpo = 1; colpo <= colpi_massimi; ++colpo)
        poste[static_cast<std::size_t>(colpo - 1)] = posta_scalata(1.0, colpo);

    std::vector<EsitoCiclo> dopo_colpo(static_cast<std::size_t>(colpi_massimi));
    std::vector<Estratti> spazio_estratti(static_cast<std::size_t>(colpi_massimi));
    const EsitoCiclo nessun_colpo;
    selezione::Selezione scelta;
    for (int i = 0; i < cicli; ++i) {
        if (comuni.check_cancel_cb && comuni.check_cancel_cb()) return Errore{"Interrotto", true};
        const int base = prima_base + i * comuni.max_colpi;
        const auto estratti = estratti_del_ciclo(storici, base, spazio_estratti);
        const auto fine_ciclo = giorno(base + comuni.max_colpi - 1);
        for (std::size_t g = 0; g < gruppi.size(); ++g) {
            scegli(g, base, scelta);
            gioca_ciclo(scelta, estratti, poste, dopo_colpo);
            for (const std::size_t p : gruppi[g]) {
                for (std::size_t s = 0; s < stop_loss.size(); ++s) {
                    Conto& conto = conti[p * stop_loss.size() + s];
                    const int colpi = conto.colpi();
                    conto.registra(
                        colpi > 0 ? dopo_colpo[static_cast<std::size_t>(colpi - 1)] : nessun_colpo,
                        fine_ciclo);
                }
            }
        }
        if (comuni.progress_cb) comuni.progress_cb(i + 1, cicli);
    }

    std::vector<RisultatoBacktest> risultati;
    risultati.reserve(conti.size());
    for (Conto& conto : conti)
        risultati.push_back(std::move(conto).chiudi());
    return risultati;
}

}  // namespace

namespace interno {

Esito<std::vector<RisultatoBacktest>> backtest_condivisi(const StoriciAppaiati& storici,
                                                         const ParametriBacktest& comuni,
                                                         std::span<const std::string> profili,
                                                         std::span<const int> stop_loss) {
    const auto gruppi = selezione::profili_per_regola(profili);
    std::vector<const selezione::Fattori*> fattori;
    fattori.reserve(gruppi.size());
    for (const auto& gruppo : gruppi)
        fattori.push_back(&selezione::fattori_profilo(profili[gruppo.front()]));
    FinestraMassa finestra(storici);
    return ripeti_cicli(storici, comuni, profili, stop_loss, gruppi,
                        [&](std::size_t g, int base, selezione::Selezione& scelta) {
                            selezione::seleziona(finestra.prima_di(base), *fattori[g], scelta);
                        });
}

Esito<std::vector<RisultatoBacktest>> backtest_con_scelta(const StoriciAppaiati& storici,
                                                          const ParametriBacktest& comuni,
                                                          std::span<const int> stop_loss,
                                                          const SceltaCiclo& scegli) {
    const std::string profili[] = {comuni.profilo_massa};
    return ripeti_cicli(
        storici, comuni, profili, stop_loss, {{0}},
        [&](std::size_t, int base, selezione::Selezione& scelta) {
            // The eighteen draws just before the base, newest first.
            scegli(std::span(*storici.ruota)
                       .subspan(storici.indice(base - 1), selezione::ESTRAZIONI_PER_MASSA),
                   scelta);
        });
}

Esito<RisultatoBacktest> backtest_con_scelta(const MotoreStatisticoBackend& motore,
                                             const ParametriBacktest& par,
                                             const SceltaCiclo& scegli) {
    if (par.max_colpi < 1) return Errore{"Numero massimo di colpi non valido (almeno 1)."};
    const auto storici = storici_appaiati(motore, par.ruota);
    if (!storici) return storici.errore();
    const int stop_loss[] = {par.stop_loss_colpo};
    auto risultati = backtest_con_scelta(*storici, par, stop_loss, scegli);
    if (!risultati) return risultati.errore();
    return std::move(std::move(risultati).valore().front());
}

Esito<RisultatoBacktest> backtest_senza_soglia(const MotoreStatisticoBackend& motore,
                                               const ParametriBacktest& par) {
    const auto& fattori = selezione::fattori_profilo(par.profilo_massa);
    return backtest_con_scelta(
        motore, par, [&fattori](std::span<const Estrazione> estrazioni, selezione::Selezione& out) {
            selezione::seleziona(estrazioni, fattori, out);
        });
}

}  // namespace interno

Esito<RisultatoBacktest> MotoreStrategia::run_backtest_72(
    const ParametriBacktest& parametri) const {
    auto risultato = interno::backtest_senza_soglia(motore, parametri);
    if (!risultato) return risultato;
    // The leaderboard's shortest stasis is the floor of the reported one.
    RisultatoBacktest& r = risultato.valore();
    const int soglia =
        ottieni_stats_performance_metodo(parametri.profilo_massa, parametri.stop_loss_colpo)
            .stasi_min;
    r.max_stasi_colpi = std::max(r.max_stasi_colpi, soglia);
    return risultato;
}

}  // namespace quirenza
