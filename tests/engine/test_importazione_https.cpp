// SPDX-License-Identifier: GPL-3.0-or-later
// The download against a local HTTPS server started by the test: success, incremental second
// run, conditional download, fallback addresses, HTTP errors, a body that is not a ZIP,
// certificates that must be refused, a stall.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "acquisizione/download_https.h"
#include "archivio_sintetico.h"
#include "db/database.h"
#include "engine_lotto/acquisizione/InserimentoManuale.h"
#include "engine_lotto/acquisizione/LottoScraperOfficial.h"
#include "server_https.h"
#include "zip_prova.h"

using namespace quirenza;
using prova::CartellaTemporanea;
using prova::ServerHttps;

namespace {

constexpr std::string_view RIGA_ERRORE = "❌ [Quirenza Sync] Errore sync archivio: ";

// Removes the three environment variables the download reads, so one test's settings cannot reach
// the next; the fixture calls it in TearDown, and the settings test, which has no fixture, calls
// it at both ends.
void pulisci_ambiente() {
    for (const char* nome :
         {"QUIRENZA_ARCHIVIO_URL", "QUIRENZA_CA_BUNDLE", "QUIRENZA_TIMEOUT_SECONDI"}) {
        unsetenv(nome);
    }
}

class Scaricamento : public ::testing::Test {
protected:
    void SetUp() override {
        // When the helper reports that the local HTTPS server cannot be started, every fixture
        // test is skipped instead of failing.
        if (!prova::server_https_disponibile()) {
            GTEST_SKIP() << "python3 o openssl assenti";
        }
    }

    void TearDown() override { pulisci_ambiente(); }

    // Points the import at one path on the test server through the environment and trusts that
    // server's own certificate; the 3-second timeout keeps the stall cases short.
    void punta_a(const ServerHttps& server, std::string_view percorso) const {
        setenv("QUIRENZA_ARCHIVIO_URL", server.url(percorso).c_str(), 1);
        setenv("QUIRENZA_CA_BUNDLE", server.certificato().c_str(), 1);
        setenv("QUIRENZA_TIMEOUT_SECONDI", "3", 1);
    }

    // The import as the web update screen runs it, with what it printed.
    std::pair<UltimeEstrazioni, std::string> scarica() const {
        ::testing::internal::CaptureStdout();
        // The import reads its address, CA bundle and timeout from the variables set by punta_a
        // and writes into the database file db_.
        UltimeEstrazioni ultime = LottoScraperOfficial::scarica_ultime_estrazioni(db_);
        return {std::move(ultime), ::testing::internal::GetCapturedStdout()};
    }

    // (rows, largest id): an insert-or-replace of the same rows would raise the id.
    std::pair<std::int64_t, std::int64_t> stato_archivio() const {
        db::Connessione connessione(db_);
        db::Istruzione conta(connessione, "SELECT COUNT(*), MAX(id) FROM estrazioni_lotto");
        // The aggregate query always yields exactly one row, so a single step is enough before
        // reading both columns.
        conta.passo();
        return {conta.intero(0), conta.intero(1)};
    }

    CartellaTemporanea cartella_;
    // Declared after cartella_ so that the temporary folder already exists when its file path is
    // computed; member order decides initialization order.
    const std::string db_ = cartella_.file("archivio.db");
};

// Three tab-separated draws over two dates: the latest date, 2024/01/05, has BA and RN, which the
// first test expects back as Bari and Nazionale.
const std::string ARCHIVIO =
    "2024/01/04\tBA\t1\t2\t3\t4\t5\n"
    "2024/01/05\tBA\t6\t7\t8\t9\t10\n"
    "2024/01/05\tRN\t11\t12\t13\t14\t15\n";

}  // namespace

