// The register screen: rows, colours by state and profit, the next-shot window, and the
// advancement run with its summary.

#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "banco_prova.h"
#include "db/database.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/registro/spesa_mensile.h"
#include "finestra/tema.h"
#include "schermate/SchermataInfo.h"
#include "schermate/SchermataRegistro.h"

using namespace quirenza;

namespace {

QColor colore(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

QList<QFrame*> righe(BancoProva& banco) {
    return banco.main_frame()->findChildren<QFrame*>(QStringLiteral("riga_giocata"));
}

QFrame* riga_con_id(BancoProva& banco, std::int64_t id) {
    for (QFrame* riga : righe(banco)) {
        if (riga->property("id_giocata").toLongLong() == id) return riga;
    }
    return nullptr;
}

QLabel* cella(QFrame* riga, const char* nome) {
    return riga->findChild<QLabel*>(QString::fromLatin1(nome));
}

QList<QDialog*> popup_aperti(BancoProva& banco) {
    return banco.app().findChildren<QDialog*>(QStringLiteral("popup_prossimo_colpo"));
}

// A slip whose fixed numbers are F1 and F2, with no tickets.
std::string distinta_con_fissi(int f1, int f2) {
    return "👑 PERNI FISSI: F1=" + std::to_string(f1) + " | F2=" + std::to_string(f2) + "\n";
}

}  // namespace

class TestRegistro : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { tema::applica(*qApp); }

    void righe_colorate_per_stato_e_utile_data() {
        QTest::addColumn<QString>("stato");
        QTest::addColumn<double>("spesa");
        QTest::addColumn<double>("incasso");
        QTest::addColumn<QString>("colore_incasso");
        QTest::addColumn<QString>("colore_stato");
        QTest::addColumn<bool>("con_pulsante");
        QTest::newRow("aperta") << "IN CORSO" << 12.0 << 0.0 << "#ef4444"
                                << "#38bdf8" << true;
        QTest::newRow("vinta in utile") << "VINTA (Colpo 2)" << 17.0 << 4370.0 << "#10b981"
                                        << "#10b981" << false;
        QTest::newRow("vinta in perdita") << "VINTA (Colpo 1)" << 17.0 << 10.33 << "#ef4444"
                                          << "#10b981" << false;
        QTest::newRow("persa") << "PERSA (STOP-LOSS)" << 123.5 << 0.0 << "#ef4444"
                               << "#ef4444" << false;
        QTest::newRow("in pari") << "VINTA (Colpo 3)" << 20.0 << 20.0 << "#94a3b8"
                                 << "#10b981" << false;
        QTest::newRow("stato diverso") << "in corso" << 0.0 << 0.0 << "#94a3b8"
                                       << "#38bdf8" << false;
    }

    void righe_colorate_per_stato_e_utile() {
        QFETCH(QString, stato);
        QFETCH(double, spesa);
        QFETCH(double, incasso);
        QFETCH(QString, colore_incasso);
        QFETCH(QString, colore_stato);
        QFETCH(bool, con_pulsante);
        BancoProva banco;
        const auto id = registra_giocata(
            banco.db(), giocata("Roma", 2, 4, spesa, stato.toStdString(), incasso));
        banco.app().mostra_crm_giocate();

        QFrame* riga = riga_con_id(banco, id);
        QVERIFY(riga);
        QCOMPARE(cella(riga, "cella_id")->text(), QString::number(id));
        QCOMPARE(cella(riga, "cella_ruota")->text(), QStringLiteral("ROMA"));
        QVERIFY(cella(riga, "cella_ruota")->font().bold());
        QCOMPARE(cella(riga, "cella_progressione")->text(), QStringLiteral("Colpo 2 di 4"));
        QCOMPARE(cella(riga, "cella_spesa")->text(),
                 QString::fromStdString(format_eur(spesa)) + QStringLiteral(" €"));
        QCOMPARE(cella(riga, "cella_incasso")->text(),
                 QString::fromStdString(format_eur(incasso)) + QStringLiteral(" €"));
        QCOMPARE(colore(cella(riga, "cella_incasso")).name(), colore_incasso);
        QCOMPARE(cella(riga, "cella_stato")->text(), stato);
        QCOMPARE(colore(cella(riga, "cella_stato")).name(), colore_stato);
        QCOMPARE(riga->findChild<QPushButton*>(QStringLiteral("btn_prossimo_colpo")) != nullptr,
                 con_pulsante);
        QCOMPARE(riga->property("sfondo").toString(), stato == QStringLiteral("IN CORSO")
                                                          ? QStringLiteral("riquadro")
                                                          : QStringLiteral("riga_chiusa"));
    }

