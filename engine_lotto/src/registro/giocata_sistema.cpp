// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/registro/giocata_sistema.h"

#include "engine_lotto/formato_euro.h"
#include "engine_lotto/registro/giocata_schedina.h"
#include "testi.h"

namespace quirenza {

// A system with a guarantee is named plainly, and one without is named integral. The guaranteed
// sort is stored counting from 1, while Sorte counts from 0, hence the subtraction.
std::string profilo_del_sistema(const sistemi::Sistema& sistema) {
    std::string profilo = sistema.garanzia ? "Sistema " : "Sistema integrale ";
    profilo += testi::numeri_a_due_cifre(sistema.numeri, "-");
    profilo += " a " + std::to_string(sistema.classe);
    if (sistema.garanzia) {
        profilo += ", ";
        profilo += nome_sorte(static_cast<Sorte>(sistema.garanzia->sorte - 1));
        profilo += " se escono " + std::to_string(sistema.garanzia->se_escono);
    }
    return profilo;
}

Esito<GiocataDaRegistrare> giocata_del_sistema(const sistemi::Sistema& sistema,
                                               const sistemi::Poste& poste,
                                               std::span<const Ruota> ruote,
                                               std::string data_inizio, int colpi) {
    // The checks run from cheapest to dearest: wheels first, then stakes, then the cost of the
    // built ticket, then the draw count.
    if (ruote.empty()) return Errore{"scegli almeno una ruota"};
    if (auto problema = sistemi::problema_puntate(sistema.classe, poste, ruote))
        return Errore{*problema};
    const Biglietto biglietto = sistemi::biglietto_del_sistema(sistema, poste, ruote);
    // The 1e-9 margin keeps a cost that equals the cap, but comes out a hair above it through
    // floating-point sums, from being rejected.
    if (biglietto.costo() > LIMITI_GIOCO.costo_massimo_biglietto + 1e-9)
        return Errore{"il sistema costa " + format_eur(biglietto.costo()) + " €, oltre i " +
                      format_eur(LIMITI_GIOCO.costo_massimo_biglietto) +
                      " € che si giocano su un biglietto: riduci le poste o i numeri"};
    if (colpi < 1 || colpi > COLPI_MASSIMI_SCHEDINA)
        return Errore{"un sistema si registra per 1 a " + std::to_string(COLPI_MASSIMI_SCHEDINA) +
                      " estrazioni, non " + std::to_string(colpi)};
    // The stakes stay fixed on every draw. Most of the schedina checks have already passed here;
    // only its ticket check is new.
    auto giocata =
        giocata_della_schedina(biglietto, std::move(data_inizio), colpi, Progressione::fissa);
    if (!giocata) return giocata.errore();
    GiocataDaRegistrare del_sistema = std::move(giocata).valore();
    // The generic profile and slip are replaced with the system's own, while the wheel, draws and
    // ticket are kept.
    del_sistema.profilo = profilo_del_sistema(sistema);
    del_sistema.distinta = "🧮 " + sistemi::testo_per_ricevitoria(sistema, poste, ruote);
    return del_sistema;
}

}  // namespace quirenza
