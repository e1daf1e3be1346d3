// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermate/schermata_schedina.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "base/tema.h"
#include "elementi/colori.h"
#include "elementi/elementi_schermata.h"
#include "elementi/registra_giocata.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/archivio/date_estrazione.h"
#include "engine_lotto/formato_euro.h"
#include "engine_lotto/importi.h"
#include "engine_lotto/orologio.h"
#include "engine_lotto/quote_biglietto.h"
#include "engine_lotto/registro/giocata_schedina.h"
#include "engine_lotto/registro/verifica_biglietto.h"
#include "engine_lotto/schema/schema.h"
#include "engine_lotto/statistiche/storico_biglietto.h"
#include "engine_lotto/statistiche/testi_biglietto.h"

using namespace quirenza;
using elementi::con_nome;
using elementi::testo_qt;

namespace {

// Font size of the field and row labels, passed to tema::etichetta.
constexpr int PIXEL_TESTI = 13;
// Grid layout: number n sits at row (n-1)/10, column (n-1)%10. For example, 1 goes to (0,0), 10 to
// (0,9), 11 to (1,0) and 37 to (3,6).
constexpr int COLONNE_GRIGLIA = 10;
// Indexed like campi_poste and SORTI. The name labels the stake row and prefixes the error for an
// unreadable stake, as in "Ambo: …".
constexpr std::array<const char*, 5> NOMI_POSTE = {"Estratto", "Ambo", "Terno", "Quaterna",
                                                   "Cinquina"};

QLabel* titolo_sezione(const QString& testo) {
    return elementi::etichetta_colorata(testo, 14, true, colori::AZZURRO);
}

// The clicked numbers stand out from the rest of the grid.
QString stile_griglia() {
    // %2 is reused, so chosen and unchosen numbers keep the same text colour. Only the background
    // and bold type mark the checked state of a grid button.
    return QStringLiteral(
               "QPushButton { background-color: %1; color: %2; border: 1px solid %3;"
               " border-radius: 3px; padding: 0px; }"
               "QPushButton:hover { border: 1px solid %4; }"
               "QPushButton:checked { background-color: %5; color: %2; font-weight: bold; }")
        .arg(colori::SFONDO_GRAFICO.name(), colori::BIANCO.name(), colori::LINEA_ASSI.name(),
             colori::AZZURRO.name(), QColor(QStringLiteral("#2563EB")).name());
}

// Trimmed text, which is empty when the field holds only spaces. biglietto reads an empty stake as
// not given, and mostra_storico reads an empty "Dal" as the whole archive.
std::string testo_del_campo(const QLineEdit* campo) {
    return campo->text().trimmed().toStdString();
}

}  // namespace

// Three side-by-side parts: the number entry, the stakes and wheels, and the results. Only the
// results part takes extra width.
SchermataSchedina::SchermataSchedina(ContestoSchermata& app, QWidget* genitore)
    : SchedaSchermata(app, genitore) {
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(12, 8, 12, 8);
    colonna->setSpacing(6);
    colonna->addWidget(elementi::etichetta_colorata(QStringLiteral("🎫 La Mia Schedina"), 18, true,
                                                    colori::AZZURRO));
    auto* riga = new QHBoxLayout;
    riga->setSpacing(14);
    riga->addWidget(costruisci_numeri(), 0, Qt::AlignTop);
    riga->addWidget(costruisci_giocata(), 0, Qt::AlignTop);
    riga->addWidget(costruisci_risultati(), 1);
    colonna->addLayout(riga, 1);

    // The check date starts at the archive's last draw, only when that date is valid; otherwise
    // the field stays empty.
    const std::string ultima = get_data_ultima_estrazione(app_.db_path());
    if (data_estrazione_valida(ultima))
        campo_data_verifica->setText(testo_qt(data_leggibile(ultima)));
    // Run once all fields exist. With the numbers field still empty, this shows the grey hint.
    aggiorna_quote();
}

