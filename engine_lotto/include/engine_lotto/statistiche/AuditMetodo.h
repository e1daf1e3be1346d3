// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The audit of a method profile: full-history backtests on one wheel or on all of them, summed
// into one report and one pair of curves for the chart.

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/esito.h"
#include "engine_lotto/ruota.h"
#include "engine_lotto/statistiche/baseline_caso.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "engine_lotto/strategia/motore_strategia.h"

namespace quirenza {

inline constexpr std::string_view TUTTE_LE_RUOTE = "Tutte le Ruote";

// The wheels an audit sums: the one named, or every wheel when none is.
using RuotaAudit = std::optional<Ruota>;

// The wheel's name, or "Tutte le Ruote".
inline std::string_view nome_ruota_audit(RuotaAudit ruota) {
    return ruota ? ruota->nome() : TUTTE_LE_RUOTE;
}

// Totals over the wheels whose backtest gave a result, added in `RUOTE` order. The curves are
// combined position by position (equity summed, stasis at its maximum) and cut to the shorter;
// the stasis of the points cut off is kept in the last point, so the curve's peak is `max_stasi`.
// Each wheel's thinned curve spans its own history, so a position stands for the same share
// of every wheel's history; its day is the earliest of the wheels' days there, so that the
// days of the longest history label the sum.
struct AggregatoAudit {
    SommeBacktest somme;
    int max_stasi = 0;
    std::string ruota_max_stasi = "Bari";  // on equal stasis the earlier wheel stays
    std::vector<double> equity_curve;
    std::vector<int> stasi_curve;
    std::vector<std::chrono::year_month_day> date_equity;
    std::vector<std::chrono::year_month_day> date_stasi;

    void aggiungi(Ruota ruota, const RisultatoBacktest& risultato);
    bool vuoto() const { return equity_curve.empty(); }
};

// The report box text: header, rule, nine labelled lines.
std::string testo_report_audit(const AggregatoAudit& aggregato, std::string_view profilo,
                               RuotaAudit ruota, int stop_loss);

struct ReportAudit {
    AggregatoAudit aggregato;
    std::string testo;
    std::optional<BaselineCaso> caso;  // the chance baseline of the same wheels, when run
};

// Runs the audit for the profile and stop-loss texts of the screen's menus ("3 Colpi").
// Nothing (no report) when no wheel gave a result; an error for a stop-loss text that is not a
// number or any other failure.
Esito<std::optional<ReportAudit>> esegui_audit_metodo(const std::string& db_path,
                                                      std::string_view profilo_esteso,
                                                      RuotaAudit ruota, std::string_view colpi_str);

// The audit followed by the chance baseline of the same wheels and stop-loss (`prove` random
// runs, fixed seed): its lines are added to the report. A baseline that cannot run leaves the
// report as the audit made it.
Esito<std::optional<ReportAudit>> esegui_audit_con_caso(
    const std::string& db_path, std::string_view profilo_esteso, RuotaAudit ruota,
    std::string_view colpi_str, int prove = PROVE_CASO_PREDEFINITE,
    std::function<void(int, int)> progress_cb = {});

// The x values of a curve's points: the days since 1970-01-01 of their dates when every date
// is a calendar day, else (`in_giorni` false) the positions 0, 1, 2...
struct AsseCurva {
    std::vector<double> x;
    bool in_giorni = false;
};
AsseCurva ascisse_curva(std::span<const std::chrono::year_month_day> date);

// The filled areas of the equity chart: points (at the x values `ascisse`) of the part at or
// above zero and of the part below zero, each closed to the zero line, with the zero crossings
// interpolated so that the two areas meet there.
struct PuntoGrafico {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const PuntoGrafico&) const = default;
};
struct AreeEquity {
    std::vector<PuntoGrafico> positiva;  // y >= 0, clamped to 0 elsewhere
    std::vector<PuntoGrafico> negativa;  // y <= 0, clamped to 0 elsewhere
};
AreeEquity aree_equity(std::span<const double> ascisse, std::span<const double> valori);

}  // namespace quirenza
