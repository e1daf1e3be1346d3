// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the commands that describe a ticket (schedina, sistema) do with it on the archive: its
// check on one evening, its history over the draws, and its booking in the register.

#include <string>

#include "contesto.h"
#include "engine_lotto/biglietto.h"
#include "engine_lotto/esito.h"
#include "engine_lotto/registro/motore_registro.h"

namespace quirenza::cli {

struct OpzioniControllo {
    std::string data;  // check on the draws of that day
    bool storico = false;
    std::string dal;

    bool apre_archivio() const { return !data.empty() || storico; }
};

// --data, --storico and --dal.
void opzioni_di_controllo(CLI::App& comando, OpzioniControllo& opzioni);

// Prints `record` with the check and the history asked for; either failing is status 1.
int stampa_con_controllo(const Contesto& contesto, const OpzioniControllo& opzioni,
                         const Biglietto& biglietto, Json record);

// Books the bet and prints the register's answer with its wheel, profile, shots and money,
// then what `descrizione` holds. A bet that cannot be made is status 2 (`rifiuto` says what was
// not booked); one the register refuses, as a second open bet on the same wheel, status 1.
int registra_e_stampa(const Contesto& contesto, const Esito<GiocataDaRegistrare>& giocata,
                      const std::string& rifiuto, const Json& descrizione = Json::object());

}  // namespace quirenza::cli
