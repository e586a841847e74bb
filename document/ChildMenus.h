#pragma once
// The document window's menus as data: each item's component name, caption, shortcut, what it
// does (a pair around the selection, a text at the caret, or a handler of the window's own),
// whether "Repeat Last Markup" repeats it, and its hint. The window builds its menus from these
// tables.

#include <QKeySequence>
#include <QList>
#include <vector>

enum class TMenuAction {
    None,   // no command here yet, or a submenu
    Pair,   // InsertTagPair(start, end)
    Insert, // InsertMarkup(start)
    Custom  // a handler of the window's own
};

struct TMenuDoes {
    TMenuAction action = TMenuAction::None;
    const char* start = "";
    const char* end = "";
};

struct TMenuItemSpec {
    const char* name;    // component name; also the QAction's object name
    const char* caption; // "-" for a separator
    QKeySequence shortcut = {};
    TMenuDoes does = {};
    bool repeatable = false;
    const char* hint = "";
    bool visible = true;
    std::vector<TMenuItemSpec> items = {}; // a submenu's items
};

struct TMenuSpec {
    const char* name;
    const char* caption;
    int group; // merge group: where the menu goes among the main window's
    std::vector<TMenuItemSpec> items;
};

// Shortcuts as the menu tables write them.
namespace menu_keys {
inline QKeySequence Ctrl(Qt::Key k) {
    return QKeySequence(Qt::CTRL | k);
}
inline QKeySequence Shift(Qt::Key k) {
    return QKeySequence(Qt::SHIFT | k);
}
inline QKeySequence Key(Qt::Key k) {
    return QKeySequence(k);
}
} // namespace menu_keys

// The top-level menus of a document window, in group order.
const std::vector<TMenuSpec>& ChildMenuSpecs();

// The keys of an item: its shortcut, and for Enter the keypad's Enter as well, since the
// system knows both Enter keys as one.
QList<QKeySequence> ShortcutKeys(const TMenuItemSpec& item);
