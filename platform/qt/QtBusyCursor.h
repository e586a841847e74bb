/*
 * Declares the cursor control built on Qt's application-wide override cursor.
 */
#pragma once
#include "platform/BusyCursor.h"

namespace platform {

class QtCursorControl final : public CursorControl {
public:
    void pushBusy() override;
    void popBusy() override;
};

} // namespace platform
