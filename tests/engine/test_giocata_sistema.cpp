// SPDX-License-Identifier: GPL-3.0-or-later
// A system booked in the register: settled on the draws as the same tickets are paid, at flat
// stakes shot after shot, and the systems it refuses before anything is written.
#include <gtest/gtest.h>

#include "engine_lotto/registro/giocata_sistema.h"
#include "registro_di_prova.h"

using namespace quirenza;
using namespace quirenza::sistemi;
using prova::RigaEstrazione;

namespace {

// Checks that a lotto system booked with giocata_del_sistema is refused a second time while it is
// open. Once recorded, it is settled on later draws for exactly what paying its own tickets would
// give, and it is charged the same flat amount on every shot. Other tests check the profile text
// when the system carries a guarantee, and the inputs refused before anything is written. The
// helpers build the four-number integral system, a stakes array and one evening of draws for both
// wheels, which is written into the test register.
const std::vector<Ruota> BARI_ROMA = {Ruota::di("Bari"), Ruota::di("Roma")};

// Value-initialised, so every sorte other than ambo and terno stays at zero stake.
Poste ambo_e_terno(double ambo, double terno) {
    Poste poste{};
    poste[indice_sorte(Sorte::ambo)] = ambo;
    poste[indice_sorte(Sorte::terno)] = terno;
    return poste;
}

// The four terzine of 05 17 42 90.
Sistema integrale_di_quattro() {
    // The numbers go in unsorted and the profile checked below shows them sorted as 05-17-42-90.
    // Size 3 with no guarantee gives the integral system: all four terzine of four numbers.
    auto sistema = costruisci_sistema({{90, 5, 42, 17}, 3, std::nullopt}, {});
    // EXPECT rather than ASSERT because gtest's fatal assertions cannot be used in a function that
    // returns a value; the message carries the builder's error.
    EXPECT_TRUE(sistema) << (sistema ? "" : sistema.errore().errore);
    return sistema.valore();
}

// Both wheels get the same date, as one evening's draws.
std::vector<RigaEstrazione> serata(const char* data, std::array<int, 5> bari,
                                   std::array<int, 5> roma) {
    return {{data, "Bari", bari}, {data, "Roma", roma}};
}

class GiocataSistema : public prova::RegistroDiProva {};

TEST_F(GiocataSistema, SaldataComeIBigliettiDelSistema) {
    const Sistema sistema = integrale_di_quattro();
    const Poste poste = ambo_e_terno(1.0, 1.0);
    prova::scrivi_righe(db_, serata("2026-03-03", {5, 17, 42, 90, 1}, {5, 17, 42, 90, 1}));
    // Recorded on 04/03 for 3 shots, so the 03/03 draw written just above falls before the
    // recording day and cannot settle it.
    const auto da_registrare = giocata_del_sistema(sistema, poste, BARI_ROMA, "2026-03-04", 3);
    ASSERT_TRUE(da_registrare) << da_registrare.errore().errore;
    EXPECT_EQ(da_registrare->profilo, "Sistema integrale 05-17-42-90 a 3");
    // The stored wheel is Bari, the first of the two wheels given.
    EXPECT_EQ(da_registrare->ruota, Ruota::di("Bari"));
    EXPECT_EQ(da_registrare->biglietto.biglietto.righe.size(), 4U);
    EXPECT_DOUBLE_EQ(costo_impegnato(da_registrare.valore()), 3 * 8.0);  // flat: 8 € every shot
    const auto registrata = Strategy72Engine(db_).registra_giocata(da_registrare.valore());
    ASSERT_TRUE(registrata && registrata->success);
    // The call itself succeeds, but the result reports success false.
    const auto di_nuovo = Strategy72Engine(db_).registra_giocata(da_registrare.valore());
    ASSERT_TRUE(di_nuovo);
    EXPECT_FALSE(di_nuovo->success) << "the same system twice while open";

    // The draw before the recording day does not count; 07/03 pays nothing; on 10/03 three of
    // the four numbers come out on Bari.
    prova::scrivi_righe(db_, serata("2026-03-07", {1, 2, 3, 4, 6}, {1, 2, 3, 4, 6}));
    // Roma's numbers miss all four, so only Bari pays on 10/03.
    prova::scrivi_righe(db_, serata("2026-03-10", {5, 17, 42, 1, 2}, {60, 61, 62, 63, 64}));
    ASSERT_TRUE(Strategy72Engine(db_).avanza_giocate_aperte());

    // The 10/03 evening is rebuilt by hand so that paying a fresh ticket of the same system gives
    // the reference amount.
    EstrazioniSerata dieci_marzo;
    dieci_marzo.imposta(Ruota::di("Bari"), std::array<std::uint8_t, 5>{5, 17, 42, 1, 2});
    dieci_marzo.imposta(Ruota::di("Roma"), std::array<std::uint8_t, 5>{60, 61, 62, 63, 64});
    const double pagato =
        paga_biglietto(biglietto_del_sistema(sistema, poste, BARI_ROMA), dieci_marzo).netto;
    // Six ambi at 1 € / (3 × 2 wheels) and the terno at 1 € / 2 wheels, net.
    EXPECT_NEAR(pagato, (6 * 250.0 / 6 + 4500.0 / 2) * 0.92, 1e-9);
    const GiocataCrm saldata = giocata(*registrata->new_id);
    // Shot 1 is 07/03 and shot 2 is 10/03; the 03/03 draw is not counted.
    EXPECT_EQ(saldata.stato, "VINTA (Colpo 2)");
    EXPECT_NEAR(saldata.incasso.value_or(-1), pagato, 1e-9);
    // Two shots played at 8 € each: 2 × 8 = 16 €, not the 24 € committed for three.
    EXPECT_DOUBLE_EQ(saldata.spesa_accumulata.value_or(-1), 2 * 8.0);
    // Verifying on the winning date recomputes the same amount that the settlement stored.
    const auto verificata =
        Strategy72Engine(db_).verifica_giocata(*registrata->new_id, "2026-03-10");
    ASSERT_TRUE(verificata) << verificata.errore().errore;
    EXPECT_NEAR(verificata->vincita, pagato, 1e-9);
}

TEST(GiocataSistemaProfilo, NominaLaGaranzia) {
    // Seven numbers in terzine with a guarantee, so the profile drops the word integrale and
    // appends the guarantee's text.
    auto ridotto = costruisci_sistema({{1, 2, 3, 4, 5, 6, 7}, 3, Garanzia{2, 2}}, {});
    ASSERT_TRUE(ridotto);
    EXPECT_EQ(profilo_del_sistema(*ridotto), "Sistema 01-02-03-04-05-06-07 a 3, ambo se escono 2");
}

TEST(GiocataSistemaRifiutata, PrimaDiScrivere) {
    const Sistema sistema = integrale_di_quattro();
    // Each case pairs inputs with a substring that the refusal's message must contain.
    const struct {
        Poste poste;
        std::vector<Ruota> ruote;
        int colpi;
        const char* motivo;
    } casi[] = {
        {ambo_e_terno(1, 0), {}, 1, "scegli almeno una ruota"},
        {ambo_e_terno(0.5, 0), BARI_ROMA, 1, "costa almeno 1,00 €"},
        {ambo_e_terno(50, 1), BARI_ROMA, 1,
         "il sistema costa 204,00 €, oltre i 200,00 € che si giocano su un biglietto"},
        {ambo_e_terno(1, 0), BARI_ROMA, 0, "un sistema si registra per 1 a 10 estrazioni, non 0"},
        {ambo_e_terno(1, 0), BARI_ROMA, 11, "non 11"},
    };
    // Every case must fail, and its message must name the reason.
    for (const auto& caso : casi) {
        const auto giocata =
            giocata_del_sistema(sistema, caso.poste, caso.ruote, "2026-03-04", caso.colpi);
        ASSERT_FALSE(giocata) << caso.motivo;
        EXPECT_NE(giocata.errore().errore.find(caso.motivo), std::string::npos)
            << giocata.errore().errore;
    }
}

}  // namespace
