// SPDX-License-Identifier: GPL-3.0-or-later
// The nightly update end to end: a local HTTPS server with new draws, a private session bus
// whose notification service is this test, the register's books after the update, and a
// second run that the server answers with 304.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include <dbus/dbus.h>

#include "archivio_sintetico.h"
#include "esegui_comando.h"
#include "giocate_di_prova.h"
#include "processo_figlio.h"
#include "server_https.h"
#include "zip_prova.h"

using nlohmann::ordered_json;
using quirenza::prova::esegui_comando;
using quirenza::prova::EsitoComando;

namespace {

// Runs the lookup through the shell, so the result is 0 only when a `dbus-daemon` is on the PATH;
// the test uses it to skip rather than fail on machines without one.
bool dbus_daemon_presente() {
    return std::system("command -v dbus-daemon >/dev/null 2>&1") == 0;
}

// A session bus of its own, stopped when the object goes.
class BusPrivato {
public:
    // With `--print-address=1` the daemon writes its address on standard output, and `indirizzo_`
    // is read from that first line. This works only because `demone_` is declared before
    // `indirizzo_`, so the daemon is started first.
    BusPrivato()
        : demone_({"dbus-daemon", "--session", "--nofork", "--print-address=1"}),
          indirizzo_(demone_.prima_riga()) {}
    const std::string& indirizzo() const { return indirizzo_; }

private:
    // Must stay declared above `indirizzo_`, because members are initialised in declaration order.
    quirenza::prova::ProcessoFiglio demone_;
    std::string indirizzo_;
};

// Only the application name, summary and body of each Notify call are kept; the id it replaces,
// the icon and the later arguments are read past or dropped.
struct NotificaRicevuta {
    std::string applicazione;
    std::string titolo;
    std::string corpo;
};

// The freedesktop notification service on that bus: it answers Notify and keeps what came.
class ServizioNotifiche {
public:
    // Opens a private connection, sends the bus Hello, then claims the well-known name.
    // `DBUS_NAME_FLAG_DO_NOT_QUEUE` makes the claim fail outright if another owner holds the name,
    // instead of waiting in line. Any of the three failures throws, and the reason is empty when
    // libdbus set no message.
    explicit ServizioNotifiche(const std::string& indirizzo) {
        DBusError errore;
        dbus_error_init(&errore);
        bus_ = dbus_connection_open_private(indirizzo.c_str(), &errore);
        if (bus_ == nullptr || !dbus_bus_register(bus_, &errore) ||
            dbus_bus_request_name(bus_, "org.freedesktop.Notifications",
                                  DBUS_NAME_FLAG_DO_NOT_QUEUE,
                                  &errore) != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
            const std::string motivo = errore.message != nullptr ? errore.message : "";
            dbus_error_free(&errore);
            throw std::runtime_error("servizio di notifica non registrato: " + motivo);
        }
        // Keeps the connection dropping, for example when the daemon stops, from ending the whole
        // test process.
        dbus_connection_set_exit_on_disconnect(bus_, FALSE);
        // The serving thread starts last, once `bus_` is registered and owns the name. `filo_` is
        // the last member, so the other members already exist when the thread begins.
        filo_ = std::thread([this] { servi(); });
    }
    // The order matters. The flag is raised, the thread is joined (it notices within about one 50
    // ms poll), and only then is the connection closed and released, so the worker never touches a
    // closed connection.
    ~ServizioNotifiche() {
        fermo_ = true;
        filo_.join();
        dbus_connection_close(bus_);
        dbus_connection_unref(bus_);
    }
    ServizioNotifiche(const ServizioNotifiche&) = delete;
    ServizioNotifiche& operator=(const ServizioNotifiche&) = delete;

    // Returns a copy taken under the lock, so the test gets a snapshot while the serving thread
    // may still be appending.
    std::vector<NotificaRicevuta> ricevute() const {
        const std::lock_guard blocco(mutex_);
        return ricevute_;
    }

private:
    // Polls with a 50 ms time-out so `fermo_` is checked regularly. It then drains every queued
    // message. Anything that is not a Notify call, such as the bus's own signals, is released
    // unanswered.
    void servi() {
        while (!fermo_) {
            dbus_connection_read_write(bus_, 50);
            while (DBusMessage* messaggio = dbus_connection_pop_message(bus_)) {
                if (dbus_message_is_method_call(messaggio, "org.freedesktop.Notifications",
                                                "Notify")) {
                    rispondi(messaggio);
                }
                dbus_message_unref(messaggio);
            }
        }
    }

