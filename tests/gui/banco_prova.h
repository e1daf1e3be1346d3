// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared set-up of the desktop program's tests: a temporary data folder, the main window on a
// database there, and a record of the message boxes and web addresses the window would have
// shown or opened.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archivio_sintetico.h"
#include "db/database.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/schema/schema.h"
#include "finestra/QuirenzaApp.h"
#include "giocate_di_prova.h"

struct AvvisoRicevuto {
    QuirenzaApp::TipoAvviso tipo;
    QString titolo;
    QString testo;
};

// A short archive, enough for every computation of the screens and quick to search.
inline void scrivi_archivio_breve(const std::string& db, int estrazioni_cagliari_genova) {
    quirenza::prova::OpzioniArchivio opzioni;
    opzioni.estrazioni_per_ruota = 420;
    opzioni.estrazioni_cagliari_genova = estrazioni_cagliari_genova;
    opzioni.estrazioni_nazionale = 300;
    quirenza::prova::scrivi_archivio_sintetico(db, opzioni);
}

inline void archivio_breve(const std::string& db) {
    scrivi_archivio_breve(db, 400);
}

// The short archive with Cagliari and Genova holding too few draws for a forecast.
inline void archivio_con_ruote_corte(const std::string& db) {
    scrivi_archivio_breve(db, 10);
}

inline quirenza::prova::RigaRegistro giocata(std::string ruota, int colpo, int max_colpi,
                                             double spesa, std::string stato = "IN CORSO",
                                             double incasso = 0.0) {
    return quirenza::prova::riga()
        .sulla_ruota(std::move(ruota))
        .al_colpo(colpo, max_colpi)
        .con_spesa(spesa)
        .con_stato(std::move(stato))
        .con_incasso(incasso)
        .con_distinta("👑 PERNI FISSI: F1=07 | F2=38\n   • 1,00 € su BARI -> [ 07, 38 ]\n");
}

// Writes the row into a database that may not have its tables yet.
inline std::int64_t registra_giocata(const std::string& db,
                                     const quirenza::prova::RigaRegistro& riga) {
    if (!quirenza::inizializza_schema(db)) return 0;
    return quirenza::prova::scrivi_giocata(db, riga);
}

// Time this thread has spent running on a core. It does not advance while the thread sleeps
// in the event loop or waits for a core, so what it gains between two beats is work the window's
// thread did without answering, however busy the machine is.
inline std::chrono::nanoseconds lavoro_del_thread() {
    std::ifstream statistiche("/proc/thread-self/schedstat");
    long long in_esecuzione = 0;
    if (!(statistiche >> in_esecuzione)) return {};
    return std::chrono::nanoseconds(in_esecuzione);
}

// While it exists, the longest work of the window's thread between two beats of a 5 ms timer:
// how long the window went without answering.
class BattitoFinestra {
public:
    BattitoFinestra() {
        battito_.setInterval(5);
        QObject::connect(&battito_, &QTimer::timeout, [this] {
            const std::chrono::nanoseconds lavoro = lavoro_del_thread();
            lavoro_massimo_ = std::max(lavoro_massimo_, lavoro - lavoro_al_battito_);
            lavoro_al_battito_ = lavoro;
        });
        battito_.start();
    }
    std::chrono::nanoseconds lavoro_massimo() const { return lavoro_massimo_; }
    QByteArray in_millisecondi() const {
        return QByteArray::number(static_cast<double>(lavoro_massimo_.count()) / 1e6);
    }

private:
    QTimer battito_;
    std::chrono::nanoseconds lavoro_al_battito_ = lavoro_del_thread();
    std::chrono::nanoseconds lavoro_massimo_{};
};

class BancoProva {
public:
    static constexpr int ATTESA_WIZARD_MS = 30000;

    // `prepara` fills the database before the window opens on it; `nome_db` is its path
    // inside the temporary folder.
    explicit BancoProva(const std::function<void(const std::string&)>& prepara = {},
                        std::string_view nome_db = "archivio_lotto.db")
        : db_(cartella_.file(nome_db)) {
        if (prepara) prepara(db_);
        usa_impostazioni_temporanee(cartella_);
        app_ = std::make_unique<QuirenzaApp>(db_, interazioni());
    }

