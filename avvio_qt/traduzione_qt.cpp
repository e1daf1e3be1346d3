// SPDX-License-Identifier: GPL-3.0-or-later
#include "traduzione_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace avvio_qt {

std::unique_ptr<QTranslator> traduzione_qt(const QLocale& lingua) {
    const QString cartella = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto traduzione = std::make_unique<QTranslator>();
    // The user's locale is tried first, and Italian only if Qt has no translation for that locale.
    for (const QLocale& candidata : {lingua, QLocale(QLocale::Italian, QLocale::Italy)}) {
        // Loads a file such as qtbase_it_IT.qm from Qt's translations folder, named from the
        // prefix, the "_" separator and the locale.
        if (traduzione->load(candidata, QStringLiteral("qtbase"), QStringLiteral("_"), cartella)) {
            return traduzione;
        }
    }
    return nullptr;
}

void installa_traduzione_qt(QCoreApplication& applicazione) {
    auto traduzione = traduzione_qt(QLocale());
    if (!traduzione) return;
    traduzione->setParent(&applicazione);
    // release() leaves ownership with the parent set just above; otherwise the unique_ptr would
    // delete the translator on return while it is still installed.
    QCoreApplication::installTranslator(traduzione.release());
}

}  // namespace avvio_qt