    // Reads the leading arguments of Notify in their order: application, replaced id, icon,
    // summary, body. The strings point into the message and are copied into `NotificaRicevuta`
    // while it is still alive. If the types do not match, nothing is recorded, but a reply is
    // still sent so the caller does not hang until its time-out.
    void rispondi(DBusMessage* chiamata) {
        const char* applicazione = nullptr;
        dbus_uint32_t sostituisce = 0;
        const char* icona = nullptr;
        const char* titolo = nullptr;
        const char* corpo = nullptr;
        if (dbus_message_get_args(chiamata, nullptr, DBUS_TYPE_STRING, &applicazione,
                                  DBUS_TYPE_UINT32, &sostituisce, DBUS_TYPE_STRING, &icona,
                                  DBUS_TYPE_STRING, &titolo, DBUS_TYPE_STRING, &corpo,
                                  DBUS_TYPE_INVALID)) {
            const std::lock_guard blocco(mutex_);
            ricevute_.push_back({applicazione, titolo, corpo});
        }
        // The reply carries a uint32 notification id, here always 1. Flushing sends it at once
        // rather than at the next poll.
        DBusMessage* risposta = dbus_message_new_method_return(chiamata);
        const dbus_uint32_t numero = 1;
        dbus_message_append_args(risposta, DBUS_TYPE_UINT32, &numero, DBUS_TYPE_INVALID);
        dbus_connection_send(bus_, risposta, nullptr);
        dbus_connection_flush(bus_);
        dbus_message_unref(risposta);
    }

    DBusConnection* bus_ = nullptr;
    // Atomic because the destructor writes it from the test's thread while `servi` reads it from
    // `filo_`.
    std::atomic<bool> fermo_{false};
    // Mutable so that the const `ricevute()` can lock it.
    mutable std::mutex mutex_;
    std::vector<NotificaRicevuta> ricevute_;
    std::thread filo_;
};

// The archive the player had, and the server's with two new evenings: the first misses the
// bet's numbers, the second draws both its fixed numbers, 07 and 38, on Bari.
constexpr const char* ARCHIVIO_INIZIALE =
    "2026-12-01\tBA\t1\t2\t3\t4\t5\n"
    "2026-12-01\tVE\t85\t86\t87\t88\t89\n";
// The served zip holds the initial archive plus these rows, so only the two evenings on two wheels
// are new: 2 × 2 = 4 draws imported. The bet dated 2026-12-01 counts 12-03 as colpo 1 and 12-04 as
// colpo 2, where 07 and 38 come out on Bari.
constexpr const char* NUOVE_ESTRAZIONI =
    "2026-12-03\tBA\t60\t61\t62\t63\t64\n"
    "2026-12-03\tVE\t70\t71\t72\t73\t74\n"
    "2026-12-04\tBA\t7\t38\t62\t63\t64\n"
    "2026-12-04\tVE\t70\t71\t72\t73\t75\n";

}  // namespace

