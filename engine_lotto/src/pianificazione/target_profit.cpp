// SPDX-License-Identifier: GPL-3.0-or-later
// The yearly target planner: stake per draw for a yearly net-profit target, and its head.
#include <algorithm>
#include <cmath>

#include "engine_lotto/formato_euro.h"
#include "engine_lotto/pianificazione/motore_pianificazione.h"
#include "engine_lotto/pianificazione/probabilita.h"
#include "testi.h"

namespace quirenza {

namespace {

// Divisor applied to the per-draw target before rounding, so the stake comes out larger than the
// target itself; for example 20 € per draw gives 20 / 0.81 ≈ 24.69.
constexpr double DIVISORE_RESA = 0.81;
// Floor on the stake: no target, however small, yields less than 10 €.
constexpr double PUNTATA_MINIMA = 10.0;
// The suggested cash reserve is this many stakes, so a 10 € stake gives 150 €.
constexpr double FATTORE_CASSA = 15.0;

}  // namespace

// Splits the yearly target over CONCORSI_ANNUI draws and sizes the stake from that share. A zero
// or negative target still returns the 10 € floor, since std::max keeps PUNTATA_MINIMA.
TargetProfit MotorePianificazione::calcola_target_profit_annuo(double target_annuo_eur) {
    const double per_concorso = target_annuo_eur / CONCORSI_ANNUI;
    // Rounded down to a multiple of 0.50; std::max also turns a NaN target into the floor.
    const double puntata =
        std::max(PUNTATA_MINIMA, std::floor(per_concorso / DIVISORE_RESA * 2.0) / 2.0);
    // The last field is the least expected yearly loss: draws × stake × (1 − rendimento_ambata()),
    // the share of each stake that even the best-returning play gives up on average.
    return {target_annuo_eur, per_concorso, puntata, puntata * FATTORE_CASSA,
            CONCORSI_ANNUI * puntata * (1.0 - rendimento_ambata())};
}

// Only a strictly positive target passes. Zero, negatives and NaN, whose comparison is false, all
// get the message.
std::optional<std::string> problema_target(double target_annuo_eur) {
    if (target_annuo_eur > 0.0) return std::nullopt;
    return "Il target annuo deve essere maggiore di 0 €: con " + format_eur(target_annuo_eur) +
           " € non c'è nulla da pianificare.";
}

// The return ratio is multiplied by 100 so the text reads as euros given back per 100 € played.
std::string testo_nessun_utile_atteso() {
    return "Nessuna puntata raggiunge un utile atteso positivo: anche la giocata che rende di "
           "più (l'ambata) restituisce in media " +
           format_eur(rendimento_ambata() * 100) + " € ogni 100 € giocati.";
}

// With perdita_annua the header shows that exact loss for the slip. Without it, it falls back to
// the target's minimum loss, worded "almeno".
std::string testo_intestazione_target_profit(const TargetProfit& target, std::string_view ruota,
                                             std::optional<double> perdita_annua) {
    const std::string righe[] = {
        testi::riga_di_uguali(),
        "🎯 TARGET PROFIT PLANNING - RUOTA DI " + testi::maiuscolo(ruota),
        testi::riga_di_uguali(),
        " ⚠️ " + testo_nessun_utile_atteso(),
        perdita_annua ? " 📉 Perdita attesa in un anno a questa puntata, con la distinta qui "
                        "sotto: " +
                            format_eur(*perdita_annua) + " €"
                      : " 📉 Perdita attesa in un anno a questa puntata: almeno " +
                            format_eur(target.perdita_attesa_annua_minima) + " €",
        testi::riga_di_uguali(),
        " 💰 TARGET UTILE NETTO ANNUO     : " + format_eur(target.target_annuo_eur) + " €",
        " 💵 TARGET NETTO PER CONCORSO    : " + format_eur(target.target_per_concorso) + " €",
        " 💳 PUNTATA CHE SERVIREBBE SE IL GIOCO FOSSE EQUO: " +
            format_eur(target.spesa_effettiva_colpo) + " €",
        testi::riga_di_uguali(),
    };
    return testi::righe_a_capo(righe);
}

}  // namespace quirenza
