#pragma once
// Stakes shot by shot and the minimum spending plan.

#include <vector>

namespace quirenza {

struct RigaPiano {
    int colpo = 0;
    double moltiplicatore = 0.0;
    double costo_amb = 0.0;
    double costo_tkt = 0.0;
    double costo_colpo = 0.0;
    double costo_cumulato = 0.0;
};

struct PianoSpesa {
    double costo_base_assoluto = 0.0;
    double costo_totale_assoluto = 0.0;
    std::vector<RigaPiano> piano;
    int num_tickets = 0;
    double cassa_sicurezza_consigliata = 0.0;
};

// The stake of shot `colpo` for a first-shot stake of `posta_iniziale`: times the shot's
// multiplier (at least 1), rounded to the nearest multiple of 0,50 € with a quarter going up
// (2,25 gives 2,50), and at least 1,00 €. The slip's committed total and the bet register both
// price later shots with it, so what the slip promises is what the register books.
double posta_scalata(double posta_iniziale, int colpo);

// Cost of shot `colpo`: two ambata tickets and `ticket` three-number tickets, each stake scaled
// from its first-shot stake.
double costo_colpo_scalato(double posta_ambata, double posta_ticket, int ticket, int colpo);

}  // namespace quirenza
