/*
 * Installs itself as the cursor control while alive; timesShown counts only pushes from depth
 * zero, so nested busy spans count once.
 */
#include "platform/doubles/CountingCursor.h"

namespace platform {

CountingCursor::CountingCursor() : previous_(setCursorControl(this)) {}

CountingCursor::~CountingCursor() {
    setCursorControl(previous_);
}

void CountingCursor::pushBusy() {
    if (depth_++ == 0) ++shown_;
}

void CountingCursor::popBusy() {
    --depth_;
}

} // namespace platform
