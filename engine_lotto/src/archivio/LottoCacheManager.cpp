// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/archivio/LottoCacheManager.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "archivio/filtro_estrazioni.h"
#include "archivio/mai_distrutto.h"
#include "archivio/tabella_sql_estrazioni.h"
#include "db/database.h"
#include "engine_lotto/ruota.h"

namespace quirenza {

namespace {

// What identifies one state of a database file: any committed write changes the size, the
// modification time or SQLite's file change counter (header bytes 24..27).
struct Impronta {
    std::string percorso;
    dev_t dispositivo = 0;
    ino_t inode = 0;
    off_t dimensione = 0;
    std::int64_t mtime_ns = 0;
    std::uint32_t contatore_modifiche = 0;
    bool operator==(const Impronta&) const = default;
};

std::optional<Impronta> impronta_di(const std::string& percorso) {
    struct stat info {};
    if (::stat(percorso.c_str(), &info) != 0) return std::nullopt;
    Impronta impronta{percorso,
                      info.st_dev,
                      info.st_ino,
                      info.st_size,
                      info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec,
                      0};
    std::ifstream file(percorso, std::ios::binary);
    unsigned char intestazione[28] = {};
    if (file.read(reinterpret_cast<char*>(intestazione), sizeof intestazione)) {
        impronta.contatore_modifiche = (std::uint32_t{intestazione[24]} << 24) |
                                       (std::uint32_t{intestazione[25]} << 16) |
                                       (std::uint32_t{intestazione[26]} << 8) | intestazione[27];
    }
    return impronta;
}

struct StatoCache {
    std::mutex mutex;
    std::unordered_map<Ruota, StoricoCondiviso> mappa;
    std::optional<Impronta> ultima_ricarica_completa;
    std::atomic<std::uint64_t> ricariche{0};
};

StatoCache& stato() {
    static MaiDistrutto<StatoCache> istanza;
    return *istanza;
}

}  // namespace

namespace {

using Storici = std::array<Storico, RUOTE.size()>;

// The wheel whose name a stored `ruota` matches the way SQLite's LOWER(TRIM(ruota)) compares:
// spaces around it dropped, ASCII letters in any case. Read in place, without a copy.
std::optional<std::size_t> ruota_memorizzata(std::string_view testo) {
    const auto inizio = testo.find_first_not_of(' ');
    if (inizio == std::string_view::npos) return std::nullopt;
    testo = testo.substr(inizio, testo.find_last_not_of(' ') - inizio + 1);
    for (std::size_t i = 0; i < RUOTE.size(); ++i) {
        const std::string_view nome = RUOTE[i];
        if (nome.size() != testo.size()) continue;
        bool uguale = true;
        for (std::size_t k = 0; k < nome.size() && uguale; ++k) {
            const char c = testo[k];
            const char minuscola = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            const char attesa =
                nome[k] >= 'A' && nome[k] <= 'Z' ? static_cast<char>(nome[k] - 'A' + 'a') : nome[k];
            uguale = minuscola == attesa;
        }
        if (uguale) return i;
    }
    return std::nullopt;
}

// Rows of (date key, wheel, n1..n5).
void aggiungi_riga(const db::Istruzione& righe, Storici& storici) {
    const auto ruota = ruota_memorizzata(righe.testo_vista(1));
    if (!ruota) return;
    if (const auto numeri = cinquina_valida(righe, 2)) {
        storici[*ruota].push_back({*numeri, giorno_della_chiave(righe.testo_vista(0))});
    }
}

// Rows in insertion order, newest first, are already in draw-date order when every date is a
// year-first text (no day-first form to rewrite) and no date grows going back: the usual
// archive, filled by imports in file order. Then one scan of the table replaces the sort of
// every row; `false` (histories left half-filled) as soon as a row breaks that order.
bool leggi_in_ordine_di_inserimento(const db::Connessione& connessione, Storici& storici) {
    db::Istruzione righe = archivio::righe_in_ordine_di_inserimento(connessione);
    std::string precedente;
    bool prima = true;
    while (righe.passo()) {
        if (righe.tipo(0) != SQLITE_TEXT) return false;
        const std::string_view data = righe.testo_vista(0);
        if (data.find('/') != std::string_view::npos) return false;
        if (!prima && data > std::string_view(precedente)) return false;
        precedente.assign(data);
        prima = false;
        aggiungi_riga(righe, storici);
    }
    return true;
}

// Any archive: SQLite sorts every row by the draw-date key.
void leggi_in_ordine_di_data(const db::Connessione& connessione, Storici& storici) {
    db::Istruzione righe = archivio::righe_in_ordine_di_data(connessione);
    while (righe.passo())
        aggiungi_riga(righe, storici);
}

}  // namespace

void LottoCacheManager::ricarica_cache(const std::string& db_path) const {
    StatoCache& s = stato();
    const auto impronta = impronta_di(db_path);
    if (!impronta) return;
    s.ricariche.fetch_add(1, std::memory_order_relaxed);
    Storici storici;
    try {
        db::Connessione connessione(db_path);
        if (!leggi_in_ordine_di_inserimento(connessione, storici)) {
            storici = {};
            leggi_in_ordine_di_data(connessione, storici);
        }
    } catch (const db::ErroreDatabase&) {
        // An unreadable database empties the cache; every wheel reloads on its next lookup.
        const std::scoped_lock blocco(s.mutex);
        s.mappa.clear();
        s.ultima_ricarica_completa.reset();
        return;
    }
    // The new lists replace the old ones in one step, so a reader on another thread sees
    // either the previous archive or the new one, never a half-filled map.
    const std::scoped_lock blocco(s.mutex);
    s.mappa.clear();
    for (const Ruota ruota : Ruota::tutte()) {
        s.mappa[ruota] = std::make_shared<const Storico>(std::move(storici[ruota.indice()]));
    }
    s.ultima_ricarica_completa = impronta;
}

StoricoCondiviso LottoCacheManager::get_estrazioni_ruota(Ruota ruota,
                                                         const std::string& db_path) const {
    StatoCache& s = stato();
    const auto cerca = [&]() -> StoricoCondiviso {
        const std::scoped_lock blocco(s.mutex);
        const auto it = s.mappa.find(ruota);
        return it == s.mappa.end() ? nullptr : it->second;
    };
    if (auto trovato = cerca(); trovato && !trovato->empty()) return trovato;

    bool invariato = false;
    {
        const auto adesso = impronta_di(db_path);
        const std::scoped_lock blocco(s.mutex);
        invariato = adesso && s.ultima_ricarica_completa == adesso;
    }
    if (!invariato) ricarica_cache(db_path);
    if (auto trovato = cerca()) return trovato;
    return std::make_shared<const Storico>();
}

std::uint64_t LottoCacheManager::ricariche_eseguite() const {
    return stato().ricariche.load(std::memory_order_relaxed);
}

}  // namespace quirenza
