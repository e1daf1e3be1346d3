// SPDX-License-Identifier: GPL-3.0-or-later
// The books of a bet: stakes of each shot scaled from the slip, every counted draw played in
// date order, corrections when a draw changes or goes, bets waiting for a draw (and which), old
// registers, and runs that fail halfway.
#include <gtest/gtest.h>

#include "engine_lotto/costanti.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/registro/distinta_letta.h"
#include "engine_lotto/registro/poste_colpo.h"
#include "engine_lotto/registro/rigioco.h"
#include "engine_lotto/registro/spesa_mensile.h"
#include "engine_lotto/registro/tabella_giocate.h"
#include "registro_di_prova.h"

using namespace quirenza;
using prova::RigaEstrazione;
using prova::RigaRegistro;

namespace {

// The profile name stored with each bet registered through the fixture.
constexpr const char* PROFILO = "Thermodynamic Risk Guard";
// Holds neither fixed number (07, 38) nor any ticket number, so a Bari draw with these numbers
// wins nothing.
constexpr std::array<int, 5> NULLA_DI_GIOCATO{1, 2, 3, 4, 5};
// Numbers off the slip, so Venezia pays no ambata.
constexpr std::array<int, 5> NULLA_SULLA_GEMELLA{85, 86, 87, 88, 89};

// Fixed numbers 07 and 38; tickets 12-23-34, 45-56-67, 70-71-72.
const std::vector<Terzina> TRE_TERZINE = {{12, 23, 34}, {45, 56, 67}, {70, 71, 72}};
// At 1,00 € stakes, the first shot costs 2 ambate + 3 tickets = 5,00 €. This is the cost that
// registra and the cases pass.
const std::string TRE_TICKET = prova::distinta_di_prova({7, 38}, TRE_TERZINE);

// One evening as stored rows: Bari and its twin Venezia on the same date, since a bet on Bari
// waits for both.
std::vector<RigaEstrazione> estrazione(const char* data, std::array<int, 5> bari,
                                       std::array<int, 5> venezia = NULLA_SULLA_GEMELLA) {
    return {{data, "Bari", bari}, {data, "Venezia", venezia}};
}

// The same evening built in memory for rigioca_giocata, without a database. Only the two wheels
// are set.
EstrazioneDelColpo colpo(std::array<std::uint8_t, 5> bari,
                         std::array<std::uint8_t, 5> venezia = {85, 86, 87, 88, 89}) {
    EstrazioneDelColpo estrazione{"2026-12-12", {}};
    estrazione.serata.imposta(Ruota::di("Bari"), bari);
    estrazione.serata.imposta(Ruota::di("Venezia"), venezia);
    return estrazione;
}

// The program's slip on Bari with its twin Venezia, at the given first-shot stakes.
BigliettoGiocata slip_su_bari(double ambata, double ticket) {
    // Built from the numbers rather than from printed text, with a flat progression, so that a
    // parsed slip can be compared with it.
    return {biglietto_della_distinta(std::vector{7, 38}, TRE_TERZINE, Ruota::di("Bari"), ambata,
                                     ticket),
            Progressione::piano};
}

// Reads a slip from its printed text. On a parse error the failure is recorded and an empty ticket
// is returned, so the caller's checks still run.
BigliettoGiocata biglietto_letto(const std::string& distinta) {
    const auto letto = leggi_biglietto_stampato(distinta);
    EXPECT_TRUE(letto) << (letto ? "" : letto.errore().errore);
    return {letto ? letto.valore() : Biglietto{}, Progressione::piano};
}

// ---- the stakes and prizes of each shot, without a database

TEST(PosteDelColpo, ScalateDallaDistintaEArrotondateA50Centesimi) {
    // Each case gives the first-shot stakes, the shot asked for and the stakes that shot must use.
    struct Caso {
        const char* nome;
        double ambata;
        double ticket;
        int colpo;
        PosteColpo attese;
    };
    // Multipliers of shots 1..6: 1, 1.5, 2, 3, 4.5, 6 (6 from then on).
    const Caso casi[] = {
        {"distinta da 300 € su 3 colpi, colpo 1", 11.0, 11.0, 1, {11.0, 11.0}},
        {"distinta da 300 € su 3 colpi, colpo 2", 11.0, 11.0, 2, {16.5, 16.5}},
        {"distinta da 300 € su 3 colpi, colpo 3", 11.0, 11.0, 3, {22.0, 22.0}},
        {"un quarto arrotonda in su: 1,50 x 1,5 = 2,25", 1.5, 1.5, 2, {2.5, 2.5}},
        {"9,50 x 1,5 = 14,25 diventa 14,50", 9.5, 9.5, 2, {14.5, 14.5}},
        {"1,50 x 4,5 = 6,75 diventa 7,00", 1.5, 1.5, 5, {7.0, 7.0}},
        {"poste diverse scalate ciascuna per sé", 3.0, 1.5, 2, {4.5, 2.5}},
        {"colpo oltre la tabella", 1.0, 2.0, 10, {6.0, 12.0}},
        {"colpo 0 come il primo", 2.5, 2.5, 0, {2.5, 2.5}},
    };
    // Worked numbers: 11,00 × 1.5 = 16,50 and 11,00 × 2 = 22,00. 1,50 × 1.5 = 2,25 rounds up to
    // 2,50. Shot 10 uses the last multiplier, 6, so 1,00 and 2,00 become 6,00 and 12,00. Shot 0 is
    // treated as shot 1.
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const PosteColpo poste =
            poste_del_colpo(slip_su_bari(caso.ambata, caso.ticket), caso.colpo);
        EXPECT_DOUBLE_EQ(poste.ambata, caso.attese.ambata);
        EXPECT_DOUBLE_EQ(poste.ticket, caso.attese.ticket);
    }
}

TEST(BigliettoStampato, OgniRigaAllaSuaPostaENessunaPostaIndovinata) {
    // Ambate at 3,00 and tickets at 1,50, so the two kinds of line carry different stakes.
    const std::string scalata = prova::distinta_con_poste({7, 38}, TRE_TERZINE, 3.0, 1.5);
    // Parsing the printed slip gives back exactly the ticket built from the numbers.
    EXPECT_EQ(biglietto_letto(scalata), slip_su_bari(3.0, 1.5));
    // Two ambate at 4,50 and three tickets at 2,50 on shot 2.
    EXPECT_DOUBLE_EQ(costo_del_colpo(slip_su_bari(3.0, 1.5), 2), 2 * 4.5 + 3 * 2.5);
    EXPECT_EQ(biglietto_letto(prova::distinta_con_poste({7, 38}, TRE_TERZINE, 1250.0, 1250.0)),
              slip_su_bari(1250.0, 1250.0));  // printed "1.250,00"

    // Replaces only the first occurrence. The searched text must be present, otherwise find
    // returns npos and replace throws.
    const auto sostituita = [&](std::string_view da, std::string_view con) {
        std::string testo = scalata;
        testo.replace(testo.find(da), da.size(), con);
        return testo;
    };
    // Each broken slip is refused with an exact message. Line numbers count every line of the text
    // from 1, blank lines and headers included, and the quoted line starts at the bullet without
    // its leading blanks.
    const struct {
        const char* nome;
        std::string distinta;
        std::string errore;
    } casi[] = {
        {"posta senza lo spazio prima di €", sostituita("3,00 € su BARI", "3,00€ su BARI"),
         "la riga 9 (\"• 3,00€ su BARI -> [ 07, 38 ]\") non ha una posta leggibile (scritta come "
         "\"1,00 € su BARI\")"},
        {"solo la riga dei numeri fissi", "👑 PERNI FISSI: F1=07 | F2=38\n",
         "la distinta non ha righe di giocata con la posta (come \"• 1,00 € su BARI -> [ 07, 38 "
         "]\")"},
        {"numero ripetuto in un ticket", sostituita("12 - 23 - 34", "12 - 12 - 34"),
         "la riga 13 (\"• Ticket 3: 1,50 € su BARI -> Ambo (0,75€), Terno (0,75€): [ 12 - 12 - 34 "
         "]\") ripete il numero 12"},
        {"ruota sconosciuta", sostituita("€ su VENEZIA", "€ su ATLANTIDE"),
         "la riga 10 (\"• 3,00 € su ATLANTIDE -> [ 07, 38 ]\") non indica una ruota dopo la posta"},
        {"ticket di due numeri", sostituita("[ 12 - 23 - 34 ]", "[ 12 - 23 ]"),
         "la riga 13 (\"• Ticket 3: 1,50 € su BARI -> Ambo (0,75€), Terno (0,75€): [ 12 - 23 ]\") "
         "non ha tre numeri"},
        {"numero fuori da 1-90", sostituita("[ 07, 38 ]", "[ 07, 91 ]"),
         "la riga 9 (\"• 3,00 € su BARI -> [ 07, 91 ]\") gioca il numero 91, fuori da 1-90"},
    };
    // The refusal text is compared whole.
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const auto letto = leggi_biglietto_stampato(caso.distinta);
        ASSERT_FALSE(letto);
        EXPECT_EQ(letto.errore().errore, caso.errore);
    }
}

