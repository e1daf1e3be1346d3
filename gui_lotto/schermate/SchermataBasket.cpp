// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermate/SchermataBasket.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <utility>

#include "base/tema.h"
#include "elementi/archivio_da_riempire.h"
#include "elementi/colori.h"
#include "elementi/elementi_schermata.h"
#include "elementi/limite_mensile.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/pianificazione/probabilita.h"
#include "engine_lotto/pianificazione/testi_wizard.h"
#include "engine_lotto/registro/registrazione_basket.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "engine_lotto/strategia/figure_metodo.h"
#include "engine_lotto/testo_colpi.h"

using namespace quirenza;
using elementi::con_nome;
using elementi::testo_qt;

namespace {

// The wheels whose boxes are ticked when the screen is built.
constexpr std::array<std::string_view, 3> RUOTE_INIZIALI = {"Bari", "Milano", "Roma"};
constexpr std::size_t RUOTE_OFFERTE = 10;  // every wheel but Nazionale
// Ten boxes at five per row make two rows.
constexpr int RUOTE_PER_RIGA = 5;
constexpr int COLPI_MASSIMI_MENU = 10;

// True when `ruota` matches one of the initially ticked names exactly.
bool scelta_iniziale(std::string_view ruota) {
    return std::find(RUOTE_INIZIALI.begin(), RUOTE_INIZIALI.end(), ruota) != RUOTE_INIZIALI.end();
}

}  // namespace

SchermataBasket::SchermataBasket(ContestoSchermata& app, QWidget* genitore)
    : SchedaSchermata(app, genitore) {
    auto* layout = elementi::colonna_senza_margini(this);
    auto* titolo = elementi::etichetta_colorata(
        QStringLiteral("💼 BASKET PORTFOLIO: DIVERSIFICAZIONE MULTIRUOTA (MARKOWITZ OPTIMIZED)"), 22,
        true, colori::VIOLA);
    titolo->setWordWrap(true);  // two lines on a narrow window rather than a sideways scroll
    tema::aggiungi(layout, titolo, {20, 20, 20, 10});
    costruisci_impostazioni(layout);
    costruisci_azioni(layout);
    // Holds the computed distinta, a notice or an error. It takes the layout's stretch.
    txt_distinta_basket = con_nome(tema::casella_testo_monospazio(13), "txt_distinta_basket");
    tema::aggiungi(layout, txt_distinta_basket, {20, 0, 20, 4}, 1);
    lbl_verdetto_basket = elementi::avviso_importo("lbl_verdetto_basket");
    lbl_verdetto_basket->setFont(tema::carattere(13, true));
    tema::aggiungi(layout, lbl_verdetto_basket, {20, 0, 20, 10});
    // If the archive must be filled first, the box starts with that notice instead of being empty.
    elementi::annuncia_archivio_da_riempire(txt_distinta_basket, app_.db_path());
}

