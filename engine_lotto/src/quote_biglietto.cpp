// SPDX-License-Identifier: GPL-3.0-or-later
// Odds by counting: on one wheel only the drawn numbers that the ticket plays there matter, so
// each subset of those numbers (at most five of them, and their positions when an estratto is
// played on a position) is one outcome, weighted by the ways of drawing the rest of the five
// among the numbers the wheel's lines do not play. Wheels played by the same lines share one
// count; the wheels are independent, so their outcomes combine by product, and only a ticket
// whose win cap can bind needs the combined outcomes one by one.
#include "engine_lotto/quote_biglietto.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine_lotto/numeri_lotto.h"

namespace quirenza {

namespace {

constexpr int NUMERI_IN_GIOCO = NUMERO_MASSIMO;
constexpr int NUMERI_ESTRATTI = 5;
// Beyond this many combined outcomes the cap's effect is not counted (see `esatte`).
constexpr std::size_t USCITE_MASSIME = std::size_t{1} << 20;

// One outcome of a draw: what it pays and how likely it is.
struct Uscita {
    double lordo = 0.0;
    double netto = 0.0;
    double probabilita = 0.0;
};

bool stesso_importo(double a, double b) {
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(a));
}

// Outcomes that pay the same become one.
void unisci_uguali(std::vector<Uscita>& uscite) {
    std::ranges::sort(uscite, [](const Uscita& a, const Uscita& b) {
        return a.lordo != b.lordo ? a.lordo < b.lordo : a.netto < b.netto;
    });
    std::size_t scritte = 0;
    for (const Uscita& uscita : uscite) {
        if (scritte > 0 && stesso_importo(uscite[scritte - 1].lordo, uscita.lordo) &&
            stesso_importo(uscite[scritte - 1].netto, uscita.netto)) {
            uscite[scritte - 1].probabilita += uscita.probabilita;
            continue;
        }
        uscite[scritte++] = uscita;
    }
    uscite.resize(scritte);
}

// What one wheel pays, over every draw of its five numbers.
struct DistribuzioneRuota {
    std::vector<Uscita> uscite;
    double probabilita_nulla = 0.0;
    std::array<double, SORTI.size()> senza_sorte{};  // chance that no combination of a type wins
    double massimo_lordo = 0.0;

    double media_lorda() const {
        return media([](const Uscita& u) { return u.lordo; });
    }
    double media_netta() const {
        return media([](const Uscita& u) { return u.netto; });
    }
    double varianza_netta() const {
        const double m = media_netta();
        return media([m](const Uscita& u) { return (u.netto - m) * (u.netto - m); });
    }

private:
    double media(const auto& valore) const {
        double somma = 0.0;
        for (const Uscita& uscita : uscite)
            somma += uscita.probabilita * valore(uscita);
        return somma;
    }
};

// Counts one wheel's outcomes for `righe`, the lines that play it (each with all its wheels,
// since the stake is spread over them).
class ContaRuota {
public:
    ContaRuota(Ruota ruota, Biglietto righe) : ruota_(ruota), righe_(std::move(righe)) {
        for (const RigaBiglietto& riga : righe_.righe) {
            for (const int numero : riga.numeri)
                if (std::ranges::find(giocati_, numero) == giocati_.end())
                    giocati_.push_back(numero);
            posizioni_contano_ |= riga.posizione && riga.posta(Sorte::estratto) > 0.0;
        }
        for (int numero = NUMERO_MINIMO; riempitivi_.size() < NUMERI_ESTRATTI; ++numero)
            if (std::ranges::find(giocati_, numero) == giocati_.end())
                riempitivi_.push_back(static_cast<std::uint8_t>(numero));
        senza_tetto_.vincita_massima_biglietto = std::numeric_limits<double>::infinity();
    }

    DistribuzioneRuota conta() {
        scegli(0);
        unisci_uguali(distribuzione_.uscite);
        return std::move(distribuzione_);
    }

private:
    // Every subset of the played numbers of at most five, by increasing index.
    void scegli(std::size_t da) {
        piazza_o_valuta();
        if (scelti_.size() == NUMERI_ESTRATTI) return;
        for (std::size_t i = da; i < giocati_.size(); ++i) {
            scelti_.push_back(giocati_[i]);
            scegli(i + 1);
            scelti_.pop_back();
        }
    }

    void piazza_o_valuta() {
        const int presi = static_cast<int>(scelti_.size());
        const double modi = combinazioni(NUMERI_IN_GIOCO - static_cast<int>(giocati_.size()),
                                         NUMERI_ESTRATTI - presi);
        if (modi == 0.0) return;
        const double probabilita = modi / combinazioni(NUMERI_IN_GIOCO, NUMERI_ESTRATTI);
        estrazione_.fill(0);
        if (!posizioni_contano_) {
            for (std::size_t i = 0; i < scelti_.size(); ++i)
                estrazione_[i] = static_cast<std::uint8_t>(scelti_[i]);
            valuta(probabilita);
            return;
        }
        // Every placement of the drawn numbers on the five positions is equally likely.
        double piazzamenti = 1.0;
        for (int i = 0; i < presi; ++i)
            piazzamenti *= NUMERI_ESTRATTI - i;
        piazza(0, probabilita / piazzamenti);
    }

