// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/percorsi.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "impostazioni_build.h"

namespace quirenza {
namespace fs = std::filesystem;

namespace {

// The base folder comes from APPDATA, then HOME, then the home folder in the password database,
// and last the current folder. A variable that is set but empty is skipped.
fs::path cartella_base() {
    if (const char* appdata = std::getenv("APPDATA"); appdata != nullptr && *appdata != '\0') {
        return appdata;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* utente = getpwuid(getuid()); utente != nullptr && utente->pw_dir) {
        return utente->pw_dir;
    }
    return fs::current_path();
}

// The build tree keeps the shipped files beside the programs; an installation keeps them in its
// data folder, found relative to the programs' folder so any install prefix works.
std::optional<fs::path> file_spedito(std::string_view filename, const fs::path& cartella_prog) {
    // The programs' own folder is tried before the data folder beside the installation, and the
    // first path that exists is returned. lexically_normal tidies the joined path without touching
    // the disk.
    const fs::path candidati[] = {
        cartella_prog / filename,
        (cartella_prog / impostazioni::DATI_DA_PROGRAMMA / filename).lexically_normal()};
    std::error_code errore;
    for (const fs::path& candidato : candidati) {
        // An error while checking a candidate counts as absent, so the next candidate is tried.
        if (fs::exists(candidato, errore)) return candidato;
    }
    return std::nullopt;
}

}  // namespace

// Gives a short Italian reason for the errno values that folder and file creation most often meet.
// Any other value is shown with its number and the system's own message.
std::string motivo_di_sistema(const std::error_code& errore) {
    switch (errore.value()) {
        case ENOTDIR:
            return "una parte del percorso è un file, non una cartella";
        case EEXIST:
            return "al suo posto c'è un file";
        case EACCES:
        case EPERM:
            return "permesso negato";
        case EROFS:
            return "il disco è di sola lettura";
        case ENOSPC:
            return "il disco è pieno";
        case ENAMETOOLONG:
            return "il percorso è troppo lungo";
        case ENOENT:
            return "una cartella del percorso non esiste";
        default:
            return "errore del sistema " + std::to_string(errore.value()) + " (" +
                   errore.message() + ")";
    }
}

Esito<fs::path> get_app_data_dir() {
    const fs::path cartella = cartella_base() / NOME_CARTELLA_DATI;
    std::error_code errore;
    // A path that already exists but is not a folder is reported as EEXIST, so the message says a
    // file stands in its place.
    fs::create_directories(cartella, errore);
    if (!errore && !fs::is_directory(cartella))
        errore = std::make_error_code(std::errc::file_exists);
    if (errore) {
        return Errore{"Impossibile creare la cartella dati " + cartella.string() + ": " +
                      motivo_di_sistema(errore)};
    }
    return cartella;
}

// A copy already in the data folder wins. Otherwise the shipped file, if one is found, is copied
// there. A failed check or copy is not reported, so the returned path may name a file that does
// not exist.
Esito<fs::path> resolve_db_path(std::string_view filename, const fs::path& cartella_prog) {
    auto cartella = get_app_data_dir();
    if (!cartella) return cartella.errore();
    const fs::path destinazione = cartella.valore() / filename;

    std::error_code errore;
    if (fs::exists(destinazione, errore)) return destinazione;
    if (const auto spedito = file_spedito(filename, cartella_prog)) {
        // copy_file keeps the permission bits; the modification time is carried over below.
        if (fs::copy_file(*spedito, destinazione, fs::copy_options::skip_existing, errore)) {
            // This runs only when copy_file actually copied. The copy gets the shipped file's
            // modification time.
            fs::last_write_time(destinazione, fs::last_write_time(*spedito, errore), errore);
        }
    }
    return destinazione;
}

Esito<fs::path> resolve_db_path(std::string_view filename) {
    return resolve_db_path(filename, cartella_programma());
}

fs::path cartella_programma() {
    std::error_code errore;
    // /proc/self/exe links to the running program. When it cannot be read, the current folder is
    // used instead.
    const fs::path eseguibile = fs::read_symlink("/proc/self/exe", errore);
    return errore ? fs::current_path() : eseguibile.parent_path();
}

// The path is resolved once, on the first call. If resolution fails, the result is an empty
// string, and it stays empty for the rest of the process.
const std::string& DB_PATH() {
    static const std::string percorso = [] {
        const auto risolto = resolve_db_path();
        return risolto ? risolto.valore().string() : std::string();
    }();
    return percorso;
}

}  // namespace quirenza
