// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermate/SchermataAudit.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/stato_schermate.h"
#include "base/tema.h"
#include "elementi/archivio_da_riempire.h"
#include "elementi/colori.h"
#include "elementi/elementi_schermata.h"
#include "elementi/scelte_ricordate.h"
#include "engine_lotto/archivio/riepilogo_archivio.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "engine_lotto/strategia/figure_metodo.h"
#include "engine_lotto/testo_colpi.h"

using namespace quirenza;
using elementi::testo_qt;

namespace {

// The Stop Loss menu offers 1 to this many colpi, one entry per count, each built with
// testo_colpi.
constexpr int COLPI_MASSIMI_MENU = 10;
// Text of the equity entry in the chart menu. render_grafico_main_thread picks the stasis chart
// only when the current entry contains the word "Stasi", so any other entry falls to equity.
const QString EQUITY = QStringLiteral("Equity Line (€)");
const QString STASI = QStringLiteral("Stasi Colpi Consecutivi");

using colori::AMBRA;
using colori::BIANCO;
using colori::ROSSO;
using colori::VERDE;
// A reference to the shared grey, not a copy of it. The chance band's fill and its dotted outline
// both take their colour from it.
const QColor& GRIGIO_CASO = colori::GRIGIO;
// Alpha of the green, red and amber areas under the curves. The chance band uses the lower
// OPACITA_FASCIA so that the method's areas stay readable over it.
constexpr double OPACITA_AREA = 0.35;
constexpr double OPACITA_FASCIA = 0.22;
// Turns a day count into the time axis's milliseconds: day 2 becomes 172,800,000 ms. One day is
// also the narrowest span asse_orizzontale allows a date axis.
constexpr double MS_AL_GIORNO = 86'400'000.0;
// Few enough month labels that they never crowd, on a window 1280 pixels wide as well.
constexpr int TACCHE_DATE = 6;
// Tick labels show only the month and the year, without the day.
const QString FORMATO_DATE = QStringLiteral("MM/yyyy");

// Builds a named, fixed-size menu holding `voci`. `iniziale` becomes current only if it matches an
// entry; otherwise the first entry added stays current.
QComboBox* menu_scelte(const QStringList& voci, const QString& iniziale, int larghezza,
                       const char* nome) {
    auto* menu = elementi::con_nome(new QComboBox, QString::fromLatin1(nome));
    menu->addItems(voci);
    menu->setCurrentText(iniziale);
    // Wider than asked only where the font needs it for the longest entry.
    menu->setMinimumWidth(larghezza);
    // A fixed policy leaves a wider window's spare room to the bar's stretch rather than to the
    // menus.
    menu->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return menu;
}

// Adds a widget to the control bar with its own space on the left and right.
void aggiungi_comando(QHBoxLayout* barra, QWidget* widget, int sinistra, int destra) {
    barra->addSpacing(sinistra);
    barra->addWidget(widget);
    barra->addSpacing(destra);
}

QColor trasparente(QColor colore) {
    // The colour is taken by value, so the caller's colour keeps its own alpha.
    colore.setAlphaF(OPACITA_AREA);
    return colore;
}

// Adds one point per entry, in input order; an empty vector gives an empty series.
QLineSeries* serie(const std::vector<PuntoGrafico>& punti) {
    auto* linea = new QLineSeries;
    for (const auto& punto : punti)
        linea->append(punto.x, punto.y);
    return linea;
}

// A flat line at y = 0 over the same x values as `punti`. It serves as one edge of an area, so
// that the area fills down or up to zero.
QLineSeries* linea_dello_zero(const std::vector<PuntoGrafico>& punti) {
    auto* zero = new QLineSeries;
    for (const auto& punto : punti)
        zero->append(punto.x, 0.0);
    return zero;
}

// An area between `superiore` and `inferiore` filled with `colore`, without an outline.
QAreaSeries* area(QLineSeries* superiore, QLineSeries* inferiore, const QColor& colore) {
    auto* risultato = new QAreaSeries(superiore, inferiore);
    risultato->setBrush(trasparente(colore));
    risultato->setPen(Qt::NoPen);
    return risultato;
}

// Draws the line that lies over the areas. `spessore` is the pen width: 1.8 for equity and 1.5 for
// stasis.
QLineSeries* linea(const std::vector<PuntoGrafico>& punti, const QColor& colore, double spessore) {
    auto* risultato = serie(punti);
    QPen penna(colore);
    penna.setWidthF(spessore);
    risultato->setPen(penna);
    return risultato;
}

// Pairs x values and y values index by index and stops at the shorter vector. For example, 5 x
// values with 3 y values give 3 points, so a mismatch drops the tail instead of reading past
// either end.
std::vector<PuntoGrafico> punti_di(const std::vector<double>& x,
                                   const std::vector<double>& valori) {
    std::vector<PuntoGrafico> punti;
    for (std::size_t i = 0; i < std::min(x.size(), valori.size()); ++i)
        punti.push_back({x[i], valori[i]});
    return punti;
}

// A curve's x values in the chart's units: milliseconds since 1970 on a time axis.
std::vector<double> ascisse_grafico(const AsseCurva& asse) {
    // Works on a copy, so the curve's own x values stay untouched. Values that are not days are
    // returned as they are and used as positions.
    std::vector<double> x = asse.x;
    if (asse.in_giorni) {
        for (double& valore : x)
            valore *= MS_AL_GIORNO;
    }
    return x;
}

// The chart's title on two lines, the kind and the figures: on one line the chart beside the
// report in the narrowest window would cut it short.
QString titolo_su_due_righe(const QString& tipo, const QString& dettaglio) {
    // Both parts are HTML-escaped because the title is rich text joined by <br>. Without escaping,
    // a "<" or "&" in a wheel name or figure would be read as markup.
    return tipo.toHtmlEscaped() + QStringLiteral("<br>") + dettaglio.toHtmlEscaped();
}

void stile_asse(QAbstractAxis* asse, const QString& titolo) {
    asse->setLabelsColor(BIANCO);
    asse->setLabelsFont(tema::carattere(12));
    asse->setLinePen(QPen(colori::LINEA_ASSI));
    QPen griglia(colori::GRIGLIA_ASSI);
    griglia.setStyle(Qt::DashLine);
    griglia.setWidthF(0.5);
    asse->setGridLinePen(griglia);
    asse->setTitleText(titolo);
    asse->setTitleBrush(BIANCO);
}

// The cycles' months from `primo` to `ultimo` (milliseconds since 1970), or their positions
// when the archive's dates are not all calendar days.
QAbstractAxis* asse_orizzontale(bool in_date, double primo, double ultimo) {
    if (in_date) {
        auto* date = new QDateTimeAxis;
        stile_asse(date, {});
        date->setFormat(FORMATO_DATE);
        date->setTickCount(TACCHE_DATE);
        // Both ends are read in UTC so that the month ticks do not shift with the local time zone.
        // The end is at least one day after the start: a single cycle at t ms gives the range t to
        // t + 86,400,000 instead of an empty span.
        date->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(primo), Qt::UTC),
                       QDateTime::fromMSecsSinceEpoch(
                           static_cast<qint64>(std::max(ultimo, primo + MS_AL_GIORNO)), Qt::UTC));
        return date;
    }
    auto* posizioni = new QValueAxis;
    stile_asse(posizioni, {});
    // Positions start at 0 and end no lower than 1, so a lone point at 0 still gets a range.
    posizioni->setRange(0.0, std::max(ultimo, 1.0));
    posizioni->setLabelFormat(QStringLiteral("%.0f"));
    return posizioni;
}

