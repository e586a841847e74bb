/*
 * Shows Qt's wait cursor over the whole application; Qt stacks override cursors, so each push
 * needs one pop.
 */
#include "platform/qt/QtBusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

void QtCursorControl::pushBusy() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QtCursorControl::popBusy() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace platform
