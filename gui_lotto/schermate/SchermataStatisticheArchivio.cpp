// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermate/SchermataStatisticheArchivio.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "base/stato_schermate.h"
#include "base/tema.h"
#include "elementi/colori.h"
#include "elementi/elementi_schermata.h"
#include "elementi/salva_file.h"
#include "elementi/scelte_ricordate.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/archivio/riepilogo_archivio.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/registro/tabella_giocate.h"
#include "engine_lotto/registro/verifica_distinta.h"
#include "engine_lotto/testo_utf8.h"

using namespace quirenza;
using elementi::con_nome;
using elementi::testo_qt;

namespace {

// Point size of the body texts and of the labels beside the controls throughout the screen.
constexpr int PIXEL_TESTI = 13;
// Index of the delays tab in `schede`: it is added first in the constructor, and esporta_csv
// treats every other index as the pairs tab.
constexpr int SCHEDA_NUMERI = 0;
constexpr int AMBI_PREDEFINITI = 20;
// One entry per unordered pair of two different numbers from 1 to 90, 90·89/2 = 4005, which is the
// most the pairs spin box can ask for.
constexpr int AMBI_POSSIBILI = 90 * 89 / 2;
// First entry of the verification wheel menu, at index 0: choosing it leaves the wheel unset so
// the check uses the wheel written on the slip.
const QString DALLA_DISTINTA = QStringLiteral("Dalla distinta");

// Built once on first use and shared by every formatter here, so numbers and dates get Italian
// separators (a comma before the decimals).
const QLocale& italiano() {
    static const QLocale locale(QLocale::Italian, QLocale::Italy);
    return locale;
}

// Zero-pads to two digits, e.g. 7 gives "07", so numbers and pairs line up in the tables.
QString due_cifre(int numero) {
    return QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
}

// A chance as a percentage with enough decimals to show its first two significant digits.
QString percentuale(double probabilita) {
    // Worked cases: 0.0123 gives 1.23, log10 floors to 0, so 1 decimal and "1,2%"; 0.000456 gives
    // 0.0456, floor is −2, so 3 decimals and "0,046%"; 0.45 gives 45, floor 1, 0 decimals clamped
    // up to 1, so "45,0%".
    const double valore = probabilita * 100.0;
    // Guards log10, which has no finite value at zero or below.
    if (valore <= 0.0) return QStringLiteral("0%");
    const int decimali = std::clamp(1 - static_cast<int>(std::floor(std::log10(valore))), 1, 12);
    return italiano().toString(valore, 'f', decimali) + QStringLiteral("%");
}

// A cell that shows `testo` and sorts by `chiave`.
QStandardItem* cella(const QString& testo, const QVariant& chiave) {
    auto* voce = new QStandardItem(testo);
    // The key goes in Qt::UserRole, the role tabella_ordinabile sorts by, so columns sort by value
    // and not as text (10 after 9, not before it).
    voce->setData(chiave, Qt::UserRole);
    voce->setTextAlignment(Qt::AlignCenter);
    voce->setEditable(false);
    return voce;
}

// Shared by number rows and pair rows: both carry ritardo, ritardo_max, frequenza and
// probabilita_caso. The caller prepends the first column.
template <class Riga>
QList<QStandardItem*> celle_delle_figure(const Riga& riga) {
    return {cella(QString::number(riga.ritardo), riga.ritardo),
            cella(QString::number(riga.ritardo_max), riga.ritardo_max),
            cella(QString::number(riga.frequenza), riga.frequenza),
            cella(percentuale(riga.probabilita_caso), riga.probabilita_caso)};
}

QTableView* tabella_ordinabile(QStandardItemModel* modello, const char* nome) {
    // Sorting by UserRole uses the numeric keys that cella stores beside each text.
    modello->setSortRole(Qt::UserRole);
    auto* tabella = con_nome(new QTableView, QString::fromLatin1(nome));
    tabella->setModel(modello);
    tabella->setSortingEnabled(true);
    tabella->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabella->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabella->verticalHeader()->hide();
    tabella->setWordWrap(false);
    // Columns share the width; the numbers table switches its own header to fit its contents.
    tabella->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return tabella;
}

// New rows keep the order the user chose.
void riordina(QTableView* tabella) {
    // Sorting the model again with the header's current column and direction puts freshly appended
    // rows where the user's chosen order wants them.
    const QHeaderView* intestazione = tabella->horizontalHeader();
    tabella->sortByColumn(intestazione->sortIndicatorSection(), intestazione->sortIndicatorOrder());
}

// The four statistic columns match the cells celle_delle_figure returns, in the same order; only
// the first header changes between numbers and pairs.
QStandardItemModel* modello_con_intestazioni(QObject* genitore, const QString& prima) {
    auto* modello = new QStandardItemModel(genitore);
    modello->setHorizontalHeaderLabels({prima, QStringLiteral("Ritardo"),
                                        QStringLiteral("Rit. Max"), QStringLiteral("Frequenza"),
                                        QStringLiteral("Prob. Caso")});
    return modello;
}

// Wrapping lets long explanations reflow in narrow windows and not widen the layout.
QLabel* testo_a_capo(const QString& testo, const char* nome) {
    auto* etichetta =
        con_nome(tema::etichetta(testo, PIXEL_TESTI, false), QString::fromLatin1(nome));
    etichetta->setWordWrap(true);
    return etichetta;
}

void stile_asse(QAbstractAxis* asse) {
    asse->setLabelsColor(colori::BIANCO);
    asse->setLinePen(QPen(colori::LINEA_ASSI));
    QPen griglia(colori::GRIGLIA_ASSI);
    griglia.setStyle(Qt::DashLine);
    asse->setGridLinePen(griglia);
}

// Joins the five drawn numbers with spaces, each padded, e.g. 3, 45, 7 … gives "03 45 07 …".
QString cinquina(const std::array<std::uint8_t, 5>& numeri) {
    QStringList testi;
    for (const auto numero : numeri)
        testi << due_cifre(numero);
    return testi.join(QLatin1Char(' '));
}

QString euro(double importo) {
    // Appends the euro sign to the amount formatted by format_eur.
    return testo_qt(format_eur(importo)) + QStringLiteral(" €");
}

// The title, the legend and what the axes measure, in labels that wrap: beside the table in
// the narrowest window the chart would cut its own texts short.
QWidget* titolo_del_grafico(const QString& ruota) {
    // Starts empty because the text is set below as rich text.
    auto* titolo =
        con_nome(tema::etichetta({}, 12, false), QStringLiteral("lbl_titolo_grafico_ritardi"));
    titolo->setWordWrap(true);
    titolo->setAlignment(Qt::AlignCenter);
    titolo->setTextFormat(Qt::RichText);
    titolo->setContentsMargins(6, 6, 6, 0);
    // The wheel name is HTML-escaped because the label renders rich text. The two coloured marks
    // match the bar colour and the curve colour in disegna_grafico, whose own chart legend is
    // hidden, so this label is the only legend.
    titolo->setText(
        QStringLiteral(
            "<b>Ritardi attuali di %1 in estrazioni, dal più alto</b> &nbsp; <span style=\"color: "
            "%2;\">■</span> ritardo &nbsp; <span style=\"color: %3;\">━</span> il "
            "caso da solo, una volta su due")
            .arg(ruota.toHtmlEscaped(), colori::AMBRA.name(), colori::AZZURRO.name()));
    tema::colora_testo(titolo, colori::BIANCO);
    return titolo;
}

}  // namespace

