#include "schermate/SchermataRegistro.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>
#include <optional>

#include "engine_lotto/formato_euro.h"
#include "engine_lotto/testi_schermate.h"
#include "finestra/tema.h"
#include "schermate/PannelloSpesaMensile.h"

using namespace quirenza;

namespace {

constexpr std::array<int, 7> LARGHEZZE = {45, 110, 140, 110, 110, 150, 160};
constexpr std::array<const char*, 7> INTESTAZIONI = {
    "ID", "Ruota", "Progressione", "Spesa Cum.", "Incasso", "Stato Operativo", "Azioni"};
constexpr std::array<const char*, 7> NOMI_CELLE = {
    "cella_id",      "cella_ruota", "cella_progressione", "cella_spesa",
    "cella_incasso", "cella_stato", "cella_azioni"};

const QColor VERDE("#10B981");
const QColor ROSSO("#EF4444");
const QColor GRIGIO("#94A3B8");
const QColor AZZURRO("#38BDF8");

QString testo_qt(const std::string& testo) {
    return QString::fromStdString(testo);
}

QString euro(double valore) {
    return testo_qt(format_eur(valore)) + QStringLiteral(" €");
}

QColor colore_utile(double utile) {
    if (utile > 0) return VERDE;
    if (utile < 0) return ROSSO;
    return GRIGIO;
}

QColor colore_stato(StatoGiocata stato) {
    switch (stato) {
        case StatoGiocata::Vinta:
            return VERDE;
        case StatoGiocata::Persa:
            return ROSSO;
        default:
            return AZZURRO;
    }
}

// One row of the table: a frame whose cells have the fixed widths of the columns, so that the
// header and every bet line up.
QHBoxLayout* nuova_riga(QVBoxLayout* elenco, tema::Sfondo sfondo, QFrame** riga) {
    *riga = tema::riquadro(sfondo);
    auto* celle = new QHBoxLayout(*riga);
    celle->setContentsMargins(0, 0, 0, 0);
    celle->setSpacing(0);
    elenco->addWidget(*riga);
    return celle;
}

void aggiungi_cella(QHBoxLayout* celle, std::size_t colonna, QWidget* cella) {
    cella->setFixedWidth(LARGHEZZE[colonna]);
    cella->setObjectName(QString::fromLatin1(NOMI_CELLE[colonna]));
    if (auto* etichetta = qobject_cast<QLabel*>(cella)) etichetta->setAlignment(Qt::AlignCenter);
    auto* spazio = new QHBoxLayout;
    spazio->setContentsMargins(5, 5, 5, 5);
    spazio->addWidget(cella);
    celle->addLayout(spazio);
    if (colonna + 1 == LARGHEZZE.size()) celle->addStretch(1);
}

QLabel* cella_testo(const QString& testo, bool grassetto,
                    std::optional<QColor> colore = std::nullopt) {
    auto* cella = tema::etichetta(testo, 13, grassetto);
    if (colore) tema::colora_testo(cella, *colore);
    return cella;
}

}  // namespace

SchermataRegistro::SchermataRegistro(ContestoSchermata& app, QWidget* genitore)
    : SchedaSchermata(app, genitore) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 10, 15, 15);
    layout->setSpacing(10);
    layout->addWidget(costruisci_barra_superiore());
    layout->addWidget(new PannelloSpesaMensile(app_));

    auto* scorrimento = new QScrollArea;
    scorrimento->setObjectName(QStringLiteral("elenco_giocate"));
    tema::imposta_sfondo(scorrimento, tema::Sfondo::Sezione);
    scorrimento->setWidgetResizable(true);
    auto* contenuto = new QWidget;
    tema::imposta_sfondo(contenuto, tema::Sfondo::Trasparente);
    auto* elenco = new QVBoxLayout(contenuto);
    elenco->setContentsMargins(8, 8, 8, 8);
    elenco->setSpacing(4);
    scorrimento->setWidget(contenuto);
    scorrimento->viewport()->setAutoFillBackground(false);
    layout->addWidget(scorrimento, 1);

    aggiungi_intestazione(elenco);
    const auto giocate = Strategy72Engine(app_.db_path()).elenca_giocate_crm(true);
    if (!giocate) {
        elenco->addWidget(cella_testo(QStringLiteral("❌ Impossibile leggere il registro: ") +
                                          testo_qt(giocate.errore().errore),
                                      true, ROSSO));
    } else {
        for (const auto& giocata : giocate.valore())
            aggiungi_riga(elenco, giocata);
    }
    elenco->addStretch(1);
}

QWidget* SchermataRegistro::costruisci_barra_superiore() {
    auto* barra = tema::riquadro(tema::Sfondo::Trasparente);
    auto* riga = new QHBoxLayout(barra);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->addWidget(
        tema::etichetta(QStringLiteral("📊 CRM ESECUTIVO: Monitoraggio e Stop-Win"), 20, true));
    riga->addStretch(1);
    auto* processa = tema::pulsante(QStringLiteral("⚡ Processa Estrazioni & Aggiorna Colpi"),
                                    tema::Tinta::Arancio);
    processa->setObjectName(QStringLiteral("btn_processa"));
    connect(processa, &QPushButton::clicked, this, [this] { processa_avanzamento_automatico(); });
    riga->addWidget(processa);
    return barra;
}

