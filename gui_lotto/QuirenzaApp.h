/*
 * Declares the main window, whose constructor takes an optional parent widget.
 */
#pragma once

#include <QMainWindow>

class QuirenzaApp : public QMainWindow {
    Q_OBJECT
public:
    explicit QuirenzaApp(QWidget* parent = nullptr);
};
