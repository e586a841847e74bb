/*
 * Wraps Qt's dispatch of every event so that an exception thrown by any handler is caught and
 * shown in a modal error box, with its own text or a general one, and the program keeps running.
 */
#include "app/Application.h"

#include "platform/Prompts.h"

#include <exception>

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        platform::prompts().messageBox(QStringLiteral("Error"), QString::fromLocal8Bit(e.what()),
                                       platform::MsgKind::Error, platform::MsgButtons::Ok);
    } catch (...) {
        platform::prompts().messageBox(QStringLiteral("Error"),
                                       QStringLiteral("An unexpected error occurred."),
                                       platform::MsgKind::Error, platform::MsgButtons::Ok);
    }
    // Reached only after an exception was shown; false tells Qt the event was not handled.
    return false;
}
