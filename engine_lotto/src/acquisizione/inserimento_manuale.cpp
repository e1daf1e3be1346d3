// SPDX-License-Identifier: GPL-3.0-or-later
// Guided manual entry: reading, validation and save of a typed draw.
#include "engine_lotto/acquisizione/InserimentoManuale.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <limits>

#include "acquisizione/tabella_sql_scaricamento.h"
#include "archivio/filtro_estrazioni.h"
#include "archivio/tabella_sql_estrazioni.h"
#include "db/database.h"
#include "engine_lotto/acquisizione/LottoScraperOfficial.h"
#include "engine_lotto/archivio/LottoCacheManager.h"
#include "engine_lotto/colori_stato.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/numeri_lotto.h"
#include "engine_lotto/orologio.h"
#include "testi.h"

namespace quirenza {

namespace {

// Blanks, commas and hyphens all split pieces, so "12-34,5" reads as three numbers; a hyphen is
// never a sign, and "-5" gives the piece "5".
constexpr std::string_view SEPARATORI = " \t\n\r\f\v,-";
constexpr int NUMERI_PER_RUOTA = 5;

// Long runs of digits saturate: they are out of range all the same.
int valore_cifre(std::string_view cifre) {
    // Capping at INT_MAX after every digit keeps `valore * 10 + 9` far inside long long. For
    // example, "99999999999" stops at 2147483647, which fuori_range then rejects. Callers pass
    // only pieces that solo_cifre accepted.
    constexpr long long LIMITE = std::numeric_limits<int>::max();
    long long valore = 0;
    for (const char c : cifre)
        valore = std::min(LIMITE, valore * 10 + (c - '0'));
    return static_cast<int>(valore);
}

bool fuori_range(int numero) {
    return numero < NUMERO_MINIMO || numero > NUMERO_MASSIMO;
}

// Takes the list by value: sorting a copy keeps the typed order that valida_ruota returns and that
// the save writes. For example, {7, 3, 7} sorts to {3, 7, 7}, and the adjacent pair of 7s is
// found.
bool con_duplicati(std::vector<int> numeri) {
    std::sort(numeri.begin(), numeri.end());
    return std::adjacent_find(numeri.begin(), numeri.end()) != numeri.end();
}

using testi::senza_spazi_ai_lati;
using testi::solo_cifre;

// The lists stay empty and the wheel count stays at its default; only the outcome and the optional
// reason are set.
SalvataggioManuale nulla_salvato(EsitoSalvataggioManuale esito, std::string motivo = {}) {
    SalvataggioManuale salvataggio;
    salvataggio.esito = esito;
    salvataggio.motivo = std::move(motivo);
    return salvataggio;
}

// The pieces of a wheel's text between blanks, commas and hyphens.
template <class Visita>
void per_ogni_pezzo(std::string_view testo, Visita visita) {
    // find_first_of gives npos past the last piece, and the min turns that into the text's end, so
    // the length of the last piece is right. A text of separators only makes no call.
    std::size_t inizio = testo.find_first_not_of(SEPARATORI);
    while (inizio != std::string_view::npos) {
        const std::size_t fine = std::min(testo.find_first_of(SEPARATORI, inizio), testo.size());
        visita(testo.substr(inizio, fine - inizio));
        inizio = testo.find_first_not_of(SEPARATORI, fine);
    }
}

// "«x» non è un numero", "«a», «b» non sono numeri": the first few pieces only.
std::string testo_non_numeri(const std::vector<std::string>& pezzi) {
    // Expects at least one piece. For example, {"a", "b", "c", "d"} gives " · «a», «b», «c»… non
    // sono numeri".
    constexpr std::size_t MOSTRATI = 3;
    std::string elenco;
    for (std::size_t i = 0; i < std::min(pezzi.size(), MOSTRATI); ++i) {
        if (i > 0) elenco += ", ";
        elenco += "«" + pezzi[i] + "»";
    }
    if (pezzi.size() > MOSTRATI) elenco += "…";
    return " · " + elenco + (pezzi.size() == 1 ? " non è un numero" : " non sono numeri");
}

}  // namespace

// Pieces that are not all digits are dropped without a trace, and the order typed is kept: "12 x
// 7" gives {12, 7}.
std::vector<int> leggi_numeri_ruota(std::string_view testo) {
    std::vector<int> numeri;
    per_ogni_pezzo(testo, [&](std::string_view pezzo) {
        if (solo_cifre(pezzo)) numeri.push_back(valore_cifre(pezzo));
    });
    return numeri;
}

// A blank text returns the default-constructed validation with no numbers read. The checks run in
// a fixed order: range, then duplicates, then count. So "5 5 91" is FuoriRange, and six distinct
// valid numbers are Incompleta. Non-numeric pieces never change the state: "1 2 3 4 5 x" is
// Completa, with "x" listed.
ValidazioneRuota valida_ruota(std::string_view testo) {
    ValidazioneRuota validazione;
    if (senza_spazi_ai_lati(testo).empty()) return validazione;
    validazione.numeri = leggi_numeri_ruota(testo);
    per_ogni_pezzo(testo, [&](std::string_view pezzo) {
        if (!solo_cifre(pezzo)) validazione.non_numeri.emplace_back(pezzo);
    });
    validazione.numeri_letti = static_cast<int>(validazione.numeri.size());
    if (std::any_of(validazione.numeri.begin(), validazione.numeri.end(), fuori_range)) {
        validazione.stato = StatoRuota::FuoriRange;
    } else if (con_duplicati(validazione.numeri)) {
        validazione.stato = StatoRuota::Duplicati;
    } else if (validazione.numeri_letti == NUMERI_PER_RUOTA) {
        validazione.stato = StatoRuota::Completa;
    } else {
        validazione.stato = StatoRuota::Incompleta;
    }
    return validazione;
}

// Completa falls through to the green badge after the switch; that badge, like the amber one,
// still names the ignored pieces.
BadgeRuota badge_ruota(const ValidazioneRuota& validazione) {
    switch (validazione.stato) {
        case StatoRuota::Vuota:
            return {"🟡 Incompleto (0/5)", colori_stato::AMBRA};
        case StatoRuota::FuoriRange:
            return {"🔴 Errore: Num. Fuori Range (1-90)", colori_stato::ROSSO};
        case StatoRuota::Duplicati:
            return {"🔴 Errore: Num. Duplicati", colori_stato::ROSSO};
        case StatoRuota::Completa:
            break;
        case StatoRuota::Incompleta:
            return {"🟡 Inseriti " + std::to_string(validazione.numeri_letti) + "/5 numeri" +
                        (validazione.non_numeri.empty() ? std::string()
                                                        : testo_non_numeri(validazione.non_numeri)),
                    colori_stato::AMBRA};
    }
    return {"🟢 OK (5/5 Validi)" + (validazione.non_numeri.empty()
                                          ? std::string()
                                          : testo_non_numeri(validazione.non_numeri)),
            colori_stato::VERDE};
}

// Lists the complete wheels whose date and wheel already have a row, giving the stored numbers
// beside the typed ones. A date that does not read, or a database file that is absent, gives an
// empty list and no error.
Esito<std::vector<RuotaDaSostituire>> ruote_gia_in_archivio(const std::string& db_path,
                                                            std::string_view data,
                                                            std::span<const RuotaDigitata> ruote) {
    std::vector<RuotaDaSostituire> presenti;
    const auto giorno = leggi_data_estrazione(data);
    std::error_code errore_file;
    // The error_code form of exists does not throw; a failure to check counts as no file, and so
    // as nothing to replace.
    if (!giorno || !std::filesystem::exists(db_path, errore_file)) return presenti;
    try {
        db::Connessione connessione(db_path, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        db::Istruzione del_giorno = archivio::estrazioni_del_giorno(connessione);
        for (const RuotaDigitata& ruota : ruote) {
            ValidazioneRuota digitata = valida_ruota(ruota.testo);
            if (digitata.stato != StatoRuota::Completa) continue;
            // One prepared statement serves every wheel, so it is reset before the wheel name (1)
            // and the date (2) are bound again.
            del_giorno.reimposta();
            del_giorno.lega(1, ruota.ruota.nome()).lega(2, std::string_view(*giorno));
            if (!del_giorno.passo()) continue;
            std::vector<int> salvati;
            salvati.reserve(NUMERI_PER_RUOTA);
            // The first five columns of the row are taken as the stored numbers, in column order.
            for (int colonna = 0; colonna < NUMERI_PER_RUOTA; ++colonna)
                salvati.push_back(static_cast<int>(del_giorno.intero(colonna)));
            presenti.push_back(
                {std::string(ruota.ruota.nome()), std::move(salvati), std::move(digitata.numeri)});
        }
    } catch (const db::ErroreDatabase& guasto) {
        return Errore{guasto.what()};
    }
    return presenti;
}

// Checks the date against today first. An absent database gives DatabaseAssente, and the file is
// never created. Blank wheels are skipped without a word. Wheels that are not Completa are named
// in `rifiutate` and not written, while the others are still saved.
Esito<SalvataggioManuale> salva_estrazione_manuale(const std::string& db_path,
                                                   std::string_view data,
                                                   std::span<const RuotaDigitata> ruote,
                                                   RicalcoloClassifica ricalcolo) {
    if (auto problema = problema_data_estrazione(data, data_locale_oggi())) {
        return nulla_salvato(EsitoSalvataggioManuale::DataNonValida, std::move(*problema));
    }
    std::error_code errore_file;
    if (!std::filesystem::exists(db_path, errore_file)) {
        return nulla_salvato(EsitoSalvataggioManuale::DatabaseAssente);
    }
    SalvataggioManuale salvataggio;
    // problema_data_estrazione found nothing wrong with the date, which this dereference counts on
    // to mean the date reads.
    salvataggio.data = *leggi_data_estrazione(data);
    try {
        db::Connessione connessione(db_path, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        db::Transazione transazione(connessione);
        archivio::ScritturaEstrazione scrittura(connessione);
        for (const RuotaDigitata& ruota : ruote) {
            const ValidazioneRuota validazione = valida_ruota(ruota.testo);
            const std::string nome(ruota.ruota.nome());
            if (validazione.stato == StatoRuota::Vuota) continue;
            if (validazione.stato != StatoRuota::Completa) {
                salvataggio.rifiutate.push_back(nome);
                continue;
            }
            // A span of fixed extent 5 needs exactly five numbers; Completa guarantees that.
            scrittura.scrivi(salvataggio.data, nome,
                             std::span<const int, NUMERI_PER_RUOTA>(validazione.numeri));
            salvataggio.salvate.push_back(nome);
        }
        // Commit comes only after every wheel is written. An ErroreDatabase before it skips the
        // commit and is returned as Errore, before the cache reload.
        transazione.commit();
        salvataggio.ruote_salvate = static_cast<int>(salvataggio.salvate.size());
    } catch (const db::ErroreDatabase& guasto) {
        return Errore{guasto.what()};
    }
    // Runs once the transaction is over, so the reload sees the committed rows; unlike deletion,
    // it runs even when no wheel was saved.
    LottoCacheManager().ricarica_cache(db_path);
    if (ricalcolo == RicalcoloClassifica::Subito)
        LottoScraperOfficial::_aggiorna_leaderboard_incrementale(db_path);
    return salvataggio;
}

namespace {

// The stored date a deletion names, or why it cannot go ahead.
Esito<std::string> giorno_da_eliminare(const std::string& db_path, std::string_view data) {
    // Both the count and the deletion go through here, so both reject the same dates and missing
    // files with the same messages.
    auto giorno = leggi_data_da_eliminare(data);
    if (!giorno) {
        return Errore{"Data non valida: \"" + std::string(data) + "\" (formato " +
                      std::string(FORMATO_DATA_ESTRAZIONE) + ")."};
    }
    std::error_code errore_file;
    if (!std::filesystem::exists(db_path, errore_file)) {
        return Errore{"Database non trovato: " + db_path};
    }
    return std::move(*giorno);
}

// An absent wheel goes on as an absent name, so the count and the deletion receive the same
// selection.
std::optional<std::string_view> nome_o_tutte(std::optional<Ruota> ruota) {
    return ruota ? std::optional<std::string_view>(ruota->nome()) : std::nullopt;
}

}  // namespace

// Opens no transaction and writes nothing; it gives the number of rows elimina_estrazione would
// act on for the same arguments.
Esito<int> estrazioni_da_eliminare(const std::string& db_path, std::string_view data,
                                   std::optional<Ruota> ruota) {
    const auto giorno = giorno_da_eliminare(db_path, data);
    if (!giorno) return giorno.errore();
    try {
        db::Connessione connessione(db_path, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        return archivio::conta_estrazioni(connessione, *giorno, nome_o_tutte(ruota));
    } catch (const db::ErroreDatabase& guasto) {
        return Errore{guasto.what()};
    }
}

// The validators are cleared inside the deletion's transaction, so both changes commit together.
// The cache reloads every time, but the leaderboard is recomputed only when a row went.
Esito<int> elimina_estrazione(const std::string& db_path, std::string_view data,
                              std::optional<Ruota> ruota, RicalcoloClassifica ricalcolo) {
    const auto giorno = giorno_da_eliminare(db_path, data);
    if (!giorno) return giorno.errore();
    int eliminate = 0;
    try {
        db::Connessione connessione(db_path, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        db::Transazione transazione(connessione);
        eliminate = archivio::elimina_estrazioni(connessione, *giorno, nome_o_tutte(ruota));
        // The next download brings a deleted real draw back only when it reads the archive.
        if (eliminate > 0) acquisizione::dimentica_validatori(connessione);
        transazione.commit();
    } catch (const db::ErroreDatabase& guasto) {
        return Errore{guasto.what()};
    }
    LottoCacheManager().ricarica_cache(db_path);
    if (eliminate > 0 && ricalcolo == RicalcoloClassifica::Subito)
        LottoScraperOfficial::_aggiorna_leaderboard_incrementale(db_path);
    return eliminate;
}

}  // namespace quirenza
