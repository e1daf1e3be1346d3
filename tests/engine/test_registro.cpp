// SPDX-License-Identifier: GPL-3.0-or-later
// Recording bets without duplicates, the next shot's instructions and the register listing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "registro_di_prova.h"

using namespace quirenza;
using prova::RigaRegistro;

namespace {

// The tests below expect rows built by prova::riga() to report this same profile on Bari, so a bet
// registered with it clashes with those rows unless they are closed.
constexpr const char* PROFILO = "Thermodynamic Risk Guard";

// Every test shares one register, db_. registra fixes the date, a cost of 5.0 for the first shot
// and a slip on 7 and 38, so only the wheel, the profile and the shot count vary between calls.
class Registrazione : public prova::RegistroDiProva {
protected:
    // Builds a fresh engine over db_ on every call and returns its Esito unchanged, so callers see
    // refusals and errors exactly as the engine reports them.
    Esito<EsitoInserimento> registra(Ruota ruota, std::string_view profilo = PROFILO,
                                     int max_colpi = 3) const {
        return Strategy72Engine(db_).inserisci_giocata_crm_sicura(
            "2026-12-14", ruota, profilo, max_colpi, 5.0, prova::distinta_di_prova({7, 38}, {}));
    }
};

// In these cases a bet is blocked only by a row that has the same wheel and the same profile and
// is still open. Closed states such as "VINTA (Colpo 2)" or "PERSA (STOP-LOSS)" do not block.
// Profiles are compared with their case, so the lowercase profile is accepted. A stored wheel such
// as " bARI " still matches Bari, while "Bari2", which is no wheel, matches nothing.
TEST_F(Registrazione, SoloUnaGiocataApertaPerRuotaEProfilo) {
    struct Caso {
        const char* nome;
        // The rows written before the registration; an empty list leaves the register empty.
        std::vector<RigaRegistro> esistenti;
        Ruota ruota;
        const char* profilo;
        // The expected outcome; a refusal must also set duplicato and leave new_id empty.
        bool accettata;
    };
    constexpr Ruota BARI = Ruota::di("Bari");
    const Caso casi[] = {
        {"solo giocate chiuse",
         {prova::riga().con_stato("VINTA (Colpo 2)"), prova::riga().con_stato("PERSA (STOP-LOSS)")},
         BARI,
         PROFILO,
         true},
        {"stessa ruota, altro profilo", {prova::riga()}, BARI, "QMC Phase Rotation", true},
        {"altra ruota, stesso profilo", {prova::riga()}, Ruota::di("Milano"), PROFILO, true},
        {"profilo che differisce solo per le maiuscole",
         {prova::riga()},
         BARI,
         "thermodynamic risk guard",
         true},
        {"stessa ruota e stesso profilo aperti",
         {prova::riga().con_stato("VINTA (Colpo 1)"), prova::riga()},
         BARI,
         PROFILO,
         false},
        // Older versions stored the wheel as typed: any spelling of it is the same wheel.
        {"ruota registrata in un'altra grafia",
         {prova::riga().sulla_ruota(" bARI ")},
         BARI,
         PROFILO,
         false},
        {"riga con un nome che non è una ruota",
         {prova::riga().sulla_ruota("Bari2")},
         BARI,
         PROFILO,
         true},
    };
    // Each case gets its own database with no draws, so rows written in one case never reach the
    // next.
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const prova::DatabaseDelCaso database({});
        const std::string& db = database.percorso();
        for (const RigaRegistro& riga : caso.esistenti)
            prova::scrivi_giocata(db, riga);
        const auto esito = Strategy72Engine(db).inserisci_giocata_crm_sicura(
            "2026-12-14", caso.ruota, caso.profilo, 4, 5.0, prova::distinta_di_prova({7, 38}, {}));
        // A refusal still comes back as a successful Esito carrying success false, not as an
        // error; the ASSERT relies on that.
        ASSERT_TRUE(esito) << esito.errore().errore;
        EXPECT_EQ(esito->success, caso.accettata);
        EXPECT_EQ(esito->duplicato, !caso.accettata);
        // With false the rows are listed in ascending id order, so back() is the row just written
        // when the bet was accepted. For example, two closed rows plus an accepted bet give three
        // rows, and the third carries new_id.
        const auto righe = Strategy72Engine(db).elenca_giocate_crm(false);
        ASSERT_TRUE(righe);
        EXPECT_EQ(righe->size(), caso.esistenti.size() + (caso.accettata ? 1 : 0));
        if (caso.accettata) {
            EXPECT_EQ(esito->new_id, righe->back().id);
        } else {
            EXPECT_FALSE(esito->new_id.has_value());
        }
    }
}

