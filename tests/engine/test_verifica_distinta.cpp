// SPDX-License-Identifier: GPL-3.0-or-later
// A slip checked against one day's draws: each leg paid at its printed stake by the register's
// rule, the wheel from the slip or chosen, and the reasons when there is nothing to check.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "engine_lotto/costanti.h"
#include "engine_lotto/registro/verifica_distinta.h"
#include "registro_di_prova.h"

using namespace quirenza;

namespace {

// The stored form of the day; one test checks that the day/month/year form matches it.
constexpr const char* GIORNO = "2026-12-12";

// Fixed numbers 07 and 38; tickets 12-23-34, 45-56-67.
const std::string DISTINTA = prova::distinta_di_prova({7, 38}, {{12, 23, 34}, {45, 56, 67}});

// The same slip with its stakes printed three times larger.
std::string a_tre_euro(std::string testo) {
    // "1,00" and "3,00" are the same length. The next search starts at the rewritten "3,00", so
    // the loop moves past every replacement without matching it again.
    for (auto pos = testo.find("1,00 €"); pos != std::string::npos; pos = testo.find("1,00 €", pos))
        testo.replace(pos, 4, "3,00");
    return testo;
}

// The fixture writes one day's draws on Bari and its twin Venezia and reloads the cache before any
// check. verifica flags a failed check and returns an empty result.
class VerificaDistinta : public prova::RegistroDiProva {
protected:
    void estrazioni(std::array<int, 5> bari, std::array<int, 5> venezia) {
        prova::scrivi_righe(db_, {{GIORNO, "Bari", bari}, {GIORNO, "Venezia", venezia}});
        LottoCacheManager().ricarica_cache(db_);
    }
    quirenza::VerificaDistinta verifica(const std::string& testo,
                                        std::optional<Ruota> ruota = std::nullopt) {
        const auto esito = verifica_distinta(testo, GIORNO, ruota, db_);
        EXPECT_TRUE(esito) << (esito ? "" : esito.errore().errore);
        return esito ? esito.valore() : quirenza::VerificaDistinta{};
    }
};

TEST(VerificaDistintaStampata, OgniGambaAllaSuaPostaStampata) {
    const double ambo = PREMIO_NETTO_AMBO_TERZINA / 2;  // half of a 1,00 € ticket on the ambo
    // A terno on a ticket also contains three ambi, and the whole ticket's 1,00 € covers them,
    // hence the halves. These are the 38,33 € and 2.185,00 € lines below.
    const double terno = (PREMIO_NETTO_TERNO_TERZINA + 3 * PREMIO_NETTO_AMBO_TERZINA) / 2;
    const struct {
        const char* nome;
        std::array<int, 5> bari;
        std::array<int, 5> venezia;
        std::string distinta;
        double vincita;
        std::vector<std::string> dettaglio;
    } casi[] = {
        {"nulla esce", {1, 2, 3, 4, 5}, {85, 86, 87, 88, 89}, DISTINTA, 0.0, {}},
        {"un fisso sulla ruota, l'altro sulla gemella",
         {7, 2, 3, 4, 5},
         {38, 86, 87, 88, 89},
         DISTINTA,
         PREMIO_NETTO_AMBATA_SINGOLA,
         {"Ambata su BARI (1,00 €): estratto 07 → 5,17 €",
          "Ambata su VENEZIA (1,00 €): estratto 38 → 5,17 €"}},
        {"ambo e terno su Bari",
         {12, 23, 45, 56, 67},
         {85, 86, 87, 88, 89},
         DISTINTA,
         ambo + terno,
         {"Ticket [ 12 - 23 - 34 ] su BARI (1,00 €): ambo 12-23 → 38,33 €",
          "Ticket [ 45 - 56 - 67 ] su BARI (1,00 €): terno 45-56-67 → 2.185,00 €"}},
        {"i ticket non si giocano sulla gemella",
         {1, 2, 3, 4, 5},
         {12, 23, 34, 86, 87},
         DISTINTA,
         0.0,
         {}},
        {"poste stampate da 3,00 €",
         {7, 38, 12, 23, 5},
         {85, 86, 87, 88, 89},
         a_tre_euro(DISTINTA),
         3 * (PREMIO_NETTO_AMBATA_SINGOLA + ambo),
         {"Ambata su BARI (3,00 €): estratti 07, 38 → 31,00 €",
          "Ticket [ 12 - 23 - 34 ] su BARI (3,00 €): ambo 12-23 → 115,00 €"}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Each case gets its own database, so draws from earlier cases cannot leak in.
        const prova::DatabaseDelCaso db(
            {{GIORNO, "Bari", caso.bari}, {GIORNO, "Venezia", caso.venezia}});
        LottoCacheManager().ricarica_cache(db.percorso());
        // The day as the player writes it checks the same draws as the stored form.
        const auto in_chiaro =
            verifica_distinta(caso.distinta, "12/12/2026", std::nullopt, db.percorso());
        // Whether the day is written as day/month/year or in ISO form, the result holds the ISO
        // date and the same detail lines.
        const auto letta = verifica_distinta(caso.distinta, GIORNO, std::nullopt, db.percorso());
        ASSERT_TRUE(letta) << letta.errore().errore;
        ASSERT_TRUE(in_chiaro) << in_chiaro.errore().errore;
        EXPECT_EQ(in_chiaro->data, GIORNO);
        EXPECT_EQ(in_chiaro->dettaglio, letta->dettaglio);
        const auto& esito = letta.valore();
        EXPECT_EQ(esito.data, GIORNO);
        EXPECT_EQ(esito.ruota, "Bari");
        EXPECT_EQ(esito.ruota_gemella, "Venezia");
        EXPECT_NEAR(esito.vincita, caso.vincita, 1e-9);
        EXPECT_EQ(esito.dettaglio, caso.dettaglio);
        // The slip has four legs whatever the draw. They cost 4,00 € at 1,00 €, or 12,00 € at the
        // tripled stakes.
        EXPECT_EQ(esito.giocate_lette, 4);
        EXPECT_DOUBLE_EQ(esito.costo, caso.distinta == DISTINTA ? 4.0 : 12.0);
    }
}

// The register pays a shot played at 1,00 € exactly as the check pays the slip printed at 1,00 €.
TEST_F(VerificaDistinta, PagaComeIlRegistro) {
    // Recorded after the draw of the 10th, the bet is played on the draw of the 12th.
    prova::scrivi_righe(db_, {{"2026-12-10", "Bari", {1, 2, 3, 4, 5}}});
    // The 4.0 stake is the four legs at 1,00 €.
    const Strategy72Engine motore(db_);
    ASSERT_TRUE(motore.inserisci_giocata_crm_sicura("2026-12-11", Ruota::di("Bari"),
                                                    "Thermodynamic Risk Guard", 3, 4.0, DISTINTA));
    // On the 12th, Bari draws 07 and the ticket 12-23-34, and Venezia draws 38, so the bet wins at
    // its first shot.
    estrazioni({7, 12, 23, 34, 45}, {38, 86, 87, 88, 89});
    ASSERT_TRUE(motore.avanza_giocate_aperte());
    const GiocataCrm giocata = giocate().front();
    ASSERT_EQ(giocata.stato, "VINTA (Colpo 1)");
    EXPECT_NEAR(verifica(DISTINTA).vincita, giocata.incasso.value_or(0.0), 1e-9);
}

// A month of play: bets on several wheels at several stakes, recorded on different days and
// advanced after every evening. Every won bet checked on the evening it won pays exactly what
// the register booked.
TEST_F(VerificaDistinta, OgniGiocataVintaDelMesePagaQuantoIlRegistro) {
    // A fixed seed makes every run draw the same month.
    std::mt19937 caso(20261201);
    // Shuffling 1 to 90 and taking the first five gives five distinct numbers.
    const auto cinque_numeri = [&] {
        std::vector<int> urna(90);
        std::iota(urna.begin(), urna.end(), 1);
        std::shuffle(urna.begin(), urna.end(), caso);
        return std::array<int, 5>{urna[0], urna[1], urna[2], urna[3], urna[4]};
    };
    const auto serata = [&](const std::string& data) {
        std::vector<prova::RigaEstrazione> righe;
        for (const Ruota ruota : Ruota::tutte())
            righe.push_back({data, std::string(ruota.nome()), cinque_numeri()});
        // Some fixed numbers and a ticket pair come out, so the month has wins of each kind.
        righe[0].numeri[0] = 7;
        righe[5].numeri[1] = 38;
        righe[9].numeri[2] = 12;
        righe[9].numeri[3] = 23;
        return righe;
    };
    const Strategy72Engine motore(db_);
    // The slip stakes posta on each of its four legs, so the recorded spend is 4 × posta.
    const auto registra = [&](const char* data, std::string_view ruota, double posta, int colpi) {
        const auto su = Ruota::da_testo(ruota).value();
        const std::string testo =
            prova::distinta_con_poste({7, 38}, {{12, 23, 34}, {45, 56, 67}}, posta, posta);
        const auto esito =
            motore.inserisci_giocata_crm_sicura(data, su, "Metodo", colpi, 4 * posta, testo);
        ASSERT_TRUE(esito && esito->success) << (esito ? esito->msg : esito.errore().errore);
    };
    int giorno = 1;
    // Evenings fall every other day from the 1st. Four weeks of three evenings use the 1st to the
    // 23rd, and each week's bets are recorded on the date of its first evening.
    const auto prossima_serata = [&] {
        const std::string data = "2026-12-" + prova::due_cifre(giorno);
        prova::scrivi_righe(db_, serata(data));
        giorno += 2;
        ASSERT_TRUE(motore.avanza_giocate_aperte());
    };
    const char* ruote[] = {"Bari", "Milano", "Torino", "Venezia", "Nazionale", "Roma"};
    for (int settimana = 0; settimana < 4; ++settimana) {
        const std::string oggi = "2026-12-" + prova::due_cifre(giorno);
        for (int i = 0; i < 6; ++i) {
            // Stakes cycle through 1.0, 2.5, 4.0 and 5.5 as (i + week) % 4 shifts. The number of
            // shots runs from 2 to 5.
            registra(oggi.c_str(), ruote[i], 1.0 + 1.5 * ((i + settimana) % 4), 2 + i % 4);
        }
        for (int sera = 0; sera < 3; ++sera)
            prossima_serata();
    }
    // The cache is reloaded once more so the checks see every evening written.
    LottoCacheManager().ricarica_cache(db_);

    int vinte = 0;
    for (const GiocataCrm& giocata : giocate()) {
        // Bets that never won, including any without a stored state, are skipped.
        if (!giocata.stato || !giocata.stato->starts_with("VINTA")) continue;
        ++vinte;
        SCOPED_TRACE("giocata #" + std::to_string(giocata.id) + " " + *giocata.stato);
        // Checking at the last verification date checks the evening the bet won.
        const auto verificata = motore.verifica_giocata(giocata.id, *giocata.data_ultima_verifica);
        ASSERT_TRUE(verificata) << verificata.errore().errore;
        EXPECT_GT(verificata->vincita, 0.0);
        EXPECT_NEAR(verificata->vincita, giocata.incasso.value_or(0.0), 1e-9);
    }
    // Requiring at least ten wins keeps the comparison from passing with nothing to compare.
    EXPECT_GE(vinte, 10);

    // Nothing is played before the first evening, so the error names the date in day/month/year
    // form.
    const auto non_giocata = motore.verifica_giocata(1, "2026-11-30");
    ASSERT_FALSE(non_giocata);
    EXPECT_EQ(non_giocata.errore().errore,
              "La giocata #1 non ha giocato l'estrazione del 30/11/2026.");
}

// "roma" is parsed despite its case, and Roma's twin is Firenze.
TEST_F(VerificaDistinta, RuotaScelta) {
    prova::scrivi_righe(
        db_, {{GIORNO, "Roma", {7, 12, 23, 4, 5}}, {GIORNO, "Firenze", {38, 2, 3, 4, 5}}});
    LottoCacheManager().ricarica_cache(db_);
    const auto esito = verifica(DISTINTA, Ruota::da_testo("roma"));
    EXPECT_EQ(esito.ruota, "Roma");
    EXPECT_EQ(esito.ruota_gemella, "Firenze");
    EXPECT_EQ(esito.dettaglio.size(), 3U);  // 07 on Roma, 38 on Firenze, ambo 12-23 on Roma
}

// The 11th has no draw at all. The 10th has Bari but not Venezia, so the twin wheel is named.
TEST_F(VerificaDistinta, MotiviQuandoNonSiPuoVerificare) {
    estrazioni({1, 2, 3, 4, 5}, {85, 86, 87, 88, 89});
    prova::scrivi_righe(db_, {{"2026-12-10", "Bari", {1, 2, 3, 4, 5}}});
    LottoCacheManager().ricarica_cache(db_);
    const auto errore = [&](std::string_view testo, std::string_view data,
                            std::optional<Ruota> ruota = std::nullopt) {
        const auto esito = verifica_distinta(testo, data, ruota, db_);
        return esito ? std::string("nessun errore") : esito.errore().errore;
    };
    EXPECT_EQ(errore(DISTINTA, "2026-12-11"),
              "nessuna estrazione di Bari il 11/12/2026 nell'archivio");
    EXPECT_EQ(errore(DISTINTA, "10/12/2026"),
              "nessuna estrazione di Venezia (ruota gemella) il 10/12/2026 nell'archivio");
    // An impossible day, a partial date, a day-first date with dashes and an empty text are all
    // rejected, and each message quotes the text as given.
    for (const char* data : {"31/02/2026", "2026-12", "12-12-2026", ""}) {
        EXPECT_EQ(errore(DISTINTA, data),
                  std::string("data non valida: \"") + data + "\" (usare GG/MM/AAAA)");
    }
    // With no "Ruota:" line the wheel has to be chosen. A wheel line without stake lines gets its
    // own message.
    EXPECT_EQ(errore("solo testo", GIORNO),
              "la distinta non indica la ruota (riga \"Ruota:\"): sceglierla");
    EXPECT_EQ(errore("Ruota: BARI\nnient'altro", GIORNO),
              "la distinta non ha righe di giocata con la posta (come \"• 1,00 € su BARI -> [ 07, "
              "38 ]\")");
}

TEST(RuotaDellaDistinta, DallaRigaRuota) {
    // The wheel is read from the "Ruota:" line on any line of the text, ignoring anything after
    // the name. An unknown name or no such line gives nullopt.
    EXPECT_EQ(ruota_della_distinta(DISTINTA), Ruota::di("Bari"));
    EXPECT_EQ(ruota_della_distinta("x\nRuota: NAZIONALE 🌟 [SCELTA] (Paracadute: ROMA)\n"),
              Ruota::di("Nazionale"));
    EXPECT_EQ(ruota_della_distinta("Ruota: ATLANTIDE (Paracadute: N/D)"), std::nullopt);
    EXPECT_EQ(ruota_della_distinta("nessuna ruota"), std::nullopt);
}

}  // namespace
