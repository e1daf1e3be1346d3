// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen in the smallest window the program allows, on a small archive and on the archive
// the program ships: no list, table or text box that scrolls sideways, every column wide enough
// for its header and its cells, no chart text cut short, and the texts a player must read on
// view. Every tab of a screen is looked at. With QUIRENZA_CARTELLA_SCHERMATE set, each screen is
// also saved there as a PNG.

#include <QAbstractScrollArea>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "banco_prova.h"
#include "base/tema.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "schermate_di_prova.h"

namespace {

constexpr QSize FINESTRA_MINIMA(1024, 640);
constexpr int ATTESA_MS = 120000;

QString nome_di(const QObject* oggetto) {
    return oggetto->objectName().isEmpty() ? QString::fromLatin1(oggetto->metaObject()->className())
                                           : oggetto->objectName();
}

template <class Widget>
QList<Widget*> visibili(QWidget* finestra) {
    QList<Widget*> trovati;
    for (Widget* widget : finestra->findChildren<Widget*>()) {
        if (widget->isVisibleTo(finestra)) trovati << widget;
    }
    return trovati;
}

QStringList scorrono_di_lato(QWidget* finestra) {
    QStringList problemi;
    for (const QAbstractScrollArea* area : visibili<QAbstractScrollArea>(finestra)) {
        if (const int oltre = area->horizontalScrollBar()->maximum(); oltre > 0)
            problemi
                << QStringLiteral("%1 scorre di lato (fino a %2)").arg(nome_di(area)).arg(oltre);
    }
    return problemi;
}

// Whether every cell of the column that the view may shorten carries its whole text in its
// tooltip.
bool accorciata_con_suggerimento(const QTableView* tabella, int colonna) {
    if (tabella->textElideMode() == Qt::ElideNone) return false;
    const QAbstractItemModel* modello = tabella->model();
    for (int riga = 0; riga < modello->rowCount(); ++riga) {
        const QModelIndex cella = modello->index(riga, colonna);
        if (!cella.data(Qt::ToolTipRole).toString().contains(cella.data().toString())) return false;
    }
    return true;
}

// Columns narrower than their header or than the cells on view, unless they shorten their
// cells and show them whole in a tooltip. A table that wraps its cells fits its columns to the
// lines it gives them, which its screen's own tests check.
QStringList colonne_strette(QWidget* finestra) {
    QStringList problemi;
    for (QTableView* tabella : visibili<QTableView>(finestra)) {
        if (tabella->wordWrap()) continue;
        const QHeaderView* testata = tabella->horizontalHeader();
        const QAbstractItemView* elenco = tabella;
        for (int colonna = 0; colonna < testata->count(); ++colonna) {
            if (tabella->isColumnHidden(colonna)) continue;
            const int serve =
                std::max(testata->sectionSizeHint(colonna), elenco->sizeHintForColumn(colonna));
            const bool stretta = testata->sectionSize(colonna) < serve;
            if (stretta && (testata->sectionSize(colonna) < testata->sectionSizeHint(colonna) ||
                            !accorciata_con_suggerimento(tabella, colonna))) {
                problemi
                    << QStringLiteral("%1: colonna '%2' larga %3 px, ne servono %4")
                           .arg(nome_di(tabella),
                                tabella->model()->headerData(colonna, Qt::Horizontal).toString())
                           .arg(testata->sectionSize(colonna))
                           .arg(serve);
            }
        }
    }
    return problemi;
}

// Chart texts (titles, axis titles and labels) that the chart shortened to fit.
QStringList testi_dei_grafici_accorciati(QWidget* finestra) {
    QStringList problemi;
    for (const QChartView* vista : visibili<QChartView>(finestra)) {
        for (const QGraphicsItem* voce : vista->scene()->items()) {
            const auto* testo = dynamic_cast<const QGraphicsTextItem*>(voce);
            if (testo == nullptr || !testo->isVisible()) continue;
            const QString letto = testo->toPlainText();
            if (letto.endsWith(QStringLiteral("...")) || letto.endsWith(u'…'))
                problemi << QStringLiteral("%1: testo accorciato '%2'").arg(nome_di(vista), letto);
        }
    }
    return problemi;
}

// The named widgets lie whole, side to side, in what their list or box shows of them (or in the
// window when they are in no list).
QStringList fuori_vista(QWidget* finestra, const std::vector<const char*>& nomi) {
    QStringList problemi;
    for (const char* nome : nomi) {
        const QList<QWidget*> trovati = finestra->findChildren<QWidget*>(QString::fromLatin1(nome));
        for (QWidget* widget : trovati) {
            if (!widget->isVisibleTo(finestra)) continue;
            QWidget* vista = finestra;
            for (QWidget* su = widget->parentWidget(); su != finestra; su = su->parentWidget()) {
                auto* area = qobject_cast<QAbstractScrollArea*>(su);
                if (area && area->objectName() != QStringLiteral("scorrimento_contenuto")) {
                    vista = area->viewport();
                    break;
                }
            }
            const int sinistra = widget->mapTo(vista, QPoint()).x();
            if (sinistra < 0 || sinistra + widget->width() > vista->width()) {
                problemi << QStringLiteral("%1 fuori vista (%2..%3 px di %4)")
                                .arg(QString::fromLatin1(nome))
                                .arg(sinistra)
                                .arg(sinistra + widget->width())
                                .arg(vista->width());
            }
        }
    }
    return problemi;
}

QStringList problemi_della_vista(QWidget* finestra, const std::vector<const char*>& in_vista) {
    // Text boxes settle their scroll bars after the first layout.
    QTest::qWait(50);
    return scorrono_di_lato(finestra) + colonne_strette(finestra) +
           testi_dei_grafici_accorciati(finestra) + fuori_vista(finestra, in_vista);
}

// The screen as it is now, then each other page of its tabs.
QStringList problemi_della_schermata(QWidget* finestra, const QString& nome,
                                     const std::vector<const char*>& in_vista) {
    QStringList problemi;
    const auto controlla = [&](const QString& pagina) {
        salva_se_richiesto(finestra, pagina);
        for (const QString& problema : problemi_della_vista(finestra, in_vista))
            problemi << pagina + QStringLiteral(": ") + problema;
    };
    controlla(nome);
    for (QTabWidget* schede : visibili<QTabWidget>(finestra)) {
        const int scelta = schede->currentIndex();
        for (int pagina = 0; pagina < schede->count(); ++pagina) {
            if (pagina == scelta) continue;
            schede->setCurrentIndex(pagina);
            controlla(nome + QStringLiteral("_scheda_") + QString::number(pagina + 1));
        }
        schede->setCurrentIndex(scelta);
    }
    return problemi;
}

// A small archive whose leaderboard is computed, with a few bets in the register.
void archivio_di_prova(const std::string& db) {
    quirenza::prova::OpzioniArchivio opzioni;
    opzioni.estrazioni_per_ruota = 200;
    opzioni.estrazioni_cagliari_genova = 200;
    opzioni.estrazioni_nazionale = 200;
    quirenza::prova::scrivi_archivio_sintetico(db, opzioni);
    QVERIFY(quirenza::inizializza_schema(db));
    QVERIFY(quirenza::ricalcola_leaderboard(db));
    registra_giocata(db, giocata("Nazionale", 6, 6, 123.5, "PERSA (STOP-LOSS)"));
    registra_giocata(db, giocata("Milano", 2, 4, 17.0, "VINTA (Colpo 2)", 4370.0));
    registra_giocata(db, giocata("Bari", 3, 5, 1234.5));
}

void archivio_spedito(const std::string& db) {
    std::filesystem::copy_file(QUIRENZA_ARCHIVIO_SPEDITO, db);
}

// Clicks the button, once the screen's own opening work has unlocked it, and waits until its
// work is done and shown.
void clicca_e_attendi(BancoProva& banco, const char* pulsante,
                      const std::function<bool()>& finito) {
    auto* bottone = banco.trova<QPushButton>(pulsante);
    QTRY_VERIFY_WITH_TIMEOUT(bottone->isEnabled(), ATTESA_MS);
    bottone->click();
    QTRY_VERIFY_WITH_TIMEOUT(finito(), ATTESA_MS);
}

void genera_distinta(BancoProva& banco) {
    QVERIFY(banco.attendi_wizard());  // the button waits for the searches at open
    clicca_e_attendi(banco, "btn_genera",
                     [&banco] { return banco.trova<QPushButton>("btn_si")->isEnabled(); });
}

void genera_basket(BancoProva& banco) {
    auto* testo = banco.trova<QPlainTextEdit>("txt_distinta_basket");
    clicca_e_attendi(banco, "btn_genera_basket", [testo] {
        return !testo->toPlainText().isEmpty() &&
               !testo->toPlainText().startsWith(QStringLiteral("⏳"));
    });
}

void confronta_col_caso(BancoProva& banco) {
    auto* stato = banco.trova<QLabel>("lbl_stat_status");
    clicca_e_attendi(banco, "btn_confronto_caso", [stato] {
        return stato->text().startsWith(QStringLiteral("✅")) ||
               stato->text().startsWith(QStringLiteral("❌"));
    });
}

void calcola_sistema(BancoProva& banco) {
    banco.trova<QLineEdit>("entry_numeri_sistema")
        ->setText(QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20"));
    banco.trova<QSpinBox>("spin_secondi_sistema")->setValue(1);
    auto* calcola = banco.trova<QPushButton>("btn_calcola_sistema");
    clicca_e_attendi(banco, "btn_calcola_sistema", [calcola] { return calcola->isEnabled(); });
}

void genera_grafico(BancoProva& banco) {
    auto* stato = banco.trova<QLabel>("lbl_status_audit");
    clicca_e_attendi(banco, "btn_genera_grafico", [stato] {
        return stato->text() == QStringLiteral("✅ Grafico Generato con Successo!");
    });
}

void calcola_piano(BancoProva& banco) {
    auto* testo = banco.trova<QPlainTextEdit>("txt_output_target");
    clicca_e_attendi(banco, "btn_calcola_piano",
                     [testo] { return !testo->toPlainText().isEmpty(); });
}

struct Schermata {
    const char* nome;
    void (QuirenzaApp::*apri)();
    void (*usa)(BancoProva&);           // what the player does there first, if anything
    std::vector<const char*> in_vista;  // widgets that must show whole
};

const Schermata SCHERMATE[] = {
    {"wizard", &QuirenzaApp::mostra_wizard_giocata, genera_distinta, {"btn_si", "btn_no"}},
    {"basket", &QuirenzaApp::mostra_basket_portfolio, genera_basket, {}},
    {"registro",
     &QuirenzaApp::mostra_crm_giocate,
     nullptr,
     {"btn_prossimo_colpo", "lbl_totali_registro"}},
    {"leaderboard",
     &QuirenzaApp::mostra_leaderboard_statistiche,
     confronta_col_caso,
     {"cella_ruota_max", "cella_roi", "btn_confronto_caso", "btn_ricalcola_statistiche"}},
    {"statistiche_archivio", &QuirenzaApp::mostra_statistiche_archivio, nullptr, {}},
    {"schedina", &QuirenzaApp::mostra_la_mia_schedina, compila_e_verifica_schedina, {"txt_esito"}},
    {"sistemi", &QuirenzaApp::mostra_sistemi, calcola_sistema, {}},
    {"audit", &QuirenzaApp::mostra_audit_suggeritore, genera_grafico, {"grafico_audit"}},
    {"target", &QuirenzaApp::mostra_target_profit_engine, calcola_piano, {"txt_output_target"}},
    {"aggiornamento_web", &QuirenzaApp::aggiorna_db_web, nullptr, {"txt_log"}},
    {"inserimento", &QuirenzaApp::mostra_inserimento_manuale, nullptr, {}},
    {"info", &QuirenzaApp::mostra_info, nullptr, {"txt_info"}},
};

}  // namespace

class TestScorrimentoLaterale : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { tema::applica(*qApp); }

