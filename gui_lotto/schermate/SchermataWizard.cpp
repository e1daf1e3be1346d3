// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermate/SchermataWizard.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <utility>

#include "base/stato_schermate.h"
#include "base/tema.h"
#include "elementi/avviso_archivio_fermo.h"
#include "elementi/colori.h"
#include "elementi/elementi_schermata.h"
#include "elementi/limite_mensile.h"
#include "elementi/spiegazioni.h"
#include "engine_lotto/pianificazione/probabilita.h"
#include "engine_lotto/pianificazione/testi_wizard.h"
#include "engine_lotto/registro/biglietto_giocata.h"
#include "engine_lotto/registro/distinta_letta.h"
#include "engine_lotto/registro/spesa_mensile.h"
#include "engine_lotto/strategia/figure_metodo.h"
#include "engine_lotto/testo_colpi.h"
#include "impostazioni_build.h"

using namespace quirenza;
using elementi::con_nome;
using elementi::etichetta_a_destra;
using elementi::etichetta_colorata;
using elementi::testo_qt;

namespace {

// Shot counts that get a radio button and are searched when the screen opens; each button's id in
// the group is its count, so button(colpi) finds it directly.
constexpr std::array<int, 5> COLPI_CON_PULSANTE = {2, 3, 4, 5, 6};

// The manual menu lists 1 to this many shots, so it also offers counts that have no radio button.
constexpr int COLPI_MASSIMI_MENU = 10;

// The same text fills the menu items and is later passed to setCurrentText, so the two must match
// exactly for the menu to follow the radio buttons.
QString voce_menu_colpi(int colpi) {
    return testo_qt(testo_colpi(colpi));
}

// Keeps room for `righe` lines of a label's text, lines with an emoji being taller, so a text
// that arrives later moves nothing below it.
void riserva_righe(QLabel* etichetta, int righe) {
    // One extra line beyond the reserved ones gives room for taller emoji lines: a spacing of 16
    // pixels and two lines reserve 48.
    const int riga = etichetta->fontMetrics().lineSpacing();
    etichetta->setMinimumHeight(righe * riga + riga);
}

}  // namespace

// The calls below must keep their order: the last one locks the wheel menu, shot menu, budget
// field and generate button, and the generate button only exists once the slip area has been
// built.
SchermataWizard::SchermataWizard(ContestoSchermata& app, QWidget* genitore)
    : SchedaSchermata(app, genitore), motore_(app.db_path()) {
    auto* scelte = new QWidget;
    auto* layout = elementi::colonna_senza_margini(scelte);
    tema::aggiungi(layout,
                   etichetta_colorata(QStringLiteral("🎯 WIZARD ASSISTITO CON AI: CREAZIONE NUOVA "
                                                     "GIOCATA (v" QUIRENZA_VERSIONE ")"),
                                      20, true, colori::VERDE),
                   {15, 10, 15, 5});
    tema::aggiungi(layout, elementi::avviso_archivio_fermo(app_), {15, 0, 15, 5});

    auto* banner = tema::riquadro(tema::Sfondo::Banner);
    lbl_banner_ai = con_nome(etichetta_colorata(QStringLiteral("⏳ Ricerca della configurazione "
                                                               "migliore in corso..."),
                                                12, true, colori::SMERALDO),
                             "lbl_banner_ai");
    lbl_banner_ai->setWordWrap(true);
    // Two lines: the banner's messages, such as a failed search with its reason, can wrap onto a
    // second line.
    riserva_righe(lbl_banner_ai, 2);
    tema::aggiungi(new QVBoxLayout(banner), lbl_banner_ai, {10, 8, 10, 8});
    banner->layout()->setContentsMargins(0, 0, 0, 0);
    tema::aggiungi(layout, banner, {15, 5, 15, 5});

    costruisci_sezione_colpi(layout);
    costruisci_sezione_asset(layout);
    layout->addStretch(1);
    costruisci_area_distinta(scelte);
    avvia_ricerche_di_apertura();
}

// The searches take a good while on a long archive: the screen shows at once, with its choices
// locked, and fills in when they are done.
void SchermataWizard::avvia_ricerche_di_apertura() {
    // The choices stay locked until the searches reply; on failure they stay locked and the banner
    // gives the reason.
    abilita_scelte(false);
    canale_apertura_.avvia(
        [motore = motore_]() -> Esito<RicercheApertura> {
            try {
                RicercheApertura ricerche;
                // The search without a shot count gives the overall best, and its count becomes
                // the proposed one.
                ricerche.globale = motore.trova_configurazione_globale_ottimale();
                // Labels are pushed in the order of COLPI_CON_PULSANTE, which
                // mostra_ricerche_di_apertura relies on when it reads them back by position.
                for (const int colpi : COLPI_CON_PULSANTE) {
                    Configurazione scelta = motore.trova_configurazione_globale_ottimale(colpi);
                    // Each option names the method the search picks for it, with its ROI.
                    ricerche.voci.push_back(
                        testo_voce_colpi(colpi, scelta.metodo,
                                         figure_misurate(motore.db_path(), scelta.metodo, colpi)));
                    ricerche.migliori.emplace(colpi, std::move(scelta));
                }
                return ricerche;
            } catch (const std::exception& guasto) {
                return Errore{guasto.what()};
            }
        },
        [this](const Esito<RicercheApertura>& ricerche) { mostra_ricerche_di_apertura(ricerche); });
}

