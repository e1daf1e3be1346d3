#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication applicazione(argc, argv);
    QMainWindow finestra;
    finestra.setWindowTitle(QStringLiteral("Suite Manualistica Ufficiale v23.2.1 - Quirenza Manager Enterprise"));
    finestra.show();
    return applicazione.exec();
}