void SchermataBasket::costruisci_impostazioni(QVBoxLayout* layout) {
    auto* sezione = tema::riquadro(tema::Sfondo::Sezione);
    auto* griglia = new QGridLayout(sezione);
    griglia->setContentsMargins(15, 10, 15, 10);
    griglia->setHorizontalSpacing(10);
    griglia->setVerticalSpacing(8);
    griglia->addWidget(tema::etichetta(QStringLiteral("Configurazione Portafoglio:"), 13, true), 0,
                       0, 1, 4);

    griglia->addWidget(elementi::etichetta_a_destra(QStringLiteral("Seleziona Ruote:")), 1, 0);
    griglia->addWidget(costruisci_scelta_ruote(), 1, 1, 1, 3);

    // The strategies offered are the PROFILI_BENCHMARK entries, and the first one starts as
    // current.
    combo_metodo_basket = con_nome(new QComboBox, "combo_metodo_basket");
    for (const auto profilo : PROFILI_BENCHMARK)
        combo_metodo_basket->addItem(testo_qt(profilo));
    combo_metodo_basket->setFixedWidth(280);
    combo_colpi_basket = con_nome(new QComboBox, "combo_colpi_basket");
    for (int colpi = 1; colpi <= COLPI_MASSIMI_MENU; ++colpi) {
        combo_colpi_basket->addItem(testo_qt(testo_colpi(colpi)));
    }
    // Starts at three colpi when an entry built with testo_colpi has that text; otherwise the
    // first entry stays.
    combo_colpi_basket->setCurrentText(QStringLiteral("3 Colpi"));
    combo_colpi_basket->setFixedWidth(100);
    griglia->addWidget(elementi::etichetta_a_destra(QStringLiteral("Strategia:")), 2, 0);
    griglia->addWidget(combo_metodo_basket, 2, 1);
    griglia->addWidget(elementi::etichetta_a_destra(QStringLiteral("Stop Loss:")), 2, 2);
    griglia->addWidget(combo_colpi_basket, 2, 3, Qt::AlignLeft);

    // The budget is free text; it is read and checked only when a basket is generated.
    entry_budget_basket = con_nome(new QLineEdit(QStringLiteral("120.00")), "entry_budget_basket");
    entry_budget_basket->setFixedWidth(120);
    griglia->addWidget(elementi::etichetta_a_destra(QStringLiteral("Budget GLOBALE (€):")), 3, 0);
    griglia->addWidget(entry_budget_basket, 3, 1, Qt::AlignLeft);
    lbl_errore_budget_basket = elementi::avviso_importo("lbl_errore_budget_basket");
    griglia->addWidget(lbl_errore_budget_basket, 3, 2, 1, 2);
    // The last column takes the spare width, so the fields keep their fixed sizes on the left.
    griglia->setColumnStretch(3, 1);

    tema::aggiungi(layout, sezione, {20, 10, 20, 10});
}

QWidget* SchermataBasket::costruisci_scelta_ruote() {
    auto* riquadro = tema::riquadro(tema::Sfondo::Trasparente);
    auto* griglia = new QGridLayout(riquadro);
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->setSpacing(4);
    // Box i goes to row i / 5 and column i % 5: the eighth wheel, i = 7, lands on row 1, column 2.
    for (std::size_t i = 0; i < RUOTE_OFFERTE; ++i) {
        const std::string ruota(RUOTE[i]);
        auto* casella = con_nome(new QCheckBox(testo_qt(ruota)),
                                 QStringLiteral("check_ruota_") + testo_qt(ruota));
        casella->setFixedWidth(80);
        casella->setChecked(scelta_iniziale(ruota));
        const int posizione = static_cast<int>(i);
        griglia->addWidget(casella, posizione / RUOTE_PER_RIGA, posizione % RUOTE_PER_RIGA);
        // Keyed by the wheel's name; ruote_selezionate looks the boxes up by the same names.
        vars_ruote_basket.emplace(ruota, casella);
    }
    // A stretch column after the fifth keeps the boxes packed to the left.
    griglia->setColumnStretch(RUOTE_PER_RIGA, 1);
    return riquadro;
}

void SchermataBasket::costruisci_azioni(QVBoxLayout* layout) {
    auto* genera =
        con_nome(tema::pulsante(QStringLiteral("⚡ Genera Basket Portfolio"), tema::Tinta::Indaco),
                 "btn_genera_basket");
    genera->setFont(tema::carattere(13, true));
    connect(genera, &QPushButton::clicked, this, &SchermataBasket::genera_distinta_basket);
    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(20, 10, 20, 10);
    riga->setSpacing(10);
    riga->addWidget(genera);
    btn_registra_basket_ =
        con_nome(tema::pulsante(QStringLiteral("💾 Registra Basket nel CRM"), tema::Tinta::Verde),
                 "btn_registra_basket");
    btn_registra_basket_->setFont(tema::carattere(13, true));
    btn_registra_basket_->setToolTip(
        QStringLiteral("Registra nel CRM la distinta di ogni ruota del basket mostrato come una "
                       "giocata a sé"));
    // Disabled until a basket is shown; mostra_basket turns it on and off.
    btn_registra_basket_->setEnabled(false);
    connect(btn_registra_basket_, &QPushButton::clicked, this,
            &SchermataBasket::registra_basket_nel_crm);
    riga->addWidget(btn_registra_basket_);
    riga->addStretch(1);
    layout->addLayout(riga);
}

