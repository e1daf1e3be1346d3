// SPDX-License-Identifier: GPL-3.0-or-later
// The web update screen: the newest stored date, the file import and the download with their
// log and status lines, one import at a time, and an import that outlives its screen.

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "banco_prova.h"
#include "base/tema.h"
#include "db/database.h"
#include "schermate/SchermataAggiornamentoWeb.h"
#include "schermate/SchermataInfo.h"
#include "server_https.h"
#include "zip_prova.h"

using namespace quirenza;

namespace {

// Upper bound for ATTENDI_FINE and for the progress wait on the "/goccia" path; the QTRY macros
// poll until their condition holds, so a quick import ends the wait long before this.
constexpr int ATTESA_IMPORTAZIONE_MS = 30000;

// Two wheels on 10/12/2026: the archive file below adds 12/12/2026.
void archivio_al_10_dicembre(const std::string& db) {
    // The fixture counts as two stored draws: estrazioni_salvate gives 2 here, and every test that
    // leaves the archive untouched expects exactly that.
    prova::scrivi_righe(db, {{"2026-12-10", "Bari", {11, 12, 13, 14, 15}},
                             {"2026-12-10", "Roma", {21, 22, 23, 24, 25}}});
}

// Tab-separated lines of date, wheel code and five numbers. The first line repeats the Bari draw
// already stored for 10/12, so only the two 12/12 lines are new: a first import takes the count
// from 2 to 4, and a second one finds nothing to add.
const std::string TESTO_ARCHIVIO =
    "2026/12/10\tBA\t11\t12\t13\t14\t15\n"
    "2026/12/12\tBA\t1\t2\t3\t4\t5\n"
    "2026/12/12\tRM\t6\t7\t8\t9\t10\n";

// The exact lines a successful import of TESTO_ARCHIVIO appends to the log. Several tests compare
// the whole log against it, so a change of wording on the screen must be made here too.
const QString SUCCESSO_12_DICEMBRE = QStringLiteral(
    "✅ NUOVE ESTRAZIONI IMPORTATE CON SUCCESSO!\n"
    "Archivio aggiornato fino alla data: 12/12/2026.\n"
    "Classifica dei metodi ricalcolata dalle estrazioni.\n"
    "Importate 2 estrazioni del 12/12/2026\n");

// The lines an import appends when the file holds nothing new; %1 is the newest stored date in
// dd/MM/yyyy, as the screen shows it.
QString gia_allineato(const QString& data) {
    return QStringLiteral(
               "ℹ️ ARCHIVIO GIÀ ALLINEATO!\n"
               "L'estrazione del %1 è già presente nel database.\n"
               "Nessun nuovo record da importare.\n"
               "Nessuna estrazione nuova: l'archivio contiene già tutte quelle del file\n")
        .arg(data);
}

// Appended once for every press that arrives while an import runs, before the running import's own
// outcome lines.
const QString RIFIUTO = QStringLiteral("⏳ Sincronizzazione già in corso, attendere...\n");

// Counts the rows of estrazioni_lotto on a connection of its own, so the tests check what was
// really stored rather than what the screen claims; the single result row is read from its first
// column.
std::int64_t estrazioni_salvate(const std::string& db) {
    db::Connessione connessione(db);
    db::Istruzione conta(connessione, "SELECT COUNT(*) FROM estrazioni_lotto");
    conta.passo();
    return conta.intero(0);
}

// The widget's WindowText colour as "#rrggbb". The tests use it to tell states apart: amber
// #f59e0b while running, green #10b981 on success, #38bdf8 when already aligned and red #ef4444 on
// failure.
QString colore(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText).name();
}

