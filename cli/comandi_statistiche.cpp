// SPDX-License-Identifier: GPL-3.0-or-later
// leaderboard-recompute: the leaderboard rebuilt from every backtest.
#include <unistd.h>

#include <cstdio>

#include "contesto.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "json_record.h"

namespace quirenza::cli {

namespace {

// Rebuilds the methods' leaderboard for "leaderboard-recompute". When the database is usable, the
// action computes fresh rows from every backtest in db_path, showing progress only on a terminal.
// It then replaces the stored leaderboard in one go with sostituisci_leaderboard and prints the
// rows as JSON. An empty result or a failed computation fails before anything is written, and the
// rows are printed only after they have been stored.
Json in_json(const RigaLeaderboard& riga) {
    return Json{{"metodo", riga.metodo},       {"colpi", riga.colpi},
                {"win_rate", riga.win_rate},   {"roi", riga.roi},
                {"spesa", riga.spesa},         {"incasso", riga.incasso},
                {"utile", riga.utile},         {"stasi_min", riga.stasi_min},
                {"ruota_min", riga.ruota_min}, {"stasi_max", riga.stasi_max},
                {"ruota_max", riga.ruota_max}, {"cicli", riga.cicli},
                {"data_calc", riga.data_calc}};
}

// One line rewritten in place on a terminal; nothing at all when standard error is a file or
// a pipe, so a script's logs stay clean.
std::function<void(const AvanzamentoRicalcolo&)> avanzamento_su_terminale() {
    // When standard error is not a terminal, an empty function is returned, so no progress lines
    // are produced.
    if (::isatty(STDERR_FILENO) == 0) return {};
    return [](const AvanzamentoRicalcolo& passo) {
        // "\r" returns to the start of the line and "\033[K" clears it, so each step overwrites
        // the previous one.
        std::fprintf(stderr, "\r\033[K%s %d/%d", testo_avanzamento_ricalcolo(passo).c_str(),
                     passo.numero, passo.totale);
        // A newline is printed only after the last step, so later output starts on a fresh line.
        if (passo.numero == passo.totale) std::fputc('\n', stderr);
        std::fflush(stderr);
    };
}

int ricalcola(const std::string& db_path) {
    const auto righe = calcola_righe_leaderboard(db_path, avanzamento_su_terminale());
    // With no rows, the command fails before sostituisci_leaderboard is called, so the stored
    // leaderboard is left as it was.
    if (righe && righe->empty()) return fallisci(std::string(NESSUNA_STATISTICA));
    const auto scritte =
        righe ? sostituisci_leaderboard(db_path, righe.valore()) : EsitoVuoto(righe.errore());
    if (!scritte) return fallisci(scritte.errore().errore);
    Json elenco = Json::array();
    // This point is reached only when righe holds rows, because an error in righe makes scritte
    // fail first.
    for (const RigaLeaderboard& riga : righe.valore())
        elenco.push_back(in_json(riga));
    return stampa(Json{{"righe", std::move(elenco)}});
}

}  // namespace

void registra_comandi_statistiche(CLI::App& app, Contesto& contesto) {
    auto* ricalcolo = app.add_subcommand(
        "leaderboard-recompute",
        "Ricalcola la classifica dei metodi da tutti i backtest e la sostituisce in blocco");
    ricalcolo->callback([&contesto] {
        contesto.azione = [&contesto] {
            return se_database_utilizzabile(contesto,
                                            [&contesto] { return ricalcola(contesto.db_path); });
        };
    });
}

}  // namespace quirenza::cli
