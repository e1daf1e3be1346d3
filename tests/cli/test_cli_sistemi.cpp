// SPDX-License-Identifier: GPL-3.0-or-later
// sistema from the shell: the record's keys, a guarantee that holds on the printed tickets,
// the check on an evening and the history, the booking settled at the check's amount, and
// every refusal with status 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "archivio_sintetico.h"
#include "engine_lotto/schema/schema.h"
#include "esegui_comando.h"
#include "rifiuto_atteso.h"

using Json = nlohmann::ordered_json;
using Argomenti = std::vector<std::string>;

namespace {

// Runs the program built as QUIRENZA_CLI with the given arguments. Every case reads its exit
// status, standard output and standard error from the returned EsitoComando.
quirenza::prova::EsitoComando cli(const Argomenti& argomenti) {
    return quirenza::prova::esegui_comando(QUIRENZA_CLI, argomenti);
}

// The twenty numbers 1 to 20 as one blank-separated argument. The guarantee case and several
// refusals reuse it.
const std::string VENTI = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20";

// Asks for class-3 tickets over the twenty numbers that win at least an ambo whenever three of
// them are drawn, with --secondi 1 and a 1 € ambo stake on two wheels.
TEST(CliSistema, AmboSeEsconoTreSuVentiNumeri) {
    const auto esito =
        cli({"sistema", "--numeri", VENTI, "--classe", "3", "--garanzia", "ambo", "--se-escono",
             "3", "--secondi", "1", "--puntate", "ambo=1", "--ruote", "Bari Roma"});
    ASSERT_EQ(esito.stato, 0) << esito.errori;
    const Json r = Json::parse(esito.uscita);
    const auto& garanzia = r["garanzia"];
    EXPECT_EQ(garanzia["sorte"], "ambo");
    EXPECT_EQ(garanzia["se_escono"], 3);
    EXPECT_EQ(garanzia["verificata"], true);
    // 1140 is C(20,3) = 20 × 19 × 18 / 6, the number of three-number subsets the guarantee has to
    // answer.
    EXPECT_EQ(garanzia["casi_verificati"], 1140);
    EXPECT_EQ(r["limite_inferiore"], 30);
    // The denominator is C(90,5). The numerator counts the five-number draws holding at least
    // three of the twenty: 1140 × C(70,2) + C(20,4) × 70 + C(20,5) = 2753100 + 339150 + 15504 =
    // 3107754.
    EXPECT_NEAR(r["probabilita_condizione"].get<double>(), 3107754.0 / 43949268.0, 1e-15);
    const auto biglietti = r["biglietti"].get<std::vector<std::vector<int>>>();
    EXPECT_LE(biglietti.size(), 34U);
    // With ambo=1 on each ticket, the cost equals the number of tickets even though two wheels are
    // named.
    EXPECT_DOUBLE_EQ(r["costo"].get<double>(), static_cast<double>(biglietti.size()));
    // 20 / (90 × 89) equals 2/801, the chance that one given pair is among five drawn numbers, so
    // the expected figure does not depend on how many tickets were printed.
    EXPECT_NEAR(r["rendimento_atteso"].get<double>(), 100 * 230.0 * 20 / (90.0 * 89), 1e-9);
    EXPECT_EQ(r["ruote"], Json::parse(R"(["Bari","Roma"])"));
    // The printed tickets themselves answer every three of the twenty numbers.
    for (int a = 1; a <= 20; ++a)
        for (int b = a + 1; b <= 20; ++b)
            for (int c = b + 1; c <= 20; ++c) {
                // For each of the 1140 triples, at least one ticket must hold two of its three
                // numbers. A failing triple is printed.
                const bool risposto = std::ranges::any_of(biglietti, [&](const auto& t) {
                    const std::set<int> s(t.begin(), t.end());
                    // count returns 0 or 1 on a set, so the sum is how many of a, b and c the
                    // ticket holds.
                    return s.count(a) + s.count(b) + s.count(c) >= 2;
                });
                ASSERT_TRUE(risposto) << a << " " << b << " " << c;
            }
}

TEST(CliSistema, Integrale) {
    // "5, 17 42 90" mixes a comma with blanks as separators, and --tutte chooses the wheels
    // instead of --ruote.
    const auto esito = cli({"sistema", "--numeri", "5, 17 42 90", "--classe", "2", "--integrale",
                            "--puntate", "ambo=1 estratto=0,50", "--tutte"});
    ASSERT_EQ(esito.stato, 0) << esito.errori;
    const Json r = Json::parse(esito.uscita);
    // C(4,2) = 6 pairs, listed in ascending order from [5,17].
    EXPECT_EQ(r["biglietti"].size(), 6U);
    EXPECT_EQ(r["biglietti"][0], Json::parse("[5,17]"));
    // An integral system has no guarantee, so the key is present but null.
    EXPECT_TRUE(r["garanzia"].is_null());
    // Six tickets, each at 1 € on the ambo plus 0,50 € on the estratto: 6 × 1,50 = 9,00.
    EXPECT_DOUBLE_EQ(r["costo"].get<double>(), 9.0);
    // --tutte yields ten wheels.
    EXPECT_EQ(r["ruote"].size(), 10U);
}

TEST(CliSistema, RichiesteSbagliateStato2) {
    // Each row is appended after "sistema". The rows cover repeated or non-numeric numbers, 91
    // outside 1-90, no kind or both kinds, an unknown sort or wheel, a stake or sort the class
    // cannot carry, and a zero time limit.
    const Argomenti casi[] = {
        {"--numeri", "1 2 2 4", "--classe", "2", "--integrale"},                         // repeated
        {"--numeri", "1 2 3", "--classe", "4", "--integrale"},                           // k > v
        {"--numeri", VENTI, "--classe", "3", "--garanzia", "quaterna"},                  // P > k
        {"--numeri", VENTI, "--classe", "3", "--garanzia", "ambo", "--se-escono", "6"},  // M > 5
        {"--numeri", "1 2 x", "--classe", "2", "--integrale"},
        {"--numeri", "1 2 91", "--classe", "2", "--integrale"},
        {"--numeri", VENTI, "--classe", "3"},  // no kind
        {"--numeri", VENTI, "--classe", "3", "--integrale", "--garanzia", "ambo"},
        {"--numeri", VENTI, "--classe", "3", "--garanzia", "sestina"},
        {"--numeri", VENTI, "--classe", "3", "--integrale", "--ruote", "Atlantide"},
        {"--numeri", VENTI, "--classe", "3", "--integrale", "--puntate", "ambo=0,30"},
        {"--numeri", VENTI, "--classe", "3", "--integrale", "--puntate", "quaterna=1"},
        {"--numeri", VENTI, "--classe", "3", "--garanzia", "ambo", "--secondi", "0"},
    };
    for (const auto& caso : casi) {
        Argomenti argomenti{"sistema"};
        // The subcommand comes first and the row's options follow it.
        argomenti.insert(argomenti.end(), caso.begin(), caso.end());
        const auto esito = cli(argomenti);
        EXPECT_EQ(esito.stato, 2) << esito.uscita;
        // Even a refusal prints a JSON object with an "errore" key on standard output, so a script
        // can parse every outcome.
        EXPECT_TRUE(Json::parse(esito.uscita).contains("errore")) << esito.uscita;
    }
}

// The four terzine of 05 17 42 90 at 1 € on the ambo and 1 € on the terno, on Bari and Roma:
// checked on an evening, replayed over the archive, booked and settled at the same amount.
TEST(CliSistema, VerificaStoricoERegistrazione) {
    // The temporary folder holds the archive file for the length of the test.
    quirenza::prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("archivio.db");
    // The schema must exist before scrivi_righe writes draws into it.
    ASSERT_TRUE(quirenza::inizializza_schema(db));
    // These draws fall on the 3rd, before the booking dated the 4th. Bari holds all four numbers,
    // yet the history and the register below count nothing from this evening.
    quirenza::prova::scrivi_righe(
        db, {{"2026-03-03", "Bari", {5, 17, 42, 90, 1}}, {"2026-03-03", "Roma", {1, 2, 3, 4, 6}}});
    // The system options shared by every command below.
    const Argomenti sistema = {"--numeri",  "5 17 42 90",     "--classe", "3",        "--integrale",
                               "--puntate", "ambo=1 terno=1", "--ruote",  "Bari Roma"};
    // Builds global options and subcommand, then the system, then the command's own options.
    // davanti is taken by value, so each call starts from its own copy.
    const auto con = [&](Argomenti davanti, const Argomenti& dietro) {
        davanti.insert(davanti.end(), sistema.begin(), sistema.end());
        davanti.insert(davanti.end(), dietro.begin(), dietro.end());
        return cli(davanti);
    };
    // Books the system for three shots, starting on the 4th.
    const auto registrata =
        con({"--db", db, "register-add-sistema"}, {"--colpi", "3", "--data", "2026-03-04"});
    ASSERT_EQ(registrata.stato, 0) << registrata.uscita << registrata.errori;
    const Json record = Json::parse(registrata.uscita);
    // Numbers are printed with two digits, so 5 becomes 05.
    EXPECT_EQ(record["profilo"], "Sistema integrale 05-17-42-90 a 3");
    // The record keeps the first named wheel, Bari.
    EXPECT_EQ(record["ruota"], "Bari");
    // C(4,3) = 4 terzine.
    EXPECT_EQ(record["biglietti"].size(), 4U);
    // Four tickets at 1 € ambo plus 1 € terno: 4 × 2 = 8 for the first shot.
    EXPECT_DOUBLE_EQ(record["costo_primo_colpo"].get<double>(), 8.0);
    // 8 € for each of 3 shots = 24.
    EXPECT_DOUBLE_EQ(record["costo_impegnato"].get<double>(), 24.0);  // flat stakes
    EXPECT_EQ(con({"--db", db, "register-add-sistema"}, {"--colpi", "3"}).stato, 1)
        << "the same system again while open";

    // The 7th pays nothing on either wheel. The 10th gives Bari 5, 17 and 42, and gives Roma only
    // 90.
    quirenza::prova::scrivi_righe(db, {{"2026-03-07", "Bari", {1, 2, 3, 4, 6}},
                                       {"2026-03-07", "Roma", {1, 2, 3, 4, 6}},
                                       {"2026-03-10", "Bari", {5, 17, 42, 1, 2}},
                                       {"2026-03-10", "Roma", {90, 61, 62, 63, 64}}});
    // 10/03 on Bari: six ambi at 1 € / (3 × 2 wheels) and the terno at 1 € / 2 wheels.
    const double netto = (6 * 250.0 / 6 + 4500.0 / 2) * 0.92;
    // Checks the booked system against one evening. As with the other commands, --db goes before
    // the subcommand.
    const auto verifica = con({"--db", db, "sistema"}, {"--data", "2026-03-10"});
    ASSERT_EQ(verifica.stato, 0) << verifica.uscita << verifica.errori;
    const Json controllo = Json::parse(verifica.uscita);
    EXPECT_NEAR(controllo["vincita_netta"].get<double>(), netto, 1e-9);
    // Six ambi plus one terno give seven detail rows.
    EXPECT_EQ(controllo["dettaglio"].size(), 7U);
    EXPECT_EQ(controllo["biglietti"].size(), 4U);

    // The history from the 4th counts only the 7th and the 10th, so two evenings at 8 € each make
    // 16 played.
    const Json storico =
        Json::parse(con({"--db", db, "sistema"}, {"--storico", "--dal", "2026-03-04"}).uscita);
    EXPECT_EQ(storico["storico"]["estrazioni"], 2);
    // The six ambo combinations of the 10th on Bari.
    EXPECT_EQ(storico["storico"]["vincite"]["ambo"]["combinazioni"], 6);
    EXPECT_DOUBLE_EQ(storico["storico"]["giocato"].get<double>(), 16.0);
    EXPECT_NEAR(storico["storico"]["vinto_netto"].get<double>(), netto, 1e-9);

    // Advancing plays the 7th (lost) and then the 10th (won), so the bet closes at shot 2.
    ASSERT_EQ(cli({"--db", db, "register-advance"}).stato, 0);
    const Json giocata = Json::parse(cli({"--db", db, "register-list"}).uscita)["giocate"][0];
    EXPECT_EQ(giocata["stato"], "VINTA (Colpo 2)");
    // Two shots played: 8 + 8.
    EXPECT_DOUBLE_EQ(giocata["spesa_accumulata"].get<double>(), 16.0);
    EXPECT_NEAR(giocata["incasso"].get<double>(), netto, 1e-9);
    // verifica with --giocata 1 reads the slip stored with the first booking and must pay the same
    // net amount as the system check.
    const auto del_registro =
        cli({"--db", db, "verifica", "--data", "2026-03-10", "--giocata", "1"});
    EXPECT_NEAR(Json::parse(del_registro.uscita)["vincita"].get<double>(), netto, 1e-9);
}

// Refused with status 2 before the archive is opened or created.
TEST(CliSistema, VerificaERegistrazioneRifiutate) {
    // The archive file is named but never created, so any step that opened it would leave the file
    // behind.
    quirenza::prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("mai_creato.db");
    // Each case pairs its arguments with the text the refusal must contain.
    const struct {
        Argomenti argomenti;
        const char* motivo;
    } casi[] = {
        {{"sistema", "--data", "2026-03-10"}, "indicare le ruote"},
        {{"sistema", "--storico", "--ruote", "Bari", "--dal", "2026-13-01"}, "data non valida"},
        {{"register-add-sistema"}, "indicare le ruote"},
        {{"register-add-sistema", "--tutte", "--colpi", "11"}, "fuori dall'intervallo"},
        {{"register-add-sistema", "--tutte", "--data", "2999-01-01"}, "oggi"},
        {{"register-add-sistema", "--tutte", "--puntate", "ambo=60"},
         "sistema non registrato: il sistema costa 240,00 €, oltre i 200,00 €"},
    };
    // --db goes first, then the case's own arguments, then the same integral system of four
    // numbers at class 3.
    for (const auto& caso : casi) {
        Argomenti argomenti = {"--db", db};
        argomenti.insert(argomenti.end(), caso.argomenti.begin(), caso.argomenti.end());
        argomenti.insert(argomenti.end(),
                         {"--numeri", "5 17 42 90", "--classe", "3", "--integrale"});
        EXPECT_TRUE(quirenza::prova::rifiutato_per(cli(argomenti), caso.motivo));
    }
    // No refusal created the file, so each one was made before the archive was touched.
    EXPECT_FALSE(std::filesystem::exists(db));
}

}  // namespace