QWidget* SchermataSchedina::costruisci_numeri() {
    auto* parte = new QWidget;
    auto* colonna = new QVBoxLayout(parte);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(titolo_sezione(QStringLiteral("Numeri (da 1 a 10)")));
    campo_numeri = con_nome(new QLineEdit, QStringLiteral("campo_numeri"));
    campo_numeri->setPlaceholderText(QStringLiteral("es. 12 34 56, o clicca sulla griglia"));
    colonna->addWidget(campo_numeri);
    auto* griglia_widget = con_nome(new QWidget, QStringLiteral("griglia_numeri"));
    griglia_widget->setStyleSheet(stile_griglia());
    auto* griglia = new QGridLayout(griglia_widget);
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->setSpacing(2);
    // Each button is stored at index numero-1, which numeri_scritti uses to reach it. The lambda
    // captures its number so numero_cliccato knows which one was toggled.
    for (int numero = NUMERO_MINIMO; numero <= NUMERO_MASSIMO; ++numero) {
        auto* pulsante = new QPushButton(QString::number(numero));
        pulsante->setObjectName(QStringLiteral("numero_%1").arg(numero));
        pulsante->setCheckable(true);
        // NoFocus: clicking the grid leaves the keyboard focus where it was.
        pulsante->setFocusPolicy(Qt::NoFocus);
        pulsante->setFixedSize(28, 24);
        pulsante->setFont(tema::carattere(12));
        griglia->addWidget(pulsante, (numero - 1) / COLONNE_GRIGLIA,
                           (numero - 1) % COLONNE_GRIGLIA);
        pulsanti_numeri[static_cast<std::size_t>(numero - 1)] = pulsante;
        connect(pulsante, &QPushButton::toggled, this,
                [this, numero](bool scelto) { numero_cliccato(numero, scelto); });
    }
    colonna->addWidget(griglia_widget);
    colonna->addStretch(1);
    // Typing re-syncs the grid. numero_cliccato blocks this signal when it rewrites the field
    // itself.
    connect(campo_numeri, &QLineEdit::textChanged, this, [this] { numeri_scritti(); });
    return parte;
}

