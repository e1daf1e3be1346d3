// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/statistiche/testi_biglietto.h"

#include <algorithm>
#include <cmath>

#include "engine_lotto/formato_euro.h"
#include "testi.h"

namespace quirenza {

namespace {

// The pieces one after the other. GCC 12 warns falsely (-Wrestrict) on some chains of + over
// temporary strings; appending each piece avoids them.
template <class... Pezzi>
std::string unisci(const Pezzi&... pezzi) {
    std::string testo;
    (testo.append(std::string_view(pezzi)), ...);
    return testo;
}

std::string euro(double importo) {
    return format_eur(importo) + " €";
}

// A whole count with the thousands marked: 7.147.
std::string intero(double valore) {
    // Rounds first, then cuts the last three characters of the money format, which leaves the
    // whole part as in the example above.
    const std::string testo = format_eur(std::round(valore));
    return testo.substr(0, testo.size() - 3);
}

// Changes every dot to a comma, because the printf formats used with it write a decimal dot.
std::string con_virgola(std::string testo) {
    std::ranges::replace(testo, '.', ',');
    return testo;
}

// A chance with its first two significant digits: 1,5 %, 0,017 %.
std::string percentuale(double probabilita) {
    // The decimals are 1 - floor(log10(percent)), clamped to 1..12. A probability of 0.015 gives
    // 1.5 %, floor 0, 1 decimal, "1,5 %". A probability of 0.00017 gives 0.017 %, floor -2, 3
    // decimals, "0,017 %". A value of 25 gives 0 decimals, clamped up to 1. A zero or negative
    // value returns early, before log10.
    const double valore = probabilita * 100.0;
    if (valore <= 0.0) return "0 %";
    const int decimali = std::clamp(1 - static_cast<int>(std::floor(std::log10(valore))), 1, 12);
    const std::string formato = "%." + std::to_string(decimali) + "f";
    return con_virgola(testi::numero(formato.c_str(), valore)) + " %";
}

// The sign is always shown, with one decimal: -20 becomes "-20,0 %".
std::string percentuale_con_segno(double valore) {
    return con_virgola(testi::numero("%+.1f", valore)) + " %";
}

// "1 volta su 69", for a chance small enough to read that way.
std::string una_volta_su(double probabilita) {
    // Empty for chances that are zero or above one half. A chance of 0.0145 gives 1 / 0.0145 ≈
    // 68.97, which intero rounds to 69.
    if (probabilita <= 0.0 || probabilita > 0.5) return {};
    return " (1 volta su " + intero(1.0 / probabilita) + ")";
}

std::string con_maiuscola(std::string testo) {
    // Shifts the first byte by the ASCII distance between cases, so it assumes the text starts
    // with a lowercase ASCII letter.
    if (!testo.empty()) testo[0] = static_cast<char>(testo[0] - 'a' + 'A');
    return testo;
}

// A determined extract is named as such, whatever its sort.
std::string nome_quota(const QuotaSorte& quota) {
    return quota.determinato ? "estratto determinato" : std::string(nome_sorte(quota.sorte));
}

// 2026-03-05 as 05/03/2026.
std::string giorno_mese_anno(const std::string& data) {
    // Anything other than ten characters comes back unchanged.
    if (data.size() != 10) return data;
    return data.substr(8, 2) + "/" + data.substr(5, 2) + "/" + data.substr(0, 4);
}

// True when any row has a positive stake on the sort.
bool gioca(const Biglietto& biglietto, Sorte sorte) {
    return std::ranges::any_of(biglietto.righe,
                               [sorte](const RigaBiglietto& r) { return r.posta(sorte) > 0.0; });
}

}  // namespace

std::string testo_quote_biglietto(const QuoteBiglietto& quote) {
    std::string testo = "Costo del biglietto: " + euro(quote.costo) + "\n";
    testo += "Vince qualcosa in un'estrazione: " + percentuale(quote.probabilita_vincita) +
             una_volta_su(quote.probabilita_vincita) + "\n";
    for (const QuotaSorte& quota : quote.per_sorte)
        testo += unisci("• ", con_maiuscola(nome_quota(quota)), " ", euro(quota.posta),
                        ": vince il ", percentuale(quota.probabilita_vincita), ", rende ",
                        euro(quota.rendimento_netto_per_100), " su 100 €\n");
    // "(al più)" marks the figures as an upper bound when the odds are not exact. The expected
    // loss per draw is the cost minus the expected net win.
    testo += unisci("Rendimento atteso", quote.esatte ? "" : " (al più)", ": ",
                    euro(quote.rendimento_netto_per_100()), " netti su 100 € giocati\n",
                    "Perdita attesa: ", euro(quote.costo - quote.vincita_netta_attesa),
                    " a estrazione (in media, secondo le probabilità reali del gioco)");
    return testo;
}

std::string testo_verifica_biglietto(const VerificaBiglietto& verifica) {
    std::string testo = "Estrazioni del " + giorno_mese_anno(verifica.data) + "\n";
    for (const auto& [ruota, numeri] : verifica.estrazioni)
        testo += unisci(testi::maiuscolo(ruota.nome()), ": ",
                        testi::numeri_a_due_cifre(numeri, " "), "\n");
    testo += "\n";
    // One line per winning combination, naming the wheel it won on.
    for (const VincitaCombinazione& vincita : verifica.dettaglio) {
        const std::string sorte =
            vincita.determinato ? "estratto determinato" : std::string(nome_sorte(vincita.sorte));
        testo += unisci(con_maiuscola(sorte), " ", testi::numeri_a_due_cifre(vincita.numeri, "-"),
                        " su ", testi::maiuscolo(vincita.ruota.nome()), " → ", euro(vincita.lordo),
                        " lordi, ", euro(vincita.netto), " netti\n");
    }
    if (verifica.tetto_applicato)
        testo +=
            "Le vincite superano il massimo pagato per un biglietto: il pagamento è "
            "ridotto a quel massimo.\n";
    // With no winning combination there is no total line, only the cost.
    if (verifica.dettaglio.empty())
        return testo + "Nessuna vincita (costo " + euro(verifica.costo) + ")";
    return testo + "\nVincita: " + euro(verifica.vincita_lorda) + " lordi, " +
           euro(verifica.vincita_netta) + " netti (costo " + euro(verifica.costo) + ")";
}

std::string testo_storico_biglietto(const Biglietto& biglietto, const StoricoBiglietto& storico) {
    // Returning here means an empty dal or al never reaches the date formatting.
    if (storico.estrazioni == 0)
        return "Nessuna estrazione in archivio con tutte le ruote del biglietto nel periodo "
               "scelto.";
    std::string testo = "Se l'avessi giocata dal " + giorno_mese_anno(storico.dal) + " al " +
                        giorno_mese_anno(storico.al) + ": " + intero(storico.estrazioni) +
                        (storico.estrazioni == 1 ? " estrazione\n" : " estrazioni\n");
    testo += "Giocati " + euro(storico.giocato) + ", vinti " + euro(storico.vinto_netto) +
             " netti (" + euro(storico.vinto_lordo) + " lordi): ROI " +
             percentuale_con_segno(storico.roi()) + "\n";
    testo += "Combinazioni vincenti:\n";
    // Only the sorts the ticket actually stakes on are listed.
    for (const Sorte sorte : SORTI) {
        if (!gioca(biglietto, sorte)) continue;
        const int combinazioni = storico.combinazioni_vincenti[indice_sorte(sorte)];
        const int serate = storico.serate_vincenti_sorte[indice_sorte(sorte)];
        testo += unisci("  ", nome_sorte(sorte), " ", intero(combinazioni));
        // The evenings are shown only when the sort won at least once.
        if (combinazioni > 0)
            testo += unisci(" in ", intero(serate), serate == 1 ? " serata" : " serate");
        testo += "\n";
    }
    testo += unisci("Il caso, in media", storico.attese_esatte ? "" : " (al più)", ": ",
                    euro(storico.atteso_netto), " netti (ROI ",
                    percentuale_con_segno(storico.roi_atteso()), "), scarto tipico ± ",
                    euro(storico.deviazione_netta));
    // The distance from chance in typical deviations: 60 won, 80 expected and a deviation of 10
    // give -2, printed as "2,0 scarti tipici sotto". A zero deviation skips this sentence and
    // avoids the division.
    if (storico.deviazione_netta > 0.0) {
        const double scarti =
            (storico.vinto_netto - storico.atteso_netto) / storico.deviazione_netta;
        testo += unisci("\nIl risultato sta ", con_virgola(testi::numero("%.1f", std::abs(scarti))),
                        " scarti tipici ", scarti >= 0 ? "sopra" : "sotto", " l'attesa del caso.");
    }
    // Singular and plural wording for the skipped evenings, and nothing when there are none.
    if (storico.serate_incomplete == 1)
        testo += "\nNon contata 1 serata senza l'estrazione di ogni ruota del biglietto.";
    else if (storico.serate_incomplete > 1)
        testo += unisci("\nNon contate ", intero(storico.serate_incomplete),
                        " serate senza l'estrazione di ogni ruota del biglietto.");
    return testo;
}

}  // namespace quirenza
