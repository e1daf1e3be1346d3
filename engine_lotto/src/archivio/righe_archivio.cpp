// SPDX-License-Identifier: GPL-3.0-or-later
#include "archivio/righe_archivio.h"

#include <algorithm>

#include "engine_lotto/archivio/date_estrazione.h"
#include "engine_lotto/numeri_lotto.h"

namespace quirenza::archivio {

namespace {

// These are the six ASCII blanks. Other Unicode spaces stay part of the text.
constexpr std::string_view SPAZI = " \t\n\r\f\v";

bool cifra(char c) {
    return c >= '0' && c <= '9';
}
bool lettera_ascii(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool solo_cifre(std::string_view testo) {
    return std::ranges::all_of(testo, cifra);
}

std::string_view senza_spazi(std::string_view testo) {
    const auto inizio = testo.find_first_not_of(SPAZI);
    if (inizio == std::string_view::npos) return {};
    const auto fine = testo.find_last_not_of(SPAZI);
    return testo.substr(inizio, fine - inizio + 1);
}

// --- Characters -------------------------------------------------------------------------

struct Carattere {
    char32_t codice;
    // This is the byte length in the text, from 1 to 4, so stepping by it always moves forward.
    std::size_t byte;
};

constexpr char32_t NON_VALIDO = 0xFFFD;

// One UTF-8 character at `i`; a malformed sequence counts as one invalid byte.
Carattere decodifica(std::string_view s, std::size_t i) {
    // Example: bytes C3 A9 form a two-byte lead that keeps 0x03, then (0x03 << 6) | 0x29 gives
    // 0xE9.
    const auto primo = static_cast<unsigned char>(s[i]);
    if (primo < 0x80) return {primo, 1};
    std::size_t lunghezza = 0;
    char32_t codice = 0;
    if ((primo & 0xE0) == 0xC0) {
        lunghezza = 2;
        codice = primo & 0x1F;
    } else if ((primo & 0xF0) == 0xE0) {
        lunghezza = 3;
        codice = primo & 0x0F;
    } else if ((primo & 0xF8) == 0xF0) {
        lunghezza = 4;
        codice = primo & 0x07;
    } else {
        return {NON_VALIDO, 1};
    }
    // A sequence cut off by the end of the text, or one with a missing continuation byte, counts
    // as one invalid byte, so scanning resumes at the next byte.
    if (i + lunghezza > s.size()) return {NON_VALIDO, 1};
    for (std::size_t k = 1; k < lunghezza; ++k) {
        const auto seguito = static_cast<unsigned char>(s[i + k]);
        if ((seguito & 0xC0) != 0x80) return {NON_VALIDO, 1};
        codice = (codice << 6) | (seguito & 0x3F);
    }
    return {codice, lunghezza};
}

// A "word" character joins a date or a number to its neighbour: ASCII letters, digits and
// the underscore, plus the letters (and superscript digits, fractions) of Latin-1 and the
// Latin extensions, which an Italian archive may carry. Every other symbol separates.
bool di_parola(char32_t codice) {
    if (codice < 0x80) {
        const auto c = static_cast<char>(codice);
        return cifra(c) || lettera_ascii(c) || c == '_';
    }
    switch (codice) {
        case 0xAA:
        case 0xB2:
        case 0xB3:
        case 0xB5:
        case 0xB9:
        case 0xBA:
        case 0xBC:
        case 0xBD:
        case 0xBE:
            return true;
        default:
            // NON_VALIDO lies outside these ranges, so a malformed byte always separates words.
            return codice >= 0xC0 && codice <= 0x24F && codice != 0xD7 && codice != 0xF7;
    }
}

bool parola_prima(std::string_view s, std::size_t i) {
    if (i == 0) return false;
    std::size_t inizio = i - 1;
    // Steps back over at most three continuation bytes to reach the first byte of the character.
    while (inizio > 0 && i - inizio < 4 && (static_cast<unsigned char>(s[inizio]) & 0xC0) == 0x80) {
        --inizio;
    }
    const Carattere c = decodifica(s, inizio);
    // The decoded character must end exactly at i. If it does not, the bytes before i are
    // malformed and count as no word.
    return inizio + c.byte == i && di_parola(c.codice);
}

bool parola_dopo(std::string_view s, std::size_t i) {
    return i < s.size() && di_parola(decodifica(s, i).codice);
}

// Calls `usa` with every maximal run of word characters, in order.
template <class Funzione>
void per_ogni_parola(std::string_view s, Funzione&& usa) {
    std::size_t i = 0;
    while (i < s.size()) {
        Carattere c = decodifica(s, i);
        // A separator is skipped by its own length, so each byte is decoded a bounded number of
        // times and the walk stays linear.
        if (!di_parola(c.codice)) {
            i += c.byte;
            continue;
        }
        const std::size_t inizio = i;
        while (i < s.size() && di_parola((c = decodifica(s, i)).codice))
            i += c.byte;
        usa(s.substr(inizio, i - inizio));
    }
}

// --- Date conversion ---------------------------------------------------------------------

std::size_t caratteri(std::string_view testo) {
    // Counts the bytes that are not UTF-8 continuation bytes, so "2024" counts 4 and a two-byte
    // letter counts once.
    return static_cast<std::size_t>(std::ranges::count_if(
        testo, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// An integer (blanks around and a sign allowed, any number of digits) written with at least
// two digits, the sign counting as one: 5 -> 05, 123 -> 123, -5 -> -5.
std::optional<std::string> due_cifre(std::string_view parte) {
    parte = senza_spazi(parte);
    // Example: "-05" keeps the minus and drops the zero, giving "-5", which the calendar check
    // later refuses. "+7" gives "07", and "000" gives "00".
    const bool negativo = !parte.empty() && parte.front() == '-';
    if (!parte.empty() && (parte.front() == '-' || parte.front() == '+')) parte.remove_prefix(1);
    if (parte.empty() || !solo_cifre(parte)) return std::nullopt;
    const auto significative = parte.find_first_not_of('0');
    if (significative == std::string_view::npos) return "00";
    const std::string valore(parte.substr(significative));
    if (negativo) return "-" + valore;
    // Three or more digits are kept whole, so "123" stays as it is and fails later as a day.
    return valore.size() < 2 ? "0" + valore : valore;
}

std::optional<std::string> componi(std::string_view anno, std::string_view mese,
                                   std::string_view giorno) {
    const auto mm = due_cifre(mese);
    const auto gg = due_cifre(giorno);
    if (!mm || !gg) return std::nullopt;
    // The year passes through unchecked: "2024", "3", "7" give "2024-03-07".
    return std::string(anno) + "-" + *mm + "-" + *gg;
}

// The first three pieces of `testo` cut at `separatore`; fewer than three gives nothing.
std::optional<std::array<std::string_view, 3>> tre_parti(std::string_view testo, char separatore) {
    std::array<std::string_view, 3> parti;
    for (std::size_t k = 0; k < 3; ++k) {
        const auto fine = testo.find(separatore);
        if (fine == std::string_view::npos) {
            // Fewer than two separators fail. After the second separator the rest is the third
            // piece, separators included, so "1/2/3/4" gives "1", "2", "3/4".
            if (k < 2) return std::nullopt;
            parti[k] = testo;
            break;
        }
        parti[k] = testo.substr(0, fine);
        testo.remove_prefix(fine + 1);
    }
    return parti;
}

// --- Date search --------------------------------------------------------------------------

bool separatore(char c) {
    return c == '/' || c == '-';
}

// Digit and separator pattern such as "dddd?dd?dd" at `i`.
bool combacia(std::string_view s, std::size_t i, std::string_view forma) {
    if (i + forma.size() > s.size()) return false;
    for (std::size_t k = 0; k < forma.size(); ++k) {
        const char c = s[i + k];
        if (forma[k] == 'd' ? !cifra(c) : !separatore(c)) return false;
    }
    return true;
}

bool otto_cifre_isolate(std::string_view s, std::size_t i) {
    return !parola_prima(s, i) && combacia(s, i, "dddddddd") && !parola_dopo(s, i + 8);
}

std::string_view maiuscolo(std::string_view parola, std::array<char, 9>& spazio) {
    // Only a-z is upper-cased and other bytes are copied unchanged, so a non-ASCII word never
    // matches a code.
    std::ranges::transform(parola, spazio.begin(), [](char c) {
        return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    });
    return {spazio.data(), parola.size()};
}

std::optional<std::string_view> ruota_del_codice(std::string_view parola) {
    std::array<char, 9> spazio{};
    // Longer words are refused before copying, so the nine-byte buffer is never overrun.
    if (parola.size() > spazio.size()) return std::nullopt;
    const std::string_view codice = maiuscolo(parola, spazio);
    for (const auto& [sigla, ruota] : CODICI_RUOTE) {
        if (sigla == codice) return ruota;
    }
    return std::nullopt;
}

// --- Lines ------------------------------------------------------------------------------

// Length of the line break at `i` (0 when there is none).
std::size_t ritorno_a_capo(std::string_view s, std::size_t i) {
    switch (static_cast<unsigned char>(s[i])) {
        case '\r':
            return i + 1 < s.size() && s[i + 1] == '\n' ? 2 : 1;
        case '\n':
        case '\v':
        case '\f':
        case 0x1C:
        case 0x1D:
        case 0x1E:
            return 1;
        case 0xC2:  // U+0085, next line
            return i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x85 ? 2 : 0;
        case 0xE2: {  // U+2028 and U+2029, line and paragraph separators
            if (i + 2 >= s.size() || static_cast<unsigned char>(s[i + 1]) != 0x80) return 0;
            const auto ultimo = static_cast<unsigned char>(s[i + 2]);
            return ultimo == 0xA8 || ultimo == 0xA9 ? 3 : 0;
        }
        default:
            return 0;
    }
}

// A converted date the archive can hold: a calendar day from the first day of the archive up
// to today.
std::optional<MotivoScarto> problema_data(const std::string& data, std::string_view oggi) {
    if (!data_estrazione_valida(data) || data < PRIMA_DATA_ARCHIVIO) {
        return MotivoScarto::DataNonValida;
    }
    if (data > oggi) return MotivoScarto::DataFutura;
    return std::nullopt;
}

// Lines are cut only where the whole break is in view: the longest break takes three bytes.
constexpr std::size_t BYTE_DI_UN_A_CAPO = 3;

}  // namespace

std::optional<std::string> converti_data(std::string_view testo) {
    // A slash anywhere wins over dashes, so "2024-03/05" is cut at slashes and fails with only two
    // pieces.
    const bool con_barra = testo.find('/') != std::string_view::npos;
    if (con_barra || testo.find('-') != std::string_view::npos) {
        const auto parti = tre_parti(testo, con_barra ? '/' : '-');
        if (!parti) return std::nullopt;
        const auto& [prima, seconda, terza] = *parti;
        // The four-character piece decides the order: "12/05/2024" has it last and gives
        // "2024-05-12". When both ends have four characters, the first one is taken as the year.
        if (caratteri(prima) == 4) return componi(prima, seconda, terza);
        if (caratteri(terza) == 4) return componi(terza, seconda, prima);
        return std::nullopt;
    }
    // Eight characters whose last four are ASCII: the year is whatever precedes them.
    if (caratteri(testo) != 8) return std::nullopt;
    // Example: "20240315" is split into "2024", "03" and "15".
    const std::size_t anno = testo.size() - 4;
    if (caratteri(testo.substr(0, anno)) != 4) return std::nullopt;
    return componi(testo.substr(0, anno), testo.substr(anno, 2), testo.substr(anno + 2, 2));
}

std::optional<std::string_view> trova_data(std::string_view riga) {
    for (std::size_t i = 0; i < riga.size(); ++i) {
        // Only ASCII digits can start a date.
        if (!cifra(riga[i])) continue;
        // The ten-character forms need no boundary check, so a date glued to letters still
        // matches. They are tried before eight bare digits at the same place.
        if (combacia(riga, i, "dddd?dd?dd") || combacia(riga, i, "dd?dd?dddd")) {
            return riga.substr(i, 10);
        }
        // Eight digits count only with no word character on either side, so neither "A20240315"
        // nor "202403150" matches.
        if (otto_cifre_isolate(riga, i)) return riga.substr(i, 8);
    }
    return std::nullopt;
}

std::optional<std::string_view> ruota_della_riga(std::string_view riga) {
    std::size_t i = 0;
    while (i < riga.size()) {
        // Runs are made of ASCII letters only, so digits and accented letters split them: "BA12"
        // gives the run "BA".
        if (!lettera_ascii(riga[i])) {
            ++i;
            continue;
        }
        const std::size_t inizio = i;
        while (i < riga.size() && lettera_ascii(riga[i]))
            ++i;
        // The first run that is a known code wins, and later codes on the line are ignored.
        if (const auto ruota = ruota_del_codice(riga.substr(inizio, i - inizio))) return ruota;
    }
    return std::nullopt;
}

std::optional<std::array<int, 5>> numeri_della_riga(std::string_view riga,
                                                    std::string_view testo_data) {
    // Only the last five count, so a ring of five is enough however long the line is.
    std::array<int, 5> ultimi{};
    std::size_t letti = 0;
    const auto leggi = [&](std::string_view parola) {
        // Words of three or more characters, such as a year, are skipped, as are 0 and values
        // above 90. "07" reads as 7.
        if (parola.size() > 2 || !solo_cifre(parola)) return;
        const int valore =
            parola.size() == 1 ? parola[0] - '0' : (parola[0] - '0') * 10 + (parola[1] - '0');
        if (valore < NUMERO_MINIMO || valore > NUMERO_MASSIMO) return;
        // Slot letti % 5 always holds the newest value and overwrites the one five places back.
        ultimi[letti % 5] = valore;
        ++letti;
    };
    // Every occurrence of the date text counts as a blank: the pieces between them are read
    // on their own, so no word runs across one.
    for (std::size_t da = 0;;) {
        const auto trovato =
            testo_data.empty() ? std::string_view::npos : riga.find(testo_data, da);
        per_ogni_parola(riga.substr(da, trovato - da), leggi);
        if (trovato == std::string_view::npos) break;
        // Resuming after the match keeps the date's day and month from being read as numbers.
        da = trovato + testo_data.size();
    }
    if (letti < 5) return std::nullopt;
    std::array<int, 5> numeri{};
    for (std::size_t k = 0; k < 5; ++k)
        numeri[k] = ultimi[(letti + k) % 5];
    return numeri;
}

RigaAnalizzata analizza_riga(std::string_view riga, std::string_view oggi) {
    const std::string_view pulita = senza_spazi(riga);
    if (pulita.empty()) return {};
    const auto testo_data = trova_data(pulita);
    if (!testo_data) return {};
    auto data = converti_data(*testo_data);
    // The checks run in this order, so a line with several faults is counted once, for the first
    // fault: date first, then wheel, then numbers.
    if (!data) return {std::nullopt, MotivoScarto::DataNonValida};
    if (const auto problema = problema_data(*data, oggi)) return {std::nullopt, problema};
    const auto ruota = ruota_della_riga(pulita);
    if (!ruota) return {std::nullopt, MotivoScarto::SenzaRuota};
    const auto numeri = numeri_della_riga(pulita, *testo_data);
    if (!numeri) return {std::nullopt, MotivoScarto::NumeriMancanti};
    // The wheel name comes from the code table, not from the line, so the record stays usable
    // after the line's buffer is reused.
    return {RecordEstrazione{std::move(*data), *ruota, *numeri}, std::nullopt};
}

DivisioneRighe::DivisioneRighe(std::function<void(std::string_view)> riga)
    : riga_(std::move(riga)) {}

// The unfinished line joins the next piece in a buffer kept from piece to piece, so a long
// text costs no fresh allocation per piece.
void DivisioneRighe::aggiungi(std::string_view pezzo) {
    // With no carried-over text, the piece is cut where it lies, without copying.
    if (resto_.empty()) {
        taglia(pezzo, false);
        return;
    }
    // The kept tail and the new piece are joined in unito_, whose capacity is reused from call to
    // call.
    unito_.assign(resto_).append(pezzo);
    taglia(unito_, false);
}

void DivisioneRighe::concludi() {
    unito_.assign(resto_);
    taglia(unito_, true);
}

void DivisioneRighe::taglia(std::string_view testo, bool finale) {
    const std::size_t limite =
        finale ? testo.size() : testo.size() - std::min(testo.size(), BYTE_DI_UN_A_CAPO - 1);
    std::size_t inizio = 0;
    for (std::size_t i = 0; i < limite;) {
        const std::size_t a_capo = ritorno_a_capo(testo, i);
        if (a_capo == 0) {
            ++i;
            continue;
        }
        // Consecutive breaks give empty lines, which analizza_riga turns into neither a record nor
        // a reason.
        riga_(testo.substr(inizio, i - inizio));
        i += a_capo;
        inizio = i;
    }
    if (finale) {
        // A text ending in a break gives no extra empty line: for "abc\r", the break at index 3
        // sends "abc" and leaves nothing after it.
        if (inizio < testo.size()) riga_(testo.substr(inizio));
    } else {
        // The tail is copied because both the piece and unito_ change before the next cut.
        resto_.assign(testo.substr(inizio));
    }
}

void conta_scarto(RigheScartate& scartate, MotivoScarto motivo) {
    switch (motivo) {
        case MotivoScarto::DataFutura:
            ++scartate.data_futura;
            break;
        case MotivoScarto::DataNonValida:
            ++scartate.data_non_valida;
            break;
        case MotivoScarto::SenzaRuota:
            ++scartate.senza_ruota;
            break;
        case MotivoScarto::NumeriMancanti:
            ++scartate.numeri_mancanti;
            break;
    }
}

void RaccoltaUltime::aggiungi(const RecordEstrazione& record) {
    // Dates compare as YYYY-MM-DD text. A later date restarts the list, and an earlier one is
    // ignored just below.
    if (!data_ultima_ || record.data > *data_ultima_) {
        data_ultima_ = record.data;
        ultime_.clear();
    }
    if (record.data != *data_ultima_) return;
    const auto esistente = std::ranges::find(
        ultime_, record.ruota, [](const auto& voce) { return std::string_view(voce.first); });
    if (esistente != ultime_.end()) {
        // A wheel seen again on the same date keeps its first place but takes the later line's
        // numbers.
        esistente->second = record.numeri;
    } else {
        ultime_.emplace_back(std::string(record.ruota), record.numeri);
    }
}

LetturaArchivio leggi_archivio(std::string_view testo, std::string_view oggi) {
    LetturaArchivio lettura;
    RaccoltaUltime ultime;
    DivisioneRighe righe([&](std::string_view riga) {
        RigaAnalizzata analizzata = analizza_riga(riga, oggi);
        if (analizzata.scarto) conta_scarto(lettura.scartate, *analizzata.scarto);
        if (!analizzata.record) return;
        // The record goes to the latest-draw list before it is moved into the result, since
        // aggiungi copies from it.
        ultime.aggiungi(*analizzata.record);
        lettura.record.push_back(std::move(*analizzata.record));
    });
    righe.aggiungi(testo);
    righe.concludi();
    lettura.ultime = ultime.estrai();
    return lettura;
}

}  // namespace quirenza::archivio
