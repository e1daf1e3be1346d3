// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dark look shared by every window of the desktop program: Fusion, a dark palette and one
// application style sheet. Widgets pick their fill and hover colours through the "tinta"
// (buttons) and "sfondo" (frames) properties the style sheet knows.

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QString>

class QApplication;
class QBoxLayout;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tema {

// Buttons that choose no colour get the palette's blue.
enum class Tinta {
    Blu,
    Viola,
    Ambra,
    Verde,
    Rosso,
    Arancio,
    Menu,      // navigation menus, slate arrow
    MenuInfo,  // navigation menu on the right, lighter arrow
    Indaco,    // the basket's violet, a shade darker than Viola
};

enum class Sfondo {
    Barra,         // navigation bar
    Contenuto,     // content frame of the window
    Scheda,        // the card of a screen
    Banner,        // green banner of the wizard
    Sezione,       // slate sections and the register list
    Riquadro,      // darker inset boxes and open register rows
    Intestazione,  // header row of a table
    RigaChiusa,    // closed register rows
    Trasparente,
};

void applica(QApplication& applicazione);

QFont carattere(int pixel, bool grassetto = false);
// "Consolas" where installed, any monospace font otherwise.
QFont carattere_monospazio(int pixel);

// Text for a button, radio button or menu entry, where "&" would otherwise mark a shortcut.
QString testo_letterale(QString testo);
QPushButton* pulsante(const QString& testo, Tinta tinta, QWidget* genitore = nullptr);
// Less padding, for buttons of a fixed width such as those inside table rows.
void rendi_compatto(QPushButton* pulsante);
// A drop-down menu of the navigation bar, its emoji in colour.
QMenu* menu_a_tendina(QWidget* genitore);
QFrame* riquadro(Sfondo sfondo, QWidget* genitore = nullptr);
void imposta_sfondo(QWidget* widget, Sfondo sfondo);
// The background as a colour, for item views that paint their own rows.
QColor colore_sfondo(Sfondo sfondo);
QLabel* etichetta(const QString& testo, int pixel, bool grassetto, QWidget* genitore = nullptr);
void colora_testo(QWidget* widget, const QColor& colore);
// A multi-line text box in the monospace font, as bet slips and reports are shown.
QPlainTextEdit* casella_testo_monospazio(int pixel, QWidget* genitore = nullptr);

// Adds `widget` to a box layout with empty space around it.
void aggiungi(QBoxLayout* layout, QWidget* widget, QMargins margini, int allungamento = 0);

}  // namespace tema