// Axes fitted to the values, zero always in view.
void imposta_assi(QChart* grafico, const std::vector<PuntoGrafico>& punti, bool in_date,
                  const QString& titolo_y) {
    // Both bounds start at zero, so the range always reaches it: values 5 and 12 give 0..12, and
    // values -3 and -1 give -3..0.
    double minimo = 0.0;
    double massimo = 0.0;
    for (const auto& punto : punti) {
        minimo = std::min(minimo, punto.y);
        massimo = std::max(massimo, punto.y);
    }
    // The bounds can only meet at zero, when every value is 0 or there are no points. The range
    // 0..1 then keeps the axis from collapsing.
    if (minimo == massimo) massimo = 1.0;
    // On an empty vector both iterators are end() and must not be read. The check on the next line
    // picks a plain 0..1 positions axis before either is touched.
    const auto [primo, ultimo] = std::ranges::minmax_element(
        punti, [](const PuntoGrafico& a, const PuntoGrafico& b) { return a.x < b.x; });
    auto* asse_x = punti.empty() ? asse_orizzontale(false, 0.0, 1.0)
                                 : asse_orizzontale(in_date, primo->x, ultimo->x);
    auto* asse_y = new QValueAxis;
    stile_asse(asse_y, titolo_y);
    asse_y->setLabelFormat(QStringLiteral("%.0f"));
    asse_y->setRange(minimo, massimo);
    // Widens the range to round tick values, so zero and the extremes stay in view.
    asse_y->applyNiceNumbers();
    grafico->addAxis(asse_x, Qt::AlignBottom);
    grafico->addAxis(asse_y, Qt::AlignLeft);
    // Attaches both axes to every series already in the chart. The caller must therefore add all
    // its series before calling.
    for (auto* s : grafico->series()) {
        s->attachAxis(asse_x);
        s->attachAxis(asse_y);
    }
}

