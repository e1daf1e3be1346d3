/*
 * Builds the main window, giving it only its fixed title.
 */
#include "QuirenzaApp.h"

QuirenzaApp::QuirenzaApp(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Quirenza Manager (v23.2.1 Enterprise AI Quantitative ZENTARO)"));
}