void SchermataWizard::mostra_ricerche_di_apertura(const Esito<RicercheApertura>& ricerche) {
    // On failure the choices stay locked.
    if (!ricerche) return mostra_ricerca_fallita(ricerche.errore());
    const int proposti = ricerche->globale.colpi;
    for (std::size_t posto = 0; posto < COLPI_CON_PULSANTE.size(); ++posto) {
        const int colpi = COLPI_CON_PULSANTE.at(posto);
        auto* radio = gruppo_colpi_->button(colpi);
        radio->setText(
            tema::testo_letterale(QLatin1Char(' ') + testo_qt(ricerche->voci.at(posto))));
        // Only the proposed count's button is drawn in bold.
        radio->setFont(tema::carattere(12, colpi == proposti));
    }
    // The per-count results become the cache that on_colpi_selezionati_cambiati consults before
    // starting a new search.
    migliori_ = ricerche->migliori;
    // The count is stored and checked before the choices are shown, since
    // on_colpi_selezionati_cambiati reads var_colpi_scelti.
    imposta_colpi_scelti(proposti);
    abilita_scelte(true);
    on_colpi_selezionati_cambiati();
    // The window gave the focus to the screen itself, its choices being locked: it goes on to
    // the first of them now, unless the user has moved it meanwhile.
    auto* scelta = gruppo_colpi_->checkedButton();
    // Focus moves only while it still sits on the screen; a widget the user focused meanwhile
    // keeps it.
    if (scelta != nullptr && QApplication::focusWidget() == this) scelta->setFocus();
}

void SchermataWizard::mostra_ricerca_fallita(const Errore& errore) {
    lbl_banner_ai->setText(
        QStringLiteral("❌ Ricerca della configurazione migliore non riuscita: ") +
        testo_qt(errore.errore));
    tema::colora_testo(lbl_banner_ai, colori::ROSSO);
}

// Radio buttons, menus, budget field and generate button are switched together; copy and confirm
// buttons are left to abilita_conferma.
void SchermataWizard::abilita_scelte(bool abilitate) {
    for (auto* radio : gruppo_colpi_->buttons())
        radio->setEnabled(abilitate);
    for (QWidget* campo : std::initializer_list<QWidget*>{combo_ruota_wiz, combo_colpi_wiz,
                                                          entry_budget_wiz, btn_genera})
        campo->setEnabled(abilitate);
}

void SchermataWizard::costruisci_sezione_colpi(QVBoxLayout* layout) {
    auto* sezione = tema::riquadro(tema::Sfondo::Sezione);
    auto* interno = new QVBoxLayout(sezione);
    interno->setContentsMargins(0, 0, 0, 6);
    interno->setSpacing(0);
    auto* titolo = tema::etichetta(QStringLiteral("1. Seleziona l'Arco Temporale di Giocata "
                                                  "(Stop Loss):"),
                                   14, true);
    titolo->setToolTip(QString::fromUtf8(spiegazioni::STOP_LOSS));
    tema::aggiungi(interno, titolo, {15, 8, 15, 4});

    // Buttons are added with their shot count as id, which idClicked then hands to the handler.
    gruppo_colpi_ = new QButtonGroup(this);
    for (const int colpi : COLPI_CON_PULSANTE) {
        // The method's name and figures come with the searches.
        auto* radio =
            new QRadioButton(tema::testo_letterale(QLatin1Char(' ') + voce_menu_colpi(colpi) +
                                                   QStringLiteral(" (⏳ ricerca in corso...)")));
        radio->setFont(tema::carattere(12, false));
        radio->setObjectName(QStringLiteral("radio_colpi_%1").arg(colpi));
        gruppo_colpi_->addButton(radio, colpi);
        tema::aggiungi(interno, radio, {25, 2, 25, 2});
    }
    // idClicked comes only from a click, not from setChecked in imposta_colpi_scelti; the old slip
    // is invalidated before the new count is stored and shown.
    connect(gruppo_colpi_, &QButtonGroup::idClicked, this, [this](int colpi) {
        invalida_distinta();
        var_colpi_scelti = colpi;
        on_colpi_selezionati_cambiati();
    });

    auto* prestazioni = tema::riquadro(tema::Sfondo::Riquadro);
    auto* righe = new QVBoxLayout(prestazioni);
    righe->setContentsMargins(0, 0, 0, 0);
    righe->setSpacing(0);
    lbl_metodo_suggerito_info =
        con_nome(etichetta_colorata({}, 12, true, colori::AZZURRO), "lbl_metodo_suggerito_info");
    lbl_performance_live =
        con_nome(etichetta_colorata({}, 11, true, colori::VERDE), "lbl_performance_live");
    // Long sentences (the empty archive's advice) wrap instead of widening the pane.
    lbl_metodo_suggerito_info->setWordWrap(true);
    lbl_performance_live->setWordWrap(true);
    riserva_righe(lbl_metodo_suggerito_info, 2);
    riserva_righe(lbl_performance_live, 2);
    lbl_metodo_suggerito_info->setToolTip(QString::fromUtf8(spiegazioni::SCORE_AI));
    lbl_performance_live->setToolTip(QString::fromUtf8(spiegazioni::STASI) + u'\n' +
                                     QString::fromUtf8(spiegazioni::RENDIMENTO_ATTESO));
    tema::aggiungi(righe, lbl_metodo_suggerito_info, {10, 5, 10, 1});
    tema::aggiungi(righe, lbl_performance_live, {10, 0, 10, 5});
    tema::aggiungi(interno, prestazioni, {20, 6, 20, 4});

    tema::aggiungi(layout, sezione, {15, 5, 15, 5});
}

