// SPDX-License-Identifier: GPL-3.0-or-later
// The register as a table: filters, totals of the shown bets, the CSV bytes, annulling a bet
// recorded by mistake, and the archive figures shown in titles.
#include <gtest/gtest.h>

#include "engine_lotto/archivio/riepilogo_archivio.h"
#include "engine_lotto/registro/tabella_giocate.h"
#include "registro_di_prova.h"

using namespace quirenza;

namespace {

// Builds a bet that differs from the others only in id, state, money spent and money won. Date,
// wheel, profile, 3 maximum shots and current shot 2 are fixed, so the CSV rows below change only
// in those four fields.
GiocataCrm giocata(std::int64_t id, const char* stato, double spesa, double incasso) {
    GiocataCrm g;
    g.id = id;
    g.data_inizio = "2026-02-27";
    g.ruota = "Bari";
    g.profilo = "Thermodynamic Risk Guard";
    g.max_colpi = 3;
    g.colpo_attuale = 2;
    g.spesa_accumulata = spesa;
    g.incasso = incasso;
    g.stato = stato;
    return g;
}

// Four bets, newest id first, one for each kind of state: open, won, lost by stop-loss and
// annulled. The filter test expects this input order to be kept in every result.
const std::vector<GiocataCrm> REGISTRO = {
    giocata(4, "IN CORSO", 12.5, 0.0),
    giocata(3, "VINTA (Colpo 2)", 1234.5, 2000.0),
    giocata(2, "PERSA (STOP-LOSS)", 40.0, 0.0),
    giocata(1, "ANNULLATA", 99.0, 0.0),
};

// Collects the ids in order, so a filter result compares as a plain vector and any reordering
// shows up as a failure.
std::vector<std::int64_t> id_di(const std::vector<GiocataCrm>& giocate) {
    std::vector<std::int64_t> id;
    for (const auto& g : giocate)
        id.push_back(g.id);
    return id;
}

// All keeps the four bets in input order and Open keeps only the "IN CORSO" bet. Closed keeps
// every other bet, so the annulled id 1 counts as closed here even though the totals leave it out.
TEST(TabellaGiocate, FiltriApertaChiuseTutte) {
    EXPECT_EQ(id_di(filtra_giocate(REGISTRO, FiltroGiocate::Tutte)),
              (std::vector<std::int64_t>{4, 3, 2, 1}));
    EXPECT_EQ(id_di(filtra_giocate(REGISTRO, FiltroGiocate::Aperte)), std::vector<std::int64_t>{4});
    EXPECT_EQ(id_di(filtra_giocate(REGISTRO, FiltroGiocate::Chiuse)),
              (std::vector<std::int64_t>{3, 2, 1}));
}

// The annulled bet's 99.0 is left out of the totals. Spending is 12.5 + 1234.5 + 40.0 = 1287.0,
// income is 2000.0, profit is 2000.0 - 1287.0 = 713.0, and ROI is profit over spending times 100,
// about 55.4.
TEST(TabellaGiocate, TotaliSenzaLeAnnullate) {
    const TotaliGiocate totali = totali_giocate(REGISTRO);
    EXPECT_DOUBLE_EQ(totali.spesa, 1287.0);
    EXPECT_DOUBLE_EQ(totali.incasso, 2000.0);
    EXPECT_DOUBLE_EQ(totali.utile, 713.0);
    EXPECT_NEAR(totali.roi, 713.0 / 1287.0 * 100.0, 1e-9);

    // With only the annulled bet, spending is 0 and the ROI comes out as 0.0, so a zero spend
    // never reaches the division.
    const TotaliGiocate solo_annullata = totali_giocate(
        filtra_giocate(std::vector<GiocataCrm>{REGISTRO.back()}, FiltroGiocate::Tutte));
    EXPECT_DOUBLE_EQ(solo_annullata.spesa, 0.0);
    EXPECT_DOUBLE_EQ(solo_annullata.roi, 0.0);
}

// An ISO date, optionally followed by " HH:MM" after a space, becomes day/month/year and keeps the
// time. A date already day-first, an empty text, a "T" separator and any other text all come back
// unchanged.
TEST(TabellaGiocate, DateLeggibili) {
    EXPECT_EQ(data_leggibile("2026-02-27"), "27/02/2026");
    EXPECT_EQ(data_leggibile("27/02/2026"), "27/02/2026");
    EXPECT_EQ(data_leggibile(""), "");
    EXPECT_EQ(data_leggibile("2026-12-17 20:07"), "17/12/2026 20:07");
    EXPECT_EQ(data_leggibile("2026-12-17T20:07"), "2026-12-17T20:07");
    EXPECT_EQ(data_leggibile("N/A"), "N/A");
}

// The bytes start with the UTF-8 BOM, and fields are split by ';' and end with CRLF, with comma
// decimals. In the row for bet 3, Netto is 2000,00 - 1234,50 = 765,50.
TEST(TabellaGiocate, CsvByteperByte) {
    std::vector<GiocataCrm> giocate = {REGISTRO[1], REGISTRO[2], REGISTRO[3]};
    // The semicolon and the quotes force quoting, and each inner quote is doubled.
    giocate[1].profilo = "Metodo \"A\"; prova";
    giocate[1].spesa_accumulata = -0.001;  // rounds to zero without a minus sign
    // A text starting with '=' or '@' gets a leading apostrophe. The profile also holds quotes, so
    // it is quoted after the apostrophe is added.
    giocate[2].profilo = "=HYPERLINK(\"http://x\")";
    giocate[2].ruota = "@Bari";
    const std::string atteso =
        "\xEF\xBB\xBF"
        "ID;Data;Ruota;Metodo;Colpi;Progressione;Giocato;Impegnato;Incasso;Netto;Stato\r\n"
        "3;27/02/2026;Bari;Thermodynamic Risk Guard;3;Colpo 2 di 3;1234,50;0,00;2000,00;765,50;"
        "VINTA (Colpo 2)\r\n"
        "2;27/02/2026;Bari;\"Metodo \"\"A\"\"; prova\";3;Colpo 2 di 3;0,00;0,00;0,00;0,00;"
        "PERSA (STOP-LOSS)\r\n"
        // An annulled bet has no money; a text a spreadsheet would run starts with '.
        "1;27/02/2026;'@Bari;\"'=HYPERLINK(\"\"http://x\"\")\";3;Colpo 2 di 3;;;;;ANNULLATA\r\n"
        "TOTALE;;;;;;1234,50;0,00;2000,00;765,50;annullate escluse\r\n";
    // The totals line adds bet 3 and bet 2's rounded zero, but not the annulled bet. That is why
    // it equals bet 3's row.
    EXPECT_EQ(giocate_in_csv(giocate), atteso);
    // An empty list still gives the header and a totals line of zeros.
    EXPECT_EQ(giocate_in_csv({}),
              "\xEF\xBB\xBF"
              "ID;Data;Ruota;Metodo;Colpi;Progressione;Giocato;Impegnato;Incasso;Netto;Stato\r\n"
              "TOTALE;;;;;;0,00;0,00;0,00;0,00;annullate escluse\r\n");
    // A negative amount stays a number.
    EXPECT_NE(giocate_in_csv(std::vector<GiocataCrm>{REGISTRO[2]}).find(";-40,00;"),
              std::string::npos);
}

// The totals line adds the cents the rows print, and a cell a spreadsheet could run as a
// formula after a leading TAB or CR is neutralised too.
TEST(TabellaGiocate, CsvTotaleDelleCelleEFormuleNascoste) {
    // Each of the two copies spends 0.125, printed as 0,13. The total is 0,26, the sum of the
    // printed cells, and not 0.25 rounded.
    std::vector<GiocataCrm> giocate = {REGISTRO[1], REGISTRO[1]};
    for (GiocataCrm& giocata : giocate) {
        giocata.spesa_accumulata = 0.125;  // prints 0,13
        giocata.incasso = 0.0;
    }
    // A formula behind a TAB gets only the apostrophe. Behind a CR, the cell is also quoted.
    giocate[0].profilo = "\t=1+1";
    giocate[1].profilo = "\r=1+1";
    const std::string csv = giocate_in_csv(giocate);
    EXPECT_NE(csv.find(";'\t=1+1;"), std::string::npos) << csv;
    EXPECT_NE(csv.find(";\"'\r=1+1\";"), std::string::npos) << csv;
    // Netto in the totals is income 0 minus 0,26.
    EXPECT_NE(csv.find("TOTALE;;;;;;0,26;0,00;0,00;-0,26;"), std::string::npos) << csv;
}

// An open bet's row gives what it played and what the rest of its progression commits, as the
// register screen does; the totals add both.
TEST(TabellaGiocate, CsvGiocatoEImpegnato) {
    // For an open bet, the Giocato column takes the first field of denaro (7,00) instead of the
    // copied spesa_accumulata of 1234,50. Impegnato takes the third field (10,50), and Netto is 0
    // - 7,00. The totals are 7 + 4 = 11,00 and 10,50 + 6,25 = 16,75.
    std::vector<GiocataCrm> giocate = {REGISTRO[1], REGISTRO[1]};
    for (GiocataCrm& giocata : giocate) {
        giocata.stato = std::string(STATO_IN_CORSO);
        giocata.incasso = 0.0;
    }
    giocate[0].denaro = DenaroGiocata{7.0, 3.0, 10.5};
    giocate[1].denaro = DenaroGiocata{4.0, 0.0, 6.25};
    const std::string csv = giocate_in_csv(giocate);
    EXPECT_NE(csv.find(";7,00;10,50;0,00;-7,00;IN CORSO\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("TOTALE;;;;;;11,00;16,75;0,00;-11,00;"), std::string::npos) << csv;
}

// Uses the register fixture for its db_ and cartella_ members.
class Annullamento : public prova::RegistroDiProva {};

// An annulled open bet stays in the register, but advancing no longer counts it as open.
TEST_F(Annullamento, LaGiocataRestaMaNonAvanzaENonBlocca) {
    const std::int64_t id = prova::scrivi_giocata(db_, prova::riga().con_spesa(7.0));
    // A draw that would move the bet on if it were still open.
    prova::scrivi_righe(db_, {{"12/12/2026", "Bari", {1, 2, 3, 4, 5}},
                              {"12/12/2026", "Venezia", {85, 86, 87, 88, 89}}});
    const Strategy72Engine motore(db_);

    // The success message must mention "annullata".
    const auto esito = motore.annulla_giocata_crm(id);
    ASSERT_TRUE(esito) << esito.errore().errore;
    EXPECT_NE(esito->find("annullata"), std::string::npos);

    const auto avanzamento = motore.avanza_giocate_aperte();
    ASSERT_TRUE(avanzamento);
    EXPECT_EQ(avanzamento->giocate_aperte, 0);
    const GiocataCrm dopo = giocata(id);
    // The state changes to "ANNULLATA", while the shot stays at 1 and the 7.0 already spent is
    // kept.
    EXPECT_EQ(dopo.stato, "ANNULLATA");
    EXPECT_EQ(dopo.colpo_attuale, 1);
    EXPECT_EQ(dopo.spesa_accumulata, 7.0);

    // The wheel and profile are free again for a real bet.
    const auto nuova = motore.inserisci_giocata_crm_sicura("2026-12-14", Ruota::di("Bari"),
                                                           "Thermodynamic Risk Guard", 3, 5.0,
                                                           prova::distinta_di_prova({7, 38}, {}));
    // The outer check is that the call returned a result; success is that the engine accepted a
    // bet on the freed wheel and profile.
    ASSERT_TRUE(nuova);
    EXPECT_TRUE(nuova->success);
}

// Won and lost bets are both refused, with a message naming the id and the stored state. The exact
// comparison of 10.334 shows that the stored income is left untouched and not rounded.
TEST_F(Annullamento, UnaGiocataChiusaNonSiAnnullaEIlRisultatoResta) {
    const Strategy72Engine motore(db_);
    for (const char* stato : {"VINTA (Colpo 1)", "PERSA (STOP-LOSS)"}) {
        SCOPED_TRACE(stato);
        const std::int64_t id =
            prova::scrivi_giocata(db_, prova::riga().con_stato(stato).con_incasso(10.334));
        const auto rifiutato = motore.annulla_giocata_crm(id);
        ASSERT_FALSE(rifiutato);
        EXPECT_EQ(rifiutato.errore().errore,
                  "La giocata #" + std::to_string(id) + " è chiusa (" + stato +
                      "): si possono annullare solo le giocate in corso.");
        const GiocataCrm dopo = giocata(id);
        EXPECT_EQ(dopo.stato, stato);
        EXPECT_EQ(dopo.incasso, 10.334);
    }
}

// An already annulled bet and a missing id get different messages. An engine opened on a database
// file that does not exist also fails.
TEST_F(Annullamento, ErroriPerGiocataAssenteOGiaAnnullata) {
    const std::int64_t id = prova::scrivi_giocata(db_, prova::riga().con_stato("ANNULLATA"));
    const Strategy72Engine motore(db_);
    const auto gia = motore.annulla_giocata_crm(id);
    ASSERT_FALSE(gia);
    EXPECT_EQ(gia.errore().errore, "La giocata #" + std::to_string(id) + " è già annullata.");
    const auto assente = motore.annulla_giocata_crm(id + 100);
    ASSERT_FALSE(assente);
    EXPECT_EQ(assente.errore().errore, "Giocata non trovata");
    EXPECT_FALSE(Strategy72Engine(cartella_.file("manca.db")).annulla_giocata_crm(1));
}

// A file that does not exist reads as "archivio vuoto". After the schema is created, the count is
// 0.
TEST(RiepilogoArchivio, AnniEConteggioDalleDate) {
    prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("archivio.db");
    EXPECT_EQ(testo_riepilogo_archivio(riepilogo_archivio(db)), "archivio vuoto");
    ASSERT_TRUE(inizializza_schema(db));
    EXPECT_EQ(riepilogo_archivio(db).estrazioni, 0);

    // Fourteen draws a year on Bari from 1939 to 2026, and two on Roma in between.
    std::vector<prova::RigaEstrazione> righe;
    // 2026 - 1939 + 1 = 88 years times 14 days gives 1232 Bari draws. The two Roma dates bring the
    // count to 1234, and the years stay 1939 to 2026 because both dates fall inside that range.
    for (int anno = 1939; anno <= 2026; ++anno) {
        for (int giorno = 10; giorno < 24; ++giorno) {
            righe.push_back(
                {std::to_string(giorno) + "/03/" + std::to_string(anno), "Bari", {1, 2, 3, 4, 5}});
        }
    }
    righe.push_back({"31/12/1946", "Roma", {1, 2, 3, 4, 5}});
    righe.push_back({"02/01/1950", "Roma", {1, 2, 3, 4, 5}});
    prova::scrivi_righe(db, righe);
    const RiepilogoArchivio riepilogo = riepilogo_archivio(db);
    EXPECT_EQ(riepilogo.primo_anno, 1939);
    EXPECT_EQ(riepilogo.ultimo_anno, 2026);
    EXPECT_EQ(riepilogo.estrazioni, 1234);
    EXPECT_EQ(testo_riepilogo_archivio(riepilogo), "1939-2026 · 1.234 estrazioni");
    // Printing uses a dot as the thousands separator and a middle dot between the parts. With one
    // draw the word is singular, and the year is shown once when first and last are equal.
    EXPECT_EQ(testo_riepilogo_archivio({2026, 2026, 1}), "2026 · 1 estrazione");
}

}  // namespace
