#pragma once
// The hourglass for the length of a scope. Scopes nest; the normal cursor returns when the
// outermost one ends.

namespace platform {

class CursorControl {
public:
    virtual ~CursorControl() = default;
    virtual void pushBusy() = 0;
    virtual void popBusy() = 0;
};

CursorControl& cursorControl();
// Installs c (not owned) and returns what was installed before; nullptr restores the Qt one.
CursorControl* setCursorControl(CursorControl* c);

class BusyCursor {
public:
    BusyCursor() { cursorControl().pushBusy(); }
    ~BusyCursor() { cursorControl().popBusy(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace platform
