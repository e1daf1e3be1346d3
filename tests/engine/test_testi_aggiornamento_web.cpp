// Texts of the web update screen.
#include <gtest/gtest.h>

#include "engine_lotto/archivio/testi_aggiornamento_web.h"

using namespace quirenza;

TEST(TestiAggiornamentoWeb, AvanzamentoDelDownload) {
    EXPECT_EQ(testo_avanzamento_download(0, 0), "⏳ Download in corso: 0 KB ricevuti...");
    EXPECT_EQ(testo_avanzamento_download(512 * 1024, 0), "⏳ Download in corso: 512 KB ricevuti...");
    EXPECT_EQ(testo_avanzamento_download(1258291, 3565158),
              "⏳ Download in corso: 1,2 MB ricevuti su 3,4 MB...");
}
