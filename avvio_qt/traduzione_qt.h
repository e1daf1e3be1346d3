// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (file chooser, message box buttons, command-line help) in the user's language.

#include <QLocale>
#include <QTranslator>
#include <memory>

class QCoreApplication;

namespace avvio_qt {

// Qt's translation for `lingua`, or the Italian one when Qt ships none for that language (the
// programs' own texts are Italian); null when neither is installed.
std::unique_ptr<QTranslator> traduzione_qt(const QLocale& lingua);

// Installs the translation for the default locale (the system's unless the program changed it);
// the application owns it. Without installed translations Qt's English texts stay.
void installa_traduzione_qt(QCoreApplication& applicazione);

}  // namespace avvio_qt
