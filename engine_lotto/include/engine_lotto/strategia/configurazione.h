#pragma once
// The best method, wheel and shot count found by the search.

#include <string>

namespace quirenza {

struct Configurazione {
    std::string metodo;
    std::string ruota;
    int colpi = 3;
    double score = 0.0;
    std::string messaggio;
};

}  // namespace quirenza
