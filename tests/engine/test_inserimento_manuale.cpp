// SPDX-License-Identifier: GPL-3.0-or-later
// Manual draw entry: reading a wheel's text, its badge, the date rule and the save.
#include <gtest/gtest.h>

#include <vector>

#include "archivio_sintetico.h"
#include "db/database.h"
#include "engine_lotto/acquisizione/InserimentoManuale.h"
#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/schema/schema.h"

using namespace quirenza;

namespace {

// One stored draw row as read back from estrazioni_lotto: date text, wheel text and n1..n5 in
// column order. The defaulted == lets a test compare a whole vector of rows in one EXPECT_EQ, so
// the row order matters as well as the contents.
struct RigaSalvata {
    std::string data;
    std::string ruota;
    std::vector<int> numeri;
    bool operator==(const RigaSalvata&) const = default;
};

// Reads every row through a connection of its own, sorted by date and then by wheel. The expected
// vectors in the tests are written in that order: Bari, then Roma, then Torino.
std::vector<RigaSalvata> righe_salvate(const std::string& db) {
    db::Connessione connessione(db);
    db::Istruzione leggi(connessione,
                         "SELECT data_estrazione, ruota, n1, n2, n3, n4, n5 FROM estrazioni_lotto "
                         "ORDER BY data_estrazione, ruota");
    std::vector<RigaSalvata> righe;
    while (leggi.passo()) {
        RigaSalvata riga{leggi.testo(0), leggi.testo(1), {}};
        // Columns 2 to 6 of the SELECT are n1..n5, so stopping before 7 collects exactly the five
        // numbers.
        for (int i = 2; i < 7; ++i)
            riga.numeri.push_back(static_cast<int>(leggi.intero(i)));
        righe.push_back(riga);
    }
    return righe;
}

// Returns the latest data_calc of the leaderboard table. It returns an empty string when no row
// comes back or the maximum is NULL (MAX over an empty table gives NULL). Tests plant an old value
// first, so a changed value shows that a save recomputed the leaderboard.
std::string data_leaderboard(const std::string& db) {
    db::Connessione connessione(db);
    db::Istruzione leggi(connessione, "SELECT MAX(data_calc) FROM statistiche_leaderboard_v2");
    return leggi.passo() ? leggi.testo_o_nullo(0).value_or("") : "";
}

// Each test gets a fresh schema in a temporary archivio_lotto.db, seeded with one Bari draw. Tests
// assert a row count of 1 to prove a refused or failed call wrote nothing.
class SalvataggioManualeProva : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(inizializza_schema(db_));
        prova::scrivi_righe(db_, {{"2026-12-10", "Bari", {1, 2, 3, 4, 5}}});
    }
    // cartella_ must stay declared before db_. Members initialise in declaration order, and db_'s
    // initializer calls cartella_.file().
    prova::CartellaTemporanea cartella_;
    std::string db_ = cartella_.file("archivio_lotto.db");
};

}  // namespace

// Pieces are split on any mix of spaces, commas, hyphens and tabs. A piece holding any other
// character is dropped whole. For example, "1.5 2;3" gives nothing, because "1.5" and "2;3" each
// count as one piece. An all-digit piece too large for int reads as INT_MAX instead of being
// refused.
TEST(LetturaRuota, SeparatoriEPezziIgnorati) {
    const std::pair<const char*, std::vector<int>> casi[] = {
        {"10 78 17 3 2", {10, 78, 17, 3, 2}},
        {"10,78,17,3,2", {10, 78, 17, 3, 2}},
        {"10-78-17-3-2", {10, 78, 17, 3, 2}},
        {" 10 ,- 78\t,17--3 , 2 ", {10, 78, 17, 3, 2}},
        {"5a 10 78 17 3", {10, 78, 17, 3}},  // a digit with a letter is not a number
        {"+4 -7 07", {7, 7}},                // "-" splits, "+4" is ignored, "07" is 7
        {"1.5 2;3", {}},
        {"99999999999999999999", {2147483647}},
        {"", {}},
    };
    for (const auto& [testo, attesi] : casi)
        EXPECT_EQ(leggi_numeri_ruota(testo), attesi) << testo;
}

