// SPDX-License-Identifier: GPL-3.0-or-later
// Texts and readings behind the register screen.
#include <gtest/gtest.h>

#include <string>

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
