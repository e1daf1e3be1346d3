#include "lavori/RicalcoloStatistiche.h"

#include <functional>
#include <thread>
#include <utility>

#include "engine_lotto/statistiche/RicalcoloLeaderboard.h"
#include "finestra/QuirenzaApp.h"
#include "schermate/SchermataLeaderboard.h"

namespace {

const QColor AMBRA("#F59E0B");
const QColor VERDE("#10B981");
const QColor ROSSO("#EF4444");

}  // namespace

RicalcoloStatistiche::RicalcoloStatistiche(QuirenzaApp& app) : QObject(&app), app_(app) {}

SchermataLeaderboard* RicalcoloStatistiche::schermata_mostrata() const {
    // A replaced screen leaves the content frame at once and is destroyed a little later.
    return schermata_ && schermata_->parentWidget() != nullptr ? schermata_.data() : nullptr;
}

void RicalcoloStatistiche::collega(SchermataLeaderboard* schermata) {
    schermata_ = schermata;
    if (in_corso_ && ultimo_avanzamento_) _update_ui(*ultimo_avanzamento_);
}

void RicalcoloStatistiche::avvia_ricalcolo_statistiche_background() {
    SchermataLeaderboard* schermata = schermata_mostrata();
    if (in_corso_) {
        if (schermata)
            schermata->mostra_stato(QStringLiteral("⏳ Ricalcolo gia' in corso..."), AMBRA);
        return;
    }
    in_corso_ = true;
    ultimo_avanzamento_.reset();
    if (schermata)
        schermata->mostra_stato(QStringLiteral("Avvio screening 10 algoritmi..."), AMBRA);

    // Each call is queued on this object and runs only while it exists, so `this` is safe
    // inside the calls; the worker itself never reads it.
    std::thread([this, db_path = app_.db_path(), posta = canale_.posta_da_lavoratore()] {
        const auto avanzamento = [&](const quirenza::AvanzamentoRicalcolo& passo) {
            Avanzamento copia{passo.numero, passo.totale,
                              QString::fromStdString(quirenza::testo_avanzamento_ricalcolo(passo))};
            posta([this, copia = std::move(copia)] { _update_ui(copia); });
        };
        auto esito = quirenza::ricalcola_leaderboard(db_path, avanzamento);
        posta([this, esito = std::move(esito)] { concludi(esito); });
    }).detach();
}

void RicalcoloStatistiche::_update_ui(const Avanzamento& avanzamento) {
    ultimo_avanzamento_ = avanzamento;
    if (SchermataLeaderboard* schermata = schermata_mostrata()) {
        schermata->mostra_avanzamento(avanzamento.numero, avanzamento.totale);
        schermata->mostra_testo_stato(avanzamento.testo);
    }
}

void RicalcoloStatistiche::concludi(const quirenza::EsitoVuoto& esito) {
    in_corso_ = false;
    ultimo_avanzamento_.reset();
    if (!esito) {
        const QString testo = QStringLiteral("❌ Ricalcolo interrotto: ") +
                              QString::fromStdString(esito.errore().errore);
        if (SchermataLeaderboard* schermata = schermata_mostrata()) {
            schermata->mostra_stato(testo, ROSSO);
        } else {
            app_.avvisa(QuirenzaApp::TipoAvviso::Errore, QStringLiteral("Errore Statistiche"),
                        testo);
        }
        return;
    }
    if (schermata_mostrata() == nullptr) return;
    app_.mostra_leaderboard_statistiche();
    if (SchermataLeaderboard* ricostruita = schermata_mostrata()) {
        ricostruita->mostra_stato(QStringLiteral("✅ Ricalcolo completato con successo!"), VERDE);
        ricostruita->mostra_avanzamento(1, 1);
    }
}
