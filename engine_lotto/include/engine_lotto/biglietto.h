// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Lotto ticket as the shop prints it, and what the lottery pays for it: the one thing every
// payment of a booked bet, a checked slip or a player's own play is computed from.
//
// A ticket is a list of lines. A line plays 1 to 10 distinct numbers on one or more wheels,
// with a stake for each bet type (estratto, ambo, terno, quaterna, cinquina). The stake of a
// type is spread over the combinations of the line's numbers that the type needs and over the
// line's wheels, so a wheel pays
//     stake × prize × (winning combinations on that wheel) / (C(n, k) × wheels).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_lotto/esito.h"
#include "engine_lotto/numeri_lotto.h"
#include "engine_lotto/ruota.h"

namespace quirenza {

enum class Sorte : std::uint8_t { estratto, ambo, terno, quaterna, cinquina };

inline constexpr std::array<Sorte, 5> SORTI = {Sorte::estratto, Sorte::ambo, Sorte::terno,
                                               Sorte::quaterna, Sorte::cinquina};

constexpr std::size_t indice_sorte(Sorte sorte) {
    return static_cast<std::size_t>(sorte);
}
// How many drawn numbers the bet type needs: 1 for estratto up to 5 for cinquina.
constexpr int numeri_della_sorte(Sorte sorte) {
    return static_cast<int>(sorte) + 1;
}
// "estratto", "ambo", "terno", "quaterna", "cinquina".
std::string_view nome_sorte(Sorte sorte);
// The bet type `testo` names, in any case and with blanks around it.
std::optional<Sorte> sorte_da_testo(std::string_view testo);

// Gross prize per euro for the smallest play of each type on one wheel.
inline constexpr std::array<double, 5> PREMIO_LORDO_PER_EURO = {11.232, 250.0, 4500.0, 120000.0,
                                                                6000000.0};
// A number played on a chosen position of the draw (estratto determinato).
inline constexpr double PREMIO_LORDO_ESTRATTO_DETERMINATO = 55.0;
// The withholding the lottery takes from every win.
inline constexpr double RITENUTA_VINCITE = 0.08;
// Net prize per euro, as every payment books it. The estratto keeps the program's long
// standing 10.334 (11.232 less the withholding is 10.33344): stored registers were booked at
// it, and the same slip must keep paying what it paid.
inline constexpr std::array<double, 5> PREMIO_NETTO_PER_EURO = {
    10.334, 250.0 * (1 - RITENUTA_VINCITE), 4500.0 * (1 - RITENUTA_VINCITE),
    120000.0 * (1 - RITENUTA_VINCITE), 6000000.0 * (1 - RITENUTA_VINCITE)};
inline constexpr double PREMIO_NETTO_ESTRATTO_DETERMINATO =
    PREMIO_LORDO_ESTRATTO_DETERMINATO * (1 - RITENUTA_VINCITE);

// Limits of the game a player's own ticket must keep; named so a change of the rules is one
// edit.
struct LimitiGioco {
    int numeri_massimi = 10;
    double passo_posta = 0.50;
    double posta_minima_riga = 1.00;
    double costo_massimo_biglietto = 200.00;
    double vincita_massima_biglietto = 6000000.00;
};
inline constexpr LimitiGioco LIMITI_GIOCO{};

// The words of a list of numbers or wheels as people type it: "12 34 56", "12, 34, 56",
// "Napoli Roma".
std::vector<std::string_view> parole_della_giocata(std::string_view testo);
// The numbers of a line typed that way, in the order typed; each must be a whole number (the
// game's range and repetitions are `problema_riga`'s to judge).
Esito<std::vector<int>> leggi_numeri_giocati(std::string_view testo);

// "Tutte" on a ticket: the ten regional wheels, in RUOTE order; Nazionale is played by name.
std::vector<Ruota> ruote_tutte();

struct RigaBiglietto {
    std::vector<int> numeri;  // 1 to 10 distinct numbers from 1 to 90, as played
    std::vector<Ruota> ruote;
    std::array<double, 5> poste{};  // euro per bet type, by indice_sorte; 0 = not played
    // Estratto determinato: the position (1 to 5) the numbers are played on. The line's
    // estratto stake then plays the position instead of the whole draw.
    std::optional<int> posizione;

