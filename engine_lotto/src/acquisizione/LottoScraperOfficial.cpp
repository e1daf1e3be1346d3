// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/acquisizione/LottoScraperOfficial.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "acquisizione/download_https.h"
#include "acquisizione/importazione_estrazioni.h"
#include "acquisizione/tabella_sql_scaricamento.h"
#include "acquisizione/zip_memoria.h"
#include "archivio/righe_archivio.h"
#include "archivio/tabella_sql_estrazioni.h"
#include "db/database.h"
#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/percorsi.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "impostazioni_build.h"

namespace quirenza {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> indirizzi_ufficiali() {
    std::vector<std::string> indirizzi;
    for (const char* host : impostazioni::ARCHIVIO_HOSTS) {
        indirizzi.push_back(std::string("https://") + host +
                            "/STORICO_ESTRAZIONI_LOTTO/storico.zip");
    }
    return indirizzi;
}

}  // namespace

// Built once during static initialisation, from the build settings. ZIP_URL on the next line reads
// its first element, and static members defined in one translation unit are initialised in order
// of definition, so this one must come first.
const std::vector<std::string> LottoScraperOfficial::INDIRIZZI_ARCHIVIO = indirizzi_ufficiali();
const std::string LottoScraperOfficial::ZIP_URL = INDIRIZZI_ARCHIVIO.front();

