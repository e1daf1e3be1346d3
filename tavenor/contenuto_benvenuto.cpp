// SPDX-License-Identifier: GPL-3.0-or-later
// The welcome text and the release box: the two texts that carry the publisher's details.

#include <string>
#include <string_view>

#include "contenuto_manuale.h"
#include "impostazioni_build.h"

namespace tavenor {

namespace {

// The column width of the welcome frame: the '=' and '-' rules are this long, and centring uses
// it.
constexpr std::size_t LARGHEZZA_BENVENUTO = 100;
// Eight spaces, the same indent the lines inside PRESENTAZIONE and DISCLAIMER_E_NAVIGAZIONE carry.
constexpr std::string_view RIENTRO = "        ";

std::string riga_ripetuta(char carattere, std::size_t lunghezza) {
    return std::string(lunghezza, carattere) + '\n';
}

// The centred lines are plain ASCII, so one byte is one column.
std::string riga_centrata(std::string_view testo) {
    // For example, a 40-character text gets (100 - 40) / 2 = 30 spaces, and any odd column is left
    // on the right. A text of 100 or more gets no margin instead of an underflowing subtraction.
    const std::size_t margine =
        testo.size() < LARGHEZZA_BENVENUTO ? (LARGHEZZA_BENVENUTO - testo.size()) / 2 : 0;
    return std::string(margine, ' ').append(testo) + '\n';
}

std::string riga_rientrata(std::string_view testo) {
    return std::string(RIENTRO).append(testo) + '\n';
}

std::string separatore_interno() {
    // 8 spaces of indent plus 84 dashes makes 92 columns, inside the 100-column frame.
    return std::string(RIENTRO) + riga_ripetuta('-', 84);
}

// The raw blocks begin and end with a line break, so they sit as separate paragraphs between the
// generated lines. The version is joined into the middle by literal concatenation.
constexpr std::string_view PRESENTAZIONE = R"testo(
        Quirenza Manager Enterprise pianifica le giocate del Lotto e ne tiene i conti, sul tuo
        computer: sceglie i numeri con uno dei suoi 10 profili, mette accanto a ogni distinta le
        probabilità esatte del gioco, registra ogni giocata e la verifica sulle estrazioni. Ogni
        cifra viene dall'archivio ufficiale delle estrazioni, che parte dal 07/01/1939 e si
        scarica dal programma (menu "⚙️ Strumenti Sistema" -> "🌐 Scarica Estrazioni Web").
        Questa suite manualistica raccoglie le procedure passo-passo e la documentazione completa
        dei profili, della spesa e del registro delle giocate.

        NOVITÀ DELLA RELEASE v)testo" QUIRENZA_VERSIONE R"testo(:
        1. Sincronizzazione in memoria dell'archivio ZIP ufficiale: il pacchetto viene letto
           direttamente in RAM, senza alcun file temporaneo sul disco.
        2. Ricalcolo automatico della leaderboard dalle estrazioni ("Delta-Update") dopo ogni
           importazione di nuove estrazioni.
        3. Motore multiruota a budget rigido (esempio: 120 € complessivi) con poste sempre in
           multipli esatti di 0,50 €.
        4. Registro giocate (CRM) idempotente: prevenzione dei duplicati, ogni estrazione giocata
           dalla registrazione in poi e calcolo dinamico del prossimo colpo da giocare.

)testo";

constexpr std::string_view DISCLAIMER_E_NAVIGAZIONE = R"testo(
        DISCLAIMER ISTITUZIONALE SULL'INGEGNERIA ALGORITMICA & RISCHIO:
        Il software integra 10 profili di selezione dei numeri. Il Lotto è un gioco casuale: i
        backtest sull'archivio (1939-Oggi) descrivono il passato e non promettono alcuna vincita
        futura; su quell'archivio ogni profilo ha perso denaro. Quirenza Enterprise è uno
        strumento per pianificare la spesa e tenere i conti, non un modo per guadagnare: ogni
        giocata perde in media circa metà della posta, qualunque sia il metodo.
        Il gioco è riservato ai maggiorenni (18+) e può causare dipendenza patologica.

        GIOCA RESPONSABILMENTE: fissa un limite di spesa mensile nel registro (Capitolo 10).
        Se il gioco non è più un passatempo, chiedi aiuto, gratuito e anonimo, al
        Telefono Verde Nazionale per le problematiche legate al Gioco d'Azzardo: 800 558 822.

