// SPDX-License-Identifier: GPL-3.0-or-later
// A basket booked in the register: one bet per wheel, the wheels with an open bet left out and
// named, the others recorded.
#include <gtest/gtest.h>

#include <string>

#include "engine_lotto/registro/registrazione_basket.h"
#include "registro_di_prova.h"

using namespace quirenza;

namespace {

constexpr const char* METODO = "QMC Phase Rotation";

// The basket's slips for Bari, Milano and Roma: fixed numbers 7 and 38 and one ticket, every
// line at 1,00 €, so a shot costs 3,00 € a wheel.
Basket basket_di_tre_ruote() {
    Basket basket;
    for (const char* nome : {"Bari", "Milano", "Roma"}) {
        Suggerimento suggerimento;
        suggerimento.ruota = nome;
        suggerimento.spiegazione_testuale = prova::distinta_di_prova({7, 38}, {{12, 23, 34}});
        basket.risultati_ruote.emplace_back(nome, suggerimento);
    }
    return basket;
}

class RegistrazioneBasket : public prova::RegistroDiProva {
protected:
    std::int64_t apri_giocata(Ruota ruota) const {
        const auto esito = Strategy72Engine(db_).inserisci_giocata_crm_sicura(
            "2026-12-01", ruota, METODO, 3, 3.0, prova::distinta_di_prova({7, 38}, {{12, 23, 34}}));
        EXPECT_TRUE(esito && esito->new_id);
        return esito && esito->new_id ? *esito->new_id : 0;
    }
};

}  // namespace

TEST_F(RegistrazioneBasket, UnaGiocataPerRuotaTranneQuelleGiaAperte) {
    prova::scrivi_righe(db_, {{"2026-12-01", "Bari", {1, 2, 3, 4, 5}}});
    const auto roma = apri_giocata(Ruota::di("Roma"));
    const Strategy72Engine motore(db_);
    const auto piano =
        prepara_registrazione_basket(motore, basket_di_tre_ruote(), METODO, 3, "2026-12-18");
    ASSERT_TRUE(piano) << piano.errore().errore;
    ASSERT_EQ(piano->da_registrare.size(), 2u);
    ASSERT_EQ(piano->rifiutate.size(), 1u);
    EXPECT_EQ(piano->rifiutate.front().ruota, Ruota::di("Roma"));
    EXPECT_NE(piano->rifiutate.front().motivo.find("#" + std::to_string(roma)), std::string::npos);
    // Two wheels of three shots at 3,00 €, 4,50 € and 6,00 €.
    EXPECT_DOUBLE_EQ(piano->impegno(), 27.0);
    EXPECT_EQ(domanda_registrazione_basket(piano.valore())
                  .find("Registrare nel CRM il basket come 2 giocate, una per ruota (BARI, "
                        "MILANO)?\nL'intera progressione impegna al massimo 27,00 €.\n• ROMA non "
                        "registrata — ⚠️ POSIZIONE GIÀ ATTIVA! Esiste già la giocata #"),
              0u);

    const EsitoRegistrazioneBasket esito = registra_basket(motore, piano.valore());
    ASSERT_EQ(esito.registrate.size(), 2u);
    EXPECT_EQ(esito.rifiutate.size(), 1u);
    for (const RuotaRegistrata& registrata : esito.registrate) {
        const GiocataCrm riga = giocata(registrata.id);
        EXPECT_EQ(Ruota::da_testo(riga.ruota.value_or("")), registrata.ruota);
        EXPECT_EQ(riga.profilo, std::optional<std::string>(METODO));
        EXPECT_EQ(riga.stato, std::optional<std::string>("IN CORSO"));
        EXPECT_EQ(riga.max_colpi, std::optional<std::int64_t>(3));
        EXPECT_DOUBLE_EQ(riga.spesa_accumulata.value_or(0), 3.0);
    }
    EXPECT_EQ(esito.registrate[0].ruota, Ruota::di("Bari"));
    EXPECT_EQ(esito.registrate[1].ruota, Ruota::di("Milano"));
    EXPECT_EQ(giocate().size(), 3u);
    const std::string testo = testo_registrazione_basket(esito);
    EXPECT_EQ(testo.find("✅ Basket registrato nel CRM: 2 giocate (#" +
                         std::to_string(esito.registrate[0].id) + " BARI, #" +
                         std::to_string(esito.registrate[1].id) + " MILANO)."),
              0u)
        << testo;
    EXPECT_NE(
        testo.find("\n• ROMA non registrata — ⚠️ POSIZIONE GIÀ ATTIVA! Esiste già la "
                   "giocata #" +
                   std::to_string(roma)),
        std::string::npos)
        << testo;
}

// A bet opened on a wheel between the plan and the recording refuses that wheel only.
TEST_F(RegistrazioneBasket, RuotaApertaNelFrattempoRifiutataLeAltreRegistrate) {
    const Strategy72Engine motore(db_);
    const auto piano =
        prepara_registrazione_basket(motore, basket_di_tre_ruote(), METODO, 3, "2026-12-18");
    ASSERT_TRUE(piano);
    ASSERT_EQ(piano->da_registrare.size(), 3u);
    apri_giocata(Ruota::di("Milano"));
    const EsitoRegistrazioneBasket esito = registra_basket(motore, piano.valore());
    ASSERT_EQ(esito.registrate.size(), 2u);
    ASSERT_EQ(esito.rifiutate.size(), 1u);
    EXPECT_EQ(esito.rifiutate.front().ruota, Ruota::di("Milano"));
    EXPECT_EQ(giocate().size(), 3u);

    // Nothing left to record: said so, with every wheel's reason.
    const auto di_nuovo =
        prepara_registrazione_basket(motore, basket_di_tre_ruote(), METODO, 3, "2026-12-18");
    ASSERT_TRUE(di_nuovo);
    const EsitoRegistrazioneBasket nessuna = registra_basket(motore, di_nuovo.valore());
    EXPECT_TRUE(nessuna.registrate.empty());
    EXPECT_EQ(nessuna.rifiutate.size(), 3u);
    EXPECT_EQ(testo_registrazione_basket(nessuna).find("❌ Nessuna giocata del basket registrata."),
              0u);
}

// A slip whose stakes cannot be read is never booked at a guessed stake: its wheel is refused.
TEST_F(RegistrazioneBasket, DistintaIlleggibileRifiutata) {
    Basket basket = basket_di_tre_ruote();
    basket.risultati_ruote[1].second.spiegazione_testuale = "👑 PERNI FISSI: F1=07 | F2=38\n";
    const auto piano =
        prepara_registrazione_basket(Strategy72Engine(db_), basket, METODO, 3, "2026-12-18");
    ASSERT_TRUE(piano);
    EXPECT_EQ(piano->da_registrare.size(), 2u);
    ASSERT_EQ(piano->rifiutate.size(), 1u);
    EXPECT_EQ(piano->rifiutate.front().ruota, Ruota::di("Milano"));
}