namespace {

// An unset variable and one set to the empty string are treated alike: both give nothing, so the
// caller keeps its default.
std::optional<std::string> variabile_ambiente(const char* nome) {
    const char* valore = std::getenv(nome);
    if (valore == nullptr || *valore == '\0') return std::nullopt;
    return std::string(valore);
}

// Accepts only a whole positive decimal integer that fits in int. "25" gives 25 seconds; "25s"
// fails the end check, " 25" fails the parse, "0" and "-3" fail the lower bound, and values past
// int's range make from_chars report an error.
std::optional<std::chrono::seconds> secondi(std::string_view testo) {
    int valore = 0;
    const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
    if (errore != std::errc{} || fine != testo.data() + testo.size() || valore < 1) {
        return std::nullopt;
    }
    return std::chrono::seconds(valore);
}

void stampa_errore_sync(std::string_view descrizione) {
    std::cout << "❌ [Quirenza Sync] Errore sync archivio: " << descrizione << std::endl;
}

// An explicit path wins. Otherwise the user's data path is used, and when that is empty too a
// runtime_error is thrown, which importa turns into an Errore.
std::string percorso_database(const std::string& db_path) {
    if (!db_path.empty()) return db_path;
    if (DB_PATH().empty()) throw std::runtime_error("cartella dati dell'utente non disponibile");
    return DB_PATH();
}

// The archive's text, read from its start each time it is called: `pezzo` receives the bytes
// in order. False when the archive holds no text entry.
using SorgenteTesto = std::function<bool(const std::function<void(std::string_view)>& pezzo)>;

// Decoding needs the whole text: it is UTF-8 only when every byte of it is.
struct ControlloTesto {
    // Whether the source reported a text entry at all.
    bool trovato = false;
    // Stays true until a piece with at least one byte arrives.
    bool vuoto = true;
    // The verdict of the UTF-8 check over all the bytes together; it starts true.
    bool utf8 = true;
};

// An archive ready to be read, with where it came from.
struct ArchivioAperto {
    // May be called more than once: once by controlla_testo and again by scrivi_archivio, each
    // time from the start.
    SorgenteTesto sorgente;
    ControlloTesto testo;
    std::string indirizzo;  // a download's address; empty for a file
    // What the server sent about this copy; it is saved after a successful import so that the next
    // download to the same address can be conditional.
    acquisizione::ValidatoriArchivio validatori;
    // The failure messages of the addresses tried before the one that answered.
    std::vector<std::string> indirizzi_non_riusciti;
    // Set when the server answered 304 to a conditional request; sorgente and testo are then left
    // empty.
    bool non_modificato = false;
};

// Reads the whole text once, only to learn whether it exists, whether it has any byte and whether
// it is valid UTF-8. scrivi_archivio needs that verdict before its own reading, because it picks
// the decoding for every piece from it.
ControlloTesto controlla_testo(const SorgenteTesto& sorgente) {
    acquisizione::ControlloUtf8 controllo;
    ControlloTesto esito;
    esito.trovato = sorgente([&](std::string_view pezzo) {
        if (!pezzo.empty()) esito.vuoto = false;
        controllo.aggiungi(pezzo);
    });
    esito.utf8 = controllo.concludi();
    return esito;
}

// Reads the text line by line and stores its draws in one transaction, batch after batch.
RisultatoImportazione scrivi_archivio(const ArchivioAperto& archivio, const std::string& percorso,
                                      bool solo_incrementale) {
    db::Connessione connessione(percorso, db::ATTESA_IMPORTAZIONE);
    // A page cache large enough for the whole archive keeps the pages of this transaction in
    // memory until the commit writes them once; the commit stays as durable as ever.
    connessione.esegui("PRAGMA cache_size = -65536");
    // Today's local date is taken once and handed to the importer, so every line of this import is
    // judged against the same day.
    const std::string oggi = data_locale_oggi();
    // The commit below is the only one. A throw anywhere between here and there leaves it
    // unreached.
    db::Transazione transazione(connessione);
    archivio::prepara_tabella_estrazioni(connessione);
    acquisizione::ImportazioneEstrazioni importazione(connessione, solo_incrementale, oggi);
    // Pieces of text go in, and lines come out to the importer's leggi_riga.
    archivio::DivisioneRighe righe(
        [&importazione](std::string_view riga) { importazione.leggi_riga(riga); });
    archivio.sorgente([&](std::string_view pezzo) {
        // Text that failed the UTF-8 check is converted from Latin-1 piece by piece. The verdict
        // comes from the earlier full reading, since a single piece cannot show it.
        if (archivio.testo.utf8) {
            righe.aggiungi(pezzo);
        } else {
            righe.aggiungi(acquisizione::da_latin1(pezzo));
        }
    });
    righe.concludi();
    if (!importazione.qualcosa_letto()) {
        // Not one line with a date, a wheel and five numbers: not a draw archive at all.
        throw std::runtime_error("l'archivio non contiene nessuna riga di estrazione leggibile");
    }
    RisultatoImportazione risultato = importazione.concludi();
    // Validators are saved only for a download, since a file leaves indirizzo empty. They are
    // saved in the same transaction, so they are stored only together with the draws they
    // describe.
    if (!archivio.indirizzo.empty()) {
        acquisizione::salva_validatori(connessione, archivio.indirizzo, archivio.validatori);
    }
    transazione.commit();
    // The address and the earlier failures are copied in after concludi, which is not given them.
    risultato.indirizzo = archivio.indirizzo;
    risultato.indirizzi_non_riusciti = archivio.indirizzi_non_riusciti;
    return risultato;
}

// The import once the archive can be read. Every failure, whatever its kind, ends here.
Esito<RisultatoImportazione> importa(
    const std::function<ArchivioAperto(const std::string& percorso)>& apri,
    const std::string& db_path, bool solo_incrementale) {
    // Collects the message from the two general catch clauses, so that they share one print and
    // one return.
    std::string descrizione;
    try {
        // Resolved inside the try, so that a missing data folder also ends as an Errore.
        const std::string percorso = percorso_database(db_path);
        const ArchivioAperto archivio = apri(percorso);
        // A 304 ends here: nothing is written, the cache is not reloaded and the leaderboard is
        // not recomputed.
        if (archivio.non_modificato) {
            RisultatoImportazione invariato;
            invariato.non_modificato = true;
            invariato.indirizzo = archivio.indirizzo;
            invariato.indirizzi_non_riusciti = archivio.indirizzi_non_riusciti;
            return invariato;
        }
        // Only a file can reach this without text, because scarica_da throws when a download has
        // none. The result then reports that no text was found, without an error.
        if (!archivio.testo.trovato || archivio.testo.vuoto) {
            RisultatoImportazione vuoto;
            vuoto.testo_trovato = false;
            return vuoto;
        }
        RisultatoImportazione risultato = scrivi_archivio(archivio, percorso, solo_incrementale);
        // The cache is reloaded after every write, even one that stored no rows; the leaderboard
        // is recomputed only when rows were written.
        LottoCacheManager().ricarica_cache(percorso);
        if (risultato.righe_scritte > 0) {
            LottoScraperOfficial::_aggiorna_leaderboard_incrementale(percorso);
        }
        return risultato;
    } catch (const acquisizione::DownloadAnnullato& annullato) {
        stampa_errore_sync(annullato.what());
        return Errore{annullato.what(), true};
    } catch (const std::bad_alloc&) {
        descrizione = "memoria insufficiente per leggere l'archivio";
    } catch (const std::exception& e) {
        descrizione = e.what();
    }
    stampa_errore_sync(descrizione);
    return Errore{descrizione};
}

// The text of a ZIP held in memory, inflated anew on each reading.
SorgenteTesto sorgente_zip(std::shared_ptr<const std::string> zip) {
    // The shared pointer lets the returned std::function be copied while the ZIP bytes remain a
    // single copy. Each call reads the entry from the start, as SorgenteTesto requires.
    return [zip = std::move(zip)](const std::function<void(std::string_view)>& pezzo) {
        return acquisizione::leggi_testo_da_zip(*zip, pezzo);
    };
}

// Refuses a missing path, anything that is not a regular file, and a file larger than
// LIMITE_VOCE_ZIP. The message shows the limit in MiB by shifting it right 20 bits; for example,
// 67108864 >> 20 gives 64.
void controlla_file(const fs::path& file) {
    std::error_code errore;
    if (!fs::is_regular_file(file, errore)) {
        throw std::runtime_error("il file " + file.string() + " non esiste o non è un file");
    }
    const auto dimensione = fs::file_size(file, errore);
    if (errore) throw std::runtime_error("impossibile leggere il file " + file.string());
    if (dimensione > acquisizione::LIMITE_VOCE_ZIP) {
        throw std::runtime_error("il file " + file.string() + " supera " +
                                 std::to_string(acquisizione::LIMITE_VOCE_ZIP >> 20) + " MiB");
    }
}

std::ifstream apri_file(const fs::path& file) {
    std::ifstream ingresso(file, std::ios::binary);
    if (!ingresso) throw std::runtime_error("impossibile leggere il file " + file.string());
    return ingresso;
}

// Reads the whole file into memory for the ZIP reader; controlla_file has already bounded its
// size.
std::string leggi_file(const fs::path& file) {
    std::ifstream ingresso = apri_file(file);
    std::string contenuto(static_cast<std::size_t>(fs::file_size(file)), '\0');
    if (!ingresso.read(contenuto.data(), static_cast<std::streamsize>(contenuto.size()))) {
        throw std::runtime_error("impossibile leggere il file " + file.string());
    }
    return contenuto;
}

// A plain text archive read from disk in blocks, never whole.
SorgenteTesto sorgente_file(fs::path file) {
    // Each call reopens the file and reads it from the start in blocks of 1 << 20 bytes (1 MiB),
    // so both readings of the source see the entire text.
    return [file = std::move(file)](const std::function<void(std::string_view)>& pezzo) {
        std::ifstream ingresso = apri_file(file);
        std::vector<char> blocco(std::size_t{1} << 20);
        // The last, short read sets eof and fail, but gcount still reports its bytes, and they are
        // passed on before the loop test stops it.
        while (ingresso) {
            ingresso.read(blocco.data(), static_cast<std::streamsize>(blocco.size()));
            const auto letti = static_cast<std::size_t>(ingresso.gcount());
            if (letti > 0) pezzo(std::string_view(blocco.data(), letti));
        }
        // Only badbit counts as a read error; eof together with fail after the last block is the
        // normal end.
        if (ingresso.bad())
            throw std::runtime_error("impossibile leggere il file " + file.string());
        // A plain file always counts as a text entry found, even when it is empty.
        return true;
    };
}

// Reads up to four bytes, so a ZIP without the .zip extension is still recognised. A shorter file
// passes fewer bytes to sembra_zip.
bool inizia_come_zip(const fs::path& file) {
    std::array<char, 4> inizio{};
    std::ifstream ingresso = apri_file(file);
    ingresso.read(inizio.data(), inizio.size());
    return acquisizione::sembra_zip(
        std::string_view(inizio.data(), static_cast<std::size_t>(ingresso.gcount())));
}

// Lowercases ASCII letters only, so ".ZIP" and ".Zip" both match ".zip".
bool estensione_zip(const fs::path& file) {
    std::string estensione = file.extension().string();
    for (char& c : estensione)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return estensione == ".zip";
}

// What the server said of the archive last imported from `indirizzo`; nothing before the
// first import into this file.
acquisizione::ValidatoriArchivio validatori_salvati(const std::string& percorso,
                                                    const std::string& indirizzo) {
    std::error_code errore;
    // No database file means no earlier import. The validators are empty, the download is
    // unconditional, and no file is created here.
    if (!fs::exists(percorso, errore)) return {};
    const db::Connessione connessione(percorso, db::ATTESA_IMPORTAZIONE,
                                      db::Apertura::SoloSeEsiste);
    return acquisizione::leggi_validatori(connessione, indirizzo);
}

// One address: the archive it gives, or why it gives none (a std::runtime_error).
ArchivioAperto scarica_da(const std::string& indirizzo,
                          const ImpostazioniScaricamento& impostazioni,
                          const acquisizione::ValidatoriArchivio& gia_ricevuto) {
    acquisizione::RispostaHttps risposta =
        acquisizione::scarica_https({.url = indirizzo,
                                     .ca_bundle = impostazioni.ca_bundle,
                                     .attesa = impostazioni.attesa,
                                     .avanzamento = impostazioni.avanzamento,
                                     .gia_ricevuto = gia_ricevuto});
    ArchivioAperto archivio;
    archivio.indirizzo = indirizzo;
    archivio.non_modificato = risposta.non_modificato;
    // On 304 there is no body to read, and the stored validators remain as they were.
    if (archivio.non_modificato) return archivio;
    archivio.validatori = std::move(risposta.validatori);
    archivio.sorgente =
        sorgente_zip(std::make_shared<const std::string>(std::move(risposta.corpo)));
    // Checking right away makes an address that serves a ZIP without text count as a failure, so
    // the next address is tried.
    archivio.testo = controlla_testo(archivio.sorgente);
    if (!archivio.testo.trovato || archivio.testo.vuoto) {
        throw std::runtime_error("l'archivio scaricato da " + indirizzo +
                                 " non contiene estrazioni da leggere");
    }
    return archivio;
}

// A single reason is returned as it is. Several are joined with "; " after a heading, giving
// "heading: a; b".
std::string motivo_senza_archivio(const std::vector<std::string>& motivi) {
    if (motivi.size() == 1) return motivi.front();
    std::string testo = "nessun indirizzo ufficiale ha fornito l'archivio: ";
    for (std::size_t i = 0; i < motivi.size(); ++i) {
        testo += (i > 0 ? "; " : "") + motivi[i];
    }
    return testo;
}

// Each address in turn until one gives an archive (or says the one held is current); a
// download stopped by the user stops them all.
ArchivioAperto scarica_da_uno_degli_indirizzi(const ImpostazioniScaricamento& impostazioni,
                                              const std::string& percorso, bool condizionale) {
    std::vector<std::string> motivi;
    for (const std::string& indirizzo : impostazioni.indirizzi) {
        try {
            // Validators are looked up per address, because each is stored under its own address.
            // When condizionale is false, the request is unconditional.
            const auto gia_ricevuto = condizionale ? validatori_salvati(percorso, indirizzo)
                                                   : acquisizione::ValidatoriArchivio{};
            ArchivioAperto archivio = scarica_da(indirizzo, impostazioni, gia_ricevuto);
            // The reasons from the addresses that failed before this one travel with the archive
            // into the result.
            archivio.indirizzi_non_riusciti = motivi;
            return archivio;
        } catch (const acquisizione::DownloadAnnullato&) {
            throw;
        } catch (const db::ErroreDatabase&) {
            throw;
        } catch (const std::runtime_error& e) {
            // Any other runtime_error marks only this address as failed.
            motivi.emplace_back(e.what());
        }
    }
    // Reasons are missing only when the address list is empty.
    if (motivi.empty()) throw std::runtime_error("nessun indirizzo da cui scaricare l'archivio");
    throw std::runtime_error(motivo_senza_archivio(motivi));
}

}  // namespace