void SchermataWizard::costruisci_sezione_asset(QVBoxLayout* layout) {
    auto* sezione = tema::riquadro(tema::Sfondo::Sezione);
    auto* griglia = new QGridLayout(sezione);
    griglia->setContentsMargins(15, 8, 15, 8);
    griglia->setHorizontalSpacing(10);
    griglia->setVerticalSpacing(6);
    griglia->addWidget(
        tema::etichetta(QStringLiteral("2. Asset Finanziario Generato dall'AI:"), 13, true), 0, 0,
        1, 3);

    combo_ruota_wiz = con_nome(new QComboBox, "combo_ruota_wiz");
    for (const auto ruota : RUOTE)
        combo_ruota_wiz->addItem(testo_qt(ruota));
    combo_ruota_wiz->setFixedWidth(150);
    // activated fires only on a user's pick, not on the setCurrentText in mostra_migliore; a new
    // wheel keeps the proposal but rewrites the banner for it and recomputes budget, figures and
    // light.
    connect(combo_ruota_wiz, &QComboBox::activated, this, [this] {
        invalida_distinta();
        lbl_banner_ai->setText(testo_qt(testo_pilota_automatico(
            proposta_corrente_, elementi::ruota_del_menu(combo_ruota_wiz))));
        _aggiorna_budget_e_semaforo();
    });
    lbl_semaforo = con_nome(tema::etichetta(QStringLiteral("🟢 Analisi Trend..."), 12, true),
                            "lbl_semaforo");
    lbl_semaforo->setToolTip(QString::fromUtf8(spiegazioni::SEMAFORO));
    lbl_semaforo->setWordWrap(true);  // the chance line follows the colour's sentence
    riserva_righe(lbl_semaforo, 2);
    griglia->addWidget(etichetta_a_destra(QStringLiteral("Ruota target:")), 1, 0);
    griglia->addWidget(combo_ruota_wiz, 1, 1);
    griglia->addWidget(lbl_semaforo, 1, 2);

    combo_colpi_wiz = con_nome(new QComboBox, "combo_colpi_wiz");
    for (int colpi = 1; colpi <= COLPI_MASSIMI_MENU; ++colpi) {
        combo_colpi_wiz->addItem(voce_menu_colpi(colpi));
    }
    combo_colpi_wiz->setFixedWidth(90);
    combo_colpi_wiz->setToolTip(QString::fromUtf8(spiegazioni::STOP_LOSS));
    // textActivated also fires only on a user's pick, so syncing the menu from the radio buttons
    // does not loop back here.
    connect(combo_colpi_wiz, &QComboBox::textActivated, this,
            &SchermataWizard::on_colpi_manuali_cambiati);
    griglia->addWidget(etichetta_a_destra(QStringLiteral("Numero di colpi (Stop Loss):")), 2, 0);
    griglia->addWidget(combo_colpi_wiz, 2, 1);

    entry_budget_wiz = con_nome(new QLineEdit, "entry_budget_wiz");
    entry_budget_wiz->setFixedWidth(100);
    lbl_budget_info = con_nome(etichetta_colorata({}, 11, false, colori::AMBRA), "lbl_budget_info");
    griglia->addWidget(etichetta_a_destra(QStringLiteral("Budget TOTALE per la progressione (€):")),
                       3, 0);
    griglia->addWidget(entry_budget_wiz, 3, 1);
    griglia->addWidget(lbl_budget_info, 3, 2);
    // textEdited fires on typing only, not on the setText in mostra_figure, so budget_digitato_
    // marks just what the user typed.
    connect(entry_budget_wiz, &QLineEdit::textEdited, this, [this] {
        budget_digitato_ = true;
        invalida_distinta();
        segnala_minimo_oltre_budget();
    });
    lbl_errore_budget_wiz = elementi::avviso_importo("lbl_errore_budget_wiz");
    griglia->addWidget(lbl_errore_budget_wiz, 4, 1, 1, 2);
    griglia->setRowMinimumHeight(3, 46);
    griglia->setColumnStretch(2, 1);

    tema::aggiungi(layout, sezione, {15, 5, 15, 5});
}

// The choices above scroll in their own pane; below the divider the buttons and the slip, which
// gets the height it needs once generated (the divider can be dragged either way).
void SchermataWizard::costruisci_area_distinta(QWidget* scelte) {
    auto* scorrimento = con_nome(new QScrollArea, "scorrimento_scelte");
    scorrimento->setWidget(scelte);
    scorrimento->setWidgetResizable(true);
    scorrimento->setFrameShape(QFrame::NoFrame);
    // The scroll area itself takes no focus, so Tab goes straight to the choices inside it.
    scorrimento->setFocusPolicy(Qt::NoFocus);
    tema::imposta_sfondo(scorrimento, tema::Sfondo::Trasparente);
    scorrimento->viewport()->setAutoFillBackground(false);

    auto* area = new QWidget;
    auto* colonna = elementi::colonna_senza_margini(area);
    costruisci_azioni(colonna);
    txt_distinta = con_nome(tema::casella_testo_monospazio(13), "txt_distinta");
    // What the user copies is what was generated: the box only shows and selects it.
    txt_distinta->setReadOnly(true);
    // Read-only and selectable only: Tab is set to leave the box instead of inserting a tab.
    txt_distinta->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txt_distinta->setTabChangesFocus(true);
    txt_distinta->setMinimumHeight(36);
    tema::aggiungi(colonna, txt_distinta, {15, 5, 15, 0}, 1);
    lbl_quote_distinta =
        con_nome(etichetta_colorata({}, 12, false, colori::GIALLO), "lbl_quote_distinta");
    lbl_quote_distinta->setWordWrap(true);
    tema::aggiungi(colonna, lbl_quote_distinta, {15, 4, 15, 10});

    divisore_ = con_nome(new QSplitter(Qt::Vertical), "divisore_distinta");
    // Neither pane can be dragged shut.
    divisore_->setChildrenCollapsible(false);
    divisore_->addWidget(scorrimento);
    divisore_->addWidget(area);
    // Once the user drags the divider, it stays where they left it.
    connect(divisore_, &QSplitter::splitterMoved, this, [this] { divisore_spostato_ = true; });
    auto* scheda = elementi::colonna_senza_margini(this);
    scheda->addWidget(divisore_);
}

