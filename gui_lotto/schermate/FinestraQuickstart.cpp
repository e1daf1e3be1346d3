// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermate/FinestraQuickstart.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <vector>

#include "base/tema.h"
#include "impostazioni_build.h"

namespace {

// One numbered section of the guide: a title and its lines, both kept as UTF-8 literals and
// converted only when the text is built.
struct Punto {
    const char* titolo;
    std::vector<const char*> righe;
};

}  // namespace

// Builds the dialog as a single monospaced text box filled once with `testo_guida()`; the
// monospaced font is what keeps the rules of '=' and the indented lines aligned.
FinestraQuickstart::FinestraQuickstart(QWidget* genitore) : QDialog(genitore) {
    setObjectName(QStringLiteral("finestra_quickstart"));
    setWindowTitle(
        QStringLiteral("🚀 Quickstart Guide - Quirenza Manager Enterprise v" QUIRENZA_VERSIONE));
    resize(850, 580);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 15, 15, 15);
    auto* testo = tema::casella_testo_monospazio(13, this);
    testo->setPlainText(testo_guida());
    // Leaves the cursor, and so the view, at the top of the guide rather than wherever the filled
    // text left it.
    testo->moveCursor(QTextCursor::Start);
    layout->addWidget(testo);
}

// Builds the plain text: a banner between two rules of '=', then each section numbered from 1 with
// its title and its lines indented by three spaces, a blank line after each, and a closing rule.
// For example, the first section becomes "1. PRIMA DI TUTTO: RIEMPI L'ARCHIVIO" followed by its
// four indented lines.
QString FinestraQuickstart::testo_guida() {
    // 88 characters wide, the width the banner and the longest lines are laid out against.
    const QString riga_di_uguali(88, QLatin1Char('='));
    const Punto punti[] = {
        {"PRIMA DI TUTTO: RIEMPI L'ARCHIVIO",
         {"L'archivio ufficiale parte dal 07/01/1939; con l'archivio vuoto nessuna cifra è",
          "calcolabile e il programma lo dice.",
          "Menu \"⚙️ Strumenti Sistema\" → \"🌐 Scarica Estrazioni Web\" → \"🚀 Avvia "
          "Download\",",
          "oppure \"📂 Importa da File...\" con l'archivio ufficiale già scaricato."}},
        {"PILOTA AUTOMATICO & STOP LOSS",
         {"Il Wizard propone la combinazione di Metodo, Ruota e Colpi con lo Score AI più alto.",
          "Puoi comunque scegliere l'arco temporale (da 1 a 10 colpi) in qualsiasi momento.",
          "Ogni cifra viene dai tuoi archivi: sull'archivio reale il ROI di ogni metodo è",
          "negativo, e in media tornano circa 50 € ogni 100 € giocati."}},
        {"IL SEMAFORO: COSA È SUCCESSO, NON COSA SUCCEDERÀ",
         {"Riassume gli ultimi 20 cicli simulati del metodo sulla ruota:",
          "• 🟢 VERDE:  almeno 7 cicli vinti sugli ultimi 10, non gli ultimi due persi.",
          "• 🟡 GIALLO: da 5 a 6 cicli vinti sugli ultimi 10.",
          "• 🔴 ROSSO:  meno di 5, oppure gli ultimi due cicli persi.",
          "Accanto dice quante volte su 100 numeri scelti a caso danno un semaforo così:",
          "nessun colore cambia le probabilità del Lotto né dice quanto giocare."}},
        {"GENERA ED INVIA LA DISTINTA UFFICIALE",
         {"Copia la distinta formattata per WhatsApp o Ricevitoria e registrala nel CRM.",
          "Sotto la distinta: rendimento atteso e perdita attesa della progressione.",
          "Conferma il giorno in cui giochi, prima di scaricare l'estrazione della sera."}},
        {"IL REGISTRO GIOCA OGNI ESTRAZIONE",
         {"\"⚡ Processa Estrazioni & Aggiorna Colpi\" gioca, in ordine, tutte le estrazioni",
          "dalla registrazione in poi, anche quelle delle sere saltate. Se manca l'estrazione",
          "della gemella la giocata aspetta; se un'estrazione viene corretta, le giocate che",
          "l'hanno giocata vengono corrette, anche quelle chiuse. \"🚫 Annulla giocata",
          "selezionata\" toglie una giocata in corso registrata per errore."}},
        {"GIOCA RESPONSABILMENTE",
         {"Il gioco è riservato ai maggiorenni (18+). Ogni giocata perde in media circa metà",
          "della posta, con qualunque metodo. Fissa un limite di spesa mensile nella",
          "schermata \"📊 Gestione Cassa & CRM\":",
          "\"🛡️ Limite di spesa mensile (€):\", poi \"💾 Salva Limite\".",
          "Aiuto gratuito e anonimo: Telefono Verde Nazionale per le problematiche legate",
          "al Gioco d'Azzardo, 800 558 822."}},
    };
    // The 17 spaces push the title line inward under the rule above it.
    QString testo =
        riga_di_uguali + QLatin1Char('\n') + QString(17, QLatin1Char(' ')) +
        QStringLiteral("🚀 QUICKSTART GUIDE - QUIRENZA MANAGER ENTERPRISE v" QUIRENZA_VERSIONE
                       "\n") +
        riga_di_uguali + QStringLiteral("\n\n");
    // Pre-incremented inside the loop, so the first section is numbered 1 and the sixth is
    // numbered 6.
    int numero = 0;
    for (const auto& punto : punti) {
        testo += QStringLiteral("%1. %2\n").arg(++numero).arg(QString::fromUtf8(punto.titolo));
        for (const char* riga : punto.righe) {
            // fromUtf8 because the lines carry accented letters and emoji; each line gets a
            // three-space indent under its numbered title.
            testo += QStringLiteral("   ") + QString::fromUtf8(riga) + QLatin1Char('\n');
        }
        testo += QLatin1Char('\n');
    }
    // The same rule closes the text as opened it.
    return testo + riga_di_uguali + QLatin1Char('\n');
}
