// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermate/SchermataLeaderboard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "base/stato_schermate.h"
#include "base/tema.h"
#include "elementi/colori.h"
#include "elementi/elementi_schermata.h"
#include "elementi/scelte_ricordate.h"
#include "engine_lotto/archivio/riepilogo_archivio.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/strategia/figure_metodo.h"
#include "engine_lotto/testo_colpi.h"
#include "lavori/RicalcoloStatistiche.h"

using namespace quirenza;
using elementi::testo_qt;

namespace {

struct Colonna {
    const char* intestazione;
    const char* nome;
    int larghezza;
    Qt::Alignment allineamento;
    // Pixels added after the cell, on top of the 4 that aggiungi_cella always puts before it. Only
    // the ROI column takes 12, which sets it apart from the stasis columns after it.
    int spazio_destra;
};

// Together they fit the list in the narrowest window: the longest method name, the headers and
// the figures each have just their room.
constexpr std::array<Colonna, 9> COLONNE = {{
    {"Metodo Algoritmico", "cella_metodo", 230, Qt::AlignLeft, 4},
    {"Stop Loss", "cella_colpi", 76, Qt::AlignHCenter, 4},
    {"Win Rate %", "cella_win_rate", 78, Qt::AlignRight, 4},
    {"ROI Netto %", "cella_roi", 88, Qt::AlignRight, 12},
    {"Stasi Min", "cella_stasi_min", 72, Qt::AlignHCenter, 4},
    {"Ruota Best", "cella_ruota_min", 90, Qt::AlignHCenter, 4},
    {" ", "cella_freccia", 14, Qt::AlignHCenter, 4},
    {"Stasi Max", "cella_stasi_max", 72, Qt::AlignHCenter, 4},
    {"Ruota Worst", "cella_ruota_max", 90, Qt::AlignHCenter, 4},
}};

// Beside the ROI it judges, so that it shows without scrolling.
constexpr int COLONNA_CASO = 4;
// Font size passed to tema::etichetta for the data cells and for the messages shown when the list
// is empty or unreadable.
constexpr int PIXEL_CELLE = 13;
// A pixel less than the cells, so that the longest header fits its 90-pixel column.
constexpr int PIXEL_INTESTAZIONI = 12;
using colori::AMBRA;
using colori::ROSSO;
using colori::VERDE;
// The arrow between the best and worst wheel, and the text of the chance column in the second tab,
// share this neutral colour.
const QColor& GRIGIO = colori::ARDESIA;

// Adds a framed row to the list and returns its horizontal layout. Its spacing is zero, so only
// aggiungi_cella decides the gaps between cells. The 4-pixel top and bottom margins give every row
// the same padding.
QHBoxLayout* nuova_riga(QVBoxLayout* elenco, tema::Sfondo sfondo, const char* nome) {
    auto* riga = tema::riquadro(sfondo);
    riga->setObjectName(QString::fromLatin1(nome));
    auto* celle = new QHBoxLayout(riga);
    celle->setContentsMargins(0, 4, 0, 4);
    celle->setSpacing(0);
    elenco->addWidget(riga);
    return celle;
}

// Appends one cell whose width and alignment come from COLONNE[colonna]. colonna indexes the array
// directly, so it must be below 9. Each cell gets 4 pixels before it and spazio_destra after it,
// so a ROI cell takes 4 + 88 + 12 = 104 pixels of the row.
QLabel* aggiungi_cella(QHBoxLayout* celle, std::size_t colonna, const QString& testo,
                       bool grassetto, std::optional<QColor> colore = std::nullopt,
                       int pixel = PIXEL_CELLE) {
    const Colonna& formato = COLONNE[colonna];
    auto* cella = tema::etichetta(testo, pixel, grassetto);
    cella->setObjectName(QString::fromLatin1(formato.nome));
    cella->setFixedWidth(formato.larghezza);
    cella->setAlignment(formato.allineamento | Qt::AlignVCenter);
    // Without a colour the label keeps the theme's text colour.
    if (colore) tema::colora_testo(cella, *colore);
    celle->addSpacing(4);
    celle->addWidget(cella);
    celle->addSpacing(formato.spazio_destra);
    // After the ninth column a stretch takes the leftover width. The cells stay packed to the left
    // and do not spread out on a wide window.
    if (colonna + 1 == COLONNE.size()) celle->addStretch(1);
    return cella;
}

// Every count of shots (stop loss, minimum and maximum stasis) goes through the engine's
// testo_colpi, so both tabs word it the same way.
QString colpi(int n) {
    return testo_qt(testo_colpi(n));
}

// A cell that shows `testo` and sorts by `chiave`.
QStandardItem* voce(const QString& testo, const QVariant& chiave,
                    Qt::Alignment allineamento = Qt::AlignCenter) {
    // The sort role is set to Qt::UserRole, so the table sorts on the raw key stored here. A win
    // rate of 9 sorts below 10, which the formatted strings would not guarantee.
    auto* cella = new QStandardItem(testo);
    cella->setData(chiave, Qt::UserRole);
    cella->setTextAlignment(allineamento | Qt::AlignVCenter);
    cella->setEditable(false);
    return cella;
}

// The method, and the profile that picks the same numbers when there is one.
QString nome_con_selezione(const std::string& metodo) {
    // When the result is empty only the method's name is shown. Otherwise the other profile's name
    // is appended in parentheses.
    const auto uguale = stessa_selezione_di(metodo);
    return uguale ? testo_qt(metodo) + QStringLiteral(" (stessa selezione di ") +
                        testo_qt(*uguale) + u')'
                  : testo_qt(metodo);
}

QString euro(double valore) {
    return testo_qt(format_eur(valore)) + QStringLiteral(" €");
}

// Role on each row's method cell that holds its detail line. It is one above Qt::UserRole, the
// sort key, so the two values never overwrite each other.
constexpr int RUOLO_DETTAGLIO = Qt::UserRole + 1;

// The line shown under the table for the selected row: method and stop loss, then spending,
// takings and profit in euro, the number of cycles and the date the figures were computed.
QString dettaglio_riga(const RigaLeaderboard& riga) {
    return QStringLiteral("%1, %2: spesa %3, incasso %4, utile %5 su %6 cicli · calcolato il %7")
        .arg(testo_qt(riga.metodo), colpi(riga.colpi), euro(riga.spesa), euro(riga.incasso),
             euro(riga.utile), QString::number(riga.cicli),
             testo_qt(data_leggibile(riga.data_calc)));
}

}  // namespace

