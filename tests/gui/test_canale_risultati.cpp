// The worker channel: results of requests that a newer one replaced are dropped, whatever the
// order in which the workers finish.

#include <QObject>
#include <QTest>

#include <future>
#include <vector>

#include "lavori/CanaleRisultati.h"

class TestCanaleRisultati : public QObject {
    Q_OBJECT
private slots:
    void conta_solo_la_richiesta_piu_recente() {
        QObject ricevente;
        CanaleRisultati canale(&ricevente);
        std::vector<int> ricevuti;
        std::promise<void> sblocco;
        std::shared_future<void> via = sblocco.get_future().share();

        // The first request finishes last: it must not overwrite the second's result.
        canale.avvia_ultima(
            [via] {
                via.wait();
                return 1;
            },
            [&](int valore) { ricevuti.push_back(valore); });
        canale.avvia_ultima([] { return 2; }, [&](int valore) { ricevuti.push_back(valore); });
        QTRY_COMPARE(ricevuti, std::vector<int>{2});

        sblocco.set_value();
        QTest::qWait(200);
        QCOMPARE(ricevuti, std::vector<int>{2});
    }

    void una_richiesta_respinta_scarta_quelle_in_corso() {
        QObject ricevente;
        CanaleRisultati canale(&ricevente);
        std::vector<int> ricevuti;
        std::promise<void> sblocco;
        std::shared_future<void> via = sblocco.get_future().share();

        canale.avvia_ultima(
            [via] {
                via.wait();
                return 1;
            },
            [&](int valore) { ricevuti.push_back(valore); });
        canale.scarta_richieste_in_corso();
        sblocco.set_value();
        QTest::qWait(200);
        QVERIFY(ricevuti.empty());

        canale.avvia_ultima([] { return 3; }, [&](int valore) { ricevuti.push_back(valore); });
        QTRY_COMPARE(ricevuti, std::vector<int>{3});
    }
};

QTEST_MAIN(TestCanaleRisultati)
#include "test_canale_risultati.moc"
