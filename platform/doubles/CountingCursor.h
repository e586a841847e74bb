#pragma once
// Test double for the busy cursor.

#include "platform/BusyCursor.h"

namespace platform {

// Counts the busy cursor's depth instead of changing the screen's cursor.
class CountingCursor final : public CursorControl {
public:
    CountingCursor();
    ~CountingCursor() override;
    void pushBusy() override;
    void popBusy() override;
    int depth() const { return depth_; }
    int timesShown() const { return shown_; }

private:
    CursorControl* previous_;
    int depth_ = 0;
    int shown_ = 0;
};

} // namespace platform
