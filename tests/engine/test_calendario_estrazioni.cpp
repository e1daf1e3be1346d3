// SPDX-License-Identifier: GPL-3.0-or-later
// The draw calendar: evenings missed since the newest stored draw, and a clock behind it.
#include <gtest/gtest.h>

#include "engine_lotto/archivio/calendario_estrazioni.h"

using namespace quirenza;

// Each case gives the newest stored date, the current moment and how many draw evenings fall after
// that date and up to that moment. The cases show Tuesday, Thursday and Saturday evenings
// counting, and the newest date's own evening never counting. Both date forms are accepted. An
// unreadable date or clock gives 0 rather than an error.
TEST(CalendarioEstrazioni, SereDiEstrazioneDopoLUltimaInArchivio) {
    struct Caso {
        const char* ultima;
        const char* adesso;
        std::size_t attese;
    };
    // 27/02/2026 is a Friday; 03/03/2026 a Tuesday, whose draw counts from 20:00.
    const Caso casi[] = {
        {"2026-02-27", "2026-03-03 19:59", 1},
        {"2026-02-27", "2026-03-03 20:00", 2},
        {"2026-02-27", "2026-02-27 23:00", 0},
        {"27/02/2026", "2026-12-17 21:00", 167},
        {"2025-12-31", "2026-12-31 23:00", 209},
        {"2024-02-27", "2024-03-01 08:00", 1},  // 29/02/2024, a Thursday
        {"2026-03-05", "2026-02-27 21:00", 0},  // newest after today: the clock's business
        {"Nessuna estrazione", "2026-03-03 21:00", 0},
        {"2026-02-27", "adesso", 0},
        {"2026-02-27", "2026-03-03 2x:00", 0},
    };
    for (const Caso& caso : casi) {
        // The streamed pair names the failing case, which the expected count alone would not.
        EXPECT_EQ(estrazioni_in_calendario_dopo(caso.ultima, caso.adesso), caso.attese)
            << caso.ultima << " / " << caso.adesso;
    }
}

// avviso_archivio_fermo returns a warning only when at least one evening was missed, and a clock
// warning when today comes before the newest draw. avviso_orologio takes a bare date and returns
// the longer clock advice.
TEST(CalendarioEstrazioni, AvvisoDiArchivioFermoODiOrologioSbagliato) {
    EXPECT_EQ(avviso_archivio_fermo("2026-02-27", "2026-12-17 21:00"),
              "L'archivio si ferma al 27/02/2026: da allora circa 167 estrazioni in calendario");
    EXPECT_EQ(avviso_archivio_fermo("2026-02-27", "2026-03-02 10:00"),
              "L'archivio si ferma al 27/02/2026: da allora 1 estrazione in calendario");
    // 28/02/2026 is a Saturday, but 19:00 is before its draw, so no evening is missed and no
    // warning is given.
    EXPECT_EQ(avviso_archivio_fermo("2026-02-27", "2026-02-28 19:00"), std::nullopt);
    EXPECT_EQ(avviso_archivio_fermo("", "2026-02-28 21:00"), std::nullopt);

    const std::string orologio =
        "L'orologio del computer è probabilmente sbagliato: oggi risulta il 01/01/2020, ma "
        "l'archivio contiene estrazioni fino al 27/02/2026. Correggere data e ora del sistema; "
        "non eliminare le estrazioni, che sono quelle ufficiali.";
    EXPECT_EQ(avviso_archivio_fermo("27/02/2026", "2020-01-01 09:00"),
              "Orologio del computer sbagliato? Oggi risulta il 01/01/2020, l'archivio arriva al "
              "27/02/2026");
    EXPECT_EQ(avviso_orologio("2026-02-27", "2020-01-01"), orologio);
    EXPECT_EQ(avviso_orologio("2026-02-27", "2026-02-27"), std::nullopt);
    // An impossible month and day cannot be compared with today, so no clock warning is given.
    EXPECT_EQ(avviso_orologio("2026-13-45", "2020-01-01"), std::nullopt);
}