// Chance's 5th-95th band of the equity, drawn first so that the method's curve lies on top.
void disegna_fascia_caso(QChart* grafico, const BaselineCaso& caso,
                         std::vector<PuntoGrafico>& punti_assi) {
    // The band has its own dates, and they are turned into chart x values the same way as the
    // method's curve.
    const std::vector<double> x = ascisse_grafico(ascisse_curva(caso.date_caso));
    const auto alti = punti_di(x, caso.equity_caso_p95);
    const auto bassi = punti_di(x, caso.equity_caso_p5);
    // The upper edge is the 95th percentile and the lower edge the 5th. Each is paired with x by
    // punti_di, so a percentile vector shorter than the dates shortens that edge.
    auto* fascia = new QAreaSeries(serie(alti), serie(bassi));
    fascia->setObjectName(QStringLiteral("fascia_caso"));
    QColor colore = GRIGIO_CASO;
    colore.setAlphaF(OPACITA_FASCIA);
    fascia->setBrush(colore);
    fascia->setPen(QPen(GRIGIO_CASO, 0.8, Qt::DotLine));
    grafico->addSeries(fascia);
    // Both edges join the points the axes are fitted to, so the band is never cut off where it
    // reaches beyond the method's curve.
    punti_assi.insert(punti_assi.end(), alti.begin(), alti.end());
    punti_assi.insert(punti_assi.end(), bassi.begin(), bassi.end());
}

void disegna_equity(QChart* grafico, const AggregatoAudit& aggregato,
                    const std::optional<BaselineCaso>& caso) {
    const AsseCurva asse = ascisse_curva(aggregato.date_equity);
    const std::vector<double> x = ascisse_grafico(asse);
    const std::vector<double>& curva = aggregato.equity_curve;
    // The points the axes must cover start as the curve itself; the band, when drawn, adds its two
    // edges.
    std::vector<PuntoGrafico> punti_assi = punti_di(x, curva);
    // No band is drawn without a baseline, nor with a baseline that has no 5th-percentile values.
    if (caso && !caso->equity_caso_p5.empty()) disegna_fascia_caso(grafico, *caso, punti_assi);
    const AreeEquity aree = aree_equity(x, curva);
    // Above zero, the green area lies between the positive part and the zero line; below zero, the
    // red area lies between the zero line and the negative part. Both come after the band and
    // before the line.
    grafico->addSeries(area(serie(aree.positiva), linea_dello_zero(aree.positiva), VERDE));
    grafico->addSeries(area(linea_dello_zero(aree.negativa), serie(aree.negativa), ROSSO));
    // Added last, so the curve is drawn over the band and both areas.
    grafico->addSeries(linea(punti_di(x, curva), VERDE, 1.8));
    // Dates are used on the horizontal axis only when ascisse_curva reported the curve's x values
    // in days.
    imposta_assi(grafico, punti_assi, asse.in_giorni, QStringLiteral("Utile Netto €"));
}

