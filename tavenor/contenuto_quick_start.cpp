// SPDX-License-Identifier: GPL-3.0-or-later
// The four quick-start sections: step-by-step procedures from the archive to the bet register.

#include "contenuto_manuale.h"
#include "impostazioni_build.h"

namespace tavenor {

const std::array<VoceManuale, 4> SEZIONI_QUICK_START = {{
    {"🚀 1. Primi Passi & Database Storico Ufficiale",
     R"testo(================================================================================
QUICK START 1: PRIMI PASSI & ARCHIVIO STORICO UFFICIALE (v)testo" QUIRENZA_VERSIONE R"testo()
================================================================================

Benvenuto in Quirenza Manager Enterprise v)testo" QUIRENZA_VERSIONE R"testo( ZENTARO.

Questa guida rapida ti accompagna dalla prima apertura del programma alla prima giocata registrata.
Il punto di partenza è sempre lo stesso: un archivio storico completo e aggiornato, perché ogni
calcolo della suite (massa numerica, semaforo, backtest, leaderboard dei metodi) parte dalle
estrazioni memorizzate sul tuo computer. Nessun calcolo avviene su server esterni.

--------------------------------------------------------------------------------
FASE 1: L'ARCHIVIO STORICO UFFICIALE
--------------------------------------------------------------------------------

• Il programma contiene l'archivio ufficiale delle estrazioni dal 1871 a oggi: oltre 105.090
  estrazioni verificate su tutte le 11 ruote, cioè le 10 ruote storiche (Bari, Cagliari, Firenze,
  Genova, Milano, Napoli, Palermo, Roma, Torino, Venezia) più la Ruota Nazionale.
• L'archivio è un unico file SQLite, archivio_lotto.db, custodito nella tua cartella dati
  personale "QuirenzaEnterprise": dentro la cartella indicata dalla variabile d'ambiente APPDATA
  oppure, se questa non è impostata, dentro la tua cartella home.
• Al primo avvio la copia dell'archivio fornita con il programma viene copiata nella cartella dati.
  Da quel momento nuove estrazioni, giocate registrate e statistiche vengono scritte solo lì e
  non vanno perse quando aggiorni il programma.
• Lo stesso file contiene anche il registro delle tue giocate (CRM): fanne ogni tanto una copia di
  sicurezza, a programma chiuso.

--------------------------------------------------------------------------------
FASE 2: AGGIORNAMENTO DELL'ARCHIVIO DAL WEB (CONSIGLIATO)
--------------------------------------------------------------------------------

1. Nella barra in alto apri il menu "⚙️ Strumenti Sistema" e scegli "🌐 Scarica Estrazioni Web".
2. Controlla la riga "📅 Ultima Estrazione in DB": è la data dell'ultima estrazione già presente
   nel tuo archivio.
3. Premi "🚀 Avvia Download" e segui l'avanzamento nel riquadro di log.

Cosa succede dietro le quinte:
   - il pacchetto compresso ufficiale (archivio ZIP) viene scaricato via HTTPS e letto direttamente
     in memoria: sul disco non resta alcun file temporaneo;
   - le 11 ruote vengono aggiornate in modo incrementale: entrano tutte le estrazioni (data e
     ruota) che l'archivio non ha ancora, anche quelle più vecchie mancanti, e nessuna estrazione
     già memorizzata viene sostituita, quindi senza doppioni;
   - le righe del file con una data futura o inesistente vengono scartate e il log dice quante;
   - l'intera sincronizzazione si completa di norma in meno di 2 secondi, in background;
   - al termine la leaderboard viene ricalcolata dalle estrazioni e tutti i calcoli della suite
     lavorano subito sulle nuove estrazioni.

Se l'archivio è già allineato, il log lo segnala ("Nessun nuovo record da importare") e nulla
viene modificato. Il ricalcolo completo della leaderboard si avvia invece dal menu
"🚀 Strategia & Simulazioni" -> "🏆 Leaderboard Statistiche" (vedi Capitolo 2).

--------------------------------------------------------------------------------
FASE 3: INSERIMENTO MANUALE GUIDATO (SENZA CONNESSIONE)
--------------------------------------------------------------------------------

Se non hai accesso a Internet, o l'estrazione della sera non è ancora pubblicata nell'archivio
ufficiale, puoi inserirla a mano:

1. Apri "⚙️ Strumenti Sistema" -> "✍️ Inserimento Manuale Guidato".
2. Controlla la data proposta (quella di oggi) e mantieni il formato AAAA-MM-GG, per esempio
   2026-03-14: è il formato con cui l'archivio ordina le estrazioni.
3. Per ogni ruota scrivi i 5 numeri estratti, separati da spazi, virgole o trattini
   (es: 10 78 17 3 2).
4. Ogni ruota viene controllata mentre scrivi:
   - "🟢 OK (5/5 Validi)": cinque numeri validi, pronti per il salvataggio;
   - "🟡 Inseriti 3/5 numeri": mancano numeri (o ce ne sono troppi);
   - "🔴 Errore: Num. Fuori Range (1-90)": un numero è minore di 1 o maggiore di 90;
   - "🔴 Errore: Num. Duplicati": lo stesso numero compare due volte.
5. Premi "💾 Salva Estrazione nel Database": vengono salvate solo le ruote valide; quelle
   incomplete o errate vengono saltate. Se salvi di nuovo la stessa data per una ruota, i numeri
   memorizzati vengono sostituiti.

Dopo il salvataggio l'archivio in memoria viene ricaricato e la leaderboard aggiornata, proprio
come dopo un download.

--------------------------------------------------------------------------------
PROSSIMO PASSO
--------------------------------------------------------------------------------

Con l'archivio aggiornato sei pronto per pianificare la prima giocata: apri il Quick Start 2 dal
menu "🚀 Quick Start Guide (Passo-Passo)".
)testo"},
    {"🤖 2. Pilota Automatico AI & Wizard (2-6 Colpi)",
     R"testo(================================================================================
QUICK START 2: PILOTA AUTOMATICO AI & WIZARD ASSISTITO (2-6 COLPI)
================================================================================

Il Wizard "🎯 Wizard Nuova Giocata" è il centro decisionale della suite: si apre da solo all'avvio
del programma e si richiama in ogni momento dal pulsante omonimo nella barra in alto. In quattro
passaggi trasforma l'archivio storico in una giocata pronta, con la spesa già pianificata.

--------------------------------------------------------------------------------
PASSO 1: IL BANNER DEL PILOTA AUTOMATICO
--------------------------------------------------------------------------------

All'apertura il motore mette a confronto 5 profili algoritmici x 5 orizzonti (da 2 a 6 colpi)
x 11 ruote e propone nel banner verde la combinazione migliore, per esempio:

   🤖 PILOTA AUTOMATICO ATTIVO: Ottimizzato su Bari con Thermodynamic Risk Guard (3 Colpi) - Score AI: 18.5 pts [VERDE]

Come nasce lo Score AI di ogni combinazione:
   - le combinazioni con semaforo rosso vengono scartate;
   - punteggio = (Win Rate x 0,5 + ROI x 0,3 x peso Sharpe della ruota + bonus x 10)
     x fattore semaforo (1,35 con il verde, 0,8 con il giallo);
   - il bonus premia i ritorni recenti dei numeri sulla ruota: 1,6 con almeno 2 ritorni nelle
     ultime estrazioni, 1,2 con uno solo, 0,8 con nessuno.
Nell'esempio, con Win Rate 35,70 e ROI -57,01 dal tuo archivio:
   (35,70 x 0,5 - 57,01 x 0,3 x 1,18 + 1,6 x 10) x 1,35 = 18,5 punti.
Accanto allo Score il Wizard dice quante volte su 100 una ricerca con numeri scelti a caso arriva
a un punteggio così: la migliore di tante combinazioni sembra buona anche per puro caso. Dice
anche se il distacco dal secondo è più largo della fascia del caso (le stesse 200 ricerche): se
è dentro, un'estrazione in più può cambiare la scelta. Il Wizard ordina per Score AI, la
Leaderboard per ROI, quindi i due "migliori" possono essere diversi. Lo Score sceglie fra
combinazioni che perdono tutte: non promette alcuna vincita.

Sotto il banner trovi il metodo suggerito con il suo punteggio e le performance storiche
(Win Rate, ROI e "Stasi su RUOTA", la più lunga serie di colpi senza vincita sulla storia della
ruota scelta).

--------------------------------------------------------------------------------
PASSO 2: SCEGLI L'ORIZZONTE DI GIOCO (STOP LOSS DA 2 A 6 COLPI)
--------------------------------------------------------------------------------

L'orizzonte è il numero massimo di estrazioni (colpi) su cui la giocata resta in corsa: se entro
l'ultimo colpo non arriva una vincita, il ciclo si chiude in stop-loss. Ogni opzione nomina il
metodo che la ricerca sceglie davvero per quell'orizzonte, con il suo ROI calcolato su tutte le
ruote (o "nessuna statistica" con l'archivio vuoto), per esempio:

   🏆 3 COLPI (Conway Knot 4D Engine - ROI -57.01% su tutte le ruote)

Sull'archivio reale ogni ROI è negativo: il metodo migliore è quello che perde meno.

Quando cambi orizzonte il Wizard ricerca la ruota migliore per quel numero di colpi e aggiorna
banner, performance, piano di spesa e semaforo. Il menu "Numero di colpi (Stop Loss)" accetta
anche valori da 1 a 10 colpi; oltre il sesto colpo la posta resta quella del sesto.

--------------------------------------------------------------------------------
PASSO 3: LEGGI IL SEMAFORO ACCANTO ALLA RUOTA
--------------------------------------------------------------------------------

Accanto alla "Ruota target" il semaforo viene calcolato in background (intanto leggi
"⏳ Analisi Trend in corso..."). Il semaforo riassume il backtest recente del metodo sulla ruota:

   🟢 VERDE: almeno 7 cicli vinti sugli ultimi 10 e nessuna doppia sconfitta finale.
   🟡 GIALLO: da 5 a 6 cicli vinti sugli ultimi 10.
   🔴 ROSSO: meno di 5 cicli vinti sugli ultimi 10 oppure ultimi 2 cicli entrambi persi.

Accanto al colore il semaforo dice cosa ha misurato e quanto spesso il caso fa lo stesso, per
esempio: "6 cicli vinti sugli ultimi 10; 15 su 20 in tutto (giallo: da 5 a 6 vinti; a basso
rischio). Con numeri a caso un semaforo così esce 41 volte su 100". Il
colore descrive il passato e non cambia le probabilità del Lotto: nessun colore è un invito a
giocare di più, e in media ogni 100 € giocati ne tornano circa 50.

I dettagli del calcolo sono nel Capitolo 3.

--------------------------------------------------------------------------------
PASSO 4: IMPOSTA IL BUDGET (MULTIPLI DI 0,50 €)
--------------------------------------------------------------------------------

Sotto la ruota il Wizard mostra il piano di spesa minima della giocata:

   ⚠️ Minimo 1ª Giocata: 7,00 € | Totale 3 Colpi: 31,50 € | Cassa Consigliata: 94,50 €

   - Minimo 1ª Giocata: il costo del primo colpo con la posta base di 1,00 € per biglietto
     (2 biglietti di ambata + i biglietti a tre numeri; qui 5 terzine, quindi 7 biglietti);
   - Totale N Colpi: il minimo per giocare tutti i colpi previsti, con la progressione delle poste
     (x1 / x1,5 / x2 / x3 / x4,5 / x6): qui 7 x (1 + 1,5 + 2) = 31,50 €;
   - Cassa Consigliata: la riserva di sicurezza da tenere da parte, 3 volte il totale.

Il campo "Budget TOTALE per la progressione (€)" si compila da solo con il totale minimo; puoi
scrivere un importo maggiore (anche con la virgola, es. 90,50). Il programma calcola quante volte
il piano minimo entra nel budget e arrotonda per difetto le poste a multipli di 0,50 €, mai sotto
1,00 €. Esempio: con un budget di 100 € e un minimo di 31,50 € le poste salgono a 3,00 € per
biglietto (progressione 3,00 -> 4,50 -> 6,00 €), il primo colpo costa 21,00 € e l'intera
progressione 94,50 €.

Attenzione: un budget inferiore al minimo non riduce le poste sotto 1,00 €; in quel caso la spesa
reale è comunque il totale minimo indicato: il Wizard lo scrive in rosso sotto il campo. Budget
oltre 100.000 € non vengono accettati.
)testo"},
    {"📝 3. Distinta Ufficiale, Ricevitoria & Invio Sicuro CRM",
     R"testo(================================================================================
QUICK START 3: GENERAZIONE DISTINTA, RICEVITORIA & INVIO SICURO CRM
================================================================================

Con orizzonte, ruota e budget impostati nel Wizard (Quick Start 2) si passa alla giocata vera e
propria: generare la distinta, giocarla in ricevitoria e registrarla nel CRM.

--------------------------------------------------------------------------------
PASSO 1: ⚡ GENERA DISTINTA
--------------------------------------------------------------------------------

Premi "⚡ Genera Distinta". Mentre il motore lavora leggi "⏳ Elaborazione distinta proporzionale
..."; dopo pochi istanti la distinta compare nel riquadro sottostante. Contiene:

• La MASSA NUMERICA di 10 numeri, scelta dal profilo algoritmico sulle 18 estrazioni più recenti
  della ruota.
• I due PERNI FISSI F1 e F2: F1 è il numero più forte della massa, F2 il suo complemento a 90
  (F2 = 90 - F1). Sono giocati come ambate sulla ruota scelta e sulla sua ruota gemella
  (il "paracadute", ad esempio Bari -> Venezia): il loro compito è il recupero delle spese.
• I TICKET ORTOGONALI a tre numeri (terzine), giocati sulla sola ruota scelta:
  - terzine per l'ambo, costruite a catena sulla massa ordinata;
  - terzine per il terno, formate dalla coppia F1-F2 più un numero della massa.
  Ogni famiglia passa 5 filtri di riduzione (somma da 75 a 195, niente numeri consecutivi, niente
  terzine di una sola decina o di una sola figura, distanza circolare di almeno 3) e ne restano al
  massimo 3: da 2 a 6 terzine in tutto.
• La posta di ogni terzina è divisa a metà fra ambo e terno: con la posta minima di 1,00 €
  giochi 0,50 € sull'ambo e 0,50 € sul terno.

Esempio di distinta (ruota Bari, 3 colpi, budget minimo):

   🎯 DISTINTA DI GIOCATA UFFICIALE - Thermodynamic Risk Guard
   Ruota: BARI 🌟 [SCELTA MIGLIORE SUGGERITA D'AI] (Paracadute: VENEZIA)
   ======================================================================
   📌 MASSA NUMERICA (10 Num): [ 07, 83, 12, 45, 23, 61, 34, 56, 72, 88 ]
   👑 PERNI FISSI: F1=07 | F2=83
   ======================================================================

   1. TICKET AMBATE (Recupero Spese):
      • 1,00 € su BARI -> [ 07, 83 ]
      • 1,00 € su VENEZIA -> [ 07, 83 ]

   2. TICKET ORTOGONALI AMBO/TERNO (FILTRATI D'ÉLITE):
      • Ticket 3: 1,00 € su BARI -> Ambo (0,50€), Terno (0,50€): [ 23 - 34 - 45 ]
      • Ticket 4: 1,00 € su BARI -> Ambo (0,50€), Terno (0,50€): [ 45 - 56 - 61 ]
      • Ticket 5: 1,00 € su BARI -> Ambo (0,50€), Terno (0,50€): [ 07 - 83 - 12 ]
      • Ticket 6: 1,00 € su BARI -> Ambo (0,50€), Terno (0,50€): [ 07 - 83 - 45 ]
      • Ticket 7: 1,00 € su BARI -> Ambo (0,50€), Terno (0,50€): [ 07 - 83 - 23 ]

   💳 COSTO EFFETTIVO 1ª GIOCATA: 7,00 EUR
   🛡️ COSTO TOTALE IMPEGNATO PER I 3 COLPI: 31,50 EUR

I ticket sono numerati da 3 perché i biglietti 1 e 2 sono le due ambate. La dicitura
"SCELTA MIGLIORE SUGGERITA D'AI" compare solo se la ruota scelta coincide con quella che il
motore consiglia per quel numero di colpi.

--------------------------------------------------------------------------------
PASSO 2: COPIA PER LA RICEVITORIA
--------------------------------------------------------------------------------

Premi "📋 Copia per Ricevitoria / WhatsApp": la distinta viene copiata negli appunti così come la
vedi (compresi eventuali ritocchi fatti a mano nel riquadro) e un messaggio conferma
"Distinta copiata negli appunti in formato standard!". Incollala in un messaggio WhatsApp o
stampala per il ricevitore. I numeri sono sempre scritti a due cifre, come in [ 01 - 02 - 15 ]:
nessuna ambiguità fra 1, 10 e 15 al momento della giocata.

--------------------------------------------------------------------------------
PASSO 3: CONFERMA LA GIOCATA E INVIO SICURO AL CRM
--------------------------------------------------------------------------------

Dopo aver giocato la distinta rispondi alla domanda "Confermi di aver giocato?":

• "Sì": il programma cerca nel registro una giocata ancora aperta ('IN CORSO') sulla stessa ruota
  con lo stesso metodo.
  - Se non c'è, registra la nuova giocata (data di oggi, ruota, metodo, colpi massimi, costo del
    primo colpo e testo completo della distinta), blocca i pulsanti di conferma e apre la
    schermata "📊 Gestione Cassa & CRM" con la nuova riga al colpo 1.
  - Se c'è già, non registra nulla: l'avviso "Controllo CRM" segnala che la posizione è già
    attiva e indica il numero della giocata e il colpo in corso (es. "in corso al colpo 2 di 3").
    Così la stessa giocata non viene mai contata due volte.
• "No": la giocata non viene registrata ("❌ Giocata non registrata. Clicca su 'Genera
  Distinta'."); per registrarla serve una nuova generazione.

Consiglio: conferma solo dopo aver ricevuto lo scontrino. Il registro è la base del
processamento automatico dei colpi (Quick Start 4).
)testo"},
    {"⚡ 4. Processamento CRM & Istruzioni Prossimo Colpo",
     R"testo(================================================================================
QUICK START 4: PROCESSAMENTO AUTOMATICO CRM & ISTRUZIONI PROSSIMO COLPO
================================================================================

Una giocata registrata resta 'IN CORSO' finché non vince o non raggiunge lo stop-loss. Dopo ogni
estrazione ufficiale (martedì, giovedì, venerdì e sabato sera) bastano tre passaggi per
aggiornarla e sapere che cosa giocare al colpo successivo.

--------------------------------------------------------------------------------
PASSO 1: SCARICA LE NUOVE ESTRAZIONI
--------------------------------------------------------------------------------

Apri "⚙️ Strumenti Sistema" -> "🌐 Scarica Estrazioni Web" e premi "🚀 Avvia Download" (oppure
inserisci l'estrazione a mano con "✍️ Inserimento Manuale Guidato", vedi Quick Start 1).

--------------------------------------------------------------------------------
PASSO 2: APRI "📊 GESTIONE CASSA & CRM"
--------------------------------------------------------------------------------

Premi "📊 Gestione Cassa & CRM" nella barra in alto. Il registro elenca tutte le giocate con ruota,
metodo, colpo attuale, spesa accumulata e stato:
   - IN CORSO             la giocata è aperta (in azzurro);
   - VINTA (Colpo X)      la giocata ha vinto al colpo X (in verde);
   - PERSA (STOP-LOSS)    l'ultimo colpo previsto non ha dato vincite (in rosso).

--------------------------------------------------------------------------------
PASSO 3: ⚡ PROCESSA ESTRAZIONI & AGGIORNA COLPI
--------------------------------------------------------------------------------

Premi "⚡ Processa Estrazioni & Aggiorna Colpi". Ogni giocata 'IN CORSO' viene confrontata con
l'ultima estrazione memorizzata della sua ruota e della sua ruota gemella:

• Vincita: un'ambata (F1 o F2 estratto sulla ruota o sulla gemella), un ambo o un terno in una
  delle terzine (sulla sola ruota scelta). L'incasso viene calcolato al netto della ritenuta
  dell'8% sulle vincite e la giocata diventa "VINTA (Colpo X)", con X il colpo in cui è arrivata.
• Nessuna vincita, colpi ancora disponibili: la giocata avanza di un colpo e alla spesa
  accumulata si aggiunge il costo del nuovo colpo.
• Nessuna vincita all'ultimo colpo previsto: la giocata si chiude come "PERSA (STOP-LOSS)".

Alla fine un riepilogo indica quante schedine sono state verificate. Le giocate vinte o perse sono
definitive e restano nel registro come storico.

Importante: il controllo usa solo l'ultima estrazione presente in archivio. Processa quindi dopo
ogni estrazione, prima che arrivi la successiva; se salti una sera, quella estrazione non viene
più verificata per le giocate aperte.

--------------------------------------------------------------------------------
PASSO 4: 📋 PROSSIMO COLPO
--------------------------------------------------------------------------------

Su ogni riga 'IN CORSO' il pulsante "📋 Prossimo Colpo" apre le istruzioni per la prossima
estrazione: colpo da giocare, posta per ogni ambata e per ogni terzina e la distinta originale
con i numeri da rigiocare. I numeri restano gli stessi per tutto il ciclo; cambia solo la posta,
che segue la progressione ed è sempre un multiplo di 0,50 €:

   Colpo           1       2       3       4       5       6 (e oltre)
   Posta (€)    1,00    1,50    2,00    3,00    4,50    6,00

Esempio: una distinta con 2 ambate e 5 terzine costa 7,00 € al colpo 1, 10,50 € al colpo 2 e
14,00 € al colpo 3.

Con questi quattro Quick Start il ciclo operativo è completo: archivio aggiornato, giocata
pianificata, distinta registrata, colpi processati. Per la teoria e la gestione del rischio apri i
"📘 Capitoli Integrali".
)testo"},
}};

}  // namespace tavenor
