#pragma once
// Test double for the desktop's own facts: a fixed screen, plain colours and a Shift key the
// test holds down or lets go. While it lives, it is the installed system information.

#include "platform/SystemInfo.h"

namespace platform {

class FakeSystemInfo final : public SystemInfo {
public:
    FakeSystemInfo() : previous_(setSystemInfo(this)) {}
    ~FakeSystemInfo() override { setSystemInfo(previous_); }
    FakeSystemInfo(const FakeSystemInfo&) = delete;
    FakeSystemInfo& operator=(const FakeSystemInfo&) = delete;

    ScreenMetrics metrics{1, 1, 1280, 1024, 32};
    bool shift = false;

    ScreenMetrics screenMetrics() override { return metrics; }
    QColor systemColor(int index) override { return index == 5 ? Qt::white : Qt::black; }
    bool shiftHeld() override { return shift; }

private:
    SystemInfo* previous_;
};

} // namespace platform
