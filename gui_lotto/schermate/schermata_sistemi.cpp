// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermate/schermata_sistemi.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <string>

#include "base/stato_schermate.h"
#include "base/tema.h"
#include "elementi/colori.h"
#include "elementi/elementi_schermata.h"
#include "elementi/registra_giocata.h"
#include "elementi/salva_file.h"
#include "engine_lotto/archivio/date_estrazione.h"
#include "engine_lotto/biglietto.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/importi.h"
#include "engine_lotto/numeri_lotto.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/registro/giocata_schedina.h"
#include "engine_lotto/registro/giocata_sistema.h"
#include "engine_lotto/registro/verifica_biglietto.h"
#include "engine_lotto/schema/schema.h"
#include "engine_lotto/statistiche/storico_biglietto.h"
#include "engine_lotto/statistiche/testi_biglietto.h"

using namespace quirenza;
using namespace quirenza::sistemi;
using elementi::con_nome;
using elementi::testo_qt;

namespace {

// The 1-90 grid is laid out ten to a row: number n goes to row (n-1)/10 and column (n-1)%10, so 23
// lands on row 2, column 2, and 90 on row 8, column 9.
constexpr int COLONNE_GRIGLIA = 10;
// The progress bar runs from 0 to 1000; mostra_progresso scales the elapsed fraction of the search
// time to it, so a fraction of 0.25 shows as 250.
constexpr int PASSI_BARRA = 1000;
// The starting value of the search-time spin box, whose range is 1 to 120 seconds.
constexpr int SECONDI_PREDEFINITI = 3;
// The "Tutte" box toggles only the first ten wheel boxes, taken in the order of Ruota::tutte().
// Any wheel after the tenth keeps its own state, and the loop needs at least ten boxes.
constexpr std::size_t RUOTE_REGIONALI = 10;
constexpr int LARGHEZZA_DATA = 112;

// What the worker hands back: the system, and its line of chances and money, which can take
// a while to count for thirty numbers.
struct Risultato {
    // Holds either the system or the error that stopped its construction; riepilogo stays empty
    // when this holds an error.
    Esito<Sistema> sistema;
    std::string riepilogo;
};

// Joins the numbers with single spaces, in the order given, so {5, 17, 23} gives "5 17 23" and an
// empty vector gives an empty string. The entry field and the wizard tooltip use this form.
QString testo_dei_numeri(const std::vector<int>& numeri) {
    QStringList parti;
    for (const int n : numeri)
        parti << QString::number(n);
    return parti.join(u' ');
}

}  // namespace

// Builds a left column with numbers and choices, and a right column with stakes, actions, the
// error line, the summary, the two tabs and the export row. The right column takes the spare
// width.
SchermataSistemi::SchermataSistemi(ContestoSchermata& app, QWidget* genitore)
    : SchedaSchermata(app, genitore) {
    auto* layout = elementi::colonna_senza_margini(this);
    auto* titolo = elementi::etichetta_colorata(
        QStringLiteral("🧮 SISTEMI: INTEGRALI E RIDOTTI CON GARANZIA VERIFICATA"), 18, true,
        colori::VIOLA);
    titolo->setWordWrap(true);
    tema::aggiungi(layout, titolo, {20, 12, 20, 8});
    auto* colonne = new QHBoxLayout;
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto* sinistra = new QVBoxLayout;
    costruisci_numeri(sinistra);
    costruisci_scelte(sinistra);
    sinistra->addStretch(1);
    auto* destra = new QVBoxLayout;
    costruisci_poste_e_ruote(destra);
    costruisci_azioni(destra);
    // Starts hidden as an importo warning. rifiuta fills and shows it, and calcola and registra
    // hide it again before they validate.
    lbl_errore_ = elementi::avviso_importo("lbl_errore_sistema");
    tema::aggiungi(destra, lbl_errore_, {10, 0, 20, 4});
    lbl_riepilogo_ = con_nome(tema::etichetta(QString(), 12, false), "lbl_riepilogo_sistema");
    lbl_riepilogo_->setWordWrap(true);
    lbl_riepilogo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    tema::aggiungi(destra, lbl_riepilogo_, {10, 0, 20, 4});
    txt_biglietti_ = con_nome(tema::casella_testo_monospazio(13), "txt_biglietti_sistema");
    txt_biglietti_->setReadOnly(true);
    txt_biglietti_->setMinimumHeight(70);
    schede_ = con_nome(new QTabWidget, "schede_sistema");
    schede_->addTab(txt_biglietti_, QStringLiteral("🎫 Biglietti"));
    schede_->addTab(costruisci_verifica(), QStringLiteral("🧾 Verifica e storico"));
    // The stretch factor of 1 gives the tabs all the spare height of the right column.
    tema::aggiungi(destra, schede_, {10, 0, 20, 4}, 1);
    costruisci_esportazione(destra);
    colonne->addLayout(sinistra);
    colonne->addLayout(destra, 1);
    layout->addLayout(colonne, 1);
    // Brings the enabled state of the guarantee and search-time fields in line with the starting
    // type, index 0 (reduced).
    tipo_cambiato();
    // This must come after costruisci_verifica and costruisci_esportazione, since it touches
    // buttons both of them create; no system exists yet, so all five start disabled.
    abilita_uso(false);
}

