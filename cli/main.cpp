// SPDX-License-Identifier: GPL-3.0-or-later
// quirenza-cli: the engine from the shell. Every command prints one JSON object.
#include <exception>
#include <new>

#include "contesto.h"
#include "engine_lotto/percorsi.h"
#include "engine_lotto/testo_utf8.h"

namespace {

using namespace quirenza::cli;

// The part of CLI11's message after `prefisso` when it starts with it.
std::string_view dopo(std::string_view testo, std::string_view prefisso) {
    return testo.starts_with(prefisso) ? testo.substr(prefisso.size()) : std::string_view{};
}

// The option or argument CLI11 names before the first colon of its message.
std::string nome_opzione(const std::string& testo) {
    return testo.substr(0, testo.find(':'));
}

template <class Tipo>
bool e_un(const CLI::ParseError& errore) {
    return dynamic_cast<const Tipo*>(&errore) != nullptr;
}

// CLI11 speaks English; the user reads why the command was refused in Italian. The kind of
// error is read from its type: CLI11 names an error of a subcommand after the subcommand.
std::string in_italiano(const CLI::ParseError& errore, const CLI::App& app) {
    std::string testo = errore.what();
    if (e_un<CLI::ValidationError>(errore)) return testo;  // our own checks, already Italian
    if (e_un<CLI::RequiredError>(errore)) {
        if (testo.find("subcommand") != std::string::npos) {
            const auto resto = app.remaining();
            if (!resto.empty()) {
                return "comando sconosciuto: " + resto.front() + " (l'elenco con --help)";
            }
            return "indicare un comando (l'elenco con --help)";
        }
        const auto fine = testo.find(" is required");
        return "argomento obbligatorio mancante: " + testo.substr(0, fine);
    }
    if (e_un<CLI::ExtrasError>(errore)) {
        auto resto = dopo(testo, "The following arguments were not expected: ");
        if (resto.empty()) resto = dopo(testo, "The following argument was not expected: ");
        return "comando o argomento sconosciuto: " +
               std::string(resto.empty() ? std::string_view(testo) : resto) +
               " (l'elenco con --help)";
    }
    if (e_un<CLI::ArgumentMismatch>(errore)) {
        return "numero di valori sbagliato per " + nome_opzione(testo) + " (l'uso con --help)";
    }
    if (e_un<CLI::ConversionError>(errore)) return "valore non leggibile (" + testo + ")";
    if (e_un<CLI::ExcludesError>(errore) || e_un<CLI::RequiresError>(errore)) {
        const bool esclude = e_un<CLI::ExcludesError>(errore);
        const auto tra = testo.find(esclude ? " excludes " : " requires ");
        if (tra != std::string::npos) {
            const std::string prima = testo.substr(0, tra);
            const std::string dopo_parola =
                testo.substr(tra + std::string_view(" excludes ").size());
            return esclude ? prima + " e " + dopo_parola + " non si usano insieme"
                           : prima + " vale solo insieme a " + dopo_parola;
        }
    }
    return "comando non valido (" + testo + "); l'uso corretto con --help";
}

// The first reason `problema` gives against a value typed for the chosen command, or nothing.
template <class Problema>
std::optional<std::string> primo_problema(const CLI::App& app, const Problema& problema) {
    for (const CLI::Option* opzione : app.get_options()) {
        for (const std::string& valore : opzione->results()) {
            if (auto motivo = problema(*opzione, valore)) return motivo;
        }
    }
    for (const CLI::App* comando : app.get_subcommands()) {
        if (auto motivo = primo_problema(*comando, problema)) return motivo;
    }
    return std::nullopt;
}

// Values that are not paths must be UTF-8: names end up in the archive and in JSON.
std::optional<std::string> valore_non_utf8(const CLI::App& app) {
    return primo_problema(
        app,
        [](const CLI::Option& opzione, const std::string& valore) -> std::optional<std::string> {
            if (opzione.get_type_name() == TIPO_PERCORSO || quirenza::utf8_valido(valore))
                return {};
            return "il valore di " + opzione.get_name() +
                   " non è testo UTF-8 valido: riscriverlo con caratteri UTF-8";
        });
}

// A wheel is read once here, before anything opens the archive; the commands take it as read.
std::optional<std::string> ruota_sconosciuta(const CLI::App& app) {
    return primo_problema(
        app,
        [](const CLI::Option& opzione, const std::string& valore) -> std::optional<std::string> {
            if (opzione.get_type_name() != TIPO_RUOTA || quirenza::Ruota::da_testo(valore))
                return {};
            return "ruota sconosciuta: \"" + valore + "\"";
        });
}

int esegui(int argc, char** argv) {
    CLI::App app{"Quirenza: il motore di pianificazione del Lotto da riga di comando"};
    app.require_subcommand(1);
    Contesto contesto;
    const CLI::Option* opzione_db =
        app.add_option("--db", contesto.db_path,
                       "Percorso del database (predefinito: cartella dati)")
            ->type_name(TIPO_PERCORSO);

    registra_comandi_aggiornamento(app, contesto);
    registra_comandi_archivio(app, contesto);
    registra_comandi_estrazioni(app, contesto);
    registra_comandi_registro(app, contesto);
    registra_comandi_strategia(app, contesto);
    registra_comandi_importazione(app, contesto);
    registra_comandi_pianificazione(app, contesto);
    registra_comandi_probabilita(app, contesto);
    registra_comandi_statistiche(app, contesto);
    registra_comandi_statistiche_archivio(app, contesto);
    registra_comandi_schedina(app, contesto);
    registra_comandi_sistemi(app, contesto);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return uso_errato(in_italiano(e, app));
    }
    if (auto problema = valore_non_utf8(app)) return uso_errato(*problema);
    if (auto problema = ruota_sconosciuta(app)) return uso_errato(*problema);
    // An empty value, as from an unset variable, must not fall back on the desktop's archive.
    if (opzione_db->count() > 0 && contesto.db_path.empty()) {
        return uso_errato(
            "--db senza percorso: indicare il file del database, oppure omettere --db per "
            "usare l'archivio del programma");
    }
    if (contesto.db_path.empty() && contesto.usa_database) {
        const auto percorso = quirenza::resolve_db_path();
        if (!percorso) return fallisci(percorso.errore().errore);
        contesto.db_path = percorso.valore().string();
    }
    return contesto.azione();
}

}  // namespace

int main(int argc, char** argv) {
    // Last resort: whatever escapes a command becomes its error object, never an abort.
    try {
        return esegui(argc, argv);
    } catch (const std::bad_alloc&) {
        return fallisci("memoria insufficiente");
    } catch (const std::exception& e) {
        return fallisci(std::string("errore interno: ") + e.what());
    } catch (...) {
        return fallisci("errore interno inatteso");
    }
}
