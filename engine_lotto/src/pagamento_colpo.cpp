// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/pagamento_colpo.h"

#include <algorithm>

#include "engine_lotto/costanti.h"

namespace quirenza {

namespace {

bool gia_visto(std::span<const int> numeri, std::size_t i) {
    // True when numeri[i] already occurs earlier, so only the first copy of a number counts. i
    // must be below numeri.size().
    const auto prima = numeri.begin() + static_cast<std::ptrdiff_t>(i);
    return std::find(numeri.begin(), prima, numeri[i]) != prima;
}

// A repeated number is one number: it shares no stake and pays once.
int estratti_del_ticket(const Terzina& ticket, const NumeriEstratti& ruota) {
    int trovati = ruota.contiene(ticket[0]);
    if (ticket[1] != ticket[0]) trovati += ruota.contiene(ticket[1]);
    if (ticket[2] != ticket[0] && ticket[2] != ticket[1]) trovati += ruota.contiene(ticket[2]);
    return trovati;
}

}  // namespace

PagamentoColpo paga_colpo(std::span<const int> fissi, std::span<const Terzina> ticket,
                          const NumeriEstratti& ruota, const NumeriEstratti& gemella, double a,
                          double t) {
    PagamentoColpo pagamento;
    // distinti counts the different fixed numbers. sulle_ruote counts their hits on ruota and on
    // gemella together, so one number can score twice.
    int distinti = 0;
    int sulle_ruote = 0;
    for (std::size_t i = 0; i < fissi.size(); ++i) {
        if (gia_visto(fissi, i)) continue;
        ++distinti;
        sulle_ruote += ruota.contiene(fissi[i]) + gemella.contiene(fissi[i]);
    }
    if (sulle_ruote > 0) {
        // The ambata prize times a is split across distinti and paid per hit: with three distinct
        // fissi and one hit, a third of it is paid. distinti cannot be zero here, because a hit
        // needs at least one number.
        pagamento.incasso += PREMIO_NETTO_AMBATA_SINGOLA * a / distinti * sulle_ruote;
        pagamento.vinto = true;
    }
    // Each ticket is paid on half of t and checked against ruota only, not gemella. Three hits pay
    // the terno plus three ambi, two hits pay one ambo, and fewer pay nothing.
    const double mezza_posta = t / 2;
    for (const Terzina& biglietto : ticket) {
        const int estratti = estratti_del_ticket(biglietto, ruota);
        if (estratti == 3) {
            pagamento.incasso +=
                (PREMIO_NETTO_TERNO_TERZINA + 3 * PREMIO_NETTO_AMBO_TERZINA) * mezza_posta;
            ++pagamento.terni;
            pagamento.vinto = true;
        } else if (estratti == 2) {
            pagamento.incasso += PREMIO_NETTO_AMBO_TERZINA * mezza_posta;
            ++pagamento.ambi;
            pagamento.vinto = true;
        }
    }
    return pagamento;
}

}  // namespace quirenza