std::vector<Ruota> SchermataBasket::ruote_selezionate() const {
    std::vector<Ruota> ruote;
    // Walks the first ten wheels of Ruota::tutte() in order and looks each one up by name. at()
    // throws if a name has no box, so these names must match those of the first ten entries of
    // RUOTE.
    for (const Ruota ruota : Ruota::tutte().first<RUOTE_OFFERTE>()) {
        if (vars_ruote_basket.at(std::string(ruota.nome()))->isChecked()) ruote.push_back(ruota);
    }
    return ruote;
}

void SchermataBasket::genera_distinta_basket() {
    // Forgets the basket shown before. The record button is then off while the new basket is
    // computed, and it stays off if this press ends in an error.
    mostra_basket(std::nullopt);
    const std::string profilo = combo_metodo_basket->currentText().trimmed().toStdString();
    const std::vector<Ruota> ruote = ruote_selezionate();
    if (ruote.empty()) {
        // A press that shows an error also outdates any basket still being computed.
        canale_.scarta_richieste_in_corso();
        mostra_nella_distinta(QStringLiteral("❌ Errore: Seleziona almeno una ruota."));
        return;
    }
    // budget_del_campo is given the error label together with the field. A budget that cannot be
    // read leaves the distinta box empty.
    const auto letto = elementi::budget_del_campo(entry_budget_basket, lbl_errore_budget_basket);
    if (!letto) {
        canale_.scarta_richieste_in_corso();
        mostra_nella_distinta(QString());
        return;
    }
    const double budget = *letto;
    mostra_nella_distinta(
        QStringLiteral("⏳ Generazione portafoglio multiruota con rispetto budget in corso..."));
    // The stop loss number is read back from the menu's text.
    const int colpi = leggi_numero_colpi(combo_colpi_basket->currentText().toStdString());
    // The worker gets copies of the path, wheels, profile, budget and colpi. The handler keeps the
    // profile and colpi as they were at this press, so a later recording uses them even if the
    // menus have changed.
    canale_.avvia_ultima([db_path = app_.db_path(), ruote, profilo, budget,
                          colpi] { return elabora(db_path, ruote, profilo, budget, colpi); },
                         [this, profilo, colpi](const EsitoBasket& esito) {
                             mostra_nella_distinta(testo_qt(esito.testo),
                                                   testo_qt(esito.verdetto_in_rosso));
                             // Only a basket with at least one wheel result can be recorded;
                             // otherwise the button stays off from the start of this press.
                             if (!esito.basket.risultati_ruote.empty())
                                 mostra_basket(BasketMostrato{esito.basket, profilo, colpi});
                         });
}

