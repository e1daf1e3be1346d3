// SPDX-License-Identifier: GPL-3.0-or-later
// The manual's texts: menu titles and order, the layout every section shares, the figures each
// section must carry, and the welcome text with the publisher's details.

#include <QStringList>
#include <QtTest>
#include <span>
#include <string_view>
#include <vector>

#include "../../engine_lotto/include/engine_lotto/costanti.h"
#include "contenuto_manuale.h"
#include "impostazioni_build.h"
#include "voci_qt.h"

using namespace tavenor;
using namespace Qt::StringLiterals;

namespace {

// An 80-character line of '=' frames each section heading. 80 is also the width any rule-only line
// must have.
const QString REGOLA_UGUALE = QString(80, u'=');

// Converts each UTF-8 view with da_utf8 so the expected figures compare as QString.
QStringList elenco_utf8(const std::vector<std::string_view>& testi) {
    QStringList elenco;
    for (const std::string_view testo : testi)
        elenco << da_utf8(testo);
    return elenco;
}
// The dash rule, also 80 wide. A pair of these frames a sub-heading.
const QString REGOLA_TRATTINO = QString(80, u'-');

// Columns on screen: one per code point, so an emoji or "€" counts once.
qsizetype colonne(const QString& riga) {
    // toUcs4 merges surrogate pairs, so an emoji beyond the basic plane counts one column where
    // QString::size would count two. A character followed by a variation selector still counts
    // two.
    return riga.toUcs4().size();
}

// titolo is both the menu title and the data-row tag, and intestazione is the line between the two
// = rules. cifre holds substrings the text must contain; some include line breaks, so they match
// whole lines or a break at an exact spot.
struct SezioneAttesa {
    const char* titolo;
    const char* intestazione;
    std::vector<std::string_view> cifre;
};

// Matched by index with SEZIONI_QUICK_START. The version macro joins its neighbouring literals at
// compile time, so it must expand to a string literal.
const std::array<SezioneAttesa, 4> QUICK_START_ATTESE = {{
    {"🚀 1. Primi Passi & Database Storico Ufficiale",
     "QUICK START 1: PRIMI PASSI & ARCHIVIO STORICO UFFICIALE (v" QUIRENZA_VERSIONE ")",
     {"Quirenza Manager Enterprise v" QUIRENZA_VERSIONE " ZENTARO",
      "75.845 estrazioni dal 07/01/1939 al 27/02/2026", "11 ruote", "10 ruote storiche",
      "Ruota Nazionale", "archivio_lotto.db", "\"⚙️ Strumenti Sistema\"",
      "\"🌐 Scarica Estrazioni Web\"", "\"🚀 Avvia Download\"", "in memoria",
      "nessuna estrazione già memorizzata viene sostituita", "\"📂 Importa da File...\"",
      "\"✍️ Inserimento Manuale Guidato\"", "(GG/MM/AAAA)", "(1-90)", "Duplicati",
      "\"🗑️ Elimina Estrazione della Data\""}},
    {"🤖 2. Pilota Automatico AI & Wizard (2-6 Colpi)",
     "QUICK START 2: PILOTA AUTOMATICO AI & WIZARD ASSISTITO (2-6 COLPI)",
     {"\"🎯 Wizard Nuova Giocata\"",
      "3 COLPI (Kinetic Momentum Rotation - ROI -53.84% su tutte le ruote)", "ogni ROI è negativo",
      "almeno 7 cicli vinti sugli ultimi 10", "con numeri a caso", "0,50 €", "Minimo 1ª Giocata",
      "Cassa Consigliata", "Score AI", "Stasi su RUOTA"}},
    {"📝 3. Distinta Ufficiale, Ricevitoria & Invio Sicuro CRM",
     "QUICK START 3: GENERAZIONE DISTINTA, RICEVITORIA & INVIO SICURO CRM",
     {"⚡ GENERA DISTINTA", "MASSA NUMERICA di 10 numeri", "F1", "F2", "ruota gemella", "1,00 €",
      "0,50 € sull'ambo e 0,50 € sul terno", "di sola lettura",
      "\"📋 Copia per Ricevitoria / WhatsApp\"", "[ 01 - 02 - 15 ]", "\"Confermi di aver giocato?\"",
      "\"Sì\"", "'IN CORSO'", "\"Controllo CRM\"", "\"⚠️ Limite di spesa mensile superato\""}},
    {"⚡ 4. Processamento CRM & Istruzioni Prossimo Colpo",
     "QUICK START 4: PROCESSAMENTO AUTOMATICO CRM & ISTRUZIONI PROSSIMO COLPO",
     {"martedì, giovedì, venerdì e sabato sera", "📊 GESTIONE CASSA & CRM",
      "⚡ PROCESSA ESTRAZIONI & AGGIORNA COLPI", "ambata", "ambo", "terno", "8%",
      "\"VINTA (Colpo X)\"", "\"PERSA (STOP-LOSS)\"", "ANNULLATA", "la giocata aspetta",
      "anche se era già\nchiusa", "\"🚫 Annulla giocata selezionata\"", "\"📋 Prossimo Colpo\"",
      "0,50 €"}},
}};

// Twelve chapters, matched by index with SEZIONI_MANUALE_INTEGRALE. Figures such as the prize
// table rows keep their exact spacing, so realigning a column breaks the match.
const std::array<SezioneAttesa, 12> CAPITOLI_ATTESI = {{
    {"📖 Cap 1: I 10 Modelli Matematici Proprietari",
     "CAPITOLO 1: L'ARCHITETTURA QUANTITATIVA & I 10 MODELLI PROPRIETARI (v" QUIRENZA_VERSIONE ")",
     {"frequenza", "Thermodynamic Risk Guard ........ 1 + 0,05 x (n mod 7)", "QMC Phase Rotation",
      "TDA Vietoris-Rips", "Conway Knot 4D Engine",
      "Kinetic Momentum Rotation ....... come QMC Phase Rotation", "Harmonic Wavelet De-noising",
      "Markov Chain State Transition", "Orthogonal Volatility Breakout",
      "Fractal Dimension Rescale", "Multi-Wheel Cluster Coherence", "2 COLPI", "3 COLPI", "4 COLPI",
      "5 COLPI", "6 COLPI", "18 estrazioni più recenti"}},
    {"🏆 Cap 2: Screening a 2 Livelli & Leaderboard",
     "CAPITOLO 2: SCREENING QUANTITATIVO A 2 LIVELLI & LEADERBOARD D'ELITE",
     {"10 modelli x 5 fasce di stop-loss (da 2 a 6 colpi) x 11 ruote = 550 combinazioni", "75.845",
      "Win Rate netto", "ROI netto", "Stasi minima", "Stasi massima", "Nessuna statistica",
      "-42,11%", "circa 50 € ogni 100 €", "\"🎲 Confronta col caso\""}},
    {"🚦 Cap 3: Z-Score Semaforico & Rilevamento Stasi",
     "CAPITOLO 3: IL SEMAFORO Z-SCORE & IL CONTROLLO DELLA STASI",
     {"ultimi 20 cicli completi", "gli ultimi 10 cicli", "gli ultimi 2 cicli sono entrambi persi",
      "almeno il 70% e nessun doppio fallimento", "dal 50% al 69%",
      "sotto il 50%, oppure 2 fallimenti consecutivi", "la riga del caso",
      "Con numeri a caso un semaforo così esce 80 volte su 100", "Dati insufficienti."}},
    {"📉 Cap 4: Matematica del Drawdown & Equity Line",
     "CAPITOLO 4: LA MATEMATICA DEL DRAWDOWN & LA CURVA DI EQUITY",
     {"massimo storico", "[1 / (1 - drawdown) - 1] x 100", "-10%          +11.1%",
      "-25%          +33.3%", "-50%         +100.0%", "-75%         +300.0%",
      "STOP-LOSS DETERMINISTICO", "\"Equity Line (€)\"", "\"Stasi Colpi Consecutivi\"",
      "fascia grigia"}},
    {"💼 Cap 5: Basket Portfolio & Allocazione Markowitz",
     "CAPITOLO 5: BASKET PORTFOLIO MULTIRUOTA (MODELLO MARKOWITZ)",
     {"Markowitz", "peso della ruota = Sharpe della ruota / somma degli Sharpe delle ruote scelte",
      "120,00 €", "multipli esatti di 0,50 €", "\"✅ RISPETTO BUDGET: CONFORME\"",
      "\"⛔ BUDGET SUPERATO"}},
    {"📊 Cap 6: Modulo CRM, Money Management & Spesa",
     "CAPITOLO 6: MODULO CRM, MONEY MANAGEMENT & PIANO DI SPESA",
     {"POSTA BASE: 1,00 €", "2 biglietti di ambata", "(2 + T) x 1,00 €",
      "1,00   1,50   2,00   3,00   4,50   6,00", "1      2,5    4,5    7,5    12     18",
      "3 x il minimo per l'intera progressione", "8%",
      "Ambata singola                   11,23                  10,33344",
      "Ambo secco                      250,00                 230,00",
      "Ambo in terzina                  83,33                  76,66667",
      "Terno in terzina              4.500,00               4.140,00", "ANNULLATA",
      "anche se era già chiusa"}},
    {"💡 Cap 7: Le 10 Regole d'Oro dell'Investitore",
     "CAPITOLO 7: LE 10 REGOLE D'ORO DELL'INVESTITORE QUANTITATIVO",
     {"\n1. RISPETTA SEMPRE LO STOP-LOSS\n", "\n2. NON INSEGUIRE MAI LE PERDITE\n", "martingala",
      "\n3. IL SEMAFORO NON DICE QUANTO GIOCARE\n", "\n4. TIENI SEPARATA LA CASSA DI GIOCO\n",
      "\n5. PIU' RUOTE NON VUOL DIRE MENO RISCHIO\n", "\n6. DECIDI PRIMA QUANTO PUOI PERDERE\n",
      "circa 50 € ogni 100 € giocati", "\n7. ACCETTA I DRAWDOWN NORMALI\n",
      "\n8. REGISTRA OGNI GIOCATA NEL CRM\n", "\n9. LASCIA FUORI L'EMOZIONE\n",
      "\n10. GIOCA PER DIVERTIRTI, NON PER GUADAGNARE\n"}},
    {"🎯 Cap 8: Esempi Operativi Reali sui 5 Profili",
     "CAPITOLO 8: ESEMPI OPERATIVI REALI SUI 5 PROFILI ALGORITMICI",
     {"KINETIC MOMENTUM ROTATION - MILANO - 2 COLPI", "THERMODYNAMIC RISK GUARD - BARI - 3 COLPI",
      "QMC PHASE ROTATION - VENEZIA - 4 COLPI", "TDA VIETORIS-RIPS PERSISTENCE - NAPOLI - 5 COLPI",
      "CONWAY KNOT 4D ENGINE - ROMA - 6 COLPI", "COSA INSEGNANO GLI ESEMPI"}},
    {"📈 Cap 9: Statistiche Archivio, Ritardi & Verifica Distinta",
     "CAPITOLO 9: STATISTICHE DELL'ARCHIVIO, RITARDI & VERIFICA DELLA DISTINTA",
     {"\"📊 Statistiche Archivio\"", "(85/90)^r", "(799/801)^r", "4.005 coppie",
      "\"🧾 Verifica Distinta\"", "\"📤 Esporta CSV\"", "quirenza-cli ritardi"}},
    {"🛟 Cap 10: Gioco Responsabile & Dove Chiedere Aiuto",
     "CAPITOLO 10: GIOCO RESPONSABILE & DOVE CHIEDERE AIUTO",
     {"(18+)", "\"🛡️ Limite di spesa mensile (€):\"", "\"💾 Salva Limite\"",
      "seconda conferma esplicita", "800 558 822"}},
    {"🎫 Cap 11: La Tua Schedina, Quote Esatte & Se l'Avessi Giocata",
     "CAPITOLO 11: LA TUA SCHEDINA, LE QUOTE ESATTE & SE L'AVESSI GIOCATA",
     {"\"🎫 La Mia Schedina\"", "\"🧾 Verifica\"", "\"📜 Se l'avessi giocata\"",
      "quirenza-cli schedina", "--posizione P", "200,00 €", "6.000.000 €", "--storico"}},
    {"🧮 Cap 12: Sistemi Integrali & Ridotti con Garanzia",
     "CAPITOLO 12: SISTEMI INTEGRALI & RIDOTTI CON GARANZIA VERIFICATA",
     {"\"🧮 Sistemi\"", "\"⚡ Calcola Sistema\"", "\"⏹ Ferma\"", "limite",
      "quirenza-cli sistema", "nessun sistema cambia questa cifra"}},
}};

// Every section, whatever its table, as (menu title, text, expected entry).
void aggiungi_righe_sezioni() {
    // Shared by both _data functions, so layout and figures run over the same 4 + 12 = 16 rows.
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("intestazione");
    QTest::addColumn<QStringList>("cifre");
    // Pairs section i with expectation i. The loop runs over the real sections, so the expected
    // array needs at least as many entries; titoli_nell_ordine_dei_menu checks that the two title
    // lists are equal.
    const auto aggiungi = [](std::span<const VoceManuale> voci,
                             std::span<const SezioneAttesa> attese) {
        for (std::size_t i = 0; i < voci.size(); ++i) {
            // The expected title is the row tag, so a failure names its section.
            QTest::newRow(attese[i].titolo)
                << da_utf8(voci[i].titolo) << da_utf8(voci[i].testo)
                << QString::fromUtf8(attese[i].intestazione) << elenco_utf8(attese[i].cifre);
        }
    };
    aggiungi(SEZIONI_QUICK_START, QUICK_START_ATTESE);
    aggiungi(SEZIONI_MANUALE_INTEGRALE, CAPITOLI_ATTESI);
}

// The lines of a text, without the empty piece after its final line break.
QStringList righe(const QString& testo) {
    // "a\nb\n" splits into a, b and an empty piece, which is dropped; "a\nb" keeps both pieces. An
    // empty text still yields one empty line.
    QStringList elenco = testo.split(u'\n');
    if (testo.endsWith(u'\n')) elenco.removeLast();
    return elenco;
}

// Italian formatting puts a comma before decimals and dots between thousands, so 4140 with 2
// decimals reads 4.140,00. The number of decimals sets how much of the manual's longer figure must
// match.
QString formato_euro(double valore, int decimali) {
    QLocale italiano(QLocale::Italian, QLocale::Italy);
    return italiano.toString(valore, 'f', decimali);
}

}  // namespace

