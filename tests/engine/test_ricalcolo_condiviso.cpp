// SPDX-License-Identifier: GPL-3.0-or-later
// The leaderboard's backtests run in parallel and share each cycle's selection among the
// shot counts and the profiles of one scoring rule: every figure must still equal, exactly,
// that of one plain backtest at a time.
#include <gtest/gtest.h>

#include <algorithm>

#include "archivio_sintetico.h"
#include "db/database.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/schema/schema.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "strategia/backtest_storico_completo.h"

using namespace quirenza;

namespace {

// Long enough for the equity filter to act and the curves to be thinned (over 200 cycles on
// most wheels); Nazionale too short to replay, two wheels paired with shorter twins.
class RicalcoloCondiviso : public ::testing::Test {
protected:
    prova::CartellaTemporanea cartella;
    std::string db = cartella.file("archivio.db");

    void SetUp() override {
        ASSERT_TRUE(inizializza_schema(db));
        prova::scrivi_archivio_sintetico(db, {.estrazioni_per_ruota = 1300,
                                              .estrazioni_cagliari_genova = 530,
                                              .estrazioni_nazionale = 95,
                                              .seme = 77});
        LottoCacheManager().ricarica_cache(db);
    }

    void svuota_leaderboard() const {
        db::Connessione connessione(db);
        connessione.esegui("DELETE FROM statistiche_leaderboard_v2");
    }
};

struct Sequenziale {
    std::vector<Esito<RisultatoBacktest>> backtest;
    std::vector<RigaLeaderboard> righe;
};

// One backtest after the other, in the order profile, shot count, wheel, summed row by row.
Sequenziale uno_alla_volta(const std::string& db) {
    const Strategy72Engine motore(db);
    Sequenziale s;
    for (const std::string_view profilo : PROFILI_LEADERBOARD) {
        for (int colpi = COLPI_LEADERBOARD_MIN; colpi <= COLPI_LEADERBOARD_MAX; ++colpi) {
            AccumuloLeaderboard accumulo;
            for (const Ruota ruota : Ruota::tutte()) {
                s.backtest.push_back(motore.run_backtest_72(
                    interno::parametri_storico_completo(ruota, profilo, colpi)));
                if (s.backtest.back()) accumulo.aggiungi(ruota, s.backtest.back().valore());
            }
            auto riga = accumulo.riga(profilo, colpi,
                                      motore.ottieni_stats_performance_metodo(profilo, colpi), "");
            if (riga) s.righe.push_back(std::move(*riga));
        }
    }
    return s;
}

std::vector<RigaLeaderboard> senza_data(std::vector<RigaLeaderboard> righe) {
    for (auto& riga : righe)
        riga.data_calc.clear();
    return righe;
}

}  // namespace

TEST_F(RicalcoloCondiviso, OgniBacktestEOgniRigaUgualiAUnaCorsaSequenziale) {
    // The recomputation runs over the seeded table, which must not change its figures: it
    // replays as over a table without the rows it is about to write.
    const auto parallelo = backtest_leaderboard(db);
    const auto righe = calcola_righe_leaderboard(db);
    ASSERT_TRUE(parallelo && righe);

    svuota_leaderboard();
    const Sequenziale atteso = uno_alla_volta(db);

    ASSERT_EQ(parallelo->size(), atteso.backtest.size());
    int replicati = 0;
    for (std::size_t i = 0; i < atteso.backtest.size(); ++i) {
        const auto& a = atteso.backtest[i];
        const auto& b = (*parallelo)[i];
        ASSERT_EQ(a.ok(), b.ok()) << "backtest " << i;
        if (!a) {
            EXPECT_EQ(a.errore().errore, b.errore().errore);
            continue;
        }
        ++replicati;
        EXPECT_TRUE(a.valore() == b.valore())
            << "backtest " << i << ": " << a->profilo_massa << " @ " << a->ruota << " spesa "
            << a->spesa_totale << " / " << b->spesa_totale << ", incasso " << a->incasso_totale
            << " / " << b->incasso_totale;
    }
    EXPECT_EQ(replicati, 500);  // Nazionale has too few draws
    EXPECT_EQ(senza_data(righe.valore()), senza_data(atteso.righe));
    EXPECT_EQ(righe->size(), 50U);

    // The sample really exercises the equity filter and the thinning of the curves.
    const RisultatoBacktest& bari = atteso.backtest.front().valore();
    EXPECT_LT(bari.stasi_curve.size(), static_cast<std::size_t>(bari.cicli_eseguiti));
    EXPECT_TRUE(std::ranges::any_of(atteso.backtest, [](const auto& esito) {
        return esito && esito->cicli_vinti + esito->cicli_stoppati < esito->cicli_eseguiti;
    }));
}

TEST_F(RicalcoloCondiviso, RigheScritteInUnaVoltaNellOrdineFisso) {
    const auto calcolate = calcola_righe_leaderboard(db);
    ASSERT_TRUE(calcolate);
    ASSERT_TRUE(sostituisci_leaderboard(db, calcolate.valore()));
    db::Connessione connessione(db);
    db::Istruzione lette(connessione,
                         "SELECT metodo, colpi FROM statistiche_leaderboard_v2 ORDER BY rowid");
    for (const RigaLeaderboard& riga : calcolate.valore()) {
        ASSERT_TRUE(lette.passo());
        EXPECT_EQ(lette.testo(0), riga.metodo);
        EXPECT_EQ(lette.intero(1), riga.colpi);
    }
    EXPECT_FALSE(lette.passo());
}
