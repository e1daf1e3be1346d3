// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermate/SchermataRegistro.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "base/tema.h"
#include "elementi/avviso_archivio_fermo.h"
#include "elementi/colori.h"
#include "elementi/elementi_schermata.h"
#include "elementi/salva_file.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/registro/tabella_giocate.h"
#include "engine_lotto/registro/testi_registro.h"
#include "schermate/ModelloRegistro.h"
#include "schermate/PannelloSpesaMensile.h"

using namespace quirenza;
using elementi::testo_qt;

namespace {

using colori::ROSSO;

QString euro(double valore) {
    return testo_qt(format_eur(valore)) + QStringLiteral(" €");
}

// Only a "+" is ever added, and zero gets one too. A negative value is left to the sign already in
// its text.
QString con_segno(double valore, const QString& testo) {
    return (valore >= 0 ? QStringLiteral("+") : QString()) + testo;
}

// "1 giocata mostrata", "3 giocate mostrate".
QString quantita(qsizetype numero, const QString& singolare, const QString& plurale) {
    // Only exactly 1 takes the singular; 0 takes the plural, as in "0 giocate mostrate".
    return QString::number(numero) + u' ' + (numero == 1 ? singolare : plurale);
}

// The filter menu's entries, in the order of FiltroGiocate.
const QStringList VOCI_FILTRO = {QStringLiteral("Tutte le giocate"),
                                 QStringLiteral("Solo aperte (IN CORSO)"),
                                 QStringLiteral("Solo chiuse")};

// The widest line of a text that may hold line breaks.
int larghezza_righe(const QFontMetrics& metrica, const QString& testo) {
    // Splits the text on line feeds and keeps the widest line, so a two-line header is as wide as
    // its longer line, not as wide as both together.
    int larga = 0;
    for (const QString& riga : testo.split(u'\n'))
        larga = std::max(larga, metrica.horizontalAdvance(riga));
    return larga;
}

// A state shows its detail under the outcome: "INTERROTTA" over "(Colpo 5)".
QString stato_su_due_righe(QString stato) {
    // Every " (" becomes a line break. A state without one is returned unchanged on a single line.
    return stato.replace(QStringLiteral(" ("), QStringLiteral("\n("));
}

// Draws the states on two lines, as their column is sized for; a plain wrap would break them
// wherever the width ends ("PERSA (STOP-" over "LOSS)").
class DelegatoStato : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* opzione, const QModelIndex& indice) const override {
        // The base class fills in the text, font and alignment from the model first. Only the text
        // is rewritten here.
        QStyledItemDelegate::initStyleOption(opzione, indice);
        // The style lays out a line separator as a break, not a line feed.
        opzione->text = stato_su_due_righe(opzione->text).replace(u'\n', QChar::LineSeparator);
    }
};

// The state's column needs only the wider of its two lines.
int larghezza_stato(const QTableView* tabella) {
    // Room left for the cell's padding on both sides.
    constexpr int MARGINI_CELLA = 16;
    const QAbstractItemModel* modello = tabella->model();
    int larga = 0;
    for (int riga = 0; riga < modello->rowCount(); ++riga) {
        const QModelIndex cella = modello->index(riga, ModelloRegistro::Stato);
        // When the model gives the cell a font through Qt::FontRole, that font is measured;
        // otherwise the table's own font is.
        const QVariant carattere = cella.data(Qt::FontRole);
        const QFontMetrics metrica(carattere.isValid() ? carattere.value<QFont>()
                                                       : tabella->font());
        // For "INTERROTTA (Colpo 5)" the two lines are measured apart, and the wider one plus 16
        // counts.
        larga =
            std::max(larga, larghezza_righe(metrica, stato_su_due_righe(cella.data().toString())) +
                                MARGINI_CELLA);
    }
    // An empty table gives 0, and larghezza_colonna then falls back on the title's width.
    return larga;
}