// The official addresses, no CA bundle of its own, a 25-second wait and no progress callback.
ImpostazioniScaricamento ImpostazioniScaricamento::predefinite() {
    return {.indirizzi = LottoScraperOfficial::INDIRIZZI_ARCHIVIO,
            .ca_bundle = {},
            .attesa = std::chrono::seconds(25),
            .avanzamento = {}};
}

// A URL in the environment replaces the whole list with that single address. A timeout that
// secondi rejects, such as "abc", keeps 25 seconds.
ImpostazioniScaricamento ImpostazioniScaricamento::da_ambiente() {
    ImpostazioniScaricamento impostazioni = predefinite();
    if (auto url = variabile_ambiente("QUIRENZA_ARCHIVIO_URL")) {
        impostazioni.indirizzi = {std::move(*url)};
    }
    if (auto ca = variabile_ambiente("QUIRENZA_CA_BUNDLE")) impostazioni.ca_bundle = std::move(*ca);
    if (const auto testo = variabile_ambiente("QUIRENZA_TIMEOUT_SECONDI")) {
        if (const auto attesa = secondi(*testo)) impostazioni.attesa = *attesa;
    }
    return impostazioni;
}

// Any failure gives an empty UltimeEstrazioni; importa has already printed the error.
UltimeEstrazioni LottoScraperOfficial::scarica_ultime_estrazioni(const std::string& db_path,
                                                                 bool solo_incrementale) {
    auto esito =
        importa_da_web(db_path, solo_incrementale, ImpostazioniScaricamento::da_ambiente());
    if (!esito) return {};
    return std::move(esito.valore().ultime);
}