// The cases show the order of checks, and the first match decides the state. Blank text gives
// Vuota. Any number outside 1..90 gives FuoriRange. A repeated number gives Duplicati. A count
// other than five gives Incompleta. Otherwise the state is Completa. "91 5 5" is short, duplicated
// and out of range all at once, and it reads FuoriRange. Unreadable pieces never block a state:
// they are appended to the badge, at most three by name, then "…".
TEST(ValidazioneRuota, PrimaCondizioneVince) {
    struct Caso {
        const char* testo;
        StatoRuota stato;
        const char* badge;
        const char* colore;
    };
    // Each badge colour follows the state. Completa is green, Vuota and Incompleta are amber, and
    // FuoriRange and Duplicati are red. Text with no readable number is Incompleta (0/5), not
    // Vuota.
    const Caso casi[] = {
        {"   ", StatoRuota::Vuota, "🟡 Incompleto (0/5)", "#F59E0B"},
        {"10 78 17 3 2", StatoRuota::Completa, "🟢 OK (5/5 Validi)", "#10B981"},
        {"10 78 17 3 2 4", StatoRuota::Incompleta, "🟡 Inseriti 6/5 numeri", "#F59E0B"},
        {"abc def", StatoRuota::Incompleta,
         "🟡 Inseriti 0/5 numeri · «abc», «def» non sono numeri", "#F59E0B"},
        {"a b c d e", StatoRuota::Incompleta,
         "🟡 Inseriti 0/5 numeri · «a», «b», «c»… non sono numeri", "#F59E0B"},
        {"10 78 17 3 2 x", StatoRuota::Completa, "🟢 OK (5/5 Validi) · «x» non è un numero",
         "#10B981"},
        {"1 2", StatoRuota::Incompleta, "🟡 Inseriti 2/5 numeri", "#F59E0B"},
        {"0 1 2 3 4", StatoRuota::FuoriRange, "🔴 Errore: Num. Fuori Range (1-90)", "#EF4444"},
        {"91 5 5", StatoRuota::FuoriRange, "🔴 Errore: Num. Fuori Range (1-90)", "#EF4444"},
        {"90 1 2 3 90", StatoRuota::Duplicati, "🔴 Errore: Num. Duplicati", "#EF4444"},
        {"4 4", StatoRuota::Duplicati, "🔴 Errore: Num. Duplicati", "#EF4444"},
        {"9x 1 2 3 4", StatoRuota::Incompleta,
         "🟡 Inseriti 4/5 numeri · «9x» non è un numero", "#F59E0B"},
    };
    for (const auto& [testo, stato, badge, colore] : casi) {
        const ValidazioneRuota validazione = valida_ruota(testo);
        EXPECT_EQ(validazione.stato, stato) << testo;
        // The badge is built from the validation result alone. The unreadable pieces it names must
        // therefore travel inside ValidazioneRuota.
        const BadgeRuota atteso = badge_ruota(validazione);
        EXPECT_EQ(atteso.testo, badge) << testo;
        EXPECT_EQ(atteso.colore_hex, colore) << testo;
    }
}

// Only the strict year-month-day form passes, with a four-digit year and two-digit month and day;
// surrounding spaces are trimmed. Leap years follow the Gregorian rule, so 2000 has a 29th of
// February and 1900 does not. Year zero and full-width digits are refused. The day-first form is
// refused here, although leggi_data_estrazione below reads it.
TEST(DataEstrazione, SoloDateVereAnnoMeseGiorno) {
    const std::pair<const char*, bool> casi[] = {
        {"2024-01-05", true},  {" 2024-02-29 ", true},
        {"2023-02-29", false}, {"2024-13-01", false},
        {"2024-04-31", false}, {"2024-00-10", false},
        {"05/01/2024", false}, {"2024-1-5", false},
        {"2024/01/05", false}, {"20240105", false},
        {"", false},           {"2024-01-05x", false},
        {"0000-01-01", false}, {"2000-02-29", true},
        {"1900-02-29", false}, {"２０２４-01-05", false},
    };
    for (const auto& [data, valida] : casi)
        EXPECT_EQ(data_estrazione_valida(data), valida) << data;
}

