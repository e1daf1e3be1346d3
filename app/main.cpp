// Start-up of the desktop program: data folder and first-run copy, draw cache, main window.
#include <QApplication>
#include <iostream>

#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/percorsi.h"
#include "finestra/QuirenzaApp.h"
#include "finestra/tema.h"

int main(int argc, char** argv) {
    const auto percorso = quirenza::resolve_db_path();
    if (!percorso) {
        std::cerr << percorso.errore().errore << '\n';
        return 1;
    }
    quirenza::LottoCacheManager().ricarica_cache(percorso.valore().string());
    QApplication applicazione(argc, argv);
    tema::applica(applicazione);
    // The window opens itself, maximised, once the event loop runs; it ends the process itself.
    QuirenzaApp finestra;
    return applicazione.exec();
}
