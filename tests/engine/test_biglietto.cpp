// SPDX-License-Identifier: GPL-3.0-or-later
// The ticket's payment, checked against amounts worked out by hand, against the payment of the
// program's own slip, and its refusals of lines the game does not allow.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine_lotto/biglietto.h"
#include "engine_lotto/pagamento_colpo.h"

namespace {

using quirenza::Biglietto;
using quirenza::EstrazioniSerata;
using quirenza::RigaBiglietto;
using quirenza::Ruota;
using quirenza::Sorte;

// These wheels are built at compile time by name; Firenze has no draw in SERATA, which the "ruota
// senza estrazione" case relies on.
constexpr Ruota BARI = Ruota::di("Bari");
constexpr Ruota NAPOLI = Ruota::di("Napoli");
constexpr Ruota ROMA = Ruota::di("Roma");
constexpr Ruota FIRENZE = Ruota::di("Firenze");
// Fraction of a win left after RITENUTA_VINCITE is withheld; each detail line's net is checked
// against its gross times this.
constexpr double NETTO = 1 - quirenza::RITENUTA_VINCITE;

// Stakes go into poste at the indice_sorte of their sorte; posizione, when set, makes an estratto
// determinato on that drawn position, as in the case with position 2.
RigaBiglietto riga(std::vector<int> numeri, std::vector<Ruota> ruote,
                   std::vector<std::pair<Sorte, double>> poste,
                   std::optional<int> posizione = std::nullopt) {
    RigaBiglietto r{std::move(numeri), std::move(ruote), {}, posizione};
    for (const auto& [sorte, posta] : poste)
        r.poste[quirenza::indice_sorte(sorte)] = posta;
    return r;
}

// Only the wheels listed get a draw; any other wheel pays nothing.
EstrazioniSerata serata(std::vector<std::pair<Ruota, std::array<std::uint8_t, 5>>> estrazioni) {
    EstrazioniSerata s;
    for (const auto& [ruota, numeri] : estrazioni)
        s.imposta(ruota, numeri);
    return s;
}

struct CasoPagamento {
    const char* nome;
    Biglietto biglietto;
    double lordo;  // worked out by hand from the prize table
};

// Bari draws 10 20 30 40 50; Napoli 10 11 12 13 14; Roma 1 2 3 4 5.
const EstrazioniSerata SERATA =
    serata({{BARI, {10, 20, 30, 40, 50}}, {NAPOLI, {10, 11, 12, 13, 14}}, {ROMA, {1, 2, 3, 4, 5}}});

TEST(Biglietto, PagaLaPostaDivisaFraCombinazioniERuote) {
    // Each expected gross is prize × stake ÷ (combinations of the played numbers × wheels) ×
    // winning combinations: ten numbers on Bari with 9.00 on ambo give 9 × 250 ÷ 45 × 6 = 300.
    const std::vector<CasoPagamento> casi = {
        {"estratto secco", {{riga({10}, {BARI}, {{Sorte::estratto, 1.0}})}}, 11.232},
        {"ambo secco", {{riga({10, 20}, {BARI}, {{Sorte::ambo, 1.0}})}}, 250.0},
        // Three numbers, two drawn: one ambo of three, 2 € spread over them.
        {"ambo su tre numeri", {{riga({10, 20, 77}, {BARI}, {{Sorte::ambo, 2.0}})}}, 2.0 * 250 / 3},
        // Terno secco with all three drawn also holds three ambi when ambo is played.
        {"terno e ambo su tre numeri",
         {{riga({10, 20, 30}, {BARI}, {{Sorte::ambo, 1.0}, {Sorte::terno, 1.0}})}},
         250.0 + 4500.0},
        // Ten numbers, four drawn on Bari: C(4,2)=6 winning ambi of C(10,2)=45.
        {"ambo su dieci numeri",
         {{riga({10, 20, 30, 40, 61, 62, 63, 64, 65, 66}, {BARI}, {{Sorte::ambo, 9.0}})}},
         9.0 * 250 * 6 / 45},
        // Two wheels: the stake is halved per wheel; 10 pays on Bari and on Napoli.
        {"estratto su due ruote",
         {{riga({10}, {BARI, NAPOLI}, {{Sorte::estratto, 2.0}})}},
         2 * 11.232},
        // Five of five on Bari: all five quaterne of the five numbers win.
        {"quaterna su cinque numeri",
         {{riga({10, 20, 30, 40, 50}, {BARI}, {{Sorte::quaterna, 1.0}})}},
         120000.0},
        // A wheel without a draw pays nothing; Firenze is not drawn this evening.
        {"ruota senza estrazione", {{riga({1}, {FIRENZE}, {{Sorte::estratto, 1.0}})}}, 0.0},
        // Estratto determinato: 20 is the second number drawn on Bari, 10 is not.
        {"estratto determinato", {{riga({10, 20}, {BARI}, {{Sorte::estratto, 1.0}}, 2)}}, 55.0 / 2},
        {"nessun numero preso", {{riga({7, 8, 9}, {BARI}, {{Sorte::ambo, 1.0}})}}, 0.0},
        // Two lines add up.
        {"due giocate",
         {{riga({1, 2}, {ROMA}, {{Sorte::ambo, 1.0}}),
           riga({10}, {NAPOLI}, {{Sorte::estratto, 1.0}})}},
         250.0 + 11.232},
    };
    // Each case checks the gross against the hand value, each detail line's net against gross ×
    // NETTO, and the ticket's net against the sum of the detail nets.
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const auto pagamento = quirenza::paga_biglietto(caso.biglietto, SERATA);
        EXPECT_NEAR(pagamento.lordo, caso.lordo, 1e-9);
        double netto_atteso = 0.0;
        for (const auto& vincita : quirenza::dettaglio_vincite(caso.biglietto, SERATA)) {
            netto_atteso += vincita.netto;
            // A plain estratto, one not determinato, may differ from gross × NETTO by up to 1e-3;
            // every other line must match to 1e-9.
            EXPECT_NEAR(vincita.netto, vincita.lordo * NETTO,
                        vincita.sorte == Sorte::estratto && !vincita.determinato ? 1e-3 : 1e-9);
        }
        EXPECT_NEAR(pagamento.netto, netto_atteso, 1e-9);
    }
}