QWidget* SchermataSchedina::costruisci_giocata() {
    auto* parte = new QWidget;
    auto* colonna = new QVBoxLayout(parte);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(titolo_sezione(QStringLiteral("Puntate (€, multipli di 0,50)")));
    auto* poste = new QGridLayout;
    poste->setVerticalSpacing(4);
    // One field per bet type. Its object name comes from nome_sorte(SORTI[i]), and every edit
    // recomputes the odds.
    for (std::size_t i = 0; i < campi_poste.size(); ++i) {
        poste->addWidget(tema::etichetta(QString::fromLatin1(NOMI_POSTE[i]), PIXEL_TESTI, false),
                         static_cast<int>(i), 0);
        auto* campo = con_nome(new QLineEdit,
                               QStringLiteral("campo_posta_") + testo_qt(nome_sorte(SORTI[i])));
        campo->setPlaceholderText(QStringLiteral("0"));
        campo->setMaximumWidth(70);
        poste->addWidget(campo, static_cast<int>(i), 1);
        campi_poste[i] = campo;
        connect(campo, &QLineEdit::textChanged, this, [this] { aggiorna_quote(); });
    }
    colonna->addLayout(poste);
    auto* posizione = new QHBoxLayout;
    posizione->addWidget(
        tema::etichetta(QStringLiteral("Estratto in posizione:"), PIXEL_TESTI, false));
    combo_posizione = con_nome(new QComboBox, QStringLiteral("combo_posizione"));
    // Index 0 means any position. Indices 1 to 5 are the drawn positions, and biglietto uses the
    // index itself as the position.
    combo_posizione->addItem(QStringLiteral("qualsiasi"));
    for (int p = 1; p <= 5; ++p)
        combo_posizione->addItem(QStringLiteral("%1º estratto").arg(p));
    combo_posizione->setToolTip(
        QStringLiteral("Estratto determinato: il numero vince solo se esce in quella posizione"));
    posizione->addWidget(combo_posizione);
    posizione->addStretch(1);
    colonna->addLayout(posizione);
    connect(combo_posizione, &QComboBox::currentIndexChanged, this, [this] { aggiorna_quote(); });

    colonna->addSpacing(4);
    colonna->addWidget(titolo_sezione(QStringLiteral("Ruote")));
    auto* ruote = new QGridLayout;
    ruote->setVerticalSpacing(2);
    // "Tutte" spans the first row. Wheel box i goes to row 1+i/3, column i%3, so box 10 lands at
    // row 4, column 1.
    check_tutte = con_nome(new QCheckBox(QStringLiteral("Tutte (le 10 regionali)")),
                           QStringLiteral("check_tutte"));
    ruote->addWidget(check_tutte, 0, 0, 1, 3);
    // Box i stands for Ruota::tutte()[i]; biglietto maps ticked boxes back the same way.
    // tutte_cliccata and ruota_cliccata instead reach the boxes through ruota.indice().
    for (std::size_t i = 0; i < check_ruote.size(); ++i) {
        const Ruota ruota = Ruota::tutte()[i];
        auto* casella = con_nome(new QCheckBox(testo_qt(ruota.nome())),
                                 QStringLiteral("check_ruota_") + testo_qt(ruota.nome()));
        ruote->addWidget(casella, 1 + static_cast<int>(i) / 3, static_cast<int>(i) % 3);
        check_ruote[i] = casella;
        connect(casella, &QCheckBox::toggled, this, [this] { ruota_cliccata(); });
    }
    colonna->addLayout(ruote);

    colonna->addSpacing(4);
    auto* registrazione = new QHBoxLayout;
    registrazione->addWidget(tema::etichetta(QStringLiteral("Estrazioni:"), PIXEL_TESTI, false));
    spin_colpi = con_nome(new QSpinBox, QStringLiteral("spin_colpi"));
    // The number of draws the booked play covers, handed to giocata_della_schedina by registra.
    spin_colpi->setRange(1, COLPI_MASSIMI_SCHEDINA);
    spin_colpi->setToolTip(QStringLiteral("Per quante estrazioni giocare la schedina (fino a 10)"));
    registrazione->addWidget(spin_colpi);
    check_progressione = con_nome(new QCheckBox(QStringLiteral("in progressione")),
                                  QStringLiteral("check_progressione"));
    check_progressione->setToolTip(
        QStringLiteral("Poste crescenti col piano di spesa; altrimenti uguali a ogni estrazione"));
    registrazione->addWidget(check_progressione);
    registrazione->addStretch(1);
    colonna->addLayout(registrazione);
    btn_registra = con_nome(tema::pulsante(QStringLiteral("📝 Registra"), tema::Tinta::Verde),
                            QStringLiteral("btn_registra"));
    btn_registra->setToolTip(QStringLiteral("Registra la schedina nel CRM, come ogni giocata"));
    colonna->addWidget(btn_registra);
    colonna->addStretch(1);
    connect(btn_registra, &QPushButton::clicked, this, [this] { registra(); });
    // Connected after the wheel boxes exist, since tutte_cliccata ticks or clears them.
    connect(check_tutte, &QCheckBox::toggled, this,
            [this](bool scelta) { tutte_cliccata(scelta); });
    return parte;
}