SchermataStatisticheArchivio::SchermataStatisticheArchivio(ContestoSchermata& app,
                                                           QWidget* genitore)
    : SchedaSchermata(app, genitore) {
    // The layout is made in order: title, control bar, status line, then the three tabs, which
    // take all spare height.
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(15, 12, 15, 12);
    colonna->setSpacing(8);
    auto* titolo = tema::etichetta(QStringLiteral("📊 STATISTICHE ARCHIVIO — ritardi, frequenze e "
                                                  "ambi, ognuno accanto a ciò che fa il caso"),
                                   18, true);
    tema::colora_testo(titolo, colori::AZZURRO);
    colonna->addWidget(titolo);
    colonna->addWidget(costruisci_comandi());
    lbl_stato_statistiche = testo_a_capo({}, "lbl_stato_statistiche");
    colonna->addWidget(lbl_stato_statistiche);
    schede = con_nome(new QTabWidget, QStringLiteral("schede_statistiche"));
    schede->addTab(costruisci_scheda_numeri(), QStringLiteral("🔢 Ritardi dei Numeri"));
    schede->addTab(costruisci_scheda_ambi(), QStringLiteral("👥 Ambi Ritardatari"));
    schede->addTab(costruisci_scheda_verifica(), QStringLiteral("🧾 Verifica Distinta"));
    // Export has no meaning on the slip check tab (index 2), so the button is disabled while it is
    // shown.
    connect(schede, &QTabWidget::currentChanged, this,
            [this](int scheda) { btn_esporta_csv->setEnabled(scheda != 2); });
    // Connected before the remembered tab is restored, so the export button already matches the
    // tab the screen reopens on.
    elementi::ricorda_scheda(schede, app_.stato_schermate().statistiche.scheda);
    colonna->addWidget(schede, 1);
    // What players look for first: the most delayed numbers on top.
    tabella_numeri->sortByColumn(1, Qt::DescendingOrder);
    tabella_ambi->sortByColumn(1, Qt::DescendingOrder);
    // Fills both tables, the chart and the status line for the remembered wheel and range.
    aggiorna();
    // After a successful load the date field is prefilled with the day of the last stored draw,
    // the most likely day to check a slip against.
    if (ritardi_)
        campo_data_verifica->setText(testo_qt(data_leggibile(testo_giorno(ritardi_->ultima))));
}

