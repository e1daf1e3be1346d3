// SPDX-License-Identifier: GPL-3.0-or-later
#include "notifica_desktop.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <dbus/dbus.h>

namespace quirenza::cli {

namespace {

constexpr int ATTESA_RISPOSTA_MS = 5000;

struct ChiudiConnessione {
    void operator()(DBusConnection* connessione) const {
        dbus_connection_close(connessione);
        dbus_connection_unref(connessione);
    }
};
struct RilasciaMessaggio {
    void operator()(DBusMessage* messaggio) const { dbus_message_unref(messaggio); }
};
using Connessione = std::unique_ptr<DBusConnection, ChiudiConnessione>;
using Messaggio = std::unique_ptr<DBusMessage, RilasciaMessaggio>;

// The session bus named by the environment, or the user's bus socket of systemd; never an
// X11 autolaunch, which would start a bus of its own.
std::string indirizzo_bus() {
    if (const char* indirizzo = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        indirizzo != nullptr && *indirizzo != '\0') {
        return indirizzo;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return {};
    const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
    std::error_code errore;
    if (!std::filesystem::exists(socket, errore)) return {};
    return "unix:path=" + socket.string();
}

Connessione apri_bus() {
    const std::string indirizzo = indirizzo_bus();
    if (indirizzo.empty()) return nullptr;
    DBusError errore;
    dbus_error_init(&errore);
    Connessione connessione(dbus_connection_open_private(indirizzo.c_str(), &errore));
    if (connessione) {
        dbus_connection_set_exit_on_disconnect(connessione.get(), FALSE);
        if (!dbus_bus_register(connessione.get(), &errore)) connessione.reset();
    }
    dbus_error_free(&errore);
    return connessione;
}

// Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout).
bool aggiungi_argomenti(DBusMessage* messaggio, const std::string& titolo,
                        const std::string& corpo) {
    const char* applicazione = "Quirenza Manager";
    const char* icona = "quirenza";
    const char* sommario = titolo.c_str();
    const char* testo = corpo.c_str();
    const dbus_uint32_t sostituisce = 0;
    const dbus_int32_t scadenza = -1;
    DBusMessageIter argomenti;
    dbus_message_iter_init_append(messaggio, &argomenti);
    DBusMessageIter azioni;
    DBusMessageIter suggerimenti;
    return dbus_message_iter_append_basic(&argomenti, DBUS_TYPE_STRING, &applicazione) &&
           dbus_message_iter_append_basic(&argomenti, DBUS_TYPE_UINT32, &sostituisce) &&
           dbus_message_iter_append_basic(&argomenti, DBUS_TYPE_STRING, &icona) &&
           dbus_message_iter_append_basic(&argomenti, DBUS_TYPE_STRING, &sommario) &&
           dbus_message_iter_append_basic(&argomenti, DBUS_TYPE_STRING, &testo) &&
           dbus_message_iter_open_container(&argomenti, DBUS_TYPE_ARRAY, "s", &azioni) &&
           dbus_message_iter_close_container(&argomenti, &azioni) &&
           dbus_message_iter_open_container(&argomenti, DBUS_TYPE_ARRAY, "{sv}", &suggerimenti) &&
           dbus_message_iter_close_container(&argomenti, &suggerimenti) &&
           dbus_message_iter_append_basic(&argomenti, DBUS_TYPE_INT32, &scadenza);
}

}  // namespace

bool invia_notifica(const std::string& titolo, const std::string& corpo) {
    const Connessione bus = apri_bus();
    if (!bus) return false;
    const Messaggio chiamata(dbus_message_new_method_call(
        "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "org.freedesktop.Notifications", "Notify"));
    if (!chiamata || !aggiungi_argomenti(chiamata.get(), titolo, corpo)) return false;
    DBusError errore;
    dbus_error_init(&errore);
    const Messaggio risposta(dbus_connection_send_with_reply_and_block(
        bus.get(), chiamata.get(), ATTESA_RISPOSTA_MS, &errore));
    dbus_error_free(&errore);
    return risposta != nullptr;
}

}  // namespace quirenza::cli
