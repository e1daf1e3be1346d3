// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the advancement reads back from a stored bet slip.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine_lotto/biglietto.h"
#include "engine_lotto/esito.h"
#include "engine_lotto/numeri_lotto.h"

namespace quirenza {

// What the advancement reads back from a stored bet slip.
struct DistintaLetta {
    std::vector<int> fissi;  // F1, F2, or empty
    std::vector<Terzina> ticket;
    // The first shot's stakes as printed on the first ambata line and the first ticket line;
    // nothing when the slip prints none.
    std::optional<double> posta_ambata;
    std::optional<double> posta_ticket;
};

// What a line of a slip prints, as the reader takes it: the fixed numbers, an ambata ticket
// ("-> [" and its stake), a three-number ticket ("Ticket" and ": [") or anything else.
enum class RigaDistinta { Fissi, Ambata, Ticket, Altro };
RigaDistinta tipo_riga_distinta(std::string_view riga);

// Where the stake sits on one line of a slip: the amount just before " € su ".
struct TrattoPosta {
    std::size_t inizio = 0;
    std::size_t lunghezza = 0;
};
std::optional<TrattoPosta> tratto_della_posta(std::string_view riga);

// The stake printed on one line of a slip, the amount just before " € su " ("11,00" in
// "• 11,00 € su BARI"), if it reads as one above zero.
std::optional<double> posta_della_riga(std::string_view riga);

// The ticket a slip prints, line by line, each at the stake and on the wheel printed on it: an
// ambata line ("• 1,00 € su BARI -> [ 07, 38 ]") plays its numbers as estratto, a ticket line
// ("• Ticket 3: 1,00 € su BARI -> ... : [ 12 - 23 - 34 ]") its three numbers half on the ambo
// and half on the terno. A play line whose stake, wheel or numbers cannot be read, or a slip
// with no play line, is refused with the reason and the line: nothing is guessed.
// With `ruota`, the slip is played there: the wheel of its first play line moves to `ruota`
// and that wheel's twin to the twin of `ruota`.
Esito<Biglietto> leggi_biglietto_stampato(std::string_view testo,
                                          std::optional<Ruota> ruota = std::nullopt);

}  // namespace quirenza