    void piazza(std::size_t quale, double probabilita) {
        if (quale == scelti_.size()) {
            valuta(probabilita);
            return;
        }
        for (auto& posto : estrazione_) {
            if (posto != 0) continue;
            posto = static_cast<std::uint8_t>(scelti_[quale]);
            piazza(quale + 1, probabilita);
            posto = 0;
        }
    }

    // The free positions take numbers the wheel's lines do not play.
    void valuta(double probabilita) {
        std::array<std::uint8_t, NUMERI_ESTRATTI> completa = estrazione_;
        std::size_t riempitivo = 0;
        for (auto& posto : completa)
            if (posto == 0) posto = riempitivi_[riempitivo++];
        EstrazioniSerata serata;
        serata.imposta(ruota_, completa);
        const PagamentoBiglietto pagamento = paga_biglietto(righe_, serata, senza_tetto_);
        distribuzione_.uscite.push_back({pagamento.lordo, pagamento.netto, probabilita});
        if (!pagamento.vinto()) distribuzione_.probabilita_nulla += probabilita;
        for (const Sorte sorte : SORTI)
            if (pagamento.vincenti(sorte) == 0)
                distribuzione_.senza_sorte[indice_sorte(sorte)] += probabilita;
        distribuzione_.massimo_lordo = std::max(distribuzione_.massimo_lordo, pagamento.lordo);
    }

    Ruota ruota_;
    Biglietto righe_;
    std::vector<int> giocati_;
    std::vector<std::uint8_t> riempitivi_;
    bool posizioni_contano_ = false;
    LimitiGioco senza_tetto_;
    std::vector<int> scelti_;
    std::array<std::uint8_t, NUMERI_ESTRATTI> estrazione_{};
    DistribuzioneRuota distribuzione_;
};

// A wheel's distribution and how many wheels of the ticket share it.
struct GruppoRuote {
    DistribuzioneRuota distribuzione;
    int ruote = 0;
};

// Wheels played by the same lines pay alike: one count serves them all.
std::vector<GruppoRuote> gruppi_di_ruote(const Biglietto& biglietto) {
    std::map<std::vector<std::size_t>, std::pair<Ruota, int>> per_righe;
    for (const Ruota ruota : biglietto.ruote()) {
        std::vector<std::size_t> righe;
        for (std::size_t r = 0; r < biglietto.righe.size(); ++r)
            if (std::ranges::find(biglietto.righe[r].ruote, ruota) !=
                biglietto.righe[r].ruote.end())
                righe.push_back(r);
        auto [posto, nuovo] = per_righe.try_emplace(std::move(righe), ruota, 0);
        ++posto->second.second;
    }
    std::vector<GruppoRuote> gruppi;
    for (const auto& [righe, ruota_e_quante] : per_righe) {
        Biglietto sue;
        for (const std::size_t r : righe)
            sue.righe.push_back(biglietto.righe[r]);
        gruppi.push_back(
            {ContaRuota(ruota_e_quante.first, std::move(sue)).conta(), ruota_e_quante.second});
    }
    return gruppi;
}

// The ticket's outcomes, wheel by wheel combined; nothing when they grow past USCITE_MASSIME.
std::optional<std::vector<Uscita>> uscite_combinate(const std::vector<GruppoRuote>& gruppi) {
    std::vector<Uscita> combinate = {{0.0, 0.0, 1.0}};
    for (const GruppoRuote& gruppo : gruppi)
        for (int r = 0; r < gruppo.ruote; ++r) {
            std::vector<Uscita> nuove;
            nuove.reserve(combinate.size() * gruppo.distribuzione.uscite.size());
            for (const Uscita& finora : combinate)
                for (const Uscita& qui : gruppo.distribuzione.uscite)
                    nuove.push_back({finora.lordo + qui.lordo, finora.netto + qui.netto,
                                     finora.probabilita * qui.probabilita});
            unisci_uguali(nuove);
            if (nuove.size() > USCITE_MASSIME) return std::nullopt;
            combinate = std::move(nuove);
        }
    return combinate;
}

// Expectations and spread of the payout with the win cap applied to each outcome, as
// `paga_biglietto` applies it.
void medie_con_tetto(const std::vector<Uscita>& uscite, double tetto, QuoteBiglietto& quote) {
    double lorda = 0.0;
    double netta = 0.0;
    double quadrati = 0.0;
    for (const Uscita& uscita : uscite) {
        const double quota = uscita.lordo > tetto ? tetto / uscita.lordo : 1.0;
        lorda += uscita.probabilita * uscita.lordo * quota;
        netta += uscita.probabilita * uscita.netto * quota;
        quadrati += uscita.probabilita * uscita.netto * quota * uscita.netto * quota;
    }
    quote.vincita_lorda_attesa = lorda;
    quote.vincita_netta_attesa = netta;
    quote.deviazione_netta = std::sqrt(std::max(0.0, quadrati - netta * netta));
}

std::vector<QuotaSorte> quote_per_sorte(const Biglietto& biglietto,
                                        const std::vector<GruppoRuote>& gruppi) {
    std::vector<QuotaSorte> quote;
    for (const Sorte sorte : SORTI) {
        QuotaSorte quota{sorte, sorte == Sorte::estratto, 0.0, 0.0, 0.0};
        double resa = 0.0;
        for (const RigaBiglietto& riga : biglietto.righe) {
            const double posta = riga.posta(sorte);
            if (posta <= 0.0) continue;
            const bool determinato = sorte == Sorte::estratto && riga.posizione.has_value();
            quota.determinato &= determinato;
            quota.posta += posta;
            resa += posta * rendimento_netto_sorte(sorte, determinato);
        }
        if (quota.posta <= 0.0) continue;
        double nessuna = 1.0;
        for (const GruppoRuote& gruppo : gruppi)
            nessuna *=
                std::pow(gruppo.distribuzione.senza_sorte[indice_sorte(sorte)], gruppo.ruote);
        quota.probabilita_vincita = 1.0 - nessuna;
        quota.rendimento_netto_per_100 = resa / quota.posta * 100.0;
        quote.push_back(quota);
    }
    return quote;
}

}  // namespace

