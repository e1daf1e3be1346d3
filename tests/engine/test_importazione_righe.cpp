// SPDX-License-Identifier: GPL-3.0-or-later
// Archive line rules, date conversion, line breaks, the latest-draws record, text decoding,
// and a randomized comparison of the line reader with a plain regular-expression reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "acquisizione/zip_memoria.h"
#include "archivio/righe_archivio.h"
#include "engine_lotto/acquisizione/InserimentoManuale.h"
#include "engine_lotto/acquisizione/LottoScraperOfficial.h"
#include "engine_lotto/costanti.h"

using namespace quirenza;
using archivio::RecordEstrazione;

namespace {

// The record a table line must produce, with the date already in year-month-day form and the full
// wheel name.
struct Atteso {
    std::string data;
    std::string ruota;
    std::array<int, 5> numeri;
};

struct CasoRiga {
    std::string riga;
    std::optional<Atteso> atteso;  // nothing: the line is skipped
};

// The day the tests are run on, for the rule that refuses future dates.
constexpr std::string_view OGGI = "2026-12-15";

// ASSERT_EQ returns only from this helper, so a case whose presence is wrong still lets the loop
// go on to the next case.
void confronta(const std::optional<RecordEstrazione>& letto, const std::optional<Atteso>& atteso,
               const std::string& riga) {
    ASSERT_EQ(letto.has_value(), atteso.has_value()) << riga;
    if (!atteso) return;
    EXPECT_EQ(letto->data, atteso->data) << riga;
    EXPECT_EQ(letto->ruota, atteso->ruota) << riga;
    EXPECT_EQ(letto->numeri, atteso->numeri) << riga;
}

// One expected record shared by several spellings of the same line.
const Atteso BARI_5_GENNAIO{"2024-01-05", "Bari", {12, 34, 56, 78, 90}};

}  // namespace

TEST(RigheArchivio, TabellaDeiCasi) {
    const std::vector<CasoRiga> casi = {
        // The same draw written three ways.
        {"2024/01/05 BA 12 34 56 78 90", BARI_5_GENNAIO},
        {"05/01/2024 BARI 12 34 56 78 90", BARI_5_GENNAIO},
        {"20240105;Bari;12;34;56;78;90", BARI_5_GENNAIO},
        {"  2024/01/05\tBA\t12\t34\t56\t78\t90  ", BARI_5_GENNAIO},
        {"05-01-2024 ba 12 34 56 78 90", BARI_5_GENNAIO},
        // A leading draw counter: the last five numbers count.
        {"7 2024/01/05 RM 1 2 3 4 5", Atteso{"2024-01-05", "Roma", {1, 2, 3, 4, 5}}},
        // 0, 91..99 and runs of three or more digits are not draw numbers.
        {"2024/01/05 BA 12 0 34 91 56 99 78 100 90 007", BARI_5_GENNAIO},
        {"2024/01/05 BA 12 34 56 78 100", std::nullopt},
        // Numbers joined to a letter or an underscore are not read; the code still is.
        {"2024/01/05 BA12 34 56 78 90 11 x5 5_",
         Atteso{"2024-01-05", "Bari", {34, 56, 78, 90, 11}}},
        {"2024/01/05 BA 1.2 3,4 5", Atteso{"2024-01-05", "Bari", {1, 2, 3, 4, 5}}},
        // Wheel codes: both Nazionale codes, both Roma codes, the first code in the line wins.
        {"2024/01/05 RN 1 2 3 4 5", Atteso{"2024-01-05", "Nazionale", {1, 2, 3, 4, 5}}},
        {"2024/01/05 NZ 1 2 3 4 5", Atteso{"2024-01-05", "Nazionale", {1, 2, 3, 4, 5}}},
        {"2024/01/05 RO 1 2 3 4 5", Atteso{"2024-01-05", "Roma", {1, 2, 3, 4, 5}}},
        {"2024/01/05 XX VE BA 1 2 3 4 5", Atteso{"2024-01-05", "Venezia", {1, 2, 3, 4, 5}}},
        {"2024/01/05 CITTÀBA 1 2 3 4 5", Atteso{"2024-01-05", "Bari", {1, 2, 3, 4, 5}}},
        {"2024/01/05 BAR 1 2 3 4 5", std::nullopt},
        {"2024/01/05 1 2 3 4 5", std::nullopt},
        // Every occurrence of the date text is blanked before the numbers are read.
        {"2024/01/05 BA 11 22 33 44", std::nullopt},
        {"2024/01/05 BA 11 22 33 44 55 2024/01/05",
         Atteso{"2024-01-05", "Bari", {11, 22, 33, 44, 55}}},
        // Dates: separators chosen independently but they must agree to convert.
        {"2024/01-05 BA 1 2 3 4 5", std::nullopt},
        {"2024/1/5 BA 1 2 3 4 5", std::nullopt},
        {"x20240105 BA 1 2 3 4 5", std::nullopt},
        {"20240105x BA 1 2 3 4 5", std::nullopt},
        {"202401051 BA 1 2 3 4 5", std::nullopt},
        // The leftmost date wins: day first here, though a year-first date follows.
        {"05/01/2024/02/03 BA 1 2 3 4 5", Atteso{"2024-01-05", "Bari", {1, 2, 3, 4, 5}}},
        {"", std::nullopt},
        {"   \t ", std::nullopt},
    };
    for (const CasoRiga& caso : casi) {
        // Every case is read against OGGI, so dates up to 2026-12-15 count as past.
        confronta(archivio::analizza_riga(caso.riga, OGGI).record, caso.atteso, caso.riga);
    }
}