// The screens name GG/MM/AAAA; the archive's own YYYY-MM-DD is read as well, and both give the
// stored form.
TEST(DataEstrazione, GiornoMeseAnnoOAnnoMeseGiorno) {
    // A day and month of one or two digits, slash-separated with a four-digit year, are accepted
    // alongside the archive form. Both are normalised to zero-padded year-month-day, so " 5/1/2024
    // " becomes "2024-01-05". Two-digit years, hyphenated day-first dates, three-digit days and a
    // trailing slash are all refused.
    const std::pair<const char*, const char*> casi[] = {
        {"15/12/2026", "2026-12-15"}, {"2026-12-15", "2026-12-15"},
        {" 5/1/2024 ", "2024-01-05"}, {"29/02/2024", "2024-02-29"},
        {"29/02/2023", nullptr},      {"31/04/2024", nullptr},
        {"15/13/2026", nullptr},      {"15/12/26", nullptr},
        {"15-12-2026", nullptr},      {"015/12/2026", nullptr},
        {"15/12/2026/", nullptr},     {"/12/2026", nullptr},
        {"1a/12/2026", nullptr},      {"", nullptr},
        {"2026-12-15x", nullptr},
    };
    for (const auto& [testo, attesa] : casi) {
        const auto letta = leggi_data_estrazione(testo);
        if (attesa == nullptr) {
            // On a wrong acceptance the message also prints the date that was produced.
            EXPECT_FALSE(letta) << testo << " -> " << letta.value_or("");
        } else {
            EXPECT_EQ(letta, std::optional<std::string>(attesa)) << testo;
        }
    }
}

// Of six wheels, three are saved. Bari's seeded row for the day is overwritten by the typed
// numbers. Milano (four numbers) and Napoli (1 twice) are listed as refused. The blank Cagliari
// appears in neither list. The date given with spaces comes back trimmed.
TEST_F(SalvataggioManualeProva, SalvaLeRuoteCompleteESaltaLeAltre) {
    const RuotaDigitata ruote[] = {
        {Ruota::di("Bari"), "10-78,17 3 2"},  // replaces the stored row of that date
        {Ruota::di("Cagliari"), ""},         {Ruota::di("Roma"), "90 1 2 3 4"},
        {Ruota::di("Milano"), "1 2 3 4"},    {Ruota::di("Napoli"), "1 1 2 3 4"},
        {Ruota::di("Torino"), "5 6 7 8 9"},
    };
    const auto esito = salva_estrazione_manuale(db_, " 2026-12-10 ", ruote);
    ASSERT_TRUE(esito) << esito.errore().errore;
    EXPECT_EQ(esito->esito, EsitoSalvataggioManuale::Salvato);
    EXPECT_EQ(esito->ruote_salvate, 3);
    EXPECT_EQ(esito->data, "2026-12-10");
    EXPECT_EQ(esito->salvate, (std::vector<std::string>{"Bari", "Roma", "Torino"}));
    // An empty wheel is not refused: there was nothing to save.
    EXPECT_EQ(esito->rifiutate, (std::vector<std::string>{"Milano", "Napoli"}));
    const std::vector<RigaSalvata> attese = {
        {"2026-12-10", "Bari", {10, 78, 17, 3, 2}},
        {"2026-12-10", "Roma", {90, 1, 2, 3, 4}},
        {"2026-12-10", "Torino", {5, 6, 7, 8, 9}},
    };
    EXPECT_EQ(righe_salvate(db_), attese);

    // Reading Roma through the archive reader shows that the saved row is visible there. It also
    // shows the typed order is kept: the first typed number, 90, is numeri[0].
    const auto storico = LottoCacheManager().get_estrazioni_ruota(Ruota::di("Roma"), db_);
    ASSERT_TRUE(storico && storico->size() == 1);
    EXPECT_EQ(storico->front().numeri[0], 90);
}