    void registro_vuoto_e_ordine_delle_righe() {
        BancoProva banco;
        banco.app().mostra_crm_giocate();
        QVERIFY(banco.schermata<SchermataRegistro>() != nullptr);
        QVERIFY(banco.trova<QPushButton>("btn_processa") != nullptr);
        QVERIFY(banco.trova<QFrame>("intestazione_giocate") != nullptr);
        QVERIFY(righe(banco).isEmpty());

        for (const char* ruota : {"Bari", "Roma", "Milano"}) {
            registra_giocata(banco.db(), giocata(ruota, 1, 3, 5.0, "PERSA (STOP-LOSS)"));
        }
        registra_giocata(banco.db(), giocata("Napoli", 1, 3, 5.0));
        banco.app().mostra_crm_giocate();
        QStringList ruote;
        for (QFrame* riga : righe(banco))
            ruote << cella(riga, "cella_ruota")->text();
        QCOMPARE(ruote, (QStringList{"NAPOLI", "MILANO", "ROMA", "BARI"}));
    }

    // The money panel: this month and all time as the engine words them, and the limit.
    void spesa_del_mese_e_limite() {
        BancoProva banco;
        const std::string oggi = QDate::currentDate().toString(Qt::ISODate).toStdString();
        QVERIFY(banco.motore().inserisci_giocata_crm_sicura(oggi, "Roma", "QMC", 3, 12.0, "x"));
        banco.app().mostra_crm_giocate();
        auto* riepilogo = banco.trova<QLabel>("lbl_riepilogo_spesa");
        QVERIFY(riepilogo->text().startsWith(
            QStringLiteral("Questo mese: spesi 12,00 €, vinti 0,00 €, netto -12,00 €, ROI "
                           "-100.00%\nDa sempre: spesi 12,00 €")));
        auto* limite = banco.trova<QLineEdit>("entry_limite_mensile");
        QVERIFY(limite->text().isEmpty());

        limite->setText(QStringLiteral("30,50"));
        banco.trova<QPushButton>("btn_salva_limite")->click();
        QCOMPARE(leggi_limite_mensile(banco.db()).valore(), std::optional<double>(30.5));
        QVERIFY(riepilogo->text().contains(QStringLiteral("(limite 30,50 €, restano 18,50 €)")));

        limite->setText(QStringLiteral("tanti"));
        banco.trova<QPushButton>("btn_salva_limite")->click();
        QCOMPARE(banco.avvisi_con_titolo(QStringLiteral("Limite di spesa")).size(), std::size_t{1});
        QCOMPARE(leggi_limite_mensile(banco.db()).valore(), std::optional<double>(30.5));

        limite->clear();
        banco.trova<QPushButton>("btn_salva_limite")->click();
        QVERIFY(!leggi_limite_mensile(banco.db()).valore());
        QVERIFY(!riepilogo->text().contains(QStringLiteral("limite")));
    }

    void registro_illeggibile_lo_dice_nella_schermata() {
        BancoProva banco;
        db::Connessione(banco.db()).esegui("DROP TABLE giocate_crm");
        banco.app().mostra_crm_giocate();
        QVERIFY(banco.schermata<SchermataRegistro>() != nullptr);
        bool segnalato = false;
        for (const QLabel* etichetta : banco.main_frame()->findChildren<QLabel*>()) {
            segnalato = segnalato || etichetta->text().startsWith(
                                         QStringLiteral("❌ Impossibile leggere il registro: "));
        }
        QVERIFY(segnalato);
        QVERIFY(righe(banco).isEmpty());
    }