// The refusal names the open row that clashes, not the closed one. Row #1 is closed, so #2 is
// reported with the wheel in capitals, the profile in brackets and that row's own progress, 3 of
// 5, not the 7 shots asked for.
TEST_F(Registrazione, IlRifiutoNominaLaGiocataCheBlocca) {
    prova::scrivi_giocata(db_, prova::riga().con_stato("PERSA (STOP-LOSS)"));
    prova::scrivi_giocata(db_, prova::riga().al_colpo(3, 5));
    // A snapshot taken before the call and compared column by column afterwards, to show that a
    // refusal writes nothing.
    const auto prima = giocate();

    const auto esito = registra(Ruota::di("Bari"), PROFILO, 7);
    ASSERT_TRUE(esito);
    EXPECT_FALSE(esito->success);
    EXPECT_EQ(
        esito->msg,
        "⚠️ POSIZIONE GIÀ ATTIVA!\nEsiste già la giocata #2 su BARI (Thermodynamic Risk "
        "Guard) in corso al colpo 3 di 5.");
    EXPECT_EQ(prova::colonne(giocate()), prova::colonne(prima));
}

// A new row starts at shot 1, with the first shot's cost already counted as spent and nothing
// cashed. The wheel is stored as Ruota::di spells it, "Napoli", while the message shows it in
// capitals together with the maximum number of shots.
TEST_F(Registrazione, LaNuovaRigaAlPrimoColpo) {
    const std::string distinta = prova::distinta_di_prova({7, 38}, {{12, 23, 34}});
    const auto esito = Strategy72Engine(db_).inserisci_giocata_crm_sicura(
        "2026-12-14", Ruota::di("Napoli"), "Conway Knot 4D Engine", 6, 3.5, distinta);
    ASSERT_TRUE(esito);
    EXPECT_TRUE(esito->success);
    EXPECT_FALSE(esito->duplicato);
    EXPECT_EQ(esito->msg, "✅ Giocata #1 registrata con successo nel CRM per NAPOLI (6 Colpi)!");
    // The first row in an empty register gets id 1, which the success message quotes as #1.
    const GiocataCrm riga = giocata(1);
    EXPECT_EQ(riga.data_inizio, "2026-12-14");
    EXPECT_EQ(riga.ruota, "Napoli");
    EXPECT_EQ(riga.profilo, "Conway Knot 4D Engine");
    EXPECT_EQ(riga.max_colpi, 6);
    EXPECT_EQ(riga.colpo_attuale, 1);
    EXPECT_EQ(riga.spesa_accumulata, 3.5);
    EXPECT_EQ(riga.incasso, 0.0);
    EXPECT_EQ(riga.stato, "IN CORSO");
    EXPECT_EQ(riga.dettagli_distinta, distinta);
}