QWidget* SchermataStatisticheArchivio::costruisci_comandi() {
    auto* barra = tema::riquadro(tema::Sfondo::Riquadro);
    auto* riga = new QHBoxLayout(barra);
    riga->setContentsMargins(10, 6, 10, 6);
    riga->addWidget(tema::etichetta(QStringLiteral("Ruota:"), PIXEL_TESTI, true));
    combo_ruota_statistiche = con_nome(new QComboBox, QStringLiteral("combo_ruota_statistiche"));
    for (const auto ruota : RUOTE)
        combo_ruota_statistiche->addItem(testo_qt(ruota));
    riga->addWidget(combo_ruota_statistiche);
    riga->addSpacing(15);
    riga->addWidget(tema::etichetta(QStringLiteral("Ultime:"), PIXEL_TESTI, true));
    spin_ultime = con_nome(new QSpinBox, QStringLiteral("spin_ultime"));
    // Zero stands for no limit: its special text reads "all draws", and ultime() turns it into an
    // empty optional.
    spin_ultime->setRange(0, 1'000'000);
    spin_ultime->setSpecialValueText(QStringLiteral("tutte le estrazioni"));
    spin_ultime->setSuffix(QStringLiteral(" estrazioni"));
    spin_ultime->setSingleStep(100);
    spin_ultime->setMinimumWidth(170);
    riga->addWidget(spin_ultime);
    StatoSchermate::Statistiche& stato = app_.stato_schermate().statistiche;
    // Both choices are tied to the screen state kept by the application. The signals to aggiorna
    // are connected only further down, after this, because the tables aggiorna fills are not built
    // until the tabs are.
    elementi::ricorda_scelta(combo_ruota_statistiche, stato.ruota);
    elementi::ricorda_scelta(spin_ultime, stato.ultime);
    riga->addSpacing(15);
    // The archive summary is read once while the bar is built and is not refreshed by aggiorna.
    auto* riepilogo =
        tema::etichetta(QStringLiteral("Archivio: ") +
                            testo_qt(testo_riepilogo_archivio(riepilogo_archivio(app_.db_path()))),
                        12, false);
    tema::colora_testo(riepilogo, colori::GRIGIO);
    riga->addWidget(riepilogo, 1);
    btn_esporta_csv = con_nome(tema::pulsante(QStringLiteral("📤 Esporta CSV"), tema::Tinta::Blu),
                               QStringLiteral("btn_esporta_csv"));
    btn_esporta_csv->setToolTip(
        QStringLiteral("Salva la tabella mostrata in un file CSV per Excel o LibreOffice"));
    riga->addWidget(btn_esporta_csv);
    // Any change of wheel or range recomputes both the number delays and the pair delays.
    connect(combo_ruota_statistiche, &QComboBox::currentIndexChanged, this, [this] { aggiorna(); });
    connect(spin_ultime, &QSpinBox::valueChanged, this, [this] { aggiorna(); });
    connect(btn_esporta_csv, &QPushButton::clicked, this, [this] { esporta_csv(); });
    return barra;
}

QWidget* SchermataStatisticheArchivio::costruisci_scheda_numeri() {
    auto* scheda = new QWidget;
    auto* riga = new QHBoxLayout(scheda);
    riga->setContentsMargins(8, 8, 8, 8);
    modello_numeri = modello_con_intestazioni(this, QStringLiteral("Numero"));
    tabella_numeri = tabella_ordinabile(modello_numeri, "tabella_numeri");
    // Each column as wide as its header, its sort arrow included, and the table wide enough for
    // all of them and the scroll bar.
    QHeaderView* testata = tabella_numeri->horizontalHeader();
    testata->setSectionResizeMode(QHeaderView::ResizeToContents);
    testata->setStretchLastSection(true);
    // Width = both frame edges + the vertical scroll bar + the size hint of each column. It
    // becomes the minimum, and the maximum is at least 520 so the table may grow up to there but
    // no further.
    int larghezza =
        2 * tabella_numeri->frameWidth() + tabella_numeri->verticalScrollBar()->sizeHint().width();
    for (int colonna = 0; colonna < testata->count(); ++colonna)
        larghezza += testata->sectionSizeHint(colonna);
    tabella_numeri->setMinimumWidth(larghezza);
    tabella_numeri->setMaximumWidth(std::max(larghezza, 520));
    // Stretch factors 2 and 3 split any spare width between the table and the right column.
    riga->addWidget(tabella_numeri, 2);
    auto* destra = new QVBoxLayout;
    lbl_caso = testo_a_capo({}, "lbl_caso");
    destra->addWidget(lbl_caso);
    // The chart frame starts with an empty layout; disegna_grafico replaces its content on every
    // refresh.
    riquadro_grafico =
        con_nome(tema::riquadro(tema::Sfondo::Sezione), QStringLiteral("riquadro_grafico"));
    new QVBoxLayout(riquadro_grafico);
    riquadro_grafico->layout()->setContentsMargins(0, 0, 0, 0);
    destra->addWidget(riquadro_grafico, 1);
    riga->addLayout(destra, 3);
    return scheda;
}