QWidget* SchermataSchedina::costruisci_risultati() {
    auto* parte = new QWidget;
    auto* colonna = new QVBoxLayout(parte);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(titolo_sezione(QStringLiteral("Costo e probabilità esatte")));
    lbl_quote = con_nome(tema::etichetta({}, 12, false), QStringLiteral("lbl_quote"));
    lbl_quote->setWordWrap(true);
    lbl_quote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    colonna->addWidget(lbl_quote);

    auto* azioni = new QGridLayout;
    azioni->setHorizontalSpacing(6);
    azioni->addWidget(tema::etichetta(QStringLiteral("Data:"), PIXEL_TESTI, true), 0, 0);
    campo_data_verifica = con_nome(new QLineEdit, QStringLiteral("campo_data_verifica"));
    campo_data_verifica->setPlaceholderText(QStringLiteral("GG/MM/AAAA"));
    campo_data_verifica->setFixedWidth(112);
    azioni->addWidget(campo_data_verifica, 0, 1);
    btn_verifica = con_nome(tema::pulsante(QStringLiteral("🧾 Verifica"), tema::Tinta::Blu),
                            QStringLiteral("btn_verifica"));
    btn_verifica->setToolTip(QStringLiteral("Controlla il biglietto sulle estrazioni della data"));
    azioni->addWidget(btn_verifica, 0, 2);
    azioni->addWidget(tema::etichetta(QStringLiteral("Dal:"), PIXEL_TESTI, true), 1, 0);
    campo_dal = con_nome(new QLineEdit, QStringLiteral("campo_dal"));
    campo_dal->setPlaceholderText(QStringLiteral("GG/MM/AAAA"));
    campo_dal->setToolTip(QStringLiteral("Vuoto: tutto l'archivio"));
    campo_dal->setFixedWidth(112);
    azioni->addWidget(campo_dal, 1, 1);
    btn_storico =
        con_nome(tema::pulsante(QStringLiteral("📜 Se l'avessi giocata"), tema::Tinta::Viola),
                 QStringLiteral("btn_storico"));
    btn_storico->setToolTip(QStringLiteral(
        "Il biglietto giocato su ogni estrazione dell'archivio, a confronto col caso"));
    azioni->addWidget(btn_storico, 1, 2);
    azioni->setColumnStretch(3, 1);
    colonna->addLayout(azioni);

    // One read-only box shared by verifica and mostra_storico. Each call replaces its text with a
    // result or an error.
    txt_esito = con_nome(tema::casella_testo_monospazio(12), QStringLiteral("txt_esito"));
    txt_esito->setReadOnly(true);
    txt_esito->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txt_esito->setMinimumHeight(90);
    colonna->addWidget(txt_esito, 1);
    connect(btn_verifica, &QPushButton::clicked, this, [this] { verifica(); });
    connect(btn_storico, &QPushButton::clicked, this, [this] { mostra_storico(); });
    // Enter in the date field runs the same check as the button.
    connect(campo_data_verifica, &QLineEdit::returnPressed, this, [this] { verifica(); });
    return parte;
}

// Builds a one-row ticket. The numbers come first, and their error stops the reading. Each
// non-empty stake is then parsed, the position is set only when one is chosen, and the ticked
// wheels are added in box order. Finally problema_biglietto judges the whole ticket.
Esito<Biglietto> SchermataSchedina::biglietto() const {
    const auto numeri = leggi_numeri_giocati(testo_del_campo(campo_numeri));
    if (!numeri) return numeri.errore();
    RigaBiglietto riga{numeri.valore(), {}, {}, std::nullopt};
    for (std::size_t i = 0; i < campi_poste.size(); ++i) {
        const std::string testo = testo_del_campo(campi_poste[i]);
        // An empty stake field keeps the value the row was built with.
        if (testo.empty()) continue;
        const auto importo = leggi_importo(testo);
        if (!importo)
            return Errore{std::string(NOMI_POSTE[i]) + ": " + messaggio_importo_non_valido(testo)};
        riga.poste[i] = *importo;
    }
    if (combo_posizione->currentIndex() > 0) riga.posizione = combo_posizione->currentIndex();
    for (std::size_t i = 0; i < check_ruote.size(); ++i)
        if (check_ruote[i]->isChecked()) riga.ruote.push_back(Ruota::tutte()[i]);
    Biglietto biglietto{{std::move(riga)}};
    // Rules over the assembled ticket as a whole (beyond each field alone) are left to
    // problema_biglietto; its text becomes the error.
    if (auto problema = problema_biglietto(biglietto)) return Errore{*problema};
    return biglietto;
}

