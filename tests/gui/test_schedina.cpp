// SPDX-License-Identifier: GPL-3.0-or-later
// "La Mia Schedina": reached from the strategy menu, the grid and the typed numbers kept
// together, "Tutte" and the wheels, the odds following every change, the check on a date
// written GG/MM/AAAA and the history over the archive.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "banco_prova.h"
#include "base/tema.h"
#include "engine_lotto/orologio.h"
#include "schermate/SchermataRegistro.h"
#include "schermate/schermata_schedina.h"

using namespace quirenza;

namespace {

// Bari and Roma on two evenings; Roma has no draw on the 6th of March.
void archivio_minimo(const std::string& db) {
    QVERIFY(inizializza_schema(db));
    // Bari holds 12 and 34 on the 5th, and Roma holds them on the 7th. Bari on the 6th has 12
    // without 34 and Roma has no row that evening. The later tests count on this: one ambo on each
    // evening where both wheels were drawn, and one evening left out.
    prova::scrivi_righe(db, {{"2026-03-05", "Bari", {12, 34, 1, 2, 3}},
                             {"2026-03-05", "Roma", {56, 7, 8, 9, 10}},
                             {"2026-03-06", "Bari", {12, 5, 6, 7, 8}},
                             {"2026-03-07", "Bari", {50, 51, 52, 53, 34}},
                             {"2026-03-07", "Roma", {12, 34, 60, 61, 62}}});
}

// The menu entry is chosen by its visible label. Every test wraps the call in QVERIFY, so a null
// screen fails at once instead of crashing on the first lookup.
SchermataSchedina* apri(BancoProva& banco) {
    banco.app().gestisci_menu_strategia(QStringLiteral("🎫 La Mia Schedina"));
    return banco.schermata<SchermataSchedina>();
}

// 12 and 34, the ambo at 2 € on Bari and Roma.
void ambo_su_bari_e_roma(BancoProva& banco) {
    // The numbers and the stake are typed key by key, so the field's edit handling runs as it
    // would for a player. The 2 € ambo stake is what the later tests read as 1 € on each of the
    // two wheels.
    QTest::keyClicks(banco.trova<QLineEdit>("campo_numeri"), QStringLiteral("12 34"));
    QTest::keyClicks(banco.trova<QLineEdit>("campo_posta_ambo"), QStringLiteral("2"));
    // click() toggles the box, so this helper must run on freshly opened screens, where both
    // wheels start unticked.
    banco.trova<QCheckBox>("check_ruota_Bari")->click();
    banco.trova<QCheckBox>("check_ruota_Roma")->click();
}

QString quote(BancoProva& banco) {
    return banco.trova<QLabel>("lbl_quote")->text();
}

QString esito(BancoProva& banco) {
    return banco.trova<QPlainTextEdit>("txt_esito")->toPlainText();
}

}  // namespace

// Each slot builds its own BancoProva from archivio_minimo, so no bet, screen or field value
// carries over from one slot to the next.
class TestSchedina : public QObject {
    Q_OBJECT

private slots:
    // The theme is applied once, before any slot opens a window.
    void initTestCase() { tema::applica(*qApp); }

    void griglia_e_numeri_scritti_insieme() {
        BancoProva banco(archivio_minimo);
        QVERIFY(apri(banco));
        auto* campo = banco.trova<QLineEdit>("campo_numeri");
        banco.trova<QPushButton>("numero_12")->click();
        banco.trova<QPushButton>("numero_7")->click();
        // A grid click appends the number in click order ("12 7", not sorted), and a second click
        // on a pressed number removes it.
        QCOMPARE(campo->text(), QStringLiteral("12 7"));
        banco.trova<QPushButton>("numero_12")->click();
        QCOMPARE(campo->text(), QStringLiteral("7"));
        // Text set directly, with a comma as separator, still drives the grid. 90 becomes pressed
        // and 7, no longer listed, is released.
        campo->setText(QStringLiteral("5, 90"));
        QVERIFY(banco.trova<QPushButton>("numero_90")->isChecked());
        QVERIFY(!banco.trova<QPushButton>("numero_7")->isChecked());

        // "Tutte" ticks the ten regional wheels, not Nazionale; one wheel less unticks it.
        banco.trova<QCheckBox>("check_tutte")->click();
        QVERIFY(banco.trova<QCheckBox>("check_ruota_Venezia")->isChecked());
        QVERIFY(!banco.trova<QCheckBox>("check_ruota_Nazionale")->isChecked());
        banco.trova<QCheckBox>("check_ruota_Roma")->click();
        QVERIFY(!banco.trova<QCheckBox>("check_tutte")->isChecked());
        banco.trova<QCheckBox>("check_ruota_Roma")->click();
        QVERIFY(banco.trova<QCheckBox>("check_tutte")->isChecked());
    }