QWidget* SchermataStatisticheArchivio::costruisci_scheda_ambi() {
    auto* scheda = new QWidget;
    auto* colonna = new QVBoxLayout(scheda);
    colonna->setContentsMargins(8, 8, 8, 8);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(tema::etichetta(QStringLiteral("Ambi da elencare:"), PIXEL_TESTI, true));
    spin_primi_ambi = con_nome(new QSpinBox, QStringLiteral("spin_primi_ambi"));
    // From one pair up to all 4005. The default of 20 applies until a remembered value replaces
    // it.
    spin_primi_ambi->setRange(1, AMBI_POSSIBILI);
    spin_primi_ambi->setValue(AMBI_PREDEFINITI);
    elementi::ricorda_scelta(spin_primi_ambi, app_.stato_schermate().statistiche.primi_ambi);
    comandi->addWidget(spin_primi_ambi);
    comandi->addSpacing(15);
    comandi->addWidget(
        testo_a_capo(QStringLiteral("Un ambo dato esce in un'estrazione con probabilità 2 su 801: "
                                    "resta fuori per r estrazioni, per puro caso, con probabilità "
                                    "(799/801)^r. Fra 4.005 ambi, i più ritardatari restano fuori "
                                    "per migliaia di estrazioni per puro caso."),
                     "lbl_caso_ambi"),
        1);
    colonna->addLayout(comandi);
    modello_ambi = modello_con_intestazioni(this, QStringLiteral("Ambo"));
    tabella_ambi = tabella_ordinabile(modello_ambi, "tabella_ambi");
    colonna->addWidget(tabella_ambi, 1);
    // A new count reruns the whole aggiorna, which recomputes the number delays as well.
    connect(spin_primi_ambi, &QSpinBox::valueChanged, this, [this] { aggiorna(); });
    return scheda;
}

