// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The method audit: full-history backtests of a profile on one wheel or on all of them, on a
// worker, shown as a short report beside an equity or stasis chart.

#include <QMargins>
#include <QString>

#include <optional>

#include "elementi/SchedaSchermata.h"
#include "engine_lotto/statistiche/AuditMetodo.h"
#include "lavori/CanaleRisultati.h"

class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

class SchermataAudit : public SchedaSchermata {
    Q_OBJECT
public:
    SchermataAudit(ContestoSchermata& app, QWidget* genitore);
    static QMargins margini() { return {15, 15, 15, 15}; }

    // Starts a worker on the menus' current choices; every press starts another one.
    void genera_grafico();

private:
    using EsitoAudit = quirenza::Esito<std::optional<quirenza::ReportAudit>>;

    QWidget* costruisci_barra_comandi();
    QWidget* costruisci_area_contenuto();
    void esegui_audit_grafico_thread(const QString& profilo_esteso, quirenza::RuotaAudit ruota,
                                     const QString& colpi_str);
    void ricevi_audit(const QString& ruota_str, const EsitoAudit& esito);
    void render_grafico_main_thread(const quirenza::ReportAudit& report, const QString& ruota_str);

    QComboBox* combo_profilo_audit = nullptr;
    QComboBox* combo_ruota_audit = nullptr;
    QComboBox* combo_colpi_audit = nullptr;
    QComboBox* var_tipo_grafico = nullptr;
    QLabel* lbl_status_audit = nullptr;
    QProgressBar* pbar_audit = nullptr;  // shown while a run is on
    QFrame* plot_frame = nullptr;
    QPlainTextEdit* txt_out_audit = nullptr;
    CanaleRisultati canale_{this};  // last: closes first
};
