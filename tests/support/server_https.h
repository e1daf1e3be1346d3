// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A python3 HTTPS server on 127.0.0.1 for the download tests, with a fresh self-signed
// certificate, stopped when the object goes. It serves the files of its folder; /stato/N
// answers status N, /stallo never answers, /goccia sends 64 KiB of non-ZIP bytes in slow
// drops over about two seconds. The User-Agent of the last request lands in agente.txt. A file
// is served with an ETag (from its bytes) and a Last-Modified (its time); a request whose
// If-None-Match names the current ETag gets 304 and no body.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "processo_figlio.h"

namespace quirenza::prova {

// python3 and openssl, which the server needs, are on this machine.
bool server_https_disponibile();

class ServerHttps {
public:
    // `nome_host` is the certificate's name: an IP address or a DNS name.
    ServerHttps(const std::filesystem::path& cartella, const std::string& nome_host);

    std::string url(std::string_view percorso) const;
    std::string certificato() const { return file("certificato.pem"); }
    std::string file(std::string_view nome) const { return (cartella_ / nome).string(); }
    std::string agente() const;
    // One line per request for a file, in order: "PATH STATUS IF-NONE-MATCH|IF-MODIFIED-SINCE".
    std::vector<std::string> richieste() const;

private:
    void avvia();

    std::filesystem::path cartella_;
    std::unique_ptr<ProcessoFiglio> figlio_;
    int porta_ = 0;
};

}  // namespace quirenza::prova