// A column as wide as its cells or its title, whichever is wider. Only the sorted column makes
// room for the sort arrow: the header's own sizing keeps that room on every column, which on a
// narrow window pushed the state and the actions out of sight.
int larghezza_colonna(const QTableView* tabella, int colonna) {
    const QHeaderView* intestazione = tabella->horizontalHeader();
    QFont grassetto = intestazione->font();
    grassetto.setBold(true);
    const QString titolo =
        tabella->model()->headerData(colonna, Qt::Horizontal, Qt::DisplayRole).toString();
    constexpr int MARGINI_TITOLO = 16;  // the section's padding and frame
    int titolo_largo = larghezza_righe(QFontMetrics(grassetto), titolo) + MARGINI_TITOLO;
    // Example: a title 60 pixels wide needs 76, plus the style's arrow size and 4 more when it is
    // the sorted column.
    if (intestazione->sortIndicatorSection() == colonna)
        titolo_largo += intestazione->style()->pixelMetric(QStyle::PM_HeaderMarkSize) + 4;
    // The state column is measured from its two-line text, because the ordinary size hint would
    // count the one-line text.
    if (colonna == ModelloRegistro::Stato) return std::max(larghezza_stato(tabella), titolo_largo);
    const QAbstractItemView* vista = tabella;  // where the column's size hint is public
    return std::max(vista->sizeHintForColumn(colonna), titolo_largo);
}

// Every column fits its contents; the method's names take the room the others leave and, on a
// narrow window, are elided (the whole name is the cell's tooltip) rather than scrolled
// sideways, never narrower than a few letters.
void adatta_colonne(QTableView* tabella) {
    // Sizes every column but the method's, while summing the widths of all of them. The actions
    // column keeps its fixed width but still counts in the sum. The method gets what remains of
    // the viewport: 900 minus 700 gives it 200 pixels.
    QHeaderView* intestazione = tabella->horizontalHeader();
    int altre = 0;
    for (int colonna = 0; colonna < intestazione->count(); ++colonna) {
        if (colonna == ModelloRegistro::Metodo) continue;
        if (colonna != ModelloRegistro::Azioni)
            intestazione->resizeSection(colonna, larghezza_colonna(tabella, colonna));
        altre += intestazione->sectionSize(colonna);
    }
    // The floor is the width of a short elided name in the table's font, so the method column
    // never collapses when the others fill the viewport.
    const int minima = tabella->fontMetrics().horizontalAdvance(QStringLiteral("Conway Kn…"));
    intestazione->resizeSection(ModelloRegistro::Metodo,
                                std::max(minima, tabella->viewport()->width() - altre));
}

// Keeps the columns fitted as the table changes width, rows or sort order.
class ColonneAdattate : public QObject {
public:
    // Parented to the table, so it is destroyed with the table and never outlives tabella_.
    explicit ColonneAdattate(QTableView* tabella) : QObject(tabella), tabella_(tabella) {
        // The filter watches the viewport, because the viewport's width is what adatta_colonne
        // divides.
        tabella->viewport()->installEventFilter(this);
        const auto adatta = [this] { adatta_colonne(tabella_); };
        QAbstractItemModel* modello = tabella->model();
        connect(modello, &QAbstractItemModel::modelReset, this, adatta);
        connect(modello, &QAbstractItemModel::layoutChanged, this, adatta);
        connect(modello, &QAbstractItemModel::rowsInserted, this, adatta);
        connect(modello, &QAbstractItemModel::rowsRemoved, this, adatta);
        // A new sort moves the arrow to another header, and larghezza_colonna reserves room for it
        // only on that column.
        connect(tabella->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, adatta);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::Resize) adatta_colonne(tabella_);
        // The event goes on unchanged; the filter only listens.
        return QObject::eventFilter(oggetto, evento);
    }

private:
    QTableView* tabella_;
};

}  // namespace