// Three outcomes: a grey hint when no numbers are typed, an amber warning with the reason when the
// ticket is invalid, or the cost and odds in white. Every change of numbers, stakes, position or
// wheels calls this.
void SchermataSchedina::aggiorna_quote() {
    // Only the numbers field decides the hint. With numbers typed but no stake or wheel, the
    // reason from biglietto is shown instead.
    if (campo_numeri->text().trimmed().isEmpty()) {
        lbl_quote->setText(
            QStringLiteral("Scrivi o clicca da 1 a 10 numeri, scegli le puntate e le ruote: qui "
                           "compaiono il costo, le probabilità e il rendimento atteso."));
        tema::colora_testo(lbl_quote, colori::GRIGIO);
        return;
    }
    const auto letto = biglietto();
    if (!letto) {
        lbl_quote->setText(QStringLiteral("⚠️ ") + testo_qt(letto.errore().errore));
        tema::colora_testo(lbl_quote, colori::AMBRA);
        return;
    }
    lbl_quote->setText(testo_qt(testo_quote_biglietto(quote_biglietto(letto.valore()))));
    tema::colora_testo(lbl_quote, colori::BIANCO);
}

// The ticket is checked before the date, so an invalid ticket is reported even when the date is
// wrong too. A failing verifica_biglietto shows its error text in the same box.
void SchermataSchedina::verifica() {
    const auto letto = biglietto();
    if (!letto)
        return txt_esito->setPlainText(testo_qt("Biglietto non valido: " + letto.errore().errore));
    const auto data = leggi_data_estrazione(testo_del_campo(campo_data_verifica));
    if (!data)
        return txt_esito->setPlainText(
            QStringLiteral("Data non valida: scriverla come GG/MM/AAAA, per esempio 05/03/2026"));
    const auto esito = verifica_biglietto(letto.valore(), *data, app_.db_path());
    txt_esito->setPlainText(esito ? testo_qt(testo_verifica_biglietto(esito.valore()))
                                  : testo_qt(esito.errore().errore));
}

// Replays the ticket from the "Dal" date, or over the whole archive when the field is empty.
void SchermataSchedina::mostra_storico() {
    const auto letto = biglietto();
    if (!letto)
        return txt_esito->setPlainText(testo_qt("Biglietto non valido: " + letto.errore().errore));
    const std::string scritto = testo_del_campo(campo_dal);
    const auto dal =
        scritto.empty() ? std::optional<std::string>() : leggi_data_estrazione(scritto);
    // A date that was written but cannot be read stops here, rather than silently falling back to
    // the whole archive.
    if (!scritto.empty() && !dal)
        return txt_esito->setPlainText(
            QStringLiteral("Data \"Dal\" non valida: scriverla come GG/MM/AAAA, o lasciarla vuota "
                           "per tutto l'archivio"));
    // The string_view points into dal, which outlives the call.
    const auto storico = storico_biglietto(
        letto.valore(), dal ? std::optional<std::string_view>(*dal) : std::nullopt, app_.db_path());
    txt_esito->setPlainText(
        storico ? testo_qt(testo_storico_biglietto(letto.valore(), storico.valore()))
                : testo_qt(storico.errore().errore));
}

