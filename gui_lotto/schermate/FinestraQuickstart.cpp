#include "schermate/FinestraQuickstart.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <vector>

#include "finestra/tema.h"

namespace {

struct Punto {
    const char* titolo;
    std::vector<const char*> righe;
};

}  // namespace

FinestraQuickstart::FinestraQuickstart(QWidget* genitore) : QDialog(genitore) {
    setObjectName(QStringLiteral("finestra_quickstart"));
    setWindowTitle(QStringLiteral("🚀 Quickstart Guide - Quirenza Manager Enterprise v23.2.1"));
    resize(850, 580);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 15, 15, 15);
    auto* testo = tema::casella_testo_monospazio(13, this);
    testo->setPlainText(testo_guida());
    testo->moveCursor(QTextCursor::Start);
    layout->addWidget(testo);
}

QString FinestraQuickstart::testo_guida() {
    const QString riga_di_uguali(88, QLatin1Char('='));
    const Punto punti[] = {
        {"PILOTA AUTOMATICO AI & STOP LOSS",
         {"Il Wizard seleziona in automatico la migliore combinazione attiva di Metodo, Ruota e "
          "Colpi.",
          "Puoi comunque personalizzare l'arco temporale (da 2 a 6 colpi) in qualsiasi "
          "momento."}},
        {"VERIFICA IL SEMAFORO E LA STASI MAX SULLA RUOTA",
         {"• 🟢 VERDE:  Il metodo si trova in trend positivo. Condizione ideale per la giocata "
          "reale.",
          "• 🟡 GIALLO: Fase neutra. Cautela consigliata.",
          "• 🔴 ROSSO:  Il metodo è in stasi. Si consiglia PAUSA (Paper Trading)."}},
        {"GENERA ED INVIA LA DISTINTA UFFICIALE",
         {"Copia la distinta formattata per WhatsApp o Ricevitoria e registrala nel CRM."}},
    };
    QString testo = riga_di_uguali + QLatin1Char('\n') + QString(17, QLatin1Char(' ')) +
                    QStringLiteral("🚀 QUICKSTART GUIDE - QUIRENZA MANAGER ENTERPRISE v23.2.1\n") +
                    riga_di_uguali + QStringLiteral("\n\n");
    int numero = 0;
    for (const auto& punto : punti) {
        testo += QStringLiteral("%1. %2\n").arg(++numero).arg(QString::fromUtf8(punto.titolo));
        for (const char* riga : punto.righe) {
            testo += QStringLiteral("   ") + QString::fromUtf8(riga) + QLatin1Char('\n');
        }
        testo += QLatin1Char('\n');
    }
    return testo + riga_di_uguali + QLatin1Char('\n');
}
