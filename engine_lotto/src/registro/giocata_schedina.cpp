// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/registro/giocata_schedina.h"

#include "engine_lotto/formato_euro.h"
#include "testi.h"

namespace quirenza {

namespace {

// Joins the row's wheels with ", ", upper-cased and in the row's order. A row whose wheels equal
// ruote_tutte() exactly, order included, prints the single all-wheels label instead.
std::string ruote_unite(const RigaBiglietto& riga) {
    if (riga.ruote == ruote_tutte()) return "TUTTE (le 10 regionali)";
    std::string testo;
    for (const Ruota ruota : riga.ruote) {
        if (!testo.empty()) testo += ", ";
        testo += testi::maiuscolo(ruota.nome());
    }
    return testo;
}

// Lists the stakes in SORTI order, separated by " · ", skipping any stake that is zero or
// negative. An estratto stake with a fixed position prints as a determined extract with its
// ordinal. Every other stake prints the sort's name with its first byte upper-cased, followed by
// the amount.
std::string poste_unite(const RigaBiglietto& riga) {
    std::string testo;
    for (const Sorte sorte : SORTI) {
        if (riga.posta(sorte) <= 0.0) continue;
        if (!testo.empty()) testo += " · ";
        if (sorte == Sorte::estratto && riga.posizione) {
            testo += "Estratto determinato (";
            testo += std::to_string(*riga.posizione);
            testo += "º estratto)";
        } else {
            testo += testi::maiuscolo(nome_sorte(sorte).substr(0, 1));
            testo += nome_sorte(sorte).substr(1);
        }
        testo += ' ';
        testo += format_eur(riga.posta(sorte));
        testo += " €";
    }
    return testo;
}

}  // namespace

// The profile is a fixed title followed by each row's two-digit numbers joined with "-", one space
// between rows.
std::string profilo_della_schedina(const Biglietto& biglietto) {
    std::string profilo = "La Mia Schedina";
    for (const RigaBiglietto& riga : biglietto.righe)
        profilo.append(" ").append(testi::numeri_a_due_cifre(riga.numeri, "-"));
    return profilo;
}

// Prints three lines per row (numbers, wheels, stakes) and then the ticket's total cost.
std::string testo_della_schedina(const Biglietto& biglietto) {
    std::string testo = "🎫 LA MIA SCHEDINA\n";
    for (const RigaBiglietto& riga : biglietto.righe) {
        testo += "Numeri: " + testi::numeri_a_due_cifre(riga.numeri, " ") + "\n";
        testo += "Ruote: " + ruote_unite(riga) + "\n";
        testo += "Puntate: " + poste_unite(riga) + "\n";
    }
    testo += "💳 COSTO DEL BIGLIETTO: " + format_eur(biglietto.costo()) + " EUR\n";
    return testo;
}

Esito<GiocataDaRegistrare> giocata_della_schedina(const Biglietto& biglietto,
                                                  std::string data_inizio, int colpi,
                                                  Progressione progressione) {
    // Ticket problems are reported before the draw count is checked, so a ticket with both faults
    // shows only the ticket's problem.
    if (auto problema = problema_biglietto(biglietto)) return Errore{*problema};
    if (colpi < 1 || colpi > COLPI_MASSIMI_SCHEDINA)
        return Errore{"una schedina si registra per 1 a " + std::to_string(COLPI_MASSIMI_SCHEDINA) +
                      " estrazioni, non " + std::to_string(colpi)};
    // The bet is recorded on the first wheel the ticket plays. The profile and the printed slip
    // are derived from the same ticket.
    return GiocataDaRegistrare{std::move(data_inizio),
                               biglietto.ruote().front(),
                               profilo_della_schedina(biglietto),
                               colpi,
                               {biglietto, progressione},
                               testo_della_schedina(biglietto)};
}

// Adds costo_del_colpo for each draw from 1 to max_colpi, so a progression whose stakes change
// from draw to draw is counted draw by draw. The sum is 0 when max_colpi is below 1.
double costo_impegnato(const GiocataDaRegistrare& giocata) {
    double costo = 0.0;
    for (int colpo = 1; colpo <= giocata.max_colpi; ++colpo)
        costo += costo_del_colpo(giocata.biglietto, colpo);
    return costo;
}

}  // namespace quirenza
