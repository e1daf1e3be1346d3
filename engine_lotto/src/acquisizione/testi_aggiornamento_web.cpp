// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the web update screen.
#include "engine_lotto/acquisizione/testi_aggiornamento_web.h"

#include <algorithm>

#include "engine_lotto/archivio/calendario_estrazioni.h"
#include "engine_lotto/archivio/date_estrazione.h"
#include "engine_lotto/orologio.h"
#include "testi.h"

namespace quirenza {

namespace {

// "850 KB", "12,3 MB": a decimal comma, as every amount the user reads.
std::string dimensione_leggibile(std::uint64_t byte) {
    // Below 1 MiB the size is whole KB: 870400 bytes gives "850 KB". From 1 MiB up it has one
    // decimal: 12897485 bytes gives "12,3 MB". The replace then turns the point printed by the
    // format into a comma.
    constexpr double KIB = 1024.0;
    std::string risultato = byte < 1024 * 1024
                                ? testi::numero("%.0f KB", static_cast<double>(byte) / KIB)
                                : testi::numero("%.1f MB", static_cast<double>(byte) / (KIB * KIB));
    std::replace(risultato.begin(), risultato.end(), '.', ',');
    return risultato;
}

std::string come_eliminare(std::size_t righe) {
    // The pronoun agrees with the count: one row gives "eliminarla", any other count "eliminarle".
    return std::string(righe == 1 ? "eliminarla" : "eliminarle") +
           " dalla schermata \"✍️ Inserimento Manuale\" (\"🗑️ Elimina Estrazione della "
           "Data\") oppure con quirenza-cli draw-delete --data DATA";
}

// "1 riga" or "3 righe".
std::string quante(std::size_t numero, std::string_view singolare, std::string_view plurale) {
    return intero_con_migliaia(numero) + " " + std::string(numero == 1 ? singolare : plurale);
}

std::string riga_importate(const RisultatoImportazione& risultato) {
    // A 304 is checked first, since it wrote nothing either, but its reason differs. When `dal`
    // equals `al`, everything came from a single day and only that day is named.
    if (risultato.non_modificato) {
        return "Archivio già aggiornato: il server non ha pubblicato nulla di nuovo dall'ultimo "
               "download, niente scaricato";
    }
    if (risultato.righe_scritte == 0) {
        return "Nessuna estrazione nuova: l'archivio contiene già tutte quelle del file";
    }
    std::string testo = (risultato.righe_scritte == 1 ? "Importata " : "Importate ") +
                        quante(risultato.righe_scritte, "estrazione", "estrazioni");
    if (risultato.dal == risultato.al) return testo + " del " + data_leggibile(risultato.dal);
    return testo + " dal " + data_leggibile(risultato.dal) + " al " + data_leggibile(risultato.al);
}

std::string riga_scartate(const RigheScartate& scartate) {
    // Only reasons with a nonzero count are listed, in this fixed order, joined by commas.
    const std::pair<std::size_t, const char*> motivi[] = {
        {scartate.data_futura, "con data futura"},
        {scartate.data_non_valida, "con data non valida"},
        {scartate.senza_ruota, "senza una ruota riconoscibile"},
        {scartate.numeri_mancanti, "con meno di cinque numeri da 1 a 90"},
    };
    std::string elenco;
    for (const auto& [quante_righe, motivo] : motivi) {
        if (quante_righe == 0) continue;
        if (!elenco.empty()) elenco += ", ";
        elenco += intero_con_migliaia(quante_righe) + " " + motivo;
    }
    return (scartate.totale() == 1 ? "Scartata " : "Scartate ") +
           quante(scartate.totale(), "riga", "righe") + " del file: " + elenco;
}

bool futura(const RisultatoImportazione& risultato, const std::string& data) {
    // Date keys are YYYY-MM-DD, so the string comparison with `oggi` is date order; the key must
    // also be a valid draw date.
    return data > risultato.oggi && data_estrazione_valida(data);
}

// Stored dates no draw can carry (no calendar day, before the archive's start): only a
// deletion mends them.
std::string riga_da_correggere(const RisultatoImportazione& risultato) {
    constexpr std::size_t DATE_MOSTRATE = 5;
    std::string date;
    std::size_t mostrate = 0;
    for (const std::string& data : risultato.date_da_correggere) {
        // Future dates are left to the clock line, which counts them itself; after five dates
        // shown, one more adds ", ..." and stops the list.
        if (futura(risultato, data)) continue;
        if (mostrate == DATE_MOSTRATE) {
            date += ", ...";
            break;
        }
        if (mostrate++ > 0) date += ", ";
        date += data;
    }
    // righe_da_correggere includes righe_future, so the difference is the rows with no valid date
    // at all.
    const std::size_t righe = risultato.righe_da_correggere - risultato.righe_future;
    return "⚠️ L'archivio contiene " + quante(righe, "estrazione", "estrazioni") +
           " con data non valida (" + date + "): " + come_eliminare(righe);
}

// Draws stored on days after today: with a clock behind they are real, so the advice is to
// mend the clock; only when the clock is right are they wrong.
std::string riga_orologio(const RisultatoImportazione& risultato) {
    // When avviso_orologio has nothing to say, the line opens with the warning sign and the advice
    // alone.
    return "⚠️ " + avviso_orologio(risultato.ultima_data_futura, risultato.oggi).value_or("") +
           " Se invece l'orologio è giusto, le " +
           quante(risultato.righe_future, "estrazione", "estrazioni") + " dopo il " +
           data_leggibile(risultato.oggi) +
           " hanno una data sbagliata: " + come_eliminare(risultato.righe_future);
}

}  // namespace

// Lines come in a fixed order: the outcome, the address, each failed address, rejected lines, the
// clock warning, and the dates to correct.
std::vector<std::string> resoconto_importazione(const RisultatoImportazione& risultato) {
    std::vector<std::string> righe = {riga_importate(risultato)};
    if (!risultato.indirizzo.empty()) {
        righe.push_back((risultato.non_modificato ? "Risposta da " : "Archivio scaricato da ") +
                        risultato.indirizzo);
    }
    for (const std::string& motivo : risultato.indirizzi_non_riusciti)
        righe.push_back("Indirizzo non riuscito: " + motivo);
    if (risultato.scartate.totale() > 0) righe.push_back(riga_scartate(risultato.scartate));
    if (risultato.righe_future > 0) righe.push_back(riga_orologio(risultato));
    // Shown only when some rows to correct are not merely future ones.
    if (risultato.righe_da_correggere > risultato.righe_future) {
        righe.push_back(riga_da_correggere(risultato));
    }
    return righe;
}

std::string testo_avanzamento_download(std::uint64_t ricevuti, std::uint64_t attesi) {
    std::string testo = "⏳ Download in corso: " + dimensione_leggibile(ricevuti) + " ricevuti";
    // An expected size of 0 means the total is unknown, so only the bytes received are shown.
    if (attesi > 0) testo += " su " + dimensione_leggibile(attesi);
    return testo + "...";
}

}  // namespace quirenza
