// SPDX-License-Identifier: GPL-3.0-or-later
#include "zip_prova.h"

#include <zip.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace quirenza::prova {

namespace {

struct LiberaSorgente {
    void operator()(zip_source_t* sorgente) const { zip_source_free(sorgente); }
};

void verifica(bool riuscito, const char* passo) {
    if (!riuscito) throw std::runtime_error(std::string("crea_zip: ") + passo);
}

}  // namespace

std::string crea_zip(const std::vector<VoceZip>& voci) {
    // libzip writes nothing for an archive without entries: its end record alone is the ZIP.
    if (voci.empty()) return std::string("PK\x05\x06", 4) + std::string(18, '\0');
    zip_error_t errore;
    zip_error_init(&errore);
    // The buffer source outlives the archive so the finished bytes can be read back.
    const std::unique_ptr<zip_source_t, LiberaSorgente> memoria(
        zip_source_buffer_create(nullptr, 0, 0, &errore));
    verifica(memoria != nullptr, "sorgente");
    zip_source_keep(memoria.get());
    zip_t* archivio = zip_open_from_source(memoria.get(), ZIP_TRUNCATE, &errore);
    zip_error_fini(&errore);
    verifica(archivio != nullptr, "apertura");
    const auto abbandona = [archivio](const char* passo) {
        zip_discard(archivio);
        verifica(false, passo);
    };
    for (const VoceZip& voce : voci) {
        zip_source_t* dati =
            zip_source_buffer(archivio, voce.contenuto.data(), voce.contenuto.size(), 0);
        if (dati == nullptr) abbandona("dati");
        const zip_int64_t indice = zip_file_add(archivio, voce.nome.c_str(), dati, 0);
        if (indice < 0) {
            zip_source_free(dati);  // still ours when the entry was not added
            abbandona("voce");
        }
        // The fastest level: fixtures of hundreds of MiB stay quick to build.
        if (zip_set_file_compression(archivio, static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE,
                                     1) < 0) {
            abbandona("compressione");
        }
    }
    verifica(zip_close(archivio) == 0, "chiusura");

    zip_stat_t informazioni;
    verifica(
        zip_source_stat(memoria.get(), &informazioni) == 0 && zip_source_open(memoria.get()) == 0,
        "rilettura");
    std::string byte(informazioni.size, '\0');
    const zip_int64_t letti = zip_source_read(memoria.get(), byte.data(), byte.size());
    zip_source_close(memoria.get());
    verifica(letti == static_cast<zip_int64_t>(byte.size()), "lettura");
    return byte;
}

void scrivi_file(const std::string& percorso, const std::string& contenuto) {
    std::ofstream file(percorso, std::ios::binary | std::ios::trunc);
    file.write(contenuto.data(), static_cast<std::streamsize>(contenuto.size()));
    if (!file) throw std::runtime_error("scrivi_file: " + percorso);
}

std::string leggi_file(const std::string& percorso) {
    std::ifstream file(percorso, std::ios::binary);
    std::ostringstream contenuto;
    contenuto << file.rdbuf();
    return contenuto.str();
}

}  // namespace quirenza::prova
