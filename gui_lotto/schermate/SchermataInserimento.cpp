// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermate/SchermataInserimento.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "base/tema.h"
#include "elementi/colori.h"
#include "elementi/elementi_schermata.h"
#include "engine_lotto/acquisizione/InserimentoManuale.h"
#include "engine_lotto/costanti.h"
#include "engine_lotto/registro/tabella_giocate.h"
#include "lavori/RicalcoloStatistiche.h"

using namespace quirenza;
using elementi::con_nome;
using elementi::testo_qt;

namespace {

// Badge shown on every wheel at start and again after its numbers are saved. It is the verdict of
// badge_ruota on a default-built ValidazioneRuota, computed once.
const BadgeRuota BADGE_INIZIALE = badge_ruota(ValidazioneRuota{});
// Placed at index 0 of combo_ruota_elimina, ahead of the wheel names added from RUOTE.
const QString TUTTE_LE_RUOTE = QStringLiteral("Tutte le Ruote");

// Wheel names joined by ", "; an empty list gives an empty string.
QString elenco_ruote(const std::vector<std::string>& ruote) {
    QStringList nomi;
    for (const auto& ruota : ruote)
        nomi << testo_qt(ruota);
    return nomi.join(QStringLiteral(", "));
}

// Picks the singular only for exactly one: 1 gives "Registrata 1 ruota" and 3 gives "Registrate 3
// ruote".
QString ruote_registrate(int quante) {
    return quante == 1 ? QStringLiteral("Registrata 1 ruota")
                       : QStringLiteral("Registrate %1 ruote").arg(quante);
}

QString data_mostrata(const std::string& data_archivio) {
    return testo_qt(data_leggibile(data_archivio));
}

QString formato_data() {
    return testo_qt(FORMATO_DATA_ESTRAZIONE);
}

// Each number is padded to two digits with a leading zero and joined by single spaces, so {1, 2,
// 30} becomes "01 02 30".
QString cinquina(const std::vector<int>& numeri) {
    QStringList testi;
    for (const int numero : numeri)
        testi << QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
    return testi.join(u' ');
}

// "BARI: salvati 01 02 03 04 05 → nuovi 10 20 30 40 50", one line per wheel.
QString righe_da_sostituire(const std::vector<RuotaDaSostituire>& ruote) {
    QStringList righe;
    for (const RuotaDaSostituire& ruota : ruote) {
        righe << QStringLiteral("%1: salvati %2 → nuovi %3")
                     .arg(testo_qt(ruota.ruota).toUpper(), cinquina(ruota.salvati),
                          cinquina(ruota.nuovi));
    }
    return righe.join(u'\n');
}

}  // namespace

// Stacks a title, the date row, the scrolling wheel list and the save bar. Only the list has
// stretch 1, so it takes all extra height. The save bar must be built after the list, because it
// connects Enter on the wheel fields the list creates.
SchermataInserimento::SchermataInserimento(ContestoSchermata& app, QWidget* genitore)
    : SchedaSchermata(app, genitore) {
    auto* layout = elementi::colonna_senza_margini(this);
    tema::aggiungi(layout,
                   elementi::etichetta_colorata(
                       QStringLiteral("✍️ INSERIMENTO MANUALE GUIDATO ESTRAZIONI (11 RUOTE)"),
                       20, true, colori::AZZURRO),
                   {20, 10, 20, 5});
    tema::aggiungi(layout, costruisci_riga_data(), {20, 5, 20, 5});
    tema::aggiungi(layout, costruisci_elenco_ruote(), {20, 5, 20, 5}, 1);
    tema::aggiungi(layout, costruisci_barra_salvataggio(), {20, 5, 20, 10});
}