SchermataLeaderboard::~SchermataLeaderboard() {
    // Raises the flag read by the stop callback given to confronta_leaderboard_col_caso. The
    // worker captured its own copy of the shared_ptr, so the flag still exists when the worker
    // reads it after the screen is gone.
    chiusa_->store(true);
}

SchermataLeaderboard::SchermataLeaderboard(ContestoSchermata& app, QWidget* genitore)
    : SchedaSchermata(app, genitore) {
    // The leaderboard is read only here, while the screen is built. No method below reads it
    // again, so new figures appear only on a new screen.
    const auto lette = leggi_leaderboard(app_.db_path());
    // Rows no backtest of this archive produced (a new database's seed) are never shown.
    std::vector<RigaLeaderboard> calcolate;
    // When the read fails, calcolate stays empty: both tabs start empty and the error label below
    // explains why.
    if (lette) std::ranges::copy_if(lette.valore(), std::back_inserter(calcolate), riga_calcolata);
    // vista.righe fills the first tab with the top performer per stop loss, and
    // vista.ultimo_ricalcolo fills the banner. The second tab gets every computed row.
    const VistaLeaderboard vista = scegli_righe_leaderboard(calcolate);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(10);
    layout->addWidget(costruisci_barra_superiore());
    layout->addWidget(costruisci_banner(testo_qt(data_leggibile(vista.ultimo_ricalcolo))));
    layout->addWidget(costruisci_riga_di_stato());

    pbar_stat = elementi::con_nome(new QProgressBar, QStringLiteral("pbar_stat"));
    pbar_stat->setOrientation(Qt::Horizontal);
    pbar_stat->setFixedHeight(8);
    pbar_stat->setTextVisible(false);
    // The initial range is the total number of backtests in a full recomputation.
    // mostra_avanzamento later replaces it with whatever total the recomputation reports.
    pbar_stat->setRange(0, TOTALE_BACKTEST_LEADERBOARD);
    pbar_stat->setValue(0);
    layout->addWidget(pbar_stat);

    auto* schede = new QTabWidget;
    schede->setObjectName(QStringLiteral("schede_leaderboard"));
    auto* scorrimento = new QScrollArea;
    scorrimento->setObjectName(QStringLiteral("elenco_leaderboard"));
    tema::imposta_sfondo(scorrimento, tema::Sfondo::Sezione);
    scorrimento->setWidgetResizable(true);
    auto* contenuto = new QWidget;
    tema::imposta_sfondo(contenuto, tema::Sfondo::Trasparente);
    auto* elenco = new QVBoxLayout(contenuto);
    elenco->setContentsMargins(8, 10, 8, 10);
    elenco->setSpacing(4);
    scorrimento->setWidget(contenuto);
    scorrimento->viewport()->setAutoFillBackground(false);
    schede->addTab(scorrimento, QStringLiteral("🏆 Migliori per Stop-Loss"));
    // Kept as a copy. The chance comparison sends it to its worker, and its index i is later
    // matched to result i.
    righe_tabella_ = calcolate;
    schede->addTab(tabella_di_tutte_le_righe(calcolate), QStringLiteral("📋 Tutte le righe"));
    elementi::ricorda_scheda(schede, app_.stato_schermate().leaderboard.scheda);
    layout->addWidget(schede, 1);

    // Three cases: the read failed, no computed row remains, or there are rows to list.
    if (!lette) {
        elenco->addWidget(
            elementi::etichetta_colorata(QStringLiteral("❌ Impossibile leggere le statistiche: ") +
                                             testo_qt(lette.errore().errore),
                                         PIXEL_CELLE, true, colori::ROSSO));
    } else if (vista.righe.empty()) {
        // When statistiche_calcolabili holds, the user is pointed to the recompute button.
        // Otherwise the engine's own NESSUNA_STATISTICA text explains why nothing can be computed.
        const QString motivo =
            statistiche_calcolabili(app_.db_path())
                ? QStringLiteral(
                      "Nessuna statistica calcolata su questo archivio. Clicca su "
                      "'Ricalcola Statistiche'.")
                : testo_qt(NESSUNA_STATISTICA);
        auto* avviso = tema::etichetta(motivo, PIXEL_CELLE, false);
        avviso->setWordWrap(true);
        elenco->addWidget(elementi::con_nome(avviso, QStringLiteral("lbl_nessuna_statistica")));
    } else {
        aggiungi_intestazione(elenco);
        for (const auto& riga : vista.righe)
            aggiungi_riga(elenco, riga);
    }
    // Below the rows, so that the summary moves nothing when it comes.
    lbl_confronto_caso_ =
        elementi::con_nome(tema::etichetta({}, 12, false), QStringLiteral("lbl_confronto_caso"));
    lbl_confronto_caso_->setWordWrap(true);
    // Hidden until a chance comparison finishes; mostra_confronto_caso fills it and shows it.
    lbl_confronto_caso_->hide();
    elenco->addSpacing(6);
    elenco->addWidget(lbl_confronto_caso_);
    // Keeps the rows at the top when they take less height than the scroll area.
    elenco->addStretch(1);

    // Called last, once the status label and the bar exist. segui_ricalcolo may write to them at
    // once if a recomputation is already running.
    segui_ricalcolo(app_.ricalcolo_statistiche());
}

