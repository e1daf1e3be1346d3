// SPDX-License-Identifier: GPL-3.0-or-later
// A player's ticket checked on one evening and replayed over a small archive written by hand:
// which evenings count, what each pays, and the expectation set beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "archivio_sintetico.h"
#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/biglietto.h"
#include "engine_lotto/quote_biglietto.h"
#include "engine_lotto/registro/verifica_biglietto.h"
#include "engine_lotto/statistiche/storico_biglietto.h"

namespace {

using quirenza::Biglietto;
using quirenza::RigaBiglietto;
using quirenza::Ruota;
using quirenza::Sorte;

constexpr Ruota BARI = Ruota::di("Bari");
constexpr Ruota ROMA = Ruota::di("Roma");

// 1, 2, 3 on Bari and Roma: 1,50 € on the ambo and 1,50 € on the terno, spread over both.
Biglietto tre_numeri() {
    RigaBiglietto riga{{1, 2, 3}, {BARI, ROMA}, {}, std::nullopt};
    riga.poste[quirenza::indice_sorte(Sorte::ambo)] = 1.5;
    riga.poste[quirenza::indice_sorte(Sorte::terno)] = 1.5;
    return {{riga}};
}

class StoricoBiglietto : public ::testing::Test {
protected:
    void SetUp() override {
        // Four evenings; Roma has no draw on the third, and Milano (not played) only on it.
        quirenza::prova::scrivi_righe(db_, {
                                               {"2026-01-02", "Bari", {1, 2, 50, 60, 70}},
                                               {"2026-01-02", "Roma", {4, 5, 6, 7, 8}},
                                               {"2026-01-03", "Bari", {9, 10, 11, 12, 13}},
                                               {"2026-01-03", "Roma", {3, 2, 1, 80, 81}},
                                               {"2026-01-05", "Bari", {1, 2, 3, 4, 5}},
                                               {"2026-01-05", "Milano", {1, 2, 3, 4, 5}},
                                               {"2026-01-06", "Bari", {2, 3, 40, 41, 42}},
                                               {"2026-01-06", "Roma", {1, 3, 40, 41, 42}},
                                           });
        quirenza::LottoCacheManager().ricarica_cache(db_);
    }

    quirenza::prova::CartellaTemporanea cartella_;
    std::string db_ = cartella_.file("archivio.db");
};

// One ambo on a wheel: 0,75 € over three ambi = 62,50 € gross; the terno: 0,75 € × 4.500.
constexpr double AMBO = 0.75 / 3 * 250;
constexpr double TERNO = 0.75 * 4500;

TEST_F(StoricoBiglietto, LaVerificaElencaOgniCombinazioneVincente) {
    const auto verifica = quirenza::verifica_biglietto(tre_numeri(), "2026-01-03", db_);
    ASSERT_TRUE(verifica) << verifica.errore().errore;
    ASSERT_EQ(verifica->estrazioni.size(), 2U);
    EXPECT_EQ(verifica->estrazioni[1].first, ROMA);
    // On Roma all three came out: three ambi and the terno; nothing on Bari.
    ASSERT_EQ(verifica->dettaglio.size(), 4U);
    EXPECT_EQ(verifica->dettaglio[0].numeri, (std::vector<int>{1, 2}));
    EXPECT_EQ(verifica->dettaglio[3].sorte, Sorte::terno);
    for (const auto& vincita : verifica->dettaglio)
        EXPECT_EQ(vincita.ruota, ROMA);
    EXPECT_NEAR(verifica->vincita_lorda, 3 * AMBO + TERNO, 1e-9);
    EXPECT_NEAR(verifica->vincita_netta, (3 * AMBO + TERNO) * 0.92, 1e-9);
    EXPECT_FALSE(verifica->tetto_applicato);
    EXPECT_DOUBLE_EQ(verifica->costo, 3.0);
}

TEST_F(StoricoBiglietto, LaVerificaRifiutaCioCheNonSiPuoVerificare) {
    const struct {
        const char* data;
        Biglietto biglietto;
        const char* motivo;
    } casi[] = {
        {"2026-01-05", tre_numeri(), "nessuna estrazione di Roma il 2026-01-05"},
        {"2026-01-04", tre_numeri(), "nessuna estrazione di Bari, Roma il 2026-01-04"},
        {"2026-13-01", tre_numeri(), "data non valida"},
        {"2026-01-03", {{RigaBiglietto{{1, 91}, {BARI}, {0, 1.0}, std::nullopt}}}, "91"},
    };
    for (const auto& caso : casi) {
        const auto verifica = quirenza::verifica_biglietto(caso.biglietto, caso.data, db_);
        ASSERT_FALSE(verifica) << caso.motivo;
        EXPECT_NE(verifica.errore().errore.find(caso.motivo), std::string::npos)
            << verifica.errore().errore;
    }
}

TEST_F(StoricoBiglietto, SeLAvessiGiocataSuOgniSerataCompleta) {
    const auto storico = quirenza::storico_biglietto(tre_numeri(), std::nullopt, db_);
    ASSERT_TRUE(storico) << storico.errore().errore;
    // 05/01 lacks Roma: not played. 02/01 one ambo (Bari); 03/01 three ambi and the terno
    // (Roma); 06/01 one ambo on each wheel.
    EXPECT_EQ(storico->estrazioni, 3);
    EXPECT_EQ(storico->serate_incomplete, 1);
    EXPECT_EQ(storico->dal, "2026-01-02");
    EXPECT_EQ(storico->al, "2026-01-06");
    EXPECT_EQ(storico->serate_vincenti, 3);
    EXPECT_EQ(storico->combinazioni_vincenti[quirenza::indice_sorte(Sorte::ambo)], 6);
    EXPECT_EQ(storico->serate_vincenti_sorte[quirenza::indice_sorte(Sorte::ambo)], 3);
    EXPECT_EQ(storico->combinazioni_vincenti[quirenza::indice_sorte(Sorte::terno)], 1);
    EXPECT_DOUBLE_EQ(storico->giocato, 9.0);
    EXPECT_NEAR(storico->vinto_lordo, 6 * AMBO + TERNO, 1e-9);
    EXPECT_NEAR(storico->roi(), (storico->vinto_netto - 9.0) / 9.0 * 100, 1e-9);

    // Chance's side: three draws of a ticket returning the closed form per euro.
    const double per_euro = 1.5 * quirenza::rendimento_netto_sorte(Sorte::ambo) +
                            1.5 * quirenza::rendimento_netto_sorte(Sorte::terno);
    EXPECT_NEAR(storico->atteso_netto, 3 * per_euro, 1e-9);
    EXPECT_NEAR(storico->deviazione_netta,
                std::sqrt(3.0) * quirenza::quote_biglietto(tre_numeri()).deviazione_netta, 1e-9);
    EXPECT_LT(storico->roi_atteso(), 0.0);

    const auto da_gennaio_3 = quirenza::storico_biglietto(tre_numeri(), "2026-01-03", db_);
    ASSERT_TRUE(da_gennaio_3);
    EXPECT_EQ(da_gennaio_3->estrazioni, 2);
    EXPECT_EQ(da_gennaio_3->dal, "2026-01-03");
    EXPECT_NEAR(da_gennaio_3->vinto_lordo, 5 * AMBO + TERNO, 1e-9);

    const auto dopo = quirenza::storico_biglietto(tre_numeri(), "2026-02-01", db_);
    ASSERT_TRUE(dopo);
    EXPECT_EQ(dopo->estrazioni, 0);
    EXPECT_EQ(dopo->dal, "");
    EXPECT_DOUBLE_EQ(dopo->roi(), 0.0);
}

}  // namespace
