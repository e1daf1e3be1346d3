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
#include "db/database.h"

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
    std::unordered_map<std::string, StoricoCondiviso> mappa;
    std::optional<Impronta> ultima_ricarica_completa;
    std::atomic<std::uint64_t> ricariche{0};
};

StatoCache& stato() {
    static MaiDistrutto<StatoCache> istanza;
    return *istanza;
}

}  // namespace

void LottoCacheManager::ricarica_cache(const std::string& db_path) const {
    StatoCache& s = stato();
    const auto impronta = impronta_di(db_path);
    if (!impronta) return;
    s.ricariche.fetch_add(1, std::memory_order_relaxed);
    std::array<Storico, RUOTE.size()> storici;
    try {
        // One ordered pass over the table, split by wheel here: far cheaper than one scan
        // per wheel.
        db::Connessione connessione(db_path);
        db::Istruzione righe(connessione,
                             std::string("SELECT LOWER(TRIM(ruota)), n1, n2, n3, n4, n5 "
                                         "FROM estrazioni_lotto ORDER BY ") +
                                 db::CHIAVE_DATA_SQL + " DESC, id DESC");
        std::array<std::string, RUOTE.size()> chiavi;
        for (std::size_t i = 0; i < RUOTE.size(); ++i)
            chiavi[i] = chiave_ruota(RUOTE[i]);
        while (righe.passo()) {
            const std::string ruota = righe.testo(0);
            const auto it = std::ranges::find(chiavi, ruota);
            if (it == chiavi.end()) continue;
            Estrazione estrazione{};
            bool valida = true;
            for (int c = 0; c < 5 && valida; ++c) {
                const auto numero = numero_valido(righe, c + 1);
                valida = numero.has_value();
                if (valida) estrazione.numeri[c] = *numero;
            }
            if (valida) storici[it - chiavi.begin()].push_back(estrazione);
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
    for (std::size_t i = 0; i < RUOTE.size(); ++i) {
        s.mappa[chiave_ruota(RUOTE[i])] = std::make_shared<const Storico>(std::move(storici[i]));
    }
    s.ultima_ricarica_completa = impronta;
}

StoricoCondiviso LottoCacheManager::get_estrazioni_ruota(std::string_view ruota,
                                                         const std::string& db_path) const {
    StatoCache& s = stato();
    const std::string chiave = chiave_ruota(ruota);
    const auto cerca = [&]() -> StoricoCondiviso {
        const std::scoped_lock blocco(s.mutex);
        const auto it = s.mappa.find(chiave);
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
