// Texts of the web update screen.
#include "engine_lotto/archivio/testi_aggiornamento_web.h"

#include <algorithm>
#include <cstdio>

namespace quirenza {

namespace {

// "850 KB", "12,3 MB": a decimal comma, as every amount the user reads.
std::string dimensione_leggibile(std::uint64_t byte) {
    constexpr double KIB = 1024.0;
    char testo[32];
    if (byte < 1024 * 1024) {
        std::snprintf(testo, sizeof testo, "%.0f KB", static_cast<double>(byte) / KIB);
    } else {
        std::snprintf(testo, sizeof testo, "%.1f MB", static_cast<double>(byte) / (KIB * KIB));
    }
    std::string risultato(testo);
    std::replace(risultato.begin(), risultato.end(), '.', ',');
    return risultato;
}

}  // namespace

std::string testo_avanzamento_download(std::uint64_t ricevuti, std::uint64_t attesi) {
    std::string testo = "⏳ Download in corso: " + dimensione_leggibile(ricevuti) + " ricevuti";
    if (attesi > 0) testo += " su " + dimensione_leggibile(attesi);
    return testo + "...";
}

}  // namespace quirenza
