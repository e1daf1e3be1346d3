// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Deterministic synthetic draw archives for tests and benchmarks.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quirenza::prova {

struct OpzioniArchivio {
    int estrazioni_per_ruota = 7300;  // the real archive's shape at scale 1
    int estrazioni_cagliari_genova = 6500;
    int estrazioni_nazionale = 3400;
    double scala = 1.0;  // 2.0 and 4.0 for growth benchmarks
    std::uint64_t seme = 20261215;
};

// Eleven wheels, year-first dates, five distinct numbers 1..90 per draw, one transaction.
// Returns the number of rows written.
int scrivi_archivio_sintetico(const std::string& db_path, const OpzioniArchivio& opzioni = {});

struct RigaEstrazione {
    std::string data;
    std::string ruota;
    std::array<int, 5> numeri;
};
// Writes hand-made rows as they are (no validation), in order.
void scrivi_righe(const std::string& db_path, const std::vector<RigaEstrazione>& righe);

// Per-wheel draws given most recent first; dates are laid out backwards from 2026-12-12, draw k
// (0 = newest) on `giorno_storico(k)`.
void scrivi_storici(
    const std::string& db_path,
    const std::vector<std::pair<std::string, std::vector<std::array<int, 5>>>>& storici);

// A temporary folder removed on destruction; sets APPDATA to it for the test's lifetime.
class CartellaTemporanea {
public:
    CartellaTemporanea();
    ~CartellaTemporanea();
    CartellaTemporanea(const CartellaTemporanea&) = delete;
    CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;
    const std::filesystem::path& percorso() const { return percorso_; }
    std::string file(std::string_view nome) const { return (percorso_ / nome).string(); }

private:
    std::filesystem::path percorso_;
};

// Date text `giorni` days before 2026-12-12, year first.
std::string data_indietro(int giorni);

// The day of draw k (0 = newest) in the archives written here.
std::chrono::year_month_day giorno_storico(int k);

}  // namespace quirenza::prova