// Replays a slip over draws given in memory and checks state, shot, spend and winnings against
// hand sums.
TEST(RigiocoGiocata, ColpiConPosteCostiEPremiCalcolatiAMano) {
    // A drawn fixed number pays 10.334 x ambata stake / 2 (the stake is shared by the two
    // fixed numbers) on each wheel where it comes out; a ticket is half on the ambo and half on
    // the terno: an ambo pays 76.667 x stake / 2, a terno (4140 + 3 x 76.667) x stake / 2.
    const std::string da_300 = prova::distinta_con_poste({7, 38}, TRE_TERZINE, 11.0, 11.0);
    // 2 × 3,00 + 3 × 1,50 = 10,50 is the first-shot cost these cases register. da_300 costs 2 × 11
    // + 3 × 11 = 55.
    const std::string diverse = prova::distinta_con_poste({7, 38}, TRE_TERZINE, 3.0, 1.5);
    const auto nulla = colpo({1, 2, 3, 4, 5});
    struct Caso {
        const char* nome;
        const std::string& distinta;
        int max_colpi;
        double costo_iniziale;
        std::vector<EstrazioneDelColpo> estrazioni;
        std::string stato;
        int colpo;
        double spesa;
        double incasso;
    };
    // In stop-loss the four draws exceed max 3, so play stops at shot 3. A ticket drawn only on
    // Venezia pays nothing, because tickets play Bari alone. With max 1, the win in the second
    // draw comes after the close. With no draws, the bet keeps shot 1 and its registered cost. The
    // terno case adds 70-71-72 with its three ambi (≈230) to 38 on Venezia at half of 3,00.
    const Caso casi[] = {
        {"fisso uscito al colpo 2 della distinta da 11,00",
         da_300,
         3,
         55.0,
         {nulla, colpo({7, 1, 2, 3, 4})},
         "VINTA (Colpo 2)",
         2,
         55.0 + 5 * 16.5,
         10.334 * 16.5 / 2},
        {"tre colpi senza premi: stop-loss",
         da_300,
         3,
         55.0,
         {nulla, nulla, nulla, nulla},
         "PERSA (STOP-LOSS)",
         3,
         55.0 + 5 * 16.5 + 5 * 22.0,
         0.0},
        {"ambo al colpo 2 con poste diverse",
         diverse,
         4,
         10.5,
         {nulla, colpo({45, 67, 1, 2, 3})},
         "VINTA (Colpo 2)",
         2,
         10.5 + 2 * 4.5 + 3 * 2.5,
         230.0 / 3 * 2.5 / 2},
        {"terno e ambata sulla gemella al colpo 1",
         diverse,
         4,
         10.5,
         {colpo({70, 71, 72, 1, 2}, {38, 85, 86, 87, 88})},
         "VINTA (Colpo 1)",
         1,
         10.5,
         (4140.0 + 230.0) * 1.5 / 2 + 10.334 * 3.0 / 2},
        {"un fisso su entrambe le ruote paga due volte",
         TRE_TICKET,
         3,
         5.0,
         {colpo({7, 1, 2, 3, 4}, {7, 85, 86, 87, 88})},
         "VINTA (Colpo 1)",
         1,
         5.0,
         10.334},
        {"ticket uscito solo sulla gemella non paga",
         TRE_TICKET,
         3,
         5.0,
         {colpo({1, 2, 3, 4, 5}, {12, 23, 34, 85, 86})},
         "IN CORSO",
         2,
         5.0 + 5 * 1.5,
         0.0},
        {"le estrazioni dopo la chiusura non contano",
         TRE_TICKET,
         1,
         5.0,
         {nulla, colpo({7, 38, 1, 2, 3})},
         "PERSA (STOP-LOSS)",
         1,
         5.0,
         0.0},
        {"nessuna estrazione: il primo colpo e il costo registrato",
         TRE_TICKET,
         3,
         5.0,
         {},
         "IN CORSO",
         1,
         5.0,
         0.0},
    };
    // rigioca_giocata takes the ticket, the maximum number of shots and the registered first-shot
    // cost, then the draws in the order given.
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const BigliettoGiocata biglietto = biglietto_letto(caso.distinta);
        const ContiGiocata conti =
            rigioca_giocata({biglietto, caso.max_colpi, caso.costo_iniziale}, caso.estrazioni);
        EXPECT_EQ(conti.stato, caso.stato);
        EXPECT_EQ(conti.colpo_attuale, caso.colpo);
        // The spend includes the next shot once a draw loses. In the twin case: 5,00 + 5 × 1,50.
        EXPECT_NEAR(conti.spesa, caso.spesa, 1e-9);
        EXPECT_NEAR(conti.incasso, caso.incasso, 1e-9);
    }
}

// ---- the register on a database

std::vector<std::int64_t> id_di(const std::vector<NotaGiocata>& note) {
    // The ids of the notes, in their order, so lists of corrected or to-check bets compare as
    // vectors.
    std::vector<std::int64_t> id;
    for (const NotaGiocata& nota : note)
        id.push_back(nota.id);
    return id;
}

// Each helper opens a new Strategy72Engine on db_, so all state between calls passes through the
// database file.
class Avanzamento : public prova::RegistroDiProva {
protected:
    // Runs one advance of every open bet. A failed run is recorded as a failure and returns an
    // empty result.
    EsitoAvanzamento avanza() const {
        const auto esito = Strategy72Engine(db_).avanza_giocate_aperte();
        EXPECT_TRUE(esito) << (esito ? "" : esito.errore().errore);
        return esito ? esito.valore() : EsitoAvanzamento{};
    }

    // Registers on Bari under PROFILO. The defaults, 5 shots at 5,00 €, match TRE_TICKET. Returns
    // the new id, or 0 when the registration failed.
    std::int64_t registra(const char* data, const std::string& distinta, int max_colpi = 5,
                          double costo = 5.0) const {
        const auto registrata = Strategy72Engine(db_).inserisci_giocata_crm_sicura(
            data, Ruota::di("Bari"), PROFILO, max_colpi, costo, distinta);
        EXPECT_TRUE(registrata && registrata->success);
        return registrata && registrata->new_id ? *registrata->new_id : 0;
    }

    // Deletes one wheel's row for a date, with values bound as parameters, and leaves the other
    // wheel's row in place.
    void cancella_estrazione(const char* data, const char* ruota) const {
        db::Connessione connessione(db_);
        db::Istruzione(connessione,
                       "DELETE FROM estrazioni_lotto WHERE data_estrazione = ? AND ruota = ?")
            .lega(1, std::string_view(data))
            .lega(2, std::string_view(ruota))
            .esegui();
    }
};

