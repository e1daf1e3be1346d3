// SPDX-License-Identifier: GPL-3.0-or-later
#include "acquisizione/download_https.h"

#include <cstdint>
#include <memory>
#include <stdexcept>

#include <curl/curl.h>

#include "acquisizione/librerie_di_rete.h"

namespace quirenza::acquisizione {

namespace {

// However slowly the server trickles bytes, the transfer ends by then.
constexpr long DURATA_MASSIMA_SECONDI = 600;

// A deleter, so the easy handle is cleaned up on every exit, including a throw.
struct ChiudiCurl {
    void operator()(CURL* curl) const { libcurl().easy_cleanup(curl); }
};

struct ChiudiIntestazioni {
    void operator()(curl_slist* elenco) const { libcurl().slist_free_all(elenco); }
};
using Intestazioni = std::unique_ptr<curl_slist, ChiudiIntestazioni>;

// HTTP "Not Modified".
constexpr long STATO_NON_MODIFICATO = 304;

struct Ricezione {
    std::string corpo;
    // The most bytes the body may reach; corpo never grows past it.
    std::size_t limite;
    bool oltre_limite = false;
    const AvanzamentoScaricamento* avanzamento = nullptr;
    bool annullato = false;
};

// Passes the received and expected byte counts to the callback. When it answers false, annullato
// is set and a non-zero value is returned, so libcurl aborts; scarica_https then throws
// DownloadAnnullato instead of reporting a network error.
int avanza(void* utente, curl_off_t attesi, curl_off_t ricevuti, curl_off_t, curl_off_t) {
    auto& ricezione = *static_cast<Ricezione*>(utente);
    if ((*ricezione.avanzamento)(static_cast<std::uint64_t>(ricevuti),
                                 static_cast<std::uint64_t>(attesi))) {
        return 0;
    }
    ricezione.annullato = true;
    return 1;  // makes libcurl abort the transfer
}

// Accepts a chunk only if it fits the room left. Comparing with limite minus size cannot overflow,
// because size never exceeds limite. With a limit of 100, a body of 90 bytes and a chunk of 20,
// the chunk is refused. libcurl then fails the transfer, and descrivi reports the size.
std::size_t ricevi(char* dati, std::size_t dimensione, std::size_t quanti, void* utente) {
    auto& ricezione = *static_cast<Ricezione*>(utente);
    const std::size_t byte = dimensione * quanti;
    if (byte > ricezione.limite - ricezione.corpo.size()) {
        ricezione.oltre_limite = true;
        return 0;  // makes libcurl abort the transfer
    }
    ricezione.corpo.append(dati, byte);
    return byte;
}

// The first option that libcurl refuses throws, with libcurl's own message.
template <class Valore>
void imposta(CURL* curl, CURLoption opzione, Valore valore) {
    if (const CURLcode esito = libcurl().easy_setopt(curl, opzione, valore); esito != CURLE_OK) {
        throw std::runtime_error(std::string("configurazione del client HTTPS non riuscita (") +
                                 libcurl().easy_strerror(esito) + ")");
    }
}

// If slist_append fails, the old list stays owned by elenco and is freed with it.
void aggiungi_intestazione(Intestazioni& elenco, const std::string& riga) {
    curl_slist* esteso = libcurl().slist_append(elenco.get(), riga.c_str());
    if (esteso == nullptr) throw std::runtime_error("memoria insufficiente per la richiesta HTTPS");
    (void)elenco.release();  // the longer list keeps the old nodes
    elenco.reset(esteso);
}

// If-None-Match and If-Modified-Since from what the server said of the copy already held.
Intestazioni intestazioni_condizionali(const ValidatoriArchivio& gia_ricevuto) {
    Intestazioni elenco;
    if (!gia_ricevuto.etag.empty()) {
        aggiungi_intestazione(elenco, "If-None-Match: " + gia_ricevuto.etag);
    }
    if (!gia_ricevuto.ultima_modifica.empty()) {
        aggiungi_intestazione(elenco, "If-Modified-Since: " + gia_ricevuto.ultima_modifica);
    }
    return elenco;
}

// A header of the last response (after redirects); empty when it sent none.
std::string intestazione_risposta(CURL* curl, const char* nome) {
    curl_header* intestazione = nullptr;
    if (libcurl().easy_header(curl, nome, 0, CURLH_HEADER, -1, &intestazione) != CURLHE_OK)
        return {};
    return intestazione->value;
}

// Both the first request and every redirect are limited to https, and both the peer and the host
// name are verified. A given CA bundle also clears CAPATH, so only that bundle is used. errore
// must outlive the transfer, because libcurl writes into it during perform.
void configura(CURL* curl, const RichiestaHttps& richiesta, Ricezione& ricezione, char* errore) {
    const std::string user_agent(USER_AGENT);
    imposta(curl, CURLOPT_ERRORBUFFER, errore);
    imposta(curl, CURLOPT_URL, richiesta.url.c_str());
    imposta(curl, CURLOPT_PROTOCOLS_STR, "https");
    imposta(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    imposta(curl, CURLOPT_FOLLOWLOCATION, 1L);
    imposta(curl, CURLOPT_MAXREDIRS, 5L);
    imposta(curl, CURLOPT_USERAGENT, user_agent.c_str());  // libcurl keeps its own copy
    imposta(curl, CURLOPT_NOSIGNAL, 1L);                   // called from worker threads
    imposta(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(richiesta.attesa.count()));
    // A server silent for the whole wait (under one byte a second) counts as a time-out.
    imposta(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    imposta(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(richiesta.attesa.count()));
    imposta(curl, CURLOPT_TIMEOUT, DURATA_MASSIMA_SECONDI);
    imposta(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    imposta(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!richiesta.ca_bundle.empty()) {
        imposta(curl, CURLOPT_CAINFO, richiesta.ca_bundle.c_str());
        imposta(curl, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    imposta(curl, CURLOPT_WRITEFUNCTION, &ricevi);
    imposta(curl, CURLOPT_WRITEDATA, &ricezione);
    // The progress callback is installed only when one is set; NOPROGRESS 0 is what makes libcurl
    // call it.
    if (ricezione.avanzamento != nullptr && *ricezione.avanzamento) {
        imposta(curl, CURLOPT_XFERINFOFUNCTION, &avanza);
        imposta(curl, CURLOPT_XFERINFODATA, &ricezione);
        imposta(curl, CURLOPT_NOPROGRESS, 0L);
    }
}

// The size check comes first, because a refusal by ricevi reaches here as a plain write error.
// libcurl's error buffer is preferred over the generic text for the code.
std::string descrivi(CURLcode esito, const Ricezione& ricezione, const char* errore,
                     const RichiestaHttps& richiesta) {
    if (ricezione.oltre_limite) {
        return "l'archivio scaricato supera " + std::to_string(ricezione.limite >> 20) + " MiB";
    }
    const std::string dettaglio = errore[0] != '\0' ? errore : libcurl().easy_strerror(esito);
    switch (esito) {
        case CURLE_OPERATION_TIMEDOUT:
            return "tempo scaduto: il server non ha risposto entro " +
                   std::to_string(richiesta.attesa.count()) + " secondi (" + dettaglio + ")";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "l'archivio si scarica solo via HTTPS (anche dopo un reindirizzamento): " +
                   richiesta.url;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
            return "certificato del server non valido: il collegamento non è sicuro e l'archivio "
                   "non è stato scaricato (" +
                   dettaglio + ")";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "download non riuscito da " + richiesta.url +
                   ": server non trovato, verificare la connessione a Internet (" + dettaglio + ")";
        case CURLE_COULDNT_CONNECT:
            return "download non riuscito da " + richiesta.url +
                   ": collegamento al server non riuscito, verificare la connessione a Internet (" +
                   dettaglio + ")";
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            return "download non riuscito da " + richiesta.url +
                   ": il collegamento si è interrotto prima della fine, riprovare più tardi (" +
                   dettaglio + ")";
        case CURLE_TOO_MANY_REDIRECTS:
            return "download non riuscito da " + richiesta.url +
                   ": il server rimanda ad altri indirizzi senza fine (" + dettaglio + ")";
        default:
            return "download non riuscito da " + richiesta.url + ": errore di rete o del server (" +
                   dettaglio + ")";
    }
}

}  // namespace

RispostaHttps scarica_https(const RichiestaHttps& richiesta) {
    // The order is fixed: init, configure, conditional headers, perform, then the checks.
    const std::unique_ptr<CURL, ChiudiCurl> curl(libcurl().easy_init());
    if (!curl) throw std::runtime_error("impossibile avviare il client HTTPS");

    char errore[CURL_ERROR_SIZE] = {};
    Ricezione ricezione{.corpo = {},
                        .limite = richiesta.limite_corpo,
                        .oltre_limite = false,
                        .avanzamento = &richiesta.avanzamento,
                        .annullato = false};
    configura(curl.get(), richiesta, ricezione, errore);
    const Intestazioni condizionali = intestazioni_condizionali(richiesta.gia_ricevuto);
    // condizionali lives until the function returns, so it outlasts perform; libcurl uses the
    // header list without copying it.
    if (condizionali) imposta(curl.get(), CURLOPT_HTTPHEADER, condizionali.get());
    const CURLcode esito = libcurl().easy_perform(curl.get());
    // Checked before esito, because an abort from avanza also makes perform return an error code.
    if (ricezione.annullato) throw DownloadAnnullato();
    if (esito != CURLE_OK) throw std::runtime_error(descrivi(esito, ricezione, errore, richiesta));

    long stato = 0;
    libcurl().easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &stato);
    // Any status from 400 up is an error; redirects have already been followed.
    if (stato >= 400) {
        throw std::runtime_error("il server ha risposto con lo stato HTTP " +
                                 std::to_string(stato) + " per " + richiesta.url);
    }
    // A 304 counts as "not modified" only when conditional headers were sent. The validators come
    // from the final response.
    return {.non_modificato = condizionali && stato == STATO_NON_MODIFICATO,
            .corpo = std::move(ricezione.corpo),
            .validatori = {.etag = intestazione_risposta(curl.get(), "ETag"),
                           .ultima_modifica = intestazione_risposta(curl.get(), "Last-Modified")}};
}

}  // namespace quirenza::acquisizione