// Before a save replaces a stored draw the screen asks; these are the wheels it names.
TEST_F(SalvataggioManualeProva, RuoteGiaInArchivioPerLaData) {
    // Only wheels already stored for that day whose typed text would be saved are offered for
    // replacement, each with its stored and typed numbers. Roma has nothing stored, and Milano's
    // "1 2" is incomplete, so only Bari is listed.
    prova::scrivi_righe(db_, {{"2026-12-10", " milano ", {1, 2, 3, 4, 5}}});
    const RuotaDigitata ruote[] = {{Ruota::di("Bari"), "10 20 30 40 50"},
                                   {Ruota::di("Roma"), "6 7 8 9 10"},
                                   {Ruota::di("Milano"), "1 2"}};
    const auto stesso_giorno = ruote_gia_in_archivio(db_, "10/12/2026", ruote);
    ASSERT_TRUE(stesso_giorno) << stesso_giorno.errore().errore;
    // Milano is stored too, but its typed text would not be saved: nothing to replace.
    EXPECT_EQ(*stesso_giorno,
              (std::vector<RuotaDaSostituire>{{"Bari", {1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}}}));
    // Another day, or a date the reader cannot parse, gives an empty list rather than an error.
    EXPECT_TRUE(ruote_gia_in_archivio(db_, "2026-12-11", ruote)->empty());
    EXPECT_TRUE(ruote_gia_in_archivio(db_, "10.12.2026", ruote)->empty());

    // A day-first date is stored in the archive's form, replacing that day's draw.
    const auto esito = salva_estrazione_manuale(db_, "10/12/2026", ruote);
    ASSERT_TRUE(esito);
    EXPECT_EQ(esito->data, "2026-12-10");
    const auto righe = righe_salvate(db_);
    EXPECT_NE(std::find(righe.begin(), righe.end(),
                        RigaSalvata{"2026-12-10", "Bari", {10, 20, 30, 40, 50}}),
              righe.end());
    EXPECT_EQ(righe.size(), 3U);  // Bari replaced, Milano kept, Roma added
}

// Nothing here is saveable: Bari is incomplete and Roma is blank. With DalChiamante the planted
// leaderboard date stays. The default call changes it even though no row was written. The row
// count stays at the seeded 1.
TEST_F(SalvataggioManualeProva, NessunaRuotaValidaRinfrescaComunque) {
    db::Connessione(db_).esegui("UPDATE statistiche_leaderboard_v2 SET data_calc = '2000-01-01'");
    const RuotaDigitata ruote[] = {{Ruota::di("Bari"), "1 2"}, {Ruota::di("Roma"), ""}};
    // The desktop recomputes on its own worker: the save leaves the leaderboard to it.
    const auto senza_ricalcolo =
        salva_estrazione_manuale(db_, "2026-12-11", ruote, RicalcoloClassifica::DalChiamante);
    ASSERT_TRUE(senza_ricalcolo);
    EXPECT_EQ(data_leaderboard(db_), "2000-01-01");
    const auto esito = salva_estrazione_manuale(db_, "2026-12-11", ruote);
    ASSERT_TRUE(esito);
    EXPECT_EQ(esito->ruote_salvate, 0);
    EXPECT_EQ(righe_salvate(db_).size(), 1U);
    EXPECT_NE(data_leaderboard(db_), "2000-01-01");
}

