/*
 * Imports the draw archive into the SQLite database, either downloaded or read from a local file.
 * Both public entry points build a reader closure and pass it to importa, which resolves the
 * database path, gets the raw text (the first text entry of a ZIP, or the file as it is), decodes
 * it as UTF-8 or Latin-1, parses it against an optional cutoff date, writes the accepted records
 * in one transaction, reloads the cache and, when rows were written, recomputes the leaderboard.
 * Failures of every kind are printed and returned as an Errore, with a cancelled download flagged
 * apart. Download settings start from defaults that environment variables can override.
 */
#include "engine_lotto/archivio/LottoScraperOfficial.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <new>
#include <span>
#include <stdexcept>
#include <system_error>

#include "archivio/download_https.h"
#include "archivio/righe_archivio.h"
#include "archivio/tabella_sql_estrazioni.h"
#include "archivio/zip_memoria.h"
#include "db/database.h"
#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/percorsi.h"
#include "engine_lotto/statistiche/RicalcoloLeaderboard.h"
#include "impostazioni_build.h"

namespace quirenza {

namespace fs = std::filesystem;

// Built from the build-time host; it is the default download address, which QUIRENZA_ARCHIVIO_URL
// can replace.
const std::string LottoScraperOfficial::ZIP_URL =
    std::string("https://") + impostazioni::ARCHIVIO_HOST + "/STORICO_ESTRAZIONI_LOTTO/storico.zip";

// Wheel spellings to their canonical names: both "RM" and "RO" give Roma, both "NZ" and "RN" give
// Nazionale, so 24 keys name 11 wheels.
const std::array<std::pair<std::string_view, std::string_view>, 24>
    LottoScraperOfficial::RUOTE_STANDARDIZED = {{
        {"BARI", "Bari"},         {"BA", "Bari"},
        {"CAGLIARI", "Cagliari"}, {"CA", "Cagliari"},
        {"FIRENZE", "Firenze"},   {"FI", "Firenze"},
        {"GENOVA", "Genova"},     {"GE", "Genova"},
        {"MILANO", "Milano"},     {"MI", "Milano"},
        {"NAPOLI", "Napoli"},     {"NA", "Napoli"},
        {"PALERMO", "Palermo"},   {"PA", "Palermo"},
        {"ROMA", "Roma"},         {"RM", "Roma"},
        {"RO", "Roma"},           {"TORINO", "Torino"},
        {"TO", "Torino"},         {"VENEZIA", "Venezia"},
        {"VE", "Venezia"},        {"NAZIONALE", "Nazionale"},
        {"NZ", "Nazionale"},      {"RN", "Nazionale"},
    }};

namespace {

// The cutoff used when the table has no stored date yet, so an incremental import into an empty
// table still has one.
constexpr std::string_view SOGLIA_PIU_ANTICA = "1871-01-01";

// An unset and an empty variable are treated alike, so the default stays in both cases.
std::optional<std::string> variabile_ambiente(const char* nome) {
    const char* valore = std::getenv(nome);
    if (valore == nullptr || *valore == '\0') return std::nullopt;
    return std::string(valore);
}

// The whole text must be a positive int: "25" gives 25 seconds, while "0", "-3", " 25", "25s" or
// an overflowing value give nullopt and the default wait stays.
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

// An explicit path wins; otherwise DB_PATH(), and its absence throws, which importa turns into an
// Errore.
std::string percorso_database(const std::string& db_path) {
    if (!db_path.empty()) return db_path;
    if (DB_PATH().empty()) throw std::runtime_error("cartella dati dell'utente non disponibile");
    return DB_PATH();
}

// One step reads the single row of the maximum; a NULL maximum reads as empty and falls back to
// the oldest cutoff.
std::string soglia_incrementale(const db::Connessione& connessione) {
    db::Istruzione massimo = archivio::data_massima_memorizzata(connessione);
    massimo.passo();
    std::string soglia = massimo.testo(0);  // empty for NULL too
    return soglia.empty() ? std::string(SOGLIA_PIU_ANTICA) : soglia;
}

// Every record in one transaction, in file order: a later line with the same date and wheel
// replaces an earlier one.
void scrivi_record(db::Connessione& connessione,
                   std::span<const archivio::RecordEstrazione> record) {
    // A page cache large enough for the whole archive keeps the pages of this transaction in
    // memory until the commit writes them once; the commit stays as durable as ever.
    connessione.esegui("PRAGMA cache_size = -65536");
    // The commit runs only when every record was written; an exception skips it.
    db::Transazione transazione(connessione);
    archivio::scrivi_estrazioni(connessione, record);
    transazione.commit();
}

// Reads the text against the stored cutoff and writes what it accepted in one transaction.
RisultatoImportazione scrivi_archivio(std::string_view testo, const std::string& percorso,
                                      bool solo_incrementale) {
    db::Connessione connessione(percorso, db::ATTESA_IMPORTAZIONE);
    // The table is created before the cutoff query so that a new database can answer it.
    archivio::crea_tabella_estrazioni(connessione);
    // A full import passes no cutoff, so leggi_archivio keeps every line.
    const std::optional<std::string> soglia =
        solo_incrementale ? std::optional(soglia_incrementale(connessione)) : std::nullopt;
    archivio::LetturaArchivio lettura = archivio::leggi_archivio(testo, soglia);
    if (lettura.record.empty() && lettura.righe_fino_alla_soglia == 0) {
        // Not one line with a date, a wheel and five numbers: not a draw archive at all.
        throw std::runtime_error("l'archivio non contiene nessuna riga di estrazione leggibile");
    }
    // An archive read in incremental mode with nothing newer than the cutoff writes nothing and
    // still succeeds with zero rows written.
    if (!lettura.record.empty()) scrivi_record(connessione, lettura.record);
    return {std::move(lettura.ultime), lettura.record.size(), lettura.righe_fino_alla_soglia, true};
}

// The import once the archive's bytes are known: `leggi_testo` gives the raw text, or nothing
// when the archive holds no text entry. Every failure, whatever its kind, ends here.
template <class LeggiTesto>
Esito<RisultatoImportazione> importa(LeggiTesto&& leggi_testo, const std::string& db_path,
                                     bool solo_incrementale) {
    // Filled by the two generic handlers below; the success and cancellation paths return before
    // it is used.
    std::string descrizione;
    try {
        const std::string percorso = percorso_database(db_path);
        // The reader runs inside the try, so download, size and ZIP errors all reach the handlers
        // below.
        std::optional<std::string> grezzo = leggi_testo();
        const std::string testo =
            grezzo ? archivio::decodifica_testo(std::move(*grezzo)) : std::string();
        // No text entry or empty text: a result flagged false, with nothing written and the cache
        // untouched, not an error.
        if (testo.empty()) return RisultatoImportazione{{}, 0, 0, false};

        RisultatoImportazione risultato = scrivi_archivio(testo, percorso, solo_incrementale);
        // The cache is reloaded even when no row was written.
        LottoCacheManager().ricarica_cache(percorso);
        if (risultato.righe_scritte > 0) {
            LottoScraperOfficial::_aggiorna_leaderboard_incrementale(percorso);
        }
        return risultato;
    } catch (const archivio::DownloadAnnullato& annullato) {
        stampa_errore_sync(annullato.what());
        return Errore{annullato.what(), true};
    } catch (const std::bad_alloc&) {
        // An out-of-memory failure gets an Italian description like every other failure.
        descrizione = "memoria insufficiente per leggere l'archivio";
    } catch (const std::exception& e) {
        descrizione = e.what();
    }
    stampa_errore_sync(descrizione);
    return Errore{descrizione};
}

std::string leggi_file(const fs::path& file) {
    std::error_code errore;
    // The error_code overload returns false on failure too, so a missing path, a directory or an
    // unreadable entry share one message.
    if (!fs::is_regular_file(file, errore)) {
        throw std::runtime_error("il file " + file.string() + " non esiste o non è un file");
    }
    const auto dimensione = fs::file_size(file, errore);
    if (errore) throw std::runtime_error("impossibile leggere il file " + file.string());
    // The same limit as an inflated ZIP entry, so a plain text file cannot be larger than an entry
    // could be.
    if (dimensione > archivio::LIMITE_VOCE_ZIP) {
        throw std::runtime_error("il file " + file.string() + " supera " +
                                 std::to_string(archivio::LIMITE_VOCE_ZIP >> 20) + " MiB");
    }
    std::string contenuto(dimensione, '\0');
    std::ifstream ingresso(file, std::ios::binary);
    // The string is sized first and then filled; a short read fails.
    if (!ingresso.read(contenuto.data(), static_cast<std::streamsize>(contenuto.size()))) {
        throw std::runtime_error("impossibile leggere il file " + file.string());
    }
    return contenuto;
}

bool estensione_zip(const fs::path& file) {
    std::string estensione = file.extension().string();
    // Only ASCII letters are lowered, so "STORICO.ZIP" counts as a ZIP.
    for (char& c : estensione)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return estensione == ".zip";
}

}  // namespace

ImpostazioniScaricamento ImpostazioniScaricamento::predefinite() {
    // No CA bundle, a 25-second wait and no progress callback.
    return {.url = LottoScraperOfficial::ZIP_URL,
            .ca_bundle = {},
            .attesa = std::chrono::seconds(25),
            .avanzamento = {}};
}

// Each variable overrides its setting independently; an invalid timeout keeps the 25 seconds.
ImpostazioniScaricamento ImpostazioniScaricamento::da_ambiente() {
    ImpostazioniScaricamento impostazioni = predefinite();
    if (auto url = variabile_ambiente("QUIRENZA_ARCHIVIO_URL")) impostazioni.url = std::move(*url);
    if (auto ca = variabile_ambiente("QUIRENZA_CA_BUNDLE")) impostazioni.ca_bundle = std::move(*ca);
    if (const auto testo = variabile_ambiente("QUIRENZA_TIMEOUT_SECONDI")) {
        if (const auto attesa = secondi(*testo)) impostazioni.attesa = *attesa;
    }
    return impostazioni;
}

UltimeEstrazioni LottoScraperOfficial::scarica_ultime_estrazioni(const std::string& db_path,
                                                                 bool solo_incrementale) {
    auto esito =
        importa_da_web(db_path, solo_incrementale, ImpostazioniScaricamento::da_ambiente());
    // Any Errore yields an empty UltimeEstrazioni; only the latest draws reach the caller.
    if (!esito) return {};
    return std::move(esito.valore().ultime);
}

Esito<RisultatoImportazione> LottoScraperOfficial::importa_da_web(
    const std::string& db_path, bool solo_incrementale,
    const ImpostazioniScaricamento& impostazioni) {
    // The download runs inside the reader, so its failures become an Errore in importa; the
    // downloaded bytes stay in `zip` until testo_da_zip has copied the text out.
    const auto scarica_e_apri = [&impostazioni] {
        const std::string zip = archivio::scarica_https({.url = impostazioni.url,
                                                         .ca_bundle = impostazioni.ca_bundle,
                                                         .attesa = impostazioni.attesa,
                                                         .avanzamento = impostazioni.avanzamento});
        return archivio::testo_da_zip(zip);
    };
    return importa(scarica_e_apri, db_path, solo_incrementale);
}

Esito<RisultatoImportazione> LottoScraperOfficial::importa_da_file(const fs::path& file,
                                                                   const std::string& db_path,
                                                                   bool solo_incrementale) {
    const auto leggi = [&file]() -> std::optional<std::string> {
        std::string contenuto = leggi_file(file);
        // A ZIP is recognised by its extension or its leading bytes, so a renamed archive is still
        // opened; any other file is the text itself, and a ".zip" without valid ZIP bytes throws.
        if (estensione_zip(file) || archivio::sembra_zip(contenuto)) {
            return archivio::testo_da_zip(contenuto);
        }
        return contenuto;
    };
    return importa(leggi, db_path, solo_incrementale);
}

std::optional<std::string> LottoScraperOfficial::_parse_date(std::string_view d_raw) {
    return archivio::converti_data(d_raw);
}

// percorso_database resolves an empty target to DB_PATH() the same way the import does.
void LottoScraperOfficial::_aggiorna_leaderboard_incrementale(const std::string& target_db) {
    // The stored draws changed, so every figure of the leaderboard is recomputed from them; a
    // failure, or an archive still too short, leaves the table as the recomputation left it.
    (void)ricalcola_leaderboard(percorso_database(target_db));
}

}  // namespace quirenza