void SchermataWizard::resizeEvent(QResizeEvent* evento) {
    SchedaSchermata::resizeEvent(evento);
    // After the panes have their new sizes: a card shown for the first time gets its size
    // before its children do.
    QTimer::singleShot(0, this, [this] {
        if (!divisore_spostato_) disponi_divisore();
    });
}

// A slip, or a message longer than the box (such as how to fill an empty archive), shows
// whole; otherwise the choices come first.
void SchermataWizard::disponi_divisore() {
    // With no slip the choices get their full height; only if the box's text then does not fit
    // does the slip side win, as for a long message.
    if (!distinta_corrente) {
        mostra_tutte_le_scelte();
        // The layout is activated first so the box's height reflects the sizes just set before the
        // text is compared with it.
        divisore_->widget(1)->layout()->activate();  // the box at the height it now gets
        if (altezza_del_testo() <= txt_distinta->height()) return;
    }
    mostra_tutta_la_distinta();
}

// The height the slip box needs to show all its text.
int SchermataWizard::altezza_del_testo() const {
    // Lines with an emoji are taller than the others: the laid-out blocks give the height.
    const QTextDocument* documento = txt_distinta->document();
    // The document margin counts twice, once above and once below the text.
    qreal righe = 2 * documento->documentMargin();
    for (QTextBlock blocco = documento->begin(); blocco.isValid(); blocco = blocco.next())
        righe += documento->documentLayout()->blockBoundingRect(blocco).height();
    // Frame, padding and a sideways scroll bar if any: what the box takes beyond its text.
    const int contorno = txt_distinta->height() - txt_distinta->viewport()->height();
    // Rounded up so a fractional line height never cuts off the last line.
    return static_cast<int>(std::ceil(righe)) + contorno;
}

// Before a slip exists the choices get the height they need, the box below what is left.
void SchermataWizard::mostra_tutte_le_scelte() {
    const auto* scorrimento = static_cast<QScrollArea*>(divisore_->widget(0));
    // Example: a 600-pixel splitter with a 6-pixel handle gives 594; with the lower side needing
    // at least 150 and the choices wanting 500, the top gets min(500, 444) = 444 and the bottom
    // 150.
    const int totale = divisore_->height() - divisore_->handleWidth();
    const int sotto_minimo = divisore_->widget(1)->minimumSizeHint().height();
    const int sopra = std::min(scorrimento->widget()->sizeHint().height(), totale - sotto_minimo);
    divisore_->setSizes({sopra, totale - sopra});
}

// Moves the divider until every line of the slip shows, leaving the choices at least a strip
// to scroll in and the rest of the height.
void SchermataWizard::mostra_tutta_la_distinta() {
    constexpr int STRISCIA_SCELTE = 80;
    QWidget* area = divisore_->widget(1);
    // Twice: in a small pane the odds lines below the slip (just filled) are squeezed, so the
    // first measure of what they need can fall short; at the new height they have their own.
    for (int passo = 0; passo < 2; ++passo) {
        area->layout()->activate();
        // What the lower pane needs: its height minus the box's, which is the buttons and the odds
        // text, plus the slip's full text. Example: pane 200, box 120, text 260 gives 340.
        const int serve = area->height() - txt_distinta->height() + altezza_del_testo();
        const QList<int> altezze = divisore_->sizes();
        const int totale = altezze.value(0) + altezze.value(1);
        // Stops when the pane already has its height, or when the splitter is too short to leave
        // the choices their strip.
        if (altezze.value(1) == serve || totale <= STRISCIA_SCELTE) return;
        // Example: total 594 and need 340 give min(340, 514) = 340, so the sizes become 254 and
        // 340; with a need of 600 the bottom is capped at 514.
        const int sotto = std::min(serve, totale - STRISCIA_SCELTE);
        divisore_->setSizes({totale - sotto, sotto});
    }
}

