// SPDX-License-Identifier: GPL-3.0-or-later
#include "archivio_sintetico.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "archivio/tabella_sql_estrazioni.h"
#include "db/database.h"
#include "engine_lotto/costanti.h"

namespace quirenza::prova {

namespace {

// splitmix64: the same sequence on every platform, unlike the standard distributions.
class Generatore {
public:
    // The whole output depends only on the seed, so equal OpzioniArchivio give equal archives.
    explicit Generatore(std::uint64_t seme) : stato_(seme) {}
    // Each call advances the state by a fixed step and returns a mix of the new state, so the
    // sequence is fixed by the seed alone.
    std::uint64_t prossimo() {
        std::uint64_t z = (stato_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int numero() { return static_cast<int>(prossimo() % 90) + 1; }

private:
    std::uint64_t stato_;
};

// Draws five distinct numbers: a pick equal to an earlier one in the same cinquina is thrown away
// and redrawn. The numbers stay in draw order, unsorted.
std::array<int, 5> cinquina(Generatore& generatore) {
    std::array<int, 5> numeri{};
    for (int i = 0; i < 5; ++i) {
        bool ripetuto = true;
        while (ripetuto) {
            numeri[i] = generatore.numero();
            ripetuto = false;
            for (int j = 0; j < i; ++j)
                ripetuto = ripetuto || numeri[j] == numeri[i];
        }
    }
    return numeri;
}

int quante_per(std::string_view ruota, const OpzioniArchivio& opzioni) {
    int base = opzioni.estrazioni_per_ruota;
    if (ruota == "Cagliari" || ruota == "Genova") base = opzioni.estrazioni_cagliari_genova;
    if (ruota == "Nazionale") base = opzioni.estrazioni_nazionale;
    // E.g. Nazionale at scala 0.5 gives 1700 draws; the cast truncates any fractional product.
    return static_cast<int>(base * opzioni.scala);
}

// Draw k (0 = newest) falls on alternating gaps of two and three days.
int giorni_della_estrazione(int k) {
    // k = 0, 1, 2, 3, 4 gives 0, 2, 5, 7, 10 days back, so each pair of draws spans five days.
    return (k / 2) * 5 + (k % 2) * 2;
}

void inserisci(db::Istruzione& inserimento, const std::string& data, std::string_view ruota,
               const std::array<int, 5>& numeri) {
    // The same Istruzione serves every row, so reimposta comes before binding placeholders 1
    // (date), 2 (wheel) and 3 to 7 (numbers).
    inserimento.reimposta();
    inserimento.lega(1, std::string_view(data)).lega(2, ruota);
    for (int i = 0; i < 5; ++i)
        inserimento.lega(3 + i, numeri[i]);
    inserimento.esegui();
}

// When a row clashes with a uniqueness constraint of the table, the older row is replaced instead
// of the insert failing.
constexpr const char* INSERISCI =
    "INSERT OR REPLACE INTO estrazioni_lotto (data_estrazione, ruota, n1, n2, n3, n4, n5) "
    "VALUES (?, ?, ?, ?, ?, ?, ?)";

}  // namespace

// Uses the same day count as the rows written, e.g. k = 3 gives 2026-12-05.
std::chrono::year_month_day giorno_storico(int k) {
    using namespace std::chrono;
    return year_month_day(sys_days(year{2026} / December / 12) - days(giorni_della_estrazione(k)));
}

std::string data_indietro(int giorni) {
    using namespace std::chrono;
    const year_month_day ymd(sys_days(year{2026} / December / 12) - days(giorni));
    char testo[16];
    std::snprintf(testo, sizeof testo, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return testo;
}

// Wheels are filled in RUOTE order from one shared generator, so changing one wheel's count
// changes the numbers of every later wheel. All rows go into one transaction, committed after the
// last insert.
int scrivi_archivio_sintetico(const std::string& db_path, const OpzioniArchivio& opzioni) {
    db::Connessione connessione(db_path);
    archivio::prepara_tabella_estrazioni(connessione);
    db::Transazione transazione(connessione);
    db::Istruzione inserimento(connessione, INSERISCI);
    Generatore generatore(opzioni.seme);
    int scritte = 0;
    for (const auto ruota : RUOTE) {
        const int quante = quante_per(ruota, opzioni);
        // Oldest first, so that ids grow with the date like a real import.
        for (int k = quante - 1; k >= 0; --k) {
            inserisci(inserimento, data_indietro(giorni_della_estrazione(k)), ruota,
                      cinquina(generatore));
            ++scritte;
        }
    }
    transazione.commit();
    return scritte;
}

void scrivi_righe(const std::string& db_path, const std::vector<RigaEstrazione>& righe) {
    db::Connessione connessione(db_path);
    archivio::prepara_tabella_estrazioni(connessione);
    db::Transazione transazione(connessione);
    db::Istruzione inserimento(connessione, INSERISCI);
    for (const auto& riga : righe)
        inserisci(inserimento, riga.data, riga.ruota, riga.numeri);
    transazione.commit();
}

void scrivi_storici(
    const std::string& db_path,
    const std::vector<std::pair<std::string, std::vector<std::array<int, 5>>>>& storici) {
    std::vector<RigaEstrazione> righe;
    for (const auto& [ruota, estrazioni] : storici) {
        // Index 0 is the newest draw, so the loop walks from the end to insert the oldest first.
        // Index k is dated like giorno_storico(k), so all wheels share those dates.
        for (int k = static_cast<int>(estrazioni.size()) - 1; k >= 0; --k) {
            righe.push_back({data_indietro(giorni_della_estrazione(k)), ruota,
                             estrazioni[static_cast<std::size_t>(k)]});
        }
    }
    scrivi_righe(db_path, righe);
}

CartellaTemporanea::CartellaTemporanea() {
    std::string modello = (std::filesystem::temp_directory_path() / "quirenza-XXXXXX").string();
    // mkdtemp fills the XXXXXX in place, hence the mutable string; the 1 makes setenv overwrite an
    // existing APPDATA.
    if (mkdtemp(modello.data()) == nullptr) throw std::runtime_error("mkdtemp non riuscito");
    percorso_ = modello;
    setenv("APPDATA", percorso_.c_str(), 1);
}

CartellaTemporanea::~CartellaTemporanea() {
    // The error code keeps the destructor from throwing when removal fails.
    std::error_code ignorato;
    std::filesystem::remove_all(percorso_, ignorato);
}

}  // namespace quirenza::prova