SchermataRegistro::SchermataRegistro(ContestoSchermata& app, QWidget* genitore)
    : SchedaSchermata(app, genitore) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 10, 15, 15);
    layout->setSpacing(10);
    layout->addWidget(costruisci_barra_superiore());
    layout->addWidget(new PannelloSpesaMensile(app_));
    layout->addWidget(elementi::avviso_archivio_fermo(app_));
    layout->addWidget(costruisci_comandi());
    // Built before the register is read, so modello_ and filtro_ exist when the rows are loaded.
    costruisci_tabella();
    layout->addWidget(tabella_giocate, 1);
    lbl_totali = tema::etichetta({}, 13, true);
    lbl_totali->setObjectName(QStringLiteral("lbl_totali_registro"));
    lbl_totali->setWordWrap(true);
    layout->addWidget(lbl_totali);

    // The register is read once, while the screen is built.
    const auto giocate = Strategy72Engine(app_.db_path()).elenca_giocate_crm(true);
    if (!giocate) {
        auto* errore = tema::etichetta(QStringLiteral("❌ Impossibile leggere il registro: ") +
                                           testo_qt(giocate.errore().errore),
                                       13, true);
        tema::colora_testo(errore, ROSSO);
        errore->setWordWrap(true);
        // Index 2 puts the error under the top bar and the monthly panel, above the archive notice
        // and the commands.
        layout->insertWidget(2, errore);
    } else {
        modello_->imposta(giocate.valore());
    }
    // Runs whether or not the read succeeded, so the totals and the buttons match the table from
    // the start, even when it is empty.
    aggiorna_dopo_filtro();

    // A run started from an earlier register screen is still shown while it goes on.
    AvanzamentoRegistro& avanzamento = app_.avanzamento_registro();
    // The advancement belongs to app_, and these connections end with this screen.
    connect(&avanzamento, &AvanzamentoRegistro::avviato, this,
            [this] { mostra_avanzamento(true); });
    connect(&avanzamento, &AvanzamentoRegistro::avanzato, this, [this](int fatte, int totali) {
        mostra_avanzamento(true, AvanzamentoRegistro::Passo{fatte, totali});
    });
    // Rebuilds the state the avviato signal would have set, from the last recorded step.
    if (avanzamento.in_corso()) mostra_avanzamento(true, avanzamento.ultimo_passo());
}

QWidget* SchermataRegistro::costruisci_barra_superiore() {
    auto* barra = tema::riquadro(tema::Sfondo::Trasparente);
    auto* riga = new QHBoxLayout(barra);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->addWidget(
        tema::etichetta(QStringLiteral("📊 CRM ESECUTIVO: Monitoraggio e Stop-Win"), 20, true));
    riga->addStretch(1);
    btn_processa_ = tema::pulsante(QStringLiteral("⚡ Processa Estrazioni & Aggiorna Colpi"),
                                   tema::Tinta::Arancio);
    btn_processa_->setObjectName(QStringLiteral("btn_processa"));
    connect(btn_processa_, &QPushButton::clicked, this,
            [this] { processa_avanzamento_automatico(); });
    riga->addWidget(btn_processa_);
    return barra;
}

QWidget* SchermataRegistro::costruisci_comandi() {
    auto* barra = tema::riquadro(tema::Sfondo::Trasparente);
    auto* riga = new QHBoxLayout(barra);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(8);
    riga->addWidget(new QLabel(QStringLiteral("Mostra:")));
    combo_filtro = new QComboBox;
    combo_filtro->setObjectName(QStringLiteral("combo_filtro_registro"));
    combo_filtro->addItems(VOCI_FILTRO);
    combo_filtro->setToolTip(QStringLiteral("Quali giocate mostrare e sommare nei totali"));
    // The menu's index is cast straight to FiltroGiocate, so the order of VOCI_FILTRO must match
    // the enum's.
    connect(combo_filtro, &QComboBox::currentIndexChanged, this, [this](int indice) {
        filtro_->imposta_filtro(static_cast<FiltroGiocate>(indice));
        aggiorna_dopo_filtro();
    });
    riga->addWidget(combo_filtro);
    riga->addStretch(1);
    // Shown while the advancement runs, in a row with room for it even on a narrow window.
    barra_avanzamento_ = new QProgressBar;
    barra_avanzamento_->setObjectName(QStringLiteral("barra_avanzamento_registro"));
    barra_avanzamento_->setFixedWidth(170);
    barra_avanzamento_->setToolTip(QStringLiteral("Giocate verificate con le estrazioni"));
    barra_avanzamento_->hide();
    riga->addWidget(barra_avanzamento_);

    btn_annulla_giocata =
        tema::pulsante(QStringLiteral("🚫 Annulla giocata selezionata"), tema::Tinta::Rosso);
    btn_annulla_giocata->setObjectName(QStringLiteral("btn_annulla_giocata"));
    btn_annulla_giocata->setToolTip(QStringLiteral(
        "Per una giocata in corso registrata per errore: resta nel registro come ANNULLATA, non "
        "viene più verificata e non conta nei totali"));
    connect(btn_annulla_giocata, &QPushButton::clicked, this,
            &SchermataRegistro::annulla_giocata_selezionata);
    riga->addWidget(btn_annulla_giocata);

    btn_interrompi_giocata = tema::pulsante(QStringLiteral("⏹ Interrompi"), tema::Tinta::Rosso);
    btn_interrompi_giocata->setObjectName(QStringLiteral("btn_interrompi_giocata"));
    btn_interrompi_giocata->setToolTip(QStringLiteral(
        "Ferma la progressione di una giocata in corso: si chiude come INTERROTTA, quanto "
        "giocato resta nei totali e non avanza più"));
    connect(btn_interrompi_giocata, &QPushButton::clicked, this,
            &SchermataRegistro::interrompi_giocata_selezionata);
    riga->addWidget(btn_interrompi_giocata);

    auto* esporta = tema::pulsante(QStringLiteral("📤 Esporta CSV"), tema::Tinta::Blu);
    esporta->setObjectName(QStringLiteral("btn_esporta_csv"));
    esporta->setToolTip(
        QStringLiteral("Salva le giocate mostrate in un file CSV per Excel o LibreOffice"));
    connect(esporta, &QPushButton::clicked, this, &SchermataRegistro::esporta_csv);
    riga->addWidget(esporta);
    return barra;
}