// Validation refusals come back as a successful result carrying an esito: an impossible day-first
// date gives DataNonValida, and a missing file gives DatabaseAssente. The missing file is not
// created, and the seeded row is untouched.
TEST_F(SalvataggioManualeProva, RifiutiSenzaScrivereNulla) {
    const RuotaDigitata ruote[] = {{Ruota::di("Roma"), "1 2 3 4 5"}};
    const auto data_errata = salva_estrazione_manuale(db_, "31/11/2026", ruote);
    ASSERT_TRUE(data_errata);
    EXPECT_EQ(data_errata->esito, EsitoSalvataggioManuale::DataNonValida);

    const std::string assente = cartella_.file("assente.db");
    const auto senza_file = salva_estrazione_manuale(assente, "2026-12-11", ruote);
    ASSERT_TRUE(senza_file);
    EXPECT_EQ(senza_file->esito, EsitoSalvataggioManuale::DatabaseAssente);
    EXPECT_FALSE(std::filesystem::exists(assente));
    EXPECT_EQ(righe_salvate(db_).size(), 1U);
}

// A trigger aborts any insert for Roma. Milano's insert comes first, and afterwards only the seed
// row remains. All inserts of one save therefore succeed or fail together. Database failures,
// unlike validation refusals, come back as an error carrying SQLite's message.
TEST_F(SalvataggioManualeProva, GuastoAMetaAnnullaTutto) {
    // The second wheel's row breaks a rule of the table: the first must not stay written.
    db::Connessione(db_).esegui(
        "CREATE TRIGGER rifiuta_roma BEFORE INSERT ON estrazioni_lotto WHEN NEW.ruota = 'Roma' "
        "BEGIN SELECT RAISE(ABORT, 'ruota bloccata'); END");
    const RuotaDigitata ruote[] = {{Ruota::di("Milano"), "1 2 3 4 5"},
                                   {Ruota::di("Roma"), "6 7 8 9 10"}};
    const auto esito = salva_estrazione_manuale(db_, "2026-12-11", ruote);
    ASSERT_FALSE(esito);
    EXPECT_NE(esito.errore().errore.find("ruota bloccata"), std::string::npos);
    EXPECT_EQ(righe_salvate(db_).size(), 1U);
}

// "Today" is passed in, so the cases do not depend on the clock. Accepted dates run from the first
// day of 1871 through today inclusive, in either form. Later or earlier dates get a message that
// quotes the date in day-first form. An impossible day gives "Data non valida", and an unreadable
// shape gets the GG/MM/AAAA hint.
TEST(DataEstrazione, NeFutureNePrimaDellArchivio) {
    const std::pair<const char*, const char*> casi[] = {
        {"2026-12-15", nullptr},
        {"1871-01-01", nullptr},
        {" 2026-12-14 ", nullptr},
        {"2026-12-16", "La data 16/12/2026 è successiva"},
        {"2062-03-03", "successiva"},
        {"1870-12-31", "anteriore al 01/01/1871"},
        {"0001-01-01", "anteriore"},
        {"2026-13-45", "Data non valida"},
        {"15/12/2026", nullptr},
        {"16/12/2026", "successiva a oggi (15/12/2026)"},
        {"2026.12.15", "formato GG/MM/AAAA"},
    };
    for (const auto& [data, motivo] : casi) {
        const auto problema = problema_data_estrazione(data, "2026-12-15");
        if (motivo == nullptr) {
            EXPECT_FALSE(problema) << data << ": " << problema.value_or("");
        } else {
            ASSERT_TRUE(problema) << data;
            EXPECT_NE(problema->find(motivo), std::string::npos) << *problema;
        }
    }
}

// The save checks against the real current day, and the far-future date fails that check. The
// reason is returned in motivo, and no row is written.
TEST_F(SalvataggioManualeProva, DataFuturaRifiutataConIlMotivo) {
    const RuotaDigitata ruote[] = {{Ruota::di("Roma"), "1 2 3 4 5"}};
    const auto futura = salva_estrazione_manuale(db_, "2062-03-03", ruote);
    ASSERT_TRUE(futura);
    EXPECT_EQ(futura->esito, EsitoSalvataggioManuale::DataNonValida);
    EXPECT_NE(futura->motivo.find("successiva a oggi"), std::string::npos) << futura->motivo;
    EXPECT_EQ(righe_salvate(db_).size(), 1U);
}

