// SPDX-License-Identifier: GPL-3.0-or-later
// Number mass, fixed pair, tickets and the current forecast of a wheel.
#include <algorithm>

#include "engine_lotto/numeri_lotto.h"
#include "engine_lotto/strategia/motore_strategia.h"
#include "strategia/selezione_numeri.h"

namespace quirenza {

// motore is built from the parameter before db_path_ takes it by move, and members are initialised
// in declaration order, so motore gets the full path only while it is declared before db_path_.
MotoreStrategia::MotoreStrategia(std::string db_path)
    : motore(db_path), db_path_(std::move(db_path)) {}

int MotoreStrategia::calcola_figura_numero(int n) {
    return selezione::figura_numero(n);
}

int MotoreStrategia::calcola_decina_numero(int n) {
    return selezione::decina_numero(n);
}

// The size is clamped to 1..NUMERO_MASSIMO, so front() always exists: 0 gives one number and 120
// gives ninety. f1 is the best-ranked number and f2 its pair from secondo_capogioco, which need
// not be in the mass. giranti keeps every other ranked number in rank order.
MassaNumerica MotoreStrategia::_calcola_massa_dinamica(
    std::span<const Estrazione> estrazioni_subset, int target_size,
    std::string_view metodo_algoritmo) {
    MassaNumerica massa;
    massa.massa.resize(static_cast<std::size_t>(std::clamp(target_size, 1, NUMERO_MASSIMO)));
    selezione::classifica_numeri(estrazioni_subset, selezione::fattori_profilo(metodo_algoritmo),
                                 massa.massa);
    massa.f1 = massa.massa.front();
    massa.f2 = selezione::secondo_capogioco(massa.f1);
    for (const int numero : massa.massa) {
        if (numero != massa.f1 && numero != massa.f2) massa.giranti.push_back(numero);
    }
    return massa;
}

// Only the filled entries of the fixed-size list are copied out. The result holds at most
// MAX_TERZINE_FILTRATE triples, or the first input alone when every triple is rejected.
std::vector<Terzina> MotoreStrategia::applica_filtri_riduzione_terzine(
    std::span<const Terzina> terzine) {
    const auto filtrate = selezione::filtra_terzine(terzine);
    const auto vista = filtrate.vista();
    return {vista.begin(), vista.end()};
}

// This is the same threshold genera_pronostico_attuale checks before it builds a forecast.
bool MotoreStrategia::estrazioni_sufficienti(Ruota ruota) const {
    return motore._fetch_estrazioni_ruota(ruota)->size() >= selezione::ESTRAZIONI_PER_MASSA;
}

Esito<Pronostico> MotoreStrategia::genera_pronostico_attuale(Ruota ruota,
                                                             std::string_view profilo_massa) const {
    const StoricoCondiviso storico = motore._fetch_estrazioni_ruota(ruota);
    if (storico->size() < selezione::ESTRAZIONI_PER_MASSA) {
        return Errore{"Estrazioni insufficienti per " + std::string(ruota.nome()) + "."};
    }
    // At most the first ESTRAZIONI_PER_MASSA draws of the history are counted. The ranking, the
    // fixed pair and both ticket lists all come from that one selection.
    selezione::Selezione scelta;
    selezione::seleziona(*storico, selezione::fattori_profilo(profilo_massa), scelta);

    const auto ambo = scelta.ambo.vista();
    const auto terno = scelta.terno.vista();
    return Pronostico{std::string(ruota.nome()),
                      {scelta.massa.begin(), scelta.massa.end()},
                      {scelta.f1, scelta.f2},
                      {ambo.begin(), ambo.end()},
                      {terno.begin(), terno.end()}};
}

}  // namespace quirenza
