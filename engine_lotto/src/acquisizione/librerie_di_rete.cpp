// SPDX-License-Identifier: GPL-3.0-or-later
#include "acquisizione/librerie_di_rete.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace quirenza::acquisizione {

namespace {

// The sonames the headers were written for: both libraries have kept them for over a decade.
constexpr const char* SONAME_CURL = "libcurl.so.4";
constexpr const char* SONAME_ZIP = "libzip.so.4";

std::string ultimo_errore_dl() {
    const char* testo = ::dlerror();
    return testo != nullptr ? testo : "motivo sconosciuto";
}

// The library stays loaded for the rest of the process: worker threads may still be inside it
// when main returns, so it is never closed.
class Libreria {
public:
    explicit Libreria(const char* soname) : soname_(soname), maniglia_(::dlopen(soname, RTLD_NOW)) {
        if (maniglia_ == nullptr) {
            throw std::runtime_error(std::string("libreria ") + soname +
                                     " non disponibile: installare il pacchetto che la contiene (" +
                                     ultimo_errore_dl() + ")");
        }
    }

    // The entry `nome` with the type of `destinazione`, which it is written into.
    template <class Funzione>
    void carica(Funzione*& destinazione, const char* nome) const {
        void* indirizzo = ::dlsym(maniglia_, nome);
        if (indirizzo == nullptr) {
            throw std::runtime_error(std::string("la libreria ") + soname_ +
                                     " installata è troppo vecchia: manca " + nome + " (" +
                                     ultimo_errore_dl() + ")");
        }
        destinazione = reinterpret_cast<Funzione*>(indirizzo);
    }

private:
    const char* soname_;
    void* maniglia_;
};

// Fills the field `nome` of `api` from the entry named with the library's prefix.
#define QUIRENZA_CARICA(prefisso, nome) libreria.carica(api.nome, #prefisso #nome);

ApiCurl carica_curl() {
    const Libreria libreria(SONAME_CURL);
    ApiCurl api{};
    QUIRENZA_FUNZIONI_CURL(QUIRENZA_CARICA)
    decltype(&curl_global_init) global_init = nullptr;
    libreria.carica(global_init, "curl_global_init");
    // Once, before the first handle: the implicit init of curl_easy_init is not safe when two
    // workers start together.
    if (const CURLcode esito = global_init(CURL_GLOBAL_DEFAULT); esito != CURLE_OK) {
        throw std::runtime_error(std::string("impossibile avviare il client HTTPS: ") +
                                 api.easy_strerror(esito));
    }
    return api;
}

ApiZip carica_zip() {
    const Libreria libreria(SONAME_ZIP);
    ApiZip api{};
    QUIRENZA_FUNZIONI_ZIP(QUIRENZA_CARICA)
    return api;
}

#undef QUIRENZA_CARICA

}  // namespace

// A failed load is not kept: the next call tries again (the package may have been installed).
const ApiCurl& libcurl() {
    static const ApiCurl api = carica_curl();
    return api;
}

const ApiZip& libzip() {
    static const ApiZip api = carica_zip();
    return api;
}

}  // namespace quirenza::acquisizione
