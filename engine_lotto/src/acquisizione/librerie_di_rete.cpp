// SPDX-License-Identifier: GPL-3.0-or-later
#include "acquisizione/librerie_di_rete.h"

#include <stdexcept>
#include <string>

#include "engine_lotto/libreria_dinamica.h"

namespace quirenza::acquisizione {

namespace {

// The sonames the headers were written for: both libraries have kept them for over a decade.
constexpr const char* SONAME_CURL = "libcurl.so.4";
constexpr const char* SONAME_ZIP = "libzip.so.4";

// Fills the field `nome` of `api` from the entry named with the library's prefix.
#define QUIRENZA_CARICA(prefisso, nome) libreria.carica(api.nome, #prefisso #nome);

ApiCurl carica_curl() {
    const LibreriaDinamica libreria(SONAME_CURL);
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
    const LibreriaDinamica libreria(SONAME_ZIP);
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