// A new bet plays the draw after the newest valid one stored for its wheel.
// The bet remembers the recording day's draws already stored on its wheel and twin: those it
// does not play. No other day's row anchors it, however wrong its date.
TEST_F(Registrazione, RicordaLeEstrazioniDelGiornoGiaUscite) {
    // estrazioni are the draws stored before the call, each a date, a wheel and five numbers.
    // tenute is the expected estrazioni_alla_registrazione text: one "Wheel;n n n n n" line for
    // each remembered draw, or empty when there is none.
    struct Caso {
        const char* nome;
        std::vector<prova::RigaEstrazione> estrazioni;
        std::string tenute;
    };
    const std::array<int, 5> cinque{1, 2, 3, 4, 5};
    // Bari's twin is Venezia. Dates in dd/mm/yyyy form and wheel names with spaces or other casing
    // still count. Other days, an impossible date such as 2026-13-45, other wheels and a row
    // holding 91 do not count, and the invalid row drops only itself.
    const Caso casi[] = {
        {"archivio vuoto", {}, ""},
        {"altri giorni e altre ruote",
         {{"2026-12-13", "Bari", cinque},
          {"2062-03-03", "Bari", cinque},
          {"2026-13-45", "Bari", cinque},
          {"2026-12-14", "Milano", cinque}},
         ""},
        {"ruota e gemella del giorno, in ogni forma",
         {{"14/12/2026", " BARI ", cinque}, {"2026-12-14", "venezia", {6, 7, 8, 9, 10}}},
         "Bari;1 2 3 4 5\nVenezia;6 7 8 9 10\n"},
        {"una riga del giorno non valida",
         {{"2026-12-14", "Bari", {1, 2, 91, 4, 5}}, {"2026-12-14", "Venezia", cinque}},
         "Venezia;1 2 3 4 5\n"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Seeds a fresh database with only this case's draws, so cases never share rows.
        const prova::DatabaseDelCaso database(caso.estrazioni);
        const std::string& db = database.percorso();
        const auto esito = Strategy72Engine(db).inserisci_giocata_crm_sicura(
            "2026-12-14", Ruota::di("Bari"), PROFILO, 3, 5.0,
            prova::distinta_di_prova({7, 38}, {}));
        ASSERT_TRUE(esito && esito->success);
        // Reads the row back through plain SQL, to see the stored text and the NULL verification
        // date exactly as the table holds them.
        db::Connessione connessione(db);
        db::Istruzione riga(connessione,
                            "SELECT estrazioni_alla_registrazione, data_ultima_verifica "
                            "FROM giocate_crm");
        ASSERT_TRUE(riga.passo());
        EXPECT_EQ(riga.testo(0), caso.tenute);
        EXPECT_TRUE(riga.nullo(1));  // nothing played yet
    }
}

// The closed row passes the engine's own duplicate check, but the unique index on (ruota, profilo)
// makes the insert fail. The engine must report this as a duplicate refusal with its integrity
// message rather than as an error, and the register keeps its single row.
TEST_F(Registrazione, UnVincoloDelDatabaseNonScriveNulla) {
    prova::scrivi_giocata(db_, prova::riga().con_stato("VINTA (Colpo 1)"));
    db::Connessione(db_).esegui(
        "CREATE UNIQUE INDEX una_per_coppia ON giocate_crm(ruota, profilo)");
    const auto esito = registra(Ruota::di("Bari"));
    ASSERT_TRUE(esito) << esito.errore().errore;
    EXPECT_FALSE(esito->success);
    EXPECT_TRUE(esito->duplicato);
    EXPECT_FALSE(esito->new_id.has_value());
    EXPECT_EQ(esito->msg, "⚠️ Errore di integrità: posizione identica già registrata.");
    EXPECT_EQ(giocate().size(), 1u);
}

// Opening a missing file is an error and must not create the file. A register whose giocate_crm
// table has been dropped gives an error whose text names the table.
TEST_F(Registrazione, GuastiRestituitiComeErrore) {
    const std::string mancante = cartella_.file("non-esiste.db");
    const auto senza_file = Strategy72Engine(mancante).inserisci_giocata_crm_sicura(
        "2026-12-14", Ruota::di("Bari"), PROFILO, 3, 5.0, "");
    EXPECT_FALSE(senza_file);
    EXPECT_FALSE(std::filesystem::exists(mancante));

    db::Connessione(db_).esegui("DROP TABLE giocate_crm");
    const auto senza_tabella = registra(Ruota::di("Bari"));
    ASSERT_FALSE(senza_tabella);
    EXPECT_NE(senza_tabella.errore().errore.find("giocate_crm"), std::string::npos);
}

// NaN and HUGE_VAL (positive infinity with IEEE doubles) are refused as errors before anything is
// written, so the register is still empty after both calls.
TEST_F(Registrazione, CostoNonFinitoRifiutato) {
    for (const double costo : {std::nan(""), HUGE_VAL}) {
        const auto esito = Strategy72Engine(db_).inserisci_giocata_crm_sicura(
            "2026-12-14", Ruota::di("Bari"), PROFILO, 3, costo, "");
        EXPECT_FALSE(esito);
    }
    EXPECT_TRUE(giocate().empty());
}

class Istruzioni : public prova::RegistroDiProva {};

// The stake of the shot to play is the same for the ambata and for the whole ticket: 1.0, 1.5,
// 2.0, 3.0 and 4.5 for shots 1 to 5, then 6.0 from shot 6 on, as shots 7 and 10 show. Each pair
// writes its own row at that shot out of 10 and asks for instructions by its id.
TEST_F(Istruzioni, PostaDelColpoDaGiocare) {
    const std::pair<int, double> poste[] = {{1, 1.0}, {2, 1.5}, {3, 2.0}, {4, 3.0},
                                            {5, 4.5}, {6, 6.0}, {7, 6.0}, {10, 6.0}};
    for (const auto& [colpo, posta] : poste) {
        const auto id =
            prova::scrivi_giocata(db_, prova::riga().al_colpo(colpo, 10).con_distinta(
                                           prova::distinta_di_prova({7, 38}, {{12, 23, 34}})));
        const auto istruzioni = Strategy72Engine(db_).calcola_istruzioni_prossimo_colpo_crm(id);
        ASSERT_TRUE(istruzioni);
        EXPECT_EQ(istruzioni->colpo_da_giocare, colpo);
        EXPECT_EQ(istruzioni->costo_ambata, posta) << "colpo " << colpo;
        EXPECT_EQ(istruzioni->costo_ticket, posta) << "colpo " << colpo;
    }
}

// The instructions copy the id, wheel, profile, maximum shots, spending and slip from the row and
// add the twin wheel. Nazionale pairs with Roma, a wheel outside the pairing gets "N/D", and an id
// with no row is an error.
TEST_F(Istruzioni, CampiDellaRigaERuotaGemella) {
    const std::string distinta = prova::distinta_di_prova({7, 38}, {{12, 23, 34}});
    const auto nazionale = prova::scrivi_giocata(db_, prova::riga()
                                                          .sulla_ruota("Nazionale")
                                                          .al_colpo(2, 4)
                                                          .con_spesa(8.5)
                                                          .con_distinta(distinta));
    const auto chiusa = prova::scrivi_giocata(db_, prova::riga()
                                                       .sulla_ruota("Atlantide")
                                                       .con_stato("PERSA (STOP-LOSS)")
                                                       .con_distinta(distinta));

    const auto istruzioni = Strategy72Engine(db_).calcola_istruzioni_prossimo_colpo_crm(nazionale);
    ASSERT_TRUE(istruzioni);
    EXPECT_EQ(istruzioni->id, nazionale);
    EXPECT_EQ(istruzioni->ruota, "Nazionale");
    EXPECT_EQ(istruzioni->ruota_gemella, "Roma");
    EXPECT_EQ(istruzioni->profilo, PROFILO);
    EXPECT_EQ(istruzioni->max_colpi, 4);
    EXPECT_EQ(istruzioni->spesa_accumulata, 8.5);
    EXPECT_EQ(istruzioni->dettagli_distinta, distinta);

    const auto fuori_mappa = Strategy72Engine(db_).calcola_istruzioni_prossimo_colpo_crm(chiusa);
    ASSERT_TRUE(fuori_mappa);  // a closed row still gets its instructions
    EXPECT_EQ(fuori_mappa->ruota_gemella, "N/D");

    const auto assente = Strategy72Engine(db_).calcola_istruzioni_prossimo_colpo_crm(99);
    ASSERT_FALSE(assente);
    EXPECT_EQ(assente.errore().errore, "Giocata non trovata");
}

class Elenco : public prova::RegistroDiProva {};

TEST_F(Elenco, OgniColonnaInOrdineDiNumero) {
    prova::scrivi_giocata(db_, prova::riga().sulla_ruota("Roma"));
    // A bare insert that sets only stato: it becomes id 2 and leaves every other column NULL.
    db::Connessione(db_).esegui("INSERT INTO giocate_crm (stato) VALUES ('IN CORSO')");
    prova::scrivi_giocata(db_, prova::riga().sulla_ruota("Milano").verificata_il("2026-12-10"));

    const auto crescente = Strategy72Engine(db_).elenca_giocate_crm(false);
    const auto decrescente = Strategy72Engine(db_).elenca_giocate_crm(true);
    ASSERT_TRUE(crescente && decrescente);
    ASSERT_EQ(crescente->size(), 3u);
    EXPECT_EQ((*crescente)[0].ruota, "Roma");
    EXPECT_EQ((*crescente)[2].data_ultima_verifica, "2026-12-10");
    const GiocataCrm& vuota = (*crescente)[1];
    EXPECT_EQ(vuota.id, 2);
    // Each of these fields tests false, so the NULL columns come back empty.
    EXPECT_FALSE(vuota.ruota || vuota.max_colpi || vuota.colpo_attuale || vuota.spesa_accumulata ||
                 vuota.incasso || vuota.dettagli_distinta || vuota.data_ultima_verifica);
    // The descending listing must equal the ascending list reversed, compared column by column.
    std::vector<GiocataCrm> rovesciato(crescente->rbegin(), crescente->rend());
    EXPECT_EQ(prova::colonne(*decrescente), prova::colonne(rovesciato));
}

}  // namespace
