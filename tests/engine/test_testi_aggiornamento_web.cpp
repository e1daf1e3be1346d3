// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the web update screen.
#include <gtest/gtest.h>

#include "engine_lotto/acquisizione/testi_aggiornamento_web.h"

using namespace quirenza;

TEST(TestiAggiornamentoWeb, AvanzamentoDelDownload) {
    EXPECT_EQ(testo_avanzamento_download(0, 0), "⏳ Download in corso: 0 KB ricevuti...");
    EXPECT_EQ(testo_avanzamento_download(512 * 1024, 0), "⏳ Download in corso: 512 KB ricevuti...");
    EXPECT_EQ(testo_avanzamento_download(1258291, 3565158),
              "⏳ Download in corso: 1,2 MB ricevuti su 3,4 MB...");
}

TEST(TestiAggiornamentoWeb, ResocontoDellImportazione) {
    RisultatoImportazione tante;
    tante.righe_scritte = 75845;
    tante.dal = "1939-01-07";
    tante.al = "2026-02-27";
    RisultatoImportazione una;
    una.righe_scritte = 1;
    una.dal = una.al = "2026-02-27";
    una.scartate.data_futura = 1;
    RisultatoImportazione nessuna;
    nessuna.scartate = {2, 1, 0, 3};
    nessuna.date_da_correggere = {"2062-03-03"};
    nessuna.righe_da_correggere = 11;
    const std::vector<std::pair<RisultatoImportazione, std::vector<std::string>>> casi = {
        {tante, {"Importate 75.845 estrazioni dal 07/01/1939 al 27/02/2026"}},
        {una,
         {"Importata 1 estrazione del 27/02/2026", "Scartata 1 riga del file: 1 con data futura"}},
        {nessuna,
         {"Nessuna estrazione nuova: l'archivio contiene già tutte quelle del file",
          "Scartate 6 righe del file: 2 con data futura, 1 con data non valida, 3 con meno di "
          "cinque numeri da 1 a 90",
          "⚠️ L'archivio contiene 11 estrazioni con data futura o non valida (2062-03-03): "
          "eliminarle dalla schermata \"✍️ Inserimento Manuale\" (\"🗑️ Elimina Estrazione "
          "della "
          "Data\") oppure con quirenza-cli draw-delete --data DATA"}},
    };
    for (const auto& [risultato, attese] : casi)
        EXPECT_EQ(resoconto_importazione(risultato), attese);
}
