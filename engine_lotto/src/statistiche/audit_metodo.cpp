// SPDX-License-Identifier: GPL-3.0-or-later
// Audit of a method profile over the whole history of one wheel or of all wheels.
#include "engine_lotto/statistiche/AuditMetodo.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <exception>
#include <optional>
#include <utility>

#include "engine_lotto/formato_euro.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "engine_lotto/testo_colpi.h"
#include "parallelo.h"
#include "strategia/backtest_interno.h"
#include "strategia/backtest_storico_completo.h"

namespace quirenza {

namespace {

// Labels are padded with spaces to this width so the values line up. "Stake Simul.:" has 13
// characters and gets 2 spaces, while a longer label is followed directly by its value.
constexpr std::size_t LARGHEZZA_ETICHETTA = 15;
constexpr std::string_view SPAZI = " \t\n\r\f\v";

// Cuts the aggregate to the shorter of the two curves, then combines point by point. Curves of 5
// and 3 points leave 3 combined points.
template <class T, class Combina>
void combina_curve(std::vector<T>& aggregata, const std::vector<T>& curva, Combina combina) {
    aggregata.resize(std::min(aggregata.size(), curva.size()));
    for (std::size_t i = 0; i < aggregata.size(); ++i)
        aggregata[i] = combina(aggregata[i], curva[i]);
}

// The highest streak of the positions of `curva` past `lunghezza`, folded into its last kept
// point, so that cutting a curve to the shorter one never drops a peak.
std::vector<int> stasi_tagliata(std::vector<int> curva, std::size_t lunghezza) {
    // A zero length or an already short curve is returned untouched. Otherwise, {1,4,2,7,3} cut to
    // 3 becomes {1,4,7}: the 7 in the dropped tail replaces the 2.
    if (lunghezza == 0 || curva.size() <= lunghezza) return curva;
    const auto coda = curva.begin() + static_cast<std::ptrdiff_t>(lunghezza);
    curva[lunghezza - 1] = std::max(curva[lunghezza - 1], *std::max_element(coda, curva.end()));
    curva.erase(coda, curva.end());
    return curva;
}

// Text made only of whitespace gives an empty view.
std::string_view senza_spazi_ai_lati(std::string_view testo) {
    const auto inizio = testo.find_first_not_of(SPAZI);
    if (inizio == std::string_view::npos) return {};
    return testo.substr(inizio, testo.find_last_not_of(SPAZI) - inizio + 1);
}

// Only the first word of the trimmed text is read, and it must parse as an int in full. "12 colpi"
// gives 12, while "12x", an empty text and a value beyond int range give nullopt. `from_chars`
// accepts a leading '-' but not '+'.
std::optional<int> intero_della_prima_parola(std::string_view testo) {
    testo = senza_spazi_ai_lati(testo);
    const std::string_view parola = testo.substr(0, testo.find_first_of(SPAZI));
    int valore = 0;
    const auto [fine, errore] =
        std::from_chars(parola.data(), parola.data() + parola.size(), valore);
    if (parola.empty() || errore != std::errc() || fine != parola.data() + parola.size()) {
        return std::nullopt;
    }
    return valore;
}

// Uppercases byte by byte. The cast to unsigned char keeps bytes above 127 valid arguments for
// `toupper`.
std::string maiuscolo(std::string_view testo) {
    std::string risultato(testo);
    std::transform(risultato.begin(), risultato.end(), risultato.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return risultato;
}

std::string riga_report(std::string_view etichetta, std::string_view valore) {
    std::string riga = "• ";
    riga += etichetta;
    if (etichetta.size() < LARGHEZZA_ETICHETTA)
        riga.append(LARGHEZZA_ETICHETTA - etichetta.size(), ' ');
    riga += valore;
    riga += '\n';
    return riga;
}

// An empty `RuotaAudit` means every wheel, in the order of `Ruota::tutte()`.
std::vector<Ruota> ruote_da_esaminare(RuotaAudit ruota) {
    if (!ruota) return {Ruota::tutte().begin(), Ruota::tutte().end()};
    return {*ruota};
}

// The wheels' backtests run on every core; their sums are taken in `RUOTE` order. The stasis
// is the one simulated, without the leaderboard's floor, so that the chart's peak lies on its
// curve.
AggregatoAudit aggrega_backtest(const MotoreStrategia& motore, std::string_view profilo,
                                RuotaAudit ruota, int stop_loss) {
    const std::vector<Ruota> ruote = ruote_da_esaminare(ruota);
    // Each worker writes only its own slot, so no lock is needed. The fold below then runs
    // sequentially in wheel order.
    std::vector<std::optional<Esito<RisultatoBacktest>>> esiti(ruote.size());
    in_parallelo(ruote.size(), [&](std::size_t i) {
        esiti[i] = interno::backtest_senza_soglia(
            motore.motore, interno::parametri_storico_completo(ruote[i], profilo, stop_loss));
    });
    AggregatoAudit aggregato;
    for (std::size_t i = 0; i < ruote.size(); ++i) {
        // A wheel whose backtest failed is skipped, and its error is not reported.
        if (*esiti[i]) aggregato.aggiungi(ruote[i], esiti[i]->valore());
    }
    return aggregato;
}

}  // namespace

// The wheel with the strictly highest stasis is kept, so ties stay with the earlier wheel. The
// first result seeds every curve. Later ones cut all curves to the common length, sum the equity,
// take the maximum stasis and the earlier date. The stasis curves are folded before being cut, so
// a peak beyond the shared length survives.
void AggregatoAudit::aggiungi(Ruota ruota, const RisultatoBacktest& risultato) {
    somme.aggiungi(risultato);
    if (risultato.max_stasi_colpi > max_stasi) {
        max_stasi = risultato.max_stasi_colpi;
        ruota_max_stasi = std::string(ruota.nome());
    }
    if (equity_curve.empty()) {
        equity_curve = risultato.equity_curve;
        stasi_curve = risultato.stasi_curve;
        date_equity = risultato.date_equity;
        date_stasi = risultato.date_stasi;
        return;
    }
    combina_curve(equity_curve, risultato.equity_curve, [](double a, double b) { return a + b; });
    // With stasis curves of 4 and 6 points, the longer one has its last two points folded into its
    // fourth before the pointwise maximum.
    const std::size_t punti = std::min(stasi_curve.size(), risultato.stasi_curve.size());
    stasi_curve = stasi_tagliata(std::move(stasi_curve), punti);
    combina_curve(stasi_curve, stasi_tagliata(risultato.stasi_curve, punti),
                  [](int a, int b) { return std::max(a, b); });
    const auto prima = [](std::chrono::year_month_day a, std::chrono::year_month_day b) {
        return std::min(a, b);
    };
    combina_curve(date_equity, risultato.date_equity, prima);
    combina_curve(date_stasi, risultato.date_stasi, prima);
}

std::string testo_report_audit(const AggregatoAudit& aggregato, std::string_view profilo,
                               RuotaAudit ruota, int stop_loss) {
    const SommeBacktest& somme = aggregato.somme;
    std::string testo =
        "📊 REPORT AUDIT QUANTITATIVO - " + maiuscolo(nome_ruota_audit(ruota)) + "\n";
    testo += std::string(35, '=') + "\n";
    testo += riga_report("Metodo:", profilo);
    testo += riga_report("Stop-Loss:", testo_colpi(stop_loss));
    testo += riga_report("Stake Simul.:", "Multipli 0.50 € (Cassa AI)");
    testo += riga_report("Win Rate:", testo_percentuale(somme.win_rate()));
    testo += riga_report("Spesa Totale:", format_eur(somme.spesa_totale) + " €");
    testo += riga_report("Incasso Tot.:", format_eur(somme.incasso_totale) + " €");
    testo += riga_report("Utile Netto:", format_eur(somme.utile()) + " €");
    testo += riga_report("ROI Operativo:", testo_percentuale_con_segno(somme.roi()));
    testo += riga_report("Max Stasi:",
                         testo_colpi(aggregato.max_stasi) + " (" + aggregato.ruota_max_stasi + ")");
    return testo;
}

// The profile is trimmed and the stop-loss comes from the first word of `colpi_str`. Exceptions
// raised while building the engine or running the backtests become an `Errore`.
Esito<std::optional<ReportAudit>> esegui_audit_metodo(const std::string& db_path,
                                                      std::string_view profilo_esteso,
                                                      RuotaAudit ruota,
                                                      std::string_view colpi_str) {
    const std::string_view profilo = senza_spazi_ai_lati(profilo_esteso);
    const auto stop_loss = intero_della_prima_parola(colpi_str);
    if (!stop_loss) {
        return Errore{"Numero di colpi non valido: '" + std::string(colpi_str) + "'"};
    }
    try {
        const MotoreStrategia motore(db_path);
        AggregatoAudit aggregato = aggrega_backtest(motore, profilo, ruota, *stop_loss);
        // No wheel produced a result: this is a success holding nullopt, which callers can tell
        // apart from an error.
        if (aggregato.vuoto()) return std::optional<ReportAudit>{};
        std::string testo = testo_report_audit(aggregato, profilo, ruota, *stop_loss);
        return std::optional<ReportAudit>{
            ReportAudit{std::move(aggregato), std::move(testo), std::nullopt}};
    } catch (const std::exception& e) {
        return Errore{e.what()};
    }
}

// The comparison with chance runs only after the audit succeeded with a report. If that comparison
// fails, the report is returned without it and its error is dropped.
Esito<std::optional<ReportAudit>> esegui_audit_con_caso(const std::string& db_path,
                                                        std::string_view profilo_esteso,
                                                        RuotaAudit ruota,
                                                        std::string_view colpi_str, int prove,
                                                        std::function<void(int, int)> progress_cb) {
    auto audit = esegui_audit_metodo(db_path, profilo_esteso, ruota, colpi_str);
    if (!audit || !audit.valore()) return audit;
    ReportAudit& report = *audit.valore();
    ParametriBaseline parametri;
    parametri.ruote = ruote_da_esaminare(ruota);
    parametri.profilo_massa = std::string(senza_spazi_ai_lati(profilo_esteso));
    // This parse already succeeded inside `esegui_audit_metodo`, otherwise the function would have
    // returned above, so the optional holds a value.
    parametri.stop_loss_colpo = *intero_della_prima_parola(colpi_str);
    parametri.prove = prove;
    parametri.progress_cb = std::move(progress_cb);
    if (auto caso = confronta_con_il_caso(db_path, parametri)) {
        report.testo += '\n';
        report.testo += testo_confronto_caso(caso.valore());
        report.caso = std::move(caso).valore();
    }
    return audit;
}

// The x values are days since the epoch only when every date is valid. A single invalid date
// switches the whole axis to the indices 0..n-1.
AsseCurva ascisse_curva(std::span<const std::chrono::year_month_day> date) {
    AsseCurva asse;
    asse.in_giorni = std::ranges::all_of(date, [](const auto& giorno) { return giorno.ok(); });
    asse.x.reserve(date.size());
    for (std::size_t i = 0; i < date.size(); ++i) {
        asse.x.push_back(
            asse.in_giorni
                ? static_cast<double>(std::chrono::sys_days(date[i]).time_since_epoch().count())
                : static_cast<double>(i));
    }
    return asse;
}

// Splits the curve into a positive series and a negative series, each clamped at zero. Where two
// consecutive values strictly change sign, a zero point is added at the linearly interpolated x.
// From x=0, y=3 to x=10, y=-1, the crossing falls at 0 + 10·3/4 = 7.5, while a value that only
// touches zero adds nothing. The shorter of the two spans sets the number of points.
AreeEquity aree_equity(std::span<const double> ascisse, std::span<const double> valori) {
    AreeEquity aree;
    const auto aggiungi_punto = [&aree](double x, double y) {
        aree.positiva.push_back({x, std::max(y, 0.0)});
        aree.negativa.push_back({x, std::min(y, 0.0)});
    };
    const std::size_t punti = std::min(ascisse.size(), valori.size());
    for (std::size_t i = 0; i < punti; ++i) {
        if (i > 0) {
            const double prima = valori[i - 1];
            const double dopo = valori[i];
            const bool attraversa = (prima > 0.0 && dopo < 0.0) || (prima < 0.0 && dopo > 0.0);
            if (attraversa) {
                aggiungi_punto(
                    ascisse[i - 1] + (ascisse[i] - ascisse[i - 1]) * prima / (prima - dopo), 0.0);
            }
        }
        aggiungi_punto(ascisse[i], valori[i]);
    }
    return aree;
}

}  // namespace quirenza
