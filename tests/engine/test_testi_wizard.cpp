// SPDX-License-Identifier: GPL-3.0-or-later
// Texts and readings behind the play wizard and the basket.
#include <gtest/gtest.h>

#include "engine_lotto/importi.h"
#include "engine_lotto/pianificazione/suggerimento.h"
#include "engine_lotto/pianificazione/testi_wizard.h"

using namespace quirenza;

// Rules are checked in a fixed order and the first substring match wins. "Thermo" comes before
// "Kinetic", and "VR" also comes before "Kinetic". Matching is case-sensitive, and a name that
// matches nothing falls back to "thermo".
TEST(ProfiliWizard, ChiaveDalMetodoPrimaRegolaVince) {
    const std::pair<const char*, const char*> casi[] = {
        {"Kinetic Momentum Rotation", "kinetic"},
        {"Thermodynamic Risk Guard", "thermo"},
        {"QMC Phase Rotation", "qmc"},
        {"TDA Vietoris-Rips Persistence", "tda_vr"},
        {"Conway Knot 4D Engine", "conway"},
        {"Thermo Kinetic Conway", "thermo"},  // earlier rule wins
        {"Kinetic VR", "tda_vr"},             // "VR" is tested before "Kinetic"
        {"qmc minuscolo", "thermo"},          // case-sensitive
        {"Harmonic Wavelet De-noising", "thermo"},
    };
    for (const auto& [metodo, chiave] : casi) {
        EXPECT_EQ(chiave_profilo_da_metodo(metodo), chiave) << metodo;
    }
    // An unknown key maps back to the default profile.
    EXPECT_EQ(profilo_da_chiave("tda_vr"), "TDA Vietoris-Rips Persistence");
    EXPECT_EQ(profilo_da_chiave("kinetic"), "Kinetic Momentum Rotation");
    EXPECT_EQ(profilo_da_chiave("sconosciuta"), "Thermodynamic Risk Guard");
}

// The leading whole number is read. Text with no number, an empty text or "2.5" all fall back to
// 3.
TEST(LettureDigitate, ColpiConRicaduta) {
    const std::pair<const char*, int> colpi[] = {
        {"3 Colpi", 3}, {"10 Colpi", 10}, {"1 Colpi", 1}, {"Colpi", 3}, {"", 3}, {"2.5 Colpi", 3},
    };
    for (const auto& [testo, atteso] : colpi)
        EXPECT_EQ(leggi_numero_colpi(testo), atteso) << testo;
}

// Win rate and ROI print with two decimals, and the ROI always carries a sign. The score prints
// with one decimal (12.345 gives 12.3) and is left out when not given. The streak is the number
// passed in (17 or 28), not either of the two in the struct.
TEST(TestiWizard, PerformanceStasiESegnoDelRoi) {
    // The streak named after a wheel is the one given for it, never the row's worst.
    const PerformanceMetodo statistiche{65.2, 53.82, 24, "Bari", 36, "Firenze"};
    EXPECT_EQ(testo_performance_storiche(statistiche, 3, Ruota::di("Bari"), 17, 12.345),
              "📊 PERFORMANCE STORICHE (@ 3 Colpi, tutte le ruote): Win Rate: 65.20% | ROI: "
              "+53.82% | Score AI: 12.3 pts | Stasi su BARI: 17 Colpi");
    EXPECT_EQ(testo_performance_storiche(statistiche, 4, Ruota::di("Roma"), 28),
              "📊 PERFORMANCE STORICHE (@ 4 Colpi, tutte le ruote): Win Rate: 65.20% | ROI: "
              "+53.82% | Stasi su ROMA: 28 Colpi");
    // A streak error keeps the statistics and shows its message in parentheses. A statistics error
    // replaces the whole line.
    EXPECT_EQ(testo_performance_storiche(statistiche, 4, Ruota::di("Roma"),
                                         Errore{"Archivio storico insufficiente."}),
              "📊 PERFORMANCE STORICHE (@ 4 Colpi, tutte le ruote): Win Rate: 65.20% | ROI: "
              "+53.82% | Stasi su ROMA: non calcolabile (Archivio storico insufficiente.)");
    EXPECT_EQ(testo_performance_storiche(Errore{"Nessuna statistica"}, 4, Ruota::di("Roma"), 3),
              "📊 Nessuna statistica");
    EXPECT_EQ(
        testo_voce_colpi(3, "Conway Knot 4D Engine", PerformanceMetodo{35.7, -57.01, 0, "", 0, ""}),
        "🏆 3 COLPI (Conway Knot 4D Engine - ROI -57.01% su tutte le ruote)");
    EXPECT_EQ(testo_voce_colpi(7, "Thermodynamic Risk Guard", Errore{"x"}),
              "💎 7 COLPI (Thermodynamic Risk Guard - nessuna statistica)");

    // A negative ROI prints its own minus sign, and zero prints as "+0.00%".
    const PerformanceMetodo in_perdita{40.0, -4.1, 0, "", 7, ""};
    EXPECT_NE(testo_performance_storiche(in_perdita, 2, Ruota::di("Bari"), 7).find("ROI: -4.10%"),
              std::string::npos);
    const PerformanceMetodo in_pari{40.0, 0.0, 0, "", 7, ""};
    EXPECT_NE(testo_performance_storiche(in_pari, 2, Ruota::di("Bari"), 7).find("ROI: +0.00%"),
              std::string::npos);
}

