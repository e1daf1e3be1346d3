// SPDX-License-Identifier: GPL-3.0-or-later
// The four quick-start sections: step-by-step procedures from the archive to the bet register.

#include "contenuto_manuale.h"
#include "impostazioni_build.h"

namespace tavenor {

// Four title/text pairs, one per quick-start guide, filled in the order their titles number them,
// since the texts refer to each other as "Quick Start 2" and so on. The double braces are needed:
// the outer pair is for std::array and the inner pair for the built-in array inside it. Each body
// uses raw literals with the delimiter "testo", so quotes and parentheses need no escaping. The
// literals are split so that QUIRENZA_VERSIONE is joined in at compile time, which works only if
// that macro expands to a string literal. The figures quoted in the texts are fixed prose and do
// not change as the archive grows.
const std::array<VoceManuale, 4> SEZIONI_QUICK_START = {{
    {"🚀 1. Primi Passi & Database Storico Ufficiale",
     R"testo(================================================================================
QUICK START 1: PRIMI PASSI & ARCHIVIO STORICO UFFICIALE (v)testo" QUIRENZA_VERSIONE R"testo()
================================================================================

Benvenuto in Quirenza Manager Enterprise v)testo" QUIRENZA_VERSIONE R"testo( ZENTARO.

Questa guida rapida ti accompagna dalla prima apertura del programma alla prima giocata registrata.
Il punto di partenza è sempre lo stesso: l'archivio delle estrazioni, perché ogni cifra del
programma (selezione dei numeri, semaforo, simulazioni, classifica dei metodi, conti del registro)
si calcola dalle estrazioni memorizzate sul tuo computer. Nessun calcolo avviene su server esterni.

--------------------------------------------------------------------------------
FASE 1: L'ARCHIVIO DELLE ESTRAZIONI
--------------------------------------------------------------------------------

• L'archivio è un unico file SQLite, archivio_lotto.db, nella tua cartella dati personale
  "QuirenzaEnterprise": dentro la cartella indicata dalla variabile d'ambiente APPDATA oppure, se
  questa non è impostata, dentro la tua cartella home.
• Al primo avvio il programma copia lì l'archivio che porta con sé: l'archivio ufficiale del
  Lotto, 75.845 estrazioni dal 07/01/1939 al 27/02/2026, con la classifica dei metodi già
  calcolata. Il Wizard si apre quindi su cifre reali anche senza rete; la schermata
  "ℹ️ Release Info" (menu "ℹ️ Info & Sistema") dice quali estrazioni sono incluse. Un archivio
  già presente non viene mai sovrascritto.
• L'archivio ufficiale copre 11 ruote: le 10 ruote storiche (Bari, Cagliari, Firenze, Genova,
  Milano, Napoli, Palermo, Roma, Torino, Venezia) più la Ruota Nazionale, che compare dal
  04/05/2005. Le estrazioni successive al 27/02/2026 si aggiungono con l'aggiornamento dal web
  (Fase 2) o a mano (Fase 3).
• Lo stesso file contiene anche il registro delle tue giocate (CRM) e il tuo limite di spesa
  mensile: fanne ogni tanto una copia di sicurezza, a programma chiuso.

--------------------------------------------------------------------------------
FASE 2: AGGIORNAMENTO DELL'ARCHIVIO DAL WEB
--------------------------------------------------------------------------------

1. Nella barra in alto apri il menu "⚙️ Strumenti Sistema" e scegli "🌐 Scarica Estrazioni Web".
2. Controlla la riga "📅 Ultima Estrazione in DB": è la data dell'ultima estrazione già presente
   nel tuo archivio.
3. Premi "🚀 Avvia Download" e segui l'avanzamento nel riquadro di log; la riga di stato mostra i
   dati ricevuti e "⛔ Annulla" interrompe il download lasciando l'archivio com'era.

Cosa succede dietro le quinte:
   - il pacchetto compresso ufficiale (archivio ZIP) viene scaricato via HTTPS, con certificato
     verificato, dall'indirizzo ufficiale di oggi (se non risponde, da quello precedente; il log
     dice quale ha risposto) e letto direttamente in memoria: sul disco non resta alcun file
     temporaneo;
   - se il server non ha pubblicato nulla dall'ultimo download non viene scaricato nulla, e il
     log lo dice ("Archivio già aggiornato: il server non ha pubblicato nulla di nuovo
     dall'ultimo download, niente scaricato");
   - entrano tutte le estrazioni (data e ruota) che l'archivio non ha ancora, anche quelle più
     vecchie mancanti; nessuna estrazione già memorizzata viene sostituita, quindi niente doppioni;
   - le righe del file con una data futura o inesistente, senza ruota o senza cinque numeri da 1
     a 90 vengono scartate, e il log dice quante e perché;
   - al termine la classifica dei metodi viene ricalcolata dalle estrazioni e tutte le schermate
     lavorano subito sull'archivio aggiornato.

Se l'archivio contiene già tutto, il log lo dice ("Nessuna estrazione nuova: l'archivio contiene
già tutte quelle del file") e nulla viene modificato. Quando all'archivio mancano estrazioni, il
Wizard e il registro lo dicono in una riga, per esempio "L'archivio si ferma al 27/02/2026: da
allora circa N estrazioni in calendario" (martedì, giovedì, venerdì e sabato); se l'ultima
estrazione memorizzata è più recente di oggi, dicono invece che l'orologio del computer è
probabilmente sbagliato. Se hai già scaricato l'archivio ufficiale,
"📂 Importa da File..." nella stessa schermata lo legge dal disco (il file .zip o il testo).

--------------------------------------------------------------------------------
FASE 3: INSERIMENTO MANUALE GUIDATO (SENZA CONNESSIONE)
--------------------------------------------------------------------------------

Se non hai accesso a Internet, o l'estrazione della sera non è ancora pubblicata nell'archivio
ufficiale, puoi inserirla a mano:

1. Apri "⚙️ Strumenti Sistema" -> "✍️ Inserimento Manuale Guidato".
2. Controlla la data proposta (quella di oggi) nel campo "Data Estrazione (GG/MM/AAAA)", per
   esempio 14/03/2026. L'archivio la memorizza da sé nel suo formato.
3. Per ogni ruota scrivi i 5 numeri estratti, separati da spazi, virgole o trattini
   (es: 10 78 17 3 2).
4. Ogni ruota viene controllata mentre scrivi:
   - "🟢 OK (5/5 Validi)": cinque numeri validi, pronti per il salvataggio;
   - "🟡 Inseriti 3/5 numeri": mancano numeri (o ce ne sono troppi);
   - "🔴 Errore: Num. Fuori Range (1-90)": un numero è minore di 1 o maggiore di 90;
   - "🔴 Errore: Num. Duplicati": lo stesso numero compare due volte.
5. Premi "💾 Salva Estrazione nel Database": vengono salvate solo le ruote valide; le altre
   restano compilate nella schermata, da correggere. Se per quella data e quella ruota c'è già
   un'estrazione, il programma chiede prima di sostituirla.

"🗑️ Elimina Estrazione della Data" cancella, dopo una domanda di conferma, l'estrazione della data
scritta su una ruota o su "Tutte le Ruote". Dopo un salvataggio o una cancellazione l'archivio in
memoria viene ricaricato e la classifica ricalcolata, proprio come dopo un download.

--------------------------------------------------------------------------------
FASE 4: L'AGGIORNAMENTO NOTTURNO
--------------------------------------------------------------------------------

quirenza-cli aggiorna fa in un solo comando quello che faresti a mano dopo un'estrazione: scarica
l'archivio solo se il server ha pubblicato qualcosa di nuovo, importa le estrazioni nuove,
ricalcola la classifica e processa il registro (Quick Start 4). Scrive un riepilogo: le nuove
estrazioni, le giocate chiuse con il loro netto, quelle avanzate con le poste del colpo
successivo, quelle in attesa e quelle corrette. Con --notifica il riepilogo arriva anche come
notifica del desktop, per esempio "Nessuna nuova estrazione". Un download non riuscito lascia
il registro com'era.

Il pacchetto installa un timer di sistema, spento, che lo esegue il martedì, giovedì, venerdì e
sabato alle 21:30, di nuovo la mattina dopo alle 9:00 e al primo avvio per una sera in cui il
computer era spento. Si accende e si spegne da "⚙️ Strumenti Sistema" -> "🕗 Aggiornamento
automatico" ("▶️ Attiva", "⏹️ Disattiva"), che dice anche se è acceso, oppure con:

   systemctl --user enable --now quirenza-aggiorna.timer
   systemctl --user disable --now quirenza-aggiorna.timer

--------------------------------------------------------------------------------
PROSSIMO PASSO
--------------------------------------------------------------------------------

Con l'archivio aggiornato puoi pianificare la prima giocata: apri il Quick Start 2 dal menu
"🚀 Quick Start Guide (Passo-Passo)". Prima di giocare leggi anche il Capitolo 10 sul gioco
responsabile.
)testo"},
    {"🤖 2. Pilota Automatico AI & Wizard (2-6 Colpi)",
     R"testo(================================================================================
QUICK START 2: PILOTA AUTOMATICO AI & WIZARD ASSISTITO (2-6 COLPI)
================================================================================

Il Wizard "🎯 Wizard Nuova Giocata" è la schermata da cui nasce ogni giocata: si apre da sola
all'avvio del programma e si richiama in ogni momento dal pulsante omonimo nella barra in alto. In
quattro passaggi prepara una distinta con la spesa già pianificata. Tutte le cifre che mostra sono
misure del passato, calcolate dal tuo archivio: nessuna dice che cosa uscirà.

--------------------------------------------------------------------------------
PASSO 1: IL BANNER DEL PILOTA AUTOMATICO
--------------------------------------------------------------------------------

All'apertura il programma mette a confronto 5 profili x 5 orizzonti (da 2 a 6 colpi) x 11 ruote e
propone nel banner verde la combinazione con il punteggio più alto.
Sull'archivio ufficiale fino al 27/02/2026 il banner dice:

   🤖 PILOTA AUTOMATICO ATTIVO: Ottimizzato su Nazionale con Conway Knot 4D Engine (6 Colpi)
      - Score AI: 54.6 pts [VERDE]

Come nasce lo Score AI di ogni combinazione:
   - le combinazioni con semaforo rosso vengono scartate;
   - punteggio = (Win Rate x 0,5 + ROI x 0,3 x peso Sharpe della ruota + bonus x 10)
     x fattore semaforo (1,35 con il verde, 0,8 con il giallo);
   - il bonus conta i ritorni recenti dei numeri sulla ruota: 1,6 con almeno 2 ritorni nelle
     ultime estrazioni, 1,2 con uno solo, 0,8 con nessuno.
Sotto il banner il Wizard nomina il metodo suggerito, il criterio con cui è stato scelto e il
suo punteggio, e accanto dice quante volte su 100 una ricerca fatta con numeri scelti a caso
arriva a un punteggio così e di quanti punti la scelta precede la seconda della ricerca, dentro
o oltre la fascia del caso:

   🤖 METODO AI SUGGERITO (scelto per Score AI): Conway Knot 4D Engine | SCORE AI: 54.6 pts
   con numeri a caso la ricerca arriva a questo punteggio 99 volte su 100; il distacco dal
   secondo (Thermodynamic Risk Guard su Nazionale, 6 Colpi) è di 0,06 punti, dentro la fascia
   del caso (±1,96 punti)

La ricerca con numeri a caso rifà tutto lo Score come lo darebbe un metodo che sceglie i numeri
a caso: Win Rate e ROI su tutta la storia di ogni ruota e semaforo degli ultimi cicli (200
ricerche, seme 1). La migliore di 275 combinazioni sembra buona anche per puro caso: qui il caso
fa altrettanto 99 volte su 100. La fascia del caso è metà dello scarto fra il 5° e il 95°
percentile del punteggio migliore delle 200 ricerche: di tanto la sola fortuna sposta il
punteggio migliore, e un distacco dentro la fascia può ribaltarsi con poche estrazioni nuove. Il
secondo gioca numeri diversi dal primo: un profilo che sceglie gli stessi numeri sulla stessa
ruota non conta. Lo Score sceglie fra combinazioni che sull'archivio reale hanno tutte perso
denaro.

Più sotto trovi le cifre storiche del metodo su tutte le ruote: Win Rate, ROI e
"Stasi su RUOTA", la più lunga serie di colpi senza premi del metodo sulla ruota scelta, come la
mostra l'audit (Capitolo 3).

--------------------------------------------------------------------------------
PASSO 2: SCEGLI L'ORIZZONTE DI GIOCO (STOP LOSS DA 2 A 6 COLPI)
--------------------------------------------------------------------------------

L'orizzonte è il numero massimo di estrazioni (colpi) su cui la giocata resta in corsa: se entro
l'ultimo colpo non arriva un premio, il ciclo si chiude in stop-loss. Ogni opzione nomina il
metodo che la ricerca sceglie davvero per quell'orizzonte, con il suo ROI calcolato su tutte le
ruote (o "nessuna statistica" con l'archivio vuoto). Sull'archivio ufficiale fino al 27/02/2026:

   🏆 3 COLPI (Kinetic Momentum Rotation - ROI -53.84% su tutte le ruote)

Sull'archivio reale ogni ROI è negativo: il metodo "migliore" è quello che ha perso meno.

Quando cambi orizzonte il Wizard ricerca la ruota migliore per quel numero di colpi e aggiorna
banner, cifre storiche, piano di spesa e semaforo. Il menu "Numero di colpi (Stop Loss):"
accetta anche valori da 1 a 10 colpi; oltre il sesto colpo la posta resta quella del sesto.

--------------------------------------------------------------------------------
PASSO 3: LEGGI IL SEMAFORO ACCANTO ALLA RUOTA
--------------------------------------------------------------------------------

Accanto alla "Ruota target:" il semaforo viene calcolato in background (intanto leggi
"⏳ Analisi Trend in corso..."). Il semaforo riassume gli ultimi 20 cicli simulati del metodo
sulla ruota:

   🟢 VERDE: almeno 7 cicli vinti sugli ultimi 10 e nessuna doppia sconfitta finale.
   🟡 GIALLO: da 5 a 6 cicli vinti sugli ultimi 10.
   🔴 ROSSO: meno di 5 cicli vinti sugli ultimi 10 oppure ultimi 2 cicli entrambi persi.

Accanto al colore il semaforo dice che cosa ha misurato. Per una ruota o un metodo scelti da te
dice anche quanto spesso il caso fa lo stesso; sull'archivio ufficiale fino al 27/02/2026, per
Conway Knot 4D Engine su Nazionale a 6 colpi:

   🟢 Con numeri a caso un semaforo così esce 80 volte su 100: 8 cicli vinti sugli ultimi 10;
   13 su 20 in tutto (verde: almeno 7 vinti e non gli ultimi 2 persi).

Per la combinazione proposta dal pilota automatico, scelta come la migliore fra molte, la riga
del caso di quella sola combinazione direbbe troppo poco: il confronto con il caso è quello
accanto allo Score AI, e il semaforo lo ricorda:

   🟢 8 cicli vinti sugli ultimi 10; 13 su 20 in tutto (verde: almeno 7 vinti e non gli ultimi 2
   persi). Migliore di molte: il caso è accanto allo Score AI.

Il colore descrive il passato e non cambia le probabilità del Lotto: con ogni colore, in media,
ogni 100 € giocati ne tornano circa 50, e la posta si decide con il budget, non con il colore.

I dettagli del calcolo sono nel Capitolo 3.

--------------------------------------------------------------------------------
PASSO 4: IMPOSTA IL BUDGET (MULTIPLI DI 0,50 €)
--------------------------------------------------------------------------------

Sotto la ruota il Wizard mostra il piano di spesa minima della giocata, per esempio:

   ⚠️ Minimo 1ª Giocata: 7,00 € | Totale 3 Colpi: 31,50 € | Cassa Consigliata: 94,50 €

   - Minimo 1ª Giocata: il costo del primo colpo con la posta base di 1,00 € per biglietto
     (2 biglietti di ambata + i biglietti a tre numeri; qui 5 terzine, quindi 7 biglietti);
   - Totale N Colpi: il minimo per giocare tutti i colpi previsti, con la progressione delle poste
     (x1 / x1,5 / x2 / x3 / x4,5 / x6): qui 7 x (1 + 1,5 + 2) = 31,50 €;
   - Cassa Consigliata: 3 volte il totale, cioè quanto costano tre cicli persi di fila.

Il campo "Budget TOTALE per la progressione (€):" si compila da solo con il totale minimo; puoi
scrivere un importo maggiore (anche con la virgola, es. 90,50). Il programma calcola quante volte
il piano minimo entra nel budget e arrotonda per difetto le poste a multipli di 0,50 €, mai sotto
1,00 €. Esempio: con un budget di 100 € e un minimo di 31,50 € le poste salgono a 3,00 € per
biglietto (progressione 3,00 -> 4,50 -> 6,00 €), il primo colpo costa 21,00 € e l'intera
progressione 94,50 €. Un budget più alto non cambia le probabilità: in proporzione si perde in
media la stessa parte della spesa.

Attenzione: le poste non scendono sotto 1,00 €, quindi il Wizard non genera la distinta per un
budget pari a 0, negativo o inferiore al totale minimo: dice perché e quale minimo serve, in rosso
sotto il campo e al posto della distinta. Budget oltre 100.000 € non vengono accettati. Se cambi
ruota, colpi o budget dopo aver generato la distinta, quella mostrata resta solo come riferimento,
segnata come distinta della scelta precedente: non si copia né si registra.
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

Premi "⚡ Genera Distinta" (o Ctrl+G). Mentre il programma lavora leggi "⏳ Elaborazione distinta
proporzionale..."; dopo pochi istanti la distinta compare nel riquadro sottostante. Contiene:

• La MASSA NUMERICA di 10 numeri, scelta dal profilo sulle 18 estrazioni più recenti della ruota.
• I due PERNI FISSI F1 e F2: F1 è il primo numero della massa, F2 il suo complemento a 90
  (F2 = 90 - F1; con F1 = 90 F2 è 45, con F1 = 45 F2 è 90). Sono giocati come ambata sulla ruota
  scelta e sulla sua ruota gemella (il "paracadute", ad esempio Bari -> Venezia): ogni biglietto
  di ambata gioca metà della sua posta su F1 e metà su F2.
• I TICKET ORTOGONALI a tre numeri (terzine), giocati sulla sola ruota scelta:
  - terzine per l'ambo, costruite a catena sulla massa ordinata;
  - terzine per il terno, formate dalla coppia F1-F2 più un numero della massa.
  Ogni famiglia passa 5 filtri di riduzione (somma da 75 a 195, niente numeri consecutivi, niente
  terzine di una sola decina o di una sola figura, distanza circolare di almeno 3) e ne restano al
  massimo 3: da 2 a 6 terzine in tutto.
• La posta di ogni terzina è divisa a metà fra ambo e terno: con la posta minima di 1,00 €
  giochi 0,50 € sull'ambo e 0,50 € sul terno.

Esempio di distinta, così come la scrive il programma (ruota Bari, 3 colpi, budget minimo):

   🎯 DISTINTA DI GIOCATA UFFICIALE - Thermodynamic Risk Guard
   Ruota: BARI (Paracadute: VENEZIA)
   ======================================================================
   📌 MASSA NUMERICA (10 Num): [ 27, 19, 75, 11, 67, 03, 52, 30, 51, 43 ]
   👑 PERNI FISSI: F1=27 | F2=63
   ======================================================================

   1. TICKET AMBATE (Recupero Spese):
      • 1,00 € su BARI -> [ 27, 63 ]
      • 1,00 € su VENEZIA -> [ 27, 63 ]

   2. TICKET ORTOGONALI AMBO/TERNO (FILTRATI D'ÉLITE):
      • Ticket 3: 1,00 € su BARI -> Ambo (0,50€), Terno (0,50€): [ 19 - 27 - 30 ]
      • Ticket 4: 1,00 € su BARI -> Ambo (0,50€), Terno (0,50€): [ 30 - 43 - 51 ]
      • Ticket 5: 1,00 € su BARI -> Ambo (0,50€), Terno (0,50€): [ 27 - 63 - 19 ]
      • Ticket 6: 1,00 € su BARI -> Ambo (0,50€), Terno (0,50€): [ 27 - 63 - 75 ]
      • Ticket 7: 1,00 € su BARI -> Ambo (0,50€), Terno (0,50€): [ 27 - 63 - 11 ]

   💳 COSTO EFFETTIVO 1ª GIOCATA: 7,00 €
   🛡️ COSTO TOTALE IMPEGNATO PER I 3 COLPI: 31,50 €

I ticket sono numerati da 3 perché i biglietti 1 e 2 sono le due ambate. Se la ruota scelta è
quella che la ricerca propone per quel numero di colpi, la riga "Ruota:" aggiunge
"🌟 [SCELTA MIGLIORE SUGGERITA D'AI]".

Sotto la distinta il Wizard scrive tre cifre esatte, calcolate dalle probabilità del gioco (5
numeri estratti su 90): il rendimento atteso ogni 100 € giocati, la probabilità che tutti i colpi
finiscano senza alcun premio e la perdita attesa sull'intera progressione.

--------------------------------------------------------------------------------
PASSO 2: COPIA PER LA RICEVITORIA
--------------------------------------------------------------------------------

Il riquadro della distinta è di sola lettura: la distinta si gioca e si registra così come il
programma l'ha scritta. Premi "📋 Copia per Ricevitoria / WhatsApp" (o Ctrl+Shift+C): la distinta
viene copiata negli appunti e la riga di stato in fondo alla finestra conferma "📋 Copiato!
Distinta copiata negli appunti in formato standard!". Incollala in un messaggio WhatsApp o
stampala per il ricevitore. I numeri sono sempre scritti a due cifre, come in [ 01 - 02 - 15 ]:
nessuna ambiguità fra 1, 10 e 15 al momento della giocata.

--------------------------------------------------------------------------------
PASSO 3: CONFERMA LA GIOCATA E INVIO SICURO AL CRM
--------------------------------------------------------------------------------

Dopo aver giocato la distinta rispondi alla domanda "Confermi di aver giocato?":

• "Sì": il programma cerca nel registro una giocata ancora aperta ('IN CORSO') sulla stessa ruota
  con lo stesso metodo.
  - Se c'è già, non registra nulla: l'avviso "Controllo CRM" segnala che la posizione è già
    attiva e indica il numero della giocata e il colpo in corso (es. "in corso al colpo 2 di 3").
    Così la stessa giocata non viene mai contata due volte.
  - Se hai fissato un limite di spesa mensile (Capitolo 10) e la spesa del mese, più quanto
    impegnano ancora le giocate in corso, più l'intera progressione di questa giocata lo
    supererebbe, l'avviso "⚠️ Limite di spesa mensile superato" dice queste cifre e chiede
    una seconda conferma esplicita.
  - Altrimenti registra la nuova giocata (data di oggi, ruota, metodo, colpi massimi, costo del
    primo colpo e testo completo della distinta), blocca i pulsanti di conferma e apre la
    schermata "📊 Gestione Cassa & CRM" con la nuova riga al colpo 1.
• "No": la giocata non viene registrata ("❌ Giocata non registrata. Clicca su 'Genera
  Distinta'."); per registrarla serve una nuova generazione.

Quali estrazioni conta il registro: tutte quelle della ruota dal giorno della conferma in poi,
tranne quelle di quel giorno già in archivio al momento della conferma. Conferma quindi il giorno
in cui giochi, prima di scaricare o inserire l'estrazione di quella sera: un'estrazione di quel
giorno già in archivio quando confermi non viene giocata dalla giocata. Il registro è la base
del processamento dei colpi (Quick Start 4).
)testo"},
    {"⚡ 4. Processamento CRM & Istruzioni Prossimo Colpo",
     R"testo(================================================================================
QUICK START 4: PROCESSAMENTO AUTOMATICO CRM & ISTRUZIONI PROSSIMO COLPO
================================================================================

Una giocata registrata resta 'IN CORSO' finché non vince o non raggiunge lo stop-loss. Dopo le
estrazioni ufficiali (martedì, giovedì, venerdì e sabato sera) bastano tre passaggi per
aggiornarla e sapere che cosa giocare al colpo successivo.

--------------------------------------------------------------------------------
PASSO 1: SCARICA LE NUOVE ESTRAZIONI
--------------------------------------------------------------------------------

Apri "⚙️ Strumenti Sistema" -> "🌐 Scarica Estrazioni Web" e premi "🚀 Avvia Download" (oppure
inserisci l'estrazione a mano con "✍️ Inserimento Manuale Guidato", vedi Quick Start 1).

--------------------------------------------------------------------------------
PASSO 2: APRI "📊 GESTIONE CASSA & CRM"
--------------------------------------------------------------------------------

Premi "📊 Gestione Cassa & CRM" nella barra in alto. Il registro è una tabella, ordinabile per
ogni colonna, con data, ruota, metodo, colpi, progressione ("Colpo 2 di 3"), spesa, incasso,
netto e stato:
   - IN CORSO             la giocata è aperta (in azzurro);
   - VINTA (Colpo X)      la giocata ha avuto un premio al colpo X (in verde);
   - PERSA (STOP-LOSS)    l'ultimo colpo previsto non ha dato premi (in rosso);
   - ANNULLATA            registrata per errore: resta in grigio, senza importi, fuori dai totali;
   - INTERROTTA (Colpo X) progressione fermata dopo il colpo X con "⏹ Interrompi" (o con
                          quirenza-cli register-stop): non avanza più, e quanto ha giocato
                          resta nei totali.
La spesa di una giocata in corso è il giocato: i colpi la cui estrazione è già passata, più il
primo colpo appena registrato. Il colpo da comprare ora e i successivi fino allo stop-loss sono
l'impegnato, che "📋 Prossimo Colpo" mostra accanto al giocato.
Sopra la tabella trovi speso, vinto, netto e ROI del mese e di sempre; sotto, i totali delle
righe mostrate dal filtro "Mostra:". "📤 Esporta CSV" salva le righe mostrate per un foglio di
calcolo.

--------------------------------------------------------------------------------
PASSO 3: ⚡ PROCESSA ESTRAZIONI & AGGIORNA COLPI
--------------------------------------------------------------------------------

Premi "⚡ Processa Estrazioni & Aggiorna Colpi". Ogni giocata né annullata né interrotta viene
rifatta da capo sulle estrazioni in archivio che contano per lei (Quick Start 3): in ordine di
data, ognuna con l'estrazione della ruota gemella dello stesso giorno, un colpo per estrazione.

• Premio: un'ambata (F1 o F2 estratto sulla ruota o sulla gemella), un ambo o un terno in una
  delle terzine (sulla sola ruota scelta). L'incasso è calcolato alle poste stampate sulla
  distinta, al netto della ritenuta dell'8% sulle vincite, e la giocata diventa
  "VINTA (Colpo X)", con X il colpo del premio. Un premio può valere meno di quanto è costata
  la giocata: guarda sempre la colonna del netto.
• Nessun premio, colpi ancora disponibili: la giocata passa al colpo successivo, da comprare
  per l'estrazione dopo; il suo costo entra nella spesa quando quell'estrazione è passata.
• Nessun premio all'ultimo colpo previsto: la giocata si chiude come "PERSA (STOP-LOSS)".

Non serve processare ogni sera: se salti qualche estrazione, al processamento successivo la
giocata le gioca tutte, in ordine. Se in archivio manca l'estrazione della ruota gemella dello
stesso giorno, la giocata aspetta, e il riepilogo dice quale estrazione manca (per esempio
"⏳ Giocata #3 in attesa: manca l'estrazione di Venezia del 14/03/2026."). Se un'estrazione già
giocata viene corretta o cancellata nell'archivio, la giocata viene corretta, anche se era già
chiusa (e può riaprirsi), e il riepilogo lo dice ("🔁 Giocata #3 corretta: ..."). Processare di
nuovo senza estrazioni nuove non cambia nulla.

Una giocata registrata per errore si toglie con "🚫 Annulla giocata selezionata": resta nel
registro come ANNULLATA e non conta più. Si annullano solo le giocate in corso.

--------------------------------------------------------------------------------
PASSO 4: 📋 PROSSIMO COLPO
--------------------------------------------------------------------------------

Su ogni riga 'IN CORSO' il pulsante "📋 Prossimo Colpo" apre le istruzioni per la prossima
estrazione: colpo da giocare, posta per ogni ambata e per ogni terzina e la distinta originale
con i numeri da rigiocare. I numeri restano gli stessi per tutto il ciclo; cambia solo la posta:
al colpo k la posta del primo colpo per il moltiplicatore del piano di spesa, arrotondata ai 50
centesimi giocabili. Con la posta base di 1,00 €:

   Colpo           1       2       3       4       5       6 (e oltre)
   Posta (€)    1,00    1,50    2,00    3,00    4,50    6,00

Esempio: la distinta del Quick Start 3, con 2 ambate e 5 terzine,
costa 7,00 € al colpo 1, 10,50 € al colpo 2 e 14,00 € al colpo 3.

Con questi quattro Quick Start il ciclo è completo: archivio aggiornato, giocata pianificata,
distinta registrata, colpi processati. Per le regole complete apri i "📘 Capitoli Integrali"; il
Capitolo 10 dice dove chiedere aiuto se il gioco smette di essere un passatempo.
)testo"},
}};

}  // namespace tavenor
