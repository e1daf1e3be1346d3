// SPDX-License-Identifier: GPL-3.0-or-later
// How good a method profile has been for a stop-loss: the leaderboard row, else built-in
// figures chosen by keyword.
#include <sys/stat.h>

#include <array>
#include <charconv>
#include <memory>
#include <optional>

#include "db/database.h"
#include "engine_lotto/strategia/motore_strategia.h"
#include "strategia/backtest_interno.h"
#include "testi.h"

namespace quirenza {

namespace {

struct FigureIncorporate {
    std::array<std::string_view, 3> parole;
    double win_rate, roi;
    int stasi_min;
    std::string_view ruota_min;
    int stasi_max;
    std::string_view ruota_max;
};

// "rotation" is no keyword here, so "Kinetic Momentum Rotation" takes the kinetic row.
constexpr std::array<FigureIncorporate, 10> FIGURE = {{
    {{"thermodynamic", "thermo", ""}, 65.2, 53.82, 24, "Bari", 36, "Firenze"},
    {{"qmc", "phase", ""}, 71.3, 58.5, 23, "Venezia", 40, "Firenze"},
    {{"vietoris", "rips", "tda"}, 69.15, 60.39, 34, "Napoli", 40, "Venezia"},
    {{"conway", "knot", ""}, 74.6, 64.2, 28, "Roma", 42, "Palermo"},
    {{"kinetic", "momentum", ""}, 58.4, 44.1, 18, "Milano", 38, "Torino"},
    {{"wavelet", "", ""}, 58.4, 51.2, 18, "Roma", 38, "Milano"},
    {{"markov", "", ""}, 55.1, 49.7, 21, "Milano", 42, "Napoli"},
    {{"orthogonal", "", ""}, 62.3, 54.1, 16, "Torino", 35, "Bari"},
    {{"fractal", "", ""}, 64.8, 56.3, 26, "Firenze", 44, "Roma"},
    {{"cluster", "", ""}, 66.2, 55.8, 22, "Cagliari", 39, "Palermo"},
}};

PerformanceMetodo in_record(const FigureIncorporate& f) {
    return {f.win_rate,  f.roi,
            f.stasi_min, std::string(f.ruota_min),
            f.stasi_max, std::string(f.ruota_max)};
}

PerformanceMetodo figure_per_nome(const std::string& minuscolo) {
    for (const auto& riga : FIGURE) {
        for (const auto parola : riga.parole) {
            if (!parola.empty() && minuscolo.find(parola) != std::string::npos) {
                return in_record(riga);
            }
        }
    }
    return in_record(FIGURE[0]);
}

std::string ripulito_minuscolo(std::string_view testo) {
    const auto inizio = testo.find_first_not_of(" \t\n\r\f\v");
    if (inizio == std::string_view::npos) return {};
    const auto fine = testo.find_last_not_of(" \t\n\r\f\v");
    std::string risultato(testo.substr(inizio, fine - inizio + 1));
    for (char& c : risultato)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return risultato;
}

std::string prima_parola(const std::string& testo) {
    const auto fine = testo.find_first_of(" \t\n\r\f\v");
    return testo.substr(0, fine);
}

// The word as a LIKE pattern piece: "%" and "_" typed in a name match only themselves.
std::string letterale_like(std::string_view parola) {
    std::string letterale;
    for (const char c : parola) {
        if (c == '%' || c == '_' || c == '\\') letterale += '\\';
        letterale += c;
    }
    return letterale;
}

// A stored figure must read as a number, as text too ("65.2"); anything else is unusable.
std::optional<double> come_reale(const db::Istruzione& riga, int colonna) {
    switch (riga.tipo(colonna)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return riga.reale(colonna);
        case SQLITE_TEXT: {
            // from_chars reads a decimal point whatever the C locale of the process says.
            const std::string grezzo = riga.testo(colonna);
            std::string_view testo = testi::senza_spazi_ai_lati(grezzo);
            if (testo.starts_with('+')) testo.remove_prefix(1);
            double valore = 0.0;
            const auto [fine, errore] =
                std::from_chars(testo.data(), testo.data() + testo.size(), valore);
            if (testo.empty() || errore != std::errc{} || fine != testo.data() + testo.size()) {
                return std::nullopt;
            }
            return valore;
        }
        default:
            return std::nullopt;
    }
}

std::optional<int> come_intero(const db::Istruzione& riga, int colonna, int se_nullo) {
    if (riga.nullo(colonna)) return se_nullo;
    if (riga.tipo(colonna) == SQLITE_TEXT) {
        const std::string testo = riga.testo(colonna);
        char* fine = nullptr;
        const long valore = std::strtol(testo.c_str(), &fine, 10);
        if (fine == testo.c_str() || *fine != '\0') return std::nullopt;
        return static_cast<int>(valore);
    }
    const auto reale = come_reale(riga, colonna);
    if (!reale) return std::nullopt;
    return static_cast<int>(*reale);  // truncates like a whole-number conversion
}

std::string come_ruota(const db::Istruzione& riga, int colonna, std::string_view se_vuota) {
    std::string testo = riga.nullo(colonna) ? std::string() : riga.testo(colonna);
    return testo.empty() ? std::string(se_vuota) : testo;
}

// The lookup runs hundreds of times in a row (every backtest, every search), and opening a
// connection costs far more than the query; so each thread keeps one read-only connection and
// its prepared query for the last database it read, and opens a new one when the file at that
// path is another file. The statement is reset after every use so no lock is held between
// lookups.
class LetturaLeaderboard {
public:
    db::Istruzione& query(const std::string& db_path) {
        struct stat info {};
        if (::stat(db_path.c_str(), &info) != 0) throw db::ErroreDatabase("database assente");
        if (!istruzione_ || percorso_ != db_path || dispositivo_ != info.st_dev ||
            inode_ != info.st_ino) {
            istruzione_.reset();
            connessione_ = std::make_unique<db::Connessione>(db_path, db::ATTESA_PREDEFINITA,
                                                             db::Apertura::SoloSeEsiste);
            istruzione_ = std::make_unique<db::Istruzione>(
                *connessione_,
                "SELECT win_rate, roi, stasi_min, ruota_min, stasi_max, ruota_max "
                "FROM statistiche_leaderboard_v2 WHERE colpi = ? AND "
                "(LOWER(metodo) = ? OR LOWER(metodo) LIKE ? ESCAPE '\\') ORDER BY roi DESC "
                "LIMIT 1");
            percorso_ = db_path;
            dispositivo_ = info.st_dev;
            inode_ = info.st_ino;
        }
        return *istruzione_;
    }
    // A failed prepare (no table yet) must not stick: the next lookup starts afresh.
    void dimentica() {
        istruzione_.reset();
        connessione_.reset();
    }

private:
    std::unique_ptr<db::Connessione> connessione_;
    std::unique_ptr<db::Istruzione> istruzione_;
    std::string percorso_;
    dev_t dispositivo_ = 0;
    ino_t inode_ = 0;
};

std::optional<PerformanceMetodo> leggi_riga(db::Istruzione& migliore) {
    if (!migliore.passo() || migliore.nullo(0)) return std::nullopt;
    const auto win_rate = come_reale(migliore, 0);
    const auto roi = come_reale(migliore, 1);
    const auto stasi_min = come_intero(migliore, 2, 20);
    const auto stasi_max = come_intero(migliore, 4, 40);
    if (!win_rate || !roi || !stasi_min || !stasi_max) return std::nullopt;
    return PerformanceMetodo{*win_rate,  *roi,
                             *stasi_min, come_ruota(migliore, 3, "Bari"),
                             *stasi_max, come_ruota(migliore, 5, "Firenze")};
}

std::optional<PerformanceMetodo> dalla_leaderboard(const std::string& db_path,
                                                   const std::string& nome, int n_colpi) {
    thread_local LetturaLeaderboard lettura;
    try {
        db::Istruzione& migliore = lettura.query(db_path);
        std::string schema = "%";  // built by appending: GCC 12 misreports "%" + string
        schema += letterale_like(prima_parola(nome));
        schema += '%';
        migliore.reimposta();
        migliore.lega(1, n_colpi).lega(2, nome).lega(3, schema);
        auto riga = leggi_riga(migliore);
        migliore.reimposta();
        return riga;
    } catch (const db::ErroreDatabase&) {
        lettura.dimentica();
        throw;
    }
}

}  // namespace

PerformanceMetodo MotoreStrategia::ottieni_stats_performance_metodo(std::string_view metodo,
                                                                    int n_colpi) const {
    const std::string nome = ripulito_minuscolo(metodo);
    if (!db_path_.empty()) {
        try {
            if (auto trovato = dalla_leaderboard(db_path_, nome, n_colpi)) return *trovato;
        } catch (const db::ErroreDatabase&) {
            // Missing file or table, locked database: the built-in figures stand in.
        }
    }
    return figure_per_nome(nome);
}

PerformanceMetodo interno::figure_incorporate(std::string_view profilo) {
    return figure_per_nome(ripulito_minuscolo(profilo));
}

}  // namespace quirenza