class ProvaContenutoManuale : public QObject {
    Q_OBJECT
private slots:
    // Compares full lists, so a missing, extra or reordered section fails, not only a renamed one.
    void titoli_nell_ordine_dei_menu() {
        const auto attesi = [](std::span<const SezioneAttesa> sezioni) {
            QStringList elenco;
            for (const SezioneAttesa& sezione : sezioni)
                elenco << QString::fromUtf8(sezione.titolo);
            return elenco;
        };
        QCOMPARE(titoli(SEZIONI_QUICK_START), attesi(QUICK_START_ATTESE));
        QCOMPARE(titoli(SEZIONI_MANUALE_INTEGRALE), attesi(CAPITOLI_ATTESI));
    }

    void impaginazione_della_sezione_data() { aggiungi_righe_sezioni(); }
    void impaginazione_della_sezione() {
        QFETCH(QString, testo);
        QFETCH(QString, intestazione);
        // Each section opens with the = rule, its heading, another = rule and an empty line before
        // its body.
        QVERIFY(testo.startsWith(REGOLA_UGUALE + u'\n' + intestazione + u'\n' + REGOLA_UGUALE +
                                 QStringLiteral("\n\n")));
        // Exactly one trailing line break: the text ends with one but not with two.
        QVERIFY(testo.endsWith(u'\n'));
        QVERIFY(!testo.endsWith(QStringLiteral("\n\n")));

        // Using righe means the final empty piece is not counted as a line of its own.
        const QStringList elenco = righe(testo);
        QList<qsizetype> regole_trattino;
        for (qsizetype i = 0; i < elenco.size(); ++i) {
            const QString& riga = elenco[i];
            // As wide as the welcome text's frame: the window at its smallest shows it whole.
            QVERIFY2(colonne(riga) <= 100,
                     qPrintable(QStringLiteral("riga %1 troppo lunga: %2").arg(i + 1).arg(riga)));
            // Rules are always full width; a shorter run of "=" or "-" alone is a typo.
            if (!riga.isEmpty() &&
                (riga.count(u'=') == riga.size() || riga.count(u'-') == riga.size())) {
                // riga.size counts UTF-16 units, which equals the width here because a rule holds
                // only '=' or '-'. The heading's = rules pass this check too.
                QCOMPARE(riga.size(), 80);
            }
            // Only full-width dash rules are recorded; the = rules frame the heading and are not
            // paired.
            if (riga == REGOLA_TRATTINO) regole_trattino << i;
        }
        // Dash rules come in pairs framing one sub-heading in capitals.
        QCOMPARE(regole_trattino.size() % 2, 0);
        for (qsizetype k = 0; k < regole_trattino.size(); k += 2) {
            QCOMPARE(regole_trattino[k + 1], regole_trattino[k] + 2);
            const QString& sottotitolo = elenco[regole_trattino[k] + 1];
            QVERIFY2(!sottotitolo.trimmed().isEmpty() && sottotitolo == sottotitolo.toUpper(),
                     qPrintable(sottotitolo));
        }
    }

