#pragma once
// Shared pieces of the command line: the database option and JSON output.

#include <CLI/CLI.hpp>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "verifica_database.h"

namespace quirenza::cli {

using Json = nlohmann::ordered_json;

struct Contesto {
    std::string db_path;
    // The chosen subcommand's action; returns the process exit status.
    std::function<int()> azione;
};

// Prints one JSON object on its own line.
inline int stampa(const Json& oggetto) {
    std::cout << oggetto.dump() << '\n';
    return 0;
}

// A failure the user must see: reason on stderr, status 1.
inline int fallisci(const std::string& motivo) {
    std::cerr << "quirenza-cli: " << motivo << '\n';
    return 1;
}

// Runs `azione` only when the archive file is usable (or does not exist yet); otherwise
// reports why on stderr and returns status 1. The file is never written here.
template <class Azione>
int se_database_utilizzabile(const Contesto& contesto, Azione azione) {
    if (const auto problema = problema_database(contesto.db_path)) return fallisci(*problema);
    return azione();
}

// Each area of the engine registers its subcommands here.
void registra_comandi_archivio(CLI::App& app, Contesto& contesto);
void registra_comandi_registro(CLI::App& app, Contesto& contesto);
void registra_comandi_strategia(CLI::App& app, Contesto& contesto);
void registra_comandi_importazione(CLI::App& app, Contesto& contesto);
void registra_comandi_pianificazione(CLI::App& app, Contesto& contesto);
void registra_comandi_probabilita(CLI::App& app, Contesto& contesto);
void registra_comandi_statistiche(CLI::App& app, Contesto& contesto);

}  // namespace quirenza::cli