TEST_F(Avanzamento, PiuEstrazioniPrimaDiUnAvanzamentoSiGiocanoTutteInOrdine) {
    // The draws are written after the registration, one call per evening, and not always in date
    // order.
    struct Caso {
        const char* nome;
        std::vector<std::vector<RigaEstrazione>> dopo_la_registrazione;
        std::string stato;
        int colpo;
        double spesa;
    };
    // In the second case the 10th is stored before the 8th, and the win on the 8th still counts
    // first. In the third case three losses book shots 2, 3 and 4 at 5 × 1,50, 5 × 2,00 and 5 ×
    // 3,00.
    const Caso casi[] = {
        {"due estrazioni, la vincita nella prima",
         {estrazione("2026-12-08", {7, 1, 2, 3, 4}), estrazione("2026-12-10", NULLA_DI_GIOCATO)},
         "VINTA (Colpo 1)",
         1,
         5.0},
        {"tre estrazioni, la vincita nella prima",
         {estrazione("2026-12-10", NULLA_DI_GIOCATO), estrazione("2026-12-08", {7, 1, 2, 3, 4}),
          estrazione("2026-12-12", NULLA_DI_GIOCATO)},
         "VINTA (Colpo 1)",
         1,
         5.0},
        {"tre estrazioni senza premi: tre colpi",
         {estrazione("2026-12-08", NULLA_DI_GIOCATO), estrazione("2026-12-10", NULLA_DI_GIOCATO),
          estrazione("2026-12-12", NULLA_DI_GIOCATO)},
         "IN CORSO",
         4,
         5.0 + 5 * 1.5 + 5 * 2.0 + 5 * 3.0},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Each case has its own database. The 5th holds both fixed numbers but precedes the
        // registration on the 6th, so it must pay nothing.
        const prova::DatabaseDelCaso database(estrazione("2026-12-05", {7, 38, 1, 2, 3}));
        const std::string& db = database.percorso();
        const auto registrata = Strategy72Engine(db).inserisci_giocata_crm_sicura(
            "2026-12-06", Ruota::di("Bari"), PROFILO, 5, 5.0, TRE_TICKET);
        ASSERT_TRUE(registrata && registrata->success);
        for (const auto& righe : caso.dopo_la_registrazione)
            prova::scrivi_righe(db, righe);

        const auto esito = Strategy72Engine(db).avanza_giocate_aperte();
        ASSERT_TRUE(esito) << esito.errore().errore;
        // However many draws were added, the bet counts once in elaborate.
        EXPECT_EQ(esito->elaborate, 1);
        EXPECT_EQ(esito->in_attesa, 0);
        // A first replay is not a correction.
        EXPECT_TRUE(esito->corrette.empty());
        const auto righe = Strategy72Engine(db).elenca_giocate_crm(false);
        ASSERT_TRUE(righe && righe->size() == 1);
        EXPECT_EQ(righe->front().stato, caso.stato);
        EXPECT_EQ(righe->front().colpo_attuale, caso.colpo);
        EXPECT_DOUBLE_EQ(righe->front().spesa_accumulata.value_or(-1), caso.spesa);
    }
}

TEST_F(Avanzamento, UnaDistintaScalataPagaEDaIstruzioniAllePosteDelColpo) {
    // A draw before the registration, so that only later draws are the bet's shots.
    prova::scrivi_righe(db_, estrazione("2026-12-05", NULLA_DI_GIOCATO));
    const std::string da_300 = prova::distinta_con_poste({7, 38}, TRE_TERZINE, 11.0, 11.0);
    // da_300's first shot costs 55,00, with at most 3 shots.
    const auto id = registra("2026-12-06", da_300, 3, 55.0);
    prova::scrivi_righe(db_, estrazione("2026-12-08", NULLA_DI_GIOCATO));
    // A losing 8th moves the bet to shot 2.
    EXPECT_EQ(avanza().elaborate, 1);

    // Instructions for shot 2: each line costs 11,00 × 1.5 = 16,50, and the spend already includes
    // those five lines: 55 + 82,50.
    const auto istruzioni = Strategy72Engine(db_).calcola_istruzioni_prossimo_colpo_crm(id);
    ASSERT_TRUE(istruzioni);
    EXPECT_EQ(istruzioni->colpo_da_giocare, 2);
    EXPECT_DOUBLE_EQ(istruzioni->costo_ambata, 16.5);
    EXPECT_DOUBLE_EQ(istruzioni->costo_ticket, 16.5);
    EXPECT_DOUBLE_EQ(istruzioni->spesa_accumulata, 55.0 + 5 * 16.5);

    // 07 on Bari wins at shot 2.
    prova::scrivi_righe(db_, estrazione("2026-12-10", {7, 1, 2, 3, 4}));
    avanza();
    EXPECT_EQ(giocata(id).stato, "VINTA (Colpo 2)");
    EXPECT_NEAR(*giocata(id).incasso, 85.2555, 1e-9);  // 10.334 x 16,50 / 2
}

// After a losing draw the next shot is still to buy: it is committed, not played.
TEST_F(Avanzamento, GiocatoEImpegnatoRestanoDistinti) {
    prova::scrivi_righe(db_, estrazione("2026-12-05", NULLA_DI_GIOCATO));
    const auto id = registra("2026-12-06", TRE_TICKET, 3, 5.0);
    // Right after registration: 5,00 played, nothing in the middle figure, and 7,50 + 10,00 still
    // committed for shots 2 and 3.
    const DenaroGiocata appena_registrata = *giocata(id).denaro;
    EXPECT_EQ(appena_registrata, (DenaroGiocata{5.0, 0.0, 7.5 + 10.0}));

    prova::scrivi_righe(db_, estrazione("2026-12-08", NULLA_DI_GIOCATO));
    avanza();
    const GiocataCrm dopo_un_colpo = giocata(id);
    EXPECT_DOUBLE_EQ(*dopo_un_colpo.spesa_accumulata, 12.5);  // booked with the shot to buy
    // After one loss, shot 2's 7,50 moves into the middle figure: booked, but not yet played.
    EXPECT_EQ(*dopo_un_colpo.denaro, (DenaroGiocata{5.0, 7.5, 7.5 + 10.0}));
    // The totals count as played only the 5,00 of shot 1, and as committed 17,50.
    const TotaliGiocate totali = totali_giocate(giocate());
    EXPECT_DOUBLE_EQ(totali.spesa, 5.0);
    EXPECT_DOUBLE_EQ(totali.impegnato, 17.5);
    const auto istruzioni = Strategy72Engine(db_).calcola_istruzioni_prossimo_colpo_crm(id);
    ASSERT_TRUE(istruzioni);
    // The instructions for the next shot report the same split.
    EXPECT_DOUBLE_EQ(istruzioni->giocato, 5.0);
    EXPECT_DOUBLE_EQ(istruzioni->impegnato, 17.5);

    // Two more losses reach shot 3 of 3, the stop-loss. All 22,50 is now played and nothing is
    // committed.
    prova::scrivi_righe(db_, estrazione("2026-12-10", NULLA_DI_GIOCATO));
    prova::scrivi_righe(db_, estrazione("2026-12-12", NULLA_DI_GIOCATO));
    avanza();
    EXPECT_EQ(*giocata(id).denaro, (DenaroGiocata{5.0 + 7.5 + 10.0, 0.0, 0.0}));  // stop-loss
}

