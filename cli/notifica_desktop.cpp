// SPDX-License-Identifier: GPL-3.0-or-later
#include "notifica_desktop.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include <dbus/dbus.h>

#include "engine_lotto/libreria_dinamica.h"

namespace quirenza::cli {

namespace {

// The upper bound for the blocking Notify call. A server that takes longer leaves no reply, so the
// notification counts as not sent.
constexpr int ATTESA_RISPOSTA_MS = 5000;
// libdbus is opened only for a notification: linked at start it would cost every command of
// the command line its loading.
constexpr const char* SONAME_DBUS = "libdbus-1.so.3";

// One list of libdbus function names, expanded twice below: once to declare the pointer fields,
// once to load them. A name added here gets both.
#define QUIRENZA_FUNZIONI_DBUS(X)           \
    X(error_init)                           \
    X(error_free)                           \
    X(connection_open_private)              \
    X(connection_set_exit_on_disconnect)    \
    X(connection_close)                     \
    X(connection_unref)                     \
    X(connection_send_with_reply_and_block) \
    X(bus_register)                         \
    X(message_new_method_call)              \
    X(message_unref)                        \
    X(message_iter_init_append)             \
    X(message_iter_append_basic)            \
    X(message_iter_open_container)          \
    X(message_iter_close_container)

// NOLINTNEXTLINE(bugprone-macro-parentheses): `nome` names a field, which takes no brackets
#define QUIRENZA_CAMPO_DBUS(nome) decltype(&dbus_##nome) nome;
// Each field has the exact pointer type of its `dbus_` function, taken with decltype from the
// header. The header is used for its types, not for linking.
struct ApiDbus {
    QUIRENZA_FUNZIONI_DBUS(QUIRENZA_CAMPO_DBUS)
};
#undef QUIRENZA_CAMPO_DBUS

// Any std::runtime_error while opening the library or loading a symbol ends in nullopt. Callers
// therefore get either every pointer or none.
std::optional<ApiDbus> carica_dbus() {
    try {
        const LibreriaDinamica libreria(SONAME_DBUS);
        ApiDbus api{};
#define QUIRENZA_CARICA_DBUS(nome) libreria.carica(api.nome, "dbus_" #nome);
        QUIRENZA_FUNZIONI_DBUS(QUIRENZA_CARICA_DBUS)
#undef QUIRENZA_CARICA_DBUS
        return api;
    } catch (const std::runtime_error&) {
        // Without libdbus there is no session bus to notify on: nothing is sent, as without a bus.
        return std::nullopt;
    }
}

// Loaded at the first notification; nothing when the library is missing.
const ApiDbus* dbus() {
    // A function-local static: loading is tried once per process, its initialisation is
    // thread-safe, and a failed load is not retried.
    static const std::optional<ApiDbus> api = carica_dbus();
    return api ? &*api : nullptr;
}

// The private connection is closed before its reference is dropped, as libdbus requires for
// connections it did not share. These deleters run only after `dbus()` was found non-null.
struct ChiudiConnessione {
    void operator()(DBusConnection* connessione) const {
        dbus()->connection_close(connessione);
        dbus()->connection_unref(connessione);
    }
};
struct RilasciaMessaggio {
    void operator()(DBusMessage* messaggio) const { dbus()->message_unref(messaggio); }
};
using Connessione = std::unique_ptr<DBusConnection, ChiudiConnessione>;
using Messaggio = std::unique_ptr<DBusMessage, RilasciaMessaggio>;

// The session bus named by the environment, or the user's bus socket of systemd; never an
// X11 autolaunch, which would start a bus of its own.
std::string indirizzo_bus() {
    // A non-empty environment address wins. An empty one is treated as unset.
    if (const char* indirizzo = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        indirizzo != nullptr && *indirizzo != '\0') {
        return indirizzo;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // No runtime folder, or no `bus` socket in it, gives the empty address, which `apri_bus` reads
    // as no bus at all.
    if (runtime == nullptr || *runtime == '\0') return {};
    const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
    std::error_code errore;
    if (!std::filesystem::exists(socket, errore)) return {};
    return "unix:path=" + socket.string();
}

// A private connection to the address, with exit-on-disconnect off so a dropped bus cannot end the
// process. If registration with the bus fails, the connection is released through its deleter. The
// error is freed on every path.
Connessione apri_bus() {
    const std::string indirizzo = indirizzo_bus();
    if (indirizzo.empty()) return nullptr;
    DBusError errore;
    dbus()->error_init(&errore);
    Connessione connessione(dbus()->connection_open_private(indirizzo.c_str(), &errore));
    if (connessione) {
        dbus()->connection_set_exit_on_disconnect(connessione.get(), FALSE);
        if (!dbus()->bus_register(connessione.get(), &errore)) connessione.reset();
    }
    dbus()->error_free(&errore);
    return connessione;
}

// Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout).
bool aggiungi_argomenti(DBusMessage* messaggio, const std::string& titolo,
                        const std::string& corpo) {
    // Replaces-id 0 asks for a new notification and timeout -1 leaves expiry to the server.
    // Actions and hints go as empty `as` and `a{sv}` arrays. String arguments are passed as
    // pointers to `const char*`, as append_basic expects.
    const char* applicazione = "Quirenza Manager";
    const char* icona = "quirenza";
    const char* sommario = titolo.c_str();
    const char* testo = corpo.c_str();
    const dbus_uint32_t sostituisce = 0;
    const dbus_int32_t scadenza = -1;
    DBusMessageIter argomenti;
    dbus()->message_iter_init_append(messaggio, &argomenti);
    DBusMessageIter azioni;
    DBusMessageIter suggerimenti;
    // The chain stops at the first append that fails and reports false, so a half-built message is
    // never sent.
    return dbus()->message_iter_append_basic(&argomenti, DBUS_TYPE_STRING, &applicazione) &&
           dbus()->message_iter_append_basic(&argomenti, DBUS_TYPE_UINT32, &sostituisce) &&
           dbus()->message_iter_append_basic(&argomenti, DBUS_TYPE_STRING, &icona) &&
           dbus()->message_iter_append_basic(&argomenti, DBUS_TYPE_STRING, &sommario) &&
           dbus()->message_iter_append_basic(&argomenti, DBUS_TYPE_STRING, &testo) &&
           dbus()->message_iter_open_container(&argomenti, DBUS_TYPE_ARRAY, "s", &azioni) &&
           dbus()->message_iter_close_container(&argomenti, &azioni) &&
           dbus()->message_iter_open_container(&argomenti, DBUS_TYPE_ARRAY, "{sv}",
                                               &suggerimenti) &&
           dbus()->message_iter_close_container(&argomenti, &suggerimenti) &&
           dbus()->message_iter_append_basic(&argomenti, DBUS_TYPE_INT32, &scadenza);
}

}  // namespace

// Returns true only when a method reply arrives within the wait. A missing library, no bus, a
// failed build, an error reply or a timeout all give false, and both messages are released by
// their deleters.
bool invia_notifica(const std::string& titolo, const std::string& corpo) {
    if (dbus() == nullptr) return false;
    const Connessione bus = apri_bus();
    if (!bus) return false;
    const Messaggio chiamata(dbus()->message_new_method_call(
        "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "org.freedesktop.Notifications", "Notify"));
    if (!chiamata || !aggiungi_argomenti(chiamata.get(), titolo, corpo)) return false;
    DBusError errore;
    dbus()->error_init(&errore);
    const Messaggio risposta(dbus()->connection_send_with_reply_and_block(
        bus.get(), chiamata.get(), ATTESA_RISPOSTA_MS, &errore));
    // The error details are freed unread, since only the reply's presence decides the result.
    dbus()->error_free(&errore);
    return risposta != nullptr;
}

}  // namespace quirenza::cli