QWidget* SchermataStatisticheArchivio::costruisci_scheda_verifica() {
    auto* scheda = new QWidget;
    auto* riga = new QHBoxLayout(scheda);
    riga->setContentsMargins(8, 8, 8, 8);
    auto* sinistra = new QVBoxLayout;
    auto* scelte = new QHBoxLayout;
    scelte->addWidget(tema::etichetta(QStringLiteral("Data:"), PIXEL_TESTI, true));
    campo_data_verifica = con_nome(new QLineEdit, QStringLiteral("campo_data_verifica"));
    campo_data_verifica->setPlaceholderText(QStringLiteral("GG/MM/AAAA"));
    campo_data_verifica->setMaximumWidth(120);
    scelte->addWidget(campo_data_verifica);
    scelte->addWidget(tema::etichetta(QStringLiteral("Ruota:"), PIXEL_TESTI, true));
    combo_ruota_verifica = con_nome(new QComboBox, QStringLiteral("combo_ruota_verifica"));
    combo_ruota_verifica->addItem(DALLA_DISTINTA);
    for (const auto ruota : RUOTE)
        combo_ruota_verifica->addItem(testo_qt(ruota));
    scelte->addWidget(combo_ruota_verifica);
    auto* file = con_nome(tema::pulsante(QStringLiteral("📂 Scegli File..."), tema::Tinta::Viola),
                          QStringLiteral("btn_scegli_distinta"));
    connect(file, &QPushButton::clicked, this, [this] { scegli_file_distinta(); });
    scelte->addWidget(file);
    scelte->addStretch(1);
    sinistra->addLayout(scelte);

    // Entry 0 is only a prompt. Each register bet adds its label with its slip text as item data,
    // which carica_giocata_registro copies into the editor. Empty optional fields show as blank
    // parts, and the list is read only once here.
    combo_giocate = con_nome(new QComboBox, QStringLiteral("combo_giocate"));
    combo_giocate->addItem(QStringLiteral("Oppure scegli una giocata del registro..."));
    // If the register cannot be read, the menu keeps just the prompt.
    if (const auto giocate = Strategy72Engine(app_.db_path()).elenca_giocate_crm(true)) {
        for (const GiocataCrm& giocata : giocate.valore()) {
            combo_giocate->addItem(
                QStringLiteral("#%1 · %2 · %3 · %4")
                    .arg(giocata.id)
                    .arg(testo_qt(giocata.ruota.value_or("")),
                         testo_qt(giocata.profilo.value_or("")),
                         testo_qt(data_leggibile(giocata.data_inizio.value_or("")))),
                testo_qt(giocata.dettagli_distinta.value_or("")));
        }
    }
    connect(combo_giocate, &QComboBox::currentIndexChanged, this,
            [this](int indice) { carica_giocata_registro(indice); });
    sinistra->addWidget(combo_giocate);
    txt_distinta = con_nome(tema::casella_testo_monospazio(12), QStringLiteral("txt_distinta"));
    txt_distinta->setPlaceholderText(
        QStringLiteral("Incolla qui la distinta, scegli un file o una giocata del registro."));
    sinistra->addWidget(txt_distinta, 1);
    auto* verifica =
        con_nome(tema::pulsante(QStringLiteral("🔍 Verifica Distinta"), tema::Tinta::Verde),
                 QStringLiteral("btn_verifica_distinta"));
    connect(verifica, &QPushButton::clicked, this, [this] { verifica_distinta(); });
    sinistra->addWidget(verifica);
    riga->addLayout(sinistra, 3);

    // The right side shows the win summary above a read-only report that verifica_distinta
    // rewrites after each check.
    auto* destra = new QVBoxLayout;
    lbl_vincita = con_nome(tema::etichetta({}, 16, true), QStringLiteral("lbl_vincita"));
    lbl_vincita->setWordWrap(true);
    destra->addWidget(lbl_vincita);
    txt_esito_verifica =
        con_nome(tema::casella_testo_monospazio(12), QStringLiteral("txt_esito_verifica"));
    txt_esito_verifica->setReadOnly(true);
    destra->addWidget(txt_esito_verifica, 1);
    riga->addLayout(destra, 2);
    return scheda;
}

std::optional<int> SchermataStatisticheArchivio::ultime() const {
    // Zero (the "all draws" value) maps to no limit; any positive value limits the analysis to
    // that many of the latest draws.
    return spin_ultime->value() > 0 ? std::optional<int>(spin_ultime->value()) : std::nullopt;
}

void SchermataStatisticheArchivio::aggiorna() {
    const Ruota ruota = elementi::ruota_del_menu(combo_ruota_statistiche);
    // Both queries use the same wheel and the same range, so the two tabs always describe the same
    // draws.
    const auto ritardi = ritardi_ruota(ruota, app_.db_path(), ultime());
    const auto ambi = ambi_ritardatari(ruota, app_.db_path(), spin_primi_ambi->value(), ultime());
    // On failure only the status line changes to the first error, delays first, and the previous
    // tables, chart and cached results stay as they were.
    if (!ritardi || !ambi) {
        tema::colora_testo(lbl_stato_statistiche, colori::ROSSO);
        lbl_stato_statistiche->setText(
            QStringLiteral("❌ ") + testo_qt((!ritardi ? ritardi.errore() : ambi.errore()).errore));
        return;
    }
    ritardi_ = ritardi.valore();
    ambi_ = ambi.valore();
    // An empty archive resets both caches, so esporta_csv reports that there is nothing to export.
    // It also clears both tables, the explanation and the chart: a default RitardiRuota has zero
    // draws, which makes disegna_grafico only remove the old chart.
    if (ritardi_->estrazioni == 0) {
        tema::colora_testo(lbl_stato_statistiche, colori::AMBRA);
        lbl_stato_statistiche->setText(
            QStringLiteral("📭 Archivio vuoto: nessuna estrazione di %1 da analizzare. Scarica o "
                           "importa le estrazioni da \"⚙️ Strumenti Sistema\".")
                .arg(testo_qt(ritardi_->ruota)));
        ritardi_.reset();
        ambi_.reset();
        modello_numeri->removeRows(0, modello_numeri->rowCount());
        modello_ambi->removeRows(0, modello_ambi->rowCount());
        lbl_caso->clear();
        disegna_grafico({}, {});
        return;
    }
    tema::colora_testo(lbl_stato_statistiche, colori::GRIGIO);
    lbl_stato_statistiche->setText(
        QStringLiteral("%1: %2 estrazioni analizzate, l'ultima del %3. Nessun ritardo rende un "
                       "numero più probabile: ogni estrazione è indipendente dalle precedenti.")
            .arg(testo_qt(ritardi_->ruota))
            .arg(italiano().toString(ritardi_->estrazioni))
            .arg(testo_qt(data_leggibile(testo_giorno(ritardi_->ultima)))));
    // Only reached with a non-empty archive, so the delays passed on are loaded and mostra_ambi
    // can use ambi_.
    mostra_numeri(*ritardi_);
    mostra_ambi();
}