QWidget* SchermataLeaderboard::costruisci_barra_superiore() {
    auto* barra = tema::riquadro(tema::Sfondo::Trasparente);
    auto* riga = new QHBoxLayout(barra);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(0);
    // The title's period starts at the archive's first year. With no first year the title names
    // the archive as empty instead.
    const RiepilogoArchivio archivio = riepilogo_archivio(app_.db_path());
    const QString periodo = archivio.primo_anno
                                ? QStringLiteral("%1-Oggi").arg(*archivio.primo_anno)
                                : QStringLiteral("archivio vuoto");
    auto* titolo = tema::etichetta(
        QStringLiteral("🏆 LEADERBOARD QUANTITATIVA (Top Performer %1)").arg(periodo), 20, true);
    titolo->setObjectName(QStringLiteral("lbl_titolo_leaderboard"));
    titolo->setWordWrap(true);  // on a narrow window the buttons beside it keep their room
    riga->addWidget(titolo, 1);
    riga->addSpacing(20);
    auto* ricalcola = tema::pulsante(QStringLiteral("🔄 Ricalcola Statistiche (10 Algoritmi)"),
                                     tema::Tinta::Arancio);
    ricalcola->setObjectName(QStringLiteral("btn_ricalcola_statistiche"));
    // The press does not always start a run: avvia_ricalcolo may turn it into a refusal message.
    connect(ricalcola, &QPushButton::clicked, this, [this] { avvia_ricalcolo(); });
    riga->addWidget(ricalcola);
    riga->addSpacing(8);
    btn_confronto_caso_ =
        tema::pulsante(QStringLiteral("🎲 Confronta col caso"), tema::Tinta::Arancio);
    btn_confronto_caso_->setObjectName(QStringLiteral("btn_confronto_caso"));
    btn_confronto_caso_->setToolTip(QStringLiteral(
        "Per ogni riga della tabella: dove cade il suo ROI fra 200 prove con numeri a caso "
        "(stesse ruote, stessi colpi, stesse puntate). Fra il 5° e il 95° percentile il metodo "
        "è in linea con il caso."));
    // The comparison needs the rows of the second tab, so avvia_confronto_caso stops at once with
    // a message when there are none.
    connect(btn_confronto_caso_, &QPushButton::clicked, this, [this] { avvia_confronto_caso(); });
    riga->addWidget(btn_confronto_caso_);
    return barra;
}

