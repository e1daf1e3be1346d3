// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/registro/tabella_giocate.h"
#include "testi.h"

#include <algorithm>
#include <cmath>

namespace quirenza {

namespace {

// Written first so spreadsheet programs read the file as UTF-8 and show accented text correctly.
constexpr std::string_view BOM = "\xEF\xBB\xBF";
// Rows end in CR LF, the line ending spreadsheet programs expect in CSV.
constexpr std::string_view FINE_RIGA = "\r\n";
// Eleven columns: each data row in giocate_in_csv and the totals row must list their cells in this
// same order.
constexpr std::string_view INTESTAZIONE_CSV =
    "ID;Data;Ruota;Metodo;Colpi;Progressione;Giocato;Impegnato;Incasso;Netto;Stato";

// Two decimals with a decimal comma and no grouping: what an Italian spreadsheet reads as a
// number.
std::string decimale(double valore) {
    // NaN or infinity would otherwise print as text, so it becomes 0,00.
    if (!std::isfinite(valore)) valore = 0.0;
    std::string risultato = testi::numero("%.2f", valore);
    // A small negative such as -0.004 formats as "-0.00" with %.2f, and a negative zero would show
    // in the sheet.
    if (risultato == "-0.00") risultato = "0.00";
    // Only the decimal point changes, because there is no grouping: 12.5 gives "12.50", then
    // "12,50".
    for (char& c : risultato) {
        if (c == '.') c = ',';
    }
    return risultato;
}

// A text cell. One that a spreadsheet would take for a formula gets a leading apostrophe, which
// spreadsheets read as "this is text" and do not show.
std::string campo(std::string_view testo) {
    std::string valore(testo);
    // Covers a leading = + - @ tab or CR, so a ruota or profile text such as "-5" is written as
    // "'-5".
    if (!valore.empty() &&
        std::string_view("=+-@\t\r").find(valore.front()) != std::string_view::npos)
        valore.insert(valore.begin(), '\'');
    // Without a separator, quote or line break, the cell needs no quoting.
    if (valore.find_first_of(";\"\r\n") == std::string::npos) return valore;
    std::string quotato = "\"";
    for (const char c : valore) {
        // An inner quote is doubled, so a"b is written as "a""b".
        if (c == '"') quotato += '"';
        quotato += c;
    }
    return quotato + '"';
}

// A missing or non-finite amount counts as zero, so one bad row cannot turn a sum into NaN.
double finito(std::optional<double> valore) {
    return valore && std::isfinite(*valore) ? *valore : 0.0;
}

}  // namespace

// The stored state must equal STATO_IN_CORSO exactly; a missing state counts as not open.
bool giocata_aperta(const GiocataCrm& giocata) {
    return giocata.stato.value_or("") == STATO_IN_CORSO;
}

bool giocata_annullata(const GiocataCrm& giocata) {
    return giocata.stato.value_or("") == STATO_ANNULLATA;
}

// Tutte keeps every bet and Aperte keeps the open ones. Any other filter value keeps the bets that
// are not open, and that includes the annulled ones.
bool giocata_nel_filtro(const GiocataCrm& giocata, FiltroGiocate filtro) {
    return filtro == FiltroGiocate::Tutte ||
           (filtro == FiltroGiocate::Aperte) == giocata_aperta(giocata);
}

// Copies the kept bets, in the order they came.
std::vector<GiocataCrm> filtra_giocate(std::span<const GiocataCrm> giocate, FiltroGiocate filtro) {
    std::vector<GiocataCrm> tenute;
    for (const GiocataCrm& giocata : giocate) {
        if (giocata_nel_filtro(giocata, filtro)) tenute.push_back(giocata);
    }
    return tenute;
}

// Returns three amounts, all derived from the stored spend and the ticket's shot costs.
DenaroGiocata denaro_della_giocata(const GiocataCrm& giocata, const BigliettoGiocata& biglietto) {
    const double spesa = finito(giocata.spesa_accumulata);
    if (giocata_annullata(giocata)) return {};
    // A bet that is neither annulled nor open gives its whole accumulated spend as the first
    // amount and zero for the other two.
    if (!giocata_aperta(giocata)) return {spesa, 0.0, 0.0};
    // A missing shot or maximum counts as 1, and both are clamped to 1..1000 before they reach the
    // cost functions.
    const int colpo =
        static_cast<int>(std::clamp<std::int64_t>(giocata.colpo_attuale.value_or(1), 1, 1000));
    const int max_colpi =
        static_cast<int>(std::clamp<std::int64_t>(giocata.max_colpi.value_or(1), 1, 1000));
    // At shot 1 the whole spend stays in the first amount, and the third amount is costo_dei_colpi
    // from shot 2.
    if (colpo == 1) return {spesa, 0.0, costo_dei_colpi(biglietto, 2, max_colpi)};
    const double da_giocare = costo_del_colpo(biglietto, colpo);
    // Later shots move the current shot's cost out of the spend into the second amount: a spend of
    // 30 with a shot cost of 10 gives 20 and 10.
    return {spesa - da_giocare, da_giocare, costo_dei_colpi(biglietto, colpo, max_colpi)};
}

// Builds a temporary GiocataCrm from raw column values, so the same rules as denaro_della_giocata
// apply; its other members keep their defaults.
DenaroGiocata denaro_dai_conti(std::int64_t max_colpi, std::int64_t colpo_attuale, double spesa,
                               std::string stato, const BigliettoGiocata& biglietto) {
    GiocataCrm conti;
    conti.max_colpi = max_colpi;
    conti.colpo_attuale = colpo_attuale;
    conti.spesa_accumulata = spesa;
    conti.stato = std::move(stato);
    return denaro_della_giocata(conti, biglietto);
}

// Uses the derived money when the bet carries it, and otherwise the stored accumulated spend.
double giocato(const GiocataCrm& giocata) {
    return giocata.denaro ? giocata.denaro->giocato : finito(giocata.spesa_accumulata);
}

// Without derived money nothing counts as committed.
double impegnato(const GiocataCrm& giocata) {
    return giocata.denaro ? giocata.denaro->impegnato : 0.0;
}

TotaliGiocate totali_giocate(std::span<const GiocataCrm> giocate) {
    TotaliGiocate totali;
    for (const GiocataCrm& giocata : giocate) {
        // Annulled bets add nothing to any total.
        if (giocata_annullata(giocata)) continue;
        totali.spesa += giocato(giocata);
        totali.impegnato += impegnato(giocata);
        totali.incasso += finito(giocata.incasso);
    }
    totali.utile = totali.incasso - totali.spesa;
    // A percentage of what was spent: a spend of 200 with winnings of 250 gives utile 50 and roi
    // 25. A zero spend gives roi 0 instead of dividing by zero.
    totali.roi = totali.spesa > 0 ? totali.utile / totali.spesa * 100.0 : 0.0;
    return totali;
}

// Missing values print as 0, for example "Colpo 3 di 12".
std::string progressione_giocata(const GiocataCrm& giocata) {
    return "Colpo " + std::to_string(giocata.colpo_attuale.value_or(0)) + " di " +
           std::to_string(giocata.max_colpi.value_or(0));
}

namespace {

// Joins cells that are already formatted; text cells must have gone through campo first.
void aggiungi_riga(std::string& csv, std::span<const std::string> campi) {
    for (std::size_t i = 0; i < campi.size(); ++i) {
        if (i > 0) csv += ';';
        csv += campi[i];
    }
    csv += FINE_RIGA;
}

// Whole cents, as a cell prints them: the totals add what the rows show.
long long centesimi(double valore) {
    // Rounds to the nearest cent, so 2.5 gives 250; a non-finite value gives 0.
    return std::isfinite(valore) ? std::llround(valore * 100.0) : 0;
}

// Back to currency for printing: 1250 becomes 12.5, then "12,50".
std::string cella_in_centesimi(long long valore) {
    return decimale(static_cast<double>(valore) / 100.0);
}

// A bet's money cells in whole cents: played, still committed, won, and played against won.
struct CelleDenaro {
    long long giocato = 0;
    long long impegnato = 0;
    long long incasso = 0;
    // Negative when more was played than won.
    long long netto() const { return incasso - giocato; }
};

}  // namespace

std::string giocate_in_csv(std::span<const GiocataCrm> giocate) {
    std::string csv(BOM);
    csv += INTESTAZIONE_CSV;
    csv += FINE_RIGA;
    CelleDenaro somma;
    for (const GiocataCrm& giocata : giocate) {
        // Each amount is rounded to cents once, and that one value feeds both the row's cell and
        // the totals.
        const CelleDenaro celle{centesimi(giocato(giocata)), centesimi(impegnato(giocata)),
                                centesimi(finito(giocata.incasso))};
        // An annulled bet was never played: its money cells stay empty so no sum counts them.
        const bool annullata = giocata_annullata(giocata);
        const auto importo = [&](long long valore) {
            return annullata ? std::string() : cella_in_centesimi(valore);
        };
        // Keeps the totals row in line with totali_giocate, which also skips annulled bets.
        if (!annullata) {
            somma.giocato += celle.giocato;
            somma.impegnato += celle.impegnato;
            somma.incasso += celle.incasso;
        }
        // The id and the shot count are integers written without campo.
        const std::string campi[] = {
            std::to_string(giocata.id),
            campo(data_leggibile(giocata.data_inizio.value_or(""))),
            campo(giocata.ruota.value_or("")),
            campo(giocata.profilo.value_or("")),
            std::to_string(giocata.max_colpi.value_or(0)),
            campo(progressione_giocata(giocata)),
            importo(celle.giocato),
            importo(celle.impegnato),
            importo(celle.incasso),
            importo(celle.netto()),
            campo(giocata.stato.value_or("")),
        };
        aggiungi_riga(csv, campi);
    }
    // Same eleven cells as the header, with the label in the first cell and the note in the last.
    const std::string riga_totali[] = {"TOTALE",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       cella_in_centesimi(somma.giocato),
                                       cella_in_centesimi(somma.impegnato),
                                       cella_in_centesimi(somma.incasso),
                                       cella_in_centesimi(somma.netto()),
                                       "annullate escluse"};
    aggiungi_riga(csv, riga_totali);
    return csv;
}

}  // namespace quirenza