TEST(AggiornamentoNotturno, ScaricaAvanzaENotificaPoiRisponde304) {
    if (!quirenza::prova::server_https_disponibile() || !dbus_daemon_presente()) {
        GTEST_SKIP() << "python3, openssl o dbus-daemon assenti";
    }
    quirenza::prova::CartellaTemporanea cartella;
    const std::string db = cartella.file("archivio.db");
    // Every command runs against this test's own archive through a prepended `--db`.
    const auto cli = [&db](std::vector<std::string> argomenti) {
        argomenti.insert(argomenti.begin(), {"--db", db});
        return esegui_comando(QUIRENZA_CLI, argomenti);
    };
    const std::string distinta = cartella.file("distinta.txt");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // `register-add` reads it.
    std::ofstream(distinta) << quirenza::prova::DISTINTA_DI_PROVA;
    quirenza::prova::scrivi_file(cartella.file("iniziale.txt"), ARCHIVIO_INIZIALE);
    ASSERT_EQ(cli({"init"}).stato, 0);
    ASSERT_EQ(cli({"import-file", cartella.file("iniziale.txt")}).stato, 0);
    // Dated on the last saved evening, so each of the server's new evenings counts as a colpo of
    // this bet.
    const EsitoComando registrata =
        cli({"register-add", "--ruota", "Bari", "--profilo", "QMC Phase Rotation", "--colpi", "3",
             "--costo", "3", "--distinta-file", distinta, "--data", "2026-12-01"});
    ASSERT_EQ(registrata.stato, 0) << registrata.uscita << registrata.errori;

    const quirenza::prova::ServerHttps server(cartella.percorso() / "server", "127.0.0.1");
    quirenza::prova::scrivi_file(
        server.file("storico.zip"),
        quirenza::prova::crea_zip(
            {{"storico.txt", std::string(ARCHIVIO_INIZIALE) + NUOVE_ESTRAZIONI}}));
    // Points the update at the local server, trusts its certificate and bounds the wait. The
    // variables are set in this process before any command runs.
    setenv("QUIRENZA_ARCHIVIO_URL", server.url("/storico.zip").c_str(), 1);
    setenv("QUIRENZA_CA_BUNDLE", server.certificato().c_str(), 1);
    setenv("QUIRENZA_TIMEOUT_SECONDI", "5", 1);
    // The bus exists before the service connects to it. The service is declared after the bus, so
    // it is destroyed first and stops before the daemon does.
    const BusPrivato bus;
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.indirizzo().c_str(), 1);
    const ServizioNotifiche servizio(bus.indirizzo());

    const EsitoComando primo = cli({"aggiorna", "--notifica"});
    ASSERT_EQ(primo.stato, 0) << primo.uscita << primo.errori;
    const auto record = ordered_json::parse(primo.uscita);
    EXPECT_EQ(record["non_modificato"], false);
    // Four, as traced in `NUOVE_ESTRAZIONI`: the initial rows already in the archive are not
    // counted again.
    EXPECT_EQ(record["archivio"]["importate"]["estrazioni"], 4);
    EXPECT_EQ(record["archivio"]["indirizzo"], server.url("/storico.zip"));
    ASSERT_EQ(record["chiuse"].size(), 1u) << primo.uscita;
    const auto& vinta = record["chiuse"][0];
    EXPECT_EQ(vinta["stato"], "VINTA (Colpo 2)");
    EXPECT_EQ(vinta["colpo"], 2);

    // The books: the net reported is what the register booked.
    const auto registro = ordered_json::parse(cli({"register-list"}).uscita);
    // Accepts either a bare array or an object with a `giocate` array, and takes the first bet
    // either way.
    const auto& riga = registro.is_array() ? registro[0] : registro["giocate"][0];
    EXPECT_EQ(riga["stato"], "VINTA (Colpo 2)");
    // The net booked in the register is what was collected minus what was spent over the colpi
    // played; the update's report must give the same figure.
    const double netto = riga["incasso"].get<double>() - riga["spesa_accumulata"].get<double>();
    EXPECT_DOUBLE_EQ(vinta["netto"].get<double>(), netto);
    EXPECT_GT(netto, 0.0);

    auto ricevute = servizio.ricevute();
    ASSERT_EQ(ricevute.size(), 1u);
    EXPECT_EQ(ricevute[0].applicazione, "Quirenza Manager");
    // The title gives the count of new draws and the first and last new dates in day/month/year
    // form.
    EXPECT_EQ(ricevute[0].titolo,
              "Quirenza Manager: 4 nuove estrazioni dal 03/12/2026 al 04/12/2026");
    EXPECT_TRUE(ricevute[0].corpo.starts_with("Giocata #1 (Bari) VINTA al colpo 2: +"))
        << ricevute[0].corpo;
    EXPECT_EQ(record["notifica"]["inviata"], true);

    // Nothing new on the server: a 304, nothing downloaded, and the notification says so.
    const EsitoComando secondo = cli({"aggiorna", "--notifica"});
    ASSERT_EQ(secondo.stato, 0) << secondo.errori;
    const auto invariato = ordered_json::parse(secondo.uscita);
    EXPECT_EQ(invariato["non_modificato"], true);
    EXPECT_EQ(invariato["archivio"]["importate"]["estrazioni"], 0);
    // The server logs each request as path, then status. The last one must be the conditional
    // request answered with 304.
    EXPECT_TRUE(server.richieste().back().starts_with("/storico.zip 304 "))
        << server.richieste().back();
    // The service keeps every call, so the second update's notification is the second entry.
    ricevute = servizio.ricevute();
    ASSERT_EQ(ricevute.size(), 2u);
    EXPECT_EQ(ricevute[1].titolo, "Quirenza Manager: Nessuna nuova estrazione");

    // Without a session bus the update still runs and says the notification did not go.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // A directory that was never created, so the command cannot find a session bus there either.
    setenv("XDG_RUNTIME_DIR", cartella.file("senza-bus").c_str(), 1);
    const EsitoComando senza_bus = cli({"aggiorna", "--notifica"});
    EXPECT_EQ(senza_bus.stato, 0) << senza_bus.errori;
    EXPECT_EQ(ordered_json::parse(senza_bus.uscita)["notifica"]["inviata"], false);
    // `setenv` changed this process's environment, so the variables are removed to keep later
    // tests in the same binary unaffected.
    for (const char* nome : {"QUIRENZA_ARCHIVIO_URL", "QUIRENZA_CA_BUNDLE",
                             "QUIRENZA_TIMEOUT_SECONDI", "XDG_RUNTIME_DIR"}) {
        unsetenv(nome);
    }
}