void SchermataStatisticheArchivio::mostra_numeri(const RitardiRuota& ritardi) {
    // Rows are rebuilt from scratch on each refresh, then sorted again by the user's chosen
    // column.
    modello_numeri->removeRows(0, modello_numeri->rowCount());
    for (const RitardoNumero& riga : ritardi.numeri) {
        QList<QStandardItem*> celle = celle_delle_figure(riga);
        celle.prepend(cella(due_cifre(riga.numero), riga.numero));
        modello_numeri->appendRow(celle);
    }
    riordina(tabella_numeri);

    // caso[i] is the delay that chance alone makes the number ranked i reach half of the time,
    // rank 0 being the most delayed, so caso[0] goes into the text below.
    const auto caso = curva_ritardi_caso(ritardi.estrazioni);
    // numeri is a fixed array of NUMERO_MASSIMO entries, so there is always a maximum to
    // dereference. On a tie the first number in array order is named.
    const auto piu_ritardatario = std::ranges::max_element(
        ritardi.numeri, {}, [](const RitardoNumero& riga) { return riga.ritardo; });
    // Each draw takes 5 of 90 numbers, e.g. 9,000 draws give 9,000 × 5 / 90 = 500 expected exits
    // per number, shown as "500,0".
    const double attesa = ritardi.estrazioni * 5.0 / 90.0;
    lbl_caso->setText(
        QStringLiteral(
            "🎲 Cosa fa il caso da solo su %1 estrazioni:\n"
            "• un numero resta fuori da un'estrazione 85 volte su 90: un ritardo di r "
            "estrazioni capita per caso con probabilità (85/90)^r (colonna \"Prob. Caso\");\n"
            "• fra 90 numeri, il più ritardatario arriva ad almeno %2 estrazioni una volta "
            "su due (calcolo esatto). Ora il più ritardatario è il %3 con %4;\n"
            "• ogni numero esce in media %5 volte (5 su 90 a estrazione).")
            .arg(italiano().toString(ritardi.estrazioni))
            .arg(caso[0])
            .arg(due_cifre(piu_ritardatario->numero))
            .arg(piu_ritardatario->ritardo)
            .arg(italiano().toString(attesa, 'f', 1)));
    disegna_grafico(ritardi, caso);
}

void SchermataStatisticheArchivio::mostra_ambi() {
    modello_ambi->removeRows(0, modello_ambi->rowCount());
    for (const RitardoAmbo& riga : ambi_->ambi) {
        QList<QStandardItem*> celle = celle_delle_figure(riga);
        celle.prepend(cella(due_cifre(riga.ambo[0]) + QStringLiteral("-") + due_cifre(riga.ambo[1]),
                            riga.ambo[0] * 100 + riga.ambo[1]));
        modello_ambi->appendRow(celle);
    }
    riordina(tabella_ambi);
}