// The status and the chance comparison's progress, on a line of their own with room for two
// lines of text kept from the start: a message coming or growing moves nothing on the screen.
QWidget* SchermataLeaderboard::costruisci_riga_di_stato() {
    auto* stato = tema::riquadro(tema::Sfondo::Trasparente);
    stato->setObjectName(QStringLiteral("riga_stato_leaderboard"));
    auto* riga = new QHBoxLayout(stato);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(12);
    lbl_stat_status =
        elementi::con_nome(tema::etichetta({}, 12, false), QStringLiteral("lbl_stat_status"));
    lbl_stat_status->setWordWrap(true);
    lbl_stat_status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Two line spacings plus 4 pixels. With a 16-pixel line spacing the row stays 36 pixels tall,
    // whether the label holds nothing or two lines.
    stato->setFixedHeight(2 * lbl_stat_status->fontMetrics().lineSpacing() + 4);
    riga->addWidget(lbl_stat_status, 1);
    pbar_caso_ = elementi::con_nome(new QProgressBar, QStringLiteral("pbar_caso"));
    pbar_caso_->setFixedSize(300, 14);
    // %v and %m are the bar's value and maximum. At value 40 of 200 it reads "🎲 40 di 200 prove".
    pbar_caso_->setFormat(QStringLiteral("🎲 %v di %m prove"));
    // Shown only while a comparison runs. Its 300-pixel slot in the row is free until then.
    pbar_caso_->hide();
    riga->addWidget(pbar_caso_);
    return stato;
}