// A stopped progression keeps what it played and never moves again; its wheel is free.
TEST_F(Avanzamento, UnaGiocataInterrottaTieneIlGiocatoENonAvanza) {
    prova::scrivi_righe(db_, estrazione("2026-12-05", NULLA_DI_GIOCATO));
    // Up to four shots, so one loss leaves the bet open.
    const auto id = registra("2026-12-06", TRE_TICKET, 4, 5.0);
    prova::scrivi_righe(db_, estrazione("2026-12-08", NULLA_DI_GIOCATO));
    avanza();
    ASSERT_EQ(giocata(id).colpo_attuale, 2);  // shot 2 (7,50 €) not bought

    // Interrupting returns a message stating the played money that stays in the totals.
    const auto interrotta = Strategy72Engine(db_).interrompi_giocata_crm(id);
    ASSERT_TRUE(interrotta) << interrotta.errore().errore;
    EXPECT_EQ(interrotta.valore(),
              "⏹ Giocata #1 interrotta al colpo 1: restano nei totali i 5,00 € giocati e non "
              "verrà più avanzata.");
    // A winning draw written after the interruption. The bet is no longer counted as open.
    prova::scrivi_righe(db_, estrazione("2026-12-10", {7, 38, 1, 2, 3}));
    EXPECT_EQ(avanza().giocate_aperte, 0);
    const GiocataCrm ferma = giocata(id);
    EXPECT_EQ(ferma.stato, "INTERROTTA (Colpo 1)");
    // The 7,50 booked for shot 2 after the loss is dropped, so the spend is back to 5,00.
    EXPECT_DOUBLE_EQ(*ferma.spesa_accumulata, 5.0);
    EXPECT_DOUBLE_EQ(*ferma.incasso, 0.0);
    EXPECT_DOUBLE_EQ(totali_giocate(giocate()).spesa, 5.0);

    // A second interruption is refused with a message naming the current state.
    const auto di_nuovo = Strategy72Engine(db_).interrompi_giocata_crm(id);
    ASSERT_FALSE(di_nuovo);
    EXPECT_EQ(di_nuovo.errore().errore,
              "La giocata #1 non è in corso (INTERROTTA (Colpo 1)): si interrompono solo le "
              "giocate in corso.");
    EXPECT_TRUE(registra("2026-12-10", TRE_TICKET));  // the wheel and method are free again
}

// An advancement that takes this month's played money past the limit says so, once.
TEST_F(Avanzamento, DiceQuandoIlMeseSuperaIlLimite) {
    // Today's local date, so the played money falls in the current month.
    const std::string oggi = data_locale_oggi();
    const auto id = registra(oggi.c_str(), TRE_TICKET, 4, 5.0);
    // A monthly limit of 10,00 €.
    ASSERT_TRUE(salva_limite_mensile(db_, 10.0));
    prova::scrivi_righe(db_, estrazione(oggi.c_str(), NULLA_DI_GIOCATO));
    EXPECT_FALSE(avanza().limite_superato);  // 5,00 € played, shot 2 still to buy
    // A later losing draw makes shot 2 played: 5,00 + 7,50 = 12,50, over the limit. The bet moves
    // to shot 3.
    prova::scrivi_righe(db_, estrazione("2099-12-31", NULLA_DI_GIOCATO));
    const EsitoAvanzamento oltre = avanza();
    ASSERT_EQ(giocata(id).colpo_attuale, 3);
    EXPECT_EQ(oltre.limite_superato,
              "con le nuove estrazioni il giocato di questo mese sale a "
              "12,50 €, oltre il limite mensile di 10,00 €");
    // A further run with no new draws does not repeat the warning.
    EXPECT_FALSE(avanza().limite_superato);
}

TEST_F(Avanzamento, SoloEstrazioniSuccessiveEDalGiornoDellaRegistrazione) {
    // The 12th, stored before the registration on the 15th.
    prova::scrivi_righe(db_, estrazione("2026-12-12", NULLA_DI_GIOCATO));
    const auto id = registra("2026-12-15", TRE_TICKET);
    // Typed late for an earlier day: older than the bet, it must not settle it.
    prova::scrivi_righe(db_, estrazione("2026-12-01", {7, 38, 1, 2, 3}));
    // The 14th also comes before the 15th.
    prova::scrivi_righe(db_, estrazione("2026-12-14", {7, 38, 1, 2, 3}));
    const EsitoAvanzamento esito = avanza();
    // Neither earlier draw counts, so nothing is processed and the bet waits at shot 1.
    EXPECT_EQ(esito.elaborate, 0);
    EXPECT_EQ(esito.in_attesa, 1);
    EXPECT_EQ(giocata(id).colpo_attuale, 1);

    // A draw dated on the registration day, but stored after it, is the bet's first shot.
    prova::scrivi_righe(db_, estrazione("2026-12-15", NULLA_DI_GIOCATO));
    EXPECT_EQ(avanza().elaborate, 1);
    EXPECT_EQ(giocata(id).colpo_attuale, 2);
}

TEST_F(Avanzamento, LaGemellaMancanteFermaLaSequenzaEDiceQualeManca) {
    prova::scrivi_righe(db_, estrazione("2026-12-05", NULLA_DI_GIOCATO));
    const auto id = registra("2026-12-06", TRE_TICKET);
    prova::scrivi_righe(db_, estrazione("2026-12-08", NULLA_DI_GIOCATO));
    // The 10th only for Bari; its twin is missing.
    prova::scrivi_righe(db_, {{"2026-12-10", "Bari", NULLA_DI_GIOCATO}});
    prova::scrivi_righe(db_, estrazione("2026-12-12", NULLA_DI_GIOCATO));
    // The run plays the 8th and stops at the 10th, so the 12th is not played yet even though it is
    // complete.
    EXPECT_EQ(avanza().elaborate, 1);
    EXPECT_EQ(giocata(id).colpo_attuale, 2);

    // The next run reports the wait and names the missing wheel and date.
    const EsitoAvanzamento in_attesa = avanza();
    EXPECT_EQ(in_attesa.in_attesa, 1);
    ASSERT_EQ(in_attesa.attese.size(), 1u);
    EXPECT_EQ(in_attesa.attese[0].motivo, "manca l'estrazione di Venezia del 10/12/2026");

    // With Venezia's 10th in place, both the 10th and the 12th are played, reaching shot 4.
    prova::scrivi_righe(db_, {{"2026-12-10", "Venezia", NULLA_SULLA_GEMELLA}});
    EXPECT_EQ(avanza().elaborate, 1);
    EXPECT_EQ(giocata(id).colpo_attuale, 4);
}