void SchermataRegistro::costruisci_tabella() {
    // The model holds every bet; the proxy decides which are shown and in what order. Every row
    // index this screen uses is a proxy row, read back through filtro_->giocata.
    modello_ = new ModelloRegistro(this);
    filtro_ = new FiltroRegistro(modello_, this);
    tabella_giocate = new QTableView;
    tabella_giocate->setObjectName(QStringLiteral("tabella_giocate"));
    tabella_giocate->setModel(filtro_);
    tabella_giocate->setSortingEnabled(true);
    // Highest id first when the screen opens.
    tabella_giocate->sortByColumn(ModelloRegistro::Id, Qt::DescendingOrder);
    tabella_giocate->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabella_giocate->setSelectionMode(QAbstractItemView::SingleSelection);
    tabella_giocate->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabella_giocate->verticalHeader()->hide();
    // Rows are 40 pixels tall, with room for the second line word wrap may add.
    tabella_giocate->verticalHeader()->setDefaultSectionSize(40);
    // The state and a narrowed method's name take a second line rather than more width.
    tabella_giocate->setWordWrap(true);
    tabella_giocate->setFont(tema::carattere(12));
    QHeaderView* intestazione = tabella_giocate->horizontalHeader();
    intestazione->setFont(tema::carattere(12));
    intestazione->setSectionResizeMode(QHeaderView::Interactive);
    // The actions column is Fixed. adatta_colonne never resizes it, and aggiorna_pulsanti_azioni
    // sets its width.
    intestazione->setSectionResizeMode(ModelloRegistro::Azioni, QHeaderView::Fixed);
    intestazione->setMinimumSectionSize(40);
    tabella_giocate->setItemDelegateForColumn(ModelloRegistro::Stato,
                                              new DelegatoStato(tabella_giocate));
    // Not stored anywhere: the table owns it as its parent.
    new ColonneAdattate(tabella_giocate);
    connect(tabella_giocate->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SchermataRegistro::aggiorna_comandi_selezione);
    // A sort moves the rows: the buttons follow them.
    connect(filtro_, &QAbstractItemModel::layoutChanged, this,
            &SchermataRegistro::aggiorna_pulsanti_azioni);
    // A double click on a closed bet does nothing. On an open bet it opens the same instructions
    // as that row's button.
    connect(tabella_giocate, &QTableView::doubleClicked, this, [this](const QModelIndex& indice) {
        const GiocataCrm& giocata = filtro_->giocata(indice.row());
        if (giocata_aperta(giocata)) mostra_dettagli_prossimo_colpo_popup(giocata.id);
    });
}

void SchermataRegistro::aggiorna_dopo_filtro() {
    // Called after every filter change. The shown rows change, so the row buttons, the totals and
    // the selection's commands are all recomputed.
    aggiorna_pulsanti_azioni();
    aggiorna_totali();
    aggiorna_comandi_selezione();
}