TEST(Biglietto, IlDettaglioElencaOgniCombinazioneVincente) {
    // Four numbers on two wheels give 6 ambi × 2 wheels, so 1.00 buys 1/12 of 250 per ambo; Bari
    // draws 10, 20 and 30, Napoli only 10, so three ambi win, listed in ascending numbers though
    // 77 was played first.
    const Biglietto biglietto{{riga({77, 10, 20, 30}, {BARI, NAPOLI}, {{Sorte::ambo, 1.0}})}};
    const auto vincite = quirenza::dettaglio_vincite(biglietto, SERATA);
    ASSERT_EQ(vincite.size(), 3U);  // 10-20, 10-30, 20-30 on Bari; only 10 on Napoli
    EXPECT_EQ(vincite[0].numeri, (std::vector<int>{10, 20}));
    EXPECT_EQ(vincite[2].numeri, (std::vector<int>{20, 30}));
    for (const auto& vincita : vincite) {
        EXPECT_EQ(vincita.ruota, BARI);
        EXPECT_NEAR(vincita.lordo, 250.0 / 6 / 2, 1e-9);
    }
    // vincenti counts the winning combinations of a sorte, here the same three ambi.
    EXPECT_EQ(quirenza::paga_biglietto(biglietto, SERATA).vincenti(Sorte::ambo), 3);
}

TEST(Biglietto, LaVincitaDiUnBigliettoHaUnTetto) {
    const Biglietto biglietto{{riga({10, 20, 30, 40, 50}, {BARI}, {{Sorte::cinquina, 2.0}})}};
    // A cinquina with five of five at 2.00 pays the ticket cap, and the net is taken from the
    // capped gross.
    const auto pagamento = quirenza::paga_biglietto(biglietto, SERATA);
    EXPECT_DOUBLE_EQ(pagamento.lordo, quirenza::LIMITI_GIOCO.vincita_massima_biglietto);
    EXPECT_NEAR(pagamento.netto, pagamento.lordo * NETTO, 1e-6);
}