TEST_F(Avanzamento, GiocateInAttesaNominanoLEstrazioneCheManca) {
    struct Caso {
        const char* nome;
        const char* registrata_il;  // after that day's draws were stored
        Ruota ruota;
        std::vector<RigaEstrazione> estrazioni;
        std::string motivo;
    };
    // Draws the bet cannot use: one already stored when the bet was registered that day; a twin
    // that is ahead of Bari; a 0 or a 91 outside 1-90, which makes the row count as missing; a
    // wheel with no draws, reported from the registration day.
    const Caso casi[] = {
        {"estrazione del giorno già uscita", "2026-12-12", Ruota::di("Bari"),
         estrazione("2026-12-12", {7, 38, 1, 2, 3}),
         "manca l'estrazione di Bari successiva al 12/12/2026"},
        {"la gemella ha già l'estrazione successiva",
         "2026-12-12",
         Ruota::di("Bari"),
         {{"2026-12-12", "Bari", NULLA_DI_GIOCATO},
          {"2026-12-12", "Venezia", NULLA_SULLA_GEMELLA},
          {"2026-12-15", "Venezia", NULLA_SULLA_GEMELLA}},
         "manca l'estrazione di Bari del 15/12/2026"},
        {"estrazione della gemella non valida",
         "2026-12-01",
         Ruota::di("Bari"),
         {{"2026-12-12", "Bari", {7, 38, 1, 2, 3}}, {"2026-12-12", "Venezia", {0, 85, 86, 87, 88}}},
         "manca l'estrazione di Venezia del 12/12/2026"},
        {"ruota senza estrazioni", "2026-12-01", Ruota::di("Milano"),
         estrazione("2026-12-12", {7, 38, 1, 2, 3}), "manca l'estrazione di Milano dal 01/12/2026"},
        {"l'estrazione più recente non è valida",
         "2026-12-10",
         Ruota::di("Bari"),
         {{"2026-12-10", "Bari", NULLA_DI_GIOCATO},
          {"2026-12-10", "Venezia", NULLA_SULLA_GEMELLA},
          {"2026-12-12", "Bari", {7, 38, 1, 2, 91}},
          {"2026-12-12", "Venezia", NULLA_SULLA_GEMELLA}},
         "manca l'estrazione di Bari del 12/12/2026"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const prova::DatabaseDelCaso database(caso.estrazioni);
        const std::string& db = database.percorso();
        ASSERT_TRUE(Strategy72Engine(db).inserisci_giocata_crm_sicura(
            caso.registrata_il, caso.ruota, PROFILO, 5, 5.0, TRE_TICKET));
        // The first run may leave the bet waiting. The second must change nothing and name the
        // missing draw.
        ASSERT_TRUE(Strategy72Engine(db).avanza_giocate_aperte());
        const auto prima = Strategy72Engine(db).elenca_giocate_crm(false);

        const auto esito = Strategy72Engine(db).avanza_giocate_aperte();
        ASSERT_TRUE(esito) << esito.errore().errore;
        EXPECT_EQ(esito->elaborate, 0);
        EXPECT_EQ(esito->in_attesa, 1);
        ASSERT_EQ(esito->attese.size(), 1u);
        EXPECT_EQ(esito->attese[0].motivo, caso.motivo);
        EXPECT_TRUE(esito->corrette.empty());
        const auto dopo = Strategy72Engine(db).elenca_giocate_crm(false);
        ASSERT_TRUE(prima && dopo);
        // Every column is unchanged, data_ultima_verifica included.
        EXPECT_EQ(prova::colonne(*dopo), prova::colonne(*prima));
        EXPECT_EQ(dopo->front().colpo_attuale, 1);
    }
}

TEST_F(Avanzamento, UnEstrazioneCorrettaCorreggeLaGiocataELaElenca) {
    prova::scrivi_righe(db_, estrazione("2026-12-05", NULLA_DI_GIOCATO));
    const auto id = registra("2026-12-06", TRE_TICKET);
    prova::scrivi_righe(db_, estrazione("2026-12-08", {17, 1, 2, 3, 4}));  // mistyped: 17 for 7
    // 17 wins nothing, so the bet moves to shot 2.
    EXPECT_EQ(avanza().elaborate, 1);
    ASSERT_EQ(giocata(id).colpo_attuale, 2);

    // The row is deleted and written again with 07 in place of 17.
    cancella_estrazione("2026-12-08", "Bari");
    prova::scrivi_righe(db_, {{"2026-12-08", "Bari", {7, 1, 2, 3, 4}}});
    // The replay from the start counts as a correction, not as a newly processed bet, so elaborate
    // stays 0.
    const EsitoAvanzamento corretto = avanza();
    EXPECT_EQ(corretto.elaborate, 0);
    EXPECT_EQ(id_di(corretto.corrette), std::vector<std::int64_t>{id});
    EXPECT_EQ(corretto.corrette[0].motivo, "l'estrazione del 08/12/2026 è cambiata");
    const GiocataCrm vinta = giocata(id);
    EXPECT_EQ(vinta.stato, "VINTA (Colpo 1)");
    // Won at shot 1. The spend is back to 5,00, and 07 on Bari alone pays half of the 1,00 €
    // ambata: 10,334 / 2.
    EXPECT_DOUBLE_EQ(*vinta.spesa_accumulata, 5.0);
    EXPECT_DOUBLE_EQ(*vinta.incasso, 10.334 / 2);

    // Nothing changed since: nothing is listed again.
    EXPECT_TRUE(avanza().corrette.empty());

    // The draw goes: the closed bet reopens at its first shot.
    cancella_estrazione("2026-12-08", "Bari");
    // Deleting the draw undoes the win. The bet reopens at shot 1 and waits for the 8th again.
    const EsitoAvanzamento riaperta = avanza();
    EXPECT_EQ(id_di(riaperta.corrette), std::vector<std::int64_t>{id});
    EXPECT_EQ(riaperta.corrette[0].motivo, "l'estrazione del 08/12/2026 non è più in archivio");
    EXPECT_EQ(riaperta.in_attesa, 1);
    const GiocataCrm aperta = giocata(id);
    EXPECT_EQ(aperta.stato, "IN CORSO");
    EXPECT_EQ(aperta.colpo_attuale, 1);
    EXPECT_DOUBLE_EQ(*aperta.incasso, 0.0);
}

TEST_F(Avanzamento, UnEstrazioneCambiataSenzaEffettiSuiSoldiSiElencaLostesso) {
    prova::scrivi_righe(db_, estrazione("2026-12-05", NULLA_DI_GIOCATO));
    const auto id = registra("2026-12-06", TRE_TICKET);
    prova::scrivi_righe(db_, estrazione("2026-12-08", {1, 2, 3, 4, 6}));
    avanza();
    const auto prima = giocate();
    // n5 changes from 6 to 5. Neither number is on the slip, so money and shot stay the same, yet
    // the bet is still listed.
    db::Connessione(db_).esegui(
        "UPDATE estrazioni_lotto SET n5 = 5 WHERE data_estrazione = '2026-12-08' AND ruota = "
        "'Bari'");
    const EsitoAvanzamento esito = avanza();
    EXPECT_EQ(id_di(esito.corrette), std::vector<std::int64_t>{id});
    EXPECT_EQ(esito.corrette[0].motivo, "l'estrazione del 08/12/2026 è cambiata");
    EXPECT_EQ(prova::colonne(giocate()), prova::colonne(prima));  // same money, same shot
    // Listed once; the next run finds nothing changed.
    EXPECT_TRUE(avanza().corrette.empty());
}

TEST_F(Avanzamento, UnEstrazioneAggiuntaPrimaDiQuelleContateCorregge) {
    prova::scrivi_righe(db_, estrazione("2026-12-05", NULLA_DI_GIOCATO));
    const auto id = registra("2026-12-06", TRE_TICKET);
    // The 10th is played as shot 1.
    prova::scrivi_righe(db_, estrazione("2026-12-10", NULLA_DI_GIOCATO));
    avanza();
    // An earlier draw, with 38, is added afterwards. The bet is replayed from the 8th and wins at
    // shot 1.
    prova::scrivi_righe(db_, estrazione("2026-12-08", {38, 1, 2, 3, 4}));
    const EsitoAvanzamento esito = avanza();
    EXPECT_EQ(id_di(esito.corrette), std::vector<std::int64_t>{id});
    EXPECT_EQ(esito.corrette[0].motivo, "è stata aggiunta l'estrazione del 08/12/2026");
    EXPECT_EQ(giocata(id).stato, "VINTA (Colpo 1)");
}

TEST_F(Avanzamento, LeGiocateAnnullateNonSiMuovonoENonSiRigiocano) {
    prova::scrivi_righe(db_, estrazione("2026-12-05", NULLA_DI_GIOCATO));
    const auto id = registra("2026-12-06", TRE_TICKET);
    // An annulled bet is no longer open.
    ASSERT_TRUE(Strategy72Engine(db_).annulla_giocata_crm(id));
    const auto prima = giocate();
    // A draw with 07 that would otherwise win.
    prova::scrivi_righe(db_, estrazione("2026-12-08", {7, 1, 2, 3, 4}));
    const EsitoAvanzamento esito = avanza();
    EXPECT_EQ(esito.giocate_aperte, 0);
    EXPECT_EQ(esito.elaborate, 0);
    // The annulled bet is neither advanced nor replayed.
    EXPECT_EQ(prova::colonne(giocate()), prova::colonne(prima));
}

TEST(RiepilogoAvanzamento, NominaLeGiocateCorretteEQuelleInAttesa) {
    // With 3 processed the plural "schedine" is used; with 1, the singular.
    EXPECT_EQ(testo_riepilogo_avanzamento({3, 3, 0, {}, {}, {}, std::nullopt}),
              "Verificate ed elaborate 3 schedine con le nuove estrazioni.");
    // The lines come out in this order: corrected, waiting, spending limit, then bets left to
    // check. The limit prints before the to-check line although it is the last argument.
    EXPECT_EQ(
        testo_riepilogo_avanzamento({2,
                                     1,
                                     1,
                                     {{4, "l'estrazione del 04/01/2026 è cambiata"}},
                                     {{7, "manca l'estrazione di Roma del 15/12/2026"}},
                                     {{9, "distinta illeggibile: la riga 4 (…)"}},
                                     "il giocato di questo mese sale a 12,50 €"}),
        "Verificate ed elaborate 1 schedina con le nuove estrazioni.\n"
        "🔁 Giocata #4 corretta: l'estrazione del 04/01/2026 è cambiata.\n"
        "⏳ Giocata #7 in attesa: manca l'estrazione di Roma del 15/12/2026.\n"
        "⚠️ Limite di spesa: il giocato di questo mese sale a 12,50 €.\n"
        "⚠️ Giocata #9 lasciata com'era registrata, da controllare: distinta illeggibile: la "
        "riga 4 (…).");
}

// A register of the version before the draws rule: bets recorded on a draw day, some after
// that day's draws were stored and some before; their start is derived from what they booked,
// never from a draw made before they were bought.
TEST(AvanzamentoRegistroVecchio, LInizioSiDerivaDaiColpiRegistrati) {
    prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("vecchio.db");
    // One slip at 1,00 € stakes, shared by all four old rows.
    const std::string napoli = prova::distinta_di_prova({7, 38}, TRE_TERZINE);
    {
        db::Connessione connessione(db);
        // The table as older versions wrote it, without the columns that inizializza_schema adds.
        connessione.esegui(
            "CREATE TABLE giocate_crm (id INTEGER PRIMARY KEY AUTOINCREMENT, data_inizio TEXT, "
            "ruota TEXT, profilo TEXT, max_colpi INTEGER, colpo_attuale INTEGER, "
            "spesa_accumulata REAL, incasso REAL, stato TEXT, dettagli_distinta TEXT, "
            "data_ultima_verifica TEXT)");
        // All four rows bind the same slip as ?1.
        db::Istruzione(
            connessione,
            "INSERT INTO giocate_crm (data_inizio, ruota, profilo, max_colpi, colpo_attuale, "
            "spesa_accumulata, incasso, stato, dettagli_distinta, data_ultima_verifica) VALUES "
            // Recorded on the 5th after its draw (which has the 07): shot 3 after the 8th, 10th.
            "('2026-12-05', 'Napoli', 'A', 5, 3, 22.5, 0.0, 'IN CORSO', ?1, '2026-12-10'), "
            // Recorded on the 8th before its draw: it played the 8th and the 10th.
            "('2026-12-08', 'Bari', 'B', 5, 3, 22.5, 0.0, 'IN CORSO', ?1, '2026-12-10'), "
            // Closed at its stop-loss after the 8th and the 10th, recorded on the 5th after the
            // draw.
            "('2026-12-05', 'Bari', 'C', 2, 2, 12.5, 0.0, 'PERSA (STOP-LOSS)', ?1, '2026-12-10'), "
            // At shot 4 with two draws played: no start explains it.
            "('2026-12-08', 'Roma', 'D', 5, 4, 37.5, 0.0, 'IN CORSO', ?1, '2026-12-10')")
            .lega(1, std::string_view(napoli))
            .esegui();
    }
    // For each wheel: a draw on the 5th holding both fixed numbers, then losing draws on the 8th,
    // 10th and 12th, each paired with the wheel's twin.
    for (const char* ruota : {"Napoli", "Bari", "Roma"}) {
        const std::string gemella(Ruota::da_testo(ruota)->gemella().nome());
        prova::scrivi_righe(db, {{"2026-12-05", ruota, {7, 38, 1, 2, 3}},
                                 {"2026-12-05", gemella, NULLA_SULLA_GEMELLA}});
        for (const char* data : {"2026-12-08", "2026-12-10", "2026-12-12"})
            prova::scrivi_righe(
                db, {{data, ruota, NULLA_DI_GIOCATO}, {data, gemella, NULLA_SULLA_GEMELLA}});
    }
    // Running the schema on the existing file adds the new columns and derives their values.
    ASSERT_TRUE(inizializza_schema(db));
    const auto prima = Strategy72Engine(db).elenca_giocate_crm(false);

    const auto esito = Strategy72Engine(db).avanza_giocate_aperte();
    ASSERT_TRUE(esito) << esito.errore().errore;
    EXPECT_TRUE(esito->corrette.empty());
    // Only row 4 cannot be explained, so it is set aside for checking.
    EXPECT_EQ(id_di(esito->da_controllare), std::vector<std::int64_t>{4});
    const auto righe = Strategy72Engine(db).elenca_giocate_crm(false);
    ASSERT_TRUE(prima && righe && righe->size() == 4);
    // Each open one plays the 12th as its next shot.
    EXPECT_EQ((*righe)[0].stato, "IN CORSO");
    // Row 1 had booked 5 + 7,50 + 10 for shots 1-3. The 12th loses, taking it to shot 4 and adding
    // five lines at 3,00 = 15,00.
    EXPECT_EQ((*righe)[0].colpo_attuale, 4);
    EXPECT_DOUBLE_EQ(*(*righe)[0].spesa_accumulata, 22.5 + 15.0);
    // Row 2, booked before its 8th, also plays the 12th and reaches shot 4.
    EXPECT_EQ((*righe)[1].colpo_attuale, 4);
    // The closed row is left untouched.
    EXPECT_EQ(prova::colonne((*righe)[2]), prova::colonne((*prima)[2]));
    // Row 4 keeps what it had booked: shot 4 after only two draws.
    EXPECT_EQ(prova::colonne((*righe)[3]), prova::colonne((*prima)[3]));
    EXPECT_EQ((*righe)[3].da_controllare,
              "nessuna data d'inizio spiega i colpi e i soldi registrati: conti lasciati come "
              "erano");
}

// A wrong row present when a bet is recorded no longer ties the bet: once it is deleted or
// corrected, the bet plays the draws a bet recorded without it plays.
TEST(AvanzamentoRigheSbagliate, UnaRigaSbagliataNonSpostaLaGiocata) {
    struct Caso {
        const char* nome;
        std::vector<RigaEstrazione> sbagliate;  // stored before the recording, deleted after
        const char* registrata_il;
        std::vector<RigaEstrazione> dopo;  // the right draws, stored after the recording
        std::string stato;
        double spesa;
    };
    // Turns (date, Bari numbers) pairs into Bari rows plus matching Venezia rows.
    auto serate = [](std::vector<std::pair<const char*, std::array<int, 5>>> date) {
        std::vector<RigaEstrazione> righe;
        for (const auto& [data, bari] : date)
            for (const auto& riga : estrazione(data, bari))
                righe.push_back(riga);
        return righe;
    };
    // In the first two cases the bet plays the 6th, 8th and 10th and wins on the 12th at shot 4: 5
    // + 7,50 + 10 + 15. In the third case the 6th comes before the registration, the 7th loses,
    // and the 10th wins at shot 2.
    const Caso casi[] = {
        {"una data nel futuro", estrazione("2062-03-03", NULLA_DI_GIOCATO), "2026-12-05",
         serate({{"2026-12-06", NULLA_DI_GIOCATO},
                 {"2026-12-08", NULLA_DI_GIOCATO},
                 {"2026-12-10", NULLA_DI_GIOCATO},
                 {"2026-12-12", {7, 1, 2, 3, 4}}}),
         "VINTA (Colpo 4)", 5.0 + 7.5 + 10.0 + 15.0},
        {"una data impossibile", estrazione("2026-13-45", NULLA_DI_GIOCATO), "2026-12-05",
         serate({{"2026-12-06", NULLA_DI_GIOCATO},
                 {"2026-12-08", NULLA_DI_GIOCATO},
                 {"2026-12-10", NULLA_DI_GIOCATO},
                 {"2026-12-12", {7, 1, 2, 3, 4}}}),
         "VINTA (Colpo 4)", 5.0 + 7.5 + 10.0 + 15.0},
        // The draw of Friday 06/02 typed at 18:00 on Saturday with Saturday's date: the bet
        // recorded at 18:05 still plays Saturday's real draw.
        {"l'estrazione di ieri con la data di oggi", estrazione("2026-02-07", {45, 46, 47, 48, 49}),
         "2026-02-07",
         serate({{"2026-02-06", {45, 46, 47, 48, 49}},
                 {"2026-02-07", NULLA_DI_GIOCATO},
                 {"2026-02-10", {7, 1, 2, 3, 4}}}),
         "VINTA (Colpo 2)", 5.0 + 7.5},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const prova::DatabaseDelCaso database(caso.sbagliate);
        const std::string& db = database.percorso();
        ASSERT_TRUE(Strategy72Engine(db).inserisci_giocata_crm_sicura(
            caso.registrata_il, Ruota::di("Bari"), PROFILO, 5, 5.0, TRE_TICKET));
        // Every draw is deleted, the wrong ones included, before the right ones are written.
        db::Connessione(db).esegui("DELETE FROM estrazioni_lotto");
        prova::scrivi_righe(db, caso.dopo);
        ASSERT_TRUE(Strategy72Engine(db).avanza_giocate_aperte());
        const auto righe = Strategy72Engine(db).elenca_giocate_crm(false);
        ASSERT_TRUE(righe && righe->size() == 1);
        EXPECT_EQ(righe->front().stato, caso.stato);
        EXPECT_DOUBLE_EQ(righe->front().spesa_accumulata.value_or(0), caso.spesa);
    }
}

// Registers written by older versions: the new columns are added and derived, no row is lost.
TEST(AvanzamentoRegistroVecchio, LeColonneNuoveSiDerivanoESiAvanza) {
    prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("vecchio.db");
    {
        db::Connessione connessione(db);
        connessione.esegui(
            "CREATE TABLE giocate_crm (id INTEGER PRIMARY KEY AUTOINCREMENT, data_inizio TEXT, "
            "ruota TEXT, profilo TEXT, max_colpi INTEGER, colpo_attuale INTEGER, "
            "spesa_accumulata REAL, incasso REAL, stato TEXT, dettagli_distinta TEXT, "
            "data_ultima_verifica TEXT)");
        // Row 1 has never been checked (NULL). Row 3 is annulled.
        db::Istruzione inserisci(
            connessione,
            "INSERT INTO giocate_crm (data_inizio, ruota, profilo, max_colpi, colpo_attuale, "
            "spesa_accumulata, incasso, stato, dettagli_distinta, data_ultima_verifica) VALUES "
            "('2026-12-01', 'Bari', 'QMC Phase Rotation', 3, 1, 5.0, 0.0, 'IN CORSO', ?1, NULL), "
            // Moved to shot 2 by the draw of the 8th: 5,00 then 5 x 1,50.
            "('2026-12-06', 'Bari', 'MIF', 4, 2, 12.5, 0.0, 'IN CORSO', ?1, '2026-12-08'), "
            "('2026-12-06', 'Bari', 'MC', 4, 1, 5.0, 0.0, 'ANNULLATA', ?1, '2026-12-05'), "
            // A stake written without the blank before €: never booked at a guessed 1,00 €.
            "('2026-12-06', 'Bari', 'Conway', 4, 2, 27.5, 0.0, 'IN CORSO', ?2, '2026-12-08')");
        // Rows 1-3 bind TRE_TICKET. Row 4 binds a slip whose stake lacks the blank before €.
        inserisci.lega(1, std::string_view(TRE_TICKET))
            .lega(2, std::string_view("👑 PERNI FISSI: F1=07 | F2=38\n"
                                      "   • 5,50€ su BARI -> [ 07, 38 ]\n"))
            .esegui();
    }
    prova::scrivi_righe(db, estrazione("2026-12-08", NULLA_DI_GIOCATO));
    prova::scrivi_righe(db, estrazione("2026-12-12", NULLA_DI_GIOCATO));
    // The draws of the 8th and 12th are stored before the schema is upgraded.
    ASSERT_TRUE(inizializza_schema(db));

    const auto prima = Strategy72Engine(db).elenca_giocate_crm(false);
    ASSERT_TRUE(prima && prima->size() == 4);
    // The 15th holds both fixed numbers.
    prova::scrivi_righe(db, estrazione("2026-12-15", {7, 38, 1, 2, 3}));
    const auto esito = Strategy72Engine(db).avanza_giocate_aperte();
    ASSERT_TRUE(esito) << esito.errore().errore;
    // Rows 1 and 2 are processed. The annulled row 3 and the unreadable row 4 are not.
    EXPECT_EQ(esito->elaborate, 2);
    EXPECT_TRUE(esito->corrette.empty());
    ASSERT_EQ(id_di(esito->da_controllare), std::vector<std::int64_t>{4});
    const auto righe = Strategy72Engine(db).elenca_giocate_crm(false);
    ASSERT_TRUE(righe && righe->size() == 4);
    // The unreadable one keeps its booked money and says why.
    EXPECT_EQ(prova::colonne((*righe)[3]), prova::colonne((*prima)[3]));
    EXPECT_EQ(
        (*righe)[3].da_controllare,
        "distinta illeggibile: la riga 2 (\"• 5,50€ su BARI -> [ 07, 38 ]\") non ha una posta "
        "leggibile (scritta come \"1,00 € su BARI\")");
    EXPECT_EQ((*righe)[0].stato, "VINTA (Colpo 3)");  // both draws since the 1st, then the 15th
    EXPECT_DOUBLE_EQ(*(*righe)[0].spesa_accumulata, 5.0 + 7.5 + 10.0);
    EXPECT_EQ((*righe)[1].stato, "VINTA (Colpo 3)");  // the 12th after the 8th it had played
    EXPECT_DOUBLE_EQ(*(*righe)[1].spesa_accumulata, 12.5 + 10.0);
    EXPECT_EQ((*righe)[2].stato, "ANNULLATA");
}

TEST_F(Avanzamento, UnGuastoAMetaLasciaIlRegistroComEra) {
    prova::scrivi_righe(db_, estrazione("2026-12-12", {7, 1, 2, 3, 4}));
    // Six open bets, all at shot 1: one on Bari and one on Venezia for each of 1, 3 and 5 maximum
    // shots.
    for (const int max_colpi : {1, 3, 5}) {
        prova::scrivi_giocata(db_, prova::riga().al_colpo(1, max_colpi).con_distinta(TRE_TICKET));
        prova::scrivi_giocata(
            db_,
            prova::riga().sulla_ruota("Venezia").al_colpo(1, max_colpi).con_distinta(TRE_TICKET));
    }
    {
        // The second update of a run hits a failing trigger.
        db::Connessione connessione(db_);
        // A counter of updates made to the register.
        connessione.esegui("CREATE TABLE aggiornamenti (n INTEGER)");
        connessione.esegui("INSERT INTO aggiornamenti VALUES (0)");
        connessione.esegui(
            "CREATE TRIGGER conta AFTER UPDATE ON giocate_crm BEGIN "
            "UPDATE aggiornamenti SET n = n + 1; END");
        // The first update passes and raises the counter, so the next update is aborted.
        connessione.esegui(
            "CREATE TRIGGER guasto BEFORE UPDATE ON giocate_crm "
            "WHEN (SELECT n FROM aggiornamenti) >= 1 BEGIN SELECT RAISE(ABORT, 'disco guasto'); "
            "END");
    }
    const auto prima = giocate();

    const auto esito = Strategy72Engine(db_).avanza_giocate_aperte();
    // The run fails and reports the message raised by the trigger.
    ASSERT_FALSE(esito);
    EXPECT_NE(esito.errore().errore.find("disco guasto"), std::string::npos);
    // Every row matches the snapshot, including the one updated before the failure.
    EXPECT_EQ(prova::colonne(giocate()), prova::colonne(prima));

    // With the trigger dropped, a fresh run goes through.
    db::Connessione(db_).esegui("DROP TRIGGER guasto");
    EXPECT_EQ(avanza().elaborate, 6);  // the rolled-back run left nothing half-counted
}

TEST_F(Avanzamento, IlProgressoContaLeGiocateFinoAlTotale) {
    prova::scrivi_righe(db_, estrazione("2026-12-12", NULLA_DI_GIOCATO));
    for (const char* ruota : {"Bari", "Venezia", "Napoli"})
        prova::scrivi_giocata(
            db_, prova::riga().sulla_ruota(ruota).al_colpo(1, 5).con_distinta(TRE_TICKET));
    // The (done, total) pairs received by the callback.
    std::vector<std::pair<int, int>> sentiti;
    const auto esito = Strategy72Engine(db_).avanza_giocate_aperte(
        [&](int fatte, int totali) { sentiti.emplace_back(fatte, totali); });
    ASSERT_TRUE(esito) << esito.errore().errore;
    // Called once before the first bet and once after each bet, up to 3 of 3.
    const std::vector<std::pair<int, int>> attesi = {{0, 3}, {1, 3}, {2, 3}, {3, 3}};
    EXPECT_EQ(sentiti, attesi);
}

TEST_F(Avanzamento, UnaCorrezioneRiscriveSoloLeGiocateCheGiocaronoLEstrazione) {
    // The ids recorded by the riscrittura trigger, in ascending order.
    const auto riscritte = [&] {
        db::Connessione connessione(db_);
        db::Istruzione righe(connessione, "SELECT id FROM riscritte ORDER BY id");
        std::vector<std::int64_t> id;
        while (righe.passo())
            id.push_back(righe.intero(0));
        return id;
    };
    prova::scrivi_righe(db_, estrazione("2026-11-05", NULLA_DI_GIOCATO));
    // Registered on the 6th with a maximum of 1 shot, so the losing 8th closes it.
    const std::int64_t chiusa_l_8 = registra("2026-11-06", TRE_TICKET, 1);
    // A second bet on Bari from the 6th, under another profile, with five shots.
    const auto registrata = Strategy72Engine(db_).inserisci_giocata_crm_sicura(
        "2026-11-06", Ruota::di("Bari"), "QMC Phase Rotation", 5, 5.0, TRE_TICKET);
    ASSERT_TRUE(registrata && registrata->new_id);
    const std::int64_t aperta = *registrata->new_id;
    prova::scrivi_righe(db_, estrazione("2026-11-08", NULLA_DI_GIOCATO));
    avanza();
    // Registered on the 9th, so its only shot is the 10th.
    const std::int64_t chiusa_il_10 = registra("2026-11-09", TRE_TICKET, 1);
    prova::scrivi_righe(db_, estrazione("2026-11-10", NULLA_DI_GIOCATO));
    // A draw dated before every bet. No bet played it, so no bet is corrected.
    prova::scrivi_righe(db_, estrazione("2026-10-10", NULLA_DI_GIOCATO));  // before every bet
    avanza();
    {
        db::Connessione connessione(db_);
        connessione.esegui("CREATE TABLE riscritte (id INTEGER)");
        // Records the id of every row updated from here on.
        connessione.esegui(
            "CREATE TRIGGER riscrittura AFTER UPDATE ON giocate_crm BEGIN "
            "INSERT INTO riscritte VALUES (NEW.id); END");
        // The draw of the 8th is corrected: it had the fixed number 07.
        connessione.esegui(
            "UPDATE estrazioni_lotto SET n1 = 7 WHERE data_estrazione = '2026-11-08' AND "
            "ruota = 'Bari'");
    }
    const EsitoAvanzamento esito = avanza();
    // Only the two bets that played the 8th are corrected and rewritten. The bet from the 9th
    // keeps its stop-loss and is not touched.
    EXPECT_EQ(id_di(esito.corrette), (std::vector<std::int64_t>{chiusa_l_8, aperta}));
    EXPECT_EQ(riscritte(), (std::vector<std::int64_t>{chiusa_l_8, aperta}));
    const auto giocate = Strategy72Engine(db_).elenca_giocate_crm(false);
    ASSERT_TRUE(giocate && giocate->size() == 3);
    EXPECT_EQ((*giocate)[0].stato, "VINTA (Colpo 1)");
    EXPECT_EQ((*giocate)[1].stato, "VINTA (Colpo 1)");
    EXPECT_EQ((*giocate)[2].id, chiusa_il_10);
    EXPECT_EQ((*giocate)[2].stato, "PERSA (STOP-LOSS)");

    // Nothing new: nothing is rewritten.
    db::Connessione(db_).esegui("DELETE FROM riscritte");
    EXPECT_TRUE(avanza().corrette.empty());
    EXPECT_TRUE(riscritte().empty());
}

TEST_F(Avanzamento, UnaGiocataCambiataDuranteLAvanzamentoNonVieneSovrascritta) {
    prova::scrivi_righe(db_, estrazione("2026-12-05", NULLA_DI_GIOCATO));
    const std::int64_t id = registra("2026-12-06", TRE_TICKET);
    prova::scrivi_righe(db_, estrazione("2026-12-08", NULLA_DI_GIOCATO));
    bool interrotta = false;
    // The callback fires during the run, and another engine interrupts the bet in the same file.
    const auto esito = Strategy72Engine(db_).avanza_giocate_aperte([&](int, int) {
        // Another program stops the bet while the run replays it, without the run's lock.
        if (!interrotta)
            interrotta = static_cast<bool>(Strategy72Engine(db_).interrompi_giocata_crm(id));
    });
    ASSERT_TRUE(esito) << esito.errore().errore;
    ASSERT_TRUE(interrotta);
    const auto giocate = Strategy72Engine(db_).elenca_giocate_crm(false);
    ASSERT_TRUE(giocate && giocate->size() == 1);
    // The run does not overwrite the interruption. The bet stays at shot 1 with 5,00 played,
    // without the 7,50 of shot 2.
    EXPECT_EQ(giocate->front().stato, "INTERROTTA (Colpo 1)");
    EXPECT_DOUBLE_EQ(giocate->front().spesa_accumulata.value_or(0), 5.0);
}

TEST_F(Avanzamento, RegistroIlleggibileDaUnErrore) {
    // The register table is dropped, so the run cannot read it.
    db::Connessione(db_).esegui("DROP TABLE giocate_crm");
    const auto esito = Strategy72Engine(db_).avanza_giocate_aperte();
    ASSERT_FALSE(esito);
    // The error names the missing table.
    EXPECT_NE(esito.errore().errore.find("giocate_crm"), std::string::npos);
}

}  // namespace