// A dated line that gives no draw says why; a line without a date is no draw line at all.
TEST(RigheArchivio, MotivoDelloScarto) {
    using archivio::MotivoScarto;
    // For each line: the expected reason for discarding it, if any, and whether a record comes
    // back.
    struct Caso {
        std::string riga;
        std::optional<MotivoScarto> motivo;
        bool letta;
    };
    // Worked against OGGI 2026-12-15: 2026/12/16 is one day in the future; 2025 is not a leap
    // year, so 02/29 is invalid; 1870/12/31 falls before 1871/01/01, which is accepted.
    const std::vector<Caso> casi = {
        {"2026/12/16 BA 1 2 3 4 5", MotivoScarto::DataFutura, false},
        {"2062/03/03 BA 1 2 3 4 5", MotivoScarto::DataFutura, false},
        {"2026/13/45 BA 1 2 3 4 5", MotivoScarto::DataNonValida, false},
        {"2025/02/29 BA 1 2 3 4 5", MotivoScarto::DataNonValida, false},
        {"99999999 BA 1 2 3 4 5", MotivoScarto::DataNonValida, false},
        {"00000000 BA 1 2 3 4 5", MotivoScarto::DataNonValida, false},
        {"1870/12/31 BA 1 2 3 4 5", MotivoScarto::DataNonValida, false},
        {"2024/01/05 XX 1 2 3 4 5", MotivoScarto::SenzaRuota, false},
        {"2024/01/05 BA 1 2 3 4", MotivoScarto::NumeriMancanti, false},
        {"2024/01-05 BA 1 2 3 4 5", MotivoScarto::DataNonValida, false},  // mixed separators
        {"Data Ruota N1 N2 N3 N4 N5", std::nullopt, false},
        {"2026/12/15 BA 1 2 3 4 5", std::nullopt, true},  // today is a valid day
        {"1871/01/01 BA 1 2 3 4 5", std::nullopt, true},
    };
    for (const auto& [riga, motivo, letta] : casi) {
        const auto analizzata = archivio::analizza_riga(riga, OGGI);
        EXPECT_EQ(analizzata.scarto, motivo) << riga;
        EXPECT_EQ(analizzata.record.has_value(), letta) << riga;
    }
}