// The first run imports the 3 rows silently and returns the latest draws; the second returns none
// and leaves both the row count and the largest id unchanged, so no row was rewritten.
TEST_F(Scaricamento, ImportaEPoiNonRiscriveNulla) {
    const ServerHttps server(cartella_.percorso() / "server", "127.0.0.1");
    prova::scrivi_file(server.file("storico.zip"), prova::crea_zip({{"storico.txt", ARCHIVIO}}));
    punta_a(server, "/storico.zip");

    const auto [ultime, uscita] = scarica();
    EXPECT_EQ(uscita, "");
    EXPECT_EQ(ultime,
              (UltimeEstrazioni{{"Bari", {6, 7, 8, 9, 10}}, {"Nazionale", {11, 12, 13, 14, 15}}}));
    // The request carried the library's USER_AGENT value, as recorded by the server.
    EXPECT_EQ(server.agente(), acquisizione::USER_AGENT);
    const auto dopo_il_primo = stato_archivio();
    EXPECT_EQ(dopo_il_primo.first, 3);

    const auto [seconde, seconda_uscita] = scarica();
    EXPECT_EQ(seconda_uscita, "");
    EXPECT_TRUE(seconde.empty());
    // An equal pair means the same count and the same largest id.
    EXPECT_EQ(stato_archivio(), dopo_il_primo);
}

// The second download asks for the archive only if it changed: a 304 downloads and writes
// nothing; a changed archive, a full import or a deleted draw read it whole again.
TEST_F(Scaricamento, ScaricaSoloQuandoLArchivioCambia) {
    const ServerHttps server(cartella_.percorso() / "server", "127.0.0.1");
    prova::scrivi_file(server.file("storico.zip"), prova::crea_zip({{"storico.txt", ARCHIVIO}}));
    punta_a(server, "/storico.zip");
    // Every import through this helper must print nothing; the result is returned for the caller
    // to check.
    const auto importa = [this](bool incrementale) {
        ::testing::internal::CaptureStdout();
        auto esito = LottoScraperOfficial::importa_da_web(db_, incrementale,
                                                          ImpostazioniScaricamento::da_ambiente());
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        return esito;
    };
    // Each recorded request reads as path, status, then the conditional values sent: a bare "|"
    // when there were none, otherwise a quoted value and a date ending in GMT.
    const auto ultima_richiesta = [&server] { return server.richieste().back(); };

    const auto primo = importa(true);
    ASSERT_TRUE(primo) << primo.errore().errore;
    EXPECT_FALSE(primo->non_modificato);
    EXPECT_EQ(primo->indirizzo, server.url("/storico.zip"));
    // The first download is unconditional and gets the whole archive.
    EXPECT_EQ(ultima_richiesta(), "/storico.zip 200 |");
    const auto dopo_il_primo = stato_archivio();

    const auto secondo = importa(true);
    ASSERT_TRUE(secondo);
    EXPECT_TRUE(secondo->non_modificato);
    EXPECT_EQ(secondo->righe_scritte, 0u);
    EXPECT_TRUE(secondo->ultime.empty());
    // The incremental second run sends the conditional values, and the unchanged file is answered
    // with 304.
    EXPECT_TRUE(ultima_richiesta().starts_with("/storico.zip 304 \"")) << ultima_richiesta();
    EXPECT_TRUE(ultima_richiesta().ends_with(" GMT")) << ultima_richiesta();
    EXPECT_EQ(stato_archivio(), dopo_il_primo);

    // A full import never asks conditionally.
    ASSERT_TRUE(importa(false));
    EXPECT_EQ(ultima_richiesta(), "/storico.zip 200 |");

    // The archive grows by one draw on 2024/01/06, so the next incremental import writes exactly
    // that 1 row.
    prova::scrivi_file(
        server.file("storico.zip"),
        prova::crea_zip({{"storico.txt", ARCHIVIO + "2024/01/06\tBA\t21\t22\t23\t24\t25\n"}}));
    const auto cambiato = importa(true);
    ASSERT_TRUE(cambiato);
    EXPECT_FALSE(cambiato->non_modificato);
    EXPECT_EQ(cambiato->righe_scritte, 1u);
    // The request was still conditional, but the changed file makes the server answer 200.
    EXPECT_TRUE(ultima_richiesta().starts_with("/storico.zip 200 \"")) << ultima_richiesta();

    // A real draw deleted by hand comes back with the next download.
    ASSERT_TRUE(elimina_estrazione(db_, "2024-01-05", std::nullopt));
    const auto dopo_eliminazione = importa(true);
    ASSERT_TRUE(dopo_eliminazione);
    EXPECT_EQ(dopo_eliminazione->righe_scritte, 2u);
    EXPECT_EQ(ultima_richiesta(), "/storico.zip 200 |");
}

