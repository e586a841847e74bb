/*
 * Declares a SystemInfo subclass whose overrides answer queries about screens, colours, the Shift
 * key and window placement, using Qt types.
 */
#pragma once

#include "platform/SystemInfo.h"

namespace platform {

class QtSystemInfo : public SystemInfo {
public:
    ScreenMetrics screenMetrics() override;
    QColor systemColor(int index) override;
    bool shiftHeld() override;
    QList<QRect> screenAreas() override;
    bool programPlacesWindows() override;
};

} // namespace platform
