// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One plain sentence for each figure the screens show that a newcomer may not know; used as
// tooltips wherever the figure appears.

namespace spiegazioni {

// Plain text: the weights it quotes (half the win rate, 30% of ROI, ×1.35 on green, ×0.8 on
// yellow) are written here by hand, and nothing reads them from the scoring, so a change of
// weights leaves this sentence stale.
inline constexpr const char* SCORE_AI =
    "Lo Score AI è il punteggio con cui la ricerca sceglie metodo, ruota e colpi: metà del win "
    "rate, più il 30% del ROI (pesato per la ruota), più un bonus per le uscite recenti, per "
    "1,35 se il semaforo è verde o 0,8 se è giallo. È il migliore fra molte combinazioni, e "
    "anche con numeri scelti a caso la migliore di tante combinazioni sembra buona: accanto, "
    "quante volte su 100 il caso arriva a un punteggio così, e se il distacco dal secondo sta "
    "dentro la fascia di quanto la sola fortuna sposta il punteggio migliore. Non dice nulla "
    "delle prossime estrazioni.";
inline constexpr const char* STASI =
    "La stasi è il numero più lungo di colpi consecutivi senza vincita che il metodo ha "
    "registrato nello storico su quella ruota.";
// As worded, two lost cycles in a row give red whatever the count: 8 wins of the last 10 ending in
// two losses reads red, and 6 of 10 otherwise reads yellow.
inline constexpr const char* SEMAFORO =
    "Il semaforo riassume gli ultimi 20 cicli simulati del metodo su questa ruota: verde con "
    "almeno 7 cicli vinti sugli ultimi 10, giallo con almeno 5, rosso con meno o dopo due "
    "cicli persi di fila. Accanto: quante volte su 100 numeri scelti a caso danno un semaforo "
    "così. Non è una previsione: nessun colore cambia le probabilità del Lotto.";
inline constexpr const char* STOP_LOSS =
    "Lo stop-loss è il numero massimo di colpi per cui si gioca la progressione: se non si "
    "vince entro quel colpo la giocata si chiude e la spesa è persa.";
// Unlike the score and the traffic light, this figure comes from the game's exact odds, not from
// the draw history.
inline constexpr const char* RENDIMENTO_ATTESO =
    "Il rendimento atteso è la parte della posta che, secondo le probabilità esatte del "
    "Lotto, torna in media come vincita: resta sempre sotto il 100%, cioè in media si perde.";

}  // namespace spiegazioni
