// SPDX-License-Identifier: GPL-3.0-or-later
// Reading fixed numbers and tickets back out of a stored bet slip, on real slips, on the
// rules' corners and on random and hostile text.
#include <gtest/gtest.h>

#include <random>

#include "registro_di_prova.h"

using namespace quirenza;

namespace {

// Keeps only the fixed numbers and tickets of DistintaLetta, so a whole reading compares with one
// ==.
struct Letta {
    std::vector<int> fissi;
    std::vector<Terzina> ticket;
    bool operator==(const Letta&) const = default;
};

Letta leggi(std::string_view testo) {
    const DistintaLetta letta = Strategy72Engine::leggi_distinta(testo);
    return {letta.fissi, letta.ticket};
}

// gtest finds this PrintTo by argument-dependent lookup, since it sits in Letta's namespace, and
// uses it to print both lists when a comparison fails.
void PrintTo(const Letta& letta, std::ostream* out) {
    *out << "fissi " << ::testing::PrintToString(letta.fissi) << ", ticket "
         << ::testing::PrintToString(letta.ticket);
}

// Round trip: a slip written by the test helper reads back with the same numbers in the same
// order, single digits and 90 included.
TEST(LetturaDistinta, DistintaDelWizard) {
    const std::string distinta =
        prova::distinta_di_prova({7, 83}, {{12, 23, 34}, {45, 56, 67}, {1, 2, 90}});
    EXPECT_EQ(leggi(distinta), (Letta{{7, 83}, {{12, 23, 34}, {45, 56, 67}, {1, 2, 90}}}));
}

// The cases set the line rules. A fixed-numbers line keeps its last two numbers. A later fixed
// line with at least two numbers replaces the earlier one, and a later one without them leaves it.
// A ticket line needs "Ticket" (case-sensitive) and exactly three numbers after its last ": [". A
// line with "PERNI FISSI" is never a ticket. CR, LF and CRLF all end a line.
TEST(LetturaDistinta, RegoleDelleRighe) {
    struct Caso {
        const char* nome;
        const char* testo;
        Letta attesa;
    };
    const Caso casi[] = {
        {"testo vuoto", "", {}},
        {"fissi con un solo numero", "👑 PERNI FISSI: F1=07\n", {}},
        {"fissi: gli ultimi due numeri", "PERNI FISSI: 05 F1=07 | F2=83", {{7, 83}, {}}},
        {"una riga dei fissi successiva sostituisce la prima",
         "PERNI FISSI: F1=07 | F2=83\nPERNI FISSI: F1=11 | F2=22\n",
         {{11, 22}, {}}},
        {"una riga dei fissi successiva senza due numeri non cancella",
         "PERNI FISSI: F1=07 | F2=83\nPERNI FISSI: nessuno\n",
         {{7, 83}, {}}},
        {"fissi uguali restano due", "PERNI FISSI: F1=07 | F2=07", {{7, 7}, {}}},
        {"ticket con due numeri", "• Ticket 3: 1,00 € su BARI: [ 12 - 23 ]", {}},
        {"ticket con quattro numeri", "• Ticket 3: 1,00 € su BARI: [ 12 - 23 - 34 - 45 ]", {}},
        {"intestazione in maiuscolo", "2. TICKET ORTOGONALI: [ 12 - 23 - 34 ]", {}},
        {"riga della massa", "📌 MASSA NUMERICA (3 Num): [ 12, 23, 34 ]", {}},
        {"riga delle ambate", "   • 1,00 € su BARI -> [ 07, 83 ]", {}},
        {"conta solo dopo l'ultimo ': ['",
         "Ticket 3: [ 99 ]: Ambo (0,50€): [ 01 - 02 - 03 ]",
         {{}, {{1, 2, 3}}}},
        {"la riga dei fissi non è mai un ticket",
         "Ticket PERNI FISSI: [ 12 - 23 - 34 ]",
         {{23, 34}, {}}},
        {"cifre attaccate a lettere, cifre e trattini bassi",
         "Ticket: [ x12 - 23y - 1_ - 123 - 007 - é45 - 45à - 56 - 67 - 78 ]",
         {{}, {{56, 67, 78}}}},
        {"simboli e spazi non attaccano", "Ticket: [€12•23 -34]", {{}, {{12, 23, 34}}}},
        {"zeri iniziali e zero", "Ticket: [ 00 - 09 - 9 ]", {{}, {{0, 9, 9}}}},
        {"righe con ritorno a capo",
         "PERNI FISSI: F1=01 | F2=02\r\nTicket 3: [ 10 - 20 - 30 ]\rTicket 4: [ 40 - 50 - 60 ]",
         {{1, 2}, {{10, 20, 30}, {40, 50, 60}}}},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(leggi(caso.testo), caso.attesa) << caso.nome;
}

// An independent statement of the number rule: the numbers are the whole "words" (maximal
// runs of letters, digits and underscores) made of one or two digits only. It works on text
// whose only non-ASCII pieces are the ones the random texts below use.
std::vector<int> numeri_per_parole(std::string_view riga) {
    std::vector<int> numeri;
    std::string parola;
    // Ends the current word and keeps it only if it is one or two ASCII digits. So "07" gives 7,
    // while "007", "123" and "x12" give nothing.
    const auto chiudi = [&] {
        const bool solo_cifre = !parola.empty() && parola.size() <= 2 &&
                                parola.find_first_not_of("0123456789") == std::string::npos;
        if (solo_cifre) numeri.push_back(std::stoi(parola));
        parola.clear();
    };
    // Going through unsigned char keeps bytes of 0x80 and above non-negative for isalnum, which
    // takes only non-negative values or EOF. In the default locale those bytes count as
    // separators, which is why oracolo rewrites é first.
    for (const unsigned char c : riga) {
        if (std::isalnum(c) || c == '_') {
            parola += static_cast<char>(c);
        } else {
            chiudi();
        }
    }
    chiudi();
    return numeri;
}

// Builds the expected reading from the rules alone, with no shared code. Each multi-byte piece is
// first replaced by one ASCII character, so "é45" stays a single word and never yields 45.
Letta oracolo(std::string testo) {
    // é is a letter, the other non-ASCII pieces are symbols.
    for (const auto& [da, a] :
         {std::pair<std::string, std::string>{"é", "e"}, {"€", " "}, {"•", " "}, {"👑", " "}}) {
        for (auto pos = testo.find(da); pos != std::string::npos; pos = testo.find(da, pos)) {
            testo.replace(pos, da.size(), a);
        }
    }
    Letta letta;
    std::string riga;
    std::vector<std::string> righe;
    // The appended "\n" flushes the last line. "\r\n" leaves an empty line in between, which
    // matches no rule.
    for (const char c : testo + "\n") {
        if (c == '\n' || c == '\r') {
            righe.push_back(riga);
            riga.clear();
        } else {
            riga += c;
        }
    }
    for (const std::string& r : righe) {
        if (r.find("PERNI FISSI:") != std::string::npos) {
            const auto numeri = numeri_per_parole(r);
            if (numeri.size() >= 2) letta.fissi = {numeri.end() - 2, numeri.end()};
        } else if (r.find("Ticket") != std::string::npos && r.rfind(": [") != std::string::npos) {
            // Adding 3 skips the ": [" itself, so only the text after the last one is read.
            const auto numeri = numeri_per_parole(r.substr(r.rfind(": [") + 3));
            if (numeri.size() == 3) letta.ticket.push_back({numeri[0], numeri[1], numeri[2]});
        }
    }
    return letta;
}

// 3000 texts of 0 to 59 pieces, drawn from fragments that sit on the rules' edges. The fixed seed
// makes any failing text reproducible.
TEST(LetturaDistinta, TestiCasualiComeLaRegolaIndipendente) {
    const std::vector<std::string> pezzi = {
        "PERNI FISSI:", "Ticket", ": [", "TICKET", " - ", " ", "F1=", "|", "]", "[", ":",
        "\n",           "\r\n",   "\r",  "_",      "x",   "é", "€",   "•", "👑", "7", "07",
        "42",           "90",     "123", "0"};
    std::mt19937_64 generatore(20261212);
    for (int prova = 0; prova < 3000; ++prova) {
        std::string testo;
        const auto lunghezza = generatore() % 60;
        for (std::uint64_t i = 0; i < lunghezza; ++i)
            testo += pezzi[generatore() % pezzi.size()];
        ASSERT_EQ(leggi(testo), oracolo(testo)) << "testo: " << ::testing::PrintToString(testo);
    }
}

// Whatever the text, the answer is well formed: two fixed numbers or none, numbers 0..99.
void EXPECT_BEN_FORMATA(const Letta& letta) {
    EXPECT_TRUE(letta.fissi.empty() || letta.fissi.size() == 2);
    for (const int n : letta.fissi)
        EXPECT_TRUE(n >= 0 && n <= 99) << n;
    for (const Terzina& t : letta.ticket) {
        for (const int n : t)
            EXPECT_TRUE(n >= 0 && n <= 99) << n;
    }
}

// A 10,000-digit run is one overlong word, so it is skipped rather than parsed. The NUL case
// passes its length explicitly, so the leading and trailing NULs stay in the text; they act as
// separators. Random binary texts are checked only for shape. The 20,000 repeated slips give
// 40,000 tickets, two per slip, and the fixed numbers from the last fixed line.
TEST(LetturaDistinta, TestiOstiliSenzaDanni) {
    const std::string diecimila_cifre(10'000, '7');
    EXPECT_EQ(leggi(diecimila_cifre), Letta{});
    EXPECT_EQ(leggi("PERNI FISSI: " + diecimila_cifre + " 01 02"), (Letta{{1, 2}, {}}));
    EXPECT_EQ(leggi("Ticket: [ " + diecimila_cifre + " - 01 - 02 - 03"), (Letta{{}, {{1, 2, 3}}}));
    EXPECT_EQ(leggi(std::string(100'000, '\n')), Letta{});
    EXPECT_EQ(leggi(std::string_view("\0\0Ticket: [ 1 - 2 - 3 ]\0", 25)), (Letta{{}, {{1, 2, 3}}}));

    std::mt19937_64 generatore(7);
    for (int prova = 0; prova < 200; ++prova) {
        std::string binario(generatore() % 5000, '\0');
        for (char& c : binario)
            c = static_cast<char>(generatore());
        EXPECT_BEN_FORMATA(leggi(binario));
    }
    // Many slips back to back: 20,000 of them, several megabytes.
    const std::string una = prova::distinta_di_prova({7, 83}, {{12, 23, 34}, {45, 56, 67}});
    std::string molte;
    for (int i = 0; i < 20'000; ++i)
        molte += una;
    const Letta letta = leggi(molte);
    EXPECT_EQ(letta.fissi, (std::vector<int>{7, 83}));
    EXPECT_EQ(letta.ticket.size(), 40'000u);
    EXPECT_BEN_FORMATA(letta);
}

}  // namespace