TEST(DivisioneRighe, UnAcapoSpezzatoTraDuePezziConta) {
    // The breaks are CRLF, U+2028 (three bytes), U+0085 (two bytes), LF and LF again; the double
    // LF gives one empty line, and CRLF counts as a single break.
    const std::string testo =
        "a\r\nb\xe2\x80\xa8"
        "c\xc2\x85"
        "d\n\ne";
    // Every pair of cut points splits the text into three pieces, some of them empty, including
    // cuts between CR and LF and inside the multi-byte breaks; the six lines must come out the
    // same every time.
    for (std::size_t taglio = 0; taglio <= testo.size(); ++taglio) {
        for (std::size_t secondo = taglio; secondo <= testo.size(); ++secondo) {
            std::vector<std::string> righe;
            archivio::DivisioneRighe divisione(
                [&righe](std::string_view riga) { righe.emplace_back(riga); });
            divisione.aggiungi(std::string_view(testo).substr(0, taglio));
            divisione.aggiungi(std::string_view(testo).substr(taglio, secondo - taglio));
            divisione.aggiungi(std::string_view(testo).substr(secondo));
            divisione.concludi();
            EXPECT_EQ(righe, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}))
                << taglio << " " << secondo;
        }
    }
}

TEST(ParseDate, TabellaDelleConversioni) {
    // The conversion does not check ranges (2024/13/45 passes), pads short fields, reads "001" and
    // " 1" as 1 and ignores a fourth part; a four-digit year must come first or last, and both
    // separators must be the same.
    const std::vector<std::pair<std::string, std::optional<std::string>>> casi = {
        {"2024/01/05", "2024-01-05"},
        {"05/01/2024", "2024-01-05"},
        {"05-01-2024", "2024-01-05"},
        {"20240105", "2024-01-05"},
        {"2024/13/45", "2024-13-45"},
        {"2024/1/5", "2024-01-05"},
        {"5/1/2024", "2024-01-05"},
        {"2024/001/5", "2024-01-05"},
        {"2024/ 1/05", "2024-01-05"},
        {"2024/01/05/07", "2024-01-05"},
        {"2024/01-05", std::nullopt},  // split at "/" only: two
                                       // parts
        {"2024-01/05", std::nullopt},
        {"24/01/05", std::nullopt},
        {"2024/aa/05", std::nullopt},
        {"2024/01", std::nullopt},
        {"2024//05", std::nullopt},
        {"202401051", std::nullopt},
        {"2024010", std::nullopt},
        {"2024ab05", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [testo, atteso] : casi) {
        EXPECT_EQ(LottoScraperOfficial::_parse_date(testo), atteso) << testo;
    }
}

TEST(LetturaArchivio, UltimeEstrazioniSoloDellaDataPiuRecente) {
    // The latest date is 2024/01/05, so only its wheels enter ultime; the second RM line replaces
    // the first but keeps its first position, and the line without a date is not a record.
    const std::string testo =
        "2024/01/04 BA 1 2 3 4 5\n"
        "2024/01/05 RM 6 7 8 9 10\r\n"
        "2024/01/05 BA 11 12 13 14 15\n"
        "2024/01/03 MI 1 2 3 4 5\n"       // older, read later: changes nothing
        "2024/01/05 RM 16 17 18 19 20\n"  // same wheel again: replaces, keeps its place
        "riga senza data\n";
    const auto lettura = archivio::leggi_archivio(testo, OGGI);
    ASSERT_EQ(lettura.record.size(), 5u);
    EXPECT_EQ(lettura.record[3].ruota, "Milano");  // file order
    const UltimeEstrazioni attese = {{"Roma", {16, 17, 18, 19, 20}},
                                     {"Bari", {11, 12, 13, 14, 15}}};
    EXPECT_EQ(lettura.ultime, attese);
}

TEST(LetturaArchivio, OgniTipoDiFineRigaSeparaLeRighe) {
    // A break in the middle of a draw leaves two halves of fewer than five numbers each.
    const std::vector<std::string> separatori = {
        "\n", "\r", "\r\n", "\v", "\f", "\x1c", "\x1e", "\xc2\x85", "\xe2\x80\xa8", "\xe2\x80\xa9"};
    for (const std::string& a_capo : separatori) {
        // If a break were not recognized, the two halves would join into one line of six numbers
        // and be read as a draw, so only the Napoli line must survive.
        const std::string testo = "2024/01/05 BA 1 2 3" + a_capo + "2024/01/05 RM 4 5 6" + a_capo +
                                  "2024/01/06 NA 1 2 3 4 5" + a_capo;
        const auto lettura = archivio::leggi_archivio(testo, OGGI);
        ASSERT_EQ(lettura.record.size(), 1u) << static_cast<int>(a_capo[0]);
        EXPECT_EQ(lettura.record[0].ruota, "Napoli");
    }
}

TEST(LetturaArchivio, RigheDiMegabyteRestanoLineari) {
    // Quadratic scanning would take minutes on these; each is read in milliseconds.
    const std::size_t lunghezza = std::size_t{4} << 20;
    std::string molti_numeri = "2024/01/05 BA ";
    while (molti_numeri.size() < lunghezza)
        molti_numeri += "1 ";
    molti_numeri += "2 3 4 5 6";
    const auto letta = archivio::analizza_riga(molti_numeri, OGGI).record;
    ASSERT_TRUE(letta);
    EXPECT_EQ(letta->numeri, (std::array<int, 5>{2, 3, 4, 5, 6}));

    // Long lines that must yield nothing: a wheel code with one huge digit run, a huge digit run
    // before a date, a date followed only by letters, and a run of ones followed by slashes.
    const std::vector<std::string> senza_esito = {
        "BA " + std::string(lunghezza, '7'),
        std::string(lunghezza, '1') + " 2024/01/05",
        "2024/01/05 " + std::string(lunghezza, 'B'),
        std::string(lunghezza / 8, '1') + std::string(lunghezza / 8, '/'),
    };
    for (const std::string& riga : senza_esito) {
        EXPECT_FALSE(archivio::analizza_riga(riga, OGGI).record) << riga.substr(0, 20);
    }
    std::string barre;
    // 2 MiB of "1/" segments must be turned down by the date conversion as quickly as the lines
    // above.
    for (std::size_t i = 0; i < lunghezza / 2; ++i)
        barre += "1/";
    EXPECT_FALSE(LottoScraperOfficial::_parse_date(barre));
}

TEST(DecodificaTesto, Utf8IntattoAltrimentiLatin1) {
    // Valid UTF-8, NUL bytes included, is kept as it is; otherwise every byte is treated as
    // Latin-1, so 0xE8 becomes è.
    EXPECT_EQ(acquisizione::decodifica_testo("caffè 2024/01/05"), "caffè 2024/01/05");
    EXPECT_EQ(acquisizione::decodifica_testo("caff\xe8"), "caffè");
    EXPECT_EQ(acquisizione::decodifica_testo(std::string("a\0b", 3)), std::string("a\0b", 3));
    // Overlong forms, surrogates and truncated sequences are not UTF-8.
    EXPECT_EQ(acquisizione::decodifica_testo("\xc0\xaf"), "\xc3\x80\xc2\xaf");
    EXPECT_EQ(acquisizione::decodifica_testo("\xed\xa0\x80"), "\xc3\xad\xc2\xa0\xc2\x80");
    EXPECT_EQ(acquisizione::decodifica_testo("fine\xc3"), "fine\xc3\x83");
}

// --- Randomized comparison --------------------------------------------------------------

namespace {

// The line rules read through regular expressions, the plain way; ASCII input only, where
// the two readings must agree exactly.
std::optional<RecordEstrazione> lettura_con_regex(const std::string& grezza) {
    // Year-first or day-first dates with either separator at each position, or eight digits
    // standing alone between word boundaries.
    static const std::regex DATA(R"(\d{4}[/-]\d{2}[/-]\d{2}|\d{2}[/-]\d{2}[/-]\d{4}|\b\d{8}\b)");
    static const std::regex LETTERE("[A-Z]+");
    static const std::regex NUMERO(R"(\b\d{1,2}\b)");
    // Trims the same whitespace as the line reader; an all-blank line gives no record.
    const auto inizio = grezza.find_first_not_of(" \t\n\r\f\v");
    if (inizio == std::string::npos) return std::nullopt;
    const std::string riga =
        grezza.substr(inizio, grezza.find_last_not_of(" \t\n\r\f\v") - inizio + 1);

    std::smatch data_trovata;
    if (!std::regex_search(riga, data_trovata, DATA)) return std::nullopt;
    const std::string testo_data = data_trovata.str();
    const auto data = LottoScraperOfficial::_parse_date(testo_data);
    // The same date limits as the line reader: a valid calendar day, not after OGGI, not before
    // 1871-01-01; year-month-day strings compare correctly as plain text.
    if (!data || !data_estrazione_valida(*data) || *data > OGGI || *data < "1871-01-01") {
        return std::nullopt;
    }

    // Upper-casing lets codes in any case match; the first run of letters that is a known code
    // wins, and later runs are not looked at.
    std::string maiuscola = riga;
    for (char& c : maiuscola)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::optional<std::string_view> ruota;
    for (std::sregex_iterator it(maiuscola.begin(), maiuscola.end(), LETTERE), fine;
         it != fine && !ruota; ++it) {
        for (const auto& [codice, nome] : LottoScraperOfficial::RUOTE_STANDARDIZED) {
            if (codice == it->str()) ruota = nome;
        }
    }
    if (!ruota) return std::nullopt;

    std::string senza_data = riga;
    // Every occurrence of the date text becomes a single space, so a repeated date gives no
    // numbers; the search resumes one character past the replacement.
    for (auto pos = senza_data.find(testo_data); pos != std::string::npos;
         pos = senza_data.find(testo_data, pos + 1)) {
        senza_data.replace(pos, testo_data.size(), " ");
    }
    std::vector<int> numeri;
    // Only one- or two-digit runs not joined to a word character are read; 0 and 91 to 99 are then
    // dropped.
    for (std::sregex_iterator it(senza_data.begin(), senza_data.end(), NUMERO), fine; it != fine;
         ++it) {
        const int valore = std::stoi(it->str());
        if (valore >= 1 && valore <= 90) numeri.push_back(valore);
    }
    if (numeri.size() < 5) return std::nullopt;
    RecordEstrazione record{*data, *ruota, {}};
    // When more than five numbers remain, the last five are the draw.
    std::copy(numeri.end() - 5, numeri.end(), record.numeri.begin());
    return record;
}

// Half the lines are free mixes of the pieces, half keep the shape of a draw line (noise, a
// date, noise, a code, numbers) so that many of them are accepted.
std::string riga_casuale(std::mt19937_64& caso) {
    static const std::vector<std::string> pezzi = {
        "0",          "1",          "5",          "9",          "12",        "34",
        "90",         "91",         "007",        "2024",       "05",        "20240105",
        "/",          "-",          " ",          " ",          " ",         "\t",
        ";",          ".",          "_",          "x",          "BA",        "ba",
        "RM",         "RO",         "NZ",         "RN",         "Bari",      "NAZIONALE",
        "BAR",        "Q",          "2024/01/05", "05/01/2024", "2024-1-05", "31/12/1999",
        "1999/12/31", "2024/01/06", "06-01-2024"};
    // Dates and codes for the shaped lines, including an old date, a lower-case code, a full name
    // and the unknown XX.
    static const std::vector<std::string> date = {"2024/01/05", "05/01/2024", "20240106",
                                                  "2024-01-06", "06/01/2024", "1999/12/31"};
    static const std::vector<std::string> codici = {"BA", "rm", "Nazionale", "RN", "VE", "XX"};
    const auto uno_di = [&caso](const std::vector<std::string>& scelte) {
        return scelte[std::uniform_int_distribution<std::size_t>(0, scelte.size() - 1)(caso)];
    };
    // Joins between zero and the given maximum of pieces, chosen uniformly.
    const auto rumore = [&](std::size_t massimo) {
        std::string testo;
        for (auto k = std::uniform_int_distribution<std::size_t>(0, massimo)(caso); k > 0; --k) {
            testo += uno_di(pezzi);
        }
        return testo;
    };
    // Half of the lines are free mixes of up to 24 pieces.
    if (caso() % 2 == 0) return rumore(24);
    // The other half has a date and a code followed by 3 to 7 numbers from 0 to 95, so some
    // numbers are out of range and dropped.
    std::string riga = rumore(2) + uno_di(date) + " " + rumore(2) + " " + uno_di(codici);
    for (auto k = std::uniform_int_distribution<int>(3, 7)(caso); k > 0; --k) {
        riga += ' ';  // appended in two steps: GCC 12 misreports " " + string
        riga += std::to_string(std::uniform_int_distribution<int>(0, 95)(caso));
    }
    return riga + rumore(2);
}

}  // namespace

TEST(RigheArchivioCasuali, ConcordanoConLaLetturaARegex) {
    // A fixed seed makes every run draw the same 4000 lines; the first disagreement stops the test
    // and prints the line in quotes.
    std::mt19937_64 caso(20240105);
    int accettate = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string riga = riga_casuale(caso);
        const auto atteso = lettura_con_regex(riga);
        const auto letto = archivio::analizza_riga(riga, OGGI).record;
        ASSERT_EQ(letto.has_value(), atteso.has_value()) << '"' << riga << '"';
        if (!atteso) continue;
        ++accettate;
        ASSERT_EQ(letto->data, atteso->data) << riga;
        ASSERT_EQ(letto->ruota, atteso->ruota) << riga;
        ASSERT_EQ(letto->numeri, atteso->numeri) << riga;
    }
    EXPECT_GT(accettate, 500);  // the generator does reach accepted lines
}

