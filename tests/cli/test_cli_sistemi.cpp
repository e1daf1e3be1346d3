// SPDX-License-Identifier: GPL-3.0-or-later
// sistema from the shell: the record's keys, a guarantee that holds on the printed tickets,
// and every refusal with status 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "esegui_comando.h"

using Json = nlohmann::ordered_json;
using Argomenti = std::vector<std::string>;

namespace {

quirenza::prova::EsitoComando cli(const Argomenti& argomenti) {
    return quirenza::prova::esegui_comando(QUIRENZA_CLI, argomenti);
}

const std::string VENTI = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20";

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
    EXPECT_EQ(garanzia["casi_verificati"], 1140);
    EXPECT_EQ(r["limite_inferiore"], 30);
    EXPECT_NEAR(r["probabilita_condizione"].get<double>(), 3107754.0 / 43949268.0, 1e-15);
    const auto biglietti = r["biglietti"].get<std::vector<std::vector<int>>>();
    EXPECT_LE(biglietti.size(), 34U);
    EXPECT_DOUBLE_EQ(r["costo"].get<double>(), static_cast<double>(biglietti.size()));
    EXPECT_NEAR(r["rendimento_atteso"].get<double>(), 100 * 230.0 * 20 / (90.0 * 89), 1e-9);
    EXPECT_EQ(r["ruote"], Json::parse(R"(["Bari","Roma"])"));
    // The printed tickets themselves answer every three of the twenty numbers.
    for (int a = 1; a <= 20; ++a)
        for (int b = a + 1; b <= 20; ++b)
            for (int c = b + 1; c <= 20; ++c) {
                const bool risposto = std::ranges::any_of(biglietti, [&](const auto& t) {
                    const std::set<int> s(t.begin(), t.end());
                    return s.count(a) + s.count(b) + s.count(c) >= 2;
                });
                ASSERT_TRUE(risposto) << a << " " << b << " " << c;
            }
}

TEST(CliSistema, Integrale) {
    const auto esito = cli({"sistema", "--numeri", "5, 17 42 90", "--classe", "2", "--integrale",
                            "--puntate", "ambo=1 estratto=0,50", "--tutte"});
    ASSERT_EQ(esito.stato, 0) << esito.errori;
    const Json r = Json::parse(esito.uscita);
    EXPECT_EQ(r["biglietti"].size(), 6U);
    EXPECT_EQ(r["biglietti"][0], Json::parse("[5,17]"));
    EXPECT_TRUE(r["garanzia"].is_null());
    EXPECT_DOUBLE_EQ(r["costo"].get<double>(), 9.0);
    EXPECT_EQ(r["ruote"].size(), 10U);
}

TEST(CliSistema, RichiesteSbagliateStato2) {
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
        argomenti.insert(argomenti.end(), caso.begin(), caso.end());
        const auto esito = cli(argomenti);
        EXPECT_EQ(esito.stato, 2) << esito.uscita;
        EXPECT_TRUE(Json::parse(esito.uscita).contains("errore")) << esito.uscita;
    }
}

}  // namespace
