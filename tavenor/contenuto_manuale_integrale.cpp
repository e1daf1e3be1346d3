// SPDX-License-Identifier: GPL-3.0-or-later
// The eight chapters of the full manual: models, screening, risk, money management, examples.

#include "contenuto_manuale.h"
#include "impostazioni_build.h"

namespace tavenor {

const std::array<VoceManuale, 8> SEZIONI_MANUALE_INTEGRALE = {{
    {"📖 Cap 1: I 10 Modelli Matematici Proprietari",
     R"testo(================================================================================
CAPITOLO 1: L'ARCHITETTURA QUANTITATIVA & I 10 MODELLI PROPRIETARI (v)testo" QUIRENZA_VERSIONE
     R"testo()
================================================================================

La maggior parte dei programmi per il Lotto si ferma a due statistiche elementari: la frequenza
(quante volte è uscito un numero) e il ritardo (da quante estrazioni manca). Quirenza Manager
Enterprise non si affida a queste misure semplici: ogni previsione nasce da uno dei 10 motori
matematici proprietari, ciascuno con una propria regola per pesare i numeri usciti di recente.

--------------------------------------------------------------------------------
1.1 COME LAVORA UN MOTORE
--------------------------------------------------------------------------------

Tutti i motori seguono la stessa catena di lavoro, cambia solo la regola di punteggio:

1. Finestra di osservazione: le 18 estrazioni più recenti della ruota.
2. Punteggio: ogni numero da 1 a 90 riceve un punteggio pari alla sua frequenza nella finestra,
   corretta dal fattore proprio del motore (fase, entropia, topologia, nodo, ...).
3. Massa numerica: i 10 numeri con il punteggio più alto; a parità vince il numero più basso.
4. Perni fissi: F1 è il primo numero della massa, F2 il suo complemento a 90 (45 se F1 è 90).
5. Terzine: terzine a catena sulla massa ordinata (ambo) e terzine F1-F2 + un numero (terno),
   ridotte con 5 filtri: somma da 75 a 195, nessuna coppia di numeri consecutivi, non tutte della
   stessa decina, non tutte della stessa figura, distanza circolare minima di 3.

Lo stesso procedimento serve sia alla previsione attuale sia a ogni ciclo simulato dei backtest:
i risultati storici mostrati dalla suite sono quindi ottenuti con le stesse regole della giocata
reale.

--------------------------------------------------------------------------------
1.2 I 10 MOTORI MATEMATICI
--------------------------------------------------------------------------------

QUIRENZA QUANT CORE v)testo" QUIRENZA_VERSIONE R"testo(
├── 1.  Thermodynamic Risk Guard ........ raffreddamento entropico: premia i numeri stabili
├── 2.  QMC Phase Rotation .............. sequenze quasi-Monte Carlo: rotazione di fase uniforme
├── 3.  TDA Vietoris-Rips ............... analisi topologica: forme persistenti nelle uscite
├── 4.  Conway Knot 4D Engine ........... le ruote lette come nodi in quattro dimensioni
├── 5.  Kinetic Momentum Rotation ....... momento cinetico: la spinta delle ultime uscite
├── 6.  Harmonic Wavelet De-noising ..... filtro armonico che separa il segnale dal rumore
├── 7.  Markov Chain State Transition ... transizioni di stato fra un'estrazione e la successiva
├── 8.  Orthogonal Volatility Breakout .. rotture di volatilità su assi ortogonali
├── 9.  Fractal Dimension Rescale ....... riscalatura frattale delle serie di uscita
└── 10. Multi-Wheel Cluster Coherence ... coerenza dei gruppi di numeri fra più ruote

Tutti e 10 i motori partecipano allo screening della leaderboard (Capitolo 2). I primi cinque sono
i motori campioni che il Wizard, il Basket e l'Audit offrono per la giocata.

--------------------------------------------------------------------------------
1.3 I 5 MOTORI CAMPIONI E IL LORO ORIZZONTE (2-6 COLPI)
--------------------------------------------------------------------------------

• 2 COLPI - Kinetic Momentum Rotation
  Misura il momento cinetico dei numeri sulle ultime 18 estrazioni: privilegia i numeri che
  stanno accelerando. Ciclo breve, esposizione di cassa minima.

• 3 COLPI - Thermodynamic Risk Guard
  Applica un raffreddamento entropico alla distribuzione delle uscite e scarta l'agitazione
  casuale. È il profilo predefinito della suite. Come ogni altro profilo, sull'archivio reale
  1939-2026 ha un ROI negativo: la leaderboard ricalcolata ne mostra la cifra esatta.

• 4 COLPI - QMC Phase Rotation
  Usa sequenze a bassa discrepanza (quasi-Monte Carlo) per distribuire i numeri in modo uniforme
  sulle fasi del ciclo: massima protezione del capitale.

• 5 COLPI - TDA Vietoris-Rips Persistence
  Costruisce complessi simpliciali di Vietoris-Rips sulle uscite e cerca i "buchi" persistenti,
  cioè le strutture che resistono al variare della scala di osservazione.

• 6 COLPI - Conway Knot 4D Engine
  Tratta le ruote come nodi quadridimensionali e ne misura gli intrecci: è il motore del ciclo
  esteso, con la copertura più ampia.

--------------------------------------------------------------------------------
1.4 COSA NON FA NESSUN MODELLO
--------------------------------------------------------------------------------

Nessun motore prevede con certezza un'estrazione: il Lotto resta un gioco casuale e ogni modello
lavora su probabilità storiche. Il valore della suite sta nella disciplina: selezione coerente
dei numeri, spesa pianificata, stop-loss fisso e registro di ogni giocata.
)testo"},
    {"🏆 Cap 2: Screening a 2 Livelli & Leaderboard",
     R"testo(================================================================================
CAPITOLO 2: SCREENING QUANTITATIVO A 2 LIVELLI & LEADERBOARD D'ELITE
================================================================================

Scegliere un metodo "a sensazione" è il primo errore del giocatore. La suite sceglie invece con
uno screening in due livelli: prima mette alla prova tutti i modelli su tutta la storia, poi
mostra solo il campione di ogni orizzonte di gioco.

--------------------------------------------------------------------------------
LIVELLO 1: STRESS TEST COMPLETO IN BACKGROUND
--------------------------------------------------------------------------------

Lo screening simula ogni combinazione possibile:

   10 modelli x 5 fasce di stop-loss (da 2 a 6 colpi) x 11 ruote = 550 combinazioni

Ogni combinazione è un backtest completo sulla serie storica, oltre 105.000 estrazioni: la
giocata viene ripetuta ciclo dopo ciclo con le regole reali (massa, perni, terzine, progressione
delle poste, stop-loss). Per ogni modello e orizzonte la suite ricava:

   - Win Rate netto   percentuale di cicli chiusi in vincita;
   - ROI netto        utile netto (vincite al netto della ritenuta dell'8% meno spese) diviso per
                      la spesa totale, in percentuale;
   - Stasi minima     la più breve fra le serie massime di colpi perdenti delle singole ruote,
                      con la ruota che la ottiene (Ruota Best);
   - Stasi massima    la più lunga di queste serie, con la sua ruota (Ruota Worst).

Il ricalcolo si avvia da "🚀 Strategia & Simulazioni" -> "🏆 Leaderboard Statistiche" con il
pulsante "🔄 Ricalcola Statistiche (10 Algoritmi)". Gira in background: una barra di avanzamento
ne mostra il progresso e intanto puoi continuare a usare il programma. Dopo ogni download,
importazione, inserimento o cancellazione di estrazioni la leaderboard si ricalcola da sola
(Delta-Update): ogni cifra che vedi viene dal tuo archivio.

--------------------------------------------------------------------------------
LIVELLO 2: LA LEADERBOARD DEI CAMPIONI
--------------------------------------------------------------------------------

Per ogni orizzonte da 2 a 6 colpi la leaderboard mostra un solo modello: quello con il ROI netto
più alto, cioè quello che ha perso meno. Le cifre sono solo quelle calcolate dal tuo archivio:
con l'archivio vuoto la leaderboard dice "Nessuna statistica" e come riempirlo.

Sull'archivio reale 1939-2026 ogni metodo, a ogni orizzonte, ha un ROI negativo (circa fra -42%
e -57%; Conway Knot 4D Engine a 3 colpi: -57,01%). In media tornano circa 50 € ogni 100 €
giocati: le probabilità del Lotto sono le stesse per qualunque scelta di numeri.

Come leggere la tabella:
• Win Rate è la quota di cicli con almeno un premio: un ciclo "vinto" può rendere meno di
  quanto è costato, per questo il ROI resta negativo anche con Win Rate alti.
• La Ruota Best è quella su cui il modello ha avuto la stasi più breve: nel Wizard la
  "Stasi" mostra la stasi minima se la ruota scelta è la Ruota Best, altrimenti quella
  massima, cioè lo scenario prudente.
• L'audit ("🔍 Audit Globale & Stasi Charts") mette un metodo accanto alla stessa simulazione giocata 200 volte con
  numeri scelti a caso: "in linea con il caso" vuol dire che il metodo ha fatto quello che
  avrebbe fatto la fortuna.
• Questi valori alimentano lo Score AI del pilota automatico (Quick Start 2).

Dopo un ricalcolo i valori possono cambiare, e con essi il campione di un orizzonte: la
leaderboard riflette sempre l'archivio che hai sul disco.
)testo"},
    {"🚦 Cap 3: Z-Score Semaforico & Rilevamento Stasi",
     R"testo(================================================================================
CAPITOLO 3: IL SEMAFORO PREDITTIVO Z-SCORE & IL CONTROLLO DELLA STASI
================================================================================

Anche il miglior metodo attraversa fasi negative. Il semaforo serve a riconoscerle prima di
rischiare denaro: condensa in tre colori lo stato di forma del metodo sulla ruota scelta. Il nome
Z-Score ricorda l'idea di fondo, misurare quanto il rendimento recente si scosta dalla norma; in
pratica il giudizio usa due soglie fisse sul win rate recente e un controllo delle sconfitte
consecutive, così da restare semplice e verificabile.

--------------------------------------------------------------------------------
3.1 COME VIENE CALCOLATO
--------------------------------------------------------------------------------

1. Per la combinazione ruota + metodo + stop-loss scelta nel Wizard, il motore esegue un backtest
   di 20 cicli completi sulla ruota (le ambate contano anche sulla ruota gemella).
2. Ogni ciclo ha un esito: vinto (1) o perso (0).
3. Finestra recente: gli ultimi 10 cicli dei 20 simulati.
4. Win rate recente = cicli vinti nella finestra / cicli della finestra.
5. Doppio fallimento: gli ultimi 2 cicli sono entrambi persi.

--------------------------------------------------------------------------------
3.2 I TRE STATI
--------------------------------------------------------------------------------

🟢 VERDE - win rate recente di almeno il 70% e nessun doppio fallimento
   Messaggio: "7 cicli vinti sugli ultimi 10; 13 su 20 in tutto (verde: almeno 7 vinti e non
   gli ultimi 2 persi)." e la riga del caso.

🟡 GIALLO - win rate recente dal 50% al 69%
   Messaggio: "... (giallo: da 5 a 6 vinti; a basso rischio)." e la riga del caso.

🔴 ROSSO - win rate recente sotto il 50%, oppure 2 fallimenti consecutivi
   Messaggio: "... (rosso: meno di 5 vinti; pausa, solo su carta)." oppure "(rosso: gli ultimi
   2 cicli sono persi; ...)", e la riga del caso.

Il messaggio conta i cicli della finestra da cui viene il colore, poi quelli di tutti i 20
cicli, e dice la regola applicata: 15 cicli vinti su 20 possono dare un giallo se negli ultimi
10 ne sono stati vinti solo 6. La riga del caso dice quante volte, su 100 prove con numeri scelti
a caso (stessi cicli, stesse poste, seme fisso), esce un semaforo almeno così buono, per esempio:
"Con numeri a caso un semaforo così esce 41 volte su 100". Quando il caso fa lo stesso almeno
una volta su due, questa riga viene prima dei conteggi: il colore non dice nulla del metodo.
Per la combinazione che la ricerca ha scelto come la migliore fra tutte, il Wizard non mostra
questa riga: una scelta fatta fra molte va confrontata con la stessa scelta fatta sul caso, e
quel confronto sta accanto allo Score AI. Nessun colore cambia le probabilità del Lotto: il
semaforo descrive il passato, non invita a giocare.

Casi particolari:
   - se la ruota o la sua gemella hanno meno di 100 estrazioni in archivio, il semaforo è rosso
     con il messaggio "Dati insufficienti.";
   - se il backtest produce meno di 5 esiti, il semaforo è giallo ("... giallo: meno di 5 cicli
     simulati").

--------------------------------------------------------------------------------
3.3 ESEMPI DI LETTURA (ULTIMI 10 CICLI, 1 = VINTO, 0 = PERSO)
--------------------------------------------------------------------------------

   1 1 1 1 1 1 1 0 1 1   ->  9 vinti su 10 = 90%, ultimo ciclo vinto           🟢 VERDE
   1 0 1 1 0 1 0 1 1 1   ->  7 vinti su 10 = 70% (la soglia è inclusa)        🟢 VERDE
   0 1 0 1 1 0 0 1 1 1   ->  6 vinti su 10 = 60%                               🟡 GIALLO
   1 0 0 1 0 1 0 1 0 1   ->  5 vinti su 10 = 50% (la soglia è inclusa)        🟡 GIALLO
   1 0 0 1 0 1 0 0 0 1   ->  4 vinti su 10 = 40%                               🔴 ROSSO
   1 1 1 1 1 1 1 1 0 0   ->  8 vinti su 10 = 80%, ma doppio fallimento finale  🔴 ROSSO

L'ultimo esempio è il più importante: un win rate alto non basta se il metodo ha appena perso
due cicli di fila. Il doppio fallimento prevale sempre sulla percentuale.

Il semaforo entra anche nella scelta del pilota automatico: le combinazioni rosse sono escluse, il
verde moltiplica lo Score AI per 1,35 e il giallo per 0,8 (Quick Start 2).

--------------------------------------------------------------------------------
3.4 IL CONTROLLO DELLA STASI
--------------------------------------------------------------------------------

La stasi è la serie di colpi consecutivi senza alcuna vincita. È il vero nemico della cassa:
durante una stasi le poste crescono con la progressione mentre gli incassi sono fermi.

• Nel Wizard, "Stasi su RUOTA" riporta la stasi storica del metodo sulla ruota scelta, per
  l'orizzonte scelto: la più lunga serie simulata su tutta la storia di quella ruota, la stessa
  che mostra l'audit della ruota.
• Nella leaderboard (Capitolo 2) ogni campione mostra la stasi minima e massima con le rispettive
  ruote.
• Nell'audit "🔍 Audit Globale & Stasi Charts" il grafico "Stasi Colpi Consecutivi" disegna
  l'andamento delle serie perdenti su tutta la storia (Capitolo 4).

Regola pratica: se la stasi massima storica di un metodo supera di molto il tuo stop-loss,
aspettati cicli chiusi in perdita e tieni la cassa di sicurezza consigliata (Capitolo 6).
)testo"},
    {"📉 Cap 4: Matematica del Drawdown & Equity Line",
     R"testo(================================================================================
CAPITOLO 4: LA MATEMATICA DEL DRAWDOWN & LA CURVA DI EQUITY
================================================================================

Chi gestisce una cassa di gioco deve conoscere una sola asimmetria, ma fondamentale: perdere e
recuperare non sono operazioni simmetriche. Questo capitolo spiega perché e come la suite
protegge il capitale.

--------------------------------------------------------------------------------
4.1 CHE COS'È IL DRAWDOWN
--------------------------------------------------------------------------------

Il drawdown è la discesa della cassa dal suo massimo storico (picco) al punto più basso
successivo, espressa in percentuale del picco:

   drawdown = (picco - valore attuale) / picco x 100

Esempio: la cassa sale da 300 € a un picco di 400 €, poi scende a 300 €. Il drawdown è
(400 - 300) / 400 = 25%, anche se rispetto alla cassa iniziale sei "in pari".

--------------------------------------------------------------------------------
4.2 IL RECUPERO NECESSARIO
--------------------------------------------------------------------------------

Per tornare al picco dopo un drawdown serve un guadagno percentuale sempre più grande della
perdita subita:

   recupero necessario = [1 / (1 - drawdown) - 1] x 100

   Drawdown      Recupero necessario per tornare al picco
   --------      ----------------------------------------
     -10%          +11.1%
     -25%          +33.3%
     -50%         +100.0%
     -75%         +300.0%

Nell'esempio precedente, da 300 € servono +33.3% (100 €) per tornare a 400 €. Con un drawdown del
50% bisogna raddoppiare la cassa residua; con il 75% bisogna quadruplicarla. Ecco perché ogni
strumento della suite mira a tenere i drawdown piccoli, anziché inseguire vincite grandi.

--------------------------------------------------------------------------------
4.3 LE PROTEZIONI INTEGRATE NEL PROGRAMMA
--------------------------------------------------------------------------------

1. STOP-LOSS DETERMINISTICO
   Ogni giocata ha un numero massimo di colpi fissato prima di iniziare. Raggiunto l'ultimo colpo
   senza vincite, il ciclo si chiude come "PERSA (STOP-LOSS)": la perdita massima di un ciclo è
   nota in anticipo ed è il totale del piano di spesa (Capitolo 6).

2. SEMAFORO ROSSO = PAPER TRADING
   Quando il metodo è in serie negativa (win rate recente sotto il 50% o due cicli persi di fila)
   il semaforo diventa rosso e la giocata si segue solo sulla carta (Capitolo 3): nessun euro
   reale entra nel drawdown.

3. AUDIT GRAFICO: EQUITY LINE E STASI
   Da "🚀 Strategia & Simulazioni" -> "🔍 Audit Globale & Stasi Charts" scegli metodo, ruota (o
   tutte le ruote insieme) e stop-loss, poi il tipo di grafico:
   - "Equity Line (€)": l'utile netto cumulato ciclo dopo ciclo su tutta la storia. Ogni discesa
     dal massimo precedente è un drawdown: ne vedi profondità e durata reali.
   - "Stasi Colpi Consecutivi": la lunghezza delle serie di colpi perdenti consecutivi, con il
     picco storico e la ruota che l'ha prodotto.
   Premi "🚀 Genera Grafico": accanto al grafico un breve rapporto riassume win rate, spesa,
   incasso, utile netto, ROI e stasi massima.

--------------------------------------------------------------------------------
4.4 COME USARE QUESTI NUMERI
--------------------------------------------------------------------------------

• Prima di scegliere un metodo guarda la sua equity line: una curva che sale a gradini regolari
  vale più di una curva con un utile finale alto ma drawdown profondi.
• Dimensiona la cassa sul drawdown peggiore visto nell'audit, non sulla media.
• Un drawdown in corso non si "recupera" aumentando le poste: si rispetta lo stop-loss e si
  riparte dalla posta base (Capitolo 7).
)testo"},
    {"💼 Cap 5: Basket Portfolio & Allocazione Markowitz",
     R"testo(================================================================================
CAPITOLO 5: BASKET PORTFOLIO MULTIRUOTA (MODELLO MARKOWITZ)
================================================================================

Puntare tutto su una sola ruota significa legare la cassa all'andamento di una sola serie di
estrazioni. Il Basket Portfolio applica al Lotto l'idea centrale della teoria moderna del
portafoglio di Harry Markowitz: distribuire lo stesso capitale su più attività poco correlate
riduce la volatilità del risultato complessivo.

--------------------------------------------------------------------------------
5.1 IL PRINCIPIO: UN BUDGET, PIU' RUOTE
--------------------------------------------------------------------------------

• Scegli un paniere di 3 o 4 ruote (il Basket ne accetta fino a 10; la Ruota Nazionale resta
  fuori). Più ruote significa più occasioni di vincita per ogni estrazione, ma anche una spesa
  per colpo più alta: 3 o 4 ruote sono il compromesso consigliato.
• Lo stesso metodo e lo stesso stop-loss valgono per tutte le ruote del paniere.
• Ogni ruota riceve la propria distinta completa (ambate, perni, terzine), calcolata con la sua
  quota di budget.

--------------------------------------------------------------------------------
5.2 I PESI: INDICE DI SHARPE STORICO
--------------------------------------------------------------------------------

La quota di ogni ruota non è uguale per tutte: è proporzionale al suo indice di Sharpe storico,
cioè al rendimento ottenuto per unità di rischio.

   peso della ruota = Sharpe della ruota / somma degli Sharpe delle ruote scelte

Indici di Sharpe usati dal programma:

   Bari      1.18     Milano    1.18     Napoli    1.15     Roma      1.15
   Venezia   1.05     Cagliari  1.00     Torino    1.00     Firenze   0.95
   Genova    0.95     Palermo   0.95     Nazionale 0.85

Esempio con il paniere predefinito Bari + Milano + Roma:
   somma degli Sharpe = 1.18 + 1.18 + 1.15 = 3.51
   Bari   1.18 / 3.51 = 33.6%   ->  40,34 € su 120,00 €
   Milano 1.18 / 3.51 = 33.6%   ->  40,34 € su 120,00 €
   Roma   1.15 / 3.51 = 32.8%   ->  39,32 € su 120,00 €

--------------------------------------------------------------------------------
5.3 IL VINCOLO DI BUDGET GLOBALE RIGIDO
--------------------------------------------------------------------------------

Il budget globale (esempio: 120,00 €) è il tetto di spesa dell'intera progressione, per tutte le
ruote e tutti i colpi. Ogni ruota scala le proprie poste sulla sua quota: le poste vengono
arrotondate per difetto a multipli esatti di 0,50 € (mai sotto 1,00 €) e abbassate se necessario,
prima quelle delle terzine e poi quelle delle ambate, finché l'intera progressione della ruota
rientra nella quota. Così la somma di tutte le progressioni non supera mai il budget.

L'unico limite è la posta minima: se la quota di una ruota è inferiore al suo piano di spesa
minimo (Capitolo 6), le poste restano a 1,00 € e il totale può superare il budget. Il riepilogo
finale lo dichiara sempre:
   - "✅ RISPETTO BUDGET: CONFORME": la progressione totale rientra nel budget;
   - "✅ RISPETTO BUDGET: PUNTATA MINIMA BASE": le poste minime superano il budget; aumentalo
     oppure riduci il numero di ruote o di colpi.

--------------------------------------------------------------------------------
5.4 PROCEDURA OPERATIVA
--------------------------------------------------------------------------------

1. Premi "💼 Basket Portfolio Multiruota" nella barra in alto.
2. In "Seleziona Ruote" spunta le ruote del paniere (all'apertura: Bari, Milano, Roma).
3. Scegli la "Strategia" (uno dei 5 profili campione) e lo "Stop Loss" (predefinito 3 Colpi).
4. Scrivi il "Budget GLOBALE (€)" (predefinito 120.00; la virgola decimale è accettata).
5. Premi "⚡ Genera Basket Portfolio". Il testo riporta il budget, la quota di ogni ruota con il
   suo peso, i ticket di ogni ruota, il costo del primo colpo e il costo totale della
   progressione, più la verifica del budget.

Il Basket è uno strumento di pianificazione: le sue distinte non vengono registrate nel CRM.
Per registrare una giocata usa il Wizard, una ruota alla volta.
)testo"},
    {"📊 Cap 6: Modulo CRM, Money Management & Spesa",
     R"testo(================================================================================
CAPITOLO 6: MODULO CRM, MONEY MANAGEMENT & PIANO DI SPESA
================================================================================

Il money management decide quanto giocare; il CRM tiene i conti di quanto si è giocato. Insieme
trasformano una previsione in un'attività misurabile, con un rischio massimo noto in anticipo.

--------------------------------------------------------------------------------
6.1 LE VOCI DEL PIANO DI SPESA
--------------------------------------------------------------------------------

Il piano di spesa minima, mostrato dal Wizard sotto la ruota, ha quattro voci:

1. POSTA BASE: 1,00 € per biglietto. È la posta minima di ogni ambata e di ogni terzina.
2. MINIMO 1ª GIOCATA: il costo del primo colpo con la posta base, cioè i 2 biglietti di ambata di
   recupero (F1 e F2 su ruota e gemella) più le T terzine ortogonali:
      minimo 1ª giocata = (2 + T) x 1,00 €
3. MINIMO PER L'INTERA PROGRESSIONE: la somma dei costi di tutti i colpi fino allo stop-loss.
   Al colpo k ogni biglietto costa la posta base per il moltiplicatore del colpo:
      Colpo             1      2      3      4      5      6 (e oltre)
      Moltiplicatore    x1     x1,5   x2     x3     x4,5   x6
      Posta (€)         1,00   1,50   2,00   3,00   4,50   6,00
      Somma progress.   1      2,5    4,5    7,5    12     18
   Il totale è quindi (2 + T) x la somma dei moltiplicatori fino all'ultimo colpo.
4. CASSA DI SICUREZZA CONSIGLIATA: 3 x il minimo per l'intera progressione. È la riserva che
   permette di affrontare tre cicli persi di fila senza uscire dal piano.

Esempio con T = 6 terzine e 3 colpi:
   minimo 1ª giocata = 8 x 1,00 = 8,00 €
   colpi: 8,00 € + 12,00 € + 16,00 € = 36,00 € (minimo per la progressione)
   cassa consigliata = 3 x 36,00 = 108,00 €

Minimo per l'intera progressione secondo numero di terzine e colpi:

   Terzine (T)  Biglietti   1 colpo   2 colpi   3 colpi   4 colpi   5 colpi   6 colpi
        2           4         4,00     10,00     18,00     30,00     48,00     72,00
        3           5         5,00     12,50     22,50     37,50     60,00     90,00
        4           6         6,00     15,00     27,00     45,00     72,00    108,00
        5           7         7,00     17,50     31,50     52,50     84,00    126,00
        6           8         8,00     20,00     36,00     60,00     96,00    144,00

Se per una ruota non è possibile calcolare la previsione (meno di 18 estrazioni in archivio), il
piano assume 10 terzine: 12,00 € al primo colpo, 216,00 € per 6 colpi, 648,00 € di cassa.

--------------------------------------------------------------------------------
6.2 I PREMI NETTI (RITENUTA DELL'8% SULLE VINCITE)
--------------------------------------------------------------------------------

Tutte le vincite del Lotto sono soggette alla ritenuta dell'8%. La suite ragiona sempre in netto:

   Sorte                     Premio lordo per 1 €     Premio netto per 1 €
   ----------------------    --------------------     --------------------
   Ambata singola                   11,23                  10,33344
   Ambo secco                      250,00                 230,00
   Ambo in terzina                  83,33                  76,66667
   Terno in terzina              4.500,00               4.140,00

Come si leggono:
• Ambata singola: il premio netto è 10,33344 x la posta (lordo 11,232 x 0,92). Nei suoi calcoli il
  programma usa il valore arrotondato 10,334.
• Ambo secco: 230,00 € netti per ogni euro giocato su una coppia di due soli numeri.
• Ambo in terzina: una terzina contiene 3 ambi, quindi ogni euro vale un terzo del premio
  dell'ambo secco: 76,66667 € netti (230 / 3) per ogni ambo indovinato.
• Terno in terzina: 4.140,00 € netti per ogni euro giocato sul terno.

Esempio: una terzina da 1,00 € gioca 0,50 € sull'ambo e 0,50 € sul terno. Un ambo indovinato rende
0,50 x 76,66667 = 38,33 € netti; il terno rende 0,50 x 4.140,00 = 2.070,00 € più i 3 ambi.

--------------------------------------------------------------------------------
6.3 IL MODULO CRM (GESTIONE CASSA)
--------------------------------------------------------------------------------

Ogni giocata confermata nel Wizard diventa una riga del registro "📊 Gestione Cassa & CRM":

   - data di inizio, ruota, metodo e colpi massimi (lo stop-loss);
   - colpo attuale e spesa accumulata (comprende sempre il colpo in corso);
   - incasso, registrato al momento della vincita;
   - stato: IN CORSO, VINTA (Colpo X) oppure PERSA (STOP-LOSS);
   - la distinta completa, conservata senza modifiche.

Regole del registro:
• Idempotenza: per la stessa ruota e lo stesso metodo può esistere una sola giocata IN CORSO.
  Una seconda conferma viene rifiutata e nulla viene scritto due volte.
• Le righe chiuse (vinte o perse) sono definitive: il registro è uno storico affidabile, che
  nessuna funzione modifica o cancella.
• Il processamento automatico (Quick Start 4) aggiorna colpo, spesa e stato dopo ogni
  estrazione; "📋 Prossimo Colpo" indica le poste del colpo successivo.

Il bilancio di un ciclo è sempre: incasso netto - spesa accumulata. Con la posta base, ogni ciclo
perso consuma un terzo della cassa di sicurezza consigliata: dopo due cicli persi di fila fermati e
rivaluta metodo e ruota con il semaforo e l'audit prima di ripartire.
)testo"},
    {"💡 Cap 7: Le 10 Regole d'Oro dell'Investitore",
     R"testo(================================================================================
CAPITOLO 7: LE 10 REGOLE D'ORO DELL'INVESTITORE QUANTITATIVO
================================================================================

Gli strumenti della suite funzionano solo se chi li usa segue un metodo. Queste dieci regole
riassumono la disciplina dell'investitore quantitativo: leggile prima di ogni ciclo di gioco.

1. RISPETTA SEMPRE LO STOP-LOSS
   Il numero di colpi si decide prima di giocare e non si allunga mai durante il ciclo: raggiunto
   l'ultimo colpo, il ciclo è chiuso.

2. NON INSEGUIRE MAI LE PERDITE
   Niente martingala cieca: raddoppiare le poste dopo ogni sconfitta porta la spesa fuori
   controllo. Si segue solo la progressione pianificata del piano di spesa.

3. OBBEDISCI AL SEMAFORO
   Verde: budget pieno. Giallo: metà budget. Rosso: solo paper trading. Il semaforo non si
   discute e non si aggira cambiando ruota all'ultimo momento.

4. TIENI SEPARATA LA CASSA DI GIOCO
   Usa solo denaro destinato al gioco, mai quello per le spese di casa o i risparmi. La cassa
   consigliata (3 x il minimo della progressione) è il tuo limite.

5. DIVERSIFICA CON IL BASKET
   Distribuire il budget su 3 o 4 ruote con i pesi di Markowitz riduce le oscillazioni della
   cassa rispetto a una sola ruota.

6. DECIDI PRIMA QUANTO PUOI PERDERE
   In media tornano circa 50 € ogni 100 € giocati, con qualunque metodo: una vincita è fortuna,
   non l'inizio di un trend. Fissa il limite di spesa mensile del registro e rispettalo.

7. ACCETTA I DRAWDOWN NORMALI
   Periodi negativi fanno parte di ogni modello statistico. Confronta il drawdown in corso con
   quello storico dell'audit prima di abbandonare un metodo.

8. REGISTRA OGNI GIOCATA NEL CRM
   Ciò che non è registrato non è misurabile. Conferma ogni distinta giocata e processa le
   estrazioni dopo ogni sera di gioco.

9. LASCIA FUORI L'EMOZIONE
   Numeri "sentiti", sogni e intuizioni non entrano nella distinta: decidono il modello, il
   semaforo e il piano di spesa.

10. RAGIONA COME UN GESTORE DI FONDI
    Valuta i risultati su molti cicli, non sulla singola estrazione: conta il rendimento netto nel
    tempo, con il rischio sotto controllo.

Ricorda: il gioco è riservato ai maggiorenni (18+). Se il gioco smette di essere un passatempo,
fermati e chiedi aiuto.
)testo"},
    {"🎯 Cap 8: Esempi Operativi Reali sui 5 Profili",
     R"testo(================================================================================
CAPITOLO 8: ESEMPI OPERATIVI REALI SUI 5 PROFILI ALGORITMICI
================================================================================

Per ogni profilo campione un ciclo vinto e, accanto, un ciclo perso, con le cifre registrate nel
CRM: sull'archivio reale i cicli persi pesano più di quelli vinti e ogni metodo chiude in perdita
(Capitolo 2). Gli importi di vincita sono sempre netti (ritenuta dell'8% già dedotta, premi del Capitolo 6). Dove
il giocatore ha adattato la distinta del Wizard, l'esempio lo dice esplicitamente.

--------------------------------------------------------------------------------
ESEMPIO 1: KINETIC MOMENTUM ROTATION - MILANO - 2 COLPI
--------------------------------------------------------------------------------

• Semaforo: 🟢 VERDE, budget pieno. Budget stanziato per il ciclo: 20,00 €.
• Colpo 1: distinta del Wizard a posta minima (2 ambate + 4 terzine = 6,00 €) più un ambo secco
  14-89 da 4,00 €, due numeri forti della massa cinetica: 10,00 € in tutto.
• Esito al colpo 1: esce l'ambo 14-89 sulla ruota di Milano.
• Vincita netta: 4,00 € x 230,00 = 920,00 €.
• Bilancio: 920,00 € - 10,00 € spesi = +910,00 € netti. Il colpo 2 non serve: metà del budget
  resta in cassa e il ciclo si chiude come "VINTA (Colpo 1)".
• Accanto, un ciclo perso: 2 colpi a posta minima (6,00 € + 9,00 €) senza alcun premio;
  15,00 € persi, "PERSA (STOP-LOSS)".

--------------------------------------------------------------------------------
ESEMPIO 2: THERMODYNAMIC RISK GUARD - BARI - 3 COLPI
--------------------------------------------------------------------------------

• Semaforo: 🟢 VERDE. Budget del ciclo: 36,00 € su 3 colpi (9,00 -> 12,00 -> 15,00 €).
• Nota: qui il giocatore ha scelto una progressione lineare a passi di 3,00 €; con la
  progressione automatica del Wizard gli stessi 9,00 € iniziali diventerebbero
  9,00 -> 13,50 -> 18,00 € (x1 / x1,5 / x2), per un totale di 40,50 €.
• Colpo 1: nessuna vincita, spesa 9,00 €.
• Colpo 2: vincita dopo 21,00 € spesi (9,00 + 12,00 €).
• Incasso netto: 123,15 €.
• Bilancio: 123,15 € - 21,00 € = +102,15 € netti; i 15,00 € del colpo 3 non vengono spesi.
• Accanto, un ciclo perso: 3 colpi della progressione del Wizard (9,00 -> 13,50 -> 18,00 €)
  senza alcun premio; 40,50 € persi.

--------------------------------------------------------------------------------
ESEMPIO 3: QMC PHASE ROTATION - VENEZIA - 4 COLPI
--------------------------------------------------------------------------------

• Semaforo: 🟢 VERDE. Budget del ciclo: 50,00 € su 4 colpi.
• Colpi 1 e 2: nessuna vincita.
• Colpo 3: esce un'ambata di recupero. Al colpo 3 la posta è il doppio di quella iniziale
  (x2): 2,00 € diventano 4,00 € per ambata.
• Spesa accumulata fino al colpo 3: 35,00 €.
• Incasso netto: 4,00 € x 10,33344 = 41,33 €.
• Bilancio: 41,33 € - 35,00 € = +6,33 € netti. È il lavoro dei perni fissi: l'ambata non fa
  grandi vincite, ma chiude il ciclo in attivo invece che in perdita.
• Accanto, un ciclo perso: 4 colpi a posta minima (6,00 + 9,00 + 12,00 + 18,00 €) senza
  premi; 45,00 € persi.

--------------------------------------------------------------------------------
ESEMPIO 4: TDA VIETORIS-RIPS PERSISTENCE - NAPOLI - 5 COLPI
--------------------------------------------------------------------------------

• Semaforo: 🟢 VERDE. Orizzonte: 5 colpi.
• Colpi 1, 2 e 3: nessuna vincita; la giocata avanza con la progressione.
• Colpo 4: ambo in una terzina. Al colpo 4 la posta è il triplo di quella iniziale (x3): ogni
  terzina da 6,00 € gioca 3,00 € sull'ambo.
• Spesa accumulata fino al colpo 4: 65,00 €.
• Incasso netto: 3,00 € x 76,66667 = 230,00 €.
• Bilancio: 230,00 € - 65,00 € = +165,00 € netti, con un colpo di riserva non utilizzato.
• Accanto, un ciclo perso: 5 colpi a posta minima (6,00 + 9,00 + 12,00 + 18,00 + 27,00 €)
  senza premi; 72,00 € persi.

--------------------------------------------------------------------------------
ESEMPIO 5: CONWAY KNOT 4D ENGINE - ROMA - 6 COLPI
--------------------------------------------------------------------------------

• Semaforo: 🟡 GIALLO: il giocatore riduce il budget e gioca a basso rischio, come prescrive la
  regola 3 del Capitolo 7.
• Orizzonte: 6 colpi, il ciclo più lungo della suite.
• Colpi da 1 a 4: nessuna vincita.
• Colpo 5: terno in una terzina sulla ruota di Roma.
• Incasso netto: 4.140,00 €.
• Spesa accumulata fino al colpo 5: 55,00 €.
• Bilancio: 4.140,00 € - 55,00 € = +4.085,00 € netti. Anche con il budget ridotto, la copertura
  del ciclo esteso ha colto il premio più alto.
• Accanto, un ciclo perso: 6 colpi a posta minima (da 6,00 € a 36,00 €) senza premi;
  108,00 € persi. Un terno resta raro: la sua probabilità non cambia con il metodo.

--------------------------------------------------------------------------------
COSA INSEGNANO GLI ESEMPI
--------------------------------------------------------------------------------

• I cicli persi sono i più frequenti: sull'archivio reale, sommando cicli vinti e persi, ogni
  metodo restituisce circa 50 € ogni 100 € giocati.
• Nessun ciclo ha superato il budget stanziato: lo stop-loss fissa la perdita massima prima
  ancora di iniziare.
• Le vincite arrivano a colpi diversi: per questo il piano di spesa copre tutti i colpi fino allo
  stop-loss.
• Le ambate di recupero (esempio 3) trasformano molti cicli difficili in pareggi o piccoli
  attivi, ma non compensano i cicli persi.
• Ogni giocata è stata registrata nel CRM e processata dopo ogni estrazione: senza registro non
  ci sarebbero cifre da analizzare.
)testo"},
}};

}  // namespace tavenor
