#pragma once
// The traffic-light signal of a method on a wheel.

#include <string>

namespace quirenza {

struct Semaforo {
    std::string stato;  // "ROSSO", "GIALLO" or "VERDE"
    std::string messaggio;
    std::string colore_hex;
};

}  // namespace quirenza
