// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared pieces of the command line: the database option, the checks of typed values and the
// JSON output. Every command prints exactly one JSON object on standard output: its record, or
// {"errore": "..."} with status 1 for a failure and status 2 for a mistake in the command.

#include <CLI/CLI.hpp>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine_lotto/ruota.h"
#include "engine_lotto/schema/schema.h"
#include "verifica_database.h"

namespace quirenza::cli {

using Json = nlohmann::ordered_json;

inline constexpr int STATO_FALLIMENTO = 1;
inline constexpr int STATO_USO_ERRATO = 2;

// Type name of the options that hold a file path: their bytes are the file system's business,
// every other value must be UTF-8.
inline constexpr const char* TIPO_PERCORSO = "FILE";
// Type name of the options that name a wheel: the command runs only when each names one.
inline constexpr const char* TIPO_RUOTA = "RUOTA";

struct Contesto {
    std::string db_path;
    // False for the commands that never open the archive: then the data folder is not looked
    // up, nor created.
    bool usa_database = true;
    // The chosen subcommand's action; returns the process exit status.
    std::function<int()> azione;
};

// Writes the one-line reason of a failure to standard error, where a script's log shows it.
inline void spiega_su_stderr(const Json& motivo) {
    std::cerr << "quirenza-cli: "
              << (motivo.is_string() ? motivo.get<std::string>()
                                     : motivo.dump(-1, ' ', false, Json::error_handler_t::replace))
              << '\n';
}

// Prints one JSON object on its own line. Stored text that is not UTF-8 (older archives) comes
// out with replacement characters instead of stopping the program. An object that reports an
// `errore` gives status 1, whichever command printed it, and its reason goes to stderr too.
inline int stampa(const Json& oggetto) {
    std::cout << oggetto.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    if (!oggetto.is_object() || !oggetto.contains("errore")) return 0;
    spiega_su_stderr(oggetto["errore"]);
    return STATO_FALLIMENTO;
}

// Reports `motivo` as the command's JSON object and on stderr; gives `stato`.
inline int riporta_errore(const std::string& motivo, int stato) {
    stampa(Json{{"errore", motivo}});
    return stato;
}

// A failure the user must see: status 1.
inline int fallisci(const std::string& motivo) {
    return riporta_errore(motivo, STATO_FALLIMENTO);
}

// A mistake in the command itself (a value that cannot be read): status 2, nothing done.
inline int uso_errato(const std::string& motivo) {
    return riporta_errore(motivo, STATO_USO_ERRATO);
}

// Runs `azione` only when the archive file exists and is usable, once its tables are brought
// up to date as the desktop does at start; otherwise reports why with status 1. The file is
// never created here, and written only by the upgrade of an older archive.
template <class Azione>
int se_database_utilizzabile(const Contesto& contesto, Azione azione) {
    if (const auto problema = problema_database(contesto.db_path, Presenza::Richiesta)) {
        return fallisci(*problema);
    }
    if (const auto aggiornato = aggiorna_schema(contesto.db_path); !aggiornato) {
        return fallisci(aggiornato.errore().errore);
    }
    return azione();
}

// Checks of typed values; a refused value stops the parse with an Italian message (status 2).
CLI::Validator intero_tra(long long minimo, long long massimo);
CLI::Validator intero();
// 0 to 2^64 - 1: a seed.
CLI::Validator naturale_64();
CLI::Validator importo_valido();
CLI::Validator data_aaaa_mm_gg();
// A day of the calendar that is not after today's local date.
CLI::Validator data_fino_a_oggi();
// A method profile of the leaderboard, named in any case or by a word of its name.
CLI::Validator profilo_della_classifica();
// A method profile the engine knows: one of the leaderboard's, or the plain-frequency "MIF".
CLI::Validator profilo_noto();
// The number-mass operation's own profile, which ranks by plain frequency.
inline constexpr std::string_view PROFILO_SOLA_FREQUENZA = "MIF";
// Stop-loss and shot counts, as every screen offers them.
inline constexpr int COLPI_MINIMI = 1;
inline constexpr int COLPI_MASSIMI = 10;
CLI::Validator colpi_validi();
// YYYY-MM-DD in shape, the day existing or not: a stored row with an impossible date can go.
CLI::Validator data_da_eliminare();
// The wheel of a value of a TIPO_RUOTA option, which the parse has found to name one.
Ruota ruota_letta(std::string_view testo);

// Each area of the engine registers its subcommands here.
void registra_comandi_aggiornamento(CLI::App& app, Contesto& contesto);
void registra_comandi_archivio(CLI::App& app, Contesto& contesto);
void registra_comandi_estrazioni(CLI::App& app, Contesto& contesto);
void registra_comandi_registro(CLI::App& app, Contesto& contesto);
void registra_comandi_strategia(CLI::App& app, Contesto& contesto);
void registra_comandi_importazione(CLI::App& app, Contesto& contesto);
void registra_comandi_pianificazione(CLI::App& app, Contesto& contesto);
void registra_comandi_probabilita(CLI::App& app, Contesto& contesto);
void registra_comandi_statistiche(CLI::App& app, Contesto& contesto);
void registra_comandi_statistiche_archivio(CLI::App& app, Contesto& contesto);
void registra_comandi_schedina(CLI::App& app, Contesto& contesto);
void registra_comandi_sistemi(CLI::App& app, Contesto& contesto);

}  // namespace quirenza::cli
