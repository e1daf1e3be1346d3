// SPDX-License-Identifier: GPL-3.0-or-later
// A screen built on a stand-in for the window: it reaches the window only through its context,
// for notices, the browser and the way to another screen.

#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "archivio_sintetico.h"
#include "base/ContestoSchermata.h"
#include "base/stato_schermate.h"
#include "base/tema.h"
#include "engine_lotto/schema/schema.h"
#include "lavori/RicalcoloStatistiche.h"
#include "lavori/SincronizzazioneArchivio.h"
#include "lavori/avanzamento_registro.h"
#include "schermate/SchermataInfo.h"
#include "schermate/SchermataRegistro.h"

namespace {

class ContestoFinto : public ContestoSchermata {
public:
    // One recorded notice; avvisi keeps them in the order the screen raised them.
    struct Avviso {
        TipoAvviso tipo;
        QString titolo;
        QString testo;
    };

    // Fields are initialised in declaration order, so db_ is filled from db before the three
    // workers receive it. Declaring a worker above db_ would hand it a path not yet set.
    explicit ContestoFinto(std::string db)
        : db_(std::move(db)),
          sincronizzazione_(std::make_unique<SincronizzazioneArchivio>(db_, nullptr)),
          ricalcolo_(std::make_unique<RicalcoloStatistiche>(db_, nullptr)),
          avanzamento_(std::make_unique<AvanzamentoRegistro>(db_, nullptr)) {
        // As the window does: the outcome is told through this context.
        QObject::connect(avanzamento_.get(), &AvanzamentoRegistro::concluso, avanzamento_.get(),
                         [this](const quirenza::Esito<quirenza::EsitoAvanzamento>& esito) {
                             // Passing *this routes the outcome through avvisa and notifica, so
                             // the test reads it from the vectors. The connection's context is the
                             // worker itself, so it ends when the worker is destroyed.
                             SchermataRegistro::annuncia_avanzamento(*this, nullptr, esito);
                         });
    }

    const std::string& db_path() const override { return db_; }
    void avvisa(TipoAvviso tipo, const QString& titolo, const QString& testo) override {
        avvisi.push_back({tipo, titolo, testo});
    }
    // Reports the browser as opened, so the screen takes the path where opening succeeded.
    bool apri_indirizzo(const QUrl& indirizzo) override {
        indirizzi.push_back(indirizzo);
        return true;
    }
    QString scegli_file(const QString&, const QString&) override { return {}; }
    QString scegli_file_da_salvare(const QString&, const QString&, const QString&) override {
        return {};
    }
    bool conferma(const QString&, const QString&) override { return false; }
    void notifica(const QString& testo) override { notifiche.push_back(testo); }
    void mostra(Schermo schermo) override { schermi.push_back(schermo); }
    SincronizzazioneArchivio& sincronizzazione_archivio() override { return *sincronizzazione_; }
    RicalcoloStatistiche& ricalcolo_statistiche() override { return *ricalcolo_; }
    AvanzamentoRegistro& avanzamento_registro() override { return *avanzamento_; }
    // Each context owns its own screen state, so separate tests never share remembered choices.
    StatoSchermate& stato_schermate() override { return stato_; }

    std::vector<Avviso> avvisi;
    std::vector<QUrl> indirizzi;
    std::vector<QString> notifiche;
    std::vector<Schermo> schermi;

private:
    std::string db_;
    std::unique_ptr<SincronizzazioneArchivio> sincronizzazione_;
    std::unique_ptr<RicalcoloStatistiche> ricalcolo_;
    std::unique_ptr<AvanzamentoRegistro> avanzamento_;
    StatoSchermate stato_;
};

}  // namespace

// Screens are built directly on ContestoFinto, with no main window, so each check reads only what
// went through the context.
class TestContestoSchermata : public QObject {
    Q_OBJECT
private slots:
    // The theme is applied once, before any test slot runs.
    void initTestCase() { tema::applica(*qApp); }

    void la_schermata_info_apre_il_sito_tramite_il_contesto() {
        quirenza::prova::CartellaTemporanea cartella;
        // A fresh temporary folder per test, with the schema created before the screen, so the
        // screen opens an empty but valid archive.
        ContestoFinto contesto(cartella.file("archivio.db"));
        QVERIFY(quirenza::inizializza_schema(contesto.db_path()));
        SchermataInfo schermata(contesto, nullptr);

        schermata.findChild<QPushButton*>(QStringLiteral("btn_sito"))->click();

        // Exactly one address must be opened, with the https scheme, and no notice or screen
        // change may come with it.
        QCOMPARE(contesto.indirizzi.size(), std::size_t{1});
        QCOMPARE(contesto.indirizzi.front().scheme(), QStringLiteral("https"));
        QVERIFY(contesto.avvisi.empty());
        QVERIFY(contesto.schermi.empty());
    }

    void il_registro_vuoto_avvisa_senza_cambiare_schermata() {
        quirenza::prova::CartellaTemporanea cartella;
        ContestoFinto contesto(cartella.file("archivio.db"));
        QVERIFY(quirenza::inizializza_schema(contesto.db_path()));
        SchermataRegistro schermata(contesto, nullptr);

        schermata.findChild<QPushButton*>(QStringLiteral("btn_processa"))->click();

        // The notice can arrive later through the worker's concluso signal wired in the
        // constructor. QTRY_COMPARE keeps the event loop turning until it does or the default
        // timeout runs out.
        QTRY_COMPARE(contesto.avvisi.size(), std::size_t{1});
        QCOMPARE(contesto.avvisi.front().tipo, ContestoSchermata::TipoAvviso::Informazione);
        QCOMPARE(contesto.avvisi.front().testo,
                 QStringLiteral("Nessuna schedina attiva 'IN CORSO' da verificare."));
        // An empty register must only inform: it must not move to another screen.
        QVERIFY(contesto.schermi.empty());
    }
};

// QTEST_MAIN creates the application and runs the private slots in declaration order.
QTEST_MAIN(TestContestoSchermata)
#include "test_contesto_schermata.moc"