QWidget* SchermataLeaderboard::costruisci_banner(const QString& ultimo_ricalcolo) {
    auto* banner = tema::riquadro(tema::Sfondo::RigaChiusa);
    auto* interno = new QVBoxLayout(banner);
    interno->setContentsMargins(10, 6, 10, 6);
    auto* testo = elementi::etichetta_colorata(
        QStringLiteral("🔬 QUANT ENGINE: Screening attivo sui 10 modelli quantitativi — Top "
                       "Performer per Stop-Loss (2–6 Colpi), ordinati per ROI | Ultimo "
                       "Ricalcolo: ") +
            ultimo_ricalcolo,
        11, true, colori::AZZURRO);
    testo->setObjectName(QStringLiteral("lbl_banner_leaderboard"));
    testo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    testo->setWordWrap(true);
    interno->addWidget(testo);
    return banner;
}

// Every row of the table, sortable by any column; highest ROI first at opening. The money and
// the computation's date of the chosen row show in a line under it, so that the columns fit
// the narrowest window.
QWidget* SchermataLeaderboard::tabella_di_tutte_le_righe(
    const std::vector<RigaLeaderboard>& righe) {
    // Parented to the screen, so the model lives as long as the screen and can be kept in
    // modello_tabella_.
    auto* modello = new QStandardItemModel(this);
    modello->setHorizontalHeaderLabels(
        {QStringLiteral("Metodo"), QStringLiteral("Stop\nLoss"), QStringLiteral("Win\nRate %"),
         QStringLiteral("ROI\nNetto %"), QStringLiteral("Rispetto\nal caso"),
         QStringLiteral("Stasi\nMin"), QStringLiteral("Ruota\nBest"), QStringLiteral("Stasi\nMax"),
         QStringLiteral("Ruota\nWorst")});
    for (const RigaLeaderboard& riga : righe) {
        const QString metodo = nome_con_selezione(riga.metodo);
        // Nine cells in the order of the headers above. The chance column starts as a dash with
        // sort key -1, so rows not yet compared sort together until a comparison fills them.
        QList<QStandardItem*> celle = {
            voce(metodo, testo_qt(riga.metodo), Qt::AlignLeft),
            voce(colpi(riga.colpi), riga.colpi),
            voce(testo_qt(testo_percentuale(riga.win_rate)), riga.win_rate, Qt::AlignRight),
            voce(testo_qt(testo_percentuale_con_segno(riga.roi)), riga.roi, Qt::AlignRight),
            voce(QStringLiteral("—"), -1.0),
            voce(colpi(riga.stasi_min), riga.stasi_min),
            voce(testo_qt(riga.ruota_min), testo_qt(riga.ruota_min)),
            voce(colpi(riga.stasi_max), riga.stasi_max),
            voce(testo_qt(riga.ruota_max), testo_qt(riga.ruota_max)),
        };
        // The method's column gives up its room first, the whole name in its tooltip.
        celle[0]->setToolTip(metodo);
        // The detail line is stored on the first cell, so the selection handler needs only the row
        // to find it.
        celle[0]->setData(dettaglio_riga(riga), RUOLO_DETTAGLIO);
        // A ROI of exactly zero gets the loss colour.
        celle[3]->setForeground(riga.roi > 0 ? VERDE : ROSSO);
        modello->appendRow(celle);
    }
    modello->setSortRole(Qt::UserRole);
    // Kept so mostra_confronto_caso can write the chance column later, whatever order the view is
    // sorted in.
    modello_tabella_ = modello;
    auto* tabella = new QTableView;
    tabella->setObjectName(QStringLiteral("tabella_leaderboard"));
    tabella->setModel(modello);
    tabella->setSortingEnabled(true);
    // The order the player chose on an earlier visit, the best ROI first otherwise.
    StatoSchermate::Leaderboard& stato = app_.stato_schermate().leaderboard;
    // Column 3 is the ROI. The stored order is used as it is, so the default direction comes from
    // StatoSchermate.
    tabella->sortByColumn(stato.colonna_ordine.value_or(3), stato.ordine);
    // The lambda holds a reference into app_'s screen state, so every change of sort is stored
    // there and reused on the next visit.
    connect(tabella->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [&stato](int colonna, Qt::SortOrder ordine) {
                stato.colonna_ordine = colonna;
                stato.ordine = ordine;
            });
    tabella->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabella->setSelectionMode(QAbstractItemView::SingleSelection);
    tabella->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabella->verticalHeader()->hide();
    tabella->setWordWrap(false);
    tabella->setTextElideMode(Qt::ElideRight);
    QHeaderView* testata = tabella->horizontalHeader();
    // Every column is as wide as its contents except the method's. That column takes what is left
    // and is elided at its right end.
    testata->setSectionResizeMode(QHeaderView::ResizeToContents);
    testata->setSectionResizeMode(0, QHeaderView::Stretch);

    auto* dettaglio = elementi::con_nome(
        tema::etichetta(QStringLiteral("Scegli una riga: qui la sua spesa, l'incasso e l'utile."),
                        12, false),
        QStringLiteral("lbl_dettaglio_leaderboard"));
    dettaglio->setWordWrap(true);
    // The label is the connection's context, so the connection ends with the label. An invalid
    // index, such as a cleared selection, leaves the last detail in place.
    connect(tabella->selectionModel(), &QItemSelectionModel::currentRowChanged, dettaglio,
            [modello, dettaglio](const QModelIndex& attuale) {
                if (attuale.isValid())
                    dettaglio->setText(
                        modello->index(attuale.row(), 0).data(RUOLO_DETTAGLIO).toString());
            });

    auto* pagina = new QWidget;
    auto* colonna = new QVBoxLayout(pagina);
    colonna->setContentsMargins(0, 0, 0, 4);
    colonna->setSpacing(6);
    colonna->addWidget(tabella, 1);
    tema::aggiungi(colonna, dettaglio, {6, 0, 6, 0});
    return pagina;
}

