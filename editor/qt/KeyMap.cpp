/*
 * Turns a Qt key event into the key codes the command tables use. Letters, digits and function
 * keys map by their distance from the first key of their range. Named keys map one by one, and
 * each punctuation key maps to one fixed code shared by its shifted and unshifted symbol. Shifted
 * top-row symbols fall back to their digit. Modifier flags become the shift-state bits.
 */
#include "editor/qt/KeyMap.h"

namespace qedqt {

using namespace qed;

namespace {

// The keys of the top row as the shifted symbols of a US layout report them, so that
// Ctrl+Shift+digit still names the digit key.
TQedKey digitOfShiftedSymbol(int key) {
    switch (key) {
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    // Any other key gives 0, which VirtualKeyOf passes on as a key the tables cannot name.
    default:
        return 0;
    }
}

} // namespace

TQedKey VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    // Qt's letter codes are contiguous, so Key_C, two past Key_A, gives 'C'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return TQedKey('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return TQedKey('0' + (key - Qt::Key_0));
    // Key_F3, two past Key_F1, gives VK_F1 + 2; the range stops at F24.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return TQedKey(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab and still names the Tab key; the Shift shows only in
    // ShiftStateOf's bits.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
    // AltGr is reported as the same Alt key code.
    case Qt::Key_AltGr:
        return VK_MENU;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_NumLock:
        return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
        return VK_SCROLL;
    case Qt::Key_Semicolon:
    // Both symbols of one punctuation key give one code, so whichever symbol the layout reports
    // names the same key.
    case Qt::Key_Colon:
        return 0xBA;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 0xBB;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 0xBC;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 0xBD;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 0xBE;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 0xBF;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 0xC0;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 0xDB;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 0xDC;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 0xDD;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 0xDE;
    default:
        // Shifted digit symbols that reach here go through the US top-row table; anything else
        // becomes 0.
        return digitOfShiftedSymbol(key);
    }
}

unsigned ShiftStateOf(Qt::KeyboardModifiers m) {
    // Only Shift, Ctrl and Alt become bits, OR-ed together; other modifiers such as Meta are
    // dropped.
    return ((m & Qt::ShiftModifier) ? unsigned(ssShift) : 0u) |
           ((m & Qt::ControlModifier) ? unsigned(ssCtrl) : 0u) |
           ((m & Qt::AltModifier) ? unsigned(ssAlt) : 0u);
}

} // namespace qedqt