// The worker captured its own copy of the shared pointer in calcola, so the atomic it polls stays
// alive after the screen is gone.
SchermataSistemi::~SchermataSistemi() {
    // A search still running ends at once; its result goes nowhere.
    ferma_->store(true);
}

// The text field and the 90 toggle buttons mirror each other through two slots: numeri_scritti
// copies text to the grid, and numero_cliccato copies the grid to the text.
void SchermataSistemi::costruisci_numeri(QVBoxLayout* layout) {
    auto* sezione = tema::riquadro(tema::Sfondo::Sezione);
    auto* colonna = new QVBoxLayout(sezione);
    colonna->setContentsMargins(12, 8, 12, 8);
    colonna->setSpacing(4);
    auto* testa = new QHBoxLayout;
    testa->addWidget(tema::etichetta(QStringLiteral("I tuoi numeri:"), 13, true));
    testa->addStretch(1);
    testa->addWidget(costruisci_pulsante_wizard());
    colonna->addLayout(testa);
    entry_numeri_ = con_nome(new QLineEdit, "entry_numeri_sistema");
    entry_numeri_->setPlaceholderText(QStringLiteral("scritti o dalla griglia, es. 5 17 23 42"));
    // This fires on every edit, including the setText done by numero_cliccato; numeri_scritti
    // blocks the grid's signals, so the two slots cannot call each other in a loop.
    connect(entry_numeri_, &QLineEdit::textChanged, this, &SchermataSistemi::numeri_scritti);
    colonna->addWidget(entry_numeri_);
    auto* griglia = new QGridLayout;
    griglia->setSpacing(2);
    // Each button goes into slot n-1 of the 90-entry griglia_ array, so the number range must fit
    // in it.
    for (int n = NUMERO_MINIMO; n <= NUMERO_MASSIMO; ++n) {
        // The label is zero-padded to two digits, so 5 shows as "05"; the object name keeps the
        // plain number, as in btn_numero_5.
        auto* pulsante = con_nome(new QPushButton(QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'))),
                                  QStringLiteral("btn_numero_%1").arg(n));
        pulsante->setCheckable(true);
        pulsante->setFixedSize(32, 21);
        pulsante->setFont(tema::carattere(11));
        pulsante->setStyleSheet(QStringLiteral(
            "QPushButton{padding:0;background:#334155;color:#e2e8f0;border-radius:3px;}"
            "QPushButton:checked{background:#7c3aed;color:white;font-weight:bold;}"));
        // Every toggle rebuilds the whole text from all checked buttons, not only the one clicked.
        connect(pulsante, &QPushButton::toggled, this, &SchermataSistemi::numero_cliccato);
        griglia->addWidget(pulsante, (n - 1) / COLONNE_GRIGLIA, (n - 1) % COLONNE_GRIGLIA);
        griglia_[static_cast<std::size_t>(n - 1)] = pulsante;
    }
    colonna->addLayout(griglia);
    lbl_conteggio_ = con_nome(tema::etichetta(QString(), 12, false), "lbl_conteggio_sistema");
    colonna->addWidget(lbl_conteggio_);
    // Sets the first count from whatever the field holds at this point.
    aggiorna_conteggio();
    tema::aggiungi(layout, sezione, {20, 0, 10, 6});
}

void SchermataSistemi::costruisci_scelte(QVBoxLayout* layout) {
    auto* sezione = tema::riquadro(tema::Sfondo::Sezione);
    auto* griglia = new QGridLayout(sezione);
    griglia->setContentsMargins(12, 8, 12, 8);
    griglia->setHorizontalSpacing(6);
    griglia->setVerticalSpacing(6);
    combo_tipo_ = con_nome(new QComboBox, "combo_tipo_sistema");
    // Index 0 is the reduced system and index 1 the integral one; tipo_cambiato and richiesta both
    // test for index 0.
    combo_tipo_->addItems({QStringLiteral("Ridotto con garanzia"), QStringLiteral("Integrale")});
    connect(combo_tipo_, &QComboBox::currentIndexChanged, this, &SchermataSistemi::tipo_cambiato);
    griglia->addWidget(elementi::etichetta_a_destra(QStringLiteral("Sistema:")), 0, 0);
    griglia->addWidget(combo_tipo_, 0, 1, 1, 3);
    // Each item's data is numeri_della_sorte(sorte), which becomes Garanzia.sorte. mostra turns
    // that value back into a Sorte with sorte - 1, so the two mappings must agree.
    combo_sorte_ = con_nome(new QComboBox, "combo_sorte_garanzia");
    for (const Sorte sorte : {Sorte::ambo, Sorte::terno, Sorte::quaterna})
        combo_sorte_->addItem(testo_qt(nome_sorte(sorte)), numeri_della_sorte(sorte));
    combo_se_escono_ = con_nome(new QComboBox, "combo_se_escono");
    // The offered counts run from 2 up to ESTRATTI_PER_RUOTA, and index 1 makes 3 the default.
    for (int m = 2; m <= ESTRATTI_PER_RUOTA; ++m)
        combo_se_escono_->addItem(QString::number(m), m);
    combo_se_escono_->setCurrentIndex(1);
    griglia->addWidget(elementi::etichetta_a_destra(QStringLiteral("Garanzia:")), 1, 0);
    griglia->addWidget(combo_sorte_, 1, 1);
    griglia->addWidget(elementi::etichetta_a_destra(QStringLiteral("se escono:")), 1, 2);
    griglia->addWidget(combo_se_escono_, 1, 3);
    combo_classe_ = con_nome(new QComboBox, "combo_classe_sistema");
    // The ticket size runs from CLASSE_MINIMA to CLASSE_MASSIMA, and index 1 preselects
    // CLASSE_MINIMA + 1.
    for (int k = CLASSE_MINIMA; k <= CLASSE_MASSIMA; ++k)
        combo_classe_->addItem(QString::number(k), k);
    combo_classe_->setCurrentIndex(1);
    spin_secondi_ = con_nome(new QSpinBox, "spin_secondi_sistema");
    spin_secondi_->setRange(1, 120);
    spin_secondi_->setValue(SECONDI_PREDEFINITI);
    spin_secondi_->setSuffix(QStringLiteral(" s"));
    griglia->addWidget(elementi::etichetta_a_destra(QStringLiteral("Numeri a biglietto:")), 2, 0);
    griglia->addWidget(combo_classe_, 2, 1);
    griglia->addWidget(elementi::etichetta_a_destra(QStringLiteral("Ricerca:")), 2, 2);
    griglia->addWidget(spin_secondi_, 2, 3);
    tema::aggiungi(layout, sezione, {20, 0, 10, 6});
}

void SchermataSistemi::costruisci_poste_e_ruote(QVBoxLayout* layout) {
    auto* sezione = tema::riquadro(tema::Sfondo::Sezione);
    auto* griglia = new QGridLayout(sezione);
    griglia->setContentsMargins(12, 8, 12, 8);
    griglia->setHorizontalSpacing(6);
    griglia->setVerticalSpacing(4);
    griglia->addWidget(tema::etichetta(QStringLiteral("Poste di ogni biglietto (€):"), 13, true), 0,
                       0, 1, 6);
    // Each sort gets column indice_sorte(sorte), with its name above its field. Only the ambo
    // field starts at "1,00"; a blank field means no stake, since poste_lette skips it.
    for (const Sorte sorte : SORTI) {
        const auto i = static_cast<int>(indice_sorte(sorte));
        const QString nome = testo_qt(nome_sorte(sorte));
        griglia->addWidget(tema::etichetta(nome, 12, false), 1, i);
        // The object name is built from the sort's display name.
        auto* campo =
            con_nome(new QLineEdit(sorte == Sorte::ambo ? QStringLiteral("1,00") : QString()),
                     QStringLiteral("entry_posta_") + nome);
        campo->setPlaceholderText(QStringLiteral("0"));
        campo->setMaximumWidth(72);
        griglia->addWidget(campo, 2, i);
        poste_[indice_sorte(sorte)] = campo;
    }
    // Beside the stakes, as much a part of what is booked.
    const int colonna_colpi = static_cast<int>(SORTI.size());
    // Placed right after the last stake column; spin_colpi_ starts at 1, the bottom of its range.
    griglia->addWidget(tema::etichetta(QStringLiteral("estrazioni"), 12, false), 1, colonna_colpi);
    spin_colpi_ = con_nome(new QSpinBox, "spin_colpi_sistema");
    spin_colpi_->setRange(1, COLPI_MASSIMI_SCHEDINA);
    spin_colpi_->setToolTip(QStringLiteral(
        "Estrazioni per cui \"📝 Registra il sistema\" lo registra, sempre alle stesse poste"));
    griglia->addWidget(spin_colpi_, 2, colonna_colpi);
    griglia->addWidget(tema::etichetta(QStringLiteral("Ruote:"), 13, true), 3, 0, 1, 6);
    casella_tutte_ = con_nome(new QCheckBox(QStringLiteral("Tutte")), "check_ruote_tutte");
    griglia->addWidget(casella_tutte_, 4, 0);
    constexpr int RUOTE_PER_RIGA = 6;
    // posto starts at 1 because row 4, column 0 holds "Tutte". The first wheel goes to (4, 1), and
    // the sixth, with posto 6, wraps to (5, 0).
    int posto = 1;
    for (const Ruota ruota : Ruota::tutte()) {
        auto* casella = con_nome(new QCheckBox(testo_qt(ruota.nome())),
                                 QStringLiteral("check_ruota_") + testo_qt(ruota.nome()));
        // Only Bari starts checked.
        casella->setChecked(ruota == Ruota::di("Bari"));
        griglia->addWidget(casella, 4 + posto / RUOTE_PER_RIGA, posto % RUOTE_PER_RIGA);
        // caselle_ruote_ keeps the order of Ruota::tutte(); ruote_scelte maps index i back to
        // Ruota::tutte()[i].
        caselle_ruote_.push_back(casella);
        ++posto;
    }
    // Checking "Tutte" checks the first ten wheels and unchecking it clears them. Changing a
    // single wheel does not update "Tutte".
    connect(casella_tutte_, &QCheckBox::toggled, this, [this](bool tutte) {
        for (std::size_t i = 0; i < RUOTE_REGIONALI; ++i)
            caselle_ruote_[i]->setChecked(tutte);
    });
    // The stretch on the column after the wheels keeps the boxes packed to the left.
    griglia->setColumnStretch(RUOTE_PER_RIGA, 1);
    tema::aggiungi(layout, sezione, {10, 0, 20, 6});
}

void SchermataSistemi::costruisci_azioni(QVBoxLayout* layout) {
    btn_calcola_ = con_nome(tema::pulsante(QStringLiteral("⚡ Calcola Sistema"), tema::Tinta::Viola),
                            "btn_calcola_sistema");
    btn_calcola_->setFont(tema::carattere(13, true));
    connect(btn_calcola_, &QPushButton::clicked, this, &SchermataSistemi::calcola);
    btn_ferma_ = con_nome(tema::pulsante(QStringLiteral("⏹ Ferma"), tema::Tinta::Rosso),
                          "btn_ferma_sistema");
    connect(btn_ferma_, &QPushButton::clicked, this, &SchermataSistemi::ferma);
    barra_ = con_nome(new QProgressBar, "barra_sistema");
    barra_->setRange(0, PASSI_BARRA);
    // The buttons keep their width whether the bar shows or not.
    QSizePolicy politica = barra_->sizePolicy();
    // Without this the hidden bar would give up its space and the two buttons would widen.
    politica.setRetainSizeWhenHidden(true);
    barra_->setSizePolicy(politica);
    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(10, 0, 20, 6);
    riga->addWidget(btn_calcola_);
    riga->addWidget(btn_ferma_);
    riga->addWidget(barra_, 1);
    layout->addLayout(riga);
    // Only the false branch runs here, so the widgets that the true branch touches need not exist
    // yet.
    in_corso(false);
}

// Reads the wizard's distinta once, when the screen is built, and sets the text, tooltip and
// enabled state from it then. prendi_dal_wizard reads the distinta again when clicked.
QPushButton* SchermataSistemi::costruisci_pulsante_wizard() {
    const auto& distinta = app_.stato_schermate().distinta_wizard;
    btn_wizard_ = con_nome(tema::pulsante(QString(), tema::Tinta::Blu), "btn_numeri_wizard");
    connect(btn_wizard_, &QPushButton::clicked, this, &SchermataSistemi::prendi_dal_wizard);
    if (distinta.massa.empty()) {
        btn_wizard_->setText(QStringLiteral("🎯 Nessuna distinta del wizard"));
        btn_wizard_->setToolTip(QStringLiteral(
            "Il wizard non ha ancora composto una distinta: generane una nel wizard di giocata, "
            "qui potrai prenderne i numeri"));
        btn_wizard_->setEnabled(false);
        return btn_wizard_;
    }
    // Sorts a copy, so the shared distinta keeps its own order.
    std::vector<int> massa = distinta.massa;
    std::ranges::sort(massa);
    btn_wizard_->setText(QStringLiteral("🎯 Dalla distinta del wizard"));
    // The tooltip gives the count, the distinta's wheel and the sorted numbers.
    btn_wizard_->setToolTip(
        QStringLiteral("I %1 numeri della massa dell'ultima distinta composta dal wizard (%2): ")
            .arg(massa.size())
            .arg(distinta.ruota) +
        testo_dei_numeri(massa));
    return btn_wizard_;
}

void SchermataSistemi::costruisci_esportazione(QVBoxLayout* layout) {
    btn_copia_ =
        con_nome(tema::pulsante(QStringLiteral("📋 Copia per la ricevitoria"), tema::Tinta::Blu),
                 "btn_copia_sistema");
    connect(btn_copia_, &QPushButton::clicked, this, &SchermataSistemi::copia_per_ricevitoria);
    btn_esporta_ = con_nome(tema::pulsante(QStringLiteral("📤 Esporta CSV"), tema::Tinta::Verde),
                            "btn_esporta_sistema");
    connect(btn_esporta_, &QPushButton::clicked, this, &SchermataSistemi::esporta_csv);
    btn_registra_ =
        con_nome(tema::pulsante(QStringLiteral("📝 Registra il sistema"), tema::Tinta::Verde),
                 "btn_registra_sistema");
    btn_registra_->setToolTip(
        QStringLiteral("Registra il sistema nel CRM come una giocata di tanti biglietti"));
    connect(btn_registra_, &QPushButton::clicked, this, &SchermataSistemi::registra);
    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(10, 0, 20, 8);
    riga->addWidget(btn_copia_);
    riga->addWidget(btn_esporta_);
    riga->addWidget(btn_registra_);
    riga->addStretch(1);
    layout->addLayout(riga);
}

QWidget* SchermataSistemi::costruisci_verifica() {
    // A local helper that makes the two date fields alike: same placeholder, fixed width, each
    // with its own tooltip.
    const auto campo_data = [](const char* nome, const QString& suggerimento) {
        auto* campo = con_nome(new QLineEdit, nome);
        campo->setPlaceholderText(QStringLiteral("GG/MM/AAAA"));
        campo->setToolTip(suggerimento);
        campo->setFixedWidth(LARGHEZZA_DATA);
        return campo;
    };
    entry_data_ = campo_data("entry_data_sistema",
                             QStringLiteral("Il giorno dell'estrazione: GG/MM/AAAA o AAAA-MM-GG"));
    // Pre-fills the date with the archive's last draw, shown in readable form, only when that date
    // is valid; otherwise the field stays empty.
    const std::string ultima = get_data_ultima_estrazione(app_.db_path());
    if (data_estrazione_valida(ultima)) entry_data_->setText(testo_qt(data_leggibile(ultima)));
    btn_verifica_ = con_nome(tema::pulsante(QStringLiteral("🧾 Verifica"), tema::Tinta::Blu),
                             "btn_verifica_sistema");
    btn_verifica_->setToolTip(QStringLiteral("Controlla il sistema sulle estrazioni della data"));
    connect(btn_verifica_, &QPushButton::clicked, this, &SchermataSistemi::verifica);
    // Enter in the date field runs the same check as the button.
    connect(entry_data_, &QLineEdit::returnPressed, this, &SchermataSistemi::verifica);
    // An empty "Dal" field means the whole archive; mostra_storico reads it that way.
    entry_dal_ = campo_data("entry_dal_sistema", QStringLiteral("Vuoto: tutto l'archivio"));
    btn_storico_ = con_nome(tema::pulsante(QStringLiteral("📜 Storico"), tema::Tinta::Viola),
                            "btn_storico_sistema");
    btn_storico_->setToolTip(QStringLiteral(
        "Se l'avessi giocato: il sistema su ogni estrazione dell'archivio (dalla data \"Dal\"), "
        "a confronto col caso"));
    connect(btn_storico_, &QPushButton::clicked, this, &SchermataSistemi::mostra_storico);
    auto* pagina = new QWidget;
    auto* colonna = new QVBoxLayout(pagina);
    colonna->setContentsMargins(4, 4, 4, 4);
    auto* riga = new QHBoxLayout;
    riga->addWidget(tema::etichetta(QStringLiteral("Data:"), 12, false));
    riga->addWidget(entry_data_);
    riga->addWidget(btn_verifica_);
    riga->addSpacing(12);
    riga->addWidget(tema::etichetta(QStringLiteral("Dal:"), 12, false));
    riga->addWidget(entry_dal_);
    riga->addWidget(btn_storico_);
    riga->addStretch(1);
    colonna->addLayout(riga);
    txt_esito_ = con_nome(tema::casella_testo_monospazio(12), "txt_esito_sistema");
    txt_esito_->setReadOnly(true);
    txt_esito_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txt_esito_->setMinimumHeight(36);
    txt_esito_->setPlaceholderText(
        QStringLiteral("Qui la verifica del sistema su una data e il suo storico sull'archivio."));
    colonna->addWidget(txt_esito_, 1);
    return pagina;
}

// These five buttons all act on sistema_, so they go on only while a system is shown.
void SchermataSistemi::abilita_uso(bool sistema_mostrato) {
    for (QPushButton* pulsante :
         {btn_copia_, btn_esporta_, btn_registra_, btn_verifica_, btn_storico_})
        pulsante->setEnabled(sistema_mostrato);
}

// If the text does not parse, every grid button ends up unchecked. The QSignalBlocker stops each
// setChecked from reaching numero_cliccato. Without it, typing "42 5" would be rewritten at once
// to "5 42" in grid order while the user types.
void SchermataSistemi::numeri_scritti() {
    const auto numeri = leggi_numeri(entry_numeri_->text().toStdString());
    for (std::size_t i = 0; i < griglia_.size(); ++i) {
        const QSignalBlocker blocco(griglia_[i]);
        // A button stays checked only if its number, i + 1, is among the parsed numbers.
        griglia_[i]->setChecked(numeri && std::ranges::find(*numeri, static_cast<int>(i) + 1) !=
                                              numeri->end());
    }
    aggiorna_conteggio();
}

// Rebuilds the text in ascending grid order, so a typed order and any repeated numbers are lost.
// The setText then runs numeri_scritti, which sets the grid to the same state with its signals
// blocked.
void SchermataSistemi::numero_cliccato() {
    std::vector<int> numeri;
    for (std::size_t i = 0; i < griglia_.size(); ++i)
        if (griglia_[i]->isChecked()) numeri.push_back(static_cast<int>(i) + 1);
    entry_numeri_->setText(testo_dei_numeri(numeri));
    aggiorna_conteggio();
}

// Counts by parsing the text again, so text that does not parse shows "0 numeri scelti". Only a
// count of exactly one uses the singular.
void SchermataSistemi::aggiorna_conteggio() {
    const auto numeri = leggi_numeri(entry_numeri_->text().toStdString());
    const auto n = numeri ? numeri->size() : 0;
    lbl_conteggio_->setText(n == 1 ? QStringLiteral("1 numero scelto")
                                   : QStringLiteral("%1 numeri scelti").arg(n));
}

// The guarantee pair and the search time are enabled only for the reduced type. For the integral
// type, richiesta leaves the guarantee empty.
void SchermataSistemi::tipo_cambiato() {
    const bool ridotto = combo_tipo_->currentIndex() == 0;
    for (QWidget* campo :
         std::initializer_list<QWidget*>{combo_sorte_, combo_se_escono_, spin_secondi_})
        campo->setEnabled(ridotto);
}

// Validates in three steps: parsing the numbers, building the request, then controlla_richiesta.
// The first failure goes to rifiuta and yields nullopt.
std::optional<RichiestaSistema> SchermataSistemi::richiesta() {
    auto numeri = leggi_numeri(entry_numeri_->text().toStdString());
    if (!numeri) {
        rifiuta(testo_qt(numeri.errore().errore));
        return std::nullopt;
    }
    // The ticket size comes from the combo's item data; an empty guarantee marks an integral
    // system.
    RichiestaSistema r{std::move(numeri).valore(), combo_classe_->currentData().toInt(),
                       std::nullopt};
    if (combo_tipo_->currentIndex() == 0) {
        r.garanzia =
            Garanzia{combo_sorte_->currentData().toInt(), combo_se_escono_->currentData().toInt()};
    }
    if (const auto controllo = controlla_richiesta(r); !controllo) {
        rifiuta(testo_qt(controllo.errore().errore));
        return std::nullopt;
    }
    return r;
}

// Poste{} starts every stake at zero, so blank fields stay zero. The first field that does not
// parse stops the read, with its sort name in front of the message, as in "terno: ...". Whether
// all-zero stakes are allowed is left to problema_puntate.
std::optional<Poste> SchermataSistemi::poste_lette() {
    Poste poste{};
    for (const Sorte sorte : SORTI) {
        const std::string testo = poste_[indice_sorte(sorte)]->text().trimmed().toStdString();
        if (testo.empty()) continue;
        const auto importo = leggi_importo(testo);
        if (!importo) {
            rifiuta(testo_qt(std::string(nome_sorte(sorte)) + ": " +
                             messaggio_importo_non_valido(testo)));
            return std::nullopt;
        }
        poste[indice_sorte(sorte)] = *importo;
    }
    return poste;
}

// A wheel is chosen when its box is checked; the box's index gives its position in Ruota::tutte().
std::vector<Ruota> SchermataSistemi::ruote_scelte() const {
    std::vector<Ruota> ruote;
    for (std::size_t i = 0; i < caselle_ruote_.size(); ++i)
        if (caselle_ruote_[i]->isChecked()) ruote.push_back(Ruota::tutte()[i]);
    return ruote;
}

// Checks the request, the stakes, at least one wheel and then the bet as a whole, each failure
// going to rifiuta. Stakes and wheels are saved before the search, so copy, export and booking
// later use these values rather than any later edits to the fields.
void SchermataSistemi::calcola() {
    lbl_errore_->hide();
    const auto r = richiesta();
    if (!r) return;
    const auto poste = poste_lette();
    if (!poste) return;
    const auto ruote = ruote_scelte();
    if (ruote.empty()) return rifiuta(QStringLiteral("Scegli almeno una ruota."));
    if (const auto problema = problema_puntate(r->classe, *poste, ruote))
        return rifiuta(QStringLiteral("Puntata non valida: ") + testo_qt(*problema));
    poste_sistema_ = *poste;
    ruote_sistema_ = ruote;
    // Each search gets a new flag, so one left raised by an earlier "Ferma" does not end this
    // search at once.
    ferma_ = std::make_shared<std::atomic<bool>>(false);
    in_corso(true);
    OpzioniRicerca opzioni;
    opzioni.tempo = std::chrono::seconds(spin_secondi_->value());
    opzioni.ferma = ferma_.get();
    // The progress callback does not touch widgets itself: it hands mostra_progresso to the
    // channel's posta to run.
    const auto posta = canale_.posta_da_lavoratore();
    opzioni.progresso = [this, posta](const ProgressoRicerca& p) {
        posta([this, p] { mostra_progresso(p); });
    };
    // The worker gets copies of the request, the options, the stakes and the wheel count. It also
    // holds the shared flag, because opzioni.ferma is only a raw pointer into it.
    canale_.avvia_ultima(
        [r = *r, opzioni = std::move(opzioni), ferma = ferma_, poste = *poste,
         quante = static_cast<int>(ruote.size())] {
            // The chances-and-money summary is worked out only when a system was found.
            Risultato risultato{costruisci_sistema(r, opzioni), {}};
            if (risultato.sistema)
                risultato.riepilogo = riepilogo_sistema(*risultato.sistema, poste, quante);
            return risultato;
        },
        [this](const Risultato& risultato) {
            in_corso(false);
            if (!risultato.sistema) return rifiuta(testo_qt(risultato.sistema.errore().errore));
            mostra(risultato.sistema);
            // A raised flag means the player pressed "Ferma", so the system shown is the best
            // found before the stop. The summary then becomes the stop note, mostra's heading and
            // the worker's line.
            const QString fermata = ferma_->load()
                                        ? QStringLiteral(
                                              "⏹ Ricerca fermata: ecco il sistema più piccolo "
                                              "trovato finora.\n")
                                        : QString();
            lbl_riepilogo_->setText(fermata + lbl_riepilogo_->text() + u'\n' +
                                    testo_qt(risultato.riepilogo));
        });
}

// Disabling the button prevents a second press; "Calcola" stays disabled until the result arrives
// and in_corso(false) runs.
void SchermataSistemi::ferma() {
    ferma_->store(true);
    btn_ferma_->setEnabled(false);
}

// Both branches reset the bar to 0 with its waiting text. Only the true branch clears the previous
// result.
void SchermataSistemi::in_corso(bool ricerca) {
    btn_calcola_->setEnabled(!ricerca);
    btn_ferma_->setEnabled(ricerca);
    barra_->setVisible(ricerca);
    barra_->setValue(0);
    barra_->setFormat(QStringLiteral("Ricerca in corso..."));
    if (ricerca) {
        // A replay still running is of the system about to go.
        canale_storico_.scarta_richieste_in_corso();
        // poste_sistema_ and ruote_sistema_ were already overwritten in calcola, so dropping the
        // old system here stops copy, export or booking from pairing it with the new stakes.
        sistema_.reset();
        abilita_uso(false);
        txt_esito_->clear();
        schede_->setCurrentWidget(txt_biglietti_);
        txt_biglietti_->clear();
        lbl_riepilogo_->setText(QStringLiteral("⏳ Ricerca del sistema più piccolo in corso..."));
    }
}

// Progress that arrives after the bar is hidden is ignored, so a late post cannot redraw a
// finished search. A time fraction of 0.5 sets the bar to 500.
void SchermataSistemi::mostra_progresso(const ProgressoRicerca& progresso) {
    if (barra_->isHidden()) return;
    barra_->setValue(static_cast<int>(progresso.frazione_tempo * PASSI_BARRA));
    barra_->setFormat(QStringLiteral("Migliore finora: %1 biglietti (limite inferiore %2)")
                          .arg(progresso.migliore)
                          .arg(progresso.limite));
}

// Expects esito to hold a system; the only caller checks that first. The heading reads like "✅ 12
// biglietti da 3 numeri", followed by the guarantee and lower bound for a reduced system, or just
// the check text for an integral one.
void SchermataSistemi::mostra(const Esito<Sistema>& esito) {
    sistema_ = *esito;
    const Sistema& s = *sistema_;
    const auto n = s.biglietti.size();
    QString testa = QStringLiteral("✅ %1 biglietti da %2 numeri").arg(n).arg(s.classe);
    if (s.garanzia) {
        // garanzia->sorte holds the count of numbers for the sort, and sorte - 1 turns it back
        // into the Sorte enum for its name.
        testa += QStringLiteral(" · garanzia %1 se escono %2, %3 · limite inferiore %4")
                     .arg(testo_qt(nome_sorte(static_cast<Sorte>(s.garanzia->sorte - 1))))
                     .arg(s.garanzia->se_escono)
                     .arg(testo_qt(testo_verifica(s)))
                     .arg(s.limite_inferiore);
    } else {
        testa += QStringLiteral(" · ") + testo_qt(testo_verifica(s));
    }
    lbl_riepilogo_->setText(testa);
    // The ticket list goes into the first tab.
    txt_biglietti_->setPlainText(testo_qt(testo_biglietti(s)));
    abilita_uso(true);
}

// The message stays visible until the next calcola or registra hides it. Date problems in the
// check tab go to txt_esito_ instead.
void SchermataSistemi::rifiuta(const QString& motivo) {
    lbl_errore_->setText(QStringLiteral("❌ ") + motivo);
    lbl_errore_->show();
}

// Uses the stakes and wheels saved for this system, not the current fields.
void SchermataSistemi::copia_per_ricevitoria() {
    if (!sistema_) return;
    QGuiApplication::clipboard()->setText(
        testo_qt(testo_per_ricevitoria(*sistema_, poste_sistema_, ruote_sistema_)));
    app_.notifica(
        QStringLiteral("📋 Sistema copiato: %1 biglietti").arg(sistema_->biglietti.size()));
}

// An empty path means the save dialog was cancelled. scrivi_file returns a problem text only when
// the write fails.
void SchermataSistemi::esporta_csv() {
    if (!sistema_) return;
    const QString percorso = app_.scegli_file_da_salvare(QStringLiteral("Esporta sistema in CSV"),
                                                         QStringLiteral("sistema.csv"),
                                                         QStringLiteral("File CSV (*.csv)"));
    if (percorso.isEmpty()) return;
    if (const auto problema = elementi::scrivi_file(
            percorso, csv_sistema(*sistema_, poste_sistema_, ruote_sistema_))) {
        app_.avvisa(
            TipoAvviso::Errore, QStringLiteral("Esporta CSV"),
            QStringLiteral("❌ Impossibile scrivere il file:\n%1\n%2").arg(percorso, *problema));
        return;
    }
    app_.notifica(QStringLiteral("📤 Sistema esportato: %1").arg(percorso));
}

// The setText fires textChanged, and numeri_scritti then updates the grid and the count.
void SchermataSistemi::prendi_dal_wizard() {
    std::vector<int> massa = app_.stato_schermate().distinta_wizard.massa;
    if (massa.empty()) {
        rifiuta(
            QStringLiteral("Il wizard non ha ancora composto una distinta: generala nel wizard "
                           "di giocata, poi torna qui."));
        return;
    }
    std::ranges::sort(massa);
    entry_numeri_->setText(testo_dei_numeri(massa));
}

// Dereferences sistema_, so callers must check that a system is shown; verifica and mostra_storico
// both do.
Biglietto SchermataSistemi::biglietto_mostrato() const {
    return biglietto_del_sistema(*sistema_, poste_sistema_, ruote_sistema_);
}

// Builds the bet with today's local date and the chosen number of draws. The question shows the
// cost per draw at fixed stakes and the total committed, then registra_dopo_conferma takes over.
void SchermataSistemi::registra() {
    if (!sistema_) return;
    lbl_errore_->hide();
    const auto giocata = giocata_del_sistema(*sistema_, poste_sistema_, ruote_sistema_,
                                             data_locale_oggi(), spin_colpi_->value());
    if (!giocata) return rifiuta(testo_qt("Sistema non registrato: " + giocata.errore().errore));
    const double costo = giocata->biglietto.biglietto.costo();
    const QString domanda =
        QStringLiteral("Registrare nel CRM il sistema giocato?\n\n") +
        testo_qt(intestazione_sistema(*sistema_, poste_sistema_, ruote_sistema_)) +
        QStringLiteral("\n\nEstrazioni: %1 · ogni colpo %2 € (poste fisse) · al più %3 € in tutto")
            .arg(giocata->max_colpi)
            .arg(testo_qt(format_eur(costo)), testo_qt(format_eur(costo_impegnato(*giocata))));
    elementi::registra_dopo_conferma(app_, giocata.valore(),
                                     QStringLiteral("📝 Registra il sistema"), domanda);
}

// Unlike the history, the check runs directly in this slot, not through a channel. A date that
// does not parse gets a message in the result box.
void SchermataSistemi::verifica() {
    if (!sistema_) return;
    const auto data = leggi_data_estrazione(entry_data_->text().toStdString());
    if (!data) {
        txt_esito_->setPlainText(QStringLiteral(
            "Data non valida: scriverla come GG/MM/AAAA (per esempio 05/03/2026) o AAAA-MM-GG."));
        return;
    }
    const auto esito = verifica_biglietto(biglietto_mostrato(), *data, app_.db_path());
    txt_esito_->setPlainText(esito ? testo_qt(testo_verifica_biglietto(esito.valore()))
                                   : testo_qt("Verifica non riuscita: " + esito.errore().errore));
}

// An empty "Dal" passes nullopt and replays the whole archive; a non-empty date that does not
// parse stops with a message.
void SchermataSistemi::mostra_storico() {
    if (!sistema_) return;
    const std::string scritto = entry_dal_->text().trimmed().toStdString();
    const auto dal =
        scritto.empty() ? std::optional<std::string>() : leggi_data_estrazione(scritto);
    if (!scritto.empty() && !dal) {
        txt_esito_->setPlainText(
            QStringLiteral("Data \"Dal\" non valida: scriverla come GG/MM/AAAA o AAAA-MM-GG, o "
                           "lasciarla vuota per tutto l'archivio."));
        return;
    }
    // The button stays off while the replay runs. When it finishes, it comes back on only if a
    // system is still shown.
    btn_storico_->setEnabled(false);
    txt_esito_->setPlainText(
        QStringLiteral("⏳ Il sistema giocato su ogni estrazione dell'archivio, in corso..."));
    canale_storico_.avvia_ultima(
        [biglietto = biglietto_mostrato(), dal, db = app_.db_path()] {
            // The string_view points into the worker's own copy of dal, which lives as long as the
            // worker function.
            const auto storico = storico_biglietto(
                biglietto, dal ? std::optional<std::string_view>(*dal) : std::nullopt, db);
            return storico ? testo_storico_biglietto(biglietto, storico.valore())
                           : "Storico non riuscito: " + storico.errore().errore;
        },
        [this](const std::string& testo) {
            // Re-enables the history button only if a system is still shown when the result
            // arrives.
            btn_storico_->setEnabled(sistema_.has_value());
            txt_esito_->setPlainText(testo_qt(testo));
        });
}
