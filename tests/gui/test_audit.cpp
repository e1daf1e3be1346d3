// SPDX-License-Identifier: GPL-3.0-or-later
// The audit screen: one wheel, all wheels, a wheel without data, a failed run, and the chart
// kind read when the chart is drawn.

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QValueAxis>

#include <chrono>
#include <vector>

#include "banco_prova.h"
#include "base/tema.h"
#include "engine_lotto/statistiche/AuditMetodo.h"
#include "schermate/SchermataAudit.h"

using namespace quirenza;

namespace {

// Longest wait for one audit run, in milliseconds, used by every timed wait in these tests.
constexpr int ATTESA_AUDIT_MS = 30000;
// The status text the screen shows after a run that drew its chart.
const QString FATTO = QStringLiteral("✅ Grafico Generato con Successo!");

// Nazionale is too short to replay.
void archivio_audit(const std::string& db) {
    // 300 draws for each wheel, including Cagliari and Genova, and 80 for Nazionale.
    prova::OpzioniArchivio opzioni;
    opzioni.estrazioni_per_ruota = 300;
    opzioni.estrazioni_cagliari_genova = 300;
    opzioni.estrazioni_nazionale = 80;
    prova::scrivi_archivio_sintetico(db, opzioni);
}

// Fixture: a bench on the audit archive with the audit screen already open, plus helpers to pick
// options, start a run and read the results.
class Audit {
public:
    Audit() : banco(archivio_audit) { banco.app().mostra_audit_suggeritore(); }

    // When the text is not among the combo's items, it is added first. This lets a test pick
    // values the screen does not offer, such as "molti Colpi".
    void scegli(const char* menu, const QString& voce) {
        auto* combo = banco.trova<QComboBox>(menu);
        if (combo->findText(voce) < 0) combo->addItem(voce);
        combo->setCurrentText(voce);
    }
    void genera() { banco.trova<QPushButton>("btn_genera_grafico")->click(); }
    QString stato() { return banco.trova<QLabel>("lbl_status_audit")->text(); }
    QString report() { return banco.trova<QPlainTextEdit>("txt_out_audit")->toPlainText(); }
    QChartView* grafico() { return banco.trova<QChartView>("grafico_audit"); }
    // Title of the first vertical axis, or an empty string when the chart has no vertical axis.
    QString titolo_asse_y() {
        const auto assi = grafico()->chart()->axes(Qt::Vertical);
        return assi.isEmpty() ? QString() : assi.front()->titleText();
    }

    // The bench owns the application and the test database for the fixture's lifetime.
    BancoProva banco;
};

// The chart's x value of a day: its midnight (UTC) in milliseconds since 1970.
double ms_del_giorno(std::chrono::year_month_day giorno) {
    // The year, month and day go into a QDate at midnight UTC. For example, 1970-01-02 gives
    // 86400000.
    return static_cast<double>(
        QDateTime(QDate(static_cast<int>(giorno.year()), static_cast<int>(unsigned(giorno.month())),
                        static_cast<int>(unsigned(giorno.day()))),
                  QTime(0, 0), Qt::UTC)
            .toMSecsSinceEpoch());
}

// The horizontal axis is the cycles' calendar, from the first to the last point's day, and
// the line runs through the days of the curve, one point each.
void asse_delle_date(QChartView* vista, QXYSeries* linea,
                     const std::vector<std::chrono::year_month_day>& giorni) {
    // Exactly one horizontal axis, as a date axis with the "MM/yyyy" format.
    const auto assi = vista->chart()->axes(Qt::Horizontal);
    QCOMPARE(assi.size(), 1);
    auto* asse = qobject_cast<QDateTimeAxis*>(assi.front());
    QVERIFY(asse);
    QCOMPARE(asse->format(), QStringLiteral("MM/yyyy"));
    // At least three days are required, so the first, the last and the points between are all
    // compared.
    QVERIFY(giorni.size() > 2);
    // The axis ends sit exactly on the first and last days. The line has one point per day, in the
    // same order.
    QCOMPARE(double(asse->min().toMSecsSinceEpoch()), ms_del_giorno(giorni.front()));
    QCOMPARE(double(asse->max().toMSecsSinceEpoch()), ms_del_giorno(giorni.back()));
    QCOMPARE(linea->count(), int(giorni.size()));
    for (int i = 0; i < linea->count(); ++i)
        QCOMPARE(linea->at(i).x(), ms_del_giorno(giorni[std::size_t(i)]));
}

QString report_atteso(const std::string& db, RuotaAudit ruota, const char* colpi) {
    // The same audit with the chance comparison, run directly on the database. The result is empty
    // when it fails or gives no result.
    const auto esito = esegui_audit_con_caso(db, "Kinetic Momentum Rotation", ruota, colpi);
    return esito && esito.valore() ? QString::fromStdString(esito.valore()->testo) : QString();
}

}  // namespace