Esito<RisultatoImportazione> LottoScraperOfficial::importa_da_web(
    const std::string& db_path, bool solo_incrementale,
    const ImpostazioniScaricamento& impostazioni) {
    // solo_incrementale also decides whether the download is conditional.
    const auto scarica = [&](const std::string& percorso) {
        return scarica_da_uno_degli_indirizzi(impostazioni, percorso, solo_incrementale);
    };
    return importa(scarica, db_path, solo_incrementale);
}

Esito<RisultatoImportazione> LottoScraperOfficial::importa_da_file(const fs::path& file,
                                                                   const std::string& db_path,
                                                                   bool solo_incrementale) {
    // The database path is not used when opening a file. A file carries no address and no
    // validators, so none are saved. The ZIP reader is chosen by the extension or by the first
    // bytes.
    const auto apri = [&file](const std::string&) {
        controlla_file(file);
        ArchivioAperto archivio;
        archivio.sorgente =
            estensione_zip(file) || inizia_come_zip(file)
                ? sorgente_zip(std::make_shared<const std::string>(leggi_file(file)))
                : sorgente_file(file);
        archivio.testo = controlla_testo(archivio.sorgente);
        return archivio;
    };
    return importa(apri, db_path, solo_incrementale);
}

std::optional<std::string> LottoScraperOfficial::_parse_date(std::string_view d_raw) {
    return archivio::converti_data(d_raw);
}

void LottoScraperOfficial::_aggiorna_leaderboard_incrementale(const std::string& target_db) {
    // The stored draws changed, so every figure of the leaderboard is recomputed from them; a
    // failure, or an archive still too short, leaves the table as the recomputation left it.
    (void)ricalcola_leaderboard(percorso_database(target_db));
}

}  // namespace quirenza
