// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/registro/poste_colpo.h"

#include "engine_lotto/formato_euro.h"
#include "engine_lotto/pianificazione/piano_spesa.h"
#include "engine_lotto/registro/motore_registro.h"

namespace quirenza {

namespace {

constexpr double POSTA_PREDEFINITA = 1.0;
constexpr std::string_view RIGA_COSTO_PRIMO_COLPO = "💳 COSTO EFFETTIVO 1ª GIOCATA:";

// The amount inside "Ambo (0,50€)" or "Terno (0,50€)", when the line prints it.
void sostituisci_meta(std::string& riga, std::string_view apertura, const std::string& importo) {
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

PosteColpo poste_del_colpo(const DistintaLetta& distinta, int colpo) {
    return {posta_scalata(distinta.posta_ambata.value_or(POSTA_PREDEFINITA), colpo),
            posta_scalata(distinta.posta_ticket.value_or(POSTA_PREDEFINITA), colpo)};
}

double costo_del_colpo(const DistintaLetta& distinta, int colpo) {
    return costo_colpo_scalato(distinta.posta_ambata.value_or(POSTA_PREDEFINITA),
                               distinta.posta_ticket.value_or(POSTA_PREDEFINITA),
                               static_cast<int>(distinta.ticket.size()), colpo);
}

std::string distinta_al_colpo(std::string_view distinta, int colpo) {
    const DistintaLetta letta = MotoreRegistro::leggi_distinta(distinta);
    const PosteColpo poste = poste_del_colpo(letta, colpo);
    const double costo = costo_del_colpo(letta, colpo);
    std::string testo;
    std::size_t inizio = 0;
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
