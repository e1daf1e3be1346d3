// SPDX-License-Identifier: GPL-3.0-or-later
#include "esegui_comando.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <thread>

// The child is started with this process's environment, so variables set by the test reach the
// program too.
extern char** environ;

namespace quirenza::prova {

namespace {

// Appends 64 KiB blocks until read returns 0 (every write end closed) or -1 (an error ends reading
// with what was gathered), then closes the descriptor, so callers must not close it again.
std::string leggi_tutto(int descrittore) {
    std::string testo;
    std::array<char, 65536> blocco{};
    ssize_t letti = 0;
    while ((letti = read(descrittore, blocco.data(), blocco.size())) > 0) {
        testo.append(blocco.data(), static_cast<std::size_t>(letti));
    }
    close(descrittore);
    return testo;
}

}  // namespace

EsitoComando esegui_comando(const std::string& programma,
                            const std::vector<std::string>& argomenti) {
    int uscita[2];
    int errori[2];
    if (pipe(uscita) != 0 || pipe(errori) != 0) throw std::runtime_error("pipe non riuscita");

    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    // In the child, standard output and error become the write ends, and the read ends are closed
    // so the child holds only the writers.
    posix_spawn_file_actions_adddup2(&azioni, uscita[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&azioni, errori[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&azioni, uscita[0]);
    posix_spawn_file_actions_addclose(&azioni, errori[0]);

    std::vector<char*> argv;
    // The path itself doubles as argv[0]; posix_spawn does not search PATH, so `programma` must
    // name the file.
    argv.push_back(const_cast<char*>(programma.c_str()));
    for (const auto& argomento : argomenti)
        argv.push_back(const_cast<char*>(argomento.c_str()));
    argv.push_back(nullptr);

    pid_t figlio = 0;
    const int rc = posix_spawn(&figlio, programma.c_str(), &azioni, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    // The parent drops its write ends at once; while it held them, read would never see end of
    // file and leggi_tutto would hang after the child exits.
    close(uscita[1]);
    close(errori[1]);
    // A failed start has no child to read from, so both read ends are closed here before throwing.
    if (rc != 0) {
        close(uscita[0]);
        close(errori[0]);
        throw std::runtime_error("avvio di " + programma + " non riuscito");
    }

    EsitoComando esito;
    // Both pipes are drained at once so a chatty child never blocks on a full pipe.
    std::thread lettore_errori([&] { esito.errori = leggi_tutto(errori[0]); });
    esito.uscita = leggi_tutto(uscita[0]);
    lettore_errori.join();
    int stato = 0;
    // The child is reaped only after both pipes reach end of file.
    waitpid(figlio, &stato, 0);
    // A normal exit gives its code, 0 to 255; death by a signal gives -1.
    esito.stato = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    return esito;
}

}  // namespace quirenza::prova
