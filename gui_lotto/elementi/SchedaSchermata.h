#pragma once
// The card every screen builds itself into: a rounded frame filling the window's content frame.
// A screen is one such card; swapping screens destroys the card with everything in it.

#include <QFrame>

class QuirenzaApp;

class SchedaSchermata : public QFrame {
    Q_OBJECT
public:
    SchedaSchermata(QuirenzaApp& app, QWidget* genitore);

protected:
    QuirenzaApp& app_;
};
