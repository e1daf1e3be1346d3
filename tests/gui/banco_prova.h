#pragma once
// Shared set-up of the desktop program's tests: a temporary data folder, the main window on a
// database there, and a record of the message boxes and web addresses the window would have
// shown or opened.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QuirenzaApp.h"
#include "archivio_sintetico.h"
#include "engine_lotto/Strategy72Engine.h"
#include "engine_lotto/database.h"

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

// A register row written as it stands, for states that recording alone does not reach.
struct GiocataDiProva {
    std::string ruota = "Bari";
    std::string profilo = "Thermodynamic Risk Guard";
    int colpo = 1;
    int max_colpi = 3;
    double spesa = 5.0;
    double incasso = 0.0;
    std::string stato = "IN CORSO";
    std::string distinta;
};

inline GiocataDiProva giocata(std::string ruota, int colpo, int max_colpi, double spesa,
                              std::string stato = "IN CORSO", double incasso = 0.0) {
    GiocataDiProva risultato;
    risultato.ruota = std::move(ruota);
    risultato.colpo = colpo;
    risultato.max_colpi = max_colpi;
    risultato.spesa = spesa;
    risultato.stato = std::move(stato);
    risultato.incasso = incasso;
    return risultato;
}

inline std::int64_t scrivi_giocata(const std::string& db, const GiocataDiProva& giocata) {
    if (!quirenza::inizializza_schema(db)) return 0;
    quirenza::db::Connessione connessione(db);
    quirenza::db::Istruzione inserisci(
        connessione,
        "INSERT INTO giocate_crm (data_inizio, ruota, profilo, max_colpi, colpo_attuale, "
        "spesa_accumulata, incasso, stato, dettagli_distinta) "
        "VALUES ('2026-12-01', ?, ?, ?, ?, ?, ?, ?, ?)");
    inserisci.lega(1, std::string_view(giocata.ruota))
        .lega(2, std::string_view(giocata.profilo))
        .lega(3, giocata.max_colpi)
        .lega(4, giocata.colpo)
        .lega(5, giocata.spesa)
        .lega(6, giocata.incasso)
        .lega(7, std::string_view(giocata.stato))
        .lega(8, std::string_view(giocata.distinta));
    inserisci.esegui();
    return connessione.ultimo_id();
}

class BancoProva {
public:
    // `prepara` fills the database before the window opens on it; `nome_db` is its path
    // inside the temporary folder.
    explicit BancoProva(const std::function<void(const std::string&)>& prepara = {},
                        std::string_view nome_db = "archivio_lotto.db")
        : db_(cartella_.file(nome_db)) {
        if (prepara) prepara(db_);
        app_ = std::make_unique<QuirenzaApp>(db_, interazioni());
    }
    ~BancoProva() {
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    BancoProva(const BancoProva&) = delete;
    BancoProva& operator=(const BancoProva&) = delete;

    QuirenzaApp& app() { return *app_; }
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
    std::vector<AvvisoRicevuto> avvisi_con_titolo(const QString& titolo) const {
        std::vector<AvvisoRicevuto> trovati;
        for (const auto& avviso : avvisi) {
            if (avviso.titolo == titolo) trovati.push_back(avviso);
        }
        return trovati;
    }

    std::vector<AvvisoRicevuto> avvisi;
    std::vector<QUrl> indirizzi_aperti;
    QString file_scelto;  // what the file dialog answers; empty: the user cancels

private:
    QuirenzaApp::Interazioni interazioni() {
        return {[this](QWidget*, QuirenzaApp::TipoAvviso tipo, const QString& titolo,
                       const QString& testo) {
                    avvisi.push_back({tipo, titolo, testo});
                },
                [this](const QUrl& indirizzo) { indirizzi_aperti.push_back(indirizzo); },
                [this](QWidget*, const QString&, const QString&) { return file_scelto; }};
    }

    quirenza::prova::CartellaTemporanea cartella_;
    std::string db_;
    std::unique_ptr<QuirenzaApp> app_;
};
