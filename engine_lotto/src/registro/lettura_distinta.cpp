// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the fixed numbers and the three-number tickets back out of a stored bet slip. One
// pass over the text with hand-written scanning: any input, however long or odd, costs time
// in proportion to its length.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine_lotto/importi.h"
#include "engine_lotto/registro/motore_registro.h"

namespace quirenza {

namespace {

// These markers classify slip lines: fixed numbers, ticket lines, the stake before its wheel, and
// the opening of an ambata's numbers.
constexpr std::string_view SEGNO_FISSI = "PERNI FISSI:";
constexpr std::string_view SEGNO_TICKET = "Ticket";
constexpr std::string_view APERTURA_TICKET = ": [";
constexpr std::string_view SEGNO_POSTA = " € su ";
constexpr std::string_view APERTURA_AMBATA = "-> [";

bool e_cifra(unsigned char c) {
    return c >= '0' && c <= '9';
}

bool e_parola_ascii(unsigned char c) {
    return e_cifra(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Matches a UTF-8 continuation byte, whose bit pattern is 10xxxxxx.
bool e_continuazione(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Latin letters beyond ASCII (accented ones, ª, º) join a digit like ASCII letters; symbols
// such as € or • and every other script do not.
bool e_lettera_latina(char32_t punto) {
    // Accepts ª, µ and º, and the Latin-1 Supplement through Latin Extended-B letters, excluding
    // the × and ÷ signs.
    if (punto == 0xAA || punto == 0xB5 || punto == 0xBA) return true;
    return punto >= 0xC0 && punto <= 0x24F && punto != 0xD7 && punto != 0xF7;
}

// A two-byte UTF-8 sequence (the only length Latin letters take) starting at `inizio`.
bool lettera_latina_da(std::string_view riga, std::size_t inizio) {
    // Lead bytes 0xC2 to 0xDF are exactly the two-byte UTF-8 leads. For example, "é" is C3 A9,
    // which decodes to (0x03 << 6) | 0x29 = 0xE9, inside the letter range.
    if (inizio + 1 >= riga.size()) return false;
    const auto primo = static_cast<unsigned char>(riga[inizio]);
    const auto secondo = static_cast<unsigned char>(riga[inizio + 1]);
    if (primo < 0xC2 || primo > 0xDF || !e_continuazione(secondo)) return false;
    return e_lettera_latina((char32_t{primo} & 0x1F) << 6 | (char32_t{secondo} & 0x3F));
}

// Whether the character that begins at `pos` is a letter, a digit or an underscore.
bool parola_da(std::string_view riga, std::size_t pos) {
    if (pos >= riga.size()) return false;
    const auto c = static_cast<unsigned char>(riga[pos]);
    return c < 0x80 ? e_parola_ascii(c) : lettera_latina_da(riga, pos);
}

// Whether the character that ends just before `pos` is a letter, a digit or an underscore.
bool parola_prima_di(std::string_view riga, std::size_t pos) {
    // Only ASCII characters and two-byte sequences are recognised looking back, so any longer
    // character before the digits does not count as a word character.
    if (pos == 0) return false;
    const auto c = static_cast<unsigned char>(riga[pos - 1]);
    if (c < 0x80) return e_parola_ascii(c);
    return pos >= 2 && e_continuazione(c) && lettera_latina_da(riga, pos - 2);
}

// Runs of one or two digits standing alone: not joined to a letter, digit or underscore.
std::vector<int> numeri_isolati(std::string_view riga) {
    // For example, "07, 38 e 2x 123" gives [7, 38]: "2x" is joined to a letter and "123" has three
    // digits. Values up to 99 can pass here, and callers check the range.
    std::vector<int> numeri;
    std::size_t pos = 0;
    while (pos < riga.size()) {
        if (!e_cifra(static_cast<unsigned char>(riga[pos]))) {
            ++pos;
            continue;
        }
        std::size_t fine = pos;
        while (fine < riga.size() && e_cifra(static_cast<unsigned char>(riga[fine])))
            ++fine;
        if (fine - pos <= 2 && !parola_prima_di(riga, pos) && !parola_da(riga, fine)) {
            int valore = 0;
            for (std::size_t i = pos; i < fine; ++i)
                valore = valore * 10 + (riga[i] - '0');
            numeri.push_back(valore);
        }
        pos = fine;
    }
    return numeri;
}

bool contiene(std::string_view riga, std::string_view segno) {
    return riga.find(segno) != std::string_view::npos;
}

// Only the first readable stake of each kind is kept, so later lines cannot overwrite it.
void ricorda_posta(std::optional<double>& posta, std::string_view riga) {
    if (!posta) posta = posta_della_riga(riga);
}

void leggi_riga(std::string_view riga, DistintaLetta& letta) {
    switch (tipo_riga_distinta(riga)) {
        case RigaDistinta::Fissi: {
            const auto numeri = numeri_isolati(riga);
            // The last two standalone numbers on the line are the fixed pair; a line with fewer
            // than two leaves it unset.
            if (numeri.size() >= 2) letta.fissi = {numeri[numeri.size() - 2], numeri.back()};
            return;
        }
        case RigaDistinta::Ambata:
            ricorda_posta(letta.posta_ambata, riga);
            return;
        case RigaDistinta::Ticket: {
            ricorda_posta(letta.posta_ticket, riga);
            // A Ticket type guarantees that ": [" occurs in the line. Only numbers after its last
            // occurrence count, and a set that is not exactly three is dropped.
            const auto apertura = riga.rfind(APERTURA_TICKET);
            const auto numeri = numeri_isolati(riga.substr(apertura + APERTURA_TICKET.size()));
            if (numeri.size() == 3) letta.ticket.push_back({numeri[0], numeri[1], numeri[2]});
            return;
        }
        case RigaDistinta::Altro:
            return;
    }
}

constexpr std::string_view PALLINO = "•";
// Measured in bytes, not characters, so the cut below must avoid splitting a UTF-8 sequence.
constexpr std::size_t LUNGHEZZA_MASSIMA_CITATA = 120;  // bytes

bool riga_di_ticket(std::string_view riga) {
    return tipo_riga_distinta(riga) == RigaDistinta::Ticket;
}

// Ambata and ticket lines, and any other bulleted line: a stake line the reader must not skip.
bool riga_di_giocata(std::string_view riga) {
    // A bulleted line of no known type is also treated as a play, so the reader reports it instead
    // of silently skipping a stake.
    const RigaDistinta tipo = tipo_riga_distinta(riga);
    return tipo == RigaDistinta::Ambata || tipo == RigaDistinta::Ticket ||
           (tipo == RigaDistinta::Altro && contiene(riga, PALLINO));
}

// The wheel named right after the stake ("BARI" in "1,00 € su BARI -> ...").
std::optional<Ruota> ruota_della_riga(std::string_view riga) {
    // Takes the run of ASCII letters, digits and underscores after " € su ", so "1,00 € su BARI ->
    // [" gives "BARI". Ruota::da_testo decides whether that run is a wheel.
    const auto segno = riga.find(SEGNO_POSTA);
    if (segno == std::string_view::npos) return std::nullopt;
    const std::string_view dopo = riga.substr(segno + SEGNO_POSTA.size());
    std::size_t fine = 0;
    while (fine < dopo.size() && e_parola_ascii(static_cast<unsigned char>(dopo[fine])))
        ++fine;
    return Ruota::da_testo(dopo.substr(0, fine));
}

std::string riga_citata(std::string_view riga, std::size_t numero) {
    std::string_view testo = riga;
    // Leading spaces and tabs are stripped, so the quote starts at the line's first visible
    // character. Past 120 bytes, the cut moves back off any continuation byte and an ellipsis is
    // added.
    while (!testo.empty() && (testo.front() == ' ' || testo.front() == '\t'))
        testo.remove_prefix(1);
    if (testo.size() <= LUNGHEZZA_MASSIMA_CITATA)
        return "la riga " + std::to_string(numero) + " (\"" + std::string(testo) + "\")";
    // Cut on a character boundary, never inside a UTF-8 sequence.
    std::size_t taglio = LUNGHEZZA_MASSIMA_CITATA;
    while (taglio > 0 && e_continuazione(static_cast<unsigned char>(testo[taglio])))
        --taglio;
    const std::string citata = std::string(testo.substr(0, taglio)) + "…";
    return "la riga " + std::to_string(numero) + " (\"" + citata + "\")";
}

// The numbers a play line plays, or why they cannot be played.
Esito<std::vector<int>> numeri_della_giocata(std::string_view riga) {
    const bool ticket = riga_di_ticket(riga);
    // Tickets read after the last ": [" and ambate after the first "-> [". A ticket needs exactly
    // three numbers, an ambata one to ten.
    const auto apertura = ticket ? riga.rfind(APERTURA_TICKET) : riga.find(APERTURA_AMBATA);
    if (apertura == std::string_view::npos) return Errore{"non indica i numeri giocati"};
    const auto numeri = numeri_isolati(
        riga.substr(apertura + (ticket ? APERTURA_TICKET.size() : APERTURA_AMBATA.size())));
    if (ticket ? numeri.size() != 3 : numeri.empty() || numeri.size() > 10)
        return Errore{ticket ? "non ha tre numeri" : "non ha da 1 a 10 numeri"};
    for (std::size_t i = 0; i < numeri.size(); ++i) {
        if (numeri[i] < NUMERO_MINIMO || numeri[i] > NUMERO_MASSIMO)
            return Errore{"gioca il numero " + std::to_string(numeri[i]) + ", fuori da 1-90"};
        // Each number is compared with those before it, so the first repeat found is the one
        // reported.
        if (std::find(numeri.begin(), numeri.begin() + static_cast<std::ptrdiff_t>(i), numeri[i]) !=
            numeri.begin() + static_cast<std::ptrdiff_t>(i))
            return Errore{"ripete il numero " + std::to_string(numeri[i])};
    }
    return numeri;
}

Esito<RigaBiglietto> riga_del_biglietto(std::string_view riga) {
    // Checks run in order: stake, then wheel, then numbers, so the error reports the first that
    // fails.
    const auto posta = posta_della_riga(riga);
    if (!posta) return Errore{"non ha una posta leggibile (scritta come \"1,00 € su BARI\")"};
    const auto ruota = ruota_della_riga(riga);
    if (!ruota) return Errore{"non indica una ruota dopo la posta"};
    auto numeri = numeri_della_giocata(riga);
    if (!numeri) return numeri.errore();
    RigaBiglietto letta{std::move(numeri).valore(), {*ruota}, {}, std::nullopt};
    if (riga_di_ticket(riga)) {
        // A ticket's stake splits equally between ambo and terno, so 1,00 becomes 0,50 on each.
        // Any other play puts its whole stake on estratto.
        letta.poste[indice_sorte(Sorte::ambo)] = *posta / 2;
        letta.poste[indice_sorte(Sorte::terno)] = *posta / 2;
    } else {
        letta.poste[indice_sorte(Sorte::estratto)] = *posta;
    }
    return letta;
}

template <class Visita>
void per_ogni_riga(std::string_view testo, Visita&& visita) {
    // Breaks on either "\r" or "\n". Text ending in a break yields a final empty line, and empty
    // text yields one empty line.
    std::size_t inizio = 0;
    while (inizio <= testo.size()) {
        const auto fine = testo.find_first_of("\r\n", inizio);
        const auto lunghezza = (fine == std::string_view::npos ? testo.size() : fine) - inizio;
        visita(testo.substr(inizio, lunghezza));
        if (fine == std::string_view::npos) break;
        inizio = fine + 1;
    }
}

void sposta_ruote(Biglietto& biglietto, Ruota da, Ruota verso) {
    // Moves the wheel `da` to `verso` and its twin to `verso`'s twin. All other wheels are left
    // unchanged.
    for (RigaBiglietto& riga : biglietto.righe)
        for (Ruota& ruota : riga.ruote) {
            if (ruota == da) {
                ruota = verso;
            } else if (ruota == da.gemella()) {
                ruota = verso.gemella();
            }
        }
}

}  // namespace

// Lines are counted whether or not they play, so the error cites the number the player sees. After
// the first error the remaining lines are skipped. Only "\r" directly before "\n" is dropped, so a
// lone "\r" still breaks the line.
Esito<Biglietto> leggi_biglietto_stampato(std::string_view testo, std::optional<Ruota> ruota) {
    Biglietto biglietto;
    std::optional<Errore> errore;
    std::size_t numero = 0;
    // A CRLF line end is one break, so the lines are numbered as the player sees them.
    std::string normalizzato;
    normalizzato.reserve(testo.size());
    for (std::size_t i = 0; i < testo.size(); ++i)
        if (testo[i] != '\r' || i + 1 == testo.size() || testo[i + 1] != '\n')
            normalizzato += testo[i];
    per_ogni_riga(normalizzato, [&](std::string_view riga) {
        ++numero;
        if (errore || !riga_di_giocata(riga)) return;
        auto letta = riga_del_biglietto(riga);
        if (!letta) {
            errore = Errore{riga_citata(riga, numero) + " " + letta.errore().errore};
            return;
        }
        biglietto.righe.push_back(std::move(letta).valore());
    });
    if (errore) return *errore;
    if (biglietto.righe.empty()) {
        return Errore{
            "la distinta non ha righe di giocata con la posta (come \"• 1,00 € su BARI -> [ 07, "
            "38 ]\")"};
    }
    // With a wheel given, the whole ticket shifts from the first row's first wheel (and its twin)
    // onto that wheel and its twin.
    if (ruota) sposta_ruote(biglietto, biglietto.righe.front().ruote.front(), *ruota);
    return biglietto;
}

RigaDistinta tipo_riga_distinta(std::string_view riga) {
    // Fixed numbers win over the rest. A ticket needs both ": [" and "Ticket" on the line. Only
    // after those is "-> [" taken to mark an ambata.
    if (contiene(riga, SEGNO_FISSI)) return RigaDistinta::Fissi;
    if (riga.rfind(APERTURA_TICKET) != std::string_view::npos && contiene(riga, SEGNO_TICKET))
        return RigaDistinta::Ticket;
    if (contiene(riga, APERTURA_AMBATA)) return RigaDistinta::Ambata;
    return RigaDistinta::Altro;
}

std::optional<TrattoPosta> tratto_della_posta(std::string_view riga) {
    const auto segno = riga.find(SEGNO_POSTA);
    if (segno == std::string_view::npos) return std::nullopt;
    std::size_t inizio = segno;
    // Walks back over digits, commas and dots from " € su ", so "• 1,50 € su BARI" gives the span
    // "1,50". With no digits, the span is empty.
    while (inizio > 0 && (e_cifra(static_cast<unsigned char>(riga[inizio - 1])) ||
                          riga[inizio - 1] == ',' || riga[inizio - 1] == '.'))
        --inizio;
    return TrattoPosta{inizio, segno - inizio};
}

std::optional<double> posta_della_riga(std::string_view riga) {
    const auto tratto = tratto_della_posta(riga);
    if (!tratto) return std::nullopt;
    const auto posta = leggi_importo(riga.substr(tratto->inizio, tratto->lunghezza));
    // A stake that does not parse, or is zero or negative, counts as missing.
    if (!posta || *posta <= 0) return std::nullopt;
    return posta;
}

DistintaLetta MotoreRegistro::leggi_distinta(std::string_view testo) {
    DistintaLetta letta;
    // No CRLF normalisation happens here. per_ogni_riga's "\r" split adds only empty lines, which
    // leggi_riga ignores as Altro.
    per_ogni_riga(testo, [&](std::string_view riga) { leggi_riga(riga, letta); });
    return letta;
}

}  // namespace quirenza