// The curve's highest point is the longest streak the title reports.
void disegna_stasi(QChart* grafico, const AggregatoAudit& aggregato) {
    const AsseCurva asse = ascisse_curva(aggregato.date_stasi);
    std::vector<double> x = ascisse_grafico(asse);
    std::vector<double> valori(aggregato.stasi_curve.begin(), aggregato.stasi_curve.end());
    // A missing curve, or dates that do not match the values one for one, is drawn as a single
    // point at (0, 0), so the chart still gets axes.
    if (valori.empty() || x.size() != valori.size()) {
        x = {0.0};
        valori = {0.0};
    }
    const auto punti = punti_di(x, valori);
    grafico->addSeries(area(serie(punti), linea_dello_zero(punti), AMBRA));
    grafico->addSeries(linea(punti, AMBRA, 1.5));
    // An empty curve gets a positions axis even when the asse is in days, since its only point
    // sits at x = 0.
    imposta_assi(grafico, punti, asse.in_giorni && !aggregato.stasi_curve.empty(),
                 QStringLiteral("Stasi (Colpi)"));
}

QString avviso_archivio_corto() {
    return QStringLiteral(
        "⚠️ Archivio vuoto o troppo corto: come riempirlo è scritto nel resoconto.");
}

}  // namespace

SchermataAudit::SchermataAudit(ContestoSchermata& app, QWidget* genitore)
    : SchedaSchermata(app, genitore) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The title carries the archive summary, read from the database when the screen is built.
    auto* titolo = tema::etichetta(
        QStringLiteral("🔍 AUDIT GLOBALE & STASI CHARTS (%1)")
            .arg(testo_qt(testo_riepilogo_archivio(riepilogo_archivio(app_.db_path())))),
        18, true);
    titolo->setObjectName(QStringLiteral("lbl_titolo_audit"));
    titolo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tema::aggiungi(layout, titolo, {15, 10, 15, 10});
    tema::aggiungi(layout, costruisci_barra_comandi(), {15, 5, 15, 5});

    lbl_status_audit = elementi::con_nome(
        tema::etichetta(QStringLiteral("Pronto. L'analisi grafica può richiedere alcuni secondi."),
                        12, false),
        QStringLiteral("lbl_status_audit"));
    pbar_audit = elementi::con_nome(new QProgressBar, QStringLiteral("pbar_audit"));
    pbar_audit->setRange(0, 0);  // the backtests report no steps: a busy bar
    pbar_audit->setFixedHeight(6);
    pbar_audit->setTextVisible(false);
    pbar_audit->hide();
    auto* stato = new QHBoxLayout;
    stato->setSpacing(10);
    lbl_status_audit->setWordWrap(true);  // a long reason must not widen the screen
    stato->addWidget(lbl_status_audit, 1);
    stato->addWidget(pbar_audit, 1);
    auto* riga_stato = new QWidget;
    riga_stato->setLayout(stato);
    stato->setContentsMargins(0, 0, 0, 0);
    tema::aggiungi(layout, riga_stato, {20, 5, 15, 5});
    tema::aggiungi(layout, costruisci_area_contenuto(), {15, 10, 15, 10}, 1);
    // When the archive must first be filled, the report box gets that notice and the status line
    // gets the warning. No remembered report is drawn in that case.
    if (elementi::annuncia_archivio_da_riempire(txt_out_audit, app_.db_path())) {
        lbl_status_audit->setText(avviso_archivio_corto());
        return;
    }
    const StatoSchermate::Audit& ricordato = app_.stato_schermate().audit;
    // A report kept from an earlier run is drawn again with its wheel name, so a rebuilt screen
    // shows the last chart without a new run.
    if (ricordato.report) render_grafico_main_thread(*ricordato.report, ricordato.ruota_report);
}