    // The window's remembered size and screen go to the test's own folder, never the user's.
    static void usa_impostazioni_temporanee(const quirenza::prova::CartellaTemporanea& cartella) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(cartella.file("impostazioni")));
    }
    // A new window on the same database and settings, as at the next start of the program.
    void riapri() {
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_ = std::make_unique<QuirenzaApp>(db_, interazioni());
    }
    ~BancoProva() {
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    BancoProva(const BancoProva&) = delete;
    BancoProva& operator=(const BancoProva&) = delete;

    QuirenzaApp& app() { return *app_; }
    // The window at a laptop's size, as the window manager would leave it.
    void a_misura(QSize misura) {
        QTRY_VERIFY(app_->isMaximized());
        app_->showNormal();
        app_->setGeometry(QRect(QPoint(0, 0), misura));
        QTRY_COMPARE(app_->size(), misura);
    }
    const std::string& db() const { return db_; }
    quirenza::Strategy72Engine motore() const { return quirenza::Strategy72Engine(db_); }

    template <class Widget>
    Widget* trova(const char* nome) {
        return app_->findChild<Widget*>(QString::fromLatin1(nome));
    }
    QFrame* main_frame() { return trova<QFrame>("main_frame"); }
    // The cards now inside the content frame (screens replaced earlier have left it).
    QList<QFrame*> schede() {
        return main_frame()->findChildren<QFrame*>(QStringLiteral("scheda"),
                                                   Qt::FindDirectChildrenOnly);
    }
    // A button's text as the user reads it ("&&" shows as "&").
    QString testo_pulsante(const char* nome) {
        return trova<QPushButton>(nome)->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
    }
    template <class Schermata>
    Schermata* schermata() {
        const auto elenco = schede();
        return elenco.size() == 1 ? qobject_cast<Schermata*>(elenco.front()) : nullptr;
    }
    // The wizard opens with its choices locked while its searches run on a worker: true once
    // they are done and the choices are open again.
    bool attendi_wizard() {
        auto* genera = trova<QPushButton>("btn_genera");
        return genera != nullptr &&
               QTest::qWaitFor([genera] { return genera->isEnabled(); }, ATTESA_WIZARD_MS);
    }
    std::vector<AvvisoRicevuto> avvisi_con_titolo(const QString& titolo) const {
        std::vector<AvvisoRicevuto> trovati;
        for (const auto& avviso : avvisi) {
            if (avviso.titolo == titolo) trovati.push_back(avviso);
        }
        return trovati;
    }

    std::vector<AvvisoRicevuto> avvisi;
    std::vector<QUrl> indirizzi_aperti;
    bool browser_disponibile = true;      // whether a browser starts for them
    QString file_scelto;                  // what the file dialog answers; empty: the user cancels
    std::vector<AvvisoRicevuto> domande;  // yes/no questions asked
    bool risposta_alle_domande = false;   // the answer they get
    QString file_da_salvare;              // what the save dialog answers; empty: the user cancels

private:
    QuirenzaApp::Interazioni interazioni() {
        return {[this](QWidget*, QuirenzaApp::TipoAvviso tipo, const QString& titolo,
                       const QString& testo) {
                    avvisi.push_back({tipo, titolo, testo});
                },
                [this](const QUrl& indirizzo) {
                    indirizzi_aperti.push_back(indirizzo);
                    return browser_disponibile;
                },
                [this](QWidget*, const QString&, const QString&) { return file_scelto; },
                [this](QWidget*, const QString& titolo, const QString& testo) {
                    domande.push_back({QuirenzaApp::TipoAvviso::Avvertimento, titolo, testo});
                    return risposta_alle_domande;
                },
                [this](QWidget*, const QString&, const QString&, const QString&) {
                    return file_da_salvare;
                }};
    }

    quirenza::prova::CartellaTemporanea cartella_;
    std::string db_;
    std::unique_ptr<QuirenzaApp> app_;
};