// The autopilot banner shows the configuration's description text. The score 71.25 prints as 71.2.
TEST(TestiWizard, BannerMetodoEBudget) {
    const Configurazione configurazione{"QMC Phase Rotation", "Roma",      4, 71.25,
                                        "Roma su 4 colpi",    std::nullopt};
    EXPECT_EQ(testo_pilota_automatico(configurazione),
              "🤖 PILOTA AUTOMATICO ATTIVO: Roma su 4 colpi");
    // QMC Phase Rotation scores numbers as Kinetic Momentum Rotation does.
    EXPECT_EQ(
        testo_metodo_suggerito(configurazione),
        "🤖 METODO AI SUGGERITO (scelto per Score AI): QMC Phase Rotation (stessa selezione di "
        "Kinetic Momentum Rotation) | SCORE AI: 71.2 pts");
    Configurazione conway = configurazione;
    conway.metodo = "Conway Knot 4D Engine";
    EXPECT_EQ(testo_metodo_suggerito(conway),
              "🤖 METODO AI SUGGERITO (scelto per Score AI): Conway Knot 4D Engine | SCORE AI: "
              "71.2 pts");

    // A probability of 0.01 prints as 1 time in 100, and 0.375 rounds to 38. Without a runner-up,
    // no lead is stated.
    SceltaControCaso confronto;
    confronto.probabilita_caso_migliore = 0.01;
    EXPECT_EQ(testo_scelta_contro_caso(confronto),
              "con numeri a caso la ricerca arriva a questo punteggio 1 volta su 100");
    confronto.probabilita_caso_migliore = 0.375;
    confronto.secondo =
        Configurazione{"TDA Vietoris-Rips Persistence", "Bari", 4, 70.45, "", std::nullopt};
    const std::string testa =
        "con numeri a caso la ricerca arriva a questo punteggio 38 volte su 100; il distacco dal "
        "secondo (TDA Vietoris-Rips Persistence su Bari, 4 Colpi) è di ";
    // The lead is read against chance's band when the random searches give one; a lead equal
    // to the band is inside it, as on the leaderboard.
    const struct {
        double distacco;
        std::optional<double> fascia;
        std::string coda;
    } casi[] = {
        {0.06, 9.0, "0,06 punti, dentro la fascia del caso (±9,00 punti)"},
        {9.0, 9.0, "9,00 punti, dentro la fascia del caso (±9,00 punti)"},
        {9.5, 9.0, "9,50 punti, oltre la fascia del caso (±9,00 punti)"},
        {9.5, std::nullopt, "9,50 punti"},
    };
    // A lead equal to the band (9.0 against 9.0) counts as inside, and 9.5 counts as outside. With
    // no band, only the points are printed.
    for (const auto& caso : casi) {
        confronto.distacco = caso.distacco;
        confronto.fascia_caso = caso.fascia;
        EXPECT_EQ(testo_scelta_contro_caso(confronto), testa + caso.coda);
    }

    // Euro amounts get a dot as the thousands separator and comma decimals. The proposed budget is
    // the plain total with a dot decimal and no separator.
    PianoSpesa piano;
    piano.costo_base_assoluto = 12.0;
    piano.costo_totale_assoluto = 1234.5;
    piano.cassa_sicurezza_consigliata = 3703.5;
    EXPECT_EQ(testo_budget_minimo(piano, 3),
              "⚠️ Minimo 1ª Giocata: 12,00 € | Totale 3 Colpi: 1.234,50 € | "
              "Cassa Consigliata: 3.703,50 €");
    EXPECT_EQ(testo_budget_proposto(piano), "1234.50");
    EXPECT_EQ(simbolo_semaforo("VERDE"), "🟢");
    EXPECT_EQ(simbolo_semaforo("GIALLO"), "🟡");
    EXPECT_EQ(simbolo_semaforo("ROSSO"), "🔴");
    // Any text that is not a known light shows red.
    EXPECT_EQ(simbolo_semaforo("altro"), "🔴");
}