SchermataBasket::EsitoBasket SchermataBasket::elabora(const std::string& db_path,
                                                      const std::vector<Ruota>& ruote,
                                                      const std::string& profilo, double budget,
                                                      int colpi) {
    // The prefix shared by both failure texts.
    const std::string prefisso = "❌ Errore durante la generazione del basket: ";
    try {
        const Basket basket =
            Strategy72Engine(db_path).genera_basket_portfolio(ruote, profilo, budget, colpi);
        // An empty basket on an archive where no statistics can be computed gets the fixed notice
        // and a red line instead of the engine's text.
        if (basket.risultati_ruote.empty() && !statistiche_calcolabili(db_path))
            return {std::string(NESSUNA_STATISTICA), "❌ Nessuna distinta: l'archivio è vuoto.", {}};
        std::string verdetto;
        // The red verdict is filled only for a basket that does not conform; for one that conforms
        // it stays empty, which hides the label.
        if (!basket.conforme) verdetto = testo_verdetto_basket(basket, budget);
        // The success text is the engine's explanation, a newline, then the expected loss over the
        // chosen colpi.
        return {basket.spiegazione_testuale + "\n" + testo_perdita_attesa_basket(basket, colpi),
                verdetto, basket};
    } catch (const std::exception& guasto) {
        // Any exception becomes text with an empty basket, so the worker returns a result instead
        // of throwing, and the record button stays off.
        return {prefisso + guasto.what(), {}, {}};
    } catch (...) {
        return {prefisso + "errore imprevisto.", {}, {}};
    }
}

void SchermataBasket::mostra_nella_distinta(const QString& testo,
                                            const QString& verdetto_in_rosso) {
    txt_distinta_basket->setPlainText(testo);
    // An empty verdict hides the label, so it takes no room under the box.
    lbl_verdetto_basket->setText(verdetto_in_rosso.trimmed());
    lbl_verdetto_basket->setVisible(!verdetto_in_rosso.isEmpty());
}

void SchermataBasket::mostra_basket(std::optional<BasketMostrato> basket) {
    // The record button is enabled exactly when a basket is kept.
    basket_mostrato_ = std::move(basket);
    btn_registra_basket_->setEnabled(basket_mostrato_.has_value());
}

void SchermataBasket::registra_basket_nel_crm() {
    // Returns at once when no basket is shown; the button is disabled in that case as well.
    if (!basket_mostrato_) return;
    // Today's date as ISO yyyy-MM-dd text, used both for the records and for the monthly limit.
    const std::string oggi = QDate::currentDate().toString(Qt::ISODate).toStdString();
    // One engine on the current database serves both preparing the plan and recording it.
    const Strategy72Engine motore(app_.db_path());
    const auto piano = prepara_registrazione_basket(
        motore, basket_mostrato_->basket, basket_mostrato_->profilo, basket_mostrato_->colpi, oggi);
    // A plan that cannot be prepared ends with an error dialog carrying the reason, and nothing is
    // recorded.
    if (!piano) {
        app_.avvisa(TipoAvviso::Errore, QStringLiteral("Errore CRM"),
                    QStringLiteral("❌ Impossibile registrare il basket nel CRM:\n") +
                        testo_qt(piano.errore().errore));
        return;
    }
    // Nothing to record is said at once, without a question that could only lead to it.
    if (piano->da_registrare.empty()) {
        app_.avvisa(TipoAvviso::Avvertimento, QStringLiteral("Controllo CRM"),
                    testo_qt(testo_registrazione_basket({{}, piano->rifiutate})));
        return;
    }
    // Declining the question ends the call with nothing recorded.
    if (!app_.conferma(QStringLiteral("Registra Basket"),
                       testo_qt(domanda_registrazione_basket(piano.valore())))) {
        return;
    }
    // The limit is checked on what the bets commit together: their whole progressions.
    if (!elementi::entro_il_limite_mensile(app_, oggi, piano->impegno())) return;
    // Records with the same engine and the same plan that was confirmed and checked against the
    // limit.
    const EsitoRegistrazioneBasket esito = registra_basket(motore, piano.valore());
    // With no wheel rejected the summary comes as information; with any rejected, the same kind of
    // summary comes as a warning.
    const bool tutte = esito.rifiutate.empty();
    app_.avvisa(tutte ? TipoAvviso::Informazione : TipoAvviso::Avvertimento,
                tutte ? QStringLiteral("CRM") : QStringLiteral("Controllo CRM"),
                testo_qt(testo_registrazione_basket(esito)));
    // The register screen is shown only when at least one wheel was recorded.
    if (!esito.registrate.empty()) app_.mostra(Schermo::Registro);
}
