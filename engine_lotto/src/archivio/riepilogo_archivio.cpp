// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_lotto/archivio/riepilogo_archivio.h"

#include <filesystem>

#include "archivio/tabella_sql_estrazioni.h"
#include "db/database.h"

namespace quirenza {

namespace {

// The year is the first four characters of the key, and the rest is ignored: "2024-03-05" gives
// 2024. A NULL value, a shorter text, or a non-digit among the four gives nothing.
std::optional<int> anno_della_chiave(const db::Istruzione& riga, int colonna) {
    if (riga.nullo(colonna)) return std::nullopt;
    const std::string chiave = riga.testo(colonna);
    if (chiave.size() < 4) return std::nullopt;
    int anno = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = chiave[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return std::nullopt;
        anno = anno * 10 + (c - '0');
    }
    return anno;
}

// Built by appending, digit by digit: inserting into the digits trips a false -Wrestrict in GCC 12.
std::string con_punti_migliaia(std::int64_t numero) {
    // Digits are grouped from the right. For 1234567 (seven digits), a dot goes before indexes 1
    // and 4, giving "1.234.567".
    const std::string cifre = std::to_string(numero < 0 ? -numero : numero);
    std::string risultato = numero < 0 ? "-" : "";
    for (std::size_t i = 0; i < cifre.size(); ++i) {
        if (i > 0 && (cifre.size() - i) % 3 == 0) risultato += '.';
        risultato += cifre[i];
    }
    return risultato;
}

}  // namespace

RiepilogoArchivio riepilogo_archivio(const std::string& db_path) {
    std::error_code ignorato;
    // A missing file gives an empty summary, and the connection opens only a file that already
    // exists, so asking for a summary creates no database.
    if (!std::filesystem::exists(db_path, ignorato)) return {};
    try {
        db::Connessione connessione(db_path, db::ATTESA_PREDEFINITA, db::Apertura::SoloSeEsiste);
        db::Istruzione riga = archivio::estensione_archivio(connessione);
        if (!riga.passo()) return {};
        return {anno_della_chiave(riga, 1), anno_della_chiave(riga, 2), riga.intero(0)};
    } catch (const db::ErroreDatabase&) {
        return {};
    }
}

std::string testo_riepilogo_archivio(const RiepilogoArchivio& riepilogo) {
    // A count of zero and a first year that could not be read both show as an empty archive.
    if (riepilogo.estrazioni == 0 || !riepilogo.primo_anno) return "archivio vuoto";
    std::string anni = std::to_string(*riepilogo.primo_anno);
    // A single year is shown alone. A span is written first-last, as in "2019-2024 · 1.234
    // estrazioni", with the singular form for exactly one draw.
    if (riepilogo.ultimo_anno && *riepilogo.ultimo_anno != *riepilogo.primo_anno) {
        anni += '-';
        anni += std::to_string(*riepilogo.ultimo_anno);
    }
    return anni + " · " + con_punti_migliaia(riepilogo.estrazioni) +
           (riepilogo.estrazioni == 1 ? " estrazione" : " estrazioni");
}

}  // namespace quirenza