    void cifre_della_sezione_data() { aggiungi_righe_sezioni(); }
    void cifre_della_sezione() {
        QFETCH(QString, testo);
        QFETCH(QStringList, cifre);
        // Plain substring search, so a figure passes wherever it appears, even inside a longer
        // one. The failure message names the missing figure.
        for (const QString& cifra : cifre) {
            QVERIFY2(testo.contains(cifra), qPrintable(QStringLiteral("manca: ") + cifra));
        }
    }

    // The manual's prizes are the ones the register and the backtest credit.
    void premi_netti_come_li_calcola_il_programma() {
        // Index 5 is the sixth chapter, the spending chapter in CAPITOLI_ATTESI's order.
        const QString capitolo_spesa = da_utf8(SEZIONI_MANUALE_INTEGRALE[5].testo);
        // The prize constants the program computes with, formatted the manual's way, must appear
        // in that chapter, so changing a constant without its text fails here.
        QVERIFY(capitolo_spesa.contains(formato_euro(quirenza::PREMIO_NETTO_AMBATA_SINGOLA, 3)));
        QVERIFY(capitolo_spesa.contains(formato_euro(quirenza::PREMIO_NETTO_AMBO_TERZINA, 5)));
        QVERIFY(capitolo_spesa.contains(formato_euro(quirenza::PREMIO_NETTO_TERNO_TERZINA, 2)));
    }

