// SPDX-License-Identifier: GPL-3.0-or-later
// The worker channel: results of requests that a newer one replaced are dropped, whatever the
// order in which the workers finish.

#include <QObject>
#include <QTest>

#include <future>
#include <vector>

#include "lavori/CanaleRisultati.h"

namespace {

// A channel on a plain object, the values it delivered, and a first request held back until
// `sblocca` is called, so that it finishes after whatever follows it.
struct Banco {
    Banco() { avvia_trattenuta(); }

    void avvia_trattenuta() {
        canale.avvia_ultima(
            [via = sblocco.get_future().share()] {
                via.wait();
                return 1;
            },
            [this](int valore) { ricevuti.push_back(valore); });
    }
    void avvia(int valore) {
        canale.avvia_ultima([valore] { return valore; },
                            [this](int ricevuto) { ricevuti.push_back(ricevuto); });
    }
    // Lets the held request finish and leaves time for its result to arrive, if it may.
    void sblocca() {
        sblocco.set_value();
        QTest::qWait(200);
    }

    QObject ricevente;
    CanaleRisultati canale{&ricevente};
    std::vector<int> ricevuti;
    std::promise<void> sblocco;
};

}  // namespace

class TestCanaleRisultati : public QObject {
    Q_OBJECT
private slots:
    void conta_solo_la_richiesta_piu_recente() {
        Banco banco;
        banco.avvia(2);
        QTRY_COMPARE(banco.ricevuti, std::vector<int>{2});
        banco.sblocca();
        QCOMPARE(banco.ricevuti, std::vector<int>{2});
    }

    void una_richiesta_respinta_scarta_quelle_in_corso() {
        Banco banco;
        banco.canale.scarta_richieste_in_corso();
        banco.sblocca();
        QVERIFY(banco.ricevuti.empty());
        banco.avvia(3);
        QTRY_COMPARE(banco.ricevuti, std::vector<int>{3});
    }
};

QTEST_MAIN(TestCanaleRisultati)
#include "test_canale_risultati.moc"
