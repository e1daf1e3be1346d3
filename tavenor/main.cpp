#include <QApplication>

#include "ManualiLottoApp.h"
#include "tema.h"

int main(int argc, char** argv) {
    QApplication applicazione(argc, argv);
    tavenor::applica_tema_scuro(applicazione);
    tavenor::ManualiLottoApp finestra;
    finestra.show();
    return applicazione.exec();
}
