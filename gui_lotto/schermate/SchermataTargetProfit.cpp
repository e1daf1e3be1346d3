// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermate/SchermataTargetProfit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/tema.h"
#include "elementi/archivio_da_riempire.h"
#include "elementi/elementi_schermata.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/pianificazione/probabilita.h"
#include "engine_lotto/pianificazione/target_profit.h"
#include "engine_lotto/pianificazione/testi_wizard.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"

using namespace quirenza;
using elementi::con_nome;
using elementi::testo_qt;

namespace {

// Shots in the yearly plan's progression: the slip is asked for on a budget of this many shots at
// the plan's per-shot spend, so a spend of 5.00 a shot gives a budget of 30.00 over 6 shots.
constexpr int COLPI_DEL_PIANO = 6;

// Builds a named combo box with one item per entry, in the array's order, at a fixed width; N
// comes from the array, so lists of any length fit.
template <std::size_t N>
QComboBox* menu_di(const std::array<std::string_view, N>& voci, int larghezza, const char* nome) {
    auto* menu = con_nome(new QComboBox, nome);
    for (const auto voce : voci)
        menu->addItem(testo_qt(voce));
    menu->setFixedWidth(larghezza);
    return menu;
}

}  // namespace

// The output box is added last with stretch 1, so it takes all the height left under the title and
// the controls row.
SchermataTargetProfit::SchermataTargetProfit(ContestoSchermata& app, QWidget* genitore)
    : SchedaSchermata(app, genitore) {
    auto* layout = elementi::colonna_senza_margini(this);
    tema::aggiungi(
        layout,
        tema::etichetta(QStringLiteral("🎯 TARGET PROFIT ENGINE 10K (PIANIFICAZIONE ANNUALE)"), 18,
                        true),
        {15, 10, 15, 10});
    auto* uscita = con_nome(tema::casella_testo_monospazio(13), "txt_output_target");
    // The plan opens with what the odds allow, in sentences longer than the narrowest window:
    // they wrap rather than hide past the right edge.
    uscita->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    tema::aggiungi(layout, costruisci_controlli(uscita), {15, 5, 15, 5});
    tema::aggiungi(layout, uscita, {15, 10, 15, 10}, 1);
    elementi::annuncia_archivio_da_riempire(uscita, app_.db_path());
}

// Row 0 holds profile, wheel, caption, amount field and button; row 1 holds the error label under
// the caption and the field; the stretch on the empty column 5 keeps the controls packed to the
// left.
QWidget* SchermataTargetProfit::costruisci_controlli(QPlainTextEdit* uscita) {
    auto* riga = tema::riquadro(tema::Sfondo::Riquadro);
    auto* griglia = new QGridLayout(riga);
    griglia->setContentsMargins(10, 8, 10, 8);
    griglia->setHorizontalSpacing(10);

    auto* profilo = menu_di(PROFILI_BENCHMARK, 250, "combo_profilo_target");
    auto* ruota = menu_di(RUOTE, 130, "combo_ruota_target");
    auto* target = con_nome(new QLineEdit(QStringLiteral("10000.00")), "entry_target_annuo");
    target->setFixedWidth(100);
    auto* calcola = con_nome(tema::pulsante(QStringLiteral("⚡ Calcola Piano"), tema::Tinta::Verde),
                             "btn_calcola_piano");
    lbl_errore_target = elementi::avviso_importo("lbl_errore_target");
    // The amount is checked twice, in order: first that the field reads as an amount, then the
    // target's own rule; either refusal ends on the one early return below.
    connect(calcola, &QPushButton::clicked, this, [this, profilo, ruota, target, uscita] {
        auto target_annuo = elementi::importo_del_campo(target, lbl_errore_target);
        if (target_annuo) {
            if (const auto problema = problema_target(*target_annuo)) {
                lbl_errore_target->setText(testo_qt(*problema));
                lbl_errore_target->show();
                // Emptying the value turns a rule refusal into the same path as an unreadable
                // field.
                target_annuo.reset();
            }
        }
        if (!target_annuo) {
            // A refused target also drops a plan still being computed and clears the output, so an
            // earlier plan does not sit under a target the user has just seen refused.
            canale_.scarta_richieste_in_corso();
            uscita->clear();
            return;
        }
        esegui_calcolo_target_profit_async(profilo->currentText(), elementi::ruota_del_menu(ruota),
                                           *target_annuo, uscita);
    });

    griglia->addWidget(profilo, 0, 0);
    griglia->addWidget(ruota, 0, 1);
    griglia->addWidget(new QLabel(QStringLiteral("Target Annuo (€):")), 0, 2);
    griglia->addWidget(target, 0, 3);
    griglia->addWidget(calcola, 0, 4);
    griglia->addWidget(lbl_errore_target, 1, 2, 1, 4);
    griglia->setColumnStretch(5, 1);
    return riga;
}

// The output is emptied at once, so the previous plan never shows while the new one is computed.
void SchermataTargetProfit::esegui_calcolo_target_profit_async(const QString& profilo, Ruota ruota,
                                                               double target_annuo,
                                                               QPlainTextEdit* uscita) {
    uscita->clear();
    // The worker gets copies of the path, the profile (trimmed and converted here, on the GUI
    // thread) and the numbers; only the reply, run back on the screen, touches the output box.
    canale_.avvia_ultima(
        [db_path = app_.db_path(), profilo = profilo.trimmed().toStdString(), ruota, target_annuo] {
            return _esegui_calcolo_target_profit_thread(db_path, profilo, ruota, target_annuo);
        },
        [uscita](const std::string& testo) { uscita->setPlainText(testo_qt(testo)); });
}

// The plan is computed from the target alone and before anything is read from the archive, so its
// head can be shown even when the wheel lacks draws or the slip fails.
std::string SchermataTargetProfit::_esegui_calcolo_target_profit_thread(const std::string& db_path,
                                                                        const std::string& profilo,
                                                                        Ruota ruota,
                                                                        double target_annuo) {
    const TargetProfit piano = Strategy72Engine::calcola_target_profit_annuo(target_annuo);
    const Strategy72Engine motore(db_path);
    // Without the draws no slip, and so no plan, can be computed: say so and how to fill them.
    if (!motore.estrazioni_sufficienti(ruota)) {
        return testo_intestazione_target_profit(piano, ruota.nome()) + "\n" +
               std::string(NESSUNA_STATISTICA) + "\n";
    }
    // The engine gets the whole progression's budget, COLPI_DEL_PIANO times the per-shot spend,
    // together with the shot count.
    const auto suggerimento = motore.genera_suggerimento_completo_ponderato(
        ruota, profilo, COLPI_DEL_PIANO * piano.spesa_effettiva_colpo, COLPI_DEL_PIANO);
    // A failed slip still shows the plan's head, followed by the engine's error on a line marked
    // ❌.
    if (!suggerimento) {
        return testo_intestazione_target_profit(piano, ruota.nome()) + "\n❌ " +
               suggerimento.errore().errore + "\n";
    }
    // One yearly loss on the screen: that of the slip shown, in the head.
    return testo_intestazione_target_profit(
               piano, ruota.nome(),
               perdita_attesa_annua_target(piano, suggerimento.valore(), COLPI_DEL_PIANO)) +
           testo_perdita_attesa_target(suggerimento.valore(), COLPI_DEL_PIANO) +
           suggerimento->spiegazione_testuale;
}
