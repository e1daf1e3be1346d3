// SPDX-License-Identifier: GPL-3.0-or-later
#include "opzioni_avvio.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "traduzione_qt.h"

namespace avvio_qt {

std::optional<int> rispondi_alle_opzioni(int argc, char** argv, const QString& descrizione) {
    // A core application only, for the arguments and the translated usage; it is gone before
    // the program's QApplication is created.
    QCoreApplication lettura(argc, argv);
    installa_traduzione_qt(lettura);
    QCommandLineParser opzioni;
    opzioni.setApplicationDescription(descrizione);
    const QCommandLineOption aiuto({QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("Mostra questo aiuto ed esce."));
    opzioni.addOption(aiuto);
    // Unknown options are not an error here: they may be Qt's, read later by QApplication.
    opzioni.parse(QCoreApplication::arguments());
    if (!opzioni.isSet(aiuto)) return std::nullopt;
    std::fputs(opzioni.helpText().toLocal8Bit().constData(), stdout);
    return 0;
}

}  // namespace avvio_qt
