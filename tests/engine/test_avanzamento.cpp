// The advancement run: wins paid at the shot's stake, advances, stop-losses, bets waiting for
// a draw not yet counted, the summary, old registers and runs that fail halfway.
#include <gtest/gtest.h>

#include "engine_lotto/costanti.h"
#include "registro_di_prova.h"

using namespace quirenza;
using prova::RigaEstrazione;
using prova::RigaRegistro;

namespace {

constexpr const char* OGGI = "2026-12-12";
constexpr std::array<int, 5> NULLA_DI_GIOCATO{1, 2, 3, 4, 5};
constexpr std::array<int, 5> NULLA_SULLA_GEMELLA{85, 86, 87, 88, 89};

// Fixed numbers 07 and 38; tickets 12-23-34, 45-56-67, 70-71-72.
const std::string TRE_TICKET =
    prova::distinta_di_prova({7, 38}, {{12, 23, 34}, {45, 56, 67}, {70, 71, 72}});

std::vector<RigaEstrazione> estrazione(const char* data, std::array<int, 5> bari,
                                       std::array<int, 5> venezia = NULLA_SULLA_GEMELLA) {
    return {{data, "Bari", bari}, {data, "Venezia", venezia}};
}

class Avanzamento : public prova::RegistroDiProva {
protected:
    EsitoAvanzamento avanza() const {
        const auto esito = Strategy72Engine(db_).avanza_giocate_aperte();
        EXPECT_TRUE(esito) << (esito ? "" : esito.errore().errore);
        return esito ? esito.valore() : EsitoAvanzamento{};
    }
};

struct Atteso {
    std::string stato;
    int colpo;
    double spesa;
    double incasso;
};

struct CasoColpo {
    const char* nome;
    RigaRegistro giocata;
    std::vector<RigaEstrazione> estrazioni;
    Atteso atteso;
};

TEST_F(Avanzamento, UnColpoVintoAvanzatoOChiuso) {
    // The ambata ticket shares its stake between 07 and 38: a drawn fixed number pays
    // 10.334 x stake / 2 on each wheel where it comes out. A ticket is half on the ambo and half
    // on the terno: an ambo pays 76.667 x stake / 2, a terno (4140 + 3 x 76.667) x stake / 2.
    const double mezza_ambata = 5.167;  // 10.334 / 2 at stake 1.00
    const CasoColpo casi[] = {
        {"un fisso sulla ruota e l'altro sulla gemella",
         prova::riga().con_spesa(5.0).con_distinta(TRE_TICKET),
         estrazione(OGGI, {7, 1, 2, 3, 4}, {38, 85, 86, 87, 88}),
         {"VINTA (Colpo 1)", 1, 5.0, 10.334}},
        {"un fisso uscito su entrambe le ruote",
         prova::riga().con_distinta(TRE_TICKET),
         estrazione(OGGI, {7, 1, 2, 3, 4}, {7, 85, 86, 87, 88}),
         {"VINTA (Colpo 1)", 1, 5.0, 10.334}},
        {"terno sulla ruota, più l'ambata",
         prova::riga().con_distinta(TRE_TICKET),
         estrazione(OGGI, {12, 23, 34, 38, 4}),
         {"VINTA (Colpo 1)", 1, 5.0, 2185.0 + 5.167}},
        {"ambo al terzo colpo pagato a posta 2,00",
         prova::riga().al_colpo(3, 5).con_distinta(TRE_TICKET),
         estrazione(OGGI, {45, 67, 1, 2, 3}),
         {"VINTA (Colpo 3)", 3, 5.0, 230.0 / 3}},
        {"terno e ambata sulla gemella al quarto colpo, posta 3,00",
         prova::riga().al_colpo(4, 4).con_distinta(TRE_TICKET),
         estrazione(OGGI, {70, 71, 72, 1, 2}, {38, 85, 86, 87, 88}),
         {"VINTA (Colpo 4)", 4, 5.0, 6555.0 + 15.501}},
        {"ticket uscito solo sulla gemella",
         prova::riga().al_colpo(1, 3).con_spesa(5.0).con_distinta(TRE_TICKET),
         estrazione(OGGI, NULLA_DI_GIOCATO, {12, 23, 34, 85, 86}),
         {"IN CORSO", 2, 5.0 + 1.5 * 2 + 3 * 1.5, 0.0}},
        {"un numero per ticket non paga, il fisso 07 sì",
         prova::riga().al_colpo(2, 4).con_spesa(12.5).con_distinta(TRE_TICKET),
         estrazione(OGGI, {12, 45, 70, 7, 1}),
         {"VINTA (Colpo 2)", 2, 12.5, 7.7505}},
        {"secondo colpo di quattro senza premi",
         prova::riga().al_colpo(2, 4).con_spesa(12.5).con_distinta(TRE_TICKET),
         estrazione(OGGI, {12, 45, 70, 1, 2}),
         {"IN CORSO", 3, 22.5, 0.0}},
        {"sesto colpo di dieci: la posta resta 6,00",
         prova::riga().al_colpo(6, 10).con_spesa(40.0).con_distinta(TRE_TICKET),
         estrazione(OGGI, NULLA_DI_GIOCATO),
         {"IN CORSO", 7, 40.0 + 6.0 * 2 + 3 * 6.0, 0.0}},
        {"ultimo colpo senza premi",
         prova::riga().al_colpo(4, 4).con_spesa(30.0).con_distinta(TRE_TICKET),
         estrazione(OGGI, NULLA_DI_GIOCATO),
         {"PERSA (STOP-LOSS)", 4, 30.0, 0.0}},
        {"stop-loss di un solo colpo",
         prova::riga().al_colpo(1, 1).con_spesa(5.0).con_distinta(TRE_TICKET),
         estrazione(OGGI, NULLA_DI_GIOCATO),
         {"PERSA (STOP-LOSS)", 1, 5.0, 0.0}},
        {"distinta senza fissi né ticket",
         prova::riga().con_spesa(2.0).con_distinta("testo qualsiasi 07 38"),
         estrazione(OGGI, {7, 38, 1, 2, 3}),
         {"IN CORSO", 2, 2.0 + 1.5 * 2, 0.0}},
        {"riga dei fissi con un solo numero",
         prova::riga().con_spesa(2.0).con_distinta("👑 PERNI FISSI: F1=07\n"),
         estrazione(OGGI, {7, 1, 2, 3, 4}),
         {"IN CORSO", 2, 2.0 + 1.5 * 2, 0.0}},
        {"ruota fuori dalla mappa delle gemelle: gemella Venezia",
         prova::riga().sulla_ruota("bari").con_distinta(TRE_TICKET),
         estrazione(OGGI, NULLA_DI_GIOCATO, {38, 85, 86, 87, 88}),
         {"VINTA (Colpo 1)", 1, 5.0, mezza_ambata}},
        {"Nazionale gioca i fissi anche su Roma",
         prova::riga().sulla_ruota("Nazionale").con_distinta(TRE_TICKET),
         {{OGGI, "Nazionale", {12, 1, 2, 3, 4}}, {OGGI, "Roma", {7, 85, 86, 87, 88}}},
         {"VINTA (Colpo 1)", 1, 5.0, mezza_ambata}},
        {"data della ruota col giorno davanti",
         prova::riga().con_distinta(TRE_TICKET),
         {{"12/12/2026", "Bari", {7, 1, 2, 3, 4}}, {OGGI, "Venezia", NULLA_SULLA_GEMELLA}},
         {"VINTA (Colpo 1)", 1, 5.0, mezza_ambata}},
        {"la gemella ha già un'estrazione più recente",
         prova::riga().con_distinta(TRE_TICKET),
         {{OGGI, "Bari", NULLA_DI_GIOCATO},
          {OGGI, "Venezia", {38, 85, 86, 87, 88}},
          {"2026-12-15", "Venezia", NULLA_SULLA_GEMELLA}},
         {"VINTA (Colpo 1)", 1, 5.0, mezza_ambata}},
        {"conta l'ultima estrazione valida, già contata la precedente",
         prova::riga().con_distinta(TRE_TICKET).verificata_il("2026-12-10"),
         {{"2026-12-10", "Bari", NULLA_DI_GIOCATO},
          {OGGI, "Bari", {7, 1, 2, 3, 4}},
          {"2026-12-14", "Bari", {7, 1, 2, 3, 91}},
          {OGGI, "Venezia", NULLA_SULLA_GEMELLA}},
         {"VINTA (Colpo 1)", 1, 5.0, mezza_ambata}},
    };
    for (const CasoColpo& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const prova::DatabaseDelCaso database(caso.estrazioni);
        const std::string& db = database.percorso();
        const auto id = prova::scrivi_giocata(db, caso.giocata);

        const auto esito = Strategy72Engine(db).avanza_giocate_aperte();
        ASSERT_TRUE(esito) << esito.errore().errore;
        EXPECT_EQ(esito->giocate_aperte, 1);
        EXPECT_EQ(esito->elaborate, 1);
        EXPECT_EQ(esito->in_attesa, 0);
        const auto righe = Strategy72Engine(db).elenca_giocate_crm(false);
        ASSERT_TRUE(righe && righe->size() == 1);
        const GiocataCrm& riga = righe->front();
        EXPECT_EQ(riga.id, id);
        EXPECT_EQ(riga.stato, caso.atteso.stato);
        EXPECT_EQ(riga.colpo_attuale, caso.atteso.colpo);
        EXPECT_EQ(riga.max_colpi, caso.giocata.max_colpi);
        EXPECT_DOUBLE_EQ(riga.spesa_accumulata.value_or(-1), caso.atteso.spesa);
        EXPECT_DOUBLE_EQ(riga.incasso.value_or(-1), caso.atteso.incasso);
        EXPECT_EQ(riga.data_ultima_verifica, OGGI);
    }
}

TEST_F(Avanzamento, GiocateInAttesaRestanoComeSono) {
    struct CasoAttesa {
        const char* nome;
        RigaRegistro giocata;
        std::vector<RigaEstrazione> estrazioni;
    };
    const CasoAttesa casi[] = {
        {"estrazione già contata", prova::riga().verificata_il(OGGI),
         estrazione(OGGI, {7, 38, 1, 2, 3})},
        {"conteggio più recente dell'ultima estrazione", prova::riga().verificata_il("2026-12-13"),
         estrazione(OGGI, {7, 38, 1, 2, 3})},
        {"gemella senza l'estrazione dello stesso giorno",
         prova::riga(),
         {{OGGI, "Bari", {7, 38, 1, 2, 3}}, {"2026-12-10", "Venezia", NULLA_SULLA_GEMELLA}}},
        {"estrazione della gemella non valida",
         prova::riga(),
         {{OGGI, "Bari", {7, 38, 1, 2, 3}}, {OGGI, "Venezia", {0, 85, 86, 87, 88}}}},
        {"ruota senza estrazioni", prova::riga().sulla_ruota("Milano"),
         estrazione(OGGI, {7, 38, 1, 2, 3})},
        {"nome che non è una ruota", prova::riga().sulla_ruota("Atlantide"),
         estrazione(OGGI, {7, 38, 1, 2, 3})},
        {"l'estrazione più recente non è valida",
         prova::riga().verificata_il("2026-12-10"),
         {{"2026-12-10", "Bari", NULLA_DI_GIOCATO},
          {"2026-12-10", "Venezia", NULLA_SULLA_GEMELLA},
          {OGGI, "Bari", {7, 38, 1, 2, 91}},
          {OGGI, "Venezia", NULLA_SULLA_GEMELLA}}},
    };
    for (const CasoAttesa& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const prova::DatabaseDelCaso database(caso.estrazioni);
        const std::string& db = database.percorso();
        prova::scrivi_giocata(db, caso.giocata.con_distinta(TRE_TICKET));
        const auto prima = Strategy72Engine(db).elenca_giocate_crm(false);

        const auto esito = Strategy72Engine(db).avanza_giocate_aperte();
        ASSERT_TRUE(esito) << esito.errore().errore;
        EXPECT_EQ(esito->giocate_aperte, 1);
        EXPECT_EQ(esito->elaborate, 0);
        EXPECT_EQ(esito->in_attesa, 1);
        const auto dopo = Strategy72Engine(db).elenca_giocate_crm(false);
        ASSERT_TRUE(prima && dopo);
        EXPECT_EQ(prova::colonne(*dopo), prova::colonne(*prima));
    }
}

TEST_F(Avanzamento, SenzaNuoveEstrazioniLaSecondaVoltaNonCambiaNulla) {
    prova::scrivi_righe(db_, estrazione(OGGI, NULLA_DI_GIOCATO));
    prova::scrivi_giocata(db_, prova::riga().con_distinta(TRE_TICKET));
    prova::scrivi_giocata(
        db_, prova::riga().sulla_ruota("Venezia").al_colpo(1, 1).con_distinta(TRE_TICKET));
    prova::scrivi_giocata(db_, prova::riga().con_stato("VINTA (Colpo 2)").con_distinta(TRE_TICKET));

    const EsitoAvanzamento primo = avanza();
    EXPECT_EQ(primo.giocate_aperte, 2);
    EXPECT_EQ(primo.elaborate, 2);
    const auto dopo_il_primo = giocate();
    EXPECT_EQ(dopo_il_primo[0].colpo_attuale, 2);
    EXPECT_EQ(dopo_il_primo[1].stato, "PERSA (STOP-LOSS)");

    const EsitoAvanzamento secondo = avanza();
    EXPECT_EQ(secondo.giocate_aperte, 1);
    EXPECT_EQ(secondo.elaborate, 0);
    EXPECT_EQ(secondo.in_attesa, 1);
    EXPECT_EQ(prova::colonne(giocate()), prova::colonne(dopo_il_primo));
}

TEST_F(Avanzamento, LaGiocataRegistrataAspettaLaProssimaEstrazione) {
    prova::scrivi_righe(db_, estrazione("2026-12-10", {7, 38, 12, 23, 34}));
    const auto registrata = Strategy72Engine(db_).inserisci_giocata_crm_sicura(
        "2026-12-11", "Bari", "Thermodynamic Risk Guard", 3, 5.0, TRE_TICKET);
    ASSERT_TRUE(registrata && registrata->success);

    const EsitoAvanzamento in_attesa = avanza();
    EXPECT_EQ(in_attesa.elaborate, 0);
    EXPECT_EQ(in_attesa.in_attesa, 1);
    EXPECT_EQ(giocata(*registrata->new_id).colpo_attuale, 1);

    prova::scrivi_righe(db_, estrazione(OGGI, NULLA_DI_GIOCATO));
    const EsitoAvanzamento contata = avanza();
    EXPECT_EQ(contata.elaborate, 1);
    EXPECT_EQ(contata.in_attesa, 0);
    EXPECT_EQ(giocata(*registrata->new_id).colpo_attuale, 2);
}

// The whole road of a bet: recorded, two losing draws, then the fixed number at shot 3.
TEST_F(Avanzamento, VintaAlTerzoColpoConPosteDaDueEuro) {
    prova::scrivi_righe(db_, estrazione("2026-12-05", NULLA_DI_GIOCATO));
    const auto registrata = Strategy72Engine(db_).inserisci_giocata_crm_sicura(
        "2026-12-06", "Bari", "Thermodynamic Risk Guard", 5, 5.0, TRE_TICKET);
    ASSERT_TRUE(registrata && registrata->success);
    const std::int64_t id = *registrata->new_id;

    for (const char* data : {"2026-12-08", "2026-12-10"}) {
        prova::scrivi_righe(db_, estrazione(data, NULLA_DI_GIOCATO));
        EXPECT_EQ(avanza().elaborate, 1);
    }
    ASSERT_EQ(giocata(id).colpo_attuale, 3);
    const auto istruzioni = Strategy72Engine(db_).calcola_istruzioni_prossimo_colpo_crm(id);
    ASSERT_TRUE(istruzioni);
    EXPECT_EQ(istruzioni->costo_ambata, 2.0);

    prova::scrivi_righe(db_, estrazione(OGGI, {1, 2, 3, 4, 5}, {38, 85, 86, 87, 88}));
    EXPECT_EQ(avanza().elaborate, 1);
    const GiocataCrm vinta = giocata(id);
    EXPECT_EQ(vinta.stato, "VINTA (Colpo 3)");
    EXPECT_DOUBLE_EQ(*vinta.incasso, 10.334);  // 38 on the twin: 10.334 x 2,00 / 2
    // 5,00 at shot 1, then (2 + 3 tickets) x 1,50 and (2 + 3 tickets) x 2,00, paid in advance.
    EXPECT_DOUBLE_EQ(*vinta.spesa_accumulata, 5.0 + 7.5 + 10.0);
}

TEST_F(Avanzamento, NessunaGiocataAperta) {
    prova::scrivi_giocata(db_, prova::riga().con_stato("PERSA (STOP-LOSS)"));
    const EsitoAvanzamento esito = avanza();
    EXPECT_EQ(esito.giocate_aperte, 0);
    EXPECT_EQ(esito.elaborate, 0);
    EXPECT_EQ(esito.in_attesa, 0);
}

TEST(RiepilogoAvanzamento, RigaDelleGiocateInAttesaSoloSeCeNeSono) {
    EXPECT_EQ(testo_riepilogo_avanzamento({3, 3, 0}),
              "Verificate ed elaborate 3 schedine con l'ultima estrazione.");
    EXPECT_EQ(testo_riepilogo_avanzamento({5, 2, 3}),
              "Verificate ed elaborate 2 schedine con l'ultima estrazione.\n"
              "3 schedine in attesa di una nuova estrazione.");
    EXPECT_EQ(testo_riepilogo_avanzamento({1, 0, 1}),
              "Verificate ed elaborate 0 schedine con l'ultima estrazione.\n"
              "1 schedine in attesa di una nuova estrazione.");
}

// A register written before the advancement remembered its counted draw.
TEST(AvanzamentoRegistroVecchio, LoSchemaAggiungeLaColonnaEPoiSiAvanza) {
    prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("vecchio.db");
    {
        db::Connessione connessione(db);
        connessione.esegui(
            "CREATE TABLE giocate_crm (id INTEGER PRIMARY KEY AUTOINCREMENT, data_inizio TEXT, "
            "ruota TEXT, profilo TEXT, max_colpi INTEGER, colpo_attuale INTEGER, "
            "spesa_accumulata REAL, incasso REAL, stato TEXT, dettagli_distinta TEXT)");
        db::Istruzione inserisci(connessione,
                                 "INSERT INTO giocate_crm (data_inizio, ruota, profilo, max_colpi, "
                                 "colpo_attuale, spesa_accumulata, incasso, stato, "
                                 "dettagli_distinta) VALUES ('2026-12-01', 'Bari', 'QMC Phase "
                                 "Rotation', 3, 1, 5.0, 0.0, 'IN CORSO', ?)");
        inserisci.lega(1, std::string_view(TRE_TICKET)).esegui();
    }
    prova::scrivi_righe(db, estrazione(OGGI, NULLA_DI_GIOCATO));
    ASSERT_TRUE(inizializza_schema(db));

    const auto esito = Strategy72Engine(db).avanza_giocate_aperte();
    ASSERT_TRUE(esito) << esito.errore().errore;
    EXPECT_EQ(esito->elaborate, 1);
    const auto righe = Strategy72Engine(db).elenca_giocate_crm(false);
    ASSERT_TRUE(righe && righe->size() == 1);
    EXPECT_EQ(righe->front().colpo_attuale, 2);
    EXPECT_EQ(righe->front().data_ultima_verifica, OGGI);
    EXPECT_EQ(Strategy72Engine(db).avanza_giocate_aperte()->in_attesa, 1);
}

TEST_F(Avanzamento, UnGuastoAMetaLasciaIlRegistroComEra) {
    prova::scrivi_righe(db_, estrazione(OGGI, {7, 1, 2, 3, 4}));
    for (const int max_colpi : {1, 3, 5}) {
        prova::scrivi_giocata(db_, prova::riga().al_colpo(1, max_colpi).con_distinta(TRE_TICKET));
        prova::scrivi_giocata(db_, prova::riga().sulla_ruota("Venezia").al_colpo(1, max_colpi));
    }
    {
        // The second update of a run hits a failing trigger.
        db::Connessione connessione(db_);
        connessione.esegui("CREATE TABLE aggiornamenti (n INTEGER)");
        connessione.esegui("INSERT INTO aggiornamenti VALUES (0)");
        connessione.esegui(
            "CREATE TRIGGER conta AFTER UPDATE ON giocate_crm BEGIN "
            "UPDATE aggiornamenti SET n = n + 1; END");
        connessione.esegui(
            "CREATE TRIGGER guasto BEFORE UPDATE ON giocate_crm "
            "WHEN (SELECT n FROM aggiornamenti) >= 1 BEGIN SELECT RAISE(ABORT, 'disco guasto'); "
            "END");
    }
    const auto prima = giocate();

    const auto esito = Strategy72Engine(db_).avanza_giocate_aperte();
    ASSERT_FALSE(esito);
    EXPECT_NE(esito.errore().errore.find("disco guasto"), std::string::npos);
    EXPECT_EQ(prova::colonne(giocate()), prova::colonne(prima));

    db::Connessione(db_).esegui("DROP TRIGGER guasto");
    EXPECT_EQ(avanza().elaborate, 6);  // the rolled-back run left nothing half-counted
}

TEST_F(Avanzamento, RegistroIlleggibileDaUnErrore) {
    db::Connessione(db_).esegui("DROP TABLE giocate_crm");
    const auto esito = Strategy72Engine(db_).avanza_giocate_aperte();
    ASSERT_FALSE(esito);
    EXPECT_NE(esito.errore().errore.find("giocate_crm"), std::string::npos);
}

}  // namespace