// The header row uses the same cell builder as the data rows, one pixel smaller, so each title
// sits exactly over its column.
void SchermataLeaderboard::aggiungi_intestazione(QVBoxLayout* elenco) {
    QHBoxLayout* celle = nuova_riga(elenco, tema::Sfondo::Intestazione, "intestazione_leaderboard");
    for (std::size_t colonna = 0; colonna < COLONNE.size(); ++colonna)
        aggiungi_cella(celle, colonna, QString::fromUtf8(COLONNE[colonna].intestazione), true,
                       std::nullopt, PIXEL_INTESTAZIONI);
}

// One row of the first tab, built cell by cell. The indices 0 to 8 passed below must follow the
// order of COLONNE.
void SchermataLeaderboard::aggiungi_riga(QVBoxLayout* elenco, const RigaLeaderboard& riga) {
    QHBoxLayout* celle = nuova_riga(elenco, tema::Sfondo::Riquadro, "riga_leaderboard");
    QLabel* metodo = aggiungi_cella(celle, 0, testo_qt(riga.metodo), true);
    // The tooltip appears only on methods that pick the same numbers as another profile.
    if (const auto uguale = stessa_selezione_di(riga.metodo)) {
        metodo->setToolTip(
            QStringLiteral("Stessa selezione di ") + testo_qt(*uguale) +
            QStringLiteral(": sceglie gli stessi numeri, quindi ha le stesse cifre."));
    }
    aggiungi_cella(celle, 1, colpi(riga.colpi), false);
    aggiungi_cella(celle, 2, testo_qt(testo_percentuale(riga.win_rate)), false);
    aggiungi_cella(celle, 3, testo_qt(testo_percentuale_con_segno(riga.roi)), true,
                   riga.roi > 0 ? VERDE : ROSSO);
    aggiungi_cella(celle, 4, colpi(riga.stasi_min), true, VERDE);
    aggiungi_cella(celle, 5, testo_qt(riga.ruota_min), true, VERDE);
    aggiungi_cella(celle, 6, QStringLiteral("➔"), true, GRIGIO);
    aggiungi_cella(celle, 7, colpi(riga.stasi_max), true, ROSSO);
    aggiungi_cella(celle, 8, testo_qt(riga.ruota_max), true, ROSSO);
}