    void istruzioni_del_prossimo_colpo() {
        BancoProva banco;
        const auto su_bari = registra_giocata(
            banco.db(), giocata("Bari", 3, 5, 1234.5).con_distinta("riga uno\nriga due"));
        const auto su_atlantide = registra_giocata(banco.db(), giocata("Atlantide", 1, 3, 4.0));
        banco.app().mostra_crm_giocate();

        riga_con_id(banco, su_bari)
            ->findChild<QPushButton*>(QStringLiteral("btn_prossimo_colpo"))
            ->click();
        QCOMPARE(popup_aperti(banco).size(), 1);
        QPointer<QDialog> popup = popup_aperti(banco).front();
        QCOMPARE(popup->windowTitle(),
                 QStringLiteral("🎯 ISTRUZIONI PROSSIMO CONCORSO - TICKET #%1").arg(su_bari));
        QCOMPARE(popup->size(), QSize(750, 520));
        QVERIFY(!popup->isModal());
        const QString testo = popup->findChild<QPlainTextEdit*>()->toPlainText();
        for (const QString& parte :
             {QStringLiteral("• Ruota Target: BARI (Paracadute: VENEZIA)"),
              QStringLiteral("• STATO PROGRESSIONE: DA GIOCARE IL COLPO 3 DI 5"),
              QStringLiteral("• Spesa Cumulata Sostenuta Finora: 1.234,50 EUR"),
              QStringLiteral("• POSTA SUGGERITA: Ambata a 2,00 € | Ticket Terzine a 2,00 €"),
              QStringLiteral("\n\nDISTINTA BASE MEMORIZZATA:\nriga uno\nriga due")}) {
            QVERIFY2(testo.contains(parte), qPrintable(parte));
        }

        // Popups are windows of their own: a second one opens beside the first, and both
        // outlive the screen that opened them.
        riga_con_id(banco, su_atlantide)
            ->findChild<QPushButton*>(QStringLiteral("btn_prossimo_colpo"))
            ->click();
        QCOMPARE(popup_aperti(banco).size(), 2);
        QVERIFY(popup_aperti(banco).back()->findChild<QPlainTextEdit*>()->toPlainText().contains(
            QStringLiteral("(Paracadute: N/D)")));
        banco.app().mostra_info();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(popup);
        QCOMPARE(popup_aperti(banco).size(), 2);
    }

    void istruzioni_di_una_giocata_inesistente() {
        BancoProva banco;
        banco.app().mostra_crm_giocate();
        banco.schermata<SchermataRegistro>()->mostra_dettagli_prossimo_colpo_popup(999);
        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        QCOMPARE(banco.avvisi.front().tipo, QuirenzaApp::TipoAvviso::Errore);
        QCOMPARE(banco.avvisi.front().titolo, QStringLiteral("Errore"));
        QCOMPARE(banco.avvisi.front().testo, QStringLiteral("Giocata non trovata"));
        QVERIFY(popup_aperti(banco).isEmpty());
    }