double combinazioni(int n, int k) {
    if (k < 0 || n < 0 || k > n) return 0.0;
    k = std::min(k, n - k);
    double risultato = 1.0;
    for (int i = 1; i <= k; ++i)
        risultato = risultato * (n - k + i) / i;  // each partial product is a whole number
    return risultato;
}

double rendimento_lordo_sorte(Sorte sorte, bool determinato) {
    if (determinato) return PREMIO_LORDO_ESTRATTO_DETERMINATO / NUMERI_IN_GIOCO;
    const int k = numeri_della_sorte(sorte);
    return PREMIO_LORDO_PER_EURO[indice_sorte(sorte)] * combinazioni(NUMERI_ESTRATTI, k) /
           combinazioni(NUMERI_IN_GIOCO, k);
}

double rendimento_netto_sorte(Sorte sorte, bool determinato) {
    if (determinato) return PREMIO_NETTO_ESTRATTO_DETERMINATO / NUMERI_IN_GIOCO;
    const int k = numeri_della_sorte(sorte);
    return PREMIO_NETTO_PER_EURO[indice_sorte(sorte)] * combinazioni(NUMERI_ESTRATTI, k) /
           combinazioni(NUMERI_IN_GIOCO, k);
}

double QuoteBiglietto::rendimento_lordo_per_100() const {
    return costo > 0.0 ? vincita_lorda_attesa / costo * 100.0 : 0.0;
}

double QuoteBiglietto::rendimento_netto_per_100() const {
    return costo > 0.0 ? vincita_netta_attesa / costo * 100.0 : 0.0;
}

QuoteBiglietto quote_biglietto(const Biglietto& biglietto, const LimitiGioco& limiti) {
    const std::vector<GruppoRuote> gruppi = gruppi_di_ruote(biglietto);
    QuoteBiglietto quote;
    quote.costo = biglietto.costo();
    quote.per_sorte = quote_per_sorte(biglietto, gruppi);

    double nessuna = 1.0;
    double massimo = 0.0;
    double varianza = 0.0;
    for (const GruppoRuote& gruppo : gruppi) {
        const DistribuzioneRuota& d = gruppo.distribuzione;
        nessuna *= std::pow(d.probabilita_nulla, gruppo.ruote);
        massimo += d.massimo_lordo * gruppo.ruote;
        quote.vincita_lorda_attesa += d.media_lorda() * gruppo.ruote;
        quote.vincita_netta_attesa += d.media_netta() * gruppo.ruote;
        varianza += d.varianza_netta() * gruppo.ruote;
    }
    quote.probabilita_vincita = 1.0 - nessuna;
    quote.deviazione_netta = std::sqrt(varianza);
    if (massimo <= limiti.vincita_massima_biglietto) return quote;

    if (const auto uscite = uscite_combinate(gruppi))
        medie_con_tetto(*uscite, limiti.vincita_massima_biglietto, quote);
    else
        quote.esatte = false;
    return quote;
}

}  // namespace quirenza
