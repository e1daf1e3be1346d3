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

// Counts use a dot as the thousands separator and dates print as day/month/year. One row gets
// singular words, and "del" replaces "dal…al" when the first and last days match.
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
    // The discarded counts add up to 2 + 1 + 0 + 3 = 6. The zero count gets no clause in the
    // listing.
    nessuna.scartate = {2, 1, 0, 3};
    nessuna.date_da_correggere = {"2026-13-45"};
    nessuna.righe_da_correggere = 11;
    nessuna.oggi = "2026-03-01";
    // The clock set back to 2020: the newest real draws are "future", and no deletion is urged.
    RisultatoImportazione orologio_indietro;
    // Because the newest draw is later than today, the clock warning comes first and names the 22
    // future rows. The remaining 23 - 22 = 1 row is reported on its own as invalid: only
    // 2026-13-45 is listed there, in the singular.
    orologio_indietro.oggi = "2020-01-01";
    orologio_indietro.date_da_correggere = {"2020-01-02", "2026-02-27", "2026-13-45"};
    orologio_indietro.righe_da_correggere = 23;
    orologio_indietro.righe_future = 22;
    orologio_indietro.ultima_data_futura = "2026-02-27";
    // A download that the server answered with 304, from the second address tried.
    RisultatoImportazione invariato;
    // A not-modified answer gives the "already updated" line, then the address that answered, then
    // one line for each address that failed.
    invariato.non_modificato = true;
    invariato.indirizzo = "https://b.example/storico.zip";
    invariato.indirizzi_non_riusciti = {"il server ha risposto con lo stato HTTP 503"};
    const std::vector<std::pair<RisultatoImportazione, std::vector<std::string>>> casi = {
        {tante, {"Importate 75.845 estrazioni dal 07/01/1939 al 27/02/2026"}},
        {una,
         {"Importata 1 estrazione del 27/02/2026", "Scartata 1 riga del file: 1 con data futura"}},
        {nessuna,
         {"Nessuna estrazione nuova: l'archivio contiene già tutte quelle del file",
          "Scartate 6 righe del file: 2 con data futura, 1 con data non valida, 3 con meno di "
          "cinque numeri da 1 a 90",
          "⚠️ L'archivio contiene 11 estrazioni con data non valida (2026-13-45): "
          "eliminarle dalla schermata \"✍️ Inserimento Manuale\" (\"🗑️ Elimina Estrazione "
          "della "
          "Data\") oppure con quirenza-cli draw-delete --data DATA"}},
        {orologio_indietro,
         {"Nessuna estrazione nuova: l'archivio contiene già tutte quelle del file",
          "⚠️ L'orologio del computer è probabilmente sbagliato: oggi risulta il 01/01/2020, "
          "ma "
          "l'archivio contiene estrazioni fino al 27/02/2026. Correggere data e ora del "
          "sistema; non eliminare le estrazioni, che sono quelle ufficiali. Se invece "
          "l'orologio è giusto, le 22 estrazioni dopo il 01/01/2020 hanno una data sbagliata: "
          "eliminarle dalla schermata \"✍️ Inserimento Manuale\" (\"🗑️ Elimina Estrazione "
          "della Data\") oppure con quirenza-cli draw-delete --data DATA",
          "⚠️ L'archivio contiene 1 estrazione con data non valida (2026-13-45): eliminarla "
          "dalla schermata \"✍️ Inserimento Manuale\" (\"🗑️ Elimina Estrazione della "
          "Data\") oppure con quirenza-cli draw-delete --data DATA"}},
        {invariato,
         {"Archivio già aggiornato: il server non ha pubblicato nulla di nuovo dall'ultimo "
          "download, niente scaricato",
          "Risposta da https://b.example/storico.zip",
          "Indirizzo non riuscito: il server ha risposto con lo stato HTTP 503"}},
    };
    // The whole vector is compared, so the number of lines and their order both matter.
    for (const auto& [risultato, attese] : casi)
        EXPECT_EQ(resoconto_importazione(risultato), attese);
}