    void avanzamento_aggiorna_le_righe_e_riassume() {
        // Latest draws: Bari 1 2 3 4 5, its twin Venezia 6 7 8 9 10.
        BancoProva banco([](const std::string& db) {
            prova::scrivi_storici(db, {{"Bari", {{1, 2, 3, 4, 5}, {11, 12, 13, 14, 15}}},
                                       {"Venezia", {{6, 7, 8, 9, 10}, {16, 17, 18, 19, 20}}}});
        });
        const auto vince = registra_giocata(
            banco.db(), giocata("Bari", 1, 3, 4.0).con_distinta(distinta_con_fissi(1, 50)));
        const auto avanza = registra_giocata(
            banco.db(), giocata("Bari", 1, 3, 4.0).con_distinta(distinta_con_fissi(60, 70)));
        const auto perde = registra_giocata(
            banco.db(), giocata("Bari", 3, 3, 9.0).con_distinta(distinta_con_fissi(60, 70)));
        banco.app().mostra_crm_giocate();
        QPointer<QFrame> prima = banco.schede().front();

        banco.trova<QPushButton>("btn_processa")->click();
        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        QCOMPARE(banco.avvisi.back().titolo, QStringLiteral("CRM Aggiornato"));
        QCOMPARE(banco.avvisi.back().testo,
                 QStringLiteral("Verificate ed elaborate 3 schedine con l'ultima estrazione."));
        // The screen was rebuilt: a new card, the old one on its way out.
        QCOMPARE(banco.schede().size(), 1);
        QVERIFY(banco.schede().front() != prima);

        QCOMPARE(cella(riga_con_id(banco, vince), "cella_stato")->text(),
                 QStringLiteral("VINTA (Colpo 1)"));
        QCOMPARE(cella(riga_con_id(banco, avanza), "cella_progressione")->text(),
                 QStringLiteral("Colpo 2 di 3"));
        QCOMPARE(cella(riga_con_id(banco, avanza), "cella_spesa")->text(),
                 QStringLiteral("7,00 €"));
        QCOMPARE(cella(riga_con_id(banco, perde), "cella_stato")->text(),
                 QStringLiteral("PERSA (STOP-LOSS)"));
        for (const auto id : {vince, perde}) {
            QVERIFY(!riga_con_id(banco, id)->findChild<QPushButton*>(
                QStringLiteral("btn_prossimo_colpo")));
        }

        // No new draw since: the open bet waits, and the summary says so on its second line.
        banco.trova<QPushButton>("btn_processa")->click();
        QCOMPARE(banco.avvisi.back().testo,
                 QStringLiteral("Verificate ed elaborate 0 schedine con l'ultima estrazione.\n"
                                "1 schedine in attesa di una nuova estrazione."));
        QCOMPARE(cella(riga_con_id(banco, avanza), "cella_progressione")->text(),
                 QStringLiteral("Colpo 2 di 3"));
    }

    void avanzamento_senza_giocate_aperte_o_con_registro_rotto_data() {
        QTest::addColumn<bool>("registro_rotto");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("inizio_testo");
        QTest::newRow("nessuna aperta") << false << QStringLiteral("CRM")
                                        << QStringLiteral(
                                               "Nessuna schedina attiva 'IN CORSO' da "
                                               "verificare.");
        QTest::newRow("registro illeggibile")
            << true << QStringLiteral("Errore CRM")
            << QStringLiteral("❌ Aggiornamento delle giocate non riuscito:\n");
    }

    void avanzamento_senza_giocate_aperte_o_con_registro_rotto() {
        QFETCH(bool, registro_rotto);
        QFETCH(QString, titolo);
        QFETCH(QString, inizio_testo);
        BancoProva banco(archivio_breve);
        registra_giocata(banco.db(), giocata("Bari", 1, 3, 5.0, "PERSA (STOP-LOSS)"));
        banco.app().mostra_crm_giocate();
        QFrame* scheda = banco.schede().front();
        if (registro_rotto) db::Connessione(banco.db()).esegui("DROP TABLE giocate_crm");

        banco.trova<QPushButton>("btn_processa")->click();
        QCOMPARE(banco.avvisi.size(), std::size_t{1});
        QCOMPARE(banco.avvisi.front().titolo, titolo);
        QVERIFY2(banco.avvisi.front().testo.startsWith(inizio_testo),
                 qPrintable(banco.avvisi.front().testo));
        // The screen is left as it was.
        QCOMPARE(banco.schede().size(), 1);
        QCOMPARE(banco.schede().front(), scheda);
    }
};

QTEST_MAIN(TestRegistro)
#include "test_registro.moc"
