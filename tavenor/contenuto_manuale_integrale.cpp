// SPDX-License-Identifier: GPL-3.0-or-later
// The eight chapters of the full manual: models, screening, risk, money management, examples.

#include "contenuto_manuale.h"
#include "impostazioni_build.h"

namespace tavenor {

// The twelve initializers must match the 12 in the header's declaration: more fail to compile,
// while fewer would leave trailing entries with empty title and text. Each text is a raw literal
// with delimiter "testo", so quotes, parentheses and backslashes need no escaping. Where the
// version appears, the literal is closed, QUIRENZA_VERSIONE is placed between, and a new literal
// is opened; this works only if that macro expands to a string literal, which the compiler joins
// with its neighbours into one static string. The opening frame starts right after the delimiter,
// and the closing delimiter sits on its own line, which supplies the final line break.
const std::array<VoceManuale, 12> SEZIONI_MANUALE_INTEGRALE = {{
    {"📖 Cap 1: I 10 Modelli Matematici Proprietari",
     R"testo(================================================================================
CAPITOLO 1: L'ARCHITETTURA QUANTITATIVA & I 10 MODELLI PROPRIETARI (v)testo" QUIRENZA_VERSIONE
     R"testo()
================================================================================

Il programma sceglie i numeri con uno dei suoi 10 profili. Questo capitolo dice che cosa fa
davvero ciascuno: tutti contano le uscite recenti dei numeri sulla ruota e le pesano con un
fattore fisso, diverso da profilo a profilo. I nomi dei profili sono nomi: nessun profilo usa
termodinamica, topologia o nodi, e nessuno cambia le probabilità del Lotto, che sono le stesse
per qualunque gruppo di numeri.

--------------------------------------------------------------------------------
1.1 COME LAVORA UN MOTORE
--------------------------------------------------------------------------------

Tutti i profili seguono la stessa catena di lavoro, cambia solo il fattore:

1. Finestra di osservazione: le 18 estrazioni più recenti della ruota.
2. Punteggio: ogni numero da 1 a 90 riceve la sua frequenza nella finestra (quante volte è
   uscito) moltiplicata per il fattore fisso che il profilo dà a quel numero.
3. Massa numerica: i 10 numeri con il punteggio più alto; a parità vince il numero più basso.
4. Perni fissi: F1 è il primo numero della massa, F2 il suo complemento a 90 (45 se F1 è 90,
   90 se F1 è 45, così i due perni sono sempre due numeri diversi).
5. Terzine: terzine a catena sulla massa ordinata (ambo) e terzine F1-F2 + un numero (terno),
   ridotte con 5 filtri: somma da 75 a 195, nessuna coppia di numeri consecutivi, non tutte della
   stessa decina, non tutte della stessa figura, distanza circolare minima di 3. Di ogni famiglia
   restano al massimo 3 terzine; se nessuna passa i filtri, resta la prima della famiglia.

Lo stesso procedimento serve sia alla distinta di oggi sia a ogni ciclo simulato dei backtest:
le cifre storiche mostrate dal programma sono quindi ottenute con le stesse regole della giocata
reale. Sono misure di come sarebbe andata: l'estrazione di domani non dipende da quelle passate.

--------------------------------------------------------------------------------
1.2 I 10 MOTORI MATEMATICI
--------------------------------------------------------------------------------

Il fattore fisso di ogni profilo, per il numero n (mod è il resto della divisione):

QUIRENZA QUANT CORE v)testo" QUIRENZA_VERSIONE R"testo(
├── 1.  Thermodynamic Risk Guard ........ 1 + 0,05 x (n mod 7)
├── 2.  QMC Phase Rotation .............. 1 + 0,2 x |cos n|
├── 3.  TDA Vietoris-Rips ............... 1 + 0,08 x (n mod 11)
├── 4.  Conway Knot 4D Engine ........... 1 + 0,12 x (n mod 5)
├── 5.  Kinetic Momentum Rotation ....... come QMC Phase Rotation (il nome contiene "Rotation")
├── 6.  Harmonic Wavelet De-noising ..... 1 + 0,15 x |sen n|
├── 7.  Markov Chain State Transition ... 1 + 0,04 x (3n mod 13)
├── 8.  Orthogonal Volatility Breakout .. 1 + 0,06 x (7n mod 17)
├── 9.  Fractal Dimension Rescale ....... 1 + 0,1 x (n mod 3)
└── 10. Multi-Wheel Cluster Coherence ... 1 + 0,09 x (4n mod 11)

Kinetic Momentum Rotation e QMC Phase Rotation scelgono quindi sempre gli stessi numeri e hanno
le stesse cifre storiche. Tutti e 10 i profili partecipano allo screening della classifica
(Capitolo 2); i primi cinque dell'elenco sono quelli che il Wizard, il Basket e l'Audit offrono
per la giocata.

--------------------------------------------------------------------------------
1.3 I 5 MOTORI CAMPIONI E IL LORO ORIZZONTE (2-6 COLPI)
--------------------------------------------------------------------------------

Le note di rilascio abbinano a ogni profilo un orizzonte; il Wizard invece sceglie per ogni
orizzonte il profilo con le cifre migliori sul tuo archivio (Quick Start 2). Sull'archivio
ufficiale fino al 27/02/2026, su tutte le ruote, ogni abbinamento ha perso denaro:

• 2 COLPI - Kinetic Momentum Rotation: ROI -50,55%.
• 3 COLPI - Thermodynamic Risk Guard: ROI -56,14% (il profilo predefinito).
• 4 COLPI - QMC Phase Rotation: ROI -53,54%.
• 5 COLPI - TDA Vietoris-Rips Persistence: ROI -56,73%.
• 6 COLPI - Conway Knot 4D Engine: ROI -53,32%.

La classifica ricalcolata (Capitolo 2) mostra le cifre del tuo archivio, che cambiano a ogni
aggiornamento.

--------------------------------------------------------------------------------
1.4 COSA NON FA NESSUN MODELLO
--------------------------------------------------------------------------------

Nessun profilo sa che cosa uscirà: il Lotto estrae 5 numeri su 90 a caso, ogni estrazione per
conto suo, e ogni gruppo di numeri ha la stessa probabilità di qualunque altro. Un profilo non
rende la giocata migliore di numeri scelti a caso; quello che il programma offre è una spesa
pianificata, uno stop-loss fisso, i conti esatti di ogni giocata e le probabilità vere accanto.
)testo"},
    {"🏆 Cap 2: Screening a 2 Livelli & Leaderboard",
     R"testo(================================================================================
CAPITOLO 2: SCREENING QUANTITATIVO A 2 LIVELLI & LEADERBOARD D'ELITE
================================================================================

La classifica dei metodi ("🚀 Strategia & Simulazioni" -> "🏆 Leaderboard Statistiche") mette
alla prova tutti i profili su tutto l'archivio e mostra, per ogni orizzonte di gioco, quello che
ha perso meno. Misura il passato; non dice quale profilo vincerà.

--------------------------------------------------------------------------------
LIVELLO 1: STRESS TEST COMPLETO IN BACKGROUND
--------------------------------------------------------------------------------

La classifica simula ogni combinazione possibile:

   10 modelli x 5 fasce di stop-loss (da 2 a 6 colpi) x 11 ruote = 550 combinazioni

Ogni combinazione è un backtest su tutto l'archivio (sull'archivio ufficiale fino al 27/02/2026,
75.845 estrazioni): la giocata viene ripetuta ciclo dopo ciclo con le regole reali (massa, perni,
terzine, progressione delle poste, stop-loss, premi pagati come li paga il Lotto). Per ogni
modello e orizzonte il programma ricava:

   - Win Rate netto   percentuale di cicli chiusi con almeno un premio;
   - ROI netto        utile netto (vincite al netto della ritenuta dell'8% meno spese) diviso per
                      la spesa totale, in percentuale;
   - Stasi minima     la più breve fra le serie massime di colpi senza premi delle singole ruote,
                      con la ruota che la ottiene (Ruota Best);
   - Stasi massima    la più lunga di queste serie, con la sua ruota (Ruota Worst).

Il ricalcolo si avvia con il pulsante "🔄 Ricalcola Statistiche (10 Algoritmi)". Gira in
background: una barra di avanzamento ne mostra il progresso e intanto puoi continuare a usare il
programma. Dopo ogni download, importazione, inserimento o cancellazione di estrazioni la
classifica si ricalcola da sola (Delta-Update): ogni cifra che vedi viene dal tuo archivio.

--------------------------------------------------------------------------------
LIVELLO 2: LA LEADERBOARD DEI CAMPIONI
--------------------------------------------------------------------------------

La scheda "🏆 Migliori per Stop-Loss" mostra per ogni orizzonte da 2 a 6 colpi il modello con il
ROI netto più alto, cioè quello che ha perso meno; "📋 Tutte le righe" elenca tutte le 50 righe in
una tabella ordinabile: scelta una riga, sotto la tabella compaiono la sua spesa, l'incasso,
l'utile e la data del calcolo. Con l'archivio vuoto la classifica dice "Nessuna statistica" e
come riempirlo.

Sull'archivio ufficiale fino al 27/02/2026 ogni metodo, a ogni orizzonte, ha un ROI negativo: da
-60,18% (TDA Vietoris-Rips Persistence a 2 colpi) a -42,11% (Multi-Wheel Cluster Coherence a 6
colpi). In media tornano circa 50 € ogni 100 € giocati: le probabilità del Lotto sono le stesse
per qualunque scelta di numeri, e la colonna "Rispetto al caso" (qui sotto) mostra se il primo
della classifica ha fatto meglio di quanto il caso fa da solo.

Come leggere la tabella:
• Win Rate è la quota di cicli con almeno un premio: un ciclo "vinto" può rendere meno di
  quanto è costato, per questo il ROI resta negativo anche con Win Rate alti.
• La Ruota Best è quella su cui il modello ha avuto la stasi più breve, la Ruota Worst quella
  con la stasi più lunga.
• "🎲 Confronta col caso" aggiunge la colonna "Rispetto al caso": ogni riga accanto alla stessa
  simulazione giocata 200 volte con numeri scelti a caso ("sopra il caso", "in linea con il
  caso", "sotto il caso", con il percentile). "In linea con il caso" vuol dire che il metodo ha
  fatto quello che avrebbe fatto la fortuna. Il riepilogo conta le righe sopra il 95° e sotto il
  5° percentile contro le 2,5 per parte che il caso da solo mette lì su 50 righe, e dice per ogni
  orizzonte se il distacco del primo dal secondo è dentro o oltre la fascia del caso.
• Kinetic Momentum Rotation e QMC Phase Rotation scelgono gli stessi numeri (Capitolo 1): la
  classifica lo dice accanto alla riga (in una finestra stretta, passando col mouse sul nome).
• Questi valori alimentano lo Score AI del pilota automatico (Quick Start 2).

Dopo un ricalcolo i valori possono cambiare, e con essi il campione di un orizzonte: la
classifica riflette sempre l'archivio che hai sul disco.
)testo"},
    {"🚦 Cap 3: Z-Score Semaforico & Rilevamento Stasi",
     R"testo(================================================================================
CAPITOLO 3: IL SEMAFORO Z-SCORE & IL CONTROLLO DELLA STASI
================================================================================

Il semaforo riassume in tre colori come è andato di recente il metodo sulla ruota scelta, nei
cicli simulati sul tuo archivio. Il nome Z-Score ricorda l'idea di misurare quanto il risultato
recente si scosta dalla norma; in pratica il giudizio usa due soglie fisse sui cicli vinti di
recente e un controllo delle sconfitte consecutive, così da restare semplice e verificabile.
Misura un passato: non dice che cosa succederà al prossimo colpo.

--------------------------------------------------------------------------------
3.1 COME VIENE CALCOLATO
--------------------------------------------------------------------------------

1. Per la combinazione ruota + metodo + stop-loss scelta nel Wizard, il programma esegue un
   backtest degli ultimi 20 cicli completi sulla ruota (le ambate contano anche sulla gemella).
2. Ogni ciclo ha un esito: vinto (1, almeno un premio) o perso (0).
3. Finestra recente: gli ultimi 10 cicli dei 20 simulati.
4. Win rate recente = cicli vinti nella finestra / cicli della finestra.
5. Doppio fallimento: gli ultimi 2 cicli sono entrambi persi.

--------------------------------------------------------------------------------
3.2 I TRE STATI
--------------------------------------------------------------------------------

🟢 VERDE - win rate recente di almeno il 70% e nessun doppio fallimento
🟡 GIALLO - win rate recente dal 50% al 69%
🔴 ROSSO - win rate recente sotto il 50%, oppure 2 fallimenti consecutivi

Il messaggio accanto al colore conta i cicli vinti negli ultimi 10 e in tutti i 20, e dice quale
regola ha dato il colore, per esempio "(rosso: gli ultimi 2 cicli sono persi)" o "(giallo: da 5
a 6 vinti)"; poi la riga del caso: quante volte su 100 numeri scelti a caso (200
prove con gli stessi cicli e le stesse poste, seme fisso) danno un semaforo almeno così buono.
Quando il caso lo fa almeno una volta su due, la riga del caso viene per prima. Sull'archivio
ufficiale fino al 27/02/2026, per Conway Knot 4D Engine su Nazionale a 6 colpi:
"Con numeri a caso un semaforo così esce 80 volte su 100: 8 cicli vinti sugli ultimi 10; 13 su
20 in tutto". Se il caso fa lo stesso quasi sempre, il colore non dice nulla del metodo. Per la
combinazione che la ricerca ha scelto come la migliore fra tutte, il Wizard non mostra la riga
del caso del semaforo: una scelta fatta fra molte va confrontata con la stessa scelta fatta sul
caso, e quel confronto sta accanto allo Score AI. Nessun colore cambia le probabilità del Lotto
né dice quanto giocare.

Casi particolari:
   - se la ruota o la sua gemella hanno meno di 100 estrazioni in archivio, il semaforo è rosso
     con il messaggio "Dati insufficienti.";
   - se il backtest produce meno di 5 cicli, il semaforo è giallo ("giallo: meno di 5 cicli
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

Nell'ultimo esempio il doppio fallimento prevale sulla percentuale. Con stop-loss di 4 colpi o
più un ciclo ha almeno un premio in 6 casi su 10 anche con numeri a caso, quindi un verde è
frequente per puro caso, e la riga del caso lo mostra.

Il semaforo entra anche nella scelta del pilota automatico: le combinazioni rosse sono escluse, il
verde moltiplica lo Score AI per 1,35 e il giallo per 0,8 (Quick Start 2).

--------------------------------------------------------------------------------
3.4 IL CONTROLLO DELLA STASI
--------------------------------------------------------------------------------

La stasi è la serie di colpi consecutivi senza alcun premio. Durante una stasi le poste crescono
con la progressione mentre gli incassi sono fermi.

• Nel Wizard, "Stasi su RUOTA" riporta la più lunga serie di colpi senza premi del metodo sulla
  ruota scelta, per l'orizzonte scelto, simulata su tutto l'archivio.
• Nella classifica (Capitolo 2) ogni campione mostra la stasi minima e massima con le rispettive
  ruote.
• Nell'audit "🔍 Audit Globale & Stasi Charts" il grafico "Stasi Colpi Consecutivi" disegna
  l'andamento delle serie senza premi su tutta la storia (Capitolo 4).

Regola pratica: se la stasi massima storica di un metodo supera di molto il tuo stop-loss,
aspettati molti cicli chiusi in perdita; la cassa consigliata (Capitolo 6) è il costo di tre
cicli persi di fila, non una garanzia.
)testo"},
    {"📉 Cap 4: Matematica del Drawdown & Equity Line",
     R"testo(================================================================================
CAPITOLO 4: LA MATEMATICA DEL DRAWDOWN & LA CURVA DI EQUITY
================================================================================

Chi tiene una cassa di gioco deve conoscere una asimmetria fondamentale: perdere e recuperare
non sono operazioni simmetriche. Questo capitolo spiega perché, e che cosa il programma mostra
delle perdite passate e di quelle attese.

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
50% bisogna raddoppiare la cassa residua; con il 75% bisogna quadruplicarla. Al Lotto il
recupero non arriva da solo: ogni colpo restituisce in media circa metà della posta, quindi
giocare di più dopo una perdita allarga il drawdown invece di chiuderlo.

--------------------------------------------------------------------------------
4.3 LE PROTEZIONI INTEGRATE NEL PROGRAMMA
--------------------------------------------------------------------------------

1. STOP-LOSS DETERMINISTICO
   Ogni giocata ha un numero massimo di colpi fissato prima di iniziare. Raggiunto l'ultimo colpo
   senza vincite, il ciclo si chiude come "PERSA (STOP-LOSS)": la perdita massima di un ciclo è
   nota in anticipo ed è il totale del piano di spesa (Capitolo 6).

2. LE PROBABILITÀ ACCANTO A OGNI DISTINTA
   Sotto ogni distinta il Wizard scrive il rendimento atteso ogni 100 € giocati, la probabilità
   che tutti i colpi finiscano senza premi e la perdita attesa dell'intera progressione, dalle
   probabilità esatte del gioco (Quick Start 3). Il semaforo non protegge nulla: descrive cicli
   passati e non cambia queste probabilità (Capitolo 3).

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

• Accanto all'equity line l'audit disegna una fascia grigia: dove è finito, alle stesse date, il
  90% di 200 simulazioni con numeri scelti a caso (dal 5° al 95° percentile). Una linea dentro
  la fascia è "in linea con il caso": il metodo ha fatto quello che avrebbe fatto la fortuna.
• Sull'archivio reale ogni equity line scende nel tempo: la spesa supera le vincite per ogni
  metodo e ogni ruota.
• Tieni da parte solo una cassa che puoi perdere per intero: il drawdown peggiore dell'audit è un
  passato, il prossimo può essere più profondo.
• Un drawdown in corso non si "recupera" aumentando le poste: si rispetta lo stop-loss e si
  riparte dalla posta base (Capitolo 7).
)testo"},
    {"💼 Cap 5: Basket Portfolio & Allocazione Markowitz",
     R"testo(================================================================================
CAPITOLO 5: BASKET PORTFOLIO MULTIRUOTA (MODELLO MARKOWITZ)
================================================================================

Il Basket Portfolio ripartisce un solo budget su più ruote, con lo stesso metodo e lo stesso
stop-loss, e scrive una distinta per ogni ruota. Il nome viene dalla teoria del portafoglio di
Harry Markowitz, ma al Lotto ogni ruota ha le stesse probabilità e lo stesso rendimento atteso:
più ruote significano più spesa per colpo, più occasioni di premio e la stessa perdita media per
ogni euro giocato.

--------------------------------------------------------------------------------
5.1 IL PRINCIPIO: UN BUDGET, PIÙ RUOTE
--------------------------------------------------------------------------------

• Scegli un paniere di ruote (il Basket ne accetta fino a 10; la Ruota Nazionale resta fuori).
• Lo stesso metodo e lo stesso stop-loss valgono per tutte le ruote del paniere.
• Ogni ruota riceve la propria distinta completa (ambate, perni, terzine), calcolata con la sua
  quota di budget.
• Sotto il riepilogo il Basket scrive la perdita attesa di tutte le progressioni insieme, dalle
  probabilità esatte del gioco.

--------------------------------------------------------------------------------
5.2 I PESI: INDICE DI SHARPE STORICO
--------------------------------------------------------------------------------

Ogni ruota riceve prima il proprio piano di spesa minimo (poste a 1,00 €, Capitolo 6); quello
che il budget lascia dopo i minimi si divide in proporzione a un peso fisso, che il programma
chiama indice di Sharpe della ruota:

   peso della ruota = Sharpe della ruota / somma degli Sharpe delle ruote scelte
   quota della ruota = minimo della ruota + resto x peso della ruota

Pesi usati dal programma (sono numeri fissi, non calcolati dal tuo archivio):

   Bari      1.18     Milano    1.18     Napoli    1.15     Roma      1.15
   Venezia   1.05     Cagliari  1.00     Torino    1.00     Firenze   0.95
   Genova    0.95     Palermo   0.95     Nazionale 0.85

Esempio con il paniere predefinito Bari + Milano + Roma e 120,00 € di budget, come lo scrive il
riepilogo del Basket:
   • BARI: Quota Budget 40,07 € (minimo 31,50 € + Peso Sharpe 33.6% del resto)
   • MILANO: Quota Budget 40,07 € (minimo 31,50 € + Peso Sharpe 33.6% del resto)
   • ROMA: Quota Budget 39,85 € (minimo 31,50 € + Peso Sharpe 32.8% del resto)
Una ruota senza abbastanza estrazioni non riceve alcuna quota: il riepilogo lo dice con
l'errore della ruota.

--------------------------------------------------------------------------------
5.3 IL VINCOLO DI BUDGET GLOBALE RIGIDO
--------------------------------------------------------------------------------

Il budget globale (esempio: 120,00 €) è il tetto di spesa dell'intera progressione, per tutte le
ruote e tutti i colpi. Ogni ruota scala le proprie poste sulla sua quota: le poste vengono
arrotondate per difetto a multipli esatti di 0,50 € (mai sotto 1,00 €) e abbassate se necessario,
prima quelle delle terzine e poi quelle delle ambate, finché l'intera progressione della ruota
rientra nella quota. Così la somma di tutte le progressioni non supera il budget.

Poiché ogni quota parte dal minimo della ruota, il Basket supera il budget soltanto quando il
budget non copre nemmeno la somma dei minimi: allora ogni ruota gioca a 1,00 € e il totale è
proprio quella somma. Il riepilogo finale lo dichiara sempre:
   - "✅ RISPETTO BUDGET: CONFORME": la progressione totale rientra nel budget;
   - "⛔ BUDGET SUPERATO: la puntata minima impegna ... €, oltre il budget di ... €.": la somma
     dei minimi supera il budget; aumentalo oppure riduci il numero di ruote o di colpi.

--------------------------------------------------------------------------------
5.4 PROCEDURA OPERATIVA
--------------------------------------------------------------------------------

1. Premi "💼 Basket Portfolio Multiruota" nella barra in alto.
2. In "Seleziona Ruote" spunta le ruote del paniere (all'apertura: Bari, Milano, Roma).
3. Scegli la "Strategia" (uno dei 5 profili del Wizard) e lo "Stop Loss" (predefinito 3 Colpi).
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

Il piano di spesa dice quanto costa una giocata per tutti i suoi colpi; il CRM tiene i conti di
quanto si è giocato e vinto. Insieme rendono nota in anticipo la spesa massima di ogni ciclo.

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

Se per una ruota non è possibile scegliere i numeri (meno di 18 estrazioni in archivio), il
piano assume 10 terzine: 12,00 € al primo colpo, 216,00 € per 6 colpi, 648,00 € di cassa.

--------------------------------------------------------------------------------
6.2 I PREMI NETTI (RITENUTA DELL'8% SULLE VINCITE)
--------------------------------------------------------------------------------

Tutte le vincite del Lotto sono soggette alla ritenuta dell'8%. Il programma ragiona sempre in
netto, per ogni euro giocato sulla sorte:

   Sorte                     Premio lordo per 1 €     Premio netto per 1 €
   ----------------------    --------------------     --------------------
   Ambata singola                   11,23                  10,33344
   Ambo secco                      250,00                 230,00
   Ambo in terzina                  83,33                  76,66667
   Terno in terzina              4.500,00               4.140,00

Come li paga la distinta:
• Ambata: il premio netto è 10,33344 x la posta giocata sul numero (lordo 11,232 x 0,92); nei
  suoi calcoli il programma usa il valore arrotondato 10,334. Il biglietto di ambata della
  distinta gioca due numeri, F1 e F2, e la sua posta è divisa fra i due:
  un biglietto di ambata da 1,00 € paga 5,17 € se esce uno dei due numeri,
  10,33 € se escono entrambi. I biglietti sono due, uno sulla ruota e uno sulla gemella: ognuno
  paga per la sua ruota.
• Ambo secco: 230,00 € netti per ogni euro giocato su una coppia di due soli numeri (la
  distinta del programma non ne gioca).
• Ambo in terzina: una terzina contiene 3 ambi, quindi ogni euro vale un terzo del premio
  dell'ambo secco: 76,66667 € netti (230 / 3) per ogni ambo indovinato.
• Terno in terzina: 4.140,00 € netti per ogni euro giocato sul terno.
• Le terzine pagano solo sulla ruota scelta, mai sulla gemella.

Esempio: una terzina da 1,00 € gioca 0,50 € sull'ambo e 0,50 € sul terno. Se escono due dei suoi
numeri, un ambo rende 38,33 € netti; se escono tutti e tre, il terno rende 2.185,00 €: i
2.070,00 € del terno più i suoi tre ambi.

Quanto tornano in media queste giocate, dalle probabilità esatte di 5 numeri estratti su 90: il
Capitolo 10 lo dice in una riga. Nessuna sorte rende quanto costa.

--------------------------------------------------------------------------------
6.3 IL MODULO CRM (GESTIONE CASSA)
--------------------------------------------------------------------------------

Ogni giocata confermata nel Wizard diventa una riga del registro "📊 Gestione Cassa & CRM":

   - data di inizio, ruota, metodo e colpi massimi (lo stop-loss);
   - progressione ("Colpo 2 di 3") e spesa, cioè il giocato: i colpi la cui estrazione è passata,
     più il primo colpo appena registrato;
   - incasso e netto;
   - stato: IN CORSO, VINTA (Colpo X), PERSA (STOP-LOSS), ANNULLATA oppure INTERROTTA (Colpo X);
   - la distinta completa, conservata senza modifiche.

Regole del registro:
• Una sola giocata aperta: per la stessa ruota e lo stesso metodo può esistere una sola giocata
  IN CORSO. Una seconda conferma viene rifiutata e nulla viene scritto due volte.
• I conti vengono solo dalle estrazioni: ogni giocata gioca, un colpo per estrazione, tutte le
  estrazioni della sua ruota dal giorno della registrazione in poi, tranne quelle di quel giorno
  già in archivio quando è stata registrata, ognuna con l'estrazione della gemella dello stesso
  giorno, fino al premio o allo stop-loss. Una riga sbagliata dell'archivio, corretta o
  cancellata in seguito, non sposta l'inizio della giocata. Le poste sono quelle stampate sulla
  distinta, scalate colpo per colpo con la progressione del piano di spesa.
• Se manca l'estrazione della gemella, la giocata aspetta e il riepilogo dice quale manca.
• Ogni giocata conserva il biglietto che gioca (numeri, ruote e poste di ogni riga della
  distinta) e i conti vengono solo da quello. Una distinta con una riga di posta illeggibile
  non viene registrata. Una giocata di una versione precedente la cui distinta non si legge
  resta com'era registrata, e il riepilogo la segnala: "⚠️ Giocata #N lasciata com'era
  registrata, da controllare: ...".
• A ogni "⚡ Processa Estrazioni & Aggiorna Colpi" ogni giocata né annullata né interrotta viene
  rifatta da capo: se un'estrazione già giocata è stata corretta o cancellata, la giocata viene
  corretta, anche se era già chiusa (può riaprirsi), e il riepilogo dice quale e perché.
• Una giocata registrata per errore si annulla ("🚫 Annulla giocata selezionata"), solo finché è
  in corso: resta nel registro come ANNULLATA, senza importi, e non conta nei totali.
• Una progressione si ferma con "⏹ Interrompi" (o da riga di comando con quirenza-cli
  register-stop N): la giocata diventa INTERROTTA (Colpo X), con X l'ultimo colpo giocato, non
  avanza più e quanto ha giocato resta nei totali.
• "📋 Prossimo Colpo" indica le poste del colpo successivo, il giocato e l'impegnato: quanto
  possono costare ancora, al massimo, il colpo da comprare ora e i successivi fino allo
  stop-loss. "📤 Esporta CSV" salva le righe mostrate, con una riga di totali.

Il bilancio di un ciclo è sempre: incasso netto - spesa accumulata. Con la posta base, ogni ciclo
perso consuma un terzo della cassa consigliata. Il limite di spesa mensile del registro (Capitolo
10) ti avvisa prima che una nuova giocata superi la cifra che hai deciso di spendere nel mese.
)testo"},
    {"💡 Cap 7: Le 10 Regole d'Oro dell'Investitore",
     R"testo(================================================================================
CAPITOLO 7: LE 10 REGOLE D'ORO DELL'INVESTITORE QUANTITATIVO
================================================================================

Una giocata al Lotto è una spesa, non un modo per far crescere il denaro: ogni euro giocato ne
restituisce in media circa la metà, con qualunque metodo. Queste dieci regole servono a tenere
la spesa dove l'hai decisa; leggile prima di ogni ciclo di gioco.

1. RISPETTA SEMPRE LO STOP-LOSS
   Il numero di colpi si decide prima di giocare e non si allunga mai durante il ciclo: raggiunto
   l'ultimo colpo, il ciclo è chiuso.

2. NON INSEGUIRE MAI LE PERDITE
   Niente martingala cieca: raddoppiare le poste dopo ogni sconfitta porta la spesa fuori
   controllo. Si segue solo la progressione pianificata del piano di spesa.

3. IL SEMAFORO NON DICE QUANTO GIOCARE
   Il colore descrive cicli simulati nel passato e la riga del caso dice quanto spesso numeri
   scelti a caso fanno lo stesso. Nessun colore cambia le probabilità: la posta si decide con il
   budget, non con il colore.

4. TIENI SEPARATA LA CASSA DI GIOCO
   Usa solo denaro destinato al gioco, mai quello per le spese di casa o i risparmi. La cassa
   consigliata (3 x il minimo della progressione) è il costo di tre cicli persi di fila.

5. PIU' RUOTE NON VUOL DIRE MENO RISCHIO
   Il Basket distribuisce il budget su più ruote: ogni ruota ha le stesse probabilità, quindi la
   perdita media per euro giocato resta la stessa e la spesa per colpo cresce.

6. DECIDI PRIMA QUANTO PUOI PERDERE
   In media tornano circa 50 € ogni 100 € giocati, con qualunque metodo: una vincita è fortuna,
   non l'inizio di un trend. Fissa il limite di spesa mensile del registro e rispettalo.

7. ACCETTA I DRAWDOWN NORMALI
   Al Lotto la cassa scende: è il risultato medio di ogni giocata, non una fase da superare.
   Non aumentare le poste per recuperare un drawdown e non contare su una serie fortunata.

8. REGISTRA OGNI GIOCATA NEL CRM
   Ciò che non è registrato non è misurabile. Conferma ogni distinta giocata e processa le
   estrazioni: il registro ti dice quanto hai speso e vinto davvero, mese per mese.

9. LASCIA FUORI L'EMOZIONE
   Numeri "sentiti", sogni e ritardi hanno le stesse probabilità dei numeri del programma: nessuna
   scelta è più furba di un'altra. Decidi la spesa a mente fredda, prima di giocare.

10. GIOCA PER DIVERTIRTI, NON PER GUADAGNARE
    Se giochi per rifarti di una perdita, per bisogno di denaro o più di quanto avevi deciso,
    fermati: il Capitolo 10 dice dove trovare aiuto, gratuito e anonimo.

Ricorda: il gioco è riservato ai maggiorenni (18+).
)testo"},
    {"🎯 Cap 8: Esempi Operativi Reali sui 5 Profili",
     R"testo(================================================================================
CAPITOLO 8: ESEMPI OPERATIVI REALI SUI 5 PROFILI ALGORITMICI
================================================================================

Cinque cicli, uno per profilo, così come li registra il CRM. Le distinte hanno la forma di quelle
del Wizard e le estrazioni sono di fantasia; le poste, i costi, i premi e i bilanci sono quelli
che il registro calcola con le sue regole (Capitolo 6): nessuna cifra è arrotondata a mano. Gli
incassi sono netti (ritenuta dell'8% già dedotta). Tre cicli su cinque hanno un premio, ma sul
lungo periodo i cicli senza premio sono la maggioranza della spesa: non leggere questi esempi
come una media.

--------------------------------------------------------------------------------
ESEMPIO 1: KINETIC MOMENTUM ROTATION - MILANO - 2 COLPI
--------------------------------------------------------------------------------

• Posta base di 1,00 € per biglietto; stop-loss a 2 colpi.
• Distinta: ambata 17-73 su MILANO e su NAPOLI; 4 terzine su MILANO:
  [ 22 - 35 - 48 ] [ 17 - 73 - 22 ] [ 17 - 73 - 35 ]
  [ 17 - 73 - 48 ]
• Colpo 1: ambate a 1,00 €, terzine a 1,00 €, costo 6,00 €.
  Escono 22 e 48 su MILANO: l'ambo della prima terzina paga 38,33 €.
• Registro: VINTA (Colpo 1), spesa 6,00 €, incasso 38,33 €, netto +32,33 €.
• Un colpo di questa distinta non paga nulla 79 volte su 100; in media
  rende 50,03 € ogni 100 € giocati.
• Il colpo 2 non si gioca: dopo un premio il ciclo è chiuso.

--------------------------------------------------------------------------------
ESEMPIO 2: THERMODYNAMIC RISK GUARD - BARI - 3 COLPI
--------------------------------------------------------------------------------

• Budget di 100 € su 3 colpi: il Wizard porta le poste a 3,00 € per biglietto (Quick Start 2).
• Distinta: ambata 11-79 su BARI e su VENEZIA; 5 terzine su BARI:
  [ 24 - 37 - 50 ] [ 50 - 63 - 76 ] [ 11 - 79 - 24 ]
  [ 11 - 79 - 37 ] [ 11 - 79 - 50 ]
• Colpo 1: ambate a 3,00 €, terzine a 3,00 €, costo 21,00 €; nessun premio.
• Colpo 2: ambate a 4,50 €, terzine a 4,50 €, costo 31,50 €; nessun premio.
• Colpo 3: ambate a 6,00 €, terzine a 6,00 €, costo 42,00 €; nessun premio.
• Registro: PERSA (STOP-LOSS), spesa 94,50 €, incasso 0,00 €, netto -94,50 €.
• Un colpo di questa distinta non paga nulla 78 volte su 100; in media
  rende 49,50 € ogni 100 € giocati.
• È il ciclo più frequente: tutti i colpi giocati, nessun premio, la spesa massima prevista.

--------------------------------------------------------------------------------
ESEMPIO 3: QMC PHASE ROTATION - VENEZIA - 4 COLPI
--------------------------------------------------------------------------------

• Poste di 2,00 € per biglietto al primo colpo; stop-loss a 4 colpi.
• Distinta: ambata 07-83 su VENEZIA e su BARI; 4 terzine su VENEZIA:
  [ 23 - 34 - 45 ] [ 07 - 83 - 23 ] [ 07 - 83 - 34 ]
  [ 07 - 83 - 45 ]
• Colpo 1: ambate a 2,00 €, terzine a 2,00 €, costo 12,00 €; nessun premio.
• Colpo 2: ambate a 3,00 €, terzine a 3,00 €, costo 18,00 €; nessun premio.
• Colpo 3: ambate a 4,00 €, terzine a 4,00 €, costo 24,00 €.
  Esce il 07 su BARI, la gemella: l'ambata di BARI (metà posta sul 07) paga 20,67 €.
• Registro: VINTA (Colpo 3), spesa 54,00 €, incasso 20,67 €, netto -33,33 €.
• Un colpo di questa distinta non paga nulla 79 volte su 100; in media
  rende 50,03 € ogni 100 € giocati.
• "VINTA" vuol dire che è arrivato un premio, non che il ciclo ha guadagnato: l'ambata di
  recupero paga metà della sua posta per 10,334 e qui non copre i colpi già giocati.

--------------------------------------------------------------------------------
ESEMPIO 4: TDA VIETORIS-RIPS PERSISTENCE - NAPOLI - 5 COLPI
--------------------------------------------------------------------------------

• Posta base di 1,00 € per biglietto; stop-loss a 5 colpi.
• Distinta: ambata 26-64 su NAPOLI e su MILANO; 6 terzine su NAPOLI:
  [ 31 - 44 - 57 ] [ 44 - 57 - 70 ] [ 26 - 64 - 31 ]
  [ 26 - 64 - 44 ] [ 26 - 64 - 57 ] [ 26 - 64 - 70 ]
• Colpo 1: ambate a 1,00 €, terzine a 1,00 €, costo 8,00 €; nessun premio.
• Colpo 2: ambate a 1,50 €, terzine a 1,50 €, costo 12,00 €; nessun premio.
• Colpo 3: ambate a 2,00 €, terzine a 2,00 €, costo 16,00 €; nessun premio.
• Colpo 4: ambate a 3,00 €, terzine a 3,00 €, costo 24,00 €.
  Escono 57 e 70 su NAPOLI: l'ambo della seconda terzina paga 115,00 €.
• Registro: VINTA (Colpo 4), spesa 60,00 €, incasso 115,00 €, netto +55,00 €.
• Un colpo di questa distinta non paga nulla 78 volte su 100; in media
  rende 49,10 € ogni 100 € giocati.
• Il colpo 5 non si gioca. L'ambo in una terzina arriva in media una volta ogni 138 colpi: per
  questo, sul lungo periodo, gli incassi restano sotto la spesa.

--------------------------------------------------------------------------------
ESEMPIO 5: CONWAY KNOT 4D ENGINE - ROMA - 6 COLPI
--------------------------------------------------------------------------------

• Posta base di 1,00 € per biglietto; stop-loss a 6 colpi, il ciclo più lungo del Wizard.
• Distinta: ambata 19-71 su ROMA e su FIRENZE; 5 terzine su ROMA:
  [ 28 - 41 - 54 ] [ 19 - 71 - 28 ] [ 19 - 71 - 41 ]
  [ 19 - 71 - 54 ] [ 19 - 71 - 66 ]
• Colpo 1: ambate a 1,00 €, terzine a 1,00 €, costo 7,00 €; nessun premio.
• Colpo 2: ambate a 1,50 €, terzine a 1,50 €, costo 10,50 €; nessun premio.
• Colpo 3: ambate a 2,00 €, terzine a 2,00 €, costo 14,00 €; nessun premio.
• Colpo 4: ambate a 3,00 €, terzine a 3,00 €, costo 21,00 €; nessun premio.
• Colpo 5: ambate a 4,50 €, terzine a 4,50 €, costo 31,50 €; nessun premio.
• Colpo 6: ambate a 6,00 €, terzine a 6,00 €, costo 42,00 €; nessun premio.
• Registro: PERSA (STOP-LOSS), spesa 126,00 €, incasso 0,00 €, netto -126,00 €.
• Un colpo di questa distinta non paga nulla 79 volte su 100; in media
  rende 49,50 € ogni 100 € giocati.
• Più colpi vogliono dire più probabilità di un premio e una spesa massima più alta: con 6
  colpi la progressione costa 18 volte il primo colpo.

--------------------------------------------------------------------------------
COSA INSEGNANO GLI ESEMPI
--------------------------------------------------------------------------------

• Con le probabilità esatte di 5 numeri estratti su 90,
  ogni 100 € giocati tornano in media 57,41 € sull'ambata e 46,33 € su una terzina: nessun
  profilo, ruota o colpo cambia questi numeri, e sull'archivio reale ogni metodo restituisce
  circa 50 € ogni 100 € giocati.
• Nessun ciclo ha superato la spesa prevista dal piano: lo stop-loss fissa la perdita massima
  prima ancora di iniziare.
• Un premio non vuol dire guadagno (esempio 3): guarda sempre la colonna del netto.
• Ogni giocata è stata registrata nel CRM e processata: senza registro non ci sarebbero cifre da
  analizzare.
)testo"},
    {"📈 Cap 9: Statistiche Archivio, Ritardi & Verifica Distinta",
     R"testo(================================================================================
CAPITOLO 9: STATISTICHE DELL'ARCHIVIO, RITARDI & VERIFICA DELLA DISTINTA
================================================================================

La schermata "📊 Statistiche Archivio" (menu "🚀 Strategia & Simulazioni") misura l'archivio di
una ruota: ritardi, frequenze e ambi ritardatari, ognuno accanto a ciò che fa il caso da solo. La
stessa schermata verifica una distinta su un'estrazione.

--------------------------------------------------------------------------------
9.1 RITARDI E FREQUENZE DEI 90 NUMERI
--------------------------------------------------------------------------------

Scegli la "Ruota:" e, in "Ultime:", tutte le estrazioni oppure solo le ultime N. Per ogni numero
la scheda "🔢 Ritardi dei Numeri" mostra:

   - Ritardo        le estrazioni passate dall'ultima uscita del numero (tutte, se non è mai
                    uscito);
   - Rit. Max       la più lunga serie di estrazioni senza il numero, quella in corso compresa;
   - Frequenza      le estrazioni in cui il numero è uscito;
   - Prob. Caso     quanto spesso un ritardo così capita per puro caso.

Un numero resta fuori da un'estrazione 85 volte su 90, quindi un ritardo di r estrazioni capita
per caso con probabilità (85/90)^r. Accanto alla tabella il programma scrive il ritardo che il più
ritardatario dei 90 numeri raggiunge una volta su due, calcolato in modo esatto: su un archivio
lungo circa 85 estrazioni. Il grafico mette i 90 ritardi attuali, dal più alto, contro la stessa
curva esatta del caso.

Nessun ritardo rende un numero più probabile: ogni estrazione è indipendente dalle precedenti, e
un numero in ritardo ha alla prossima estrazione la stessa probabilità di ogni altro, 5 su 90.

--------------------------------------------------------------------------------
9.2 GLI AMBI RITARDATARI
--------------------------------------------------------------------------------

La scheda "👥 Ambi Ritardatari" fa lo stesso per le 4.005 coppie di numeri: un ambo resta fuori
da un'estrazione 799 volte su 801, quindi un suo ritardo di r capita per caso con probabilità
(799/801)^r. Anche qui il ritardo non cambia la probabilità della prossima estrazione.

Le tabelle si ordinano per ogni colonna; "📤 Esporta CSV" salva i numeri o gli ambi mostrati
(punto e virgola, virgola decimale, come l'esportazione del registro).

--------------------------------------------------------------------------------
9.3 VERIFICA DISTINTA
--------------------------------------------------------------------------------

La scheda "🧾 Verifica Distinta" controlla una distinta, incollata, letta da un file o presa da
una giocata del registro, sulle estrazioni di un giorno: la ruota della riga "Ruota:" della
distinta (o quella scelta) e la sua gemella. Ogni riga è pagata alla posta stampata, con le
stesse regole del registro (Capitolo 6), e il dettaglio elenca ogni riga che paga. Un giorno in
cui manca l'estrazione della ruota o della gemella viene segnalato, non pagato.

--------------------------------------------------------------------------------
9.4 DALLA RIGA DI COMANDO
--------------------------------------------------------------------------------

Le stesse cifre si ottengono con quirenza-cli, un oggetto JSON per comando:

   quirenza-cli ritardi Bari --ultime 500
   quirenza-cli ritardi-ambi Napoli --primi 30
   quirenza-cli verifica --data 2026-02-27 --distinta-file distinta.txt
)testo"},
    {"🛟 Cap 10: Gioco Responsabile & Dove Chiedere Aiuto",
     R"testo(================================================================================
CAPITOLO 10: GIOCO RESPONSABILE & DOVE CHIEDERE AIUTO
================================================================================

Il Lotto è un gioco d'azzardo. Questo capitolo dice quanto costa davvero, come fissare un limite
di spesa nel programma e a chi rivolgersi se il gioco smette di essere un passatempo.

--------------------------------------------------------------------------------
10.1 SOLO PER MAGGIORENNI
--------------------------------------------------------------------------------

Il gioco è riservato ai maggiorenni (18+): la legge vieta il gioco con vincite in denaro ai minori
di 18 anni. Non lasciare che un minore usi il programma per giocare.

--------------------------------------------------------------------------------
10.2 QUANTO SI PERDE IN MEDIA
--------------------------------------------------------------------------------

Dalle probabilità esatte di 5 numeri estratti su 90,
ogni 100 € giocati tornano in media 57,41 € sull'ambata e 46,33 € su una terzina. In altre
parole, ogni giocata perde in media circa metà della sua posta, qualunque sia il metodo, la ruota
o il numero di colpi: nessun profilo, nessun semaforo, nessun ritardo cambia queste probabilità.
Una vincita è un caso fortunato, non il segno che il metodo funziona. Sotto ogni distinta il
Wizard scrive la perdita attesa dell'intera progressione: è la cifra da guardare prima di giocare.

--------------------------------------------------------------------------------
10.3 IL LIMITE DI SPESA MENSILE
--------------------------------------------------------------------------------

Il programma tiene un limite di spesa mensile, facoltativo, salvato nel tuo archivio:

1. Apri "📊 Gestione Cassa & CRM".
2. Nel riquadro in alto scrivi l'importo nel campo "🛡️ Limite di spesa mensile (€):", per esempio
   50 oppure 50,00.
3. Premi "💾 Salva Limite" (o Invio). La riga di stato conferma "✅ Limite di spesa mensile
   salvato". Per toglierlo svuota il campo e salva di nuovo.

Il riquadro mostra speso, vinto, netto e ROI del mese e di sempre, con quanto resta del limite.
Quando confermi una giocata, il programma somma la spesa del mese, quanto impegnano ancora le
giocate in corso e l'intera progressione della nuova giocata: se il totale supera il limite,
dice queste cifre e chiede una seconda conferma esplicita. Decidi il limite a mente fredda e
non alzarlo per rifarti di una perdita.

--------------------------------------------------------------------------------
10.4 DOVE CHIEDERE AIUTO
--------------------------------------------------------------------------------

Se giochi più di quanto avevi deciso, se giochi per recuperare quello che hai perso, se nascondi
il gioco a chi ti sta vicino o se il pensiero del gioco non ti lascia, parlane con qualcuno:

• Telefono Verde Nazionale per le problematiche legate al Gioco d'Azzardo: 800 558 822.
  È un numero gratuito e anonimo dell'Istituto Superiore di Sanità: ascolta chi gioca e i suoi
  familiari e indica i servizi della propria zona.
• I Servizi per le Dipendenze (SerD) della tua ASL offrono cura gratuita per il gioco d'azzardo
  patologico, senza bisogno di prescrizione.

Chiedere aiuto presto è la scelta migliore: la dipendenza dal gioco si cura.
)testo"},
    {"🎫 Cap 11: La Tua Schedina, Quote Esatte & Se l'Avessi Giocata",
     R"testo(================================================================================
CAPITOLO 11: LA TUA SCHEDINA, LE QUOTE ESATTE & SE L'AVESSI GIOCATA
================================================================================

Oltre alla distinta del Wizard puoi far calcolare al programma una schedina tua, giocata come la
stampa la ricevitoria: i tuoi numeri, le tue sorti, le tue ruote. Il programma ne dice il costo e
le probabilità esatte, la verifica su una data e la rigioca su tutto l'archivio: dalla schermata
"🎫 La Mia Schedina" (menu "🚀 Strategia & Simulazioni") o con quirenza-cli schedina.

--------------------------------------------------------------------------------
11.1 COME SI SCRIVE UNA SCHEDINA
--------------------------------------------------------------------------------

Nella schermata "🎫 La Mia Schedina":
• "Numeri (da 1 a 10)": scrivili (es. 12 34 56) o cliccali sulla griglia da 1 a 90.
• "Puntate (€, multipli di 0,50)": la posta di ogni sorte giocata: estratto, ambo, terno,
  quaterna, cinquina. Una sorte vuole almeno tanti numeri quanti ne conta.
• "Ruote": le ruote da giocare, oppure "Tutte (le 10 regionali)" (la Nazionale si spunta a sé).
• "Estratto in posizione:": "qualsiasi", oppure una posizione dell'estrazione (estratto
  determinato: il numero vince solo se esce in quella posizione).
Sotto, "Costo e probabilità esatte" si aggiorna mentre scrivi.

Dalla riga di comando le stesse scelte sono --numeri "12 34 56", --puntate "ambo=1 terno=0,50",
--ruote "Napoli Roma" oppure --tutte, e --posizione P.

Le poste vanno a passi di 0,50 €, almeno 1,00 € per riga e al massimo 200,00 € per schedina; una
schedina vince al massimo 6.000.000 € lordi. La posta di una sorte è divisa fra le combinazioni
dei numeri che la sorte richiede e fra le ruote: una ruota paga

   posta x premio x combinazioni vincenti sulla ruota / (combinazioni giocate x ruote)

con i premi lordi per euro del Lotto: estratto 11,232; ambo 250; terno 4.500; quaterna 120.000;
cinquina 6.000.000; estratto determinato 55. Ogni vincita è pagata al netto della ritenuta
dell'8%. Una schedina che il gioco non ammette (un numero ripetuto o fuori da 1-90, 11 numeri,
una posta fuori dai passi o oltre i limiti, una ruota sconosciuta) viene rifiutata con il motivo.

--------------------------------------------------------------------------------
11.2 QUANTO RENDE OGNI SORTE
--------------------------------------------------------------------------------

Con le probabilità esatte di 5 numeri estratti su 90, ogni 100 € giocati su una sorte tornano in
media, al netto della ritenuta, qualunque siano i numeri e le ruote:

   estratto                57,41 €
   ambo                    57,43 €
   terno                   35,24 €
   quaterna                21,60 €
   cinquina                12,56 €
   estratto determinato    56,22 €

Nessuna sorte rende quanto costa: più la sorte paga, più perde in media.

--------------------------------------------------------------------------------
11.3 UN ESEMPIO
--------------------------------------------------------------------------------

   quirenza-cli schedina --numeri "12 34 56" --puntate "ambo=1 terno=0,50" --ruote "Napoli Roma"

• Costo della schedina: 1,50 €.
• A ogni estrazione vince qualcosa 1,46 volte su 100.
• Ogni 100 € giocati su questa schedina tornano in media 50,03 €: 57,43 € sull'ambo e 35,24 €
  sul terno.
• Se escono 12 e 34 su NAPOLI, l'ambo vince 41,67 € lordi, 38,33 € netti: 1,00 € diviso fra 3
  ambi e 2 ruote, per 250.

Con una data in "Data:" (GG/MM/AAAA) e "🧾 Verifica", oppure con --data AAAA-MM-GG dalla riga di
comando, il programma verifica la schedina sulle estrazioni di quella sera: vincita lorda e netta
e una voce per ogni combinazione vincente con ruota, sorte, numeri e importi. Una sera in cui
manca l'estrazione di una ruota giocata viene segnalata, non pagata.

--------------------------------------------------------------------------------
11.4 SE L'AVESSI GIOCATA
--------------------------------------------------------------------------------

Con "📜 Se l'avessi giocata" (e "Dal:" per un periodo; vuoto: tutto l'archivio), oppure con
--storico e --dal AAAA-MM-GG dalla riga di comando, la stessa schedina viene giocata su ogni
estrazione dell'archivio in cui tutte le sue ruote sono state estratte: serate giocate, vincite
per sorte, giocato, vinto, ROI e, accanto, quanto danno in media le probabilità esatte sulle
stesse serate, con lo scarto che il caso produce. Sull'archivio ufficiale fino al 27/02/2026 la
schedina dell'esempio, giocata su 7.256 serate, costa 10.884,00 € e vince 4.600,00 € netti (ROI
-57,74%); le probabilità esatte danno in media 5.445,50 € netti, con uno scarto di 1.336,37 €. Il
passato di una schedina non dice nulla della prossima estrazione.

--------------------------------------------------------------------------------
11.5 REGISTRARE LA SCHEDINA
--------------------------------------------------------------------------------

"📝 Registra" nella schermata, o quirenza-cli register-add-schedina con le stesse scelte di
numeri, poste e ruote, registra la schedina nel CRM per 1 estrazione o, con --colpi N, per una
serie fino a 10 estrazioni: a poste fisse, oppure con --progressione crescenti come il piano di
spesa (Capitolo 6), ogni sorte per conto suo e sempre in multipli di 0,50 € (un quarto
arrotonda in su: 0,50 € al secondo colpo diventa 1,00 €), così ogni colpo è una schedina che la
ricevitoria accetta. La giocata viene poi processata come ogni altra, dalle stesse estrazioni e
con le stesse correzioni (Quick Start 4), e il comando dice quanto impegna l'intera serie.
)testo"},
    {"🧮 Cap 12: Sistemi Integrali & Ridotti con Garanzia",
     R"testo(================================================================================
CAPITOLO 12: SISTEMI INTEGRALI & RIDOTTI CON GARANZIA VERIFICATA
================================================================================

Un sistema gioca un gruppo di numeri scelti da te su molti biglietti. La schermata "🧮 Sistemi"
(menu "🚀 Strategia & Simulazioni") e il comando quirenza-cli sistema costruiscono il sistema,
ne verificano la garanzia su ogni caso possibile e scrivono accanto quanto spesso la condizione
della garanzia capita davvero, e quanto rende in media.

--------------------------------------------------------------------------------
12.1 INTEGRALE E RIDOTTO
--------------------------------------------------------------------------------

• Integrale: tutte le combinazioni di k numeri dei v scelti (k da 2 a 10): C(v, k) biglietti.
• Ridotto con garanzia "P se escono M": biglietti di k numeri tali che, qualunque siano gli M
  numeri scelti estratti sulla ruota, almeno un biglietto ne contiene P (P = 2 ambo, 3 terno,
  4 quaterna; fino a 30 numeri scelti). Il programma cerca il sistema più piccolo che riesce a
  trovare nel tempo dato, con "⏹ Ferma" tiene il migliore trovato finora, e prima di mostrarlo
  controlla la garanzia su ogni gruppo di M numeri. Accanto alla misura scrive il limite
  inferiore noto: nessun sistema con quella garanzia può avere meno biglietti.

Nella schermata scrivi i numeri (o cliccali sulla griglia), scegli "Numeri a biglietto:",
"Integrale" o "Ridotto con garanzia" con la sorte e "se escono:", le poste di ogni biglietto e
le ruote, poi premi "⚡ Calcola Sistema". "📋 Copia per la ricevitoria" e "📤 Esporta CSV"
portano via i biglietti. "🎯 Dalla distinta del wizard" prende i 10 numeri della massa
dell'ultima distinta composta nel wizard di giocata (se il wizard non ne ha composta nessuna, il
pulsante lo dice ed è spento).

"📝 Registra il sistema" lo mette nel registro come una giocata di tanti biglietti, per le
"estrazioni" scelte accanto alle poste, dopo una conferma con il costo (e una seconda oltre il
limite di spesa mensile); lo stesso sistema ancora in corso non si registra due volte. Ogni
colpo gioca le stesse poste: un sistema si ricopia uguale in ricevitoria. Come per la schedina,
una giocata costa al più 200,00 € a colpo. Nella scheda "🧾 Verifica e storico", "🧾 Verifica"
controlla il sistema sulle estrazioni di una data (GG/MM/AAAA o AAAA-MM-GG) e "📜 Storico" lo
rigioca su tutto l'archivio (dalla data "Dal:", se scritta), accanto all'attesa del caso. Dalla
riga di comando: quirenza-cli sistema ... --data, --storico e quirenza-cli register-add-sistema.

--------------------------------------------------------------------------------
12.2 LA GARANZIA E LA SUA PROBABILITA' VERA
--------------------------------------------------------------------------------

Una garanzia vale solo quando la sua condizione si avvera, e la condizione è rara. Con 20 numeri
scelti, "almeno 3 estratti su una ruota" capita nel 7,07% delle estrazioni; con 10 numeri nello
0,90%. Per questo il programma scrive, sopra i biglietti, in una riga: la probabilità della
condizione, quella di almeno una vincita di ogni sorte, il costo e il rendimento medio. Il
rendimento medio dipende solo dalle sorti giocate: nessun sistema lo cambia.

--------------------------------------------------------------------------------
12.3 UN ESEMPIO
--------------------------------------------------------------------------------

   quirenza-cli sistema --numeri "5 17 23 42 61 77 90" --classe 3 --garanzia ambo --se-escono 2

Il programma trova 7 terzine, verificata su tutte le 21 coppie dei 7 numeri, quante ne chiede il
limite inferiore (7):

   [ 05 - 17 - 90 ]
   [ 05 - 23 - 77 ]
   [ 05 - 42 - 61 ]
   [ 17 - 23 - 42 ]
   [ 17 - 61 - 77 ]
   [ 23 - 61 - 90 ]
   [ 42 - 77 - 90 ]

e sopra i biglietti scrive, con 1,00 € sull'ambo di ogni terzina e una ruota:

   La condizione (almeno 2 dei 7 numeri fra i 5 estratti) si verifica nel 4,67 % delle
   estrazioni su una ruota. Almeno un ambo: 4,67 %. Costo 7,00 €; ogni 100 € giocati rendono in
   media 57,43 € (nessun sistema cambia questa cifra).

L'integrale degli stessi 7 numeri in terzine ha 35 biglietti e costa 35,00 €: la garanzia del
ridotto è la stessa per l'ambo, la spesa un quinto. Nessuno dei due rende più di 57,43 € ogni
100 € giocati: un sistema sposta la spesa fra i biglietti, non cambia le probabilità.
)testo"},
}};

}  // namespace tavenor
