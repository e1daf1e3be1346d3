// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Phrases that older manuals and guides wrote and the program contradicts: a date the official
// archive does not reach, register rules it no longer follows, labels and verdicts it never
// shows, payments it does not make, and advice to stake by the traffic light or to treat a
// play as an investment. Shared by the tests of the manual reader and of the quickstart window.

#include <array>
#include <string_view>

namespace quirenza::prova {

struct FraseSmentita {
    std::string_view frase;
    std::string_view perche;
};

// Matched as written, capitals included, so a heading in capitals is caught only where the
// phrase is quoted in capitals.
inline constexpr std::array<FraseSmentita, 32> FRASI_SMENTITE = {{
    {"1871", "l'archivio ufficiale parte dal 07/01/1939"},
    {"105.090", "l'archivio non ha 105.090 estrazioni"},
    {"105.000", "l'archivio non ha 105.000 estrazioni"},
    {"usa solo l'ultima estrazione", "il registro gioca ogni estrazione dalla registrazione"},
    {"non viene più verificata", "un'estrazione saltata viene giocata al processamento dopo"},
    {"nessuna funzione modifica", "le giocate chiuse vengono corrette se cambia un'estrazione"},
    {"sono definitive", "le giocate chiuse vengono corrette se cambia un'estrazione"},
    {"il formato AAAA-MM-GG", "l'inserimento manuale chiede la data GG/MM/AAAA"},
    {"ritocchi fatti a mano", "il riquadro della distinta è di sola lettura"},
    {"PUNTATA MINIMA BASE", "il basket non stampa questo verdetto"},
    {"Stasi Ruota", "il Wizard scrive \"Stasi su RUOTA\""},
    {"4,00 € x 10,33344", "l'ambata paga metà posta del biglietto sul fisso uscito"},
    {"41,33 €", "l'ambata dell'esempio 3 non paga 41,33 €"},
    {"+6,33 €", "l'esempio 3 è una perdita"},
    {"SEMAFORO ROSSO = PAPER TRADING", "il semaforo non dice come giocare"},
    {"Verde: budget pieno", "nessuna puntata per colore"},
    {"Giallo: metà budget", "nessuna puntata per colore"},
    {"semaforo giallo, budget ridotto", "nessuna puntata per colore"},
    {"SEMAFORO PREDITTIVO", "il semaforo misura un passato, non prevede"},
    {"Regole d'Oro dell'Investitore", "una giocata non è un investimento"},
    {"Esempi Operativi Reali", "gli esempi sono costruiti sulle regole del registro"},
    {"+910", "l'esempio non può promettere +910 €"},
    {"+4.085", "l'esempio non può promettere +4.085 €"},
    {"Paper Trading", "il semaforo non dice come giocare"},
    {"PAPER TRADING", "il semaforo non dice come giocare"},
    {"investiment", "una giocata non è un investimento"},
    {"investitor", "una giocata non è un investimento"},
    {"predittiv", "il semaforo e i metodi non prevedono nulla"},
    {"prevision", "la selezione dei numeri non prevede l'estrazione"},
    {"solo su carta", "il semaforo dice che cosa ha misurato, non come giocare"},
    {"basso rischio", "nessun colore rende una giocata meno rischiosa"},
    {"comprende sempre il colpo in corso",
     "la spesa è il giocato: il colpo da comprare è impegnato"},
}};

}  // namespace quirenza::prova
