// Replays a method profile on one wheel in cycles with a stop-loss and a rising stake.
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine_lotto/pianificazione/pagamento_colpo.h"

#include "strategia/backtest_interno.h"
#include "strategia/selezione_numeri.h"

namespace quirenza {

namespace {

constexpr int STORICO_MINIMO = 100;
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

template <class T>
std::vector<T> diradata(const std::vector<T>& curva, std::size_t passo) {
    if (curva.size() <= PUNTI_CURVA) return curva;
    std::vector<T> risultato;
    risultato.reserve(curva.size() / passo + 1);
    for (std::size_t i = 0; i < curva.size(); i += passo)
        risultato.push_back(curva[i]);
    return risultato;
}

bool escluso_dal_filtro(const std::vector<int>& esiti, bool usa_filtro) {
    if (!usa_filtro || esiti.size() < FINESTRA_FILTRO) return false;
    int vittorie = 0;
    for (auto it = esiti.end() - FINESTRA_FILTRO; it != esiti.end(); ++it)
        vittorie += *it;
    return vittorie < VITTORIE_MINIME_FILTRO;
}

}  // namespace

namespace interno {

Esito<RisultatoBacktest> backtest_con_scelta(const MotoreStatisticoBackend& motore,
                                             const ParametriBacktest& par,
                                             const SceltaCiclo& scegli) {
    if (par.max_colpi < 1) return Errore{"Numero massimo di colpi non valido (almeno 1)."};
    const StoricoCondiviso ruota = motore._fetch_estrazioni_ruota(par.ruota);
    const StoricoCondiviso gemella =
        motore._fetch_estrazioni_ruota(ruota_gemella(par.ruota).value_or("Venezia"));
    const int lunghezza = static_cast<int>(std::min(ruota->size(), gemella->size()));
    if (lunghezza < STORICO_MINIMO) return Errore{"Archivio storico insufficiente."};

    // Both histories are cut to their `lunghezza` newest draws and read oldest first, so the
    // k-th position of each lies equally far from the newest end: the newest draw of the wheel
    // is played with the newest draw of the twin. Position k is index lunghezza-1-k.
    const auto indice = [lunghezza](int posizione) { return lunghezza - 1 - posizione; };
    const int possibili = (lunghezza - BASE_PRIMO_CICLO) / par.max_colpi;
    const int cicli = (par.n_cicli <= 0 || par.n_cicli >= possibili) ? possibili : par.n_cicli;
    // A limited run covers the most recent cycles, so the traffic light follows new draws.
    const int primo_ciclo = possibili - cicli;
    const int colpi = std::min(par.max_colpi, par.stop_loss_colpo);

    RisultatoBacktest r;
    r.ruota = par.ruota;
    r.profilo_massa = par.profilo_massa;
    r.cicli_eseguiti = cicli;
    r.max_colpi = par.max_colpi;
    r.ruota_stasi = par.ruota;
    r.stake_base_simulato = "Multipli di 0,50 € / ticket";
    r._storico_esiti_metodo.reserve(static_cast<std::size_t>(cicli));
    r.equity_curve.reserve(static_cast<std::size_t>(cicli) + 1);
    r.stasi_curve.reserve(static_cast<std::size_t>(cicli) + 1);
    r.equity_curve.push_back(0.0);
    r.stasi_curve.push_back(0);

    int stasi = 0;
    int stasi_massima = 0;
    double equity = 0.0;
    double picco = 0.0;
    selezione::Selezione scelta;
    for (int i = 0; i < cicli; ++i) {
        if (par.check_cancel_cb && par.check_cancel_cb()) return Errore{"Interrotto", true};
        const bool negoziato = !escluso_dal_filtro(r._storico_esiti_metodo, par.usa_equity_filter);
        const int base = BASE_PRIMO_CICLO + (primo_ciclo + i) * par.max_colpi;

        // The eighteen draws just before the base, newest first: index(base-1) onwards.
        scegli(std::span(*ruota).subspan(static_cast<std::size_t>(indice(base - 1)),
                                         selezione::ESTRAZIONI_PER_MASSA),
               scelta);
        const GiocataCiclo giocata(scelta);
        const double biglietti = static_cast<double>(giocata.quanti_ticket);

        EsitoCiclo ciclo;
        for (int colpo = 1; colpo <= colpi && !ciclo.vinto; ++colpo) {
            const int posizione = base + colpo - 1;
            if (posizione >= lunghezza) break;
            const double posta = Strategy72Engine::posta_del_colpo(colpo);
            ciclo.spesa += posta * 2 + biglietti * posta;
            const PagamentoColpo pagato =
                paga_colpo(giocata.fissi, giocata.tutti_i_ticket(),
                           NumeriEstratti((*ruota)[indice(posizione)].numeri),
                           NumeriEstratti((*gemella)[indice(posizione)].numeri), posta, posta);
            ciclo.incasso += pagato.incasso;
            ciclo.ambi += pagato.ambi;
            ciclo.terni += pagato.terni;
            ciclo.vinto = pagato.vinto;
        }

        r._storico_esiti_metodo.push_back(ciclo.vinto ? 1 : 0);
        r.ambi_totali += ciclo.ambi;
        r.terni_totali += ciclo.terni;
        stasi = ciclo.vinto ? 0 : stasi + colpi;
        stasi_massima = std::max(stasi_massima, stasi);
        r.stasi_curve.push_back(stasi);

        if (negoziato) {
            r.spesa_totale += ciclo.spesa;
            r.incasso_totale += ciclo.incasso;
            ++(ciclo.vinto ? r.cicli_vinti : r.cicli_stoppati);
            equity += ciclo.incasso - ciclo.spesa;
            picco = std::max(picco, equity);
            r.max_drawdown = std::max(r.max_drawdown, picco - equity);
            r.equity_curve.push_back(equity);
        }
        if (par.progress_cb) par.progress_cb(i + 1, cicli);
    }

    const std::size_t passo = std::max<std::size_t>(1, r.equity_curve.size() / PUNTI_CURVA);
    r.equity_curve = diradata(r.equity_curve, passo);
    r.stasi_curve = diradata(r.stasi_curve, passo);
    r.win_rate = cicli > 0 ? static_cast<double>(r.cicli_vinti) / cicli * 100 : 0.0;
    r.utile_netto = r.incasso_totale - r.spesa_totale;
    r.roi = r.spesa_totale > 0 ? (r.incasso_totale - r.spesa_totale) / r.spesa_totale * 100 : 0.0;
    r.max_stasi_colpi = stasi_massima;
    return r;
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

Esito<RisultatoBacktest> Strategy72Engine::run_backtest_72(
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