QWidget* SchermataAudit::costruisci_barra_comandi() {
    // Choices on one row, the chart and its button on the next: one row of all of them does
    // not fit the narrowest window.
    auto* barra = tema::riquadro(tema::Sfondo::Riquadro);
    auto* righe = new QVBoxLayout(barra);
    righe->setContentsMargins(0, 10, 0, 10);
    righe->setSpacing(8);
    auto* riga = new QHBoxLayout;
    auto* riga_grafico = new QHBoxLayout;
    // Both rows join the outer column in this order: the choices above, the chart kind and its
    // button below.
    for (auto* una : {riga, riga_grafico}) {
        una->setSpacing(0);
        righe->addLayout(una);
    }

    QStringList profili;
    for (const auto profilo : PROFILI_BENCHMARK)
        profili << testo_qt(profilo);
    // "All wheels" comes first, so it is the initial choice.
    QStringList ruote{testo_qt(TUTTE_LE_RUOTE)};
    for (const auto ruota : RUOTE)
        ruote << testo_qt(ruota);
    QStringList colpi;
    for (int n = 1; n <= COLPI_MASSIMI_MENU; ++n)
        colpi << testo_qt(testo_colpi(n));

    combo_profilo_audit = menu_scelte(profili, profili.front(), 230, "combo_profilo_audit");
    combo_ruota_audit = menu_scelte(ruote, ruote.front(), 140, "combo_ruota_audit");
    // The Stop Loss starts at three colpi when that text matches an entry built with testo_colpi;
    // otherwise the first entry stays.
    combo_colpi_audit = menu_scelte(colpi, QStringLiteral("3 Colpi"), 90, "combo_colpi_audit");
    var_tipo_grafico = menu_scelte({EQUITY, STASI}, EQUITY, 160, "var_tipo_grafico");
    StatoSchermate::Audit& stato = app_.stato_schermate().audit;
    // ricorda_scelta gets each menu together with its field of the kept audit state.
    elementi::ricorda_scelta(combo_profilo_audit, stato.profilo);
    elementi::ricorda_scelta(combo_ruota_audit, stato.ruota);
    elementi::ricorda_scelta(combo_colpi_audit, stato.colpi);
    elementi::ricorda_scelta(var_tipo_grafico, stato.grafico);

    aggiungi_comando(riga, elementi::etichetta_a_destra(QStringLiteral("Strategia:")), 10, 5);
    aggiungi_comando(riga, combo_profilo_audit, 5, 5);
    aggiungi_comando(riga, elementi::etichetta_a_destra(QStringLiteral("Ruota:")), 10, 5);
    aggiungi_comando(riga, combo_ruota_audit, 5, 5);
    aggiungi_comando(riga, elementi::etichetta_a_destra(QStringLiteral("Stop Loss:")), 10, 5);
    aggiungi_comando(riga, combo_colpi_audit, 5, 5);
    // The stretch after the last control keeps the row packed to the left.
    riga->addStretch(1);
    aggiungi_comando(riga_grafico, elementi::etichetta_a_destra(QStringLiteral("Grafico:")), 10, 5);
    aggiungi_comando(riga_grafico, var_tipo_grafico, 5, 5);
    auto* genera = tema::pulsante(QStringLiteral("🚀 Genera Grafico"), tema::Tinta::Indaco);
    genera->setObjectName(QStringLiteral("btn_genera_grafico"));
    // Each click reads the menus again through genera_grafico.
    connect(genera, &QPushButton::clicked, this, &SchermataAudit::genera_grafico);
    aggiungi_comando(riga_grafico, genera, 15, 15);
    riga_grafico->addStretch(1);
    return barra;
}

