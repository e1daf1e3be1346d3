// SPDX-License-Identifier: GPL-3.0-or-later
// Texts and readings behind the register screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine_lotto/acquisizione/aggiornamento_automatico.h"
#include "engine_lotto/registro/testi_registro.h"

using namespace quirenza;

TEST(TestiRegistro, ClassificazioneDegliStati) {
    const std::pair<const char*, StatoGiocata> casi[] = {
        {"IN CORSO", StatoGiocata::InCorso},        {"VINTA (Colpo 2)", StatoGiocata::Vinta},
        {"PERSA (STOP-LOSS)", StatoGiocata::Persa}, {"in corso", StatoGiocata::Altro},
        {" IN CORSO", StatoGiocata::Altro},         {"", StatoGiocata::Altro},
    };
    for (const auto& [stato, atteso] : casi)
        EXPECT_EQ(classifica_stato(stato), atteso) << stato;
}

TEST(TestiRegistro, IstruzioniDelProssimoColpo) {
    // The sheet shows the slip at the shot's stakes, not the one recorded at the first shot's,
    // and the money played apart from the money the rest of the progression commits.
    const IstruzioniColpo istruzioni{
        7,      "Nazionale", "Roma",       "QMC Phase Rotation", 3, 5, 2.0, 2.0, 1240.5,
        1228.5, 36.0,        "registrata", "riga uno\nriga due"};
    const std::string uguali(88, '=');
    EXPECT_EQ(testo_istruzioni_prossimo_colpo(istruzioni),
              uguali + "\n🎯 ISTRUZIONI OPERATIVE PER LA PROSSIMA ESTRAZIONE (TICKET #7)\n" +
                  uguali +
                  "\n• Ruota Target: NAZIONALE (Paracadute: ROMA)\n"
                  "• Metodo: QMC Phase Rotation\n"
                  "• STATO PROGRESSIONE: DA GIOCARE IL COLPO 3 DI 5\n"
                  "• Spesa Cumulata Sostenuta Finora: 1.228,50 € giocati | Impegnati fino "
                  "allo stop-loss: 36,00 €\n"
                  "• POSTA SUGGERITA: Ambata a 2,00 € | Ticket Terzine a 2,00 €\n" +
                  uguali + "\n\nDISTINTA DA GIOCARE AL COLPO 3:\nriga uno\nriga due");
}

// The stakes line names only the tickets the slip holds, at what each costs: a slip without
// three-number tickets shows no "Ticket Terzine a 0,00 €", one with neither kind no line. The
// nightly update's notification says the same of an advanced bet.
TEST(TestiRegistro, PosteSoloDeiBigliettiDellaDistinta) {
    struct Caso {
        double ambata;
        double ticket;
        const char* posta;  // nullptr: no stakes line
        const char* notifica;
    };
    const Caso casi[] = {
        {2.0, 4.5, "• POSTA SUGGERITA: Ambata a 2,00 € | Ticket Terzine a 4,50 €",
         "Giocata #7 (Bari): colpo 3 di 5, ambate 2,00 €, ticket 4,50 €"},
        {2.0, 0.0, "• POSTA SUGGERITA: Ambata a 2,00 €",
         "Giocata #7 (Bari): colpo 3 di 5, ambate 2,00 €"},
        {0.0, 4.5, "• POSTA SUGGERITA: Ticket Terzine a 4,50 €",
         "Giocata #7 (Bari): colpo 3 di 5, ticket 4,50 €"},
        {0.0, 0.0, nullptr, "Giocata #7 (Bari): colpo 3 di 5"},
    };
    for (const auto& [ambata, ticket, posta, notifica] : casi) {
        IstruzioniColpo istruzioni;
        istruzioni.id = 7;
        istruzioni.colpo_da_giocare = 3;
        istruzioni.max_colpi = 5;
        istruzioni.costo_ambata = ambata;
        istruzioni.costo_ticket = ticket;
        istruzioni.giocato = 12.0;
        istruzioni.impegnato = 36.0;
        const std::string testo = testo_istruzioni_prossimo_colpo(istruzioni);
        EXPECT_EQ(testo.find("0,00 €\n"), std::string::npos) << testo;
        if (posta != nullptr) {
            EXPECT_NE(testo.find(std::string("\n") + posta + "\n="), std::string::npos) << testo;
        } else {
            EXPECT_EQ(testo.find("POSTA SUGGERITA"), std::string::npos) << testo;
            EXPECT_NE(testo.find(" €\n" + std::string(88, '=') + "\n\nDISTINTA DA GIOCARE"),
                      std::string::npos)
                << testo;
        }

        EsitoAggiornamentoAutomatico esito;
        esito.avanzate.push_back({.id = 7,
                                  .ruota = "Bari",
                                  .colpo_da_giocare = 3,
                                  .max_colpi = 5,
                                  .costo_ambata = ambata,
                                  .costo_ticket = ticket});
        const auto righe = testo_notifica(esito).righe;
        EXPECT_NE(std::ranges::find(righe, std::string(notifica)), righe.end())
            << testing::PrintToString(righe);
    }
}