    void nessuna_schermata_scorre_di_lato_data() {
        QTest::addColumn<bool>("spedito");
        QTest::newRow("prova") << false;
        QTest::newRow("spedito") << true;
    }
    void nessuna_schermata_scorre_di_lato() {
        QFETCH(bool, spedito);
        BancoProva banco(spedito ? archivio_spedito : archivio_di_prova);
        banco.a_misura(FINESTRA_MINIMA);
        const QString archivio_in_uso = QString::fromLatin1(QTest::currentDataTag());
        QStringList problemi;
        for (const auto& [nome, apri, usa, in_vista] : SCHERMATE) {
            (banco.app().*apri)();
            if (usa != nullptr) usa(banco);
            if (QTest::currentTestFailed()) return;
            // The small archive has every widget named (open bets among them).
            for (const char* cercato : in_vista) {
                if (!spedito && !banco.app().findChild<QWidget*>(QString::fromLatin1(cercato)))
                    problemi << QStringLiteral("%1: %2 non c'è")
                                    .arg(QString::fromLatin1(nome), QString::fromLatin1(cercato));
            }
            problemi << problemi_della_schermata(
                &banco.app(), archivio_in_uso + u'_' + QString::fromLatin1(nome), in_vista);
        }
        for (const QString& problema : problemi)
            qWarning().noquote() << problema;
        QVERIFY2(problemi.isEmpty(), "schermate che scorrono di lato o tagliano un testo");
    }
};

QTEST_MAIN(TestScorrimentoLaterale)
#include "test_scorrimento_laterale.moc"
