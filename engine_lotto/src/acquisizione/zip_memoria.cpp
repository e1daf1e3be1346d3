// SPDX-License-Identifier: GPL-3.0-or-later
#include "acquisizione/zip_memoria.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include <zip.h>

#include "acquisizione/librerie_di_rete.h"

namespace quirenza::acquisizione {

namespace {

// Deleter that lets Archivio release the archive with discard, which closes it without writing
// anything back.
struct ScartaArchivio {
    void operator()(zip_t* archivio) const { libzip().discard(archivio); }
};
struct ChiudiVoce {
    void operator()(zip_file_t* voce) const { libzip().fclose(voce); }
};
using Archivio = std::unique_ptr<zip_t, ScartaArchivio>;

// Wraps the caller's bytes in a buffer source without copying them (the 0 asks libzip not to free
// them), so `zip` must outlive the returned Archivio; each failure path frees the error state
// before throwing the text built from it.
Archivio apri_da_memoria(std::string_view zip) {
    zip_error_t errore;
    libzip().error_init(&errore);
    zip_source_t* sorgente = libzip().source_buffer_create(zip.data(), zip.size(), 0, &errore);
    if (sorgente == nullptr) {
        const std::string testo = libzip().error_strerror(&errore);
        libzip().error_fini(&errore);
        throw std::runtime_error("impossibile leggere l'archivio ZIP (" + testo + ")");
    }
    Archivio archivio(libzip().open_from_source(sorgente, ZIP_RDONLY, &errore));
    if (!archivio) {
        libzip().source_free(sorgente);  // still ours when the open fails
        const std::string testo = libzip().error_strerror(&errore);
        libzip().error_fini(&errore);
        throw std::runtime_error("il file non è un archivio ZIP valido (" + testo + ")");
    }
    libzip().error_fini(&errore);
    return archivio;
}

// Only ASCII letters are lowered, so "DATI.TXT" matches while other bytes compare as they are; the
// suffix is tested on the whole stored name, so "cartella/storico.csv" matches too.
bool nome_di_testo(std::string_view nome) {
    std::string minuscolo(nome);
    std::ranges::transform(minuscolo, minuscolo.begin(), [](char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return minuscolo.ends_with(".txt") || minuscolo.ends_with(".csv") ||
           minuscolo.ends_with(".dat");
}

// Entries are checked in index order and the first with a text suffix wins; a name libzip cannot
// return is skipped, and a negative count never enters the loop, giving nullopt.
std::optional<zip_uint64_t> prima_voce_di_testo(zip_t* archivio) {
    const zip_int64_t voci = libzip().get_num_entries(archivio, 0);
    for (zip_int64_t i = 0; i < voci; ++i) {
        const char* nome =
            libzip().get_name(archivio, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (nome != nullptr && nome_di_testo(nome)) return static_cast<zip_uint64_t>(i);
    }
    return std::nullopt;
}

// The limit is shown in whole MiB, rounded down: the default 256 << 20 prints 256.
[[noreturn]] void rifiuta_voce_enorme(std::size_t limite) {
    throw std::runtime_error("il file dentro lo ZIP supera " + std::to_string(limite >> 20) +
                             " MiB una volta estratto: archivio rifiutato");
}

// Inflates the entry in blocks, counting as it goes: libzip reads the deflated stream to its
// end whatever size the headers declare, so the declared size only serves an early refusal.
void estrai(zip_t* archivio, zip_uint64_t indice, std::size_t limite,
            const std::function<void(std::string_view)>& pezzo) {
    // A failed stat or a missing size only skips the early refusal; the block count below still
    // enforces the limit.
    zip_stat_t informazioni;
    const bool dimensione_nota = libzip().stat_index(archivio, indice, 0, &informazioni) == 0 &&
                                 (informazioni.valid & ZIP_STAT_SIZE) != 0;
    if (dimensione_nota && informazioni.size > limite) rifiuta_voce_enorme(limite);

    const std::unique_ptr<zip_file_t, ChiudiVoce> voce(libzip().fopen_index(archivio, indice, 0));
    if (!voce) {
        throw std::runtime_error("impossibile aprire il file dentro lo ZIP (" +
                                 std::string(libzip().strerror(archivio)) + ")");
    }
    // One 64 KiB buffer is reused for every block, so the view passed to `pezzo` is valid only
    // during that call and a caller that keeps bytes must copy them.
    std::array<char, 1 << 16> blocco;
    std::size_t estratti = 0;
    for (;;) {
        const zip_int64_t letti = libzip().fread(voce.get(), blocco.data(), blocco.size());
        if (letti < 0) {
            throw std::runtime_error("il file dentro lo ZIP è danneggiato (" +
                                     std::string(libzip().file_strerror(voce.get())) + ")");
        }
        if (letti == 0) return;
        // Comparing with the room left instead of adding cannot overflow, and estratti never
        // exceeds limite; with limite 100, estratti 90 and letti 20, 20 > 10 refuses before the
        // callback sees the block.
        if (static_cast<std::size_t>(letti) > limite - estratti) rifiuta_voce_enorme(limite);
        estratti += static_cast<std::size_t>(letti);
        pezzo(std::string_view(blocco.data(), static_cast<std::size_t>(letti)));
    }
}

// Length of the well-formed UTF-8 character at `i`, or 0 (overlong forms, surrogates and
// code points past U+10FFFF are malformed, as in every strict decoder).
std::size_t carattere_utf8(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    // Bytes are read as unsigned so the comparisons with 0x80 and above hold; the caller keeps `i`
    // below s.size().
    const unsigned char primo = byte(i);
    if (primo < 0x80) return 1;
    std::size_t lunghezza = 0;
    // The usual continuation range 0x80..0xBF is narrowed for the second byte only: E0 needs at
    // least A0, ED at most 9F, F0 at least 90, F4 at most 8F; C0, C1, F5 and above and stray
    // continuation bytes reach the else branch.
    unsigned char minimo = 0x80;
    unsigned char massimo = 0xBF;
    if (primo >= 0xC2 && primo <= 0xDF) {
        lunghezza = 2;
    } else if (primo >= 0xE0 && primo <= 0xEF) {
        lunghezza = 3;
        if (primo == 0xE0) minimo = 0xA0;
        if (primo == 0xED) massimo = 0x9F;
    } else if (primo >= 0xF0 && primo <= 0xF4) {
        lunghezza = 4;
        if (primo == 0xF0) minimo = 0x90;
        if (primo == 0xF4) massimo = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of `s` gives 0; for example "\xE0\x80\x80" fails because 0x80
    // is below the minimum 0xA0.
    if (i + lunghezza > s.size() || byte(i + 1) < minimo || byte(i + 1) > massimo) return 0;
    for (std::size_t k = 2; k < lunghezza; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    return lunghezza;
}

// An empty text is valid; the scan stops at the first malformed character.
bool utf8_valido(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t lunghezza = carattere_utf8(s, i);
        if (lunghezza == 0) return false;
        i += lunghezza;
    }
    return true;
}

}  // namespace

bool leggi_testo_da_zip(std::string_view zip, const std::function<void(std::string_view)>& pezzo,
                        std::size_t limite) {
    // The archive reads from the caller's buffer, so `zip` stays valid for the whole extraction.
    const Archivio archivio = apri_da_memoria(zip);
    const auto indice = prima_voce_di_testo(archivio.get());
    if (!indice) return false;
    estrai(archivio.get(), *indice, limite, pezzo);
    return true;
}

std::optional<std::string> testo_da_zip(std::string_view zip, std::size_t limite) {
    std::string contenuto;
    if (!leggi_testo_da_zip(
            zip, [&contenuto](std::string_view pezzo) { contenuto += pezzo; }, limite)) {
        return std::nullopt;
    }
    return contenuto;
}

// Only the first four bytes are tested, and a text shorter than four bytes never matches.
bool sembra_zip(std::string_view dati) {
    return dati.starts_with(std::string_view("PK\x03\x04", 4)) ||
           dati.starts_with(std::string_view("PK\x05\x06", 4));
}

// Taken by value so valid text is moved out without a copy; pure ASCII passes unchanged on either
// path.
std::string decodifica_testo(std::string byte) {
    if (utf8_valido(byte)) return byte;
    return da_latin1(byte);
}

// Every byte is its own code point; those from 0x80 take two bytes, e.g. 0xE8 becomes 0xC3 0xA8.
// The reservation assumes about one byte in eight is high.
std::string da_latin1(std::string_view byte) {
    std::string utf8;
    utf8.reserve(byte.size() + byte.size() / 8);
    for (const char c : byte) {
        const auto valore = static_cast<unsigned char>(c);
        if (valore < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (valore >> 6));
            utf8 += static_cast<char>(0x80 | (valore & 0x3F));
        }
    }
    return utf8;
}

void ControlloUtf8::aggiungi(std::string_view pezzo) {
    // After the first malformed character later pieces are ignored and concludi returns false.
    if (!valido_) return;
    // The kept bytes join the next piece in a buffer kept from piece to piece.
    if (!resto_.empty()) {
        // unito_ keeps its capacity between pieces; pezzo now views it, so unito_ must not change
        // until the scan ends.
        unito_.assign(resto_).append(pezzo);
        pezzo = unito_;
    }
    // The last three bytes may begin a character that the next piece completes.
    const std::size_t sicuri = pezzo.size() - std::min<std::size_t>(pezzo.size(), 3);
    std::size_t i = 0;
    while (i < sicuri) {
        const std::size_t lunghezza = carattere_utf8(pezzo, i);
        if (lunghezza == 0) {
            valido_ = false;
            return;
        }
        i += lunghezza;
    }
    resto_.assign(pezzo.substr(i));
}

bool ControlloUtf8::concludi() {
    // The held-back tail must now be whole by itself; a failure already seen stays, since valido_
    // is never reset.
    if (valido_) valido_ = utf8_valido(resto_);
    resto_.clear();
    return valido_;
}

}  // namespace quirenza::acquisizione
