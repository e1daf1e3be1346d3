#include "file_testo.h"

#include <fstream>
#include <sstream>

namespace quirenza::cli {

std::optional<std::string> leggi_file(const std::string& percorso) {
    std::ifstream file(percorso, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream contenuto;
    contenuto << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return contenuto.str();
}

}  // namespace quirenza::cli