    void quote_a_ogni_modifica() {
        BancoProva banco(archivio_minimo);
        QVERIFY(apri(banco));
        ambo_su_bari_e_roma(banco);
        // Expected return on 100 € played: each wheel wins 230 € net with chance 10/4.005. That
        // gives 2 × 230 × 0,002497 ≈ 1,1486 € per 2 € staked, which is 57,43 € per 100 €.
        QVERIFY2(quote(banco).contains(QStringLiteral("Costo del biglietto: 2,00 €")),
                 qPrintable(quote(banco)));
        // 10 of 4.005 pairs are drawn on a wheel: 1 - (3.995/4.005)² on two.
        QVERIFY2(
            quote(banco).contains(QStringLiteral("Ambo 2,00 €: vince il 0,50 %, rende 57,43 €")),
            qPrintable(quote(banco)));

        // Each row puts one bad value into one field and expects its reason in the odds label. The
        // reason only has to be contained in the label, which is why "due" is matched on "non"
        // alone.
        const struct {
            const char* campo;
            const char* testo;
            const char* motivo;
        } rifiuti[] = {
            {"campo_posta_ambo", "1,20", "non è un multiplo di 0,50"},
            {"campo_posta_ambo", "due", "non"},
            {"campo_posta_terno", "1", "il terno vuole almeno 3 numeri"},
            {"campo_numeri", "12 12", "il numero 12 è ripetuto"},
            {"campo_numeri", "12 91", "il numero 91 è fuori da 1-90"},
        };
        for (const auto& rifiuto : rifiuti) {
            auto* campo = banco.trova<QLineEdit>(rifiuto.campo);
            // The valid text is kept and put back after each row, so the next row starts from the
            // working ambo. The check after the loop confirms the cost line returns once the input
            // is valid again.
            const QString prima = campo->text();
            campo->setText(QString::fromUtf8(rifiuto.testo));
            QVERIFY2(quote(banco).contains(QString::fromUtf8(rifiuto.motivo)),
                     qPrintable(quote(banco)));
            campo->setText(prima);
        }
        QVERIFY(quote(banco).contains(QStringLiteral("Costo del biglietto: 2,00 €")));

        // The estratto on the first position: 55 per euro, net of the withholding.
        banco.trova<QLineEdit>("campo_posta_estratto")->setText(QStringLiteral("1"));
        banco.trova<QComboBox>("combo_posizione")->setCurrentIndex(1);
        // With 1 € on a single position the chance is 1 in 90. Net pay is 55 less the same 8 %
        // taken from the ambo (250 → 230), which is 50,60 €. So 50,60 / 90 per euro gives 56,22 €
        // per 100 €.
        QVERIFY2(quote(banco).contains(QStringLiteral("Estratto determinato 1,00 €")),
                 qPrintable(quote(banco)));
        QVERIFY2(quote(banco).contains(QStringLiteral("rende 56,22 € su 100 €")),
                 qPrintable(quote(banco)));
    }

    void verifica_su_una_data() {
        BancoProva banco(archivio_minimo);
        QVERIFY(apri(banco));
        ambo_su_bari_e_roma(banco);
        auto* data = banco.trova<QLineEdit>("campo_data_verifica");
        // The date field opens on the newest evening in the archive, the 7th, in GG/MM/AAAA form.
        QCOMPARE(data->text(), QStringLiteral("07/03/2026"));
        data->setText(QStringLiteral("05/03/2026"));
        banco.trova<QPushButton>("btn_verifica")->click();
        // 1 € on the ambo of each wheel: 250 € on Bari.
        QVERIFY2(esito(banco).contains(QStringLiteral("BARI: 12 34 01 02 03")),
                 qPrintable(esito(banco)));
        // Roma's 5th-of-March numbers (56 7 8 9 10) hold neither 12 nor 34, so the ticket total
        // equals Bari's single ambo.
        QVERIFY2(esito(banco).contains(
                     QStringLiteral("Ambo 12-34 su BARI → 250,00 € lordi, 230,00 € netti")),
                 qPrintable(esito(banco)));
        QVERIFY(esito(banco).contains(QStringLiteral("Vincita: 250,00 € lordi, 230,00 € netti")));

        data->setText(QStringLiteral("06/03/2026"));
        banco.trova<QPushButton>("btn_verifica")->click();
        QVERIFY2(esito(banco).contains(QStringLiteral("nessuna estrazione di Roma")),
                 qPrintable(esito(banco)));
        // 31 February is rejected as a date before any draw is looked up, so the result begins
        // with the message rather than containing it.
        data->setText(QStringLiteral("31/02/2026"));
        banco.trova<QPushButton>("btn_verifica")->click();
        QVERIFY(esito(banco).startsWith(QStringLiteral("Data non valida")));
    }