// Random bytes from an alphabet holding NUL, break bytes and invalid UTF-8 go through decoding and
// reading; every record must have a known wheel and numbers from 1 to 90.
TEST(RigheArchivioCasuali, ByteQualsiasiDannoSoloRecordValidi) {
    std::mt19937_64 caso(19390107);
    using namespace std::literals;
    // The sv literal keeps the embedded NUL, which a plain C string would end at.
    const std::string alfabeto(
        "0123456789/- \t\n\r;BARMNZ_x\0\x85\xc2\xe2\x80\xa8\xc3\xa0\xff\xfe"sv);
    std::uniform_int_distribution<std::size_t> lunghezza(0, 3000);
    std::uniform_int_distribution<std::size_t> quale(0, alfabeto.size() - 1);
    for (int i = 0; i < 400; ++i) {
        std::string testo;
        for (std::size_t k = lunghezza(caso); k > 0; --k)
            testo += alfabeto[quale(caso)];
        const auto lettura = archivio::leggi_archivio(acquisizione::decodifica_testo(testo), OGGI);
        std::string data_massima;
        for (const RecordEstrazione& record : lettura.record) {
            EXPECT_NE(std::ranges::find(RUOTE, record.ruota), RUOTE.end());
            for (const int numero : record.numeri)
                EXPECT_TRUE(numero >= 1 && numero <= 90);
            // Starting from the empty string, the text maximum of the ISO dates is the latest date
            // in the file.
            data_massima = std::max(data_massima, record.data);
        }
        for (const auto& [ruota, numeri] : lettura.ultime) {
            // Searched from the end, because a later record for the same wheel and date replaces
            // the earlier one in ultime.
            const auto ultima_di_ruota = std::ranges::find_if(
                lettura.record.rbegin(), lettura.record.rend(), [&](const RecordEstrazione& r) {
                    return r.ruota == ruota && r.data == data_massima;
                });
            ASSERT_NE(ultima_di_ruota, lettura.record.rend());
            EXPECT_EQ(ultima_di_ruota->numeri, numeri);
        }
    }
}