// A port of 127.0.0.1 where nothing listens: the system hands out a free one, which stays
// closed once the socket that asked for it is gone. The download is refused at once.
int porta_chiusa() {
    const int presa = socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at zero, so bind picks any free loopback port and getsockname reads back
    // which one it was.
    sockaddr_in indirizzo{};
    indirizzo.sin_family = AF_INET;
    indirizzo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lunghezza = sizeof(indirizzo);
    const bool assegnata =
        presa >= 0 && bind(presa, reinterpret_cast<sockaddr*>(&indirizzo), lunghezza) == 0 &&
        getsockname(presa, reinterpret_cast<sockaddr*>(&indirizzo), &lunghezza) == 0;
    // Closing the socket frees the port, so nothing listens there and a connection to it is
    // refused at once.
    if (presa >= 0) close(presa);
    // If any step failed, the fallback is port 9.
    return assegnata ? ntohs(indirizzo.sin_port) : 9;
}

// The three variables give the download its address, certificate bundle and time limit. The
// default two seconds makes the "/stallo" server fail quickly with "tempo scaduto";
// download_annullato passes 60 so that only the cancel can end its download within the test's
// wait.
void punta_a(const QString& url, const std::string& certificato = {},
             const char* attesa_secondi = "2") {
    qputenv("QUIRENZA_ARCHIVIO_URL", url.toUtf8());
    qputenv("QUIRENZA_CA_BUNDLE", QByteArray::fromStdString(certificato));
    qputenv("QUIRENZA_TIMEOUT_SECONDI", attesa_secondi);
}

// Called once the download has finished, so later test functions in the same process do not
// inherit the address, bundle or time limit.
void pulisci_ambiente() {
    for (const char* nome :
         {"QUIRENZA_ARCHIVIO_URL", "QUIRENZA_CA_BUNDLE", "QUIRENZA_TIMEOUT_SECONDI"}) {
        qunsetenv(nome);
    }
}

// Opens the web update screen on construction. Every accessor looks its widget up by object name
// at each call, so after the screen is replaced the accessors reach the new one. in_corso asks the
// application's synchronisation rather than the screen, so it still sees an import that has
// outlived its screen.
class Schermo {
public:
    explicit Schermo(BancoProva& banco) : banco_(banco) { banco.app().aggiorna_db_web(); }

    QString data() { return banco_.trova<QLabel>("lbl_data_db")->text(); }
    QLabel* stato() { return banco_.trova<QLabel>("lbl_download_status"); }
    QString log() { return banco_.trova<QPlainTextEdit>("txt_log")->toPlainText(); }
    void importa(const std::string& file) {
        // The click opens the file dialog through BancoProva, whose callback answers file_scelto,
        // so the choice must be set before the click; an empty path plays a cancelled dialog.
        banco_.file_scelto = QString::fromStdString(file);
        banco_.trova<QPushButton>("btn_importa_file")->click();
    }
    void scarica() { banco_.trova<QPushButton>("btn_avvia_download")->click(); }
    QPushButton* annulla() { return banco_.trova<QPushButton>("btn_annulla_download"); }
    bool in_corso() { return banco_.app().sincronizzazione_archivio().in_corso().has_value(); }

private:
    BancoProva& banco_;
};

// A macro because the QTRY macros end the calling test function on failure. Polling also runs the
// event loop, which is where the import's outcome reaches the screen.
#define ATTENDI_FINE(schermo) \
    QTRY_VERIFY_WITH_TIMEOUT(!(schermo).in_corso(), ATTESA_IMPORTAZIONE_MS)

}  // namespace

class TestAggiornamentoWeb : public QObject {
    Q_OBJECT
private slots:
    // The theme sets the palette colours that colore() reads below.
    void initTestCase() { tema::applica(*qApp); }

    void data_e_stato_all_apertura_data() {
        QTest::addColumn<bool>("con_estrazioni");
        QTest::addColumn<QString>("data");
        QTest::newRow("archivio vuoto") << false << "Nessuna estrazione salvata";
        QTest::newRow("archivio pieno") << true << "10/12/2026";
    }
    void data_e_stato_all_apertura() {
        QFETCH(bool, con_estrazioni);
        QFETCH(QString, data);
        // An empty std::function skips the fill, so the window opens on an empty database and
        // shows the placeholder instead of a date.
        BancoProva banco(con_estrazioni ? archivio_al_10_dicembre
                                        : std::function<void(const std::string&)>{});
        Schermo schermo(banco);
        QVERIFY(banco.schermata<SchermataAggiornamentoWeb>());
        QCOMPARE(schermo.data(), QStringLiteral("📅 Ultima Estrazione in DB: ") + data);
        QCOMPARE(colore(banco.trova<QLabel>("lbl_data_db")), QStringLiteral("#f59e0b"));
        QCOMPARE(schermo.stato()->text(), QStringLiteral("Pronto al download manuale."));
        QCOMPARE(banco.testo_pulsante("btn_avvia_download"), QStringLiteral("🚀 Avvia Download"));
        QVERIFY(schermo.log().isEmpty());
    }