// One "📋 Prossimo Colpo" button in the actions cell of each open bet shown.
void SchermataRegistro::aggiorna_pulsanti_azioni() {
    // Index widgets belong to view cells, not to bets, so they are rebuilt for every shown row.
    // Setting a new widget, or null, deletes the previous one, so no button is left on a row whose
    // bet has moved.
    for (int riga = 0; riga < filtro_->rowCount(); ++riga) {
        const QModelIndex cella = filtro_->index(riga, ModelloRegistro::Azioni);
        const GiocataCrm& giocata = filtro_->giocata(riga);
        if (!giocata_aperta(giocata)) {
            tabella_giocate->setIndexWidget(cella, nullptr);
            continue;
        }
        auto* contenitore = new QWidget;
        auto* centro = new QHBoxLayout(contenitore);
        centro->setContentsMargins(4, 2, 4, 2);
        auto* prossimo = tema::pulsante(QStringLiteral("📋 Prossimo Colpo"), tema::Tinta::Blu);
        prossimo->setObjectName(QStringLiteral("btn_prossimo_colpo"));
        // The id is also stored on the button as a property; the click itself uses the captured
        // id.
        prossimo->setProperty("id_giocata", QVariant::fromValue<qint64>(giocata.id));
        prossimo->setFont(tema::carattere(11, true));
        prossimo->setFixedWidth(124);
        tema::rendi_compatto(prossimo);
        connect(prossimo, &QPushButton::clicked, this,
                [this, id = giocata.id] { mostra_dettagli_prossimo_colpo_popup(id); });
        centro->addWidget(prossimo, 0, Qt::AlignCenter);
        tabella_giocate->setIndexWidget(cella, contenitore);
    }
    // 132 pixels is the 124-pixel button plus its 4-pixel margins on each side.
    tabella_giocate->setColumnWidth(ModelloRegistro::Azioni, 132);
    // The actions width counts in what adatta_colonne leaves for the method column.
    adatta_colonne(tabella_giocate);
}

void SchermataRegistro::aggiorna_totali() {
    // Totals cover only the shown rows, so changing the filter changes them.
    const auto mostrate = filtro_->mostrate();
    const TotaliGiocate totali = totali_giocate(mostrate);
    const auto annullate = std::ranges::count_if(mostrate, giocata_annullata);
    QString quante =
        quantita(static_cast<qsizetype>(mostrate.size()), QStringLiteral("giocata mostrata"),
                 QStringLiteral("giocate mostrate"));
    // The cancelled count is added only when at least one cancelled bet is shown.
    if (annullate > 0) {
        quante += QStringLiteral(", ") + quantita(annullate, QStringLiteral("annullata esclusa"),
                                                  QStringLiteral("annullate escluse"));
    }
    // The same percent style as the monthly summary above it.
    lbl_totali->setText(
        QStringLiteral("Totali (%1): Giocato %2 | Impegnato %3 | Vinto %4 | Netto %5 | ROI %6%")
            .arg(quante)
            .arg(euro(totali.spesa), euro(totali.impegnato), euro(totali.incasso),
                 con_segno(totali.utile, euro(totali.utile)),
                 con_segno(totali.roi, QString::number(totali.roi, 'f', 2))));
    lbl_totali->setToolTip(QStringLiteral(
        "Somme delle giocate mostrate; le giocate annullate non contano. Impegnato è quanto le "
        "progressioni in corso possono ancora costare. ROI = netto diviso giocato."));
}

const GiocataCrm* SchermataRegistro::giocata_selezionata() const {
    // With single selection this holds at most one row. It is a proxy row, read through filtro_
    // like every other.
    const auto righe = tabella_giocate->selectionModel()->selectedRows();
    if (righe.isEmpty()) return nullptr;
    return &filtro_->giocata(righe.front().row());
}

void SchermataRegistro::aggiorna_comandi_selezione() {
    const GiocataCrm* giocata = giocata_selezionata();
    // Only an open bet can be annulled: a closed one's result stands.
    // While the books are being advanced the bet may change under the question.
    const bool aperta =
        giocata != nullptr && giocata_aperta(*giocata) && !app_.avanzamento_registro().in_corso();
    btn_annulla_giocata->setEnabled(aperta);
    btn_interrompi_giocata->setEnabled(aperta);
}

