// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The leaderboard: the best method of each stop-loss from 2 to 6 with its figures, and the
// button, status and progress bar of the recomputation the window runs.

#include <QColor>
#include <QElapsedTimer>
#include <QMargins>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

#include "elementi/SchedaSchermata.h"
#include "engine_lotto/statistiche/confronto_caso_leaderboard.h"
#include "engine_lotto/statistiche/ricalcolo_leaderboard.h"
#include "lavori/CanaleRisultati.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QVBoxLayout;
class RicalcoloStatistiche;

class SchermataLeaderboard : public SchedaSchermata {
    Q_OBJECT
public:
    SchermataLeaderboard(ContestoSchermata& app, QWidget* genitore);
    ~SchermataLeaderboard() override;
    static QMargins margini() { return {20, 20, 20, 20}; }
    // A press refused while a recomputation runs says so, and the progress texts leave that
    // message in view this long before they take the status line again.
    static constexpr int DURATA_RIFIUTO_MS = 4000;
    static QString testo_rifiuto();

    void mostra_stato(const QString& testo, const QColor& colore);
    void mostra_testo_stato(const QString& testo);  // keeps the colour
    void mostra_avanzamento(int numero, int totale);
    void mostra_ricalcolo_completato();

private:
    void segui_ricalcolo(const RicalcoloStatistiche& ricalcolo);
    void avvia_ricalcolo();
    // Places every row of the table among chance's runs on a worker, with its progress bar.
    void avvia_confronto_caso();
    void mostra_confronto_caso(
        const quirenza::Esito<std::vector<quirenza::PosizioneRispettoAlCaso>>& posizioni);
    QWidget* costruisci_barra_superiore();
    QWidget* costruisci_riga_di_stato();
    QWidget* costruisci_banner(const QString& ultimo_ricalcolo);
    QWidget* tabella_di_tutte_le_righe(const std::vector<quirenza::RigaLeaderboard>& righe);
    void aggiungi_intestazione(QVBoxLayout* elenco);
    void aggiungi_riga(QVBoxLayout* elenco, const quirenza::RigaLeaderboard& riga);

    bool rifiuto_in_vista() const;

    QLabel* lbl_stat_status = nullptr;
    QLabel* lbl_confronto_caso_ = nullptr;  // the rows against chance, taken together
    QElapsedTimer rifiuto_mostrato_;        // started by a refused press
    QProgressBar* pbar_stat = nullptr;
    std::vector<quirenza::RigaLeaderboard> righe_tabella_;
    QStandardItemModel* modello_tabella_ = nullptr;
    QPushButton* btn_confronto_caso_ = nullptr;
    QProgressBar* pbar_caso_ = nullptr;
    // Set when the screen goes: the worker stops before its next run.
    std::shared_ptr<std::atomic<bool>> chiusa_ = std::make_shared<std::atomic<bool>>(false);
    CanaleRisultati canale_caso_{this};  // last: closes first
};
