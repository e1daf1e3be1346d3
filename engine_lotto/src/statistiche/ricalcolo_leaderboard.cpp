// Recomputes the leaderboard from backtests and reads it back for the screen.
#include "engine_lotto/statistiche/RicalcoloLeaderboard.h"

#include <array>
#include <cstdio>
#include <exception>
#include <utility>

#include "db/database.h"
#include "engine_lotto/orologio.h"
#include "statistiche/scrittura_leaderboard.h"
#include "strategia/backtest_storico_completo.h"

namespace quirenza {

namespace {

constexpr const char* INSERISCI_RIGA =
    "INSERT OR REPLACE INTO statistiche_leaderboard_v2 (metodo, colpi, win_rate, roi, spesa, "
    "incasso, utile, stasi_min, ruota_min, stasi_max, ruota_max, cicli, data_calc) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

constexpr const char* LEGGI_RIGHE =
    "SELECT metodo, colpi, win_rate, roi, spesa, incasso, utile, stasi_min, ruota_min, "
    "stasi_max, ruota_max, cicli, data_calc FROM statistiche_leaderboard_v2 ORDER BY roi DESC";

// The table is emptied on a connection of its own; a failure is no reason to stop, since
// every pair is replaced row by row anyway.
void svuota_leaderboard(const std::string& db_path) {
    try {
        db::Connessione connessione(db_path);
        connessione.esegui("DELETE FROM statistiche_leaderboard_v2");
    } catch (const db::ErroreDatabase&) {
    }
}

void scrivi_riga(db::Connessione& connessione, const RigaLeaderboard& riga) {
    db::Transazione transazione(connessione);
    scrivi_riga_leaderboard(connessione, riga);
    transazione.commit();
}

}  // namespace

void scrivi_riga_leaderboard(db::Connessione& connessione, const RigaLeaderboard& riga) {
    db::Istruzione inserisci(connessione, INSERISCI_RIGA);
    inserisci.lega(1, std::string_view(riga.metodo))
        .lega(2, riga.colpi)
        .lega(3, riga.win_rate)
        .lega(4, riga.roi)
        .lega(5, riga.spesa)
        .lega(6, riga.incasso)
        .lega(7, riga.utile)
        .lega(8, riga.stasi_min)
        .lega(9, std::string_view(riga.ruota_min))
        .lega(10, riga.stasi_max)
        .lega(11, std::string_view(riga.ruota_max))
        .lega(12, riga.cicli)
        .lega(13, std::string_view(riga.data_calc))
        .esegui();
}

namespace {

RigaLeaderboard leggi_riga(const db::Istruzione& riga) {
    return {riga.testo(0),  static_cast<int>(riga.intero(1)),
            riga.reale(2),  riga.reale(3),
            riga.reale(4),  riga.reale(5),
            riga.reale(6),  static_cast<int>(riga.intero(7)),
            riga.testo(8),  static_cast<int>(riga.intero(9)),
            riga.testo(10), static_cast<int>(riga.intero(11)),
            riga.testo(12)};
}

std::string numero_due_decimali(const char* formato, double valore) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, formato, valore);
    return buffer;
}

}  // namespace

void SommeBacktest::aggiungi(const RisultatoBacktest& risultato) {
    cicli_eseguiti += risultato.cicli_eseguiti;
    cicli_vinti += risultato.cicli_vinti;
    spesa_totale += risultato.spesa_totale;
    incasso_totale += risultato.incasso_totale;
}

double SommeBacktest::roi() const {
    return spesa_totale > 0.0 ? utile() / spesa_totale * 100.0 : 0.0;
}

double SommeBacktest::win_rate() const {
    return cicli_eseguiti > 0 ? static_cast<double>(cicli_vinti) / cicli_eseguiti * 100.0 : 0.0;
}

void AccumuloLeaderboard::aggiungi(std::string_view ruota, const RisultatoBacktest& risultato) {
    somme_.aggiungi(risultato);
    const int stasi = risultato.max_stasi_colpi;
    if (stasi > 0 && stasi < stasi_min_) {
        stasi_min_ = stasi;
        ruota_min_ = std::string(ruota);
    }
    if (stasi > stasi_max_) {
        stasi_max_ = stasi;
        ruota_max_ = std::string(ruota);
    }
}