    void se_l_avessi_giocata() {
        BancoProva banco(archivio_minimo);
        QVERIFY(apri(banco));
        ambo_su_bari_e_roma(banco);
        banco.trova<QPushButton>("btn_storico")->click();
        // Two evenings with both wheels: an ambo on Bari, then one on Roma.
        QVERIFY2(esito(banco).startsWith(QStringLiteral(
                     "Se l'avessi giocata dal 05/03/2026 al 07/03/2026: 2 estrazioni")),
                 qPrintable(esito(banco)));
        // 4,00 € is 2 € on each of the two counted evenings. The winnings are two ambi of 250 €
        // gross, 230 € net each.
        QVERIFY2(esito(banco).contains(
                     QStringLiteral("Giocati 4,00 €, vinti 460,00 € netti (500,00 € lordi)")),
                 qPrintable(esito(banco)));
        QVERIFY(esito(banco).contains(QStringLiteral("  ambo 2 in 2 serate")));
        // The 6th is left out because Roma has no draw that evening.
        QVERIFY(esito(banco).contains(QStringLiteral("Non contata 1 serata")));
        banco.trova<QLineEdit>("campo_dal")->setText(QStringLiteral("06/03/2026"));
        banco.trova<QPushButton>("btn_storico")->click();
        // Starting the history on the 6th leaves only the 7th, and the count is then written in
        // the singular.
        QVERIFY2(esito(banco).contains(QStringLiteral(": 1 estrazione\n")),
                 qPrintable(esito(banco)));
    }

    // Booked from the screen after a yes, settled by the advancement, checked by the register
    // at the same amount; a no books nothing.
    void registrata_e_saldata_come_ogni_giocata() {
        BancoProva banco(archivio_minimo);
        QVERIFY(apri(banco));
        ambo_su_bari_e_roma(banco);
        // With 2 draws at 2 € each, the booking question reads "al più 4,00 €".
        banco.trova<QSpinBox>("spin_colpi")->setValue(2);
        banco.trova<QPushButton>("btn_registra")->click();
        QCOMPARE(banco.domande.size(), std::size_t{1});
        const Strategy72Engine motore(banco.db());
        QVERIFY(motore.elenca_giocate_crm(true).valore().empty());

        banco.risposta_alle_domande = true;
        banco.trova<QPushButton>("btn_registra")->click();
        QVERIFY2(banco.domande.back().testo.contains(
                     QStringLiteral("Estrazioni: 2 · primo colpo 2,00 € · al più 4,00 € in tutto")),
                 qPrintable(banco.domande.back().testo));
        // After the yes there is one open bet, named after the screen and the numbers played.
        const auto giocate = motore.elenca_giocate_crm(true);
        QVERIFY(giocate && giocate->size() == 1);
        QVERIFY(giocate->front().profilo == std::string("La Mia Schedina 12-34"));
        QVERIFY(banco.schermata<SchermataRegistro>());

        // 12 and 34 on Roma at the next evening: one ambo at 1 € on the wheel.
        const std::string oggi = data_locale_oggi();
        // Today's draw gives 12 and 34 only on Roma, so the bet should win on its first draw with
        // a single 1 € ambo.
        prova::scrivi_righe(banco.db(),
                            {{oggi, "Bari", {1, 2, 3, 4, 5}}, {oggi, "Roma", {12, 34, 3, 4, 5}}});
        // As an import or a typed draw does.
        LottoCacheManager().ricarica_cache(banco.db());
        // Open bets are advanced only after the cache is reloaded, so the new rows are seen.
        QVERIFY(motore.avanza_giocate_aperte());
        const auto saldata = motore.elenca_giocate_crm(true).valore().front();
        QVERIFY(saldata.stato == std::string("VINTA (Colpo 1)"));
        QVERIFY(saldata.incasso.has_value());
        QCOMPARE(*saldata.incasso, 230.0);
        // verifica_giocata recomputes the win for that date on its own, and it must agree with the
        // amount the advancement booked.
        const auto verifica = motore.verifica_giocata(saldata.id, oggi);
        QVERIFY2(verifica, verifica ? "" : verifica.errore().errore.c_str());
        QCOMPARE(verifica->vincita, *saldata.incasso);
    }
};

QTEST_MAIN(TestSchedina)
#include "test_schedina.moc"
