// SPDX-License-Identifier: GPL-3.0-or-later
// import-file, import: the official draw archive from a file on disk or from the web.
#include <filesystem>
#include <system_error>
#include "contesto.h"
#include "record_importazione.h"

#include "engine_lotto/acquisizione/LottoScraperOfficial.h"
#include "engine_lotto/acquisizione/testi_aggiornamento_web.h"

namespace quirenza::cli {

namespace {

struct OpzioniImportazione {
    std::string file;
    bool completa = false;
};

Json in_json(const RigheScartate& scartate) {
    return Json{{"data_futura", scartate.data_futura},
                {"data_non_valida", scartate.data_non_valida},
                {"senza_ruota", scartate.senza_ruota},
                {"numeri_mancanti", scartate.numeri_mancanti}};
}

Json importate_in_json(const RisultatoImportazione& risultato) {
    Json per_ruota = Json::object();
    for (const ImportateRuota& ruota : risultato.per_ruota) {
        per_ruota[ruota.ruota] =
            Json{{"estrazioni", ruota.estrazioni}, {"dal", ruota.dal}, {"al", ruota.al}};
    }
    const auto data_o_nulla = [](const std::string& data) {
        return data.empty() ? Json(nullptr) : Json(data);
    };
    return Json{{"estrazioni", risultato.righe_scritte},
                {"dal", data_o_nulla(risultato.dal)},
                {"al", data_o_nulla(risultato.al)},
                {"per_ruota", std::move(per_ruota)}};
}

}  // namespace

// The wheels of the newest date stored stay at the top, as scripts read them; beside them
// what was stored, what was skipped and why, and the stored rows to mend.
Json record_importazione(const RisultatoImportazione& risultato) {
    Json record = Json::object();
    for (const auto& [ruota, numeri] : risultato.ultime)
        record[ruota] = numeri;
    record["importate"] = importate_in_json(risultato);
    record["gia_presenti"] = risultato.righe_gia_presenti;
    record["scartate"] = in_json(risultato.scartate);
    if (risultato.righe_da_correggere > 0) {
        record["da_correggere"] =
            Json{{"righe", risultato.righe_da_correggere}, {"date", risultato.date_da_correggere}};
    }
    if (risultato.righe_future > 0) {
        // Stored draws after today: the computer's clock is probably behind.
        record["orologio"] = Json{{"oggi", risultato.oggi},
                                  {"ultima_estrazione", risultato.ultima_data_futura},
                                  {"righe_dopo_oggi", risultato.righe_future}};
    }
    if (!risultato.indirizzo.empty()) {
        record["indirizzo"] = risultato.indirizzo;
        record["non_modificato"] = risultato.non_modificato;
        if (!risultato.indirizzi_non_riusciti.empty()) {
            record["indirizzi_non_riusciti"] = risultato.indirizzi_non_riusciti;
        }
    }
    record["resoconto"] = resoconto_importazione(risultato);
    return record;
}

namespace {

int riporta(const Esito<RisultatoImportazione>& esito) {
    if (!esito) return fallisci(esito.errore().errore);
    if (!esito->testo_trovato) {
        return fallisci(
            "l'archivio non contiene estrazioni da leggere (nessun file .txt, .csv o .dat, "
            "oppure un file vuoto)");
    }
    // A nightly job's log shows the skipped lines and the rows to mend without reading the
    // JSON: every line of the account after the first, which says what was stored.
    const std::vector<std::string> resoconto = resoconto_importazione(*esito);
    for (std::size_t i = 1; i < resoconto.size(); ++i)
        std::cerr << "quirenza-cli: " << resoconto[i] << '\n';
    return stampa(record_importazione(*esito));
}

// The import runs only on a usable archive file, or creates it where none exists yet.
template <class Importa>
std::function<int()> importazione(Contesto& contesto, Importa importa) {
    return [&contesto, importa] {
        if (const auto problema = problema_database(contesto.db_path, Presenza::Facoltativa)) {
            return fallisci(*problema);
        }
        std::error_code ignorato;
        if (std::filesystem::exists(contesto.db_path, ignorato)) {
            if (const auto aggiornato = aggiorna_schema(contesto.db_path); !aggiornato) {
                return fallisci(aggiornato.errore().errore);
            }
        }
        const auto esito = [&] {
            const UscitaSuErrori riga_sync_su_stderr;
            return importa();
        }();
        return riporta(esito);
    };
}

}  // namespace

void registra_comandi_importazione(CLI::App& app, Contesto& contesto) {
    const auto opzioni = std::make_shared<OpzioniImportazione>();
    constexpr const char* AIUTO_COMPLETA =
        "Sostituisce le estrazioni già salvate con quelle dell'archivio (stessa data e ruota); "
        "senza --full si aggiungono solo le estrazioni che mancano, anche le più vecchie";

    auto* da_file = app.add_subcommand(
        "import-file", "Importa l'archivio ufficiale da un file (.zip o di testo) già scaricato");
    da_file->add_option("file", opzioni->file, "Archivio: .zip, .txt, .csv o .dat")
        ->required()
        ->type_name(TIPO_PERCORSO);
    da_file->add_flag("--full", opzioni->completa, AIUTO_COMPLETA);
    da_file->callback([&contesto, opzioni] {
        contesto.azione = importazione(contesto, [&contesto, opzioni] {
            return LottoScraperOfficial::importa_da_file(opzioni->file, contesto.db_path,
                                                         !opzioni->completa);
        });
    });

    auto* dal_web = app.add_subcommand("import", "Scarica e importa l'archivio ufficiale");
    dal_web->add_flag("--full", opzioni->completa, AIUTO_COMPLETA);
    dal_web->callback([&contesto, opzioni] {
        contesto.azione = importazione(contesto, [&contesto, opzioni] {
            return LottoScraperOfficial::importa_da_web(contesto.db_path, !opzioni->completa,
                                                        ImpostazioniScaricamento::da_ambiente());
        });
    });
}

}  // namespace quirenza::cli