void SchermataRegistro::annulla_giocata_selezionata() {
    chiudi_giocata_selezionata(
        QStringLiteral("Annulla giocata"),
        QStringLiteral("Annullare la giocata #%1 su %2 (%3)?\nResta nel registro come "
                       "ANNULLATA: non viene più verificata e non conta nei totali."),
        &Strategy72Engine::annulla_giocata_crm);
}

void SchermataRegistro::interrompi_giocata_selezionata() {
    chiudi_giocata_selezionata(
        QStringLiteral("Interrompi giocata"),
        QStringLiteral("Interrompere la progressione della giocata #%1 su %2 (%3)?\nSi chiude "
                       "come INTERROTTA: quanto giocato resta nei totali e non avanza più."),
        &Strategy72Engine::interrompi_giocata_crm);
}

// Shared by annulment and interruption, which differ only in title, question and the
// Strategy72Engine member called. The question takes the id, the wheel in upper case and the
// current state. A missing wheel or state is shown as empty text.
void SchermataRegistro::chiudi_giocata_selezionata(const QString& titolo, const QString& domanda,
                                                   ChiusuraGiocata chiudi) {
    const GiocataCrm* giocata = giocata_selezionata();
    // Returns without a word when nothing, or nothing open, is selected.
    if (giocata == nullptr || !giocata_aperta(*giocata)) return;
    // The id is copied before the dialog and is used from then on instead of the pointer.
    const std::int64_t id = giocata->id;
    const bool confermato =
        app_.conferma(titolo, domanda.arg(id).arg(testo_qt(giocata->ruota.value_or("")).toUpper(),
                                                  testo_qt(giocata->stato.value_or(""))));
    if (!confermato) return;
    // A new engine on the database path calls the chosen member through the pointer-to-member.
    const auto esito = (Strategy72Engine(app_.db_path()).*chiudi)(id);
    if (!esito) {
        app_.avvisa(TipoAvviso::Errore, QStringLiteral("Errore CRM"),
                    testo_qt(esito.errore().errore));
        return;
    }
    // The register screen is shown anew so the bet appears with its closed state. The notice text
    // comes from the engine.
    app_.mostra(Schermo::Registro);
    app_.notifica(testo_qt(esito.valore()));
}

void SchermataRegistro::esporta_csv() {
    const QString percorso = app_.scegli_file_da_salvare(QStringLiteral("Esporta registro in CSV"),
                                                         QStringLiteral("registro_giocate.csv"),
                                                         QStringLiteral("File CSV (*.csv)"));
    // An empty path means the save dialog was cancelled.
    if (percorso.isEmpty()) return;
    // scrivi_file returns a problem text only when the write fails.
    if (const auto problema =
            elementi::scrivi_file(percorso, giocate_in_csv(filtro_->mostrate()))) {
        app_.avvisa(
            TipoAvviso::Errore, QStringLiteral("Esporta CSV"),
            QStringLiteral("❌ Impossibile scrivere il file:\n%1\n%2").arg(percorso, *problema));
        return;
    }
    // The count is the proxy's row count: the rows shown when the export ran.
    const int esportate = filtro_->rowCount();
    // One bet gives "✅ Esportata 1 giocata in" followed by the path; more use the plural wording.
    app_.notifica(
        (esportate == 1 ? QStringLiteral("✅ Esportata %1 in %2")
                        : QStringLiteral("✅ Esportate %1 in %2"))
            .arg(quantita(esportate, QStringLiteral("giocata"), QStringLiteral("giocate")),
                 percorso));
}

