// import-file, import: the official draw archive from a file on disk or from the web.
#include "contesto.h"
#include "engine_lotto/archivio/LottoScraperOfficial.h"

namespace quirenza::cli {

namespace {

struct OpzioniImportazione {
    std::string file;
    bool completa = false;
};

Json in_json(const UltimeEstrazioni& ultime) {
    Json record = Json::object();
    for (const auto& [ruota, numeri] : ultime)
        record[ruota] = numeri;
    return record;
}

// The importer writes its failure line on standard output; here standard output carries the
// command's JSON object alone, so that line goes to standard error for the time of the import.
class UscitaSuErrori {
public:
    UscitaSuErrori() : originale_(std::cout.rdbuf(std::cerr.rdbuf())) {}
    ~UscitaSuErrori() { std::cout.rdbuf(originale_); }
    UscitaSuErrori(const UscitaSuErrori&) = delete;
    UscitaSuErrori& operator=(const UscitaSuErrori&) = delete;

private:
    std::streambuf* originale_;
};

int riporta(const Esito<RisultatoImportazione>& esito) {
    if (!esito) return fallisci(esito.errore().errore);
    if (!esito->testo_trovato) {
        return fallisci(
            "l'archivio non contiene estrazioni da leggere (nessun file .txt, .csv o .dat, "
            "oppure un file vuoto)");
    }
    return stampa(in_json(esito->ultime));
}

// The import runs only on a usable archive file, or creates it where none exists yet.
template <class Importa>
std::function<int()> importazione(Contesto& contesto, Importa importa) {
    return [&contesto, importa] {
        if (const auto problema = problema_database(contesto.db_path, Presenza::Facoltativa)) {
            return fallisci(*problema);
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
        "Rilegge tutto l'archivio invece delle sole estrazioni più recenti di quelle salvate";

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