    void benvenuto_impaginato_con_i_dati_dell_editore() {
        // fromStdString reads the bytes as UTF-8.
        const QString testo = QString::fromStdString(TESTO_BENVENUTO_INIZIALE);
        // The welcome frame is 100 columns wide, 20 more than the section rules.
        const QString doppia = QString(100, u'=');
        const QStringList elenco = righe(testo);
        // Centred in the 100 columns whatever the length of the version.
        const QString titolo = QStringLiteral("QUIRENZA MANAGER ENTERPRISE v" QUIRENZA_VERSIONE);
        QVERIFY(testo.endsWith(doppia + u'\n'));
        // The text begins with a line break, hence the empty first line. Then come the frame, the
        // centred title, the subtitle and the frame. The subtitle's 27 spaces follow the same
        // rule: it is 45 characters, and (100 - 45) / 2 rounds down to 27.
        QCOMPARE(
            elenco.mid(0, 5),
            (QStringList{QString(), doppia, QString((100 - titolo.size()) / 2, u' ') + titolo,
                         QString(27, u' ') + u"AI QUANTITATIVE & TOPOLOGICAL ZENTARO EDITION"_s,
                         doppia}));
        // A full-width dash line must appear, plus exactly two indented 84-dash lines of 92
        // columns each.
        QVERIFY(elenco.contains(QString(100, u'-')));
        QCOMPARE(elenco.count(QString(8, u' ') + QString(84, u'-')), 2);
        for (const QString& riga : elenco)
            // As wide as the welcome text's frame: the window at its smallest shows it whole.
            QVERIFY2(colonne(riga) <= 100, qPrintable(riga));

        // Checked as substrings, in no set order. The publisher entries come from the build
        // settings, so the test follows whatever they hold.
        const QStringList attesi = {
            u"SUITE DIREZIONALE QUANTITATIVA & SISTEMISTICA D'ELITE"_s,
            u"DOCUMENTAZIONE UFFICIALE & MANUALISTICA OPERATIVA"_s,
            u"Benvenuto nella guida operativa d'elite."_s,
            u"07/01/1939"_s,
            u"1. Sincronizzazione in memoria dell'archivio ZIP"_s,
            u"\"Delta-Update\""_s,
            u"120 €"_s,
            u"0,50 €"_s,
            u"4. Registro giocate (CRM) idempotente"_s,
            u"GIOCA RESPONSABILMENTE"_s,
            u"DISTRIBUZIONE ED EMISSIONE COMMERCIALE:"_s,
            QString::fromUtf8(impostazioni::EDITORE_NOME),
            QString::fromUtf8(impostazioni::EDITORE_SEDE),
            QString::fromUtf8(impostazioni::SITO_WEB),
            u"DISCLAIMER ISTITUZIONALE SULL'INGEGNERIA ALGORITMICA & RISCHIO:"_s,
            u"10 profili di selezione dei numeri"_s,
            u"Quirenza Enterprise"_s,
            u"(18+)"_s,
            u"dipendenza patologica"_s,
            u"NAVIGAZIONE DELLA MANUALISTICA (Utilizza i menu a tendina in alto):"_s,
            u"Capitoli Integrali (Cap. 1-12)"_s};
        for (const QString& atteso : attesi) {
            QVERIFY2(testo.contains(atteso), qPrintable(QStringLiteral("manca: ") + atteso));
        }
        // The commercial block sits between the two inner separators.
        const QString separatore = u'\n' + QString(8, u' ') + QString(84, u'-') + u'\n';
        // The separator includes its surrounding line breaks, so it matches only a whole indented
        // line.
        const qsizetype inizio = testo.indexOf(separatore);
        // The second search starts after the first separator ends. With no line between the two
        // separators they would share a break, the second would not be found, fine would be -1 and
        // the check below fails.
        const qsizetype fine = testo.indexOf(separatore, inizio + separatore.size());
        QVERIFY(inizio >= 0 && fine > inizio);
        // The site must sit inside that block, not merely anywhere in the text.
        QVERIFY(
            testo.mid(inizio, fine - inizio).contains(QString::fromUtf8(impostazioni::SITO_WEB)));
    }

    void ricerca_per_titolo() {
        // Looking up a title taken from the same list returns that section's text.
        const auto trovato = testo_per_titolo(SEZIONI_QUICK_START, SEZIONI_QUICK_START[2].titolo);
        QVERIFY(trovato);
        QCOMPARE(*trovato, SEZIONI_QUICK_START[2].testo);
        // A title from the other list finds nothing, so lookup is confined to the list passed.
        // "Cap 1", part of a chapter title, finds nothing either, so lookup does not match on part
        // of a title.
        QVERIFY(!testo_per_titolo(SEZIONI_QUICK_START, SEZIONI_MANUALE_INTEGRALE[0].titolo));
        QVERIFY(!testo_per_titolo(SEZIONI_MANUALE_INTEGRALE, "Cap 1"));
    }
};

// Builds a core application with no GUI; the checks here only read texts.
QTEST_GUILESS_MAIN(ProvaContenutoManuale)
#include "test_tavenor_contenuto.moc"