// The padded lower-case " roma " row is found by Ruota::di("Roma") and deleted by it. This shows
// that wheel matching ignores case and surrounding spaces when reading and when deleting.
TEST_F(SalvataggioManualeProva, EliminaLaRuotaOTutteLeRuoteDellaData) {
    prova::scrivi_righe(db_, {{"2062-03-03", "Bari", {1, 2, 3, 4, 5}},
                              {"2062-03-03", " roma ", {6, 7, 8, 9, 10}},
                              {"2062-03-03", "Milano", {6, 7, 8, 9, 10}}});
    ASSERT_EQ(LottoCacheManager().get_estrazioni_ruota(Ruota::di("Roma"), db_)->size(), 1U);

    // What the question before a deletion counts is what the deletion removes.
    const auto elimina_dopo_il_conteggio = [&](std::string_view data, std::optional<Ruota> ruota) {
        const auto contate = estrazioni_da_eliminare(db_, data, ruota);
        const auto eliminate = elimina_estrazione(db_, data, ruota);
        EXPECT_TRUE(contate && eliminate) << data;
        EXPECT_EQ(contate.valore(), eliminate.valore()) << data;
        return eliminate.valore();
    };
    EXPECT_EQ(elimina_dopo_il_conteggio("2062-03-03", Ruota::di("Roma")), 1);
    EXPECT_TRUE(LottoCacheManager().get_estrazioni_ruota(Ruota::di("Roma"), db_)->empty());
    // With no wheel given, every remaining row of the day goes: Bari and Milano, so 2. The padded
    // date is trimmed first.
    EXPECT_EQ(elimina_dopo_il_conteggio(" 2062-03-03 ", std::nullopt), 2);
    EXPECT_EQ(righe_salvate(db_),
              (std::vector<RigaSalvata>{{"2026-12-10", "Bari", {1, 2, 3, 4, 5}}}));
    // A day with no matching rows yields 0, not an error.
    EXPECT_EQ(elimina_dopo_il_conteggio("2001-01-01", Ruota::di("Bari")), 0);

    // Rows an older import stored under an impossible day can go too.
    prova::scrivi_righe(
        db_, {{"2026-13-45", "Bari", {1, 2, 3, 4, 5}}, {"9999-99-99", "Roma", {1, 2, 3, 4, 5}}});
    // A year-month-day string that is not a real day is still accepted for deletion. Rows stored
    // under it can therefore be removed, even though saving would refuse such a date.
    EXPECT_EQ(elimina_dopo_il_conteggio("2026-13-45", std::nullopt), 1);
    EXPECT_EQ(elimina_dopo_il_conteggio("9999-99-99", Ruota::di("Roma")), 1);
    EXPECT_EQ(righe_salvate(db_).size(), 1U);
}

// An impossible day-first date is an error for deletion too. Counting returns the very same
// message, so the question before a deletion and the deletion refuse alike. A missing database is
// an error for both, and neither creates the file.
TEST_F(SalvataggioManualeProva, EliminazioneRifiutataSenzaToccareNulla) {
    const auto data_errata = elimina_estrazione(db_, "31/11/2026", std::nullopt);
    ASSERT_FALSE(data_errata);
    EXPECT_NE(data_errata.errore().errore.find("Data non valida"), std::string::npos);
    EXPECT_EQ(estrazioni_da_eliminare(db_, "31/11/2026", std::nullopt).errore().errore,
              data_errata.errore().errore);
    const std::string assente = cartella_.file("assente.db");
    EXPECT_FALSE(elimina_estrazione(assente, "2026-12-10", std::nullopt));
    EXPECT_FALSE(estrazioni_da_eliminare(assente, "2026-12-10", std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(assente));
    EXPECT_EQ(righe_salvate(db_).size(), 1U);
}