void SchermataWizard::costruisci_azioni(QVBoxLayout* layout) {
    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(15, 8, 15, 8);
    riga->setSpacing(0);

    const auto in_grassetto = [](QPushButton* pulsante) {
        pulsante->setFont(tema::carattere(13, true));
        return pulsante;
    };
    btn_genera = con_nome(
        in_grassetto(tema::pulsante(QStringLiteral("⚡ Genera Distinta"), tema::Tinta::Blu)),
        "btn_genera");
    btn_copia_appunti =
        con_nome(in_grassetto(tema::pulsante(QStringLiteral("📋 Copia per Ricevitoria / WhatsApp"),
                                             tema::Tinta::Viola)),
                 "btn_copia_appunti");
    btn_si = con_nome(tema::pulsante(QStringLiteral("Sì"), tema::Tinta::Verde), "btn_si");
    btn_no = con_nome(tema::pulsante(QStringLiteral("No"), tema::Tinta::Rosso), "btn_no");
    btn_si->setFixedWidth(50);
    btn_no->setFixedWidth(50);
    // Copy, Yes and No start disabled: there is no slip yet to copy or confirm.
    abilita_conferma(false);

    btn_genera->setToolTip(QStringLiteral("Genera la distinta per il budget indicato (Ctrl+G)"));
    btn_copia_appunti->setToolTip(QStringLiteral("Copia la distinta negli appunti (Ctrl+Shift+C)"));
    // The keys act like the buttons, and only while the buttons are usable.
    const auto scorciatoia = [this](const QKeySequence& tasti, QPushButton* pulsante) {
        connect(new QShortcut(tasti, this), &QShortcut::activated, pulsante, [pulsante] {
            if (pulsante->isEnabled()) pulsante->click();
        });
    };
    scorciatoia(QKeySequence(Qt::CTRL | Qt::Key_G), btn_genera);
    scorciatoia(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), btn_copia_appunti);

    connect(btn_genera, &QPushButton::clicked, this, &SchermataWizard::genera_distinta_wizard);
    connect(btn_copia_appunti, &QPushButton::clicked, this,
            &SchermataWizard::_copia_distinta_negli_appunti);
    connect(btn_si, &QPushButton::clicked, this, &SchermataWizard::salva_distinta_crm);
    connect(btn_no, &QPushButton::clicked, this, &SchermataWizard::annulla_conferma_giocata);

    riga->addWidget(btn_genera);
    riga->addSpacing(10);
    riga->addWidget(btn_copia_appunti);
    riga->addSpacing(20);
    riga->addWidget(
        etichetta_colorata(QStringLiteral("Confermi di aver giocato?"), 13, true, colori::AZZURRO));
    riga->addSpacing(10);
    riga->addWidget(btn_si);
    riga->addSpacing(5);
    riga->addWidget(btn_no);
    riga->addStretch(1);
    layout->addLayout(riga);
}

// The profile string is taken from the key that mostra_migliore sets from the proposal's method.
std::string SchermataWizard::_mappa_profilo_selezionato() const {
    return std::string(profilo_da_chiave(var_profilo_algoritmico));
}

// Counts with a button are checked on it; the others (1 and 7 to 10) clear the whole group.
void SchermataWizard::imposta_colpi_scelti(int colpi) {
    var_colpi_scelti = colpi;
    if (auto* radio = gruppo_colpi_->button(colpi)) {
        radio->setChecked(true);
        return;
    }
    // A count without a radio button (1, 7 to 10) leaves all of them unselected.
    gruppo_colpi_->setExclusive(false);
    for (auto* radio : gruppo_colpi_->buttons())
        radio->setChecked(false);
    gruppo_colpi_->setExclusive(true);
}

// The menu's text is the source of the count for figures, budget check and slip.
int SchermataWizard::colpi_del_menu() const {
    return leggi_numero_colpi(combo_colpi_wiz->currentText().toStdString());
}

void SchermataWizard::on_colpi_selezionati_cambiati() {
    const int colpi = var_colpi_scelti;
    // The menu follows the count chosen by radio button.
    combo_colpi_wiz->setCurrentText(voce_menu_colpi(colpi));
    if (const auto trovata = migliori_.find(colpi); trovata != migliori_.end()) {
        // A cached result is shown at once, and any search still running for another count is
        // dropped so its late reply cannot replace it.
        canale_ricerca_.scarta_richieste_in_corso();
        return mostra_migliore(trovata->second, colpi);
    }
    // A count without a radio button has no search yet: it runs on a worker. The slip and the
    // wheel, which the search picks, wait for it.
    btn_genera->setEnabled(false);
    combo_ruota_wiz->setEnabled(false);
    lbl_banner_ai->setText(QStringLiteral("⏳ Ricerca della configurazione migliore per ") +
                           voce_menu_colpi(colpi) + QStringLiteral(" in corso..."));
    canale_ricerca_.avvia_ultima(
        [motore = motore_, colpi]() -> Esito<Configurazione> {
            try {
                return motore.trova_configurazione_globale_ottimale(colpi);
            } catch (const std::exception& guasto) {
                return Errore{guasto.what()};
            }
        },
        [this, colpi](const Esito<Configurazione>& migliore) {
            combo_ruota_wiz->setEnabled(true);
            btn_genera->setEnabled(true);
            if (!migliore) return mostra_ricerca_fallita(migliore.errore());
            // The result is cached, so picking this count again needs no new search.
            migliori_.emplace(colpi, migliore.valore());
            // mostra_migliore starts the figures request, which locks the generate button again
            // until its figures arrive.
            mostra_migliore(migliore.valore(), colpi);
        });
}

// The order matters: richiedi_figure reads the wheel from the menu and the profile from the key,
// both set just above.
void SchermataWizard::mostra_migliore(const Configurazione& migliore, int colpi) {
    proposta_corrente_ = migliore;
    combo_ruota_wiz->setCurrentText(testo_qt(migliore.ruota));
    lbl_banner_ai->setText(testo_qt(testo_pilota_automatico(migliore)));
    var_profilo_algoritmico = chiave_profilo_da_metodo(migliore.metodo);
    richiedi_figure(colpi, Aggiornamento::NuovaProposta);
}