std::optional<RigaLeaderboard> AccumuloLeaderboard::riga(std::string_view metodo, int colpi,
                                                         const PerformanceMetodo& performance,
                                                         std::string data_calc) const {
    if (somme_.cicli_eseguiti <= 0) return std::nullopt;
    RigaLeaderboard riga;
    riga.metodo = std::string(metodo);
    riga.colpi = colpi;
    riga.win_rate = somme_.win_rate();
    riga.roi = somme_.roi();
    riga.spesa = somme_.spesa_totale;
    riga.incasso = somme_.incasso_totale;
    riga.utile = somme_.utile();
    riga.stasi_min = stasi_min_ == STASI_MIN_INIZIALE ? performance.stasi_min : stasi_min_;
    riga.ruota_min = ruota_min_;
    riga.stasi_max = stasi_max_ == 0 ? performance.stasi_max : stasi_max_;
    riga.ruota_max = ruota_max_;
    riga.cicli = somme_.cicli_eseguiti;
    riga.data_calc = std::move(data_calc);
    return riga;
}

std::string testo_avanzamento_ricalcolo(const AvanzamentoRicalcolo& avanzamento) {
    return "⏳ Calcolo " + std::string(avanzamento.metodo) + " @ " +
           std::to_string(avanzamento.colpi) + " Colpi su " + std::string(avanzamento.ruota) +
           "...";
}

EsitoVuoto ricalcola_leaderboard(const std::string& db_path,
                                 const std::function<void(const AvanzamentoRicalcolo&)>& progresso,
                                 const std::function<bool()>& annulla) {
    svuota_leaderboard(db_path);
    try {
        const Strategy72Engine motore(db_path);
        db::Connessione scrittura(db_path);
        int numero = 0;
        for (const std::string_view metodo : PROFILI_LEADERBOARD) {
            for (int colpi = COLPI_LEADERBOARD_MIN; colpi <= COLPI_LEADERBOARD_MAX; ++colpi) {
                AccumuloLeaderboard accumulo;
                for (const std::string_view ruota : RUOTE) {
                    if (annulla && annulla()) return Errore{"Interrotto", true};
                    ++numero;
                    if (progresso)
                        progresso({numero, TOTALE_BACKTEST_LEADERBOARD, metodo, colpi, ruota});
                    const auto esito = motore.run_backtest_72(
                        interno::parametri_storico_completo(ruota, metodo, colpi));
                    if (esito) accumulo.aggiungi(ruota, esito.valore());
                }
                const auto riga = accumulo.riga(
                    metodo, colpi, motore.ottieni_stats_performance_metodo(metodo, colpi),
                    ora_locale_minuti());
                if (riga) scrivi_riga(scrittura, *riga);
            }
        }
        return Nulla{};
    } catch (const db::ErroreDatabase& e) {
        return Errore{std::string("Scrittura della classifica non riuscita: ") + e.what()};
    } catch (const std::exception& e) {
        return Errore{e.what()};
    }
}

Esito<std::vector<RigaLeaderboard>> leggi_leaderboard(const std::string& db_path) {
    try {
        db::Connessione connessione(db_path, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        db::Istruzione righe(connessione, LEGGI_RIGHE);
        std::vector<RigaLeaderboard> lette;
        while (righe.passo())
            lette.push_back(leggi_riga(righe));
        return lette;
    } catch (const db::ErroreDatabase& e) {
        return Errore{std::string("Lettura della classifica non riuscita: ") + e.what()};
    }
}

VistaLeaderboard scegli_righe_leaderboard(std::span<const RigaLeaderboard> per_roi) {
    std::array<const RigaLeaderboard*, COLPI_LEADERBOARD_MAX + 1> migliori{};
    for (const RigaLeaderboard& riga : per_roi) {
        const bool in_classifica =
            riga.colpi >= COLPI_LEADERBOARD_MIN && riga.colpi <= COLPI_LEADERBOARD_MAX;
        if (in_classifica && migliori[riga.colpi] == nullptr) migliori[riga.colpi] = &riga;
    }
    VistaLeaderboard vista;
    for (const RigaLeaderboard* riga : migliori) {
        if (riga != nullptr) vista.righe.push_back(*riga);
    }
    if (vista.righe.empty()) vista.righe.assign(per_roi.begin(), per_roi.end());
    const bool con_data = !vista.righe.empty() && !vista.righe.front().data_calc.empty();
    vista.ultimo_ricalcolo = con_data ? vista.righe.front().data_calc : "N/A";
    return vista;
}

std::string testo_percentuale(double valore) {
    return numero_due_decimali("%.2f%%", valore);
}

std::string testo_percentuale_con_segno(double valore) {
    // A negative zero is shown as zero, with the plus sign.
    return numero_due_decimali("%+.2f%%", valore == 0.0 ? 0.0 : valore);
}

}  // namespace quirenza