TEST(TestiWizard, ArchivioDaRiempireDiceDoveFarlo) {
    // The message names the wheel in capitals and points to both ways of filling the archive.
    const std::string testo = testo_archivio_da_riempire(Ruota::di("Roma"));
    EXPECT_TRUE(testo.starts_with("⚠️ ARCHIVIO ESTRAZIONI VUOTO O INSUFFICIENTE PER ROMA\n"));
    EXPECT_NE(testo.find("\"⚙️ Strumenti Sistema\" → \"🌐 Scarica Estrazioni Web\""),
              std::string::npos);
    EXPECT_NE(testo.find("\"📂 Importa da File...\""), std::string::npos);
}

// The wizard makes a slip only for a budget above 0 that covers the plan's minimum.
TEST(TestiWizard, BudgetRifiutatoDiceIlPerche) {
    // Only the total cost of 31.5 is used. Zero, " -50 " after trimming, and "-12,5" all give the
    // same must-be-above-zero message, which quotes the minimum.
    PianoSpesa piano;
    piano.costo_totale_assoluto = 31.5;
    const std::string zero =
        "⛔ Il budget deve essere maggiore di 0 €: la giocata minima per 3 "
        "Colpi costa 31,50 €.";
    // Unreadable text and amounts over the limit are passed to the shared messages. 31,49 is below
    // the minimum, 31,50 is exactly enough, and "1.000" reads the dot as a thousands separator,
    // giving 1000.
    const std::pair<const char*, std::optional<std::string>> casi[] = {
        {"0", zero},
        {" -50 ", zero},
        {"-12,5", zero},
        {"abc", messaggio_importo_non_valido("abc")},
        {"100000,01", problema_budget(100000.01)},
        {"31,49",
         "⛔ Il budget di 31,49 € è sotto il minimo della giocata: per 3 Colpi servono almeno "
         "31,50 €."},
        {"31,50", std::nullopt},
        {"1.000", std::nullopt},
    };
    for (const auto& [testo, atteso] : casi)
        EXPECT_EQ(problema_budget_wizard(testo, piano, 3), atteso) << testo;
    // The superseded slip keeps the warning prefix, then a blank line, then the slip text
    // unchanged at the end.
    EXPECT_TRUE(testo_distinta_superata("Ruota: BARI\n")
                    .starts_with("⚠️ DISTINTA DELLA SCELTA PRECEDENTE: "));
    EXPECT_TRUE(testo_distinta_superata("Ruota: BARI\n").ends_with("\n\nRuota: BARI\n"));
}