QWidget* SchermataInserimento::costruisci_riga_data() {
    auto* riga = tema::riquadro(tema::Sfondo::Trasparente);
    auto* disposizione = new QHBoxLayout(riga);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->setSpacing(10);
    // Starts on today's date in dd/MM/yyyy, the form the placeholder shows.
    entry_data =
        con_nome(new QLineEdit(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
                 "entry_data_estrazione");
    entry_data->setFixedWidth(130);
    entry_data->setPlaceholderText(QStringLiteral("es. 15/12/2026"));
    disposizione->addWidget(
        tema::etichetta(QStringLiteral("Data Estrazione (%1):").arg(formato_data()), 13, true));
    disposizione->addWidget(entry_data);
    disposizione->addStretch(1);
    return riga;
}

QWidget* SchermataInserimento::costruisci_elenco_ruote() {
    auto* contenuto = tema::riquadro(tema::Sfondo::Riquadro);
    auto* righe = new QVBoxLayout(contenuto);
    righe->setContentsMargins(8, 8, 8, 8);
    righe->setSpacing(6);
    // One row per wheel, in Ruota::tutte() order. Each row adds its field and badge to the members
    // as it is built.
    for (const Ruota ruota : Ruota::tutte())
        righe->addWidget(costruisci_riga_ruota(ruota));
    righe->addStretch(1);

    auto* scorrimento = con_nome(new QScrollArea, "scroll_ruote");
    // Tab goes from the date straight to the first wheel: the list itself takes no focus.
    scorrimento->setFocusPolicy(Qt::NoFocus);
    tema::imposta_sfondo(scorrimento, tema::Sfondo::Riquadro);
    scorrimento->setWidgetResizable(true);
    scorrimento->setWidget(contenuto);
    return scorrimento;
}

QWidget* SchermataInserimento::costruisci_riga_ruota(Ruota ruota) {
    auto* riga = tema::riquadro(tema::Sfondo::Sezione);
    auto* disposizione = new QHBoxLayout(riga);
    disposizione->setContentsMargins(10, 5, 10, 5);
    disposizione->setSpacing(10);

    // Monospaced, so that the padded names line their colons up.
    auto* nome = new QLabel(testo_qt(ruota.nome()).leftJustified(12) + QLatin1Char(':'));
    QFont carattere = tema::carattere_monospazio(13);
    carattere.setBold(true);
    nome->setFont(carattere);
    nome->setMinimumWidth(100);
    auto* campo = con_nome(new QLineEdit, QStringLiteral("entry_ruota_") + testo_qt(ruota.nome()));
    campo->setPlaceholderText(QStringLiteral("Es: 10 78 17 3 2"));
    campo->setFixedWidth(280);
    auto* badge = con_nome(tema::etichetta({}, 11, true),
                           QStringLiteral("badge_ruota_") + testo_qt(ruota.nome()));
    // textEdited fires only on typing by the user, not on clear() or setText. A programmatic clear
    // therefore has to reset the badge itself, as svuota_ruote does.
    connect(campo, &QLineEdit::textEdited, this, [this, ruota] { _valida_ruota_live(ruota); });

    disposizione->addWidget(nome);
    disposizione->addWidget(campo);
    disposizione->addWidget(badge);
    disposizione->addStretch(1);
    // The fields are kept as an ordered list of pairs, while the badges go in a map keyed by
    // wheel. mostra_badge looks up the map with at(), so the badge must be added before the first
    // mostra_badge call just below.
    entries_ruote_guidate.emplace_back(ruota, campo);
    badges_status_guidati.emplace(ruota, badge);
    mostra_badge(ruota, BADGE_INIZIALE);
    return riga;
}

QWidget* SchermataInserimento::costruisci_barra_salvataggio() {
    auto* barra = tema::riquadro(tema::Sfondo::Trasparente);
    auto* disposizione = new QHBoxLayout(barra);
    disposizione->setContentsMargins(0, 0, 0, 0);
    btn_salva_ = con_nome(
        tema::pulsante(QStringLiteral("💾 Salva Estrazione nel Database"), tema::Tinta::Verde),
        "btn_salva_estrazione");
    btn_salva_->setFont(tema::carattere(13, true));
    btn_salva_->setToolTip(QStringLiteral("Salva le ruote complete (anche con Invio)"));
    // Date and field texts are read at click time, not when the connection is made.
    connect(btn_salva_, &QPushButton::clicked, this,
            [this] { salva_estrazione_manuale_db(entry_data->text(), entries_ruote_guidate); });
    // Enter in the date or in a wheel saves, as the button does while it is usable.
    const auto invio_salva = [this](QLineEdit* campo) {
        // Enter acts through click() only while the button is enabled. This way a save or deletion
        // still running cannot be started a second time from the keyboard.
        connect(campo, &QLineEdit::returnPressed, this, [this] {
            if (btn_salva_->isEnabled()) btn_salva_->click();
        });
    };
    // Relies on costruisci_elenco_ruote having already filled entries_ruote_guidate; otherwise the
    // wheel fields would get no Enter connection.
    invio_salva(entry_data);
    for (const auto& voce : entries_ruote_guidate)
        invio_salva(voce.second);

    combo_ruota_elimina = con_nome(new QComboBox, "combo_ruota_elimina");
    combo_ruota_elimina->addItem(TUTTE_LE_RUOTE);
    // Wheel names here come from RUOTE, not from Ruota::tutte() as in the field list.
    for (const auto ruota : RUOTE)
        combo_ruota_elimina->addItem(testo_qt(ruota));
    btn_elimina_ = con_nome(
        tema::pulsante(QStringLiteral("🗑️ Elimina Estrazione della Data"), tema::Tinta::Rosso),
        "btn_elimina_estrazione");
    connect(btn_elimina_, &QPushButton::clicked, this,
            &SchermataInserimento::elimina_estrazione_db);
    lbl_lavoro_ =
        con_nome(tema::etichetta(QStringLiteral(" "), 12, true), "lbl_lavoro_inserimento");
    lbl_lavoro_->setMinimumWidth(0);
    // An ignored horizontal size means a long status text cannot widen the bar. With stretch 1 the
    // label fills the room between the delete and save buttons.
    lbl_lavoro_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    disposizione->addWidget(combo_ruota_elimina);
    disposizione->addWidget(btn_elimina_);
    disposizione->addWidget(lbl_lavoro_, 1);
    disposizione->addWidget(btn_salva_);
    return barra;
}

void SchermataInserimento::_valida_ruota_live(Ruota ruota) {
    // Linear search over the field list; a wheel without a field is silently skipped.
    const auto campo = std::find_if(entries_ruote_guidate.begin(), entries_ruote_guidate.end(),
                                    [&](const auto& voce) { return voce.first == ruota; });
    if (campo == entries_ruote_guidate.end()) return;
    // Each keystroke validates the field's whole current text and replaces the badge text and
    // colour.
    mostra_badge(ruota, badge_ruota(valida_ruota(campo->second->text().toStdString())));
}

void SchermataInserimento::mostra_badge(Ruota ruota, const BadgeRuota& badge) {
    // at() throws for a wheel that has no badge registered.
    QLabel* etichetta = badges_status_guidati.at(ruota);
    etichetta->setText(testo_qt(badge.testo));
    tema::colora_testo(etichetta, QColor(testo_qt(badge.colore_hex)));
}

// The typed text of every field is gathered, and any overwrite is confirmed on the GUI thread.
// Only then are the buttons disabled and the save started on canale_; ricevi_salvataggio enables
// them again.
void SchermataInserimento::salva_estrazione_manuale_db(const QString& data_str,
                                                       const CampiRuote& entries_dict) {
    std::vector<RuotaDigitata> ruote;
    ruote.reserve(entries_dict.size());
    for (const auto& [ruota, campo] : entries_dict)
        ruote.push_back({ruota, campo->text().toStdString()});
    std::string data = data_str.toStdString();
    // The archive is read synchronously before any worker starts. A refusal or read error returns
    // here with the buttons untouched and nothing saved.
    if (!sostituzione_accettata(data, ruote)) return;

    segna_lavoro_in_corso(QStringLiteral("⏳ Salvataggio in corso..."));
    // The leaderboard follows on the window's own worker, one run at a time, even when this
    // screen is gone by then.
    canale_.avvia(
        [db_path = app_.db_path(), data = std::move(data), ruote = std::move(ruote),
         ricalcola = app_.ricalcolo_statistiche().richiesta_da_lavoratore()] {
            // DalChiamante leaves the leaderboard to this lambda, which asks for it only when the
            // outcome is Salvato. Errors, a missing database and a bad date trigger no
            // recalculation.
            auto esito =
                salva_estrazione_manuale(db_path, data, ruote, RicalcoloClassifica::DalChiamante);
            if (esito && esito->esito == EsitoSalvataggioManuale::Salvato) ricalcola();
            return esito;
        },
        [this](const Esito<SalvataggioManuale>& esito) { ricevi_salvataggio(esito); });
}

void SchermataInserimento::ricevi_salvataggio(const Esito<SalvataggioManuale>& esito) {
    // Buttons are enabled first, whatever the outcome, so every return below leaves the screen
    // usable again.
    concludi_lavoro();
    if (!esito) {
        avvisa_errore_database(QStringLiteral("Salvataggio non riuscito, nessuna ruota è stata "
                                              "registrata"),
                               esito.errore());
        return;
    }
    switch (esito->esito) {
        // A missing database returns without any message from this screen.
        case EsitoSalvataggioManuale::DatabaseAssente:
            return;
        case EsitoSalvataggioManuale::DataNonValida:
            app_.avvisa(TipoAvviso::Avvertimento, QStringLiteral("Attenzione"),
                        testo_qt(esito->motivo));
            return;
        case EsitoSalvataggioManuale::Salvato:
            break;
    }
    // Only Salvato reaches this line.
    mostra_esito_salvataggio(*esito);
}

bool SchermataInserimento::sostituzione_accettata(const std::string& data,
                                                  const std::vector<RuotaDigitata>& ruote) {
    // Lists, for each typed wheel that already has numbers for this date, the stored and the new
    // numbers. A read failure aborts the save.
    const auto presenti = ruote_gia_in_archivio(app_.db_path(), data, ruote);
    if (!presenti) {
        avvisa_errore_database(QStringLiteral("Impossibile leggere l'archivio, nessuna ruota è "
                                              "stata registrata"),
                               presenti.errore());
        return false;
    }
    // Nothing stored for that date, so the save goes ahead without a question.
    if (presenti->empty()) return true;
    const QString giorno = data_mostrata(*leggi_data_estrazione(data));
    // Returns the user's answer. A refusal stops the save, just as the read error above does.
    return app_.conferma(QStringLiteral("Estrazione già in archivio"),
                         QStringLiteral("L'archivio ha già l'estrazione del %1 per:\n%2\n"
                                        "Sostituire i numeri salvati con quelli inseriti?")
                             .arg(giorno, righe_da_sostituire(*presenti)));
}

void SchermataInserimento::segna_lavoro_in_corso(const QString& testo) {
    // Save and delete are disabled together, so this screen never runs both at once.
    btn_salva_->setEnabled(false);
    btn_elimina_->setEnabled(false);
    lbl_lavoro_->setText(testo);
}

void SchermataInserimento::concludi_lavoro() {
    btn_salva_->setEnabled(true);
    btn_elimina_->setEnabled(true);
    // Back to the single space the label started with.
    lbl_lavoro_->setText(QStringLiteral(" "));
}

// Saved wheels empty their fields; refused ones keep their numbers and badge for correction.
void SchermataInserimento::mostra_esito_salvataggio(const SalvataggioManuale& esito) {
    // Always built, but shown only when some wheel was refused.
    const QString rifiutate =
        QStringLiteral("Da correggere, non registrate: %1.").arg(elenco_ruote(esito.rifiutate));
    // When nothing was saved, only a warning appears and no field is cleared, so every typed
    // number stays for correction.
    if (esito.salvate.empty()) {
        app_.avvisa(TipoAvviso::Avvertimento, QStringLiteral("Attenzione"),
                    QStringLiteral("Nessuna ruota valida da salvare. Verifica i numeri "
                                   "inseriti.") +
                        (esito.rifiutate.empty() ? QString() : u'\n' + rifiutate));
        return;
    }
    // ruote_salvate gives the count and salvate the names. For example, 2 with Bari and Roma reads
    // "✅ Registrate 2 ruote per la data <date>: Bari, Roma.".
    const QString salvate = QStringLiteral("✅ %1 per la data %2: %3.")
                                .arg(ruote_registrate(esito.ruote_salvate),
                                     data_mostrata(esito.data), elenco_ruote(esito.salvate));
    if (esito.rifiutate.empty()) {
        app_.avvisa(TipoAvviso::Informazione, QStringLiteral("Salvataggio Riuscito"), salvate);
    } else {
        app_.avvisa(TipoAvviso::Avvertimento, QStringLiteral("Salvataggio Parziale"),
                    salvate + QStringLiteral("\n⚠️ ") + rifiutate);
    }
    // Only the wheels named as saved are emptied.
    svuota_ruote(esito.salvate);
}

// Parses the date and takes one wheel or all of them. It then counts the matching draws
// synchronously, asks for confirmation and deletes on the worker.
void SchermataInserimento::elimina_estrazione_db() {
    const auto giorno = leggi_data_da_eliminare(entry_data->text().toStdString());
    // An unparsable date stops here with a warning that quotes the trimmed text and the expected
    // format.
    if (!giorno) {
        app_.avvisa(TipoAvviso::Avvertimento, QStringLiteral("Attenzione"),
                    QStringLiteral("Data non valida: \"%1\". Usare il formato %2 (es. "
                                   "15/12/2026).")
                        .arg(entry_data->text().trimmed(), formato_data()));
        return;
    }
    const QString data = data_mostrata(*giorno);
    // No value means every wheel, as the "dove" wording below shows.
    const std::optional<Ruota> ruota = elementi::ruota_o_tutte(combo_ruota_elimina);
    const QString dove =
        !ruota ? QStringLiteral("su tutte le ruote")
               : QStringLiteral("sulla ruota di ") + combo_ruota_elimina->currentText();
    // Nothing to delete is said at once, without a question that could only lead to it.
    const auto presenti = estrazioni_da_eliminare(app_.db_path(), *giorno, ruota);
    // A read error or a count of zero goes straight to ricevi_eliminazione, which reports it. In
    // that case there is no question and no busy state, so the buttons need no restoring.
    if (!presenti || *presenti == 0) {
        ricevi_eliminazione(presenti, data, dove);
        return;
    }
    if (!app_.conferma(QStringLiteral("Conferma eliminazione"),
                       QStringLiteral("Eliminare l'estrazione del %1 %2?\nL'operazione non si può "
                                      "annullare.")
                           .arg(data, dove))) {
        return;
    }
    segna_lavoro_in_corso(QStringLiteral("⏳ Eliminazione in corso..."));
    canale_.avvia(
        [db_path = app_.db_path(), giorno = *giorno, ruota,
         ricalcola = app_.ricalcolo_statistiche().richiesta_da_lavoratore()] {
            auto eliminate =
                elimina_estrazione(db_path, giorno, ruota, RicalcoloClassifica::DalChiamante);
            // The leaderboard is recalculated only when at least one draw was actually removed.
            if (eliminate && *eliminate > 0) ricalcola();
            return eliminate;
        },
        [this, data, dove](const Esito<int>& eliminate) {
            // data and dove are the texts computed before the run, captured by value for the
            // report.
            concludi_lavoro();
            ricevi_eliminazione(eliminate, data, dove);
        });
}

void SchermataInserimento::ricevi_eliminazione(const Esito<int>& eliminate, const QString& data,
                                               const QString& dove) {
    if (!eliminate) {
        avvisa_errore_database(QStringLiteral("Eliminazione non riuscita, archivio invariato"),
                               eliminate.errore());
        return;
    }
    // A worker can still find zero draws, for example if they were removed after the count was
    // taken.
    if (*eliminate == 0) {
        app_.avvisa(TipoAvviso::Informazione, QStringLiteral("Eliminazione"),
                    QStringLiteral("Nessuna estrazione del %1 %2 da eliminare.").arg(data, dove));
        return;
    }
    // The first arg fills %1 with the count, and the second fills %2 and %3. So 3 draws gives "🗑️
    // Estrazioni eliminate: 3 del <date> <where>.".
    app_.avvisa(TipoAvviso::Informazione, QStringLiteral("Eliminazione"),
                QStringLiteral("🗑️ Estrazioni eliminate: %1 del %2 %3.")
                    .arg(*eliminate)
                    .arg(data, dove));
}

void SchermataInserimento::avvisa_errore_database(const QString& cosa, const Errore& guasto) {
    // The message is "❌ <what>:" with the error text on the next line.
    app_.avvisa(TipoAvviso::Errore, QStringLiteral("Errore Database"),
                QStringLiteral("❌ %1:\n%2").arg(cosa, testo_qt(guasto.errore)));
}

// Matches each field by wheel name against the names from the save result and leaves the others
// alone. The badge is reset here because clear() does not fire textEdited.
void SchermataInserimento::svuota_ruote(const std::vector<std::string>& ruote) {
    for (const auto& [ruota, campo] : entries_ruote_guidate) {
        if (std::find(ruote.begin(), ruote.end(), ruota.nome()) == ruote.end()) continue;
        campo->clear();
        mostra_badge(ruota, BADGE_INIZIALE);
    }
}
