#pragma once
// Qt's keys as the command tables' key codes.

#include "editor/VirtualKeys.h"

#include <QKeyEvent>

namespace qedqt {

// The key code of a key event; 0 for a key the tables cannot name.
qed::TQedKey VirtualKeyOf(const QKeyEvent& event);
// Shift, Ctrl and Alt of an event as TQedShiftState bits.
unsigned ShiftStateOf(Qt::KeyboardModifiers modifiers);

} // namespace qedqt
