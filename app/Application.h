#pragma once
// The application object: an error that escapes a command is shown in an error box and the
// program goes on, as the desktop's own default error box would.

#include <QApplication>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};
