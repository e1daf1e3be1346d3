// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opt-in probe for the start-up measurement (scripts/misura-avvio): with QUIRENZA_MISURA_AVVIO
// set, once the window is on screen and the play wizard shows its traffic light, the window is
// painted, CLOCK_MONOTONIC in nanoseconds is printed on standard output ("dipinto <ns>") and
// the program ends. Without the variable nothing of this runs.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>

namespace sonda_avvio {

inline bool attiva() {
    return !qEnvironmentVariableIsEmpty("QUIRENZA_MISURA_AVVIO");
}

inline long long adesso_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

// `pronto` tells when the figures are in place; it is checked after every event cycle.
template <class Pronto>
void segnala_quando_dipinto(QWidget& finestra, Pronto pronto) {
    auto* controllo = new QTimer(&finestra);
    controllo->setInterval(0);
    QObject::connect(controllo, &QTimer::timeout, &finestra, [&finestra, pronto, controllo] {
        const QWindow* nativa = finestra.windowHandle();
        if (nativa == nullptr || !nativa->isExposed() || !pronto()) return;
        controllo->stop();
        finestra.repaint();
        std::printf("dipinto %lld\n", adesso_ns());
        std::fflush(stdout);
        QApplication::exit(0);
    });
    controllo->start();
}

}  // namespace sonda_avvio
