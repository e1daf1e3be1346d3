// SPDX-License-Identifier: GPL-3.0-or-later
// A slip checked against one day's draws: the fixed numbers and tickets as the register reads
// them, each leg at the stake printed on its line, paid by the same rule as a register shot.
#include "engine_lotto/registro/verifica_distinta.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "archivio/filtro_estrazioni.h"
#include "engine_lotto/archivio/date_estrazione.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/pagamento_colpo.h"
#include "engine_lotto/registro/distinta_letta.h"
#include "engine_lotto/registro/motore_registro.h"

namespace quirenza {

namespace {

constexpr std::string_view SEGNO_RUOTA = "Ruota:";
constexpr std::string_view SEGNO_AMBATA = "-> [";
constexpr std::string_view SEGNO_FISSI = "PERNI FISSI:";

// One leg of the slip as printed: the ambata ticket (no `ticket`) or a three-number ticket.
struct Gamba {
    double posta = 0.0;
    std::optional<Terzina> ticket;
};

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

bool contiene(std::string_view riga, std::string_view segno) {
    return riga.find(segno) != std::string_view::npos;
}

// Ticket lines are those the register's reader takes; ambata lines carry "-> [" and a stake.
std::optional<Gamba> gamba_della_riga(std::string_view riga) {
    if (contiene(riga, SEGNO_FISSI)) return std::nullopt;
    const auto posta = posta_della_riga(riga);
    if (!posta) return std::nullopt;
    const DistintaLetta letta = MotoreRegistro::leggi_distinta(riga);
    if (!letta.ticket.empty()) return Gamba{*posta, letta.ticket.front()};
    if (contiene(riga, SEGNO_AMBATA) && !contiene(riga, "Ticket")) return Gamba{*posta, {}};
    return std::nullopt;
}

std::string due_cifre(int numero) {
    char testo[8];
    std::snprintf(testo, sizeof testo, "%02d", numero);
    return testo;
}

std::string unisci(const std::vector<int>& numeri, std::string_view separatore) {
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

// The one place where a leg is paid: the shot payment of the register and the backtest.
double paga_gamba(const Gamba& gamba, std::span<const int> fissi, const NumeriEstratti& estratti) {
    const NumeriEstratti nessuno;
    if (gamba.ticket)
        return paga_colpo({}, {&*gamba.ticket, 1}, estratti, nessuno, 0.0, gamba.posta).incasso;
    return paga_colpo(fissi, {}, estratti, nessuno, gamba.posta, 0.0).incasso;
}

std::vector<int> usciti(std::span<const int> numeri, const NumeriEstratti& estratti) {
    std::vector<int> presi;
    for (const int numero : numeri) {
        if (estratti.contiene(numero) &&
            std::find(presi.begin(), presi.end(), numero) == presi.end())
            presi.push_back(numero);
    }
    return presi;
}

std::string descrivi(const Gamba& gamba, std::span<const int> fissi, std::string_view ruota,
                     const NumeriEstratti& estratti, double vincita) {
    const std::string posta = " (" + format_eur(gamba.posta) + " €): ";
    const std::string premio = " → " + format_eur(vincita) + " €";
    if (!gamba.ticket) {
        const auto presi = usciti(fissi, estratti);
        return "Ambata su " + maiuscolo(ruota) + posta +
               (presi.size() == 1 ? "estratto " : "estratti ") + unisci(presi, ", ") + premio;
    }
    const Terzina& t = *gamba.ticket;
    const auto presi = usciti(t, estratti);
    return "Ticket [ " + unisci(std::vector<int>(t.begin(), t.end()), " - ") + " ] su " +
           maiuscolo(ruota) + posta + (presi.size() == 3 ? "terno " : "ambo ") +
           unisci(presi, "-") + premio;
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

Esito<VerificaDistinta> verifica_distinta(std::string_view testo, std::string_view data,
                                          std::optional<Ruota> ruota, const std::string& db_path) {
    if (!ruota) ruota = ruota_della_distinta(testo);
    if (!ruota) return Errore{"la distinta non indica la ruota (riga \"Ruota:\"): sceglierla"};
    const std::string_view nome = ruota->nome();
    const std::string_view gemella = ruota->gemella().nome();
    const auto chiave = leggi_data_estrazione(data);
    if (!chiave) {
        return Errore{"data non valida: \"" + std::string(data) + "\" (usare " +
                      std::string(FORMATO_DATA_ESTRAZIONE) + ")"};
    }
    const auto giorno = giorno_della_chiave(*chiave);
    const std::string il_giorno = " il " + data_leggibile(*chiave) + " nell'archivio";
    const auto della_ruota = estrazione_del_giorno(*ruota, giorno, db_path);
    if (!della_ruota) return Errore{"nessuna estrazione di " + std::string(nome) + il_giorno};
    const auto della_gemella = estrazione_del_giorno(ruota->gemella(), giorno, db_path);
    if (!della_gemella) {
        return Errore{"nessuna estrazione di " + std::string(gemella) + " (ruota gemella)" +
                      il_giorno};
    }

    VerificaDistinta verifica;
    verifica.data = *chiave;
    verifica.ruota = std::string(nome);
    verifica.ruota_gemella = std::string(gemella);
    verifica.estratti_ruota = *della_ruota;
    verifica.estratti_gemella = *della_gemella;
    const NumeriEstratti sulla_ruota(*della_ruota);
    const NumeriEstratti sulla_gemella(*della_gemella);
    const std::vector<int> fissi = MotoreRegistro::leggi_distinta(testo).fissi;
    // As printed, the first ambata line plays the wheel and the second the twin.
    int ambate = 0;
    for (const std::string_view riga : righe(testo)) {
        const auto gamba = gamba_della_riga(riga);
        if (!gamba || (!gamba->ticket && (fissi.empty() || ambate == 2))) continue;
        const bool gioca_la_gemella = !gamba->ticket && ambate++ == 1;
        const NumeriEstratti& estratti = gioca_la_gemella ? sulla_gemella : sulla_ruota;
        const std::string_view ruota_gamba = gioca_la_gemella ? gemella : nome;
        verifica.costo += gamba->posta;
        ++verifica.giocate_lette;
        const double vincita = paga_gamba(*gamba, fissi, estratti);
        if (vincita <= 0.0) continue;
        verifica.vincita += vincita;
        verifica.dettaglio.push_back(descrivi(*gamba, fissi, ruota_gamba, estratti, vincita));
    }
    if (verifica.giocate_lette == 0) {
        return Errore{
            "la distinta non contiene giocate leggibili: nessuna riga di ambata o ticket "
            "con la posta in euro"};
    }
    return verifica;
}

}  // namespace quirenza