// Two checks run before anything is asked. First comes the ticket, then the play built from it
// with today's date, the chosen draws and a per-draw progression when ticked (fixed otherwise).
// The question shows the first draw's cost and the most committed over all draws;
// registra_dopo_conferma does the confirming and booking.
void SchermataSchedina::registra() {
    const auto letto = biglietto();
    if (!letto) {
        app_.avvisa(TipoAvviso::Avvertimento, QStringLiteral("Schedina non valida"),
                    testo_qt(letto.errore().errore));
        return;
    }
    const std::string oggi = data_locale_oggi();
    const auto giocata = giocata_della_schedina(
        letto.valore(), oggi, spin_colpi->value(),
        check_progressione->isChecked() ? Progressione::per_sorte : Progressione::fissa);
    if (!giocata) {
        app_.avvisa(TipoAvviso::Avvertimento, QStringLiteral("Schedina non valida"),
                    testo_qt(giocata.errore().errore));
        return;
    }
    const double impegnato = costo_impegnato(giocata.valore());
    const QString domanda =
        QStringLiteral("Registrare nel CRM la schedina giocata?\n\n") +
        testo_qt(giocata->distinta) +
        QStringLiteral("\nEstrazioni: %1 · primo colpo %2 € · al più %3 € in tutto")
            .arg(giocata->max_colpi)
            .arg(testo_qt(format_eur(letto->costo())), testo_qt(format_eur(impegnato)));
    elementi::registra_dopo_conferma(app_, giocata.valore(),
                                     QStringLiteral("📝 Registra la schedina"), domanda);
}

// A click adds the number at the end of those typed, or takes it away.
void SchermataSchedina::numero_cliccato(int numero, bool scelto) {
    // Words are split on spaces, commas or semicolons, and every copy of the number is removed.
    // When chosen, it is appended once at the end. For example, "12, 34" plus a click on 5 gives
    // "12 34 5", and unclicking 34 then gives "12 5".
    QStringList parole = campo_numeri->text().split(QRegularExpression(QStringLiteral("[\\s,;]+")),
                                                    Qt::SkipEmptyParts);
    parole.removeIf([numero](const QString& parola) { return parola.toInt() == numero; });
    if (scelto) parole << QString::number(numero);
    // Blocked so textChanged does not reach numeri_scritti and reset every grid button. The odds
    // are recomputed directly instead.
    const QSignalBlocker fermo(campo_numeri);
    campo_numeri->setText(parole.join(QLatin1Char(' ')));
    aggiorna_quote();
}

// The grid shows the numbers typed.
void SchermataSchedina::numeri_scritti() {
    // When the typed text does not parse, every grid button is cleared. Otherwise a button is
    // checked exactly when its number appears in the list.
    const auto numeri = leggi_numeri_giocati(testo_del_campo(campo_numeri));
    for (int numero = NUMERO_MINIMO; numero <= NUMERO_MASSIMO; ++numero) {
        QPushButton* pulsante = pulsanti_numeri[static_cast<std::size_t>(numero - 1)];
        // The blocker stops toggled from reaching numero_cliccato, which would rewrite the field
        // while the user is typing.
        const QSignalBlocker fermo(pulsante);
        pulsante->setChecked(numeri &&
                             std::ranges::find(numeri.valore(), numero) != numeri.valore().end());
    }
    aggiorna_quote();
}

void SchermataSchedina::tutte_cliccata(bool scelta) {
    // Only the wheels in ruote_tutte() follow "Tutte"; any other box keeps its state. Each box is
    // blocked so ruota_cliccata does not run ten times.
    const std::vector<Ruota> regionali = ruote_tutte();
    for (const Ruota ruota : regionali) {
        const QSignalBlocker fermo(check_ruote[ruota.indice()]);
        check_ruote[ruota.indice()]->setChecked(scelta);
    }
    aggiorna_quote();
}

// "Tutte" is ticked exactly when the ten regional wheels are.
void SchermataSchedina::ruota_cliccata() {
    // Any box change re-derives "Tutte". The blocker keeps tutte_cliccata from resetting every
    // regional box when "Tutte" is only being synced.
    const std::vector<Ruota> regionali = ruote_tutte();
    const bool tutte = std::ranges::all_of(
        regionali, [this](Ruota ruota) { return check_ruote[ruota.indice()]->isChecked(); });
    const QSignalBlocker fermo(check_tutte);
    check_tutte->setChecked(tutte);
    aggiorna_quote();
}