// Each address in turn: one that fails or gives no archive hands over to the next, and the
// record names the one that answered; when none does, the error names every reason.
TEST_F(Scaricamento, GliIndirizziSiProvanoInOrdine) {
    const ServerHttps server(cartella_.percorso() / "server", "127.0.0.1");
    prova::scrivi_file(server.file("storico.zip"), prova::crea_zip({{"storico.txt", ARCHIVIO}}));
    prova::scrivi_file(server.file("pagina.html"), "<html>trasferito</html>");
    prova::scrivi_file(server.file("vuoto.zip"), prova::crea_zip({{"leggimi.pdf", "x"}}));
    punta_a(server, "/storico.zip");
    // Starts from the environment settings and replaces only the address list.
    auto impostazioni = ImpostazioniScaricamento::da_ambiente();
    // Three addresses fail in different ways before the working one: a 503 status, an HTML page,
    // and a ZIP holding only a PDF.
    impostazioni.indirizzi = {server.url("/stato/503"), server.url("/pagina.html"),
                              server.url("/vuoto.zip"), server.url("/storico.zip")};
    ::testing::internal::CaptureStdout();
    const auto esito = LottoScraperOfficial::importa_da_web(db_, true, impostazioni);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ASSERT_TRUE(esito) << esito.errore().errore;
    EXPECT_EQ(esito->indirizzo, server.url("/storico.zip"));
    // The failures are kept in the order the addresses were tried, each with its own reason.
    ASSERT_EQ(esito->indirizzi_non_riusciti.size(), 3u);
    EXPECT_NE(esito->indirizzi_non_riusciti[0].find("HTTP 503"), std::string::npos);
    EXPECT_NE(esito->indirizzi_non_riusciti[1].find("non è un archivio ZIP"), std::string::npos);
    EXPECT_NE(esito->indirizzi_non_riusciti[2].find("non contiene estrazioni"), std::string::npos);
    EXPECT_EQ(esito->righe_scritte, 3u);

    // Without the working address all three fail; the error must carry every reason, and the
    // failure line is also printed.
    impostazioni.indirizzi.pop_back();
    ::testing::internal::CaptureStdout();
    const auto nessuno = LottoScraperOfficial::importa_da_web(db_, true, impostazioni);
    const std::string uscita = ::testing::internal::GetCapturedStdout();
    ASSERT_FALSE(nessuno);
    for (const char* motivo : {"HTTP 503", "non è un archivio ZIP", "non contiene estrazioni"}) {
        EXPECT_NE(nessuno.errore().errore.find(motivo), std::string::npos) << motivo;
    }
    EXPECT_EQ(uscita.rfind(RIGA_ERRORE, 0), 0u) << uscita;
}

