#pragma once
// One plain sentence for each figure the screens show that a newcomer may not know; used as
// tooltips wherever the figure appears.

namespace spiegazioni {

inline constexpr const char* SCORE_AI =
    "Lo Score AI riassume in un punteggio come il metodo si è comportato nello storico "
    "(vincite e ROI): più è alto, meglio è andato in passato, senza garanzie per il futuro.";
inline constexpr const char* STASI =
    "La stasi è il numero più lungo di colpi consecutivi senza vincita che il metodo ha "
    "registrato nello storico su quella ruota.";
inline constexpr const char* SEMAFORO =
    "Il semaforo dice come il metodo sta andando sulle estrazioni più recenti: verde "
    "favorevole, giallo prudenza, rosso meglio aspettare.";
inline constexpr const char* STOP_LOSS =
    "Lo stop-loss è il numero massimo di colpi per cui si gioca la progressione: se non si "
    "vince entro quel colpo la giocata si chiude e la spesa è persa.";
inline constexpr const char* RENDIMENTO_ATTESO =
    "Il rendimento atteso è la parte della posta che, secondo le probabilità esatte del "
    "Lotto, torna in media come vincita: resta sempre sotto il 100%, cioè in media si perde.";

}  // namespace spiegazioni
