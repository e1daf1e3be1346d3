// SPDX-License-Identifier: GPL-3.0-or-later
// A slip checked against one day's draws: its ticket read as the register reads it when it
// records the slip, each line at the stake printed on it, paid by the ticket's one payment.
#include "engine_lotto/registro/verifica_distinta.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "archivio/filtro_estrazioni.h"
#include "engine_lotto/archivio/date_estrazione.h"
#include "engine_lotto/biglietto.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/registro/distinta_letta.h"

namespace quirenza {

namespace {

constexpr std::string_view SEGNO_RUOTA = "Ruota:";

std::vector<std::string_view> righe(std::string_view testo) {
    std::vector<std::string_view> elenco;
    std::size_t inizio = 0;
    while (inizio <= testo.size()) {
        const auto fine = testo.find_first_of("\r\n", inizio);
        elenco.push_back(
            testo.substr(inizio, (fine == std::string_view::npos ? testo.size() : fine) - inizio));
        if (fine == std::string_view::npos) break;
        inizio = fine + 1;
    }
    return elenco;
}

std::string due_cifre(int numero) {
    char testo[8];
    std::snprintf(testo, sizeof testo, "%02d", numero);
    return testo;
}

std::string unisci(std::span<const int> numeri, std::string_view separatore) {
    std::string testo;
    for (std::size_t i = 0; i < numeri.size(); ++i) {
        if (i > 0) testo += separatore;
        testo += due_cifre(numeri[i]);
    }
    return testo;
}

std::string maiuscolo(std::string_view testo) {
    std::string risultato(testo);
    for (char& c : risultato)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return risultato;
}

std::optional<Cinquina> estrazione_del_giorno(Ruota ruota, std::chrono::year_month_day giorno,
                                              const std::string& db_path) {
    const StoricoCondiviso storico = LottoCacheManager().get_estrazioni_ruota(ruota, db_path);
    for (const Estrazione& estrazione : *storico) {
        if (estrazione.data == giorno) return estrazione.numeri;
    }
    return std::nullopt;
}

// The line's drawn numbers on one wheel, in the line's order.
std::vector<int> usciti(const RigaBiglietto& riga, const std::array<std::uint8_t, 5>& estratti) {
    std::vector<int> presi;
    for (const int numero : riga.numeri)
        if (std::ranges::count(estratti, numero) > 0) presi.push_back(numero);
    return presi;
}

// Whether the line plays the estratto alone, as the slip's ambata lines do.
bool solo_estratto(const RigaBiglietto& riga) {
    return std::ranges::all_of(SORTI, [&riga](Sorte sorte) {
        return sorte == Sorte::estratto || riga.posta(sorte) <= 0.0;
    });
}

// One paying line on one wheel, as the slip prints it: "Ambata su BARI (1,00 €): estratto 07
// → 5,17 €" or "Ticket [ 12 - 23 - 34 ] su BARI (1,00 €): ambo 12-23 → 38,33 €", named by the
// highest bet type it won.
std::string descrivi(const RigaBiglietto& riga, Ruota ruota,
                     const std::array<std::uint8_t, 5>& estratti, Sorte vinta, double vincita) {
    const std::string posta = " (" + format_eur(riga.costo()) + " €): ";
    const std::string premio = " → " + format_eur(vincita) + " €";
    const auto presi = usciti(riga, estratti);
    if (solo_estratto(riga)) {
        return "Ambata su " + maiuscolo(ruota.nome()) + posta +
               (presi.size() == 1 ? "estratto " : "estratti ") + unisci(presi, ", ") + premio;
    }
    return "Ticket [ " + unisci(riga.numeri, " - ") + " ] su " + maiuscolo(ruota.nome()) + posta +
           std::string(nome_sorte(vinta)) + " " + unisci(presi, "-") + premio;
}

// The paying lines in ticket order, each with the sum of its winning combinations on a wheel.
std::vector<std::string> dettaglio(const Biglietto& biglietto, const EstrazioniSerata& serata) {
    std::vector<std::string> righe_pagate;
    const auto vincite = dettaglio_vincite(biglietto, serata);
    for (std::size_t i = 0; i < vincite.size();) {
        const VincitaCombinazione& prima = vincite[i];
        double netto = 0.0;
        Sorte vinta = prima.sorte;
        for (;
             i < vincite.size() && vincite[i].riga == prima.riga && vincite[i].ruota == prima.ruota;
             ++i) {
            netto += vincite[i].netto;
            if (indice_sorte(vincite[i].sorte) > indice_sorte(vinta)) vinta = vincite[i].sorte;
        }
        righe_pagate.push_back(descrivi(biglietto.righe[prima.riga], prima.ruota,
                                        *serata.della(prima.ruota), vinta, netto));
    }
    return righe_pagate;
}

std::string nessuna_estrazione(Ruota ruota, Ruota della_distinta, std::string_view chiave) {
    return "nessuna estrazione di " + std::string(ruota.nome()) +
           (ruota == della_distinta.gemella() ? " (ruota gemella)" : "") + " il " +
           data_leggibile(chiave) + " nell'archivio";
}

// The date as typed, in any form the archive reads, as its date key; or why it is not one.
Esito<std::string> chiave_della_data(std::string_view data) {
    const auto chiave = leggi_data_estrazione(data);
    if (!chiave) {
        return Errore{"data non valida: \"" + std::string(data) + "\" (usare " +
                      std::string(FORMATO_DATA_ESTRAZIONE) + ")"};
    }
    return *chiave;
}

}  // namespace

std::optional<Ruota> ruota_della_distinta(std::string_view testo) {
    for (std::string_view riga : righe(testo)) {
        const auto inizio = riga.find_first_not_of(" \t");
        if (inizio == std::string_view::npos || !riga.substr(inizio).starts_with(SEGNO_RUOTA))
            continue;
        riga.remove_prefix(inizio + SEGNO_RUOTA.size());
        const auto parola = riga.find_first_not_of(' ');
        if (parola == std::string_view::npos) return std::nullopt;
        const auto fine =
            riga.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", parola);
        return Ruota::da_testo(
            riga.substr(parola, fine == std::string_view::npos ? riga.npos : fine - parola));
    }
    return std::nullopt;
}

Esito<VerificaDistinta> verifica_biglietto(const Biglietto& biglietto, Ruota ruota,
                                           std::string_view data, const std::string& db_path) {
    const auto chiave = chiave_della_data(data);
    if (!chiave) return chiave.errore();
    const auto giorno = giorno_della_chiave(chiave.valore());
    EstrazioniSerata serata;
    // The wheel, then every other wheel the ticket plays; the first one missing is named. The
    // twin is shown beside the result, and needed only when the ticket plays it, as the
    // register settles a bet on the draws of the wheels its ticket plays.
    std::vector<Ruota> ruote = {ruota};
    for (const Ruota altra : biglietto.ruote())
        if (std::ranges::count(ruote, altra) == 0) ruote.push_back(altra);
    for (const Ruota dove : ruote) {
        const auto estratti = estrazione_del_giorno(dove, giorno, db_path);
        if (!estratti) return Errore{nessuna_estrazione(dove, ruota, chiave.valore())};
        serata.imposta(dove, *estratti);
    }
    if (serata.della(ruota.gemella()) == nullptr)
        if (const auto estratti = estrazione_del_giorno(ruota.gemella(), giorno, db_path))
            serata.imposta(ruota.gemella(), *estratti);

    VerificaDistinta verifica;
    verifica.data = chiave.valore();
    verifica.ruota = std::string(ruota.nome());
    verifica.ruota_gemella = std::string(ruota.gemella().nome());
    verifica.estratti_ruota = *serata.della(ruota);
    if (const auto* gemella = serata.della(ruota.gemella())) verifica.estratti_gemella = *gemella;
    verifica.costo = biglietto.costo();
    verifica.giocate_lette = static_cast<int>(biglietto.righe.size());
    verifica.vincita = paga_biglietto(biglietto, serata).netto;
    verifica.dettaglio = dettaglio(biglietto, serata);
    return verifica;
}

Esito<VerificaDistinta> verifica_distinta(std::string_view testo, std::string_view data,
                                          std::optional<Ruota> ruota, const std::string& db_path) {
    if (!ruota) ruota = ruota_della_distinta(testo);
    if (!ruota) return Errore{"la distinta non indica la ruota (riga \"Ruota:\"): sceglierla"};
    if (const auto chiave = chiave_della_data(data); !chiave) return chiave.errore();
    const auto biglietto = leggi_biglietto_stampato(testo, ruota);
    if (!biglietto) return biglietto.errore();
    return verifica_biglietto(biglietto.valore(), *ruota, data, db_path);
}

}  // namespace quirenza