TEST_F(Scaricamento, FallimentiLascianoLArchivioComEra) {
    const ServerHttps server(cartella_.percorso() / "server", "127.0.0.1");
    prova::scrivi_file(server.file("pagina.html"), "<html>manutenzione</html>");
    // A row written beforehand means "unchanged" is checked against a non-empty archive.
    prova::scrivi_righe(db_, {{"2024-01-01", "Bari", {1, 2, 3, 4, 5}}});
    const auto prima = stato_archivio();

    // The stall case ends through the 3-second timeout set by punta_a; each reason must appear in
    // the printed error line.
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

// Nothing listens on port 1: the reason the user reads says what to check, in Italian.
TEST_F(Scaricamento, SenzaRispostaDelServerIlMotivoDiceCosaVerificare) {
    // No CA bundle is set and nothing listens on port 1, so the connection itself fails before any
    // certificate check.
    prova::scrivi_righe(db_, {{"2024-01-01", "Bari", {1, 2, 3, 4, 5}}});
    const auto prima = stato_archivio();
    setenv("QUIRENZA_ARCHIVIO_URL", "https://127.0.0.1:1/storico.zip", 1);
    setenv("QUIRENZA_TIMEOUT_SECONDI", "3", 1);
    const auto [ultime, uscita] = scarica();
    EXPECT_TRUE(ultime.empty());
    EXPECT_EQ(uscita.rfind(RIGA_ERRORE, 0), 0u) << uscita;
    EXPECT_NE(uscita.find("collegamento al server non riuscito, verificare la connessione a "
                          "Internet"),
              std::string::npos)
        << uscita;
    EXPECT_EQ(stato_archivio(), prima);
}

TEST_F(Scaricamento, CertificatiNonValidiSonoRifiutati) {
    // A certificate for another host, trusted through the override: the host name decides.
    const ServerHttps altro_host(cartella_.percorso() / "altro", "archivio.esempio.it");
    prova::scrivi_file(altro_host.file("storico.zip"),
                       prova::crea_zip({{"storico.txt", ARCHIVIO}}));
    punta_a(altro_host, "/storico.zip");
    auto [ultime, uscita] = scarica();
    EXPECT_TRUE(ultime.empty());
    // The certificate error is reported even though the test CA is trusted, because the name in
    // the certificate is not the host in the address.
    EXPECT_NE(uscita.find("certificato"), std::string::npos) << uscita;

    // The right host but no override: the system's trust store does not know the test's CA.
    const ServerHttps giusto_host(cartella_.percorso() / "giusto", "127.0.0.1");
    prova::scrivi_file(giusto_host.file("storico.zip"),
                       prova::crea_zip({{"storico.txt", ARCHIVIO}}));
    punta_a(giusto_host, "/storico.zip");
    // Only the CA override is removed; the address and timeout from punta_a stay in place.
    unsetenv("QUIRENZA_CA_BUNDLE");
    std::tie(ultime, uscita) = scarica();
    EXPECT_TRUE(ultime.empty());
    EXPECT_NE(uscita.find("certificato"), std::string::npos) << uscita;
    // Neither refused download created the database file, because nothing wrote to db_ first.
    EXPECT_FALSE(std::filesystem::exists(db_));
}

TEST(ImpostazioniScaricamento, PredefiniteESovrascritteDallAmbiente) {
    pulisci_ambiente();
    const auto predefinite = ImpostazioniScaricamento::da_ambiente();
    // Without overrides the address list is the built-in one, starting with ZIP_URL; every entry
    // is HTTPS and ends with the same archive path.
    EXPECT_EQ(predefinite.indirizzi, LottoScraperOfficial::INDIRIZZI_ARCHIVIO);
    ASSERT_FALSE(predefinite.indirizzi.empty());
    EXPECT_EQ(predefinite.indirizzi.front(), LottoScraperOfficial::ZIP_URL);
    for (const std::string& indirizzo : predefinite.indirizzi) {
        EXPECT_TRUE(indirizzo.starts_with("https://")) << indirizzo;
        EXPECT_TRUE(indirizzo.ends_with("/STORICO_ESTRAZIONI_LOTTO/storico.zip")) << indirizzo;
    }
    EXPECT_TRUE(predefinite.ca_bundle.empty());
    // The default wait is 25 seconds.
    EXPECT_EQ(predefinite.attesa, std::chrono::seconds(25));

    setenv("QUIRENZA_ARCHIVIO_URL", "https://specchio.esempio.it/storico.zip", 1);
    setenv("QUIRENZA_CA_BUNDLE", "/etc/ca-aziendale.pem", 1);
    setenv("QUIRENZA_TIMEOUT_SECONDI", "4", 1);
    const auto sovrascritte = ImpostazioniScaricamento::da_ambiente();
    // An overriding address replaces the whole list with that single entry.
    EXPECT_EQ(sovrascritte.indirizzi,
              std::vector<std::string>{"https://specchio.esempio.it/storico.zip"});
    EXPECT_EQ(sovrascritte.ca_bundle, "/etc/ca-aziendale.pem");
    EXPECT_EQ(sovrascritte.attesa, std::chrono::seconds(4));

    // Zero, negative, non-numeric, suffixed and empty values all fall back to the 25-second
    // default.
    for (const char* non_valido : {"0", "-3", "dieci", "5s", ""}) {
        setenv("QUIRENZA_TIMEOUT_SECONDI", non_valido, 1);
        EXPECT_EQ(ImpostazioniScaricamento::da_ambiente().attesa, std::chrono::seconds(25))
            << non_valido;
    }
    pulisci_ambiente();
}

TEST_F(Scaricamento, AvanzamentoRiportatoEAnnullamento) {
    const ServerHttps server(cartella_.percorso() / "server", "127.0.0.1");
    prova::scrivi_righe(db_, {{"2024-01-01", "Bari", {1, 2, 3, 4, 5}}});
    const auto prima = stato_archivio();
    // The final report expected below shows that this path delivers 65536 bytes in pieces, with
    // the total known in advance; the body is not a ZIP, so the import fails without being marked
    // as cancelled.
    punta_a(server, "/goccia");
    auto impostazioni = ImpostazioniScaricamento::da_ambiente();

    std::vector<std::pair<std::uint64_t, std::uint64_t>> riportati;
    // Records every report and returns true, so the download goes on.
    impostazioni.avanzamento = [&riportati](std::uint64_t ricevuti, std::uint64_t attesi) {
        riportati.emplace_back(ricevuti, attesi);
        return true;
    };
    ::testing::internal::CaptureStdout();
    const auto intero = LottoScraperOfficial::importa_da_web(db_, true, impostazioni);
    ::testing::internal::GetCapturedStdout();
    ASSERT_FALSE(intero);  // the drops are not a ZIP archive
    EXPECT_FALSE(intero.errore().interrotto);
    ASSERT_FALSE(riportati.empty());
    EXPECT_EQ(riportati.back(), (std::pair<std::uint64_t, std::uint64_t>{65536, 65536}));
    // Sorting on the pairs checks that the received counts never go down while the total stays the
    // same.
    EXPECT_TRUE(std::is_sorted(riportati.begin(), riportati.end()));
    EXPECT_TRUE(std::any_of(riportati.begin(), riportati.end(), [](const auto& passo) {
        return passo.first > 0 && passo.first < 65536;
    }));

    // A server that never answers is still stopped at once by the caller.
    punta_a(server, "/stallo");
    impostazioni = ImpostazioniScaricamento::da_ambiente();
    // With a 60-second timeout, only the callback can end this download within the 10 seconds
    // checked below.
    impostazioni.attesa = std::chrono::seconds(60);
    // Returning false at the first report cancels the download; the error is marked as interrupted
    // and says "annullato".
    impostazioni.avanzamento = [](std::uint64_t, std::uint64_t) { return false; };
    const auto inizio = std::chrono::steady_clock::now();
    ::testing::internal::CaptureStdout();
    const auto annullato = LottoScraperOfficial::importa_da_web(db_, true, impostazioni);
    ::testing::internal::GetCapturedStdout();
    ASSERT_FALSE(annullato);
    EXPECT_TRUE(annullato.errore().interrotto);
    EXPECT_NE(annullato.errore().errore.find("annullato"), std::string::npos);
    EXPECT_LT(std::chrono::steady_clock::now() - inizio, std::chrono::seconds(10));
    EXPECT_EQ(stato_archivio(), prima);
}