// The program's own slip keeps the payment it always had, draw by draw.
TEST(Biglietto, LaDistintaDelProgrammaPagaComeSempre) {
    // Each trial pays the same two draws twice, through paga_colpo and through the ticket that
    // biglietto_della_distinta builds from the same fixed numbers, terzine and stakes, and
    // requires equal net and an equal count of terni.
    const std::array<int, 2> fissi = {10, 77};
    const std::vector<quirenza::Terzina> ticket = {{10, 20, 30}, {10, 20, 44}, {5, 6, 7}};
    // Fixed seed 7: the 2000 trials are the same on every run.
    std::mt19937 caso(7);
    std::uniform_int_distribution<int> numero(1, 90);
    for (int prova = 0; prova < 2000; ++prova) {
        // Small numbers make wins common; distinct within each draw.
        std::array<std::array<std::uint8_t, 5>, 2> estratti{};
        for (auto& estrazione : estratti)
            for (std::size_t i = 0; i < 5; ++i) {
                std::uint8_t n;
                do
                    n = static_cast<std::uint8_t>(prova % 2 ? numero(caso) : numero(caso) % 12 + 1);
                while (std::find(estrazione.begin(), estrazione.begin() + i, n) !=
                       estrazione.begin() + i);
                estrazione[i] = n;
            }
        // Every fifth trial puts the fixed number 77 into the second draw.
        if (prova % 5 == 0) estratti[1][0] = 77;
        // Across trials a cycles through 1.0, 1.5, 2.0, 2.5 and t through 1.0, 2.5, 4.0.
        const double a = 1.0 + (prova % 4) * 0.5;
        const double t = 1.0 + (prova % 3) * 1.5;
        const auto vecchio =
            quirenza::paga_colpo(fissi, ticket, quirenza::NumeriEstratti(estratti[0]),
                                 quirenza::NumeriEstratti(estratti[1]), a, t);
        EstrazioniSerata s;
        // The first draw goes to Roma and the second to Firenze, the pair paga_colpo receives as
        // its two draws.
        s.imposta(ROMA, estratti[0]);
        s.imposta(FIRENZE, estratti[1]);
        const auto nuovo = quirenza::paga_biglietto(
            quirenza::biglietto_della_distinta(fissi, ticket, ROMA, a, t), s);
        // ASSERT stops at the first trial that differs and reports its number.
        ASSERT_NEAR(nuovo.netto, vecchio.incasso, 1e-9) << "prova " << prova;
        ASSERT_EQ(nuovo.vincenti(Sorte::terno), vecchio.terni);
    }
    // For stakes 1.5 and 2.0 the slip costs 2 × 1.5 + 3 × 2.0 = 9.00.
    EXPECT_DOUBLE_EQ(quirenza::biglietto_della_distinta(fissi, ticket, ROMA, 1.5, 2.0).costo(),
                     2 * 1.5 + 3 * 2.0);
}

TEST(Biglietto, RifiutaLeGiocateCheIlGiocoNonAmmette) {
    struct Caso {
        RigaBiglietto riga;
        const char* motivo;
    };
    const std::vector<Caso> casi = {
        {riga({}, {BARI}, {{Sorte::estratto, 1.0}}), "non ha numeri"},
        {riga({91}, {BARI}, {{Sorte::estratto, 1.0}}), "91 è fuori da 1-90"},
        {riga({5, 5}, {BARI}, {{Sorte::ambo, 1.0}}), "5 è ripetuto"},
        {riga({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {BARI}, {{Sorte::ambo, 1.0}}), "al più 10"},
        {riga({1, 2}, {}, {{Sorte::ambo, 1.0}}), "non ha ruote"},
        {riga({1, 2}, {BARI, BARI}, {{Sorte::ambo, 1.0}}), "Bari è ripetuta"},
        {riga({1, 2}, {BARI}, {{Sorte::terno, 1.0}}), "vuole almeno 3 numeri"},
        {riga({1, 2}, {BARI}, {{Sorte::ambo, 1.20}}), "non è un multiplo di 0,50"},
        {riga({1, 2}, {BARI}, {{Sorte::ambo, 0.50}}), "costa almeno 1,00"},
        {riga({1, 2}, {BARI}, {{Sorte::ambo, -1.0}}), "non è valida"},
        {riga({1}, {BARI}, {{Sorte::estratto, 1.0}}, 6), "da 1 a 5"},
        {riga({1, 2}, {BARI}, {{Sorte::ambo, 1.0}}, 2), "vuole una posta sull'estratto"},
    };
    // Each refused line must return a message that contains the case's text.
    for (const auto& caso : casi) {
        const auto problema = quirenza::problema_riga(caso.riga);
        ASSERT_TRUE(problema.has_value()) << caso.motivo;
        EXPECT_NE(problema->find(caso.motivo), std::string::npos) << *problema;
    }
    // Three numbers on two wheels with 0.50 on both ambo and terno pass, though 0.50 on ambo alone
    // is refused as below 1,00; here the two stakes make 1.00 together.
    EXPECT_FALSE(quirenza::problema_riga(
        riga({1, 2, 3}, {BARI, ROMA}, {{Sorte::ambo, 0.5}, {Sorte::terno, 0.5}})));
    const Biglietto caro{{riga({1, 2}, {BARI}, {{Sorte::ambo, 150.0}}),
                          riga({3, 4}, {BARI}, {{Sorte::ambo, 60.0}})}};
    // The two lines add up to 150 + 60 = 210.00, which problema_biglietto refuses as over the
    // 200.00 maximum.
    const auto problema = quirenza::problema_biglietto(caro);
    ASSERT_TRUE(problema.has_value());
    EXPECT_NE(problema->find("210,00 €, oltre il massimo di 200,00 €"), std::string::npos)
        << *problema;
}

TEST(Biglietto, LeSortiSiLeggonoPerNome) {
    // Names are read with spaces trimmed and in any case; "ambata" gives no sorte.
    EXPECT_EQ(quirenza::sorte_da_testo(" Ambo "), Sorte::ambo);
    EXPECT_EQ(quirenza::sorte_da_testo("CINQUINA"), Sorte::cinquina);
    EXPECT_FALSE(quirenza::sorte_da_testo("ambata"));
}

}  // namespace