// Sets the colour before the text. mostra_testo_stato alone keeps whatever colour the last call
// left.
void SchermataLeaderboard::mostra_stato(const QString& testo, const QColor& colore) {
    tema::colora_testo(lbl_stat_status, colore);
    mostra_testo_stato(testo);
}

void SchermataLeaderboard::mostra_testo_stato(const QString& testo) {
    lbl_stat_status->setText(testo);
}

// The range is reset on every call because each progress step carries its own total. At 7 of 20
// the bar is 35% full.
void SchermataLeaderboard::mostra_avanzamento(int numero, int totale) {
    pbar_stat->setRange(0, totale);
    pbar_stat->setValue(numero);
}

void SchermataLeaderboard::mostra_ricalcolo_completato() {
    mostra_stato(QStringLiteral("✅ Ricalcolo completato con successo!"), VERDE);
    // 1 of 1 shows the bar full, whatever total the run reported.
    mostra_avanzamento(1, 1);
}

void SchermataLeaderboard::segui_ricalcolo(const RicalcoloStatistiche& ricalcolo) {
    // The connections have this screen as context, so they end when the screen goes. The
    // recomputation itself belongs to app_.
    connect(&ricalcolo, &RicalcoloStatistiche::avanzato, this,
            [this](int numero, int totale, const QString& testo) {
                mostra_avanzamento(numero, totale);
                // The bar always moves. For DURATA_RIFIUTO_MS after a refused press, the status
                // line keeps the refusal so it can still be read.
                if (!rifiuto_in_vista()) mostra_testo_stato(testo);
            });
    connect(&ricalcolo, &RicalcoloStatistiche::interrotto, this,
            [this](const QString& testo) { mostra_stato(testo, ROSSO); });
    // A screen opened while a run is going catches up from the last recorded step instead of
    // staying blank until the next one.
    if (ricalcolo.in_corso() && ricalcolo.ultimo_avanzamento()) {
        const auto& passo = *ricalcolo.ultimo_avanzamento();
        mostra_avanzamento(passo.numero, passo.totale);
        mostra_testo_stato(passo.testo);
    }
}

QString SchermataLeaderboard::testo_rifiuto() {
    return QStringLiteral(
        "⛔ Ricalcolo già in corso: la nuova richiesta è ignorata, attendere "
        "la fine.");
}

bool SchermataLeaderboard::rifiuto_in_vista() const {
    // False before any refusal, because the timer stays invalid until start() is called.
    return rifiuto_mostrato_.isValid() && !rifiuto_mostrato_.hasExpired(DURATA_RIFIUTO_MS);
}

void SchermataLeaderboard::avvia_ricalcolo() {
    // A false return means a run is already going, and the press is refused.
    if (app_.ricalcolo_statistiche().avvia_ricalcolo_statistiche_background()) {
        // Invalidated so the new run's progress texts replace the start message at once.
        rifiuto_mostrato_.invalidate();
        mostra_stato(QStringLiteral("Avvio screening 10 algoritmi..."), AMBRA);
    } else {
        // Starting the timer opens the period in which progress texts leave the refusal in view.
        rifiuto_mostrato_.start();
        mostra_stato(testo_rifiuto(), AMBRA);
        app_.notifica(testo_rifiuto());
    }
}