void SchermataRegistro::aggiungi_intestazione(QVBoxLayout* elenco) {
    QFrame* riga = nullptr;
    QHBoxLayout* celle = nuova_riga(elenco, tema::Sfondo::Intestazione, &riga);
    riga->setObjectName(QStringLiteral("intestazione_giocate"));
    for (std::size_t colonna = 0; colonna < INTESTAZIONI.size(); ++colonna) {
        aggiungi_cella(celle, colonna,
                       cella_testo(QString::fromLatin1(INTESTAZIONI[colonna]), true));
    }
}

void SchermataRegistro::aggiungi_riga(QVBoxLayout* elenco, const GiocataCrm& giocata) {
    const std::string stato_testo = giocata.stato.value_or("");
    const StatoGiocata stato = classifica_stato(stato_testo);
    const double spesa = giocata.spesa_accumulata.value_or(0.0);
    const double incasso = giocata.incasso.value_or(0.0);

    QFrame* riga = nullptr;
    QHBoxLayout* celle = nuova_riga(
        elenco, stato == StatoGiocata::InCorso ? tema::Sfondo::Riquadro : tema::Sfondo::RigaChiusa,
        &riga);
    riga->setObjectName(QStringLiteral("riga_giocata"));
    riga->setProperty("id_giocata", QVariant::fromValue<qint64>(giocata.id));

    aggiungi_cella(celle, 0, cella_testo(QString::number(giocata.id), false));
    aggiungi_cella(celle, 1, cella_testo(testo_qt(giocata.ruota.value_or("")).toUpper(), true));
    aggiungi_cella(celle, 2,
                   cella_testo(QStringLiteral("Colpo %1 di %2")
                                   .arg(giocata.colpo_attuale.value_or(0))
                                   .arg(giocata.max_colpi.value_or(0)),
                               false));
    aggiungi_cella(celle, 3, cella_testo(euro(spesa), false));
    aggiungi_cella(celle, 4, cella_testo(euro(incasso), false, colore_utile(incasso - spesa)));
    aggiungi_cella(celle, 5, cella_testo(testo_qt(stato_testo), true, colore_stato(stato)));

    auto* azioni = tema::riquadro(tema::Sfondo::Trasparente);
    auto* contenuto_azioni = new QHBoxLayout(azioni);
    contenuto_azioni->setContentsMargins(0, 0, 0, 0);
    if (stato == StatoGiocata::InCorso) {
        auto* prossimo =
            tema::pulsante(QStringLiteral("📋 Prossimo Colpo"), tema::Tinta::Blu, azioni);
        prossimo->setObjectName(QStringLiteral("btn_prossimo_colpo"));
        prossimo->setFont(tema::carattere(11, true));
        prossimo->setFixedWidth(130);
        tema::rendi_compatto(prossimo);
        connect(prossimo, &QPushButton::clicked, this,
                [this, id = giocata.id] { mostra_dettagli_prossimo_colpo_popup(id); });
        contenuto_azioni->addWidget(prossimo, 0, Qt::AlignCenter);
    }
    aggiungi_cella(celle, 6, azioni);
}

void SchermataRegistro::mostra_dettagli_prossimo_colpo_popup(std::int64_t g_id) {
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
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    finestra->setWindowTitle(
        QStringLiteral("🎯 ISTRUZIONI PROSSIMO CONCORSO - TICKET #%1").arg(g_id));
    finestra->resize(750, 520);
    auto* layout = new QVBoxLayout(finestra);
    layout->setContentsMargins(15, 15, 15, 15);
    auto* testo = tema::casella_testo_monospazio(13);
    testo->setPlainText(testo_qt(testo_istruzioni_prossimo_colpo(istruzioni.valore())));
    layout->addWidget(testo);
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
    testo->setFocus();
}

void SchermataRegistro::processa_avanzamento_automatico() {
    const auto esito = Strategy72Engine(app_.db_path()).avanza_giocate_aperte();
    if (!esito) {
        app_.avvisa(TipoAvviso::Errore, QStringLiteral("Errore CRM"),
                    QStringLiteral("❌ Aggiornamento delle giocate non riuscito:\n") +
                        testo_qt(esito.errore().errore));
        return;
    }
    if (esito->giocate_aperte == 0) {
        app_.avvisa(TipoAvviso::Informazione, QStringLiteral("CRM"),
                    QStringLiteral("Nessuna schedina attiva 'IN CORSO' da verificare."));
        return;
    }
    // This screen is replaced and destroyed later, once control is back in the event loop.
    app_.mostra(Schermo::Registro);
    app_.avvisa(TipoAvviso::Informazione, QStringLiteral("CRM Aggiornato"),
                testo_qt(testo_riepilogo_avanzamento(esito.valore())));
}