QWidget* SchermataAudit::costruisci_area_contenuto() {
    auto* area_contenuto = tema::riquadro(tema::Sfondo::Trasparente);
    auto* riga = new QHBoxLayout(area_contenuto);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(10);
    // The chart frame takes the stretch, so it gets all the width the fixed-width report box
    // leaves.
    plot_frame =
        elementi::con_nome(tema::riquadro(tema::Sfondo::Sezione), QStringLiteral("plot_frame"));
    auto* interno = new QVBoxLayout(plot_frame);
    interno->setContentsMargins(5, 5, 5, 5);
    riga->addWidget(plot_frame, 1);
    txt_out_audit =
        elementi::con_nome(tema::casella_testo_monospazio(13), QStringLiteral("txt_out_audit"));
    // Wide enough for the report's longest line (the profile's full name after its label), so
    // that no line wraps.
    const QString riga_piu_lunga = QStringLiteral("• ") + QString(15, u' ') +
                                   QStringLiteral("TDA Vietoris-Rips Persistence") +
                                   QStringLiteral("  ");
    // The width is that line's advance in the box's font, plus the vertical scroll bar's width,
    // plus 12 pixels on each side (24 in all).
    txt_out_audit->setFixedWidth(txt_out_audit->fontMetrics().horizontalAdvance(riga_piu_lunga) +
                                 txt_out_audit->verticalScrollBar()->sizeHint().width() + 2 * 12);
    riga->addWidget(txt_out_audit);
    return area_contenuto;
}

void SchermataAudit::genera_grafico() {
    // The wheel comes from ruota_o_tutte; the profile and the stop loss are passed as their menu
    // text.
    esegui_audit_grafico_thread(combo_profilo_audit->currentText(),
                                elementi::ruota_o_tutte(combo_ruota_audit),
                                combo_colpi_audit->currentText());
}

void SchermataAudit::esegui_audit_grafico_thread(const QString& profilo_esteso, RuotaAudit ruota,
                                                 const QString& colpi_str) {
    // The box is emptied at the start, so this run's report is not appended after the previous
    // one.
    txt_out_audit->clear();
    pbar_audit->show();
    lbl_status_audit->setText(
        QStringLiteral("⏳ Simulazione in corso (Elaborazione dati storici 1871-Oggi)..."));
    // The chance baseline reports its runs; only every tenth reaches the status line.
    const auto posta = canale_.posta_da_lavoratore();
    // This callback runs inside the worker, and only the posted call touches the label. With 25
    // runs the label changes at 10, 20 and 25: the multiples of ten and the last run.
    const auto avanzamento = [this, posta](int fatte, int totale) {
        if (fatte % 10 != 0 && fatte != totale) return;
        posta([this, fatte, totale] {
            lbl_status_audit->setText(
                QStringLiteral("⏳ Confronto col caso: %1 prove su %2...").arg(fatte).arg(totale));
        });
    };
    // The worker gets copies of the path, profile and stop loss as std::string, never the widgets.
    // The wheel's name is captured at this press for the result handler.
    canale_.avvia_ultima(
        [db_path = app_.db_path(), profilo = profilo_esteso.toStdString(), ruota,
         colpi = colpi_str.toStdString(), avanzamento] {
            // PROVE_CASO_PREDEFINITE sets how many chance runs the baseline makes.
            return esegui_audit_con_caso(db_path, profilo, ruota, colpi, PROVE_CASO_PREDEFINITE,
                                         avanzamento);
        },
        [this, nome = testo_qt(nome_ruota_audit(ruota))](const EsitoAudit& esito) {
            ricevi_audit(nome, esito);
        });
}