void SchermataLeaderboard::avvia_confronto_caso() {
    // With no rows there is nothing to place among chance's runs, so only a message is shown.
    if (righe_tabella_.empty()) {
        mostra_stato(testo_qt(NESSUNA_STATISTICA), ROSSO);
        return;
    }
    // Stays disabled until mostra_confronto_caso runs, so only one comparison goes at a time.
    btn_confronto_caso_->setEnabled(false);
    pbar_caso_->setRange(0, PROVE_CASO_PREDEFINITE);
    pbar_caso_->setValue(0);
    pbar_caso_->show();
    mostra_stato(QStringLiteral("🎲 Confronto col caso: %1 prove con numeri a caso...")
                     .arg(PROVE_CASO_PREDEFINITE),
                 AMBRA);
    // Progress is posted back through posta instead of touching the bar from the worker.
    auto posta = canale_caso_.posta_da_lavoratore();
    canale_caso_.avvia(
        [this, db_path = app_.db_path(), righe = righe_tabella_, chiusa = chiusa_, posta] {
            const auto avanzamento = [&posta, this](int fatte, int totale) {
                posta([this, fatte, totale] {
                    pbar_caso_->setRange(0, totale);
                    pbar_caso_->setValue(fatte);
                });
            };
            // The stop callback reads the flag the destructor raises, so closing the screen ends
            // the runs early.
            return confronta_leaderboard_col_caso(db_path, righe, avanzamento,
                                                  [&chiusa] { return chiusa->load(); });
        },
        [this](const Esito<std::vector<PosizioneRispettoAlCaso>>& posizioni) {
            mostra_confronto_caso(posizioni);
        });
}

void SchermataLeaderboard::mostra_confronto_caso(
    const Esito<std::vector<PosizioneRispettoAlCaso>>& posizioni) {
    // The button and the bar are restored before the outcome is checked, so an error leaves them
    // usable too.
    btn_confronto_caso_->setEnabled(true);
    pbar_caso_->hide();
    if (!posizioni) {
        const std::string& motivo = posizioni.errore().errore;
        // The engine's own "no statistics" reason is shown as a warning; any other reason is shown
        // as a failure.
        mostra_stato(motivo == NESSUNA_STATISTICA
                         ? QStringLiteral("⚠️ ") + testo_qt(motivo)
                         : QStringLiteral("❌ Confronto col caso non riuscito: ") + testo_qt(motivo),
                     ROSSO);
        return;
    }
    // The table may be sorted: each row is found by the method and shot count it shows.
    for (int r = 0; r < modello_tabella_->rowCount(); ++r) {
        const QString metodo = modello_tabella_->item(r, 0)->data(Qt::UserRole).toString();
        const int colpi_riga = modello_tabella_->item(r, 1)->data(Qt::UserRole).toInt();
        // Index i of righe_tabella_ is taken as index i of posizioni, so the results must come
        // back in the order the rows were sent.
        for (std::size_t i = 0; i < righe_tabella_.size(); ++i) {
            if (testo_qt(righe_tabella_[i].metodo) != metodo ||
                righe_tabella_[i].colpi != colpi_riga)
                continue;
            const PosizioneRispettoAlCaso& posizione = (*posizioni)[i];
            QStandardItem* cella = modello_tabella_->item(r, COLONNA_CASO);
            // One row of many above the band is what chance gives: no colour singles it out.
            cella->setText(testo_qt(testo_rispetto_al_caso(posizione)));
            // The percentile becomes the sort key, replacing the -1 of a row not yet compared.
            cella->setData(posizione.percentile, Qt::UserRole);
            cella->setForeground(GRIGIO);
        }
    }
    // The summary counts the rows above chance's band, then adds one bullet line for each gap to
    // the runner-up that the engine reports.
    QString riepilogo = QStringLiteral("🎲 ") + testo_qt(testo_righe_oltre_la_fascia(*posizioni));
    for (const std::string& distacco : testi_distacco_dal_secondo(righe_tabella_, *posizioni))
        riepilogo += QStringLiteral("\n• ") + testo_qt(distacco);
    lbl_confronto_caso_->setText(riepilogo);
    lbl_confronto_caso_->show();
    // Reports the number of runs and the seed they used.
    mostra_stato(QStringLiteral("✅ Confronto col caso: %1 prove a caso (seme %2).")
                     .arg(PROVE_CASO_PREDEFINITE)
                     .arg(SEME_CASO_PREDEFINITO),
                 VERDE);
}
