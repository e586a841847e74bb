#pragma once
// What the program asks of the desktop about itself: screen metrics and the desktop's colours.

#include <QColor>
#include <QList>
#include <QRect>

namespace platform {

// The metrics a window's default bounds are worked out from, in pixels.
struct ScreenMetrics {
    int borderWidth = 1;  // a thin window border, horizontally
    int borderHeight = 1; // and vertically
    int screenWidth = 1024;
    int screenHeight = 768;
    int iconHeight = 32;
};

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    // Of the primary screen.
    virtual ScreenMetrics screenMetrics() = 0;
    // The desktop colour numbered as the stored settings number them (5 window, 8 window
    // text, 13 highlight, 14 highlighted text, 15 button face, 17 grey text).
    virtual QColor systemColor(int index) = 0;
    // Whether Shift is held at this moment (not as a key event reported it).
    virtual bool shiftHeld() = 0;
    // The areas of every screen, in desktop coordinates: a window placed on none of them
    // cannot be reached.
    virtual QList<QRect> screenAreas() {
        const ScreenMetrics m = screenMetrics();
        return {QRect(0, 0, m.screenWidth, m.screenHeight)};
    }
    // Whether the program may place its own windows and read back where they are; where it
    // may not (Wayland), only the window system moves them, on the user's request.
    virtual bool programPlacesWindows() { return true; }
};

SystemInfo& systemInfo();
// Installs s (not owned) and returns what was installed; nullptr restores the Qt one.
SystemInfo* setSystemInfo(SystemInfo* s);

} // namespace platform