void SchermataAudit::ricevi_audit(const QString& ruota_str, const EsitoAudit& esito) {
    pbar_audit->hide();
    // An archive too short says so, and how to fill it, instead of a failure.
    if ((!esito || !esito.valore()) && !statistiche_calcolabili(app_.db_path())) {
        lbl_status_audit->setText(avviso_archivio_corto());
        txt_out_audit->setPlainText(testo_qt(NESSUNA_STATISTICA));
        return;
    }
    // Any other failure keeps what the box holds and appends the error after it.
    if (!esito) {
        const QString messaggio = testo_qt(esito.errore().errore);
        lbl_status_audit->setText(QStringLiteral("❌ Errore durante il calcolo: ") + messaggio);
        txt_out_audit->moveCursor(QTextCursor::End);
        txt_out_audit->insertPlainText(QStringLiteral("\n❌ ERRORE: ") + messaggio +
                                       QStringLiteral("\n"));
        return;
    }
    // An empty report on a usable archive only sets the status; the box stays as it was cleared at
    // the start of the run.
    if (!esito.valore()) {
        lbl_status_audit->setText(QStringLiteral("❌ Nessun dato generato. Controlla il database."));
        return;
    }
    StatoSchermate::Audit& stato = app_.stato_schermate().audit;
    // Kept before drawing, so that the constructor can draw it again later.
    stato.report = *esito.valore();
    stato.ruota_report = ruota_str;
    render_grafico_main_thread(*stato.report, ruota_str);
}

void SchermataAudit::render_grafico_main_thread(const ReportAudit& report,
                                                const QString& ruota_str) {
    // Deletes the previous chart view. Qt takes a deleted widget out of its layout, so the new
    // view does not sit beside the old one.
    for (QWidget* vecchio :
         plot_frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete vecchio;
    txt_out_audit->moveCursor(QTextCursor::End);
    // Appended at the end of the box; after a run the box was cleared, so it holds just this
    // report.
    txt_out_audit->insertPlainText(testo_qt(report.testo));
    lbl_status_audit->setText(QStringLiteral("✅ Grafico Generato con Successo!"));

    auto* grafico = new QChart;
    grafico->setBackgroundBrush(colori::SFONDO_GRAFICO);
    grafico->setBackgroundRoundness(0);
    grafico->setPlotAreaBackgroundBrush(colori::SFONDO_AREA_GRAFICO);
    grafico->setPlotAreaBackgroundVisible(true);
    grafico->legend()->hide();
    // Axis labels in the Italian way: 12.500 with the thousands point.
    grafico->setLocalizeNumbers(true);
    grafico->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    grafico->setTitleBrush(BIANCO);
    QFont carattere_titolo = tema::carattere(14, true);
    grafico->setTitleFont(carattere_titolo);
    grafico->setMargins(QMargins(4, 4, 4, 4));

    // The peak is the longest streak's text followed by its wheel in brackets; both titles use it.
    const QString picco =
        QStringLiteral("%1 (%2)").arg(testo_qt(testo_colpi(report.aggregato.max_stasi)),
                                      testo_qt(report.aggregato.ruota_max_stasi));
    // The kind is the one chosen now, not the one chosen when the run started.
    if (var_tipo_grafico->currentText().contains(QStringLiteral("Stasi"))) {
        disegna_stasi(grafico, report.aggregato);
        grafico->setTitle(titolo_su_due_righe(QStringLiteral("Stasi (%1)").arg(ruota_str),
                                              QStringLiteral("Peak: %1").arg(picco)));
    } else {
        // The equity chart gets the chance band only when the report carries a baseline. The title
        // then adds where the method stands against chance.
        disegna_equity(grafico, report.aggregato, report.caso);
        QString dettaglio = QStringLiteral("Max Stasi: %1").arg(picco);
        if (report.caso) {
            dettaglio += QStringLiteral(" - ") + testo_qt(posizione_rispetto_al_caso(*report.caso));
        }
        grafico->setTitle(
            titolo_su_due_righe(QStringLiteral("Equity Line (%1)").arg(ruota_str), dettaglio));
    }

    // The view is built on the chart and placed in the frame; the next render deletes it.
    auto* vista = new QChartView(grafico);
    vista->setObjectName(QStringLiteral("grafico_audit"));
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    plot_frame->layout()->addWidget(vista);
}