        NAVIGAZIONE DELLA MANUALISTICA (Utilizza i menu a tendina in alto):
        • 🚀 Quick Start Guide (Passo-Passo): le procedure operative passo-passo, dal primo
          aggiornamento dell'archivio al processamento dei colpi.
        • 📘 Capitoli Integrali (Cap. 1-12): i 10 profili, la classifica, il semaforo, il filtro
          di Markowitz, la gestione della cassa nel registro giocate (CRM), esempi di giocata, le
          statistiche dell'archivio, il gioco responsabile, la tua schedina con le quote esatte
          e i sistemi con garanzia verificata.
        • ℹ️ Info & Sistema: le specifiche della release, il disclaimer e il supporto.
)testo";

// Publisher name, seat and site come from the build settings in impostazioni, framed above and
// below by the indented separator. The padding in the labels lines up the colons.
std::string blocco_commerciale() {
    return separatore_interno() + riga_rientrata("DISTRIBUZIONE ED EMISSIONE COMMERCIALE:") +
           riga_rientrata(std::string("Distributore ufficiale : ") + impostazioni::EDITORE_NOME) +
           riga_rientrata(std::string("Sede                   : ") + impostazioni::EDITORE_SEDE) +
           riga_rientrata(std::string("Sito web ufficiale     : ") + impostazioni::SITO_WEB) +
           separatore_interno();
}

// Only plain ASCII headings go through riga_centrata, because its margin counts bytes as columns.
// Text with emoji or accented letters sits in the raw blocks, which are already indented by hand.
std::string componi_benvenuto() {
    const std::string doppia = riga_ripetuta('=', LARGHEZZA_BENVENUTO);
    return "\n" + doppia + riga_centrata("QUIRENZA MANAGER ENTERPRISE v" QUIRENZA_VERSIONE) +
           riga_centrata("AI QUANTITATIVE & TOPOLOGICAL ZENTARO EDITION") + doppia + "\n" +
           riga_centrata("SUITE DIREZIONALE QUANTITATIVA & SISTEMISTICA D'ELITE") +
           riga_centrata("DOCUMENTAZIONE UFFICIALE & MANUALISTICA OPERATIVA") +
           riga_ripetuta('-', LARGHEZZA_BENVENUTO) + "\n" +
           riga_centrata("Benvenuto nella guida operativa d'elite.") + std::string(PRESENTAZIONE) +
           blocco_commerciale() + std::string(DISCLAIMER_E_NAVIGAZIONE) + doppia;
}

}  // namespace

// Composed once at static initialisation. The window shows it at startup and on return to the
// welcome text, and the search walks it as place 0.
const std::string TESTO_BENVENUTO_INIZIALE = componi_benvenuto();

std::string testo_info_release() {
    // Built again on each call, for the release box that the system menu opens. It has its own
    // 66-dash rule rather than the 100-column frame.
    return std::string("QUIRENZA MANAGER ENTERPRISE v" QUIRENZA_VERSIONE " ZENTARO\n") +
           std::string(66, '-') + "\nSOCIETÀ DISTRIBUTRICE & PROPRIETARIA:\n" +
           impostazioni::EDITORE_NOME + " - " + impostazioni::EDITORE_SEDE +
           "\nSito Ufficiale: " + impostazioni::SITO_WEB + "\n" + impostazioni::PREZZO_LISTINO +
           "\n\n"
           "ARCHITETTURA QUANTITATIVA A 10 MODELLI:\n"
           "• Kinetic Momentum Rotation (2 Colpi)\n"
           "• Thermodynamic Risk Guard (3 Colpi)\n"
           "• QMC Phase Rotation (4 Colpi)\n"
           "• TDA Vietoris-Rips Persistence (5 Colpi)\n"
           "• Conway Knot 4D Engine (6 Colpi)\n"
           "• Harmonic Wavelet, Markov Chain, Volatility Breakout,\n"
           "  Fractal Dimension Rescale & Multi-Wheel Cluster.\n"
           "\n"
           "DISCLAIMER SUI RENDIMENTI:\n"
           "Software di calcolo probabilistico su serie storiche (1939-Oggi).\n"
           "I risultati passati non dicono nulla delle estrazioni future.\n"
           "Uso strettamente riservato ai maggiori di 18 anni (18+).\n"
           "Aiuto: Telefono Verde Nazionale Gioco d'Azzardo 800 558 822.";
}

}  // namespace tavenor
