// SPDX-License-Identifier: GPL-3.0-or-later
// The leaderboard table's SQL: creation, seeding, writing and reading rows.
#include "strategia/tabella_leaderboard.h"

#include <string_view>

#include "engine_lotto/costanti.h"
#include "engine_lotto/orologio.h"

namespace quirenza {

namespace {

// The key on (metodo, colpi) keeps one row per method and shot count, which INSERT OR REPLACE
// relies on to overwrite.
constexpr const char* CREA_LEADERBOARD =
    "CREATE TABLE IF NOT EXISTS statistiche_leaderboard_v2 ("
    "metodo TEXT, colpi INTEGER, win_rate REAL, roi REAL, spesa REAL, incasso REAL, "
    "utile REAL, stasi_min INTEGER, ruota_min TEXT, stasi_max INTEGER, ruota_max TEXT, "
    "cicli INTEGER, data_calc TEXT, PRIMARY KEY(metodo, colpi))";

constexpr const char* CONTA_RIGHE = "SELECT COUNT(*) FROM statistiche_leaderboard_v2";
constexpr const char* SVUOTA = "DELETE FROM statistiche_leaderboard_v2";

// Ordered by `roi` alone; rows with equal `roi` come in no set order.
constexpr const char* LEGGI_RIGHE =
    "SELECT metodo, colpi, win_rate, roi, spesa, incasso, utile, stasi_min, ruota_min, "
    "stasi_max, ruota_max, cicli, data_calc FROM statistiche_leaderboard_v2 ORDER BY roi DESC";
// Parameter 1 is the method, 2 the shot count.
constexpr const char* LEGGI_UNA_RIGA =
    "SELECT metodo, colpi, win_rate, roi, spesa, incasso, utile, stasi_min, ruota_min, "
    "stasi_max, ruota_max, cicli, data_calc FROM statistiche_leaderboard_v2 "
    "WHERE metodo = ? AND colpi = ?";

// Thirteen placeholders in column order, matching the indices 1 to 13 bound in
// scrivi_riga_leaderboard.
constexpr const char* INSERISCI_RIGA =
    "INSERT OR REPLACE INTO statistiche_leaderboard_v2 (metodo, colpi, win_rate, roi, spesa, "
    "incasso, utile, stasi_min, ruota_min, stasi_max, ruota_max, cicli, data_calc) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The five benchmark rows of a new database; data_calc is set when they are written.
const RigaLeaderboard RIGHE_SEME[] = {
    {"Kinetic Momentum Rotation", 2, 58.4, 44.1, 9200.0, 13257.2, 4057.2, 18, "Milano", 38,
     "Torino", 1850, ""},
    {"Thermodynamic Risk Guard", 3, 65.2, 53.82, 12400.0, 19073.68, 6673.68, 24, "Bari", 36,
     "Firenze", 1850, ""},
    {"QMC Phase Rotation", 4, 71.3, 58.5, 15850.0, 25122.25, 9272.25, 23, "Venezia", 40, "Firenze",
     1850, ""},
    {"TDA Vietoris-Rips Persistence", 5, 69.15, 60.39, 28100.0, 45070.66, 16970.66, 34, "Napoli",
     40, "Venezia", 1850, ""},
    {"Conway Knot 4D Engine", 6, 74.6, 64.2, 34200.0, 56156.4, 21956.4, 28, "Roma", 42, "Palermo",
     1850, ""},
};
// Equal to the number of seed rows; a table holding fewer is reseeded.
constexpr long long RIGHE_SEME_MINIME = 5;

// The stand-in figures that older versions' import wrote for a benchmark row gone missing.
const RigaLeaderboard RIGA_DI_RIPIEGO = {"", 0,      65.0, 50.0,      10000.0, 15000.0, 5000.0,
                                         20, "Bari", 38,   "Firenze", 1850,    ""};

// Exact comparison of the figures only; method, shot count, stasis, wheels and data_calc are
// ignored.
bool stesse_cifre(const RigaLeaderboard& a, const RigaLeaderboard& b) {
    return a.win_rate == b.win_rate && a.roi == b.roi && a.spesa == b.spesa &&
           a.incasso == b.incasso && a.utile == b.utile && a.cicli == b.cicli;
}

// Indices follow the column order shared by both SELECT statements; changing either list without
// this breaks the mapping.
RigaLeaderboard leggi_riga(const db::Istruzione& riga) {
    return {riga.testo(0),  static_cast<int>(riga.intero(1)),
            riga.reale(2),  riga.reale(3),
            riga.reale(4),  riga.reale(5),
            riga.reale(6),  static_cast<int>(riga.intero(7)),
            riga.testo(8),  static_cast<int>(riga.intero(9)),
            riga.testo(10), static_cast<int>(riga.intero(11)),
            riga.testo(12)};
}

void semina_leaderboard(db::Connessione& connessione) {
    db::Istruzione conta(connessione, CONTA_RIGHE);
    // COUNT(*) always yields one row, so the step's result needs no check.
    conta.passo();
    // With, say, 3 rows, all are deleted and the five seed rows written, both committed together.
    if (conta.intero(0) >= RIGHE_SEME_MINIME) return;

    db::Transazione transazione(connessione);
    svuota_tabella_leaderboard(connessione);
    scrivi_righe_seme(connessione);
    transazione.commit();
}

}  // namespace

void prepara_tabella_leaderboard(db::Connessione& connessione) {
    // The table must exist before seeding, whose count queries it.
    connessione.esegui(CREA_LEADERBOARD);
    semina_leaderboard(connessione);
}

void scrivi_riga_leaderboard(db::Connessione& connessione, const RigaLeaderboard& riga) {
    db::Istruzione inserisci(connessione, INSERISCI_RIGA);
    inserisci.lega(1, std::string_view(riga.metodo))
        .lega(2, riga.colpi)
        .lega(3, riga.win_rate)
        .lega(4, riga.roi)
        .lega(5, riga.spesa)
        .lega(6, riga.incasso)
        .lega(7, riga.utile)
        .lega(8, riga.stasi_min)
        .lega(9, std::string_view(riga.ruota_min))
        .lega(10, riga.stasi_max)
        .lega(11, std::string_view(riga.ruota_max))
        .lega(12, riga.cicli)
        .lega(13, std::string_view(riga.data_calc))
        .esegui();
}

void svuota_tabella_leaderboard(db::Connessione& connessione) {
    connessione.esegui(SVUOTA);
}

void scrivi_righe_seme(db::Connessione& connessione) {
    // One timestamp for all seed rows; each row is copied, so the constant array keeps its empty
    // data_calc.
    const std::string adesso = ora_locale_minuti();
    for (RigaLeaderboard riga : RIGHE_SEME) {
        riga.data_calc = adesso;
        scrivi_riga_leaderboard(connessione, riga);
    }
}

std::vector<RigaLeaderboard> leggi_righe_per_roi(db::Connessione& connessione) {
    db::Istruzione righe(connessione, LEGGI_RIGHE);
    std::vector<RigaLeaderboard> lette;
    while (righe.passo())
        lette.push_back(leggi_riga(righe));
    return lette;
}

std::optional<RigaLeaderboard> leggi_riga_di(db::Connessione& connessione, std::string_view metodo,
                                             int colpi) {
    db::Istruzione riga(connessione, LEGGI_UNA_RIGA);
    riga.lega(1, metodo).lega(2, colpi);
    // The primary key allows at most one row; none gives an empty optional.
    if (!riga.passo()) return std::nullopt;
    return leggi_riga(riga);
}

// False for a row whose method, shot count and figures equal a seed row, or whose figures equal
// RIGA_DI_RIPIEGO whatever its name; a seed row with any figure changed counts as computed.
bool riga_calcolata(const RigaLeaderboard& riga) {
    for (const RigaLeaderboard& seme : RIGHE_SEME) {
        if (riga.metodo == seme.metodo && riga.colpi == seme.colpi && stesse_cifre(riga, seme))
            return false;
    }
    return !stesse_cifre(riga, RIGA_DI_RIPIEGO);
}

}  // namespace quirenza
