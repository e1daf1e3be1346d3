// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/libreria_dinamica.h"

#include <dlfcn.h>

namespace quirenza {

namespace {

// dlerror reports and clears the last loader error; when there is none it returns null, so a
// generic text is used.
std::string ultimo_errore_dl() {
    const char* testo = ::dlerror();
    return testo != nullptr ? testo : "motivo sconosciuto";
}

}  // namespace

LibreriaDinamica::LibreriaDinamica(const char* soname)
    : soname_(soname), maniglia_(::dlopen(soname, RTLD_NOW)) {
    if (maniglia_ == nullptr) {
        throw std::runtime_error(std::string("libreria ") + soname +
                                 " non disponibile: installare il pacchetto che la contiene (" +
                                 ultimo_errore_dl() + ")");
    }
}

void* LibreriaDinamica::indirizzo(const char* nome) const {
    // Throws instead of returning null, so callers need no null check. A symbol whose address is
    // null would also be reported as missing.
    void* trovato = ::dlsym(maniglia_, nome);
    if (trovato == nullptr) {
        throw std::runtime_error(std::string("la libreria ") + soname_ +
                                 " installata è troppo vecchia: manca " + nome + " (" +
                                 ultimo_errore_dl() + ")");
    }
    return trovato;
}

}  // namespace quirenza