class TestAudit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { tema::applica(*qApp); }

    // The defaults before any run: the ready message, the default profile, 12 wheel choices, "3
    // Colpi" and the equity chart. The title must not contain "1871", and there is no chart yet.
    void schermata_iniziale() {
        Audit audit;
        QCOMPARE(audit.stato(),
                 QStringLiteral("Pronto. L'analisi grafica può richiedere alcuni secondi."));
        QCOMPARE(audit.banco.trova<QComboBox>("combo_profilo_audit")->currentText(),
                 QStringLiteral("Kinetic Momentum Rotation"));
        QCOMPARE(audit.banco.trova<QComboBox>("combo_ruota_audit")->count(), 12);
        QCOMPARE(audit.banco.trova<QComboBox>("combo_colpi_audit")->currentText(),
                 QStringLiteral("3 Colpi"));
        QCOMPARE(audit.banco.trova<QComboBox>("var_tipo_grafico")->currentText(),
                 QStringLiteral("Equity Line (€)"));
        QVERIFY(audit.banco.trova<QLabel>("lbl_titolo_audit")
                    ->text()
                    .startsWith(QStringLiteral("🔍 AUDIT GLOBALE & STASI CHARTS (")));
        QVERIFY(!audit.banco.trova<QLabel>("lbl_titolo_audit")
                     ->text()
                     .contains(QStringLiteral("1871")));
        QVERIFY(!audit.grafico());
    }

    void una_ruota_disegna_la_linea_di_equity() {
        Audit audit;
        audit.scegli("combo_ruota_audit", QStringLiteral("Milano"));
        audit.scegli("combo_colpi_audit", QStringLiteral("4 Colpi"));
        audit.genera();
        // The run is asynchronous. Straight after the click, the waiting message and the progress
        // bar are already shown, and the bar hides again on success.
        QCOMPARE(audit.stato(),
                 QStringLiteral("⏳ Simulazione in corso (Elaborazione dati storici 1871-Oggi)..."));
        QVERIFY(!audit.banco.trova<QProgressBar>("pbar_audit")->isHidden());
        QTRY_COMPARE_WITH_TIMEOUT(audit.stato(), FATTO, ATTESA_AUDIT_MS);
        QVERIFY(audit.banco.trova<QProgressBar>("pbar_audit")->isHidden());

        // Every report line fits the box: none wraps, none needs scrolling sideways.
        auto* box = audit.banco.trova<QPlainTextEdit>("txt_out_audit");
        for (const QString& riga : audit.report().split(u'\n')) {
            // A line wider than the viewport would wrap or need a horizontal scroll bar.
            QVERIFY2(box->fontMetrics().horizontalAdvance(riga) <= box->viewport()->width(),
                     qPrintable(riga));
        }

        // The screen's report has to equal, character for character, the one computed directly for
        // Milano and "4 Colpi".
        const QString atteso = report_atteso(audit.banco.db(), Ruota::di("Milano"), "4 Colpi");
        QVERIFY(atteso.startsWith(QStringLiteral("📊 REPORT AUDIT QUANTITATIVO - MILANO\n")));
        QVERIFY(atteso.contains(QStringLiteral("🎲 CONFRONTO COL CASO (200 prove, seme 1)")));
        QCOMPARE(audit.report(), atteso);
        QVERIFY(audit.grafico());
        const QString titolo = audit.grafico()->chart()->title();
        QVERIFY2(titolo.startsWith(QStringLiteral("Equity Line (Milano)<br>Max Stasi: ")),
                 qPrintable(titolo));
        // The title ends with the verdict the report gives.
        const QString esito = atteso.section(QStringLiteral("• Esito:         "), 1).trimmed();
        QVERIFY(!esito.isEmpty());
        QVERIFY2(titolo.endsWith(QStringLiteral(" - ") + esito), qPrintable(titolo));
        QCOMPARE(audit.titolo_asse_y(), QStringLiteral("Utile Netto €"));
        const auto serie = audit.grafico()->chart()->series();
        QCOMPARE(serie.size(), 4);  // chance's band behind, green area, red area, line
        auto* fascia = qobject_cast<QAreaSeries*>(serie[0]);
        // The band's two edges have the same number of points, and at each point the lower edge is
        // not above the upper one.
        QCOMPARE(fascia->objectName(), QStringLiteral("fascia_caso"));
        QVERIFY(fascia->upperSeries()->count() > 1);
        QCOMPARE(fascia->upperSeries()->count(), fascia->lowerSeries()->count());
        for (int i = 0; i < fascia->upperSeries()->count(); ++i)
            QVERIFY(fascia->lowerSeries()->at(i).y() <= fascia->upperSeries()->at(i).y());
        // Fixed colours: green for the gain area, red for the loss area, and green for the line.
        QCOMPARE(qobject_cast<QAreaSeries*>(serie[1])->brush().color().name(),
                 QStringLiteral("#10b981"));
        QCOMPARE(qobject_cast<QAreaSeries*>(serie[2])->brush().color().name(),
                 QStringLiteral("#ef4444"));
        QCOMPARE(qobject_cast<QLineSeries*>(serie[3])->pen().color().name(),
                 QStringLiteral("#10b981"));

        // The audit without the chance comparison gives the equity dates that the line and axis
        // are checked against.
        const auto milano = esegui_audit_metodo(audit.banco.db(), "Kinetic Momentum Rotation",
                                                Ruota::di("Milano"), "4");
        QVERIFY(milano && milano.valore());
        auto* linea = qobject_cast<QLineSeries*>(serie[3]);
        asse_delle_date(audit.grafico(), linea, milano.valore()->aggregato.date_equity);
        // Chance's band stands on the same days as the method's line.
        for (auto* lato : {fascia->upperSeries(), fascia->lowerSeries()}) {
            QCOMPARE(lato->count(), linea->count());
            for (int i = 0; i < linea->count(); ++i)
                QCOMPARE(lato->at(i).x(), linea->at(i).x());
        }
    }

    void tutte_le_ruote_con_le_stasi() {
        Audit audit;
        audit.scegli("var_tipo_grafico", QStringLiteral("Stasi Colpi Consecutivi"));
        audit.genera();
        QTRY_COMPARE_WITH_TIMEOUT(audit.stato(), FATTO, ATTESA_AUDIT_MS);
        // std::nullopt as the wheel asks for all wheels, and the report must match that run.
        QCOMPARE(audit.report(), report_atteso(audit.banco.db(), std::nullopt, "3 Colpi"));
        QVERIFY(audit.report().startsWith(
            QStringLiteral("📊 REPORT AUDIT QUANTITATIVO - TUTTE LE RUOTE\n")));
        const QString titolo = audit.grafico()->chart()->title();
        QVERIFY2(titolo.startsWith(QStringLiteral("Stasi (Tutte le Ruote)<br>Peak: ")),
                 qPrintable(titolo));
        QCOMPARE(audit.titolo_asse_y(), QStringLiteral("Stasi (Colpi)"));
        // The stasis chart has two series. The second one is the line checked against the stasis
        // dates.
        QCOMPARE(audit.grafico()->chart()->series().size(), 2);

        // The axis reaches the peak the title reports.
        const auto esito = esegui_audit_metodo(audit.banco.db(), "Kinetic Momentum Rotation",
                                               std::nullopt, "3 Colpi");
        QVERIFY(esito && esito.valore());
        // The peak stasis from the direct run must appear in the title, and the vertical axis must
        // reach at least that value.
        const int picco = esito.valore()->aggregato.max_stasi;
        QVERIFY(picco > 0);
        QVERIFY(titolo.contains(QStringLiteral("Peak: %1 Colpi").arg(picco)));
        const auto* asse =
            qobject_cast<QValueAxis*>(audit.grafico()->chart()->axes(Qt::Vertical).front());
        QVERIFY(asse);
        QVERIFY2(asse->max() >= picco, qPrintable(QString::number(asse->max())));
        asse_delle_date(audit.grafico(),
                        qobject_cast<QLineSeries*>(audit.grafico()->chart()->series()[1]),
                        esito.valore()->aggregato.date_stasi);
    }

    void ruota_senza_dati_lascia_il_grafico_precedente() {
        Audit audit;
        audit.scegli("combo_ruota_audit", QStringLiteral("Bari"));
        audit.genera();
        QTRY_COMPARE_WITH_TIMEOUT(audit.stato(), FATTO, ATTESA_AUDIT_MS);
        // The QPointer becomes null if the earlier chart view is deleted. It is still set
        // afterwards, and it is still the view the screen shows.
        QPointer<QChartView> precedente = audit.grafico();

        audit.scegli("combo_ruota_audit", QStringLiteral("Nazionale"));
        audit.genera();
        QTRY_COMPARE_WITH_TIMEOUT(audit.stato(),
                                  QStringLiteral("❌ Nessun dato generato. Controlla il database."),
                                  ATTESA_AUDIT_MS);
        // Nazionale's run ends with the no-data message and an empty report.
        QCOMPARE(audit.report(), QString());
        QVERIFY(precedente);
        QCOMPARE(audit.grafico(), precedente.data());
    }

    void colpi_illeggibili_riportati_come_errore() {
        Audit audit;
        // A shot count that cannot be read ends in the error status. The report starts with a
        // newline and the error, and it quotes the text it could not read.
        audit.scegli("combo_colpi_audit", QStringLiteral("molti Colpi"));
        audit.genera();
        QTRY_VERIFY_WITH_TIMEOUT(
            audit.stato().startsWith(QStringLiteral("❌ Errore durante il calcolo: ")),
            ATTESA_AUDIT_MS);
        QVERIFY(audit.report().startsWith(QStringLiteral("\n❌ ERRORE: ")));
        QVERIFY(audit.report().contains(QStringLiteral("molti Colpi")));
    }

    void tipo_di_grafico_letto_al_disegno() {
        Audit audit;
        audit.scegli("combo_ruota_audit", QStringLiteral("Roma"));
        audit.genera();
        // Changed before the worker's result can be delivered.
        audit.scegli("var_tipo_grafico", QStringLiteral("Stasi Colpi Consecutivi"));
        QTRY_COMPARE_WITH_TIMEOUT(audit.stato(), FATTO, ATTESA_AUDIT_MS);
        QVERIFY(audit.grafico()->chart()->title().startsWith(QStringLiteral("Stasi (Roma)")));
    }
};

QTEST_MAIN(TestAudit)
#include "test_audit.moc"
