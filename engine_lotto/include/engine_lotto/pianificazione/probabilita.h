// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exact odds of the bet slip: five numbers drawn out of ninety on each wheel, prizes as
// the lottery pays the slip as printed. Returns are per euro staked, prizes included (a return
// of 0.57 means 57 cents come back for each euro played, on average).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/numeri_lotto.h"
#include "engine_lotto/pianificazione/basket.h"
#include "engine_lotto/pianificazione/suggerimento.h"
#include "engine_lotto/pianificazione/target_profit.h"
#include "engine_lotto/quote_biglietto.h"

namespace quirenza {

// Chance that exactly two, or all three, numbers of a three-number ticket are drawn.
double probabilita_ambo_terzina();
double probabilita_terno_terzina();

// Expected return per euro of the ambata ticket (the fixed numbers, on one wheel) and of a
// three-number ticket (half on the ambo, half on the terno).
double rendimento_ambata();
double rendimento_terzina();

// Expected return per euro of one shot of the slip: two ambata tickets at stake `a` (wheel
// and twin) and `biglietti` three-number tickets at stake `t`.
double rendimento_distinta(double a, double t, int biglietti);

// Chance that a shot of the slip pays nothing: no fixed number drawn on the wheel or on the
// twin, and no ticket with two or more numbers drawn on the wheel. Exact for any overlap of
// the numbers; numbers outside 1..90 are never drawn.
double probabilita_colpo_senza_premi(std::span<const int> fissi, std::span<const Terzina> ticket);

// What a whole progression can be expected to do: it stops at the first shot that pays.
struct QuoteProgressione {
    double rendimento_per_euro = 0.0;
    double spesa_attesa = 0.0;               // euro, shots after a win are not played
    double perdita_attesa = 0.0;             // euro, spend minus prizes on average
    double probabilita_nessun_premio = 0.0;  // every shot played and none paid
};

// `costi_colpi` holds the cost of each shot in order; each shot pays nothing with chance
// `senza_premi` and returns `rendimento` per euro on average.
QuoteProgressione quote_progressione(std::span<const double> costi_colpi, double rendimento,
                                     double senza_premi);

// The odds of the suggested slip played for `max_colpi` shots, its stakes rising with each
// shot's multiplier as the progression's cost counts them.
QuoteProgressione quote_suggerimento(const Suggerimento& suggerimento, int max_colpi);

// The lines shown under a slip: the expected return for each 100 euro played, the chance that
// the progression of `colpi` shots ends with no prize and the expected loss in euro.
std::string testo_quote_distinta(const QuoteProgressione& quote, int colpi);

// "Perdita attesa ...: X €" with what it refers to, for the screens that propose amounts.
std::string testo_perdita_attesa(double perdita_attesa_eur, std::string_view di_cosa);

// The basket's wheels played for `max_colpi` shots each: the sum of their expected losses.
double perdita_attesa_basket(const Basket& basket, int max_colpi);
std::string testo_perdita_attesa_basket(const Basket& basket, int max_colpi);

// A year of draws played at the target plan's stake per draw, each euro returning what the
// proposed slip returns: its expected loss, shown once in the plan's head.
double perdita_attesa_annua_target(const TargetProfit& piano, const Suggerimento& suggerimento,
                                   int max_colpi);

// The target plan's line under its head: the proposed slip's expected loss over its
// progression, and the slip limit when a ticket of it would pass it.
std::string testo_perdita_attesa_target(const Suggerimento& suggerimento, int max_colpi);

// When a ticket of the slip, at the stake of its last shot, would cost more than one ticket may
// carry (`LIMITI_GIOCO`): says so, since no shop takes it as printed.
std::optional<std::string> testo_posta_oltre_limite(const Suggerimento& suggerimento,
                                                    int max_colpi);

}  // namespace quirenza
