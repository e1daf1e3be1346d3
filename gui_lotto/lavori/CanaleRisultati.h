// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Carries results of detached worker threads back to one object of the user-interface thread.
// A worker never touches widgets: it queues a call on the object's thread, and only while the
// object exists. The object owns its channel as a member, so the channel closes in the
// object's destructor and any later result is dropped; a call already queued is discarded by
// Qt together with the object.

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

class CanaleRisultati {
public:
    explicit CanaleRisultati(QObject* destinatario)
        : stato_(std::make_shared<Stato>(destinatario)) {}
    ~CanaleRisultati() { stato_->chiudi(); }
    CanaleRisultati(const CanaleRisultati&) = delete;
    CanaleRisultati& operator=(const CanaleRisultati&) = delete;

    // Runs `lavoro` on a detached thread, never joined: the process may end while it runs.
    // Its result reaches `consegna` on the user-interface thread. Whatever `lavoro` throws is
    // dropped; work whose failure must be shown returns it as part of its result.
    template <class Lavoro, class Consegna>
    void avvia(Lavoro lavoro, Consegna consegna) const {
        std::thread([stato = stato_, lavoro = std::move(lavoro),
                     consegna = std::move(consegna)]() mutable {
            try {
                auto risultato = lavoro();
                stato->posta(
                    [consegna = std::move(consegna), risultato = std::move(risultato)]() mutable {
                        consegna(std::move(risultato));
                    });
            } catch (...) {
            }
        }).detach();
    }

    // Like `avvia`, for requests that replace each other: the result reaches `consegna` only
    // if no newer request went through this channel meanwhile. A channel serves one kind of
    // request; a screen with two kinds keeps two channels.
    template <class Lavoro, class Consegna>
    void avvia_ultima(Lavoro lavoro, Consegna consegna) {
        const unsigned richiesta = ++richieste_;
        avvia(std::move(lavoro),
              [this, richiesta, consegna = std::move(consegna)](auto&& risultato) mutable {
                  if (richiesta == richieste_)
                      consegna(std::forward<decltype(risultato)>(risultato));
              });
    }
    // Drops the results of every request still running, as a new request does: for a request
    // turned down before any work starts.
    void scarta_richieste_in_corso() { ++richieste_; }

    // For a worker that reports more than once: a function it keeps and calls from its own
    // thread, each call queued on the object while it exists and dropped afterwards.
    std::function<void(std::function<void()>)> posta_da_lavoratore() const {
        return
            [stato = stato_](std::function<void()> chiamata) { stato->posta(std::move(chiamata)); };
    }

private:
    class Stato {
    public:
        explicit Stato(QObject* destinatario) : destinatario_(destinatario) {}

        // The lock keeps the object alive between the check and the queuing: its destructor
        // has to close the channel first.
        void posta(std::function<void()> chiamata) {
            const std::lock_guard blocco(mutex_);
            if (destinatario_ != nullptr) {
                QMetaObject::invokeMethod(destinatario_, std::move(chiamata), Qt::QueuedConnection);
            }
        }
        void chiudi() {
            const std::lock_guard blocco(mutex_);
            destinatario_ = nullptr;
        }

    private:
        std::mutex mutex_;
        QObject* destinatario_;
    };

    std::shared_ptr<Stato> stato_;
    // Read and written on the user-interface thread only: deliveries run there, and `this`
    // lives as long as the object the deliveries are queued on.
    unsigned richieste_ = 0;
};