// The current delays, most delayed first, against the delay that chance alone brings the
// number of the same rank to half of the time.
void SchermataStatisticheArchivio::disegna_grafico(const RitardiRuota& ritardi,
                                                   const std::array<int, NUMERO_MASSIMO>& caso) {
    // Deletes the previous title and chart view, the direct child widgets of the frame, so
    // repeated refreshes do not stack charts. The layout drops their items when they are
    // destroyed.
    for (QWidget* vecchio :
         riquadro_grafico->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete vecchio;
    // An empty archive leaves the frame blank.
    if (ritardi.estrazioni == 0) return;
    std::array<RitardoNumero, NUMERO_MASSIMO> ordinati = ritardi.numeri;
    // Stable sort keeps the array order among equal delays, so the bars do not reshuffle between
    // refreshes with ties.
    std::ranges::stable_sort(ordinati, std::ranges::greater{}, &RitardoNumero::ritardo);

    auto* barre = new QBarSet(QStringLiteral("Ritardo attuale"));
    barre->setColor(colori::AMBRA);
    barre->setBorderColor(colori::AMBRA);
    auto* curva = new QLineSeries;
    curva->setName(QStringLiteral("Il caso da solo, una volta su due"));
    curva->setPen(QPen(colori::AZZURRO, 2.5));
    QStringList categorie;
    // Starting from caso[0], the highest point of the curve, makes the y range cover both the
    // curve and the tallest bar.
    int massimo = caso[0];
    for (std::size_t i = 0; i < ordinati.size(); ++i) {
        barre->append(ordinati[i].ritardo);
        // The curve's x value is the bar index, so point i sits over the bar of the number ranked
        // i and compares the two.
        curva->append(static_cast<double>(i), caso[i]);
        categorie << due_cifre(ordinati[i].numero);
        massimo = std::max(massimo, ordinati[i].ritardo);
    }
    auto* serie_barre = new QBarSeries;
    serie_barre->append(barre);
    serie_barre->setBarWidth(0.8);

    auto* grafico = new QChart;
    grafico->setBackgroundBrush(colori::SFONDO_GRAFICO);
    grafico->setBackgroundRoundness(0);
    grafico->setPlotAreaBackgroundBrush(colori::SFONDO_AREA_GRAFICO);
    grafico->setPlotAreaBackgroundVisible(true);
    grafico->setMargins(QMargins(4, 4, 4, 4));
    grafico->legend()->hide();
    grafico->addSeries(serie_barre);
    grafico->addSeries(curva);

    auto* asse_x = new QBarCategoryAxis;
    asse_x->append(categorie);
    stile_asse(asse_x);
    // Ninety labels do not fit under the bars: each bar names its number when pointed at.
    asse_x->setLabelsVisible(false);
    asse_x->setGridLineVisible(false);
    auto* asse_y = new QValueAxis;
    stile_asse(asse_y);
    asse_y->setLabelsFont(tema::carattere(11));
    asse_y->setLabelFormat(QStringLiteral("%d"));
    // The range starts at zero so bar heights stay proportional; applyNiceNumbers may then round
    // the top up.
    asse_y->setRange(0, massimo);
    asse_y->applyNiceNumbers();
    // Three labels keep their height on the short plot of a small window (more would be cut).
    asse_y->setTickCount(3);
    grafico->addAxis(asse_x, Qt::AlignBottom);
    grafico->addAxis(asse_y, Qt::AlignLeft);
    // Both series share both axes, so the curve's index positions line up with the bar categories.
    for (auto* serie : grafico->series()) {
        serie->attachAxis(asse_x);
        serie->attachAxis(asse_y);
    }
    auto* vista = con_nome(new QChartView(grafico), QStringLiteral("grafico_ritardi"));
    // The lambda captures copies of the sorted rows and of the curve, so the tooltip does not
    // depend on data from a later refresh.
    connect(barre, &QBarSet::hovered, vista, [vista, ordinati, caso](bool sopra, int indice) {
        // Leaving a bar, or an index outside the 90 bars, clears the tooltip.
        if (!sopra || indice < 0 || indice >= NUMERO_MASSIMO) return vista->setToolTip({});
        const auto i = static_cast<std::size_t>(indice);
        vista->setToolTip(QStringLiteral("Numero %1: ritardo %2 (il caso, una volta su due: %3)")
                              .arg(due_cifre(ordinati[i].numero))
                              .arg(ordinati[i].ritardo)
                              .arg(caso[i]));
    });
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    // Title first, then the chart, inside the frame that was emptied at the start.
    riquadro_grafico->layout()->addWidget(titolo_del_grafico(testo_qt(ritardi.ruota)));
    riquadro_grafico->layout()->addWidget(vista);
}

void SchermataStatisticheArchivio::scegli_file_distinta() {
    const QString percorso = app_.scegli_file(QStringLiteral("Scegli la distinta"),
                                              QStringLiteral("Distinte (*.txt);;Tutti i file (*)"));
    // An empty path means the dialog was cancelled, and the editor keeps its text.
    if (percorso.isEmpty()) return;
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        app_.avvisa(TipoAvviso::Errore, QStringLiteral("Verifica Distinta"),
                    QStringLiteral("❌ Impossibile leggere il file:\n%1\n%2")
                        .arg(percorso, file.errorString()));
        return;
    }
    const QByteArray contenuto = file.readAll();
    // The content is checked as UTF-8 before it is turned into a QString, so a file in another
    // encoding is rejected with a message and not loaded with wrong characters.
    if (!utf8_valido(
            std::string_view(contenuto.constData(), static_cast<std::size_t>(contenuto.size())))) {
        app_.avvisa(
            TipoAvviso::Errore, QStringLiteral("Verifica Distinta"),
            QStringLiteral("❌ Il file non è testo UTF-8: salvarlo in UTF-8 e riprovare.\n%1")
                .arg(percorso));
        return;
    }
    txt_distinta->setPlainText(QString::fromUtf8(contenuto));
}

void SchermataStatisticheArchivio::carica_giocata_registro(int indice) {
    // Index 0 is the prompt entry, and a negative index means an empty menu; neither loads
    // anything.
    if (indice <= 0) return;
    txt_distinta->setPlainText(combo_giocate->itemData(indice).toString());
    // The bet's own wheel is the one on its slip.
    combo_ruota_verifica->setCurrentIndex(0);
}

