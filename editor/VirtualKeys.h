#pragma once
// Key codes and shift bits as the command tables store them. The widget maps the window
// system's keys onto these.

#include <cstdint>

namespace qed {

using TQedKey = std::uint8_t;

inline constexpr TQedKey VK_BACK = 0x08;
inline constexpr TQedKey VK_TAB = 0x09;
inline constexpr TQedKey VK_RETURN = 0x0D;
inline constexpr TQedKey VK_SHIFT = 0x10;
inline constexpr TQedKey VK_CONTROL = 0x11;
inline constexpr TQedKey VK_MENU = 0x12; // Alt
inline constexpr TQedKey VK_PAUSE = 0x13;
inline constexpr TQedKey VK_CAPITAL = 0x14; // Caps Lock
inline constexpr TQedKey VK_ESCAPE = 0x1B;
inline constexpr TQedKey VK_SPACE = 0x20;
inline constexpr TQedKey VK_PRIOR = 0x21; // PgUp
inline constexpr TQedKey VK_NEXT = 0x22;  // PgDn
inline constexpr TQedKey VK_END = 0x23;
inline constexpr TQedKey VK_HOME = 0x24;
inline constexpr TQedKey VK_LEFT = 0x25;
inline constexpr TQedKey VK_UP = 0x26;
inline constexpr TQedKey VK_RIGHT = 0x27;
inline constexpr TQedKey VK_DOWN = 0x28;
inline constexpr TQedKey VK_INSERT = 0x2D;
inline constexpr TQedKey VK_DELETE = 0x2E;
// '0'..'9' and 'A'..'Z' are their own codes.
inline constexpr TQedKey VK_NUMPAD0 = 0x60;
inline constexpr TQedKey VK_MULTIPLY = 0x6A;
inline constexpr TQedKey VK_ADD = 0x6B;
inline constexpr TQedKey VK_SUBTRACT = 0x6D;
inline constexpr TQedKey VK_DECIMAL = 0x6E;
inline constexpr TQedKey VK_DIVIDE = 0x6F;
inline constexpr TQedKey VK_F1 = 0x70;
inline constexpr TQedKey VK_F2 = 0x71;
inline constexpr TQedKey VK_F12 = 0x7B;
inline constexpr TQedKey VK_NUMLOCK = 0x90;
inline constexpr TQedKey VK_SCROLL = 0x91;

// The shift byte of a command record.
inline constexpr std::uint8_t kShiftBit = 2;
inline constexpr std::uint8_t kCtrlBit = 4;
inline constexpr std::uint8_t kAltBit = 8;
// In SS2: the second key counts with or without Ctrl.
inline constexpr std::uint8_t kAnyCtrl = 128;

// The modifier keys held with a key, as the window system reports them.
enum TQedShiftState : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

} // namespace qed