    void importazione_da_file_poi_gia_allineato_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("zip");
        QTest::newRow("testo") << "storico.txt" << false;
        QTest::newRow("zip") << "storico.zip" << true;
    }
    void importazione_da_file_poi_gia_allineato() {
        QFETCH(QString, nome);
        QFETCH(bool, zip);
        BancoProva banco(archivio_al_10_dicembre);
        // The file sits beside the database in the temporary folder, so it is removed with it; its
        // name, e.g. "archivio_lotto.db.storico.txt", is what the start line of the log shows.
        const std::string file = banco.db() + "." + nome.toStdString();
        // Both rows carry the same lines, the zip holding them as storico.txt, so the outcome must
        // not depend on the packing.
        prova::scrivi_file(
            file, zip ? prova::crea_zip({{"storico.txt", TESTO_ARCHIVIO}}) : TESTO_ARCHIVIO);
        Schermo schermo(banco);

        // A cancelled dialog must start nothing and leave the log empty.
        schermo.importa("");  // the user cancels the dialog
        QVERIFY(!schermo.in_corso());
        QVERIFY(schermo.log().isEmpty());

        schermo.importa(file);
        // Checked right after the click, before waiting: the import is running and the status is
        // amber.
        QCOMPARE(colore(schermo.stato()), QStringLiteral("#f59e0b"));
        const QString avvio =
            QStringLiteral("📂 Lettura archivio locale (%1)...\n")
                .arg(QString::fromStdString(std::filesystem::path(file).filename().string()));
        ATTENDI_FINE(schermo);
        QCOMPARE(schermo.log(), avvio + SUCCESSO_12_DICEMBRE);
        QCOMPARE(schermo.stato()->text(),
                 QStringLiteral("✅ Archivio aggiornato al 12/12/2026 · classifica ricalcolata"));
        QCOMPARE(colore(schermo.stato()), QStringLiteral("#10b981"));
        QCOMPARE(schermo.data(), QStringLiteral("📅 Ultima Estrazione in DB: 12/12/2026"));
        // 2 stored + 2 new draws of 12/12 = 4; the 10/12 Bari line was not stored twice.
        QCOMPARE(estrazioni_salvate(banco.db()), 4);

        // The same file again: the log keeps the first run's lines, adds a second start line and
        // the "already aligned" message, and the count stays at 4.
        schermo.importa(file);
        ATTENDI_FINE(schermo);
        QCOMPARE(schermo.log(), avvio + SUCCESSO_12_DICEMBRE + avvio +
                                    gia_allineato(QStringLiteral("12/12/2026")));
        QCOMPARE(schermo.stato()->text(),
                 QStringLiteral("ℹ️ Archivio già aggiornato al 12/12/2026"));
        QCOMPARE(colore(schermo.stato()), QStringLiteral("#38bdf8"));
        QCOMPARE(estrazioni_salvate(banco.db()), 4);

        // An older draw still missing is stored though the newest date stays, and a line dated
        // in the future is skipped with its reason in the log.
        const std::string mancante = banco.db() + ".mancante.txt";
        // The 2062 line is dated in the future and is dropped; the 11/12 Roma line fills a gap
        // before the newest date, taking the count from 4 to 5 while the newest date stays 12/12.
        prova::scrivi_file(mancante,
                           "2062/03/03\tBA\t1\t2\t3\t4\t5\n"
                           "2026/12/11\tRM\t1\t2\t3\t4\t5\n");
        schermo.importa(mancante);
        ATTENDI_FINE(schermo);
        QVERIFY(schermo.log().endsWith(
            QStringLiteral("Archivio aggiornato fino alla data: 12/12/2026.\n"
                           "Classifica dei metodi ricalcolata dalle estrazioni.\n"
                           "Importata 1 estrazione del 11/12/2026\n"
                           "Scartata 1 riga del file: 1 con data futura\n")));
        QCOMPARE(estrazioni_salvate(banco.db()), 5);
    }

    void file_illeggibile_mostra_il_motivo_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("zip non valido") << "storico.zip" << QByteArray("questo non è uno zip")
                                        << "il file non è un archivio ZIP valido";
        QTest::newRow("file vuoto")
            << "storico.txt" << QByteArray() << "il file non contiene un elenco di estrazioni";
        QTest::newRow("zip senza testo")
            << "storico.zip"
            << QByteArray::fromStdString(prova::crea_zip({{"leggimi.pdf", "%PDF"}}))
            << "il file non contiene un elenco di estrazioni";
    }
    // Each unreadable file must report its reason both on the status line and in the log, in red,
    // without "already aligned", and leave the archive at its 2 draws of 10/12.
    void file_illeggibile_mostra_il_motivo() {
        QFETCH(QString, nome);
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, motivo);
        BancoProva banco(archivio_al_10_dicembre);
        const std::string file = banco.db() + "." + nome.toStdString();
        prova::scrivi_file(file, contenuto.toStdString());
        Schermo schermo(banco);

        schermo.importa(file);
        ATTENDI_FINE(schermo);
        QVERIFY2(schermo.stato()->text().startsWith(
                     QStringLiteral("❌ Importazione non riuscita: ") + motivo),
                 qPrintable(schermo.stato()->text()));
        QCOMPARE(colore(schermo.stato()), QStringLiteral("#ef4444"));
        QVERIFY2(schermo.log().contains(QStringLiteral("❌ IMPORTAZIONE NON RIUSCITA!\nMotivo: ") +
                                        motivo),
                 qPrintable(schermo.log()));
        QVERIFY(!schermo.log().contains(QStringLiteral("ALLINEATO")));
        QCOMPARE(schermo.data(), QStringLiteral("📅 Ultima Estrazione in DB: 10/12/2026"));
        QCOMPARE(estrazioni_salvate(banco.db()), 2);
    }

    // Nothing listening, a server that never answers, a body that is not an archive: each is
    // a failure with its reason, never "already aligned".
    void download_fallito_mostra_il_motivo_data() {
        QTest::addColumn<QString>("percorso");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("indirizzo irraggiungibile") << QString() << "download non riuscito";
        QTest::newRow("server muto") << "/stallo"
                                     << "tempo scaduto";
        QTest::newRow("corpo non zip") << "/goccia"
                                       << "il file non è un archivio ZIP valido";
    }
    void download_fallito_mostra_il_motivo() {
        QFETCH(QString, percorso);
        QFETCH(QString, motivo);
        BancoProva banco(archivio_al_10_dicembre);
        // Held in an optional so that, when needed, the server stays alive until the end of the
        // function, after the download has finished.
        std::optional<prova::ServerHttps> server;
        // An empty path means no server at all: the address points at a closed port.
        if (percorso.isEmpty()) {
            punta_a(QStringLiteral("https://127.0.0.1:%1/storico.zip").arg(porta_chiusa()));
        } else {
            // The test HTTPS server needs python3 and openssl; without them the row is skipped
            // rather than failed.
            if (!prova::server_https_disponibile()) QSKIP("python3 o openssl assenti");
            server.emplace(banco.db() + ".server", "127.0.0.1");
            punta_a(QString::fromStdString(server->url(percorso.toStdString())),
                    server->certificato());
        }
        Schermo schermo(banco);

        schermo.scarica();
        // The status line changes synchronously on the click, before any network reply.
        QCOMPARE(
            schermo.stato()->text(),
            QStringLiteral(
                "⏳ Download archivio ZIP, importazione e ricalcolo della classifica in corso..."));
        QCOMPARE(colore(schermo.stato()), QStringLiteral("#f59e0b"));
        QVERIFY(schermo.annulla()->isEnabled());
        // For the "/goccia" row the status must first show the progress line before the failure
        // replaces it.
        if (percorso == QStringLiteral("/goccia")) {
            QTRY_VERIFY_WITH_TIMEOUT(
                schermo.stato()->text().contains(QStringLiteral("ricevuti su 64 KB")),
                ATTESA_IMPORTAZIONE_MS);
        }
        ATTENDI_FINE(schermo);
        pulisci_ambiente();

        QVERIFY2(schermo.stato()->text().startsWith(
                     QStringLiteral("❌ Importazione non riuscita: ") + motivo),
                 qPrintable(schermo.stato()->text()));
        QCOMPARE(colore(schermo.stato()), QStringLiteral("#ef4444"));
        QVERIFY2(schermo.log().contains(QStringLiteral("❌ IMPORTAZIONE NON RIUSCITA!\nMotivo: ")),
                 qPrintable(schermo.log()));
        // The reason is checked apart from the header line, so it may sit anywhere in the log.
        QVERIFY2(schermo.log().contains(motivo), qPrintable(schermo.log()));
        QVERIFY(!schermo.log().contains(QStringLiteral("ALLINEATO")));
        // Once the download has ended, the cancel button is disabled again.
        QVERIFY(!schermo.annulla()->isEnabled());
        QCOMPARE(schermo.data(), QStringLiteral("📅 Ultima Estrazione in DB: 10/12/2026"));
        QCOMPARE(estrazioni_salvate(banco.db()), 2);
    }

    void download_annullato() {
        if (!prova::server_https_disponibile()) QSKIP("python3 o openssl assenti");
        BancoProva banco(archivio_al_10_dicembre);
        const prova::ServerHttps server(banco.db() + ".server", "127.0.0.1");
        // With a 60 s limit on a server that never answers, only the cancel can end the download
        // within the 10 s wait below.
        punta_a(QString::fromStdString(server.url("/stallo")), server.certificato(), "60");
        Schermo schermo(banco);

        schermo.scarica();
        QVERIFY(schermo.in_corso());
        schermo.annulla()->click();
        // The button turns off at once on the click, before the download has actually stopped.
        QVERIFY(!schermo.annulla()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!schermo.in_corso(), 10000);  // far less than the 60 s wait
        pulisci_ambiente();
        QCOMPARE(schermo.stato()->text(),
                 QStringLiteral("⛔ Download annullato: archivio invariato."));
        QVERIFY2(schermo.log().endsWith(
                     QStringLiteral("⛔ Annullamento richiesto...\n⛔ DOWNLOAD ANNULLATO.\n"
                                    "Nessuna estrazione importata, archivio invariato.\n")),
                 qPrintable(schermo.log()));
        QCOMPARE(estrazioni_salvate(banco.db()), 2);
    }

    // A file with no draw lines in it is a failure shown in red, never "already aligned".
    void file_senza_righe_valide_non_e_allineato() {
        BancoProva banco(archivio_al_10_dicembre);
        const std::string file = banco.db() + ".appunti.txt";
        prova::scrivi_file(file, "nessuna estrazione qui\n");
        Schermo schermo(banco);
        QVERIFY(!schermo.annulla()->isEnabled());
        schermo.importa(file);
        // The cancel button stays disabled throughout a file import.
        QVERIFY(!schermo.annulla()->isEnabled());  // a file import cannot be stopped
        ATTENDI_FINE(schermo);
        QVERIFY2(schermo.stato()->text().contains(
                     QStringLiteral("nessuna riga di estrazione leggibile")),
                 qPrintable(schermo.stato()->text()));
        QCOMPARE(colore(schermo.stato()), QStringLiteral("#ef4444"));
        QVERIFY(!schermo.log().contains(QStringLiteral("ALLINEATO")));
    }

    // The outcome of an import is delivered on the event loop, so both presses below happen
    // while the first import is still running.
    void seconda_pressione_durante_importazione_rifiutata() {
        BancoProva banco(archivio_al_10_dicembre);
        const std::string file = banco.db() + ".storico.txt";
        prova::scrivi_file(file, TESTO_ARCHIVIO);
        Schermo schermo(banco);

        schermo.importa(file);
        // The import is still running here because its outcome only arrives through the event
        // loop, which has not run yet.
        QVERIFY(schermo.in_corso());
        schermo.scarica();
        schermo.importa(file);
        ATTENDI_FINE(schermo);
        // Only the file name appears in the start line; the two rejections come before the success
        // lines because the running import's outcome is delivered later.
        QCOMPARE(schermo.log(), QStringLiteral("📂 Lettura archivio locale (%1)...\n")
                                        .arg(QStringLiteral("archivio_lotto.db.storico.txt")) +
                                    RIFIUTO + RIFIUTO + SUCCESSO_12_DICEMBRE);
        QCOMPARE(schermo.stato()->text(),
                 QStringLiteral("✅ Archivio aggiornato al 12/12/2026 · classifica ricalcolata"));
    }

    void importazione_sopravvive_alla_schermata_data() {
        QTest::addColumn<bool>("riapri");
        QTest::newRow("altra schermata") << false;
        QTest::newRow("schermata riaperta") << true;
    }
    void importazione_sopravvive_alla_schermata() {
        QFETCH(bool, riapri);
        BancoProva banco(archivio_al_10_dicembre);
        const std::string file = banco.db() + ".storico.txt";
        prova::scrivi_file(file, TESTO_ARCHIVIO);
        Schermo schermo(banco);
        // A QPointer becomes null when the screen it watches is deleted, so the test can tell when
        // the first screen has gone.
        const QPointer<SchermataAggiornamentoWeb> prima =
            banco.schermata<SchermataAggiornamentoWeb>();

        schermo.importa(file);
        // Right after the click the log already holds the start line of the import.
        const QString avvio = schermo.log();
        QVERIFY(!avvio.isEmpty());
        // Replaces the update screen while the import is still running.
        banco.app().mostra_info();
        if (riapri) {
            banco.app().aggiorna_db_web();
            // A screen reopened during the import picks up the file import's running status in
            // amber, not the ready text.
            QCOMPARE(schermo.stato()->text(),
                     QStringLiteral("⏳ Importazione archivio da file e ricalcolo della classifica "
                                    "in corso..."));
            QCOMPARE(colore(schermo.stato()), QStringLiteral("#f59e0b"));
        }
        ATTENDI_FINE(schermo);
        // The replaced screen is deleted later on the event loop, so this is polled rather than
        // checked once.
        QTRY_VERIFY(prima.isNull());
        QCOMPARE(estrazioni_salvate(banco.db()), 4);

        if (riapri) {
            // The log of the visit before goes on.
            QCOMPARE(schermo.log(), avvio + SUCCESSO_12_DICEMBRE);
            QCOMPARE(schermo.data(), QStringLiteral("📅 Ultima Estrazione in DB: 12/12/2026"));
        } else {
            // The import ended while another screen was shown: its lines and outcome are kept.
            QVERIFY(banco.schermata<SchermataInfo>());
            // A fresh visit to the update screen must find the log and outcome of the import that
            // ended while the info screen was shown.
            Schermo di_nuovo(banco);
            QCOMPARE(di_nuovo.log(), avvio + SUCCESSO_12_DICEMBRE);
            QCOMPARE(
                di_nuovo.stato()->text(),
                QStringLiteral("✅ Archivio aggiornato al 12/12/2026 · classifica ricalcolata"));
            QCOMPARE(colore(di_nuovo.stato()), QStringLiteral("#10b981"));
            QCOMPARE(di_nuovo.data(), QStringLiteral("📅 Ultima Estrazione in DB: 12/12/2026"));
        }
    }
};

// QTEST_MAIN creates the QApplication the widgets need; the moc include supplies the Q_OBJECT code
// of a class declared in this file.
QTEST_MAIN(TestAggiornamentoWeb)
#include "test_aggiornamento_web.moc"