void SchermataWizard::mostra_metodo_suggerito(const Configurazione& migliore, int colpi,
                                              bool archivio_misurato) {
    // The caller passes whether the figures were measured; without them any comparison still
    // running is dropped, so it cannot overwrite the plain text below.
    if (!archivio_misurato) {
        // Without statistics the score is a placeholder: no figure to set against chance.
        canale_caso_.scarta_richieste_in_corso();
        lbl_metodo_suggerito_info->setText(QStringLiteral("🤖 METODO AI SUGGERITO: ") +
                                           testo_qt(migliore.metodo) +
                                           QStringLiteral(" | nessuna statistica"));
        return;
    }
    lbl_metodo_suggerito_info->setText(testo_qt(testo_metodo_suggerito(migliore)) +
                                       QStringLiteral(" | ⏳ confronto col caso..."));
    // The label first shows the method with a waiting note; the comparison's reply replaces the
    // whole line.
    canale_caso_.avvia_ultima(
        [motore = motore_, migliore, colpi] {
            return motore.confronta_scelta_col_caso(migliore, colpi);
        },
        [this, migliore](const SceltaControCaso& confronto) {
            lbl_metodo_suggerito_info->setText(testo_qt(testo_metodo_suggerito(migliore) + " | " +
                                                        testo_scelta_contro_caso(confronto)));
        });
}

// Amber when the figures failed, red for a negative ROI, green otherwise.
void SchermataWizard::mostra_performance(const FigureScelta& scelta) {
    const Esito<PerformanceMetodo>& figure = scelta.figure;
    lbl_performance_live->setText(testo_qt(testo_performance_storiche(
        figure, scelta.colpi, scelta.ruota, scelta.stasi, std::nullopt)));
    // A loss is never shown in green.
    tema::colora_testo(lbl_performance_live, !figure             ? colori::AMBRA
                                             : figure->roi < 0.0 ? colori::ROSSO
                                                                 : colori::VERDE);
}

// The slip is invalidated before the count changes; a count with no button leaves all radio
// buttons clear.
void SchermataWizard::on_colpi_manuali_cambiati(const QString& scelta) {
    invalida_distinta();
    imposta_colpi_scelti(leggi_numero_colpi(scelta.toStdString()));
    on_colpi_selezionati_cambiati();
}

// The count is read from the menu; AltraRuota keeps the chance comparison already shown for the
// method.
void SchermataWizard::_aggiorna_budget_e_semaforo() {
    richiedi_figure(colpi_del_menu(), Aggiornamento::AltraRuota);
}

// Runs on the worker: plan, measured figures, stasis and whether the wheel has enough draws, each
// read from the engine's archive.
SchermataWizard::FigureScelta SchermataWizard::calcola_figure(const Strategy72Engine& motore,
                                                              Ruota ruota,
                                                              const std::string& profilo,
                                                              int colpi) {
    return {ruota,
            colpi,
            motore.calcola_piano_spesa_minima(ruota, profilo, colpi),
            figure_misurate(motore.db_path(), profilo, colpi),
            stasi_della_ruota(motore.db_path(), ruota, profilo, colpi),
            motore.estrazioni_sufficienti(ruota)};
}

// The plan, the figures and the stasis each read the archive, the stasis a backtest of the
// whole history: a worker computes them, and the slip, made on the plan, waits for them. The
// choices stay open: a newer change replaces the request.
void SchermataWizard::richiedi_figure(int colpi, Aggiornamento aggiornamento) {
    // Wheel and profile are read here on the GUI thread and passed by value to the worker and to
    // the traffic light.
    const Ruota ruota = elementi::ruota_del_menu(combo_ruota_wiz);
    const std::string profilo = _mappa_profilo_selezionato();
    // Generate waits for the figures, since the slip's budget check uses the plan they bring.
    btn_genera->setEnabled(false);
    canale_figure_.avvia_ultima(
        [motore = motore_, ruota, profilo, colpi]() -> Esito<FigureScelta> {
            try {
                return calcola_figure(motore, ruota, profilo, colpi);
            } catch (const std::exception& guasto) {
                return Errore{guasto.what()};
            }
        },
        [this, aggiornamento](const Esito<FigureScelta>& scelta) {
            btn_genera->setEnabled(true);
            if (!scelta) return mostra_ricerca_fallita(scelta.errore());
            mostra_figure(scelta.valore(), aggiornamento);
        });
    // The traffic light runs on its own channel, alongside the figures.
    avvia_semaforo(ruota, profilo, colpi);
}

void SchermataWizard::mostra_figure(const FigureScelta& scelta, Aggiornamento aggiornamento) {
    // The plan is kept for the budget checks in segnala_minimo_oltre_budget and
    // genera_distinta_wizard.
    piano_corrente_ = scelta.piano;
    lbl_budget_info->setText(testo_qt(testo_budget_minimo(piano_corrente_, scelta.colpi)));
    // What the user typed survives a change of wheel or of shots; an emptied field takes the
    // plan's total again.
    if (entry_budget_wiz->text().trimmed().isEmpty()) budget_digitato_ = false;
    if (!budget_digitato_)
        entry_budget_wiz->setText(testo_qt(testo_budget_proposto(piano_corrente_)));
    segnala_minimo_oltre_budget();
    // The chance comparison is redone only for a new proposal; a change of wheel alone keeps the
    // line already shown.
    if (aggiornamento == Aggiornamento::NuovaProposta)
        mostra_metodo_suggerito(proposta_corrente_, scelta.colpi, scelta.figure.ok());
    mostra_performance(scelta);
    // With no slip on screen, a wheel too short for one says how to fill it.
    if (!scelta.estrazioni_sufficienti && !distinta_corrente && !generazione_in_corso_)
        mostra_nella_distinta(testo_qt(testo_archivio_da_riempire(scelta.ruota)));
}

