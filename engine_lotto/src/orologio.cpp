// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/orologio.h"

#include <ctime>

namespace quirenza {

namespace {

std::string ora_locale(const char* formato) {
    const std::time_t adesso = std::time(nullptr);
    std::tm locale{};
    // localtime_r writes into a local tm. 32 bytes cover both formats here for four-digit years.
    localtime_r(&adesso, &locale);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, formato, &locale);
    return buffer;
}

}  // namespace

std::string ora_locale_minuti() {
    return ora_locale("%Y-%m-%d %H:%M");
}

std::string data_locale_oggi() {
    return ora_locale("%Y-%m-%d");
}

std::string data_leggibile(std::string_view data_iso) {
    // Only an ISO-shaped prefix is rearranged, and anything after position 10 is kept: "YYYY-MM-DD
    // hh:mm" becomes "DD/MM/YYYY hh:mm". Other text, including a 'T' separator, comes back
    // unchanged; the digits themselves are not checked.
    const bool iso = data_iso.size() >= 10 && data_iso[4] == '-' && data_iso[7] == '-' &&
                     (data_iso.size() == 10 || data_iso[10] == ' ');
    if (!iso) return std::string(data_iso);
    return std::string(data_iso.substr(8, 2)) + "/" + std::string(data_iso.substr(5, 2)) + "/" +
           std::string(data_iso.substr(0, 4)) + std::string(data_iso.substr(10));
}

}  // namespace quirenza
