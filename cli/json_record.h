// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Engine records as JSON objects whose keys follow the record's order.

#include "contesto.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/registro/registrazione_basket.h"

namespace quirenza::cli {

Json in_json(const Errore& errore);
Json in_json(const MassaNumerica& massa);
Json in_json(const Pronostico& pronostico);
Json in_json(const RigaPiano& riga);
Json in_json(const PianoSpesa& piano);
Json in_json(const Suggerimento& suggerimento);
Json in_json(const Basket& basket);
Json in_json(const TargetProfit& target);
Json in_json(const EsitoInserimento& esito);
Json in_json(const IstruzioniColpo& istruzioni);
Json in_json(const GiocataCrm& giocata);  // every column, NULL as null
Json in_json(const EsitoAvanzamento& esito);
Json in_json(const EsitoRegistrazioneBasket& esito);

template <class T>
Json in_json(const Esito<T>& esito) {
    return esito ? in_json(esito.valore()) : in_json(esito.errore());
}

}  // namespace quirenza::cli