void SchermataWizard::avvia_semaforo(Ruota ruota, const std::string& profilo, int colpi) {
    lbl_semaforo->setText(QStringLiteral("⏳ Analisi Trend in corso..."));
    tema::colora_testo(lbl_semaforo, colori::ZINCO);
    canale_semaforo_.avvia_ultima(
        [motore = motore_, ruota, profilo, colpi] {
            return motore.calcola_stato_semaforo(ruota, profilo, colpi);
        },
        [this, scelta = scelta_della_ricerca(ruota, profilo, colpi)](const Semaforo& semaforo) {
            lbl_semaforo->setText(testo_qt(testo_semaforo(semaforo, scelta)));
            // The colour comes from the hex string in the result.
            tema::colora_testo(lbl_semaforo, QColor(testo_qt(semaforo.colore_hex)));
        });
}

// The profile is compared through the same key mapping _mappa_profilo_selezionato uses, so a
// proposal matches only what it would itself select.
bool SchermataWizard::scelta_della_ricerca(Ruota ruota, std::string_view profilo, int colpi) const {
    return Ruota::da_testo(proposta_corrente_.ruota) == ruota &&
           profilo_da_chiave(chiave_profilo_da_metodo(proposta_corrente_.metodo)) == profilo &&
           proposta_corrente_.colpi == colpi;
}

// The problem is always returned, so generation refuses it, but shown here only for text that
// reads as an amount or holds a minus; text that neither reads nor has a minus gets no message
// until Generate.
std::optional<std::string> SchermataWizard::segnala_minimo_oltre_budget() {
    const std::string testo = entry_budget_wiz->text().toStdString();
    auto problema = problema_budget_wizard(testo, piano_corrente_, colpi_del_menu());
    // Text still being typed is judged when the slip is asked for.
    const bool da_dire = problema && (leggi_importo(testo) || testo.find('-') != std::string::npos);
    lbl_errore_budget_wiz->setText(da_dire ? testo_qt(*problema) : QString());
    lbl_errore_budget_wiz->setVisible(da_dire);
    return problema;
}

void SchermataWizard::genera_distinta_wizard() {
    // The old slip is dropped and confirmation locked before anything is checked, so a refused
    // budget leaves nothing to confirm.
    abilita_conferma(false);
    distinta_corrente.reset();
    if (const auto problema = segnala_minimo_oltre_budget()) {
        // Said beside the field and in the slip's place, which is always in view.
        lbl_errore_budget_wiz->setText(testo_qt(*problema));
        lbl_errore_budget_wiz->show();
        canale_distinta_.scarta_richieste_in_corso();
        generazione_in_corso_ = false;
        mostra_nella_distinta(testo_qt(*problema));
        return;
    }
    // The dereference in the worker's captures relies on a budget without a problem being one that
    // leaves leggi_importo with a value.
    const auto budget = leggi_importo(entry_budget_wiz->text().toStdString());
    mostra_nella_distinta(
        QStringLiteral("⏳ Elaborazione distinta proporzionale e calcolo Vantrel v" QUIRENZA_VERSIONE
                       " in corso..."));
    // Marks the generation running, so a change of choices can say the coming result is stale and
    // the wheel advice does not cover the wait.
    generazione_in_corso_ = true;

    const Ruota ruota = elementi::ruota_del_menu(combo_ruota_wiz);
    const int colpi = colpi_del_menu();
    const std::string profilo = _mappa_profilo_selezionato();
    canale_distinta_.avvia_ultima(
        [db_path = app_.db_path(), ruota, profilo, colpi, budget = *budget] {
            EsitoGenerazione esito;
            try {
                const Strategy72Engine motore(db_path);
                const auto suggerimento =
                    motore.genera_suggerimento_completo_ponderato(ruota, profilo, budget, colpi);
                // A suggestion with an empty text counts as no slip and falls through to the
                // messages below.
                if (suggerimento && !suggerimento->spiegazione_testuale.empty()) {
                    esito.distinta = DistintaCorrente{
                        ruota,
                        profilo,
                        colpi,
                        suggerimento->spiegazione_testuale,
                        suggerimento->costo_effettivo,
                        testo_quote_distinta(quote_suggerimento(*suggerimento, colpi), colpi),
                        suggerimento->pronostico.massa_numerica};
                    // A ticket no shop takes as printed is said under the slip.
                    if (const auto oltre = testo_posta_oltre_limite(*suggerimento, colpi))
                        esito.distinta->quote_txt += "\n" + *oltre;
                } else if (!motore.estrazioni_sufficienti(ruota)) {
                    // A wheel short of draws gives the advice on filling it rather than the
                    // engine's error.
                    esito.testo = testo_archivio_da_riempire(ruota);
                } else {
                    // An error with empty text, or a suggestion with no slip text, ends as the
                    // generic message.
                    esito.testo = suggerimento ? std::string() : suggerimento.errore().errore;
                    if (esito.testo.empty()) esito.testo = "Errore sconosciuto";
                }
            } catch (const std::exception& guasto) {
                esito.testo =
                    std::string("❌ Errore durante la generazione della distinta: ") + guasto.what();
            }
            return esito;
        },
        [this](EsitoGenerazione esito) { ricevi_distinta(std::move(esito)); });
}

