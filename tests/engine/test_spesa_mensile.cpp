// SPDX-License-Identifier: GPL-3.0-or-later
// Responsible play: the monthly limit stored in the database, the question before passing it,
// and the register's month and all-time figures.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_lotto/registro/spesa_mensile.h"
#include "registro_di_prova.h"

using namespace quirenza;

namespace {

// The fixture supplies `db_`, the register database the tests write to.
class SpesaMensile : public prova::RegistroDiProva {};

// One shared ticket list, built by the test helper from the numbers 7 and 38, serves every bet
// below.
const std::string DISTINTA = prova::distinta_di_prova({7, 38}, {});

TEST_F(SpesaMensile, RiepilogoDelMeseEDaSempre) {
    // An empty register gives zero spend and a ROI of 0.
    const auto vuoto = riepilogo_spesa(db_, "2026-12");
    ASSERT_TRUE(vuoto);
    EXPECT_EQ(vuoto->sempre.spesa, 0.0);
    EXPECT_EQ(vuoto->mese.roi, 0.0);

    const Strategy72Engine motore(db_);
    // Bets of 10 in November, then 6 and 4 in December. Together with the 5,00 helper row,
    // December's spend is 15 and the all-time spend is 25.
    ASSERT_TRUE(motore.inserisci_giocata_crm_sicura("2026-11-20", Ruota::di("Bari"), "QMC", 3, 10.0,
                                                    DISTINTA));
    ASSERT_TRUE(motore.inserisci_giocata_crm_sicura("2026-12-03", Ruota::di("Roma"), "QMC", 3, 6.0,
                                                    DISTINTA));
    ASSERT_TRUE(motore.inserisci_giocata_crm_sicura("2026-12-05", Ruota::di("Milano"), "QMC", 3,
                                                    4.0, DISTINTA));
    // Started on 2026-12-01, paid 5,00 and won 10,334.
    prova::scrivi_giocata(db_, prova::riga().sulla_ruota("Napoli").con_incasso(10.334));
    // Recorded by mistake and annulled: never played, never counted.
    prova::scrivi_giocata(db_, prova::riga().sulla_ruota("Torino").con_stato("ANNULLATA"));

    // Net is 10.334 − 15 = −4.666 and ROI is −4.666 / 15 × 100 ≈ −31.11; the annulled row adds
    // nothing.
    const auto riepilogo = riepilogo_spesa(db_, "2026-12");
    ASSERT_TRUE(riepilogo) << riepilogo.errore().errore;
    EXPECT_DOUBLE_EQ(riepilogo->mese.spesa, 15.0);
    EXPECT_DOUBLE_EQ(riepilogo->mese.incasso, 10.334);
    EXPECT_DOUBLE_EQ(riepilogo->mese.utile, -4.666);
    EXPECT_NEAR(riepilogo->mese.roi, -4.666 / 15 * 100, 1e-9);
    EXPECT_DOUBLE_EQ(riepilogo->sempre.spesa, 25.0);
    EXPECT_DOUBLE_EQ(riepilogo->sempre.incasso, 10.334);
    EXPECT_DOUBLE_EQ(riepilogo_spesa(db_, "2026-11")->mese.spesa, 10.0);

    // Euro amounts are rounded to two decimals with a decimal comma, while ROI keeps a decimal
    // point. All-time net is 10.334 − 25 ≈ −14,67 and ROI is −58.66%.
    EXPECT_EQ(testo_riepilogo_spesa(*riepilogo, std::nullopt),
              "Questo mese: giocati 15,00 €, vinti 10,33 €, netto -4,67 €, ROI -31.11%\n"
              "Da sempre: giocati 25,00 €, vinti 10,33 €, netto -14,67 €, ROI -58.66%");
    // With a limit the month line also shows what is left: 20 − 15 = 5,00.
    const std::string con_limite = testo_riepilogo_spesa(*riepilogo, 20.0);
    EXPECT_EQ(con_limite.substr(0, con_limite.find('\n')),
              "Questo mese: giocati 15,00 €, vinti 10,33 €, netto -4,67 €, ROI -31.11% (limite "
              "20,00 €, restano 5,00 €)");
}

TEST_F(SpesaMensile, LimiteSalvatoCambiatoETolto) {
    auto limite = leggi_limite_mensile(db_);
    ASSERT_TRUE(limite);
    // No limit has been saved yet, so the read succeeds with an empty value.
    EXPECT_FALSE(limite.valore());

    ASSERT_TRUE(salva_limite_mensile(db_, 50.0));
    EXPECT_EQ(leggi_limite_mensile(db_).valore(), 50.0);
    ASSERT_TRUE(salva_limite_mensile(db_, 75.5));
    EXPECT_EQ(leggi_limite_mensile(db_).valore(), 75.5);

    // Zero, negative, NaN and infinite amounts are all refused, and the stored 75.5 stays.
    for (const double sbagliato : {0.0, -5.0, std::nan(""), double(INFINITY)}) {
        const auto rifiutato = salva_limite_mensile(db_, sbagliato);
        ASSERT_FALSE(rifiutato) << sbagliato;
        EXPECT_EQ(rifiutato.errore().errore,
                  "Il limite mensile deve essere un importo maggiore di zero.");
    }
    EXPECT_EQ(leggi_limite_mensile(db_).valore(), 75.5);

    const auto assurdo = salva_limite_mensile(db_, 2'000'000.0);
    ASSERT_FALSE(assurdo);
    EXPECT_EQ(assurdo.errore().errore,
              "Il limite mensile non può superare 1.000.000,00 €: controllare l'importo digitato.");
    EXPECT_EQ(leggi_limite_mensile(db_).valore(), 75.5);
    // Saving nullopt removes the limit.
    ASSERT_TRUE(salva_limite_mensile(db_, std::nullopt));
    EXPECT_FALSE(leggi_limite_mensile(db_).valore());
}

TEST_F(SpesaMensile, VerificaPrimaDiRegistrareUnaGiocata) {
    ASSERT_TRUE(Strategy72Engine(db_).inserisci_giocata_crm_sicura("2026-12-03", Ruota::di("Roma"),
                                                                   "QMC", 3, 16.0, DISTINTA));
    EXPECT_FALSE(verifica_limite_mensile(db_, "2026-12-15", 100.0).valore());  // no limit
    // Played 16,00 €; its shots 2 and 3 still commit 3,00 + 4,00 €.
    ASSERT_TRUE(salva_limite_mensile(db_, 30.0));
    // With a limit of 30, the 16 played plus 7 committed leave exactly 7, which is allowed; 7.5
    // goes over.
    EXPECT_FALSE(verifica_limite_mensile(db_, "2026-12-15", 7.0).valore());
    const auto oltre = verifica_limite_mensile(db_, "2026-12-15", 7.5);
    ASSERT_TRUE(oltre && oltre.valore());
    EXPECT_NE(oltre.valore()->find("hai già giocato 16,00 € e le giocate in corso impegnano "
                                   "ancora fino a 7,00 €"),
              std::string::npos)
        << *oltre.valore();
    // A new month starts from nothing played, but the open bet still commits its shots.
    EXPECT_FALSE(verifica_limite_mensile(db_, "2027-01-02", 23.0).valore());
    EXPECT_TRUE(verifica_limite_mensile(db_, "2027-01-02", 23.5).valore());
}

TEST(AvvisoLimiteMensile, SoloQuandoLaGiocataLoSupera) {
    // The three values are spent this month, still committed and the new bet's full progression.
    // Without a limit there is never a warning; 10 + 5 + 5 equals the limit exactly, which is not
    // over.
    EXPECT_FALSE(avviso_limite_mensile(std::nullopt, {1000.0, 0.0, 50.0}));
    EXPECT_FALSE(avviso_limite_mensile(20.0, {10.0, 5.0, 5.0}));  // exactly at the limit
    // 15 + 0 + 6 = 21, one over 20. With nothing committed, the message leaves out the part about
    // open bets.
    const auto avviso = avviso_limite_mensile(20.0, {15.0, 0.0, 6.0});
    ASSERT_TRUE(avviso);
    EXPECT_EQ(*avviso,
              "Questo mese hai già giocato 15,00 €. Questa giocata impegna fino a 6,00 € "
              "sull'intera progressione: arriveresti a 21,00 €, 1,00 € oltre il tuo limite "
              "mensile di 20,00 €.\n\nVuoi registrarla comunque?");
    // A progression of 192,50 € with 20 € left in the month is over by 172,50 €, and the
    // open bets' remaining shots count too.
    EXPECT_EQ(*avviso_limite_mensile(100.0, {70.0, 10.0, 192.5}),
              "Questo mese hai già giocato 70,00 € e le giocate in corso impegnano ancora fino a "
              "10,00 €. Questa giocata impegna fino a 192,50 € sull'intera progressione: "
              "arriveresti a 272,50 €, 172,50 € oltre il tuo limite mensile di 100,00 €.\n\nVuoi "
              "registrarla comunque?");
}

}  // namespace