void SchermataRegistro::mostra_dettagli_prossimo_colpo_popup(std::int64_t g_id) {
    // The instructions are computed before any window opens, so a failure shows only a message
    // box.
    const auto istruzioni =
        Strategy72Engine(app_.db_path()).calcola_istruzioni_prossimo_colpo_crm(g_id);
    if (!istruzioni) {
        app_.avvisa(TipoAvviso::Errore, QStringLiteral("Errore"),
                    testo_qt(istruzioni.errore().errore));
        return;
    }
    // Owned by the main window, so it stays above it and outlives this screen.
    auto* finestra = new QDialog(window());
    finestra->setObjectName(QStringLiteral("popup_prossimo_colpo"));
    // Deletes itself when closed, because nothing else keeps the pointer.
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    finestra->setWindowTitle(
        QStringLiteral("🎯 ISTRUZIONI PROSSIMO CONCORSO - TICKET #%1").arg(g_id));
    finestra->resize(750, 520);
    auto* layout = new QVBoxLayout(finestra);
    layout->setContentsMargins(15, 15, 15, 15);
    auto* testo = tema::casella_testo_monospazio(13);
    testo->setObjectName(QStringLiteral("txt_prossimo_colpo"));
    // Long lines (the money played and committed) wrap rather than run past the right edge.
    testo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    testo->setPlainText(testo_qt(testo_istruzioni_prossimo_colpo(istruzioni.valore())));
    layout->addWidget(testo);
    auto* copia =
        tema::pulsante(QStringLiteral("📋 Copia per Ricevitoria / WhatsApp"), tema::Tinta::Viola);
    copia->setObjectName(QStringLiteral("btn_copia_prossimo_colpo"));
    copia->setToolTip(QStringLiteral("Copia negli appunti la distinta da giocare a questo colpo"));
    // Only the slip goes to the clipboard: that is what the lottery shop needs.
    connect(copia, &QPushButton::clicked, finestra,
            [this, distinta = testo_qt(istruzioni->distinta_da_giocare).trimmed()] {
                QGuiApplication::clipboard()->setText(distinta);
                app_.notifica(
                    QStringLiteral("📋 Copiato! Distinta del prossimo colpo copiata "
                                   "negli appunti."));
            });
    layout->addWidget(copia, 0, Qt::AlignLeft);
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
    // The focus goes to the text, so it can be selected or scrolled from the keyboard at once.
    testo->setFocus();
}

void SchermataRegistro::processa_avanzamento_automatico() {
    // Only asks the shared advancement to start. The screen learns of it through the avviato and
    // avanzato signals connected in the constructor.
    app_.avanzamento_registro().avvia();
}

void SchermataRegistro::mostra_avanzamento(bool in_corso,
                                           std::optional<AvanzamentoRegistro::Passo> passo) {
    // Processing is locked while the books are advanced. It comes back only when a call passes
    // in_corso false, as annuncia_avanzamento does.
    btn_processa_->setEnabled(!in_corso);
    barra_avanzamento_->setVisible(in_corso);
    // The close buttons also depend on whether an advancement is running, so they are re-evaluated
    // here.
    aggiorna_comandi_selezione();
    if (!in_corso) return;
    // A missing or zero total keeps the bar busy rather than dividing by nothing.
    if (!passo || passo->totali <= 0) {
        barra_avanzamento_->setRange(0, 0);  // busy until the first bet is done
        return;
    }
    barra_avanzamento_->setRange(0, passo->totali);
    barra_avanzamento_->setValue(passo->fatte);
    // Reads, for example, "Giocate: 3 di 8".
    barra_avanzamento_->setFormat(QStringLiteral("Giocate: %v di %m"));
}

// Static, so a finished advancement is reported even when no register screen is shown. mostrata is
// then null and only the message boxes appear.
void SchermataRegistro::annuncia_avanzamento(ContestoSchermata& app, SchermataRegistro* mostrata,
                                             const Esito<EsitoAvanzamento>& esito) {
    if (mostrata != nullptr) mostrata->mostra_avanzamento(false);
    if (!esito) {
        app.avvisa(TipoAvviso::Errore, QStringLiteral("Errore CRM"),
                   QStringLiteral("❌ Aggiornamento delle giocate non riuscito:\n") +
                       testo_qt(esito.errore().errore));
        return;
    }
    // No open bets and no corrections mean nothing was checked. A note is shown and the screen is
    // not reloaded.
    if (esito->giocate_aperte == 0 && esito->corrette.empty()) {
        app.avvisa(TipoAvviso::Informazione, QStringLiteral("CRM"),
                   QStringLiteral("Nessuna schedina attiva 'IN CORSO' da verificare."));
        return;
    }
    // The screen shown is replaced and destroyed later, once control is back in the event loop.
    if (mostrata != nullptr) app.mostra(Schermo::Registro);
    // The summary text comes from the engine and is built from the whole outcome.
    app.avvisa(TipoAvviso::Informazione, QStringLiteral("CRM Aggiornato"),
               testo_qt(testo_riepilogo_avanzamento(esito.valore())));
}
