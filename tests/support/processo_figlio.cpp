// SPDX-License-Identifier: GPL-3.0-or-later
#include "processo_figlio.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace quirenza::prova {

// Only standard output is piped; standard error stays the test's own.
ProcessoFiglio::ProcessoFiglio(const std::vector<std::string>& argomenti) {
    int tubo[2];
    if (pipe(tubo) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_adddup2(&azioni, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&azioni, tubo[0]);
    std::vector<char*> argv;
    for (const std::string& argomento : argomenti)
        argv.push_back(const_cast<char*>(argomento.c_str()));
    argv.push_back(nullptr);
    // posix_spawnp searches PATH for argv[0], which is also passed to the program as its own name.
    const int esito = posix_spawnp(&pid_, argv[0], &azioni, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    // Closing the parent's copy of the write end lets prima_riga see end of file once the child
    // dies.
    close(tubo[1]);
    uscita_ = tubo[0];
    if (esito != 0) {
        close(uscita_);
        throw std::runtime_error(argomenti.front() + " non avviato");
    }
}

ProcessoFiglio::~ProcessoFiglio() {
    if (pid_ > 0) {
        // SIGKILL cannot be caught, and waitpid then reaps the child so no zombie stays behind.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (uscita_ >= 0) close(uscita_);
}

std::string ProcessoFiglio::prima_riga() const {
    std::string riga;
    pollfd attesa{uscita_, POLLIN, 0};
    char c = 0;
    // One byte at a time, so nothing past the first newline is taken from the pipe; each byte
    // waits up to ten seconds, and the loop ends at a newline, end of file, timeout or a failed
    // read.
    while (poll(&attesa, 1, 10000) == 1 && read(uscita_, &c, 1) == 1 && c != '\n')
        riga += c;
    // An empty first line is treated the same as a program that never started.
    if (riga.empty()) throw std::runtime_error("il programma di prova non è partito");
    return riga;
}

}  // namespace quirenza::prova
