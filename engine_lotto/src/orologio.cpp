#include "engine_lotto/orologio.h"

#include <ctime>

namespace quirenza {

namespace {

std::string ora_locale(const char* formato) {
    const std::time_t adesso = std::time(nullptr);
    std::tm locale{};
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

}  // namespace quirenza