    double posta(Sorte sorte) const { return poste[indice_sorte(sorte)]; }
    double costo() const;

    friend bool operator==(const RigaBiglietto&, const RigaBiglietto&) = default;
};

struct Biglietto {
    std::vector<RigaBiglietto> righe;

    double costo() const;
    // Every wheel some line plays, in RUOTE order, each once.
    std::vector<Ruota> ruote() const;

    friend bool operator==(const Biglietto&, const Biglietto&) = default;
};

// The draws of one evening: for each wheel its five numbers in the order drawn, or nothing
// when the wheel has no draw stored for that evening.
class EstrazioniSerata {
public:
    void imposta(Ruota ruota, std::span<const std::uint8_t, 5> numeri);
    const std::array<std::uint8_t, 5>* della(Ruota ruota) const;
    // The wheels the ticket plays that have no draw this evening, in RUOTE order.
    std::vector<Ruota> mancanti(const Biglietto& biglietto) const;

private:
    std::array<std::optional<std::array<std::uint8_t, 5>>, RUOTE.size()> per_ruota_{};
};

// One winning combination of a line on one wheel.
struct VincitaCombinazione {
    std::size_t riga = 0;  // index in Biglietto::righe
    Ruota ruota;
    Sorte sorte = Sorte::estratto;
    bool determinato = false;  // an estratto won on its position
    std::vector<int> numeri;   // the combination, in the line's order
    double lordo = 0.0;
    double netto = 0.0;
};

struct PagamentoBiglietto {
    double lordo = 0.0;
    double netto = 0.0;
    // Winning combinations of each bet type, summed over lines and wheels.
    std::array<int, 5> combinazioni_vincenti{};
    bool vinto() const { return netto > 0.0; }
    int vincenti(Sorte sorte) const { return combinazioni_vincenti[indice_sorte(sorte)]; }
};

// What the ticket wins on the evening's draws; a wheel without a draw pays nothing (callers
// that must wait for it ask `mancanti` first). Allocates nothing, for replays over the whole
// archive.
PagamentoBiglietto paga_biglietto(const Biglietto& biglietto, const EstrazioniSerata& serata,
                                  const LimitiGioco& limiti = LIMITI_GIOCO);

// The same payment, one entry per winning combination, in line, wheel and bet-type order.
// Amounts are before the ticket's win cap, which `paga_biglietto` applies to the total.
std::vector<VincitaCombinazione> dettaglio_vincite(const Biglietto& biglietto,
                                                   const EstrazioniSerata& serata);

// Why the line cannot be played as it stands, in Italian ("il numero 91 è fuori da 1-90"),
// or nothing. `limiti` holds the grid and minimum of the stakes.
std::optional<std::string> problema_riga(const RigaBiglietto& riga,
                                         const LimitiGioco& limiti = LIMITI_GIOCO);
// The same for a whole ticket: each line, then the ticket's cost cap.
std::optional<std::string> problema_biglietto(const Biglietto& biglietto,
                                              const LimitiGioco& limiti = LIMITI_GIOCO);

// The program's own slip as a ticket: the fixed numbers as estratto at stake `posta_ambata`
// on the wheel and, as another line, on its twin; each three-number ticket at `posta_ticket`
// on the wheel only, half on the ambo and half on the terno. Repeated fixed numbers are one
// number.
Biglietto biglietto_della_distinta(std::span<const int> fissi, std::span<const Terzina> ticket,
                                   Ruota ruota, double posta_ambata, double posta_ticket);

}  // namespace quirenza
