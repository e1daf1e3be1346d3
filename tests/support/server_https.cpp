// SPDX-License-Identifier: GPL-3.0-or-later
#include "server_https.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "zip_prova.h"

namespace quirenza::prova {

namespace {

// The script takes folder, certificate and key from its arguments, binds port 0 so the system
// picks a free port, and prints that port. Only file requests (200, 304, 404) are appended to
// richieste.txt; /stato/N, /stallo and /goccia are not. A path is reduced to its basename, so only
// files at the top of the folder are served. The ETag is the first 16 hex digits of the bytes'
// SHA-256, quoted. Daemon threads keep a request stuck in /stallo from holding up other requests.
constexpr const char* SERVER_PY = R"PY(
import email.utils, hashlib, http.server, os, ssl, sys, time
cartella, certificato, chiave = sys.argv[1:4]

class Gestore(http.server.BaseHTTPRequestHandler):
    def annota(self, stato):
        with open(os.path.join(cartella, 'richieste.txt'), 'a') as f:
            f.write('%s %d %s|%s\n' % (self.path, stato,
                                       self.headers.get('If-None-Match', ''),
                                       self.headers.get('If-Modified-Since', '')))

    def do_GET(self):
        with open(os.path.join(cartella, 'agente.txt'), 'w') as f:
            f.write(self.headers.get('User-Agent', ''))
        if self.path.startswith('/stato/'):
            self.send_response(int(self.path.split('/')[2]))
            self.send_header('Content-Length', '0')
            self.end_headers()
            return
        if self.path == '/stallo':
            time.sleep(120)
            return
        if self.path == '/goccia':
            self.send_response(200)
            self.send_header('Content-Length', str(8 * 8192))
            self.end_headers()
            for _ in range(8):
                self.wfile.write(b'x' * 8192)
                self.wfile.flush()
                time.sleep(0.25)
            return
        nome = os.path.join(cartella, os.path.basename(self.path))
        try:
            with open(nome, 'rb') as f:
                dati = f.read()
        except OSError:
            self.annota(404)
            self.send_error(404)
            return
        etag = '"%s"' % hashlib.sha256(dati).hexdigest()[:16]
        modifica = email.utils.formatdate(int(os.path.getmtime(nome)), usegmt=True)
        if self.headers.get('If-None-Match') == etag:
            self.annota(304)
            self.send_response(304)
            self.send_header('ETag', etag)
            self.end_headers()
            return
        self.annota(200)
        self.send_response(200)
        self.send_header('ETag', etag)
        self.send_header('Last-Modified', modifica)
        self.send_header('Content-Length', str(len(dati)))
        self.end_headers()
        self.wfile.write(dati)

    def log_message(self, *argomenti):
        pass

http.server.ThreadingHTTPServer.daemon_threads = True
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Gestore)
contesto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contesto.load_cert_chain(certificato, chiave)
server.socket = contesto.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

// `command -v` runs through the shell and exits with status 0 only when the name is found.
bool comando_presente(const char* nome) {
    return std::system(("command -v " + std::string(nome) + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

bool server_https_disponibile() {
    return comando_presente("python3") && comando_presente("openssl");
}

ServerHttps::ServerHttps(const std::filesystem::path& cartella, const std::string& nome_host)
    : cartella_(cartella) {
    std::filesystem::create_directories(cartella_);
    const bool ip = nome_host.find_first_not_of("0123456789.") == std::string::npos;
    // An unencrypted P-256 key (-nodes) lets Python load it without a passphrase; the paths are
    // single-quoted for the shell.
    const std::string comando =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
        "-subj '/CN=" +
        nome_host + "' -addext 'subjectAltName=" + (ip ? "IP:" : "DNS:") + nome_host +
        "' -keyout '" + file("chiave.pem") + "' -out '" + certificato() + "' >/dev/null 2>&1";
    if (std::system(comando.c_str()) != 0) throw std::runtime_error("openssl non riuscito");
    // The script is written into the served folder and started from there.
    scrivi_file(file("server.py"), SERVER_PY);
    avvia();
}

std::string ServerHttps::url(std::string_view percorso) const {
    return "https://127.0.0.1:" + std::to_string(porta_) + std::string(percorso);
}

std::string ServerHttps::agente() const {
    // Each GET overwrites agente.txt; before any request the file does not exist and the result is
    // empty.
    return leggi_file(file("agente.txt"));
}

std::vector<std::string> ServerHttps::richieste() const {
    std::vector<std::string> righe;
    // Before the first file request the log does not exist, and the result is an empty list.
    std::istringstream testo(std::filesystem::exists(file("richieste.txt"))
                                 ? leggi_file(file("richieste.txt"))
                                 : std::string());
    for (std::string riga; std::getline(testo, riga);)
        righe.push_back(riga);
    return righe;
}

void ServerHttps::avvia() {
    // python3 is looked up on PATH, and the three paths reach the script as its arguments.
    figlio_ = std::make_unique<ProcessoFiglio>(std::vector<std::string>{
        "python3", file("server.py"), cartella_.string(), certificato(), file("chiave.pem")});
    // The server prints its port once it listens.
    porta_ = std::stoi(figlio_->prima_riga());
}

}  // namespace quirenza::prova
