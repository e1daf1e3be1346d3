// quirenza-cli: the engine from the shell. Every command prints one JSON object.
#include "contesto.h"
#include "engine_lotto/percorsi.h"

int main(int argc, char** argv) {
    using namespace quirenza::cli;
    CLI::App app{"Quirenza: il motore di pianificazione del Lotto da riga di comando"};
    app.require_subcommand(1);
    Contesto contesto;
    app.add_option("--db", contesto.db_path, "Percorso del database (predefinito: cartella dati)");

    registra_comandi_archivio(app, contesto);
    registra_comandi_registro(app, contesto);
    registra_comandi_strategia(app, contesto);
    registra_comandi_importazione(app, contesto);
    registra_comandi_pianificazione(app, contesto);
    registra_comandi_probabilita(app, contesto);
    registra_comandi_statistiche(app, contesto);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "quirenza-cli: " << e.what() << '\n';
        return 2;
    }
    if (contesto.db_path.empty()) {
        const auto percorso = quirenza::resolve_db_path();
        if (!percorso) return fallisci(percorso.errore().errore);
        contesto.db_path = percorso.valore().string();
    }
    return contesto.azione();
}
