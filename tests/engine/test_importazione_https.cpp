// The download against a local HTTPS server started by the test: success, incremental second
// run, HTTP errors, a body that is not a ZIP, certificates that must be refused, a stall.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "archivio/download_https.h"
#include "archivio_sintetico.h"
#include "db/database.h"
#include "engine_lotto/archivio/LottoScraperOfficial.h"
#include "zip_prova.h"

extern char** environ;

using namespace quirenza;
using prova::CartellaTemporanea;

namespace {

constexpr std::string_view RIGA_ERRORE = "❌ [Quirenza Sync] Errore sync archivio: ";

// Serves the files of its folder; /stato/N answers status N, /stallo never answers.
// The User-Agent of the last request lands in agente.txt.
constexpr const char* SERVER_PY = R"PY(
import http.server, os, ssl, sys, time
cartella, certificato, chiave = sys.argv[1:4]

class Gestore(http.server.BaseHTTPRequestHandler):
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
        try:
            with open(os.path.join(cartella, os.path.basename(self.path)), 'rb') as f:
                dati = f.read()
        except OSError:
            self.send_error(404)
            return
        self.send_response(200)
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

void pulisci_ambiente() {
    for (const char* nome :
         {"QUIRENZA_ARCHIVIO_URL", "QUIRENZA_CA_BUNDLE", "QUIRENZA_TIMEOUT_SECONDI"}) {
        unsetenv(nome);
    }
}

bool comando_presente(const char* nome) {
    return std::system(("command -v " + std::string(nome) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string leggi(const std::string& percorso) {
    std::ifstream file(percorso, std::ios::binary);
    std::ostringstream contenuto;
    contenuto << file.rdbuf();
    return contenuto.str();
}

// A python3 HTTPS server on 127.0.0.1 with a fresh self-signed certificate for `nome_host`
// (an IP address or a DNS name), stopped when the object goes.
// The server process and the read end of its standard output; a member, so that it is
// stopped even when the server's constructor throws after starting it.
struct Figlio {
    pid_t pid = -1;
    int uscita = -1;
    Figlio() = default;
    Figlio(const Figlio&) = delete;
    Figlio& operator=(const Figlio&) = delete;
    ~Figlio() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (uscita >= 0) close(uscita);
    }
};

class ServerHttps {
public:
    ServerHttps(const std::filesystem::path& cartella, const std::string& nome_host)
        : cartella_(cartella) {
        std::filesystem::create_directories(cartella_);
        const bool ip = nome_host.find_first_not_of("0123456789.") == std::string::npos;
        const std::string comando =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
            "-subj '/CN=" +
            nome_host + "' -addext 'subjectAltName=" + (ip ? "IP:" : "DNS:") + nome_host +
            "' -keyout '" + file("chiave.pem") + "' -out '" + certificato() + "' >/dev/null 2>&1";
        if (std::system(comando.c_str()) != 0) throw std::runtime_error("openssl non riuscito");
        prova::scrivi_file(file("server.py"), SERVER_PY);
        avvia();
    }

    std::string url(std::string_view percorso) const {
        return "https://127.0.0.1:" + std::to_string(porta_) + std::string(percorso);
    }
    std::string certificato() const { return file("certificato.pem"); }
    std::string file(std::string_view nome) const { return (cartella_ / nome).string(); }
    std::string agente() const { return leggi(file("agente.txt")); }

private:
    void avvia() {
        int tubo[2];
        if (pipe(tubo) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t azioni;
        posix_spawn_file_actions_init(&azioni);
        posix_spawn_file_actions_adddup2(&azioni, tubo[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&azioni, tubo[0]);
        const std::string script = file("server.py");
        const std::string chiave = file("chiave.pem");
        const std::string cert = certificato();
        const std::string cartella = cartella_.string();
        char* argomenti[] = {const_cast<char*>("python3"),        const_cast<char*>(script.c_str()),
                             const_cast<char*>(cartella.c_str()), const_cast<char*>(cert.c_str()),
                             const_cast<char*>(chiave.c_str()),   nullptr};
        const int esito =
            posix_spawnp(&figlio_.pid, "python3", &azioni, nullptr, argomenti, environ);
        posix_spawn_file_actions_destroy(&azioni);
        close(tubo[1]);
        figlio_.uscita = tubo[0];
        if (esito != 0) throw std::runtime_error("python3 non avviato");
        porta_ = leggi_porta();
    }

    // The server prints its port once it listens; ten seconds is far beyond a normal start.
    int leggi_porta() const {
        std::string riga;
        pollfd attesa{figlio_.uscita, POLLIN, 0};
        char c = 0;
        while (poll(&attesa, 1, 10000) == 1 && read(figlio_.uscita, &c, 1) == 1 && c != '\n') {
            riga += c;
        }
        if (riga.empty()) throw std::runtime_error("il server di prova non è partito");
        return std::stoi(riga);
    }

    std::filesystem::path cartella_;
    Figlio figlio_;
    int porta_ = 0;
};

class Scaricamento : public ::testing::Test {
protected:
    void SetUp() override {
        if (!comando_presente("python3") || !comando_presente("openssl")) {
            GTEST_SKIP() << "python3 o openssl assenti";
        }
    }

    void TearDown() override { pulisci_ambiente(); }

    void punta_a(const ServerHttps& server, std::string_view percorso) const {
        setenv("QUIRENZA_ARCHIVIO_URL", server.url(percorso).c_str(), 1);
        setenv("QUIRENZA_CA_BUNDLE", server.certificato().c_str(), 1);
        setenv("QUIRENZA_TIMEOUT_SECONDI", "3", 1);
    }

    // The import as the web update screen runs it, with what it printed.
    std::pair<UltimeEstrazioni, std::string> scarica() const {
        ::testing::internal::CaptureStdout();
        UltimeEstrazioni ultime = LottoScraperOfficial::scarica_ultime_estrazioni(db_);
        return {std::move(ultime), ::testing::internal::GetCapturedStdout()};
    }

    // (rows, largest id): an insert-or-replace of the same rows would raise the id.
    std::pair<std::int64_t, std::int64_t> stato_archivio() const {
        db::Connessione connessione(db_);
        db::Istruzione conta(connessione, "SELECT COUNT(*), MAX(id) FROM estrazioni_lotto");
        conta.passo();
        return {conta.intero(0), conta.intero(1)};
    }

    CartellaTemporanea cartella_;
    const std::string db_ = cartella_.file("archivio.db");
};

const std::string ARCHIVIO =
    "2024/01/04\tBA\t1\t2\t3\t4\t5\n"
    "2024/01/05\tBA\t6\t7\t8\t9\t10\n"
    "2024/01/05\tRN\t11\t12\t13\t14\t15\n";

}  // namespace

TEST_F(Scaricamento, ImportaEPoiNonRiscriveNulla) {
    const ServerHttps server(cartella_.percorso() / "server", "127.0.0.1");
    prova::scrivi_file(server.file("storico.zip"), prova::crea_zip({{"storico.txt", ARCHIVIO}}));
    punta_a(server, "/storico.zip");

    const auto [ultime, uscita] = scarica();
    EXPECT_EQ(uscita, "");
    EXPECT_EQ(ultime,
              (UltimeEstrazioni{{"Bari", {6, 7, 8, 9, 10}}, {"Nazionale", {11, 12, 13, 14, 15}}}));
    EXPECT_EQ(server.agente(), archivio::USER_AGENT);
    const auto dopo_il_primo = stato_archivio();
    EXPECT_EQ(dopo_il_primo.first, 3);

    const auto [seconde, seconda_uscita] = scarica();
    EXPECT_EQ(seconda_uscita, "");
    EXPECT_TRUE(seconde.empty());
    EXPECT_EQ(stato_archivio(), dopo_il_primo);
}

TEST_F(Scaricamento, FallimentiLascianoLArchivioComEra) {
    const ServerHttps server(cartella_.percorso() / "server", "127.0.0.1");
    prova::scrivi_file(server.file("pagina.html"), "<html>manutenzione</html>");
    prova::scrivi_righe(db_, {{"2024-01-01", "Bari", {1, 2, 3, 4, 5}}});
    const auto prima = stato_archivio();

    const std::pair<const char*, const char*> casi[] = {
        {"/stato/404", "HTTP 404"},
        {"/stato/500", "HTTP 500"},
        {"/pagina.html", "non è un archivio ZIP"},
        {"/stallo", "tempo scaduto"},
    };
    for (const auto& [percorso, motivo] : casi) {
        punta_a(server, percorso);
        const auto [ultime, uscita] = scarica();
        EXPECT_TRUE(ultime.empty()) << percorso;
        EXPECT_EQ(uscita.rfind(RIGA_ERRORE, 0), 0u) << uscita;
        EXPECT_NE(uscita.find(motivo), std::string::npos) << uscita;
        EXPECT_EQ(stato_archivio(), prima) << percorso;
    }
}

TEST_F(Scaricamento, CertificatiNonValidiSonoRifiutati) {
    // A certificate for another host, trusted through the override: the host name decides.
    const ServerHttps altro_host(cartella_.percorso() / "altro", "archivio.esempio.it");
    prova::scrivi_file(altro_host.file("storico.zip"),
                       prova::crea_zip({{"storico.txt", ARCHIVIO}}));
    punta_a(altro_host, "/storico.zip");
    auto [ultime, uscita] = scarica();
    EXPECT_TRUE(ultime.empty());
    EXPECT_NE(uscita.find("certificato"), std::string::npos) << uscita;

    // The right host but no override: the system's trust store does not know the test's CA.
    const ServerHttps giusto_host(cartella_.percorso() / "giusto", "127.0.0.1");
    prova::scrivi_file(giusto_host.file("storico.zip"),
                       prova::crea_zip({{"storico.txt", ARCHIVIO}}));
    punta_a(giusto_host, "/storico.zip");
    unsetenv("QUIRENZA_CA_BUNDLE");
    std::tie(ultime, uscita) = scarica();
    EXPECT_TRUE(ultime.empty());
    EXPECT_NE(uscita.find("certificato"), std::string::npos) << uscita;
    EXPECT_FALSE(std::filesystem::exists(db_));
}

TEST(ImpostazioniScaricamento, PredefiniteESovrascritteDallAmbiente) {
    pulisci_ambiente();
    const auto predefinite = ImpostazioniScaricamento::da_ambiente();
    EXPECT_TRUE(predefinite.url.starts_with("https://"));
    EXPECT_TRUE(predefinite.url.ends_with("/STORICO_ESTRAZIONI_LOTTO/storico.zip"));
    EXPECT_EQ(predefinite.url, LottoScraperOfficial::ZIP_URL);
    EXPECT_TRUE(predefinite.ca_bundle.empty());
    EXPECT_EQ(predefinite.attesa, std::chrono::seconds(25));

    setenv("QUIRENZA_ARCHIVIO_URL", "https://specchio.esempio.it/storico.zip", 1);
    setenv("QUIRENZA_CA_BUNDLE", "/etc/ca-aziendale.pem", 1);
    setenv("QUIRENZA_TIMEOUT_SECONDI", "4", 1);
    const auto sovrascritte = ImpostazioniScaricamento::da_ambiente();
    EXPECT_EQ(sovrascritte.url, "https://specchio.esempio.it/storico.zip");
    EXPECT_EQ(sovrascritte.ca_bundle, "/etc/ca-aziendale.pem");
    EXPECT_EQ(sovrascritte.attesa, std::chrono::seconds(4));

    for (const char* non_valido : {"0", "-3", "dieci", "5s", ""}) {
        setenv("QUIRENZA_TIMEOUT_SECONDI", non_valido, 1);
        EXPECT_EQ(ImpostazioniScaricamento::da_ambiente().attesa, std::chrono::seconds(25))
            << non_valido;
    }
    pulisci_ambiente();
}
