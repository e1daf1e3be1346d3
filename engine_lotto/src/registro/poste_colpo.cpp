// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/registro/poste_colpo.h"

#include "engine_lotto/formato_euro.h"
#include "engine_lotto/registro/distinta_letta.h"

namespace quirenza {

namespace {

// Only the line with this prefix is rewritten in full, to show the given draw's actual cost.
constexpr std::string_view RIGA_COSTO_PRIMO_COLPO = "💳 COSTO EFFETTIVO 1ª GIOCATA:";

// The amount inside "Ambo (0,50€)" or "Terno (0,50€)", when the line prints it.
void sostituisci_meta(std::string& riga, std::string_view apertura, const std::string& importo) {
    // Replaces only the text between the opening and the next "€)". If either is missing, the line
    // stays as it is.
    const auto inizio = riga.find(apertura);
    if (inizio == std::string::npos) return;
    const auto da = inizio + apertura.size();
    const auto a = riga.find("€)", da);
    if (a == std::string::npos) return;
    riga.replace(da, a - da, importo);
}

std::string riga_al_colpo(std::string_view riga, const PosteColpo& poste, double costo, int colpo) {
    if (riga.starts_with(RIGA_COSTO_PRIMO_COLPO)) {
        return "💳 COSTO EFFETTIVO COLPO " + std::to_string(colpo) + ": " + format_eur(costo) + " €";
    }
    const RigaDistinta tipo = tipo_riga_distinta(riga);
    const auto tratto = tratto_della_posta(riga);
    std::string nuova(riga);
    // Lines other than ambata and ticket lines, and those without a stake span, are copied
    // unchanged.
    if (!tratto || (tipo != RigaDistinta::Ambata && tipo != RigaDistinta::Ticket)) return nuova;
    const double posta = tipo == RigaDistinta::Ticket ? poste.ticket : poste.ambata;
    // The halves come after the stake: replacing them first keeps the stake's offset valid.
    if (tipo == RigaDistinta::Ticket) {
        const std::string meta = format_eur(posta / 2);
        sostituisci_meta(nuova, "Ambo (", meta);
        sostituisci_meta(nuova, "Terno (", meta);
    }
    nuova.replace(tratto->inizio, tratto->lunghezza, format_eur(posta));
    return nuova;
}

}  // namespace

// The first row with an estratto stake sets the ambata stake. The first row with an ambo stake
// sets the ticket stake as that row's whole cost, ambo plus terno. Either stays 0 if no row
// matches.
PosteColpo poste_del_colpo(const BigliettoGiocata& biglietto, int colpo) {
    PosteColpo poste;
    for (const RigaBiglietto& riga : biglietto_del_colpo(biglietto, colpo).righe) {
        if (poste.ambata == 0.0 && riga.posta(Sorte::estratto) > 0.0)
            poste.ambata = riga.posta(Sorte::estratto);
        if (poste.ticket == 0.0 && riga.posta(Sorte::ambo) > 0.0) poste.ticket = riga.costo();
    }
    return poste;
}

std::string distinta_al_colpo(std::string_view distinta, const BigliettoGiocata& biglietto,
                              int colpo) {
    const PosteColpo poste = poste_del_colpo(biglietto, colpo);
    const double costo = costo_del_colpo(biglietto, colpo);
    std::string testo;
    std::size_t inizio = 0;
    // Splits only on "\n" and puts each one back, so the line count is kept and any "\r" stays at
    // its line's end.
    while (inizio <= distinta.size()) {
        const auto fine = distinta.find('\n', inizio);
        const auto lunghezza = (fine == std::string_view::npos ? distinta.size() : fine) - inizio;
        testo += riga_al_colpo(distinta.substr(inizio, lunghezza), poste, costo, colpo);
        if (fine == std::string_view::npos) break;
        testo += '\n';
        inizio = fine + 1;
    }
    return testo;
}

}  // namespace quirenza
