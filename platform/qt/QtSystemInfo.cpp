/*
 * Answers questions about screens, palette colours and the keyboard from Qt's GUI application,
 * with fallbacks when no screen or no GUI application exists.
 */
#include "platform/qt/QtSystemInfo.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyle>

namespace platform {

ScreenMetrics QtSystemInfo::screenMetrics() {
    // With no primary screen, the ScreenMetrics defaults are returned unchanged.
    ScreenMetrics m;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->geometry();
        m.screenWidth = r.width();
        m.screenHeight = r.height();
    }
    return m;
}

QColor QtSystemInfo::systemColor(int index) {
    // Without a QGuiApplication, such as under a plain QCoreApplication, a palette built from
    // white is used.
    const QPalette pal = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                             ? QGuiApplication::palette()
                             : QPalette(Qt::white);
    // Only indexes 5, 8, 13, 14, 15 and 17 have their own role; any other index, negative ones
    // included, gets the window text colour.
    switch (index) {
    case 5:
        return pal.color(QPalette::Base);
    case 8:
        return pal.color(QPalette::Text);
    case 13:
        return pal.color(QPalette::Highlight);
    case 14:
        return pal.color(QPalette::HighlightedText);
    case 15:
        return pal.color(QPalette::Button);
    case 17:
        return pal.color(QPalette::Disabled, QPalette::Text);
    default:
        return pal.color(QPalette::WindowText);
    }
}

} // namespace platform

namespace platform {

bool QtSystemInfo::shiftHeld() {
    // queryKeyboardModifiers reads the keys held right now, not those of the last handled event.
    return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
}

} // namespace platform

namespace platform {

QList<QRect> QtSystemInfo::screenAreas() {
    QList<QRect> areas;
    for (QScreen* s : QGuiApplication::screens())
        areas << s->geometry();
    // With no screens at all, the base class's areas are returned.
    if (areas.isEmpty()) return SystemInfo::screenAreas();
    return areas;
}

bool QtSystemInfo::programPlacesWindows() {
    // Under Wayland a program cannot position its own top-level windows, so any platform name
    // starting with "wayland" answers false.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace platform