void SchermataWizard::ricevi_distinta(EsitoGenerazione esito) {
    generazione_in_corso_ = false;
    // A message alone gets the divider's usual layout, unless the user has placed it.
    if (!esito.distinta) {
        mostra_nella_distinta(testo_qt(esito.testo));
        if (!divisore_spostato_) disponi_divisore();
        return;
    }
    distinta_corrente = std::move(esito.distinta);
    // The slip's numbers and wheel name are stored in the state shared between screens.
    app_.stato_schermate().distinta_wizard = {distinta_corrente->massa,
                                              testo_qt(distinta_corrente->ruota.nome())};
    // mostra_nella_distinta clears the odds label, so the odds are set after it.
    mostra_nella_distinta(testo_qt(distinta_corrente->distinta_txt));
    lbl_quote_distinta->setText(testo_qt(distinta_corrente->quote_txt));
    abilita_conferma(true);
    // A slip always takes the room it needs, even after the user has dragged the divider.
    mostra_tutta_la_distinta();
}

void SchermataWizard::annulla_conferma_giocata() {
    abilita_conferma(false);
    mostra_nella_distinta(QStringLiteral("❌ Giocata non registrata. Clicca su 'Genera Distinta'."));
}

// Yes and No are locked while the bet is checked; each refusal unlocks them, while a recorded bet
// moves to the register with them still locked.
void SchermataWizard::salva_distinta_crm() {
    if (!distinta_corrente) return;
    btn_si->setEnabled(false);
    btn_no->setEnabled(false);

    const DistintaCorrente& giocata = *distinta_corrente;
    // Today's date in ISO form is both the month for the limit check and the bet's record date.
    const std::string oggi = QDate::currentDate().toString(Qt::ISODate).toStdString();
    const auto riabilita = [this] {
        btn_si->setEnabled(true);
        btn_no->setEnabled(true);
    };
    // A bet that cannot be recorded is refused before the limit question is asked.
    const Strategy72Engine motore(app_.db_path());
    // Only an answered check naming an active position stops here; a failed check lets the bet go
    // on to the limit and the insert.
    const auto gia_attiva = motore.posizione_gia_attiva(giocata.ruota, giocata.profilo);
    if (gia_attiva && gia_attiva.valore()) {
        app_.avvisa(TipoAvviso::Avvertimento, QStringLiteral("Controllo CRM"),
                    testo_qt(*gia_attiva.valore()));
        riabilita();
        return;
    }
    // The limit is checked on what the bet commits: its whole progression.
    const auto biglietto = leggi_biglietto_stampato(giocata.distinta_txt, giocata.ruota);
    // When the printed slip can be read back, the limit is checked on shots 1 to max_colpi of its
    // plan; otherwise on the first shot's cost alone.
    const double progressione =
        biglietto ? costo_dei_colpi({biglietto.valore(), Progressione::piano}, 1, giocata.max_colpi)
                  : giocata.costo_iniziale;
    if (!elementi::entro_il_limite_mensile(app_, oggi, progressione)) {
        riabilita();
        return;
    }
    // The first shot is booked at what the printed slip costs, the figure the player pays.
    const double primo_colpo = biglietto ? biglietto->costo() : giocata.costo_iniziale;
    const auto esito = motore.inserisci_giocata_crm_sicura(
        oggi, giocata.ruota, giocata.profilo, giocata.max_colpi, primo_colpo, giocata.distinta_txt);
    if (!esito) {
        app_.avvisa(TipoAvviso::Errore, QStringLiteral("Errore CRM"),
                    QStringLiteral("❌ Impossibile registrare la giocata nel CRM:\n") +
                        testo_qt(esito.errore().errore));
        riabilita();
        return;
    }
    if (!esito->success) {
        app_.avvisa(TipoAvviso::Avvertimento, QStringLiteral("Controllo CRM"),
                    testo_qt(esito->msg));
        riabilita();
        return;
    }
    app_.avvisa(TipoAvviso::Informazione, QStringLiteral("CRM"), testo_qt(esito->msg));
    app_.mostra(Schermo::Registro);
}

void SchermataWizard::_copia_distinta_negli_appunti() {
    // Trimmed text is copied; a blank box copies nothing and shows no notice.
    const QString testo = txt_distinta->toPlainText().trimmed();
    if (testo.isEmpty()) return;
    QClipboard* appunti = QGuiApplication::clipboard();
    appunti->clear();
    appunti->setText(testo);
    app_.notifica(QStringLiteral("📋 Copiato! Distinta copiata negli appunti in formato standard!"));
}

// Any new text in the box clears the odds line, which belongs to a generated slip only.
void SchermataWizard::mostra_nella_distinta(const QString& testo) {
    txt_distinta->setPlainText(testo);
    lbl_quote_distinta->clear();
}

// The order matters: a stale slip is marked superseded, but if a generation was running its notice
// replaces that text, since the box was showing the waiting line.
void SchermataWizard::invalida_distinta() {
    canale_distinta_.scarta_richieste_in_corso();  // a running one works on the old inputs
    abilita_conferma(false);
    // A slip left on screen says it belongs to the earlier choice.
    if (distinta_corrente)
        mostra_nella_distinta(testo_qt(testo_distinta_superata(distinta_corrente->distinta_txt)));
    distinta_corrente.reset();
    if (generazione_in_corso_) {
        generazione_in_corso_ = false;
        mostra_nella_distinta(QStringLiteral(
            "⚠️ Dati modificati durante l'elaborazione: premi \"⚡ Genera Distinta\" per la "
            "nuova distinta."));
    }
}

// Copy is tied to Yes and No: all three work only while a generated slip is on screen.
void SchermataWizard::abilita_conferma(bool abilitati) {
    for (auto* pulsante : {btn_si, btn_no, btn_copia_appunti})
        pulsante->setEnabled(abilitati);
}