void SchermataStatisticheArchivio::verifica_distinta() {
    const std::string distinta = txt_distinta->toPlainText().toStdString();
    // Surrounding spaces are trimmed from the date before it is passed on.
    const std::string data = campo_data_verifica->text().trimmed().toStdString();
    std::optional<Ruota> ruota;  // the slip's own wheel when the menu shows DALLA_DISTINTA
    // Any index above 0 is a real wheel and overrides the slip; index 0 leaves the optional empty.
    if (combo_ruota_verifica->currentIndex() > 0)
        ruota = elementi::ruota_del_menu(combo_ruota_verifica);
    const auto esito = quirenza::verifica_distinta(distinta, data, ruota, app_.db_path());
    // On failure the previous report is cleared, so a stale result is never shown under a new
    // error.
    if (!esito) {
        tema::colora_testo(lbl_vincita, colori::ROSSO);
        lbl_vincita->setText(QStringLiteral("❌ ") + testo_qt(esito.errore().errore));
        txt_esito_verifica->clear();
        return;
    }
    const VerificaDistinta& v = esito.valore();
    // Green only when something was won; a zero win is shown in grey with its own sentence.
    tema::colora_testo(lbl_vincita, v.vincita > 0.0 ? colori::VERDE : colori::GRIGIO);
    lbl_vincita->setText(v.vincita > 0.0 ? QStringLiteral("🏆 Vincita: %1").arg(euro(v.vincita))
                                         : QStringLiteral("Nessuna vincita su queste estrazioni."));
    QStringList righe;
    // The report lists the draw date, the drawn numbers of the wheel and of its twin wheel, the
    // slip's totals and net result (negative when the stakes exceed the win), then one line per
    // detail the check returned.
    righe
        << QStringLiteral("Estrazioni del %1").arg(testo_qt(data_leggibile(v.data)))
        << QStringLiteral("%1: %2").arg(testo_qt(v.ruota).toUpper(), cinquina(v.estratti_ruota))
        << QStringLiteral("%1 (gemella): %2")
               .arg(testo_qt(v.ruota_gemella).toUpper(), cinquina(v.estratti_gemella))
        << QString()
        << QStringLiteral("Giocate lette: %1 · poste stampate: %2")
               .arg(v.giocate_lette)
               .arg(euro(v.costo))
        << QStringLiteral("Vincita: %1 · netto: %2").arg(euro(v.vincita), euro(v.vincita - v.costo))
        << QString();
    for (const std::string& dettaglio : v.dettaglio)
        righe << testo_qt(dettaglio);
    txt_esito_verifica->setPlainText(righe.join(QLatin1Char('\n')));
}

void SchermataStatisticheArchivio::esporta_csv() {
    // Only two tabs can reach here, since the button is disabled on the check tab, so every other
    // index means pairs.
    const bool numeri = schede->currentIndex() == SCHEDA_NUMERI;
    // An empty cache means no successful load of a non-empty archive, so there is nothing to
    // write.
    if (numeri ? !ritardi_ : !ambi_) {
        app_.notifica(QStringLiteral("Nessuna statistica da esportare: l'archivio è vuoto."));
        return;
    }
    // The file name suggested to the user carries the wheel name from the menu.
    const QString ruota = combo_ruota_statistiche->currentText();
    const QString percorso = app_.scegli_file_da_salvare(
        QStringLiteral("Esporta statistiche in CSV"),
        (numeri ? QStringLiteral("ritardi_%1.csv") : QStringLiteral("ambi_ritardatari_%1.csv"))
            .arg(ruota),
        QStringLiteral("File CSV (*.csv)"));
    if (percorso.isEmpty()) return;
    const std::string csv = numeri ? ritardi_in_csv(*ritardi_) : ambi_in_csv(*ambi_);
    // scrivi_file returns a message only when writing fails; an empty result means success.
    if (const auto problema = elementi::scrivi_file(percorso, csv)) {
        app_.avvisa(
            TipoAvviso::Errore, QStringLiteral("Esporta CSV"),
            QStringLiteral("❌ Impossibile scrivere il file:\n%1\n%2").arg(percorso, *problema));
        return;
    }
    // The numbers export writes one row per number, NUMERO_MASSIMO in all; the pairs export has as
    // many rows as pairs were listed, at most the spin box value.
    app_.notifica(QStringLiteral("✅ Esportate %1 righe in %2")
                      .arg(numeri ? NUMERO_MASSIMO : static_cast<int>(ambi_->ambi.size()))
                      .arg(percorso));
}
